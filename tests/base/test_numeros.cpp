/*
 * Checks the number helpers: a_entero truncates a double toward zero and saturates at int's
 * limits, with NaN giving 0; div_suelo, mod_suelo and celda_de round toward minus infinity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/numeros.hpp"

namespace brumelio {
namespace {

TEST(AEntero, TruncaHaciaCeroYSatura) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Caso {
    double v;
    int esperado;
  } casos[] = {
      {2.7, 2},
      {-2.7, -2},
      {-7.5, -7},
      {-10.7, -10},
      {1e300, kMax},
      {-1e300, kMin},
      {std::nan(""), 0},
      {INFINITY, kMax},
      {-INFINITY, kMin},
      {0.0, 0},
      {-0.0, 0},
      {2147483647.9, kMax},
      {-2147483648.9, kMin},
  };
  for (const auto& c : casos) EXPECT_EQ(a_entero(c.v), c.esperado) << c.v;
}

TEST(DivSuelo, HaciaMenosInfinito) {
  EXPECT_EQ(div_suelo(55, 28), 1);
  EXPECT_EQ(div_suelo(-1, 28), -1);
  EXPECT_EQ(div_suelo(-28, 28), -1);
  // -29/28 is about -1.04, so the floor is -2, where C++'s own division truncates to -1.
  EXPECT_EQ(div_suelo(-29, 28), -2);
  EXPECT_EQ(div_suelo(7, -2), -4);
  // -1 is -1 * 28 + 27, so with divisor 28 the remainder stays within 0 to 27.
  EXPECT_EQ(mod_suelo(-1, 28), 27);
  EXPECT_EQ(celda_de(55.9, 28), 1);
  EXPECT_EQ(celda_de(28.0, 28), 1);
  EXPECT_EQ(celda_de(-0.1, 28), -1);
}

}  // namespace
}  // namespace brumelio
