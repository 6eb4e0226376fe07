// The one conversion of a real sample to signed 16-bit that every sound uses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/senal.hpp"

namespace brumelio {
namespace {

TEST(Muestra16, TruncaHaciaCeroYSeQuedaEnDieciseisBits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    int16_t esperado;
  } casos[] = {
      {0.0, 0},         {1.9, 1},         {-1.9, -1},         {32766.99, 32766},  {32767.0, 32767},
      {32767.5, 32767}, {40000.0, 32767}, {-32767.5, -32767}, {-32768.0, -32768}, {-32768.7, -32768},
      {-1e12, -32768},  {inf, 32767},     {-inf, -32768},     {std::nan(""), 0},
  };
  for (const auto& c : casos) EXPECT_EQ(muestra_16(c.v), c.esperado) << c.v;
}

}  // namespace
}  // namespace brumelio
