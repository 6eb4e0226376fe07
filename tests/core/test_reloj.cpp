#include <gtest/gtest.h>

#include "core/reloj.hpp"

namespace brumelio {
namespace {

TEST(RelojFotogramas, EsperaHastaElFotogramaYDevuelveLoPasado) {
  RelojFalso r;
  RelojFotogramas clock;
  clock.reiniciar(r);
  // A fast frame (4 ms of work) waits for the rest of its 1/60 s.
  r.avanzar(4);
  uint32_t pasado = clock.tick(r, 60);
  EXPECT_GE(pasado, 16u);
  EXPECT_LE(pasado, 17u);
  // Sixty frames of no work take one second, to the millisecond.
  clock.reiniciar(r);
  uint32_t total = 0;
  for (int i = 0; i < 60; ++i) total += clock.tick(r, 60);
  EXPECT_NEAR(total, 1000u, 1u);
}

TEST(RelojFotogramas, UnFotogramaLargoNoEspera) {
  RelojFalso r;
  RelojFotogramas clock;
  clock.reiniciar(r);
  r.avanzar(50);
  EXPECT_EQ(clock.tick(r, 60), 50u);
  EXPECT_EQ(r.esperado_total, 0u);
  // and the next frame is paced from there, not rushed to catch up
  EXPECT_GE(clock.tick(r, 60), 16u);
}

TEST(RelojFotogramas, SinTopeNoEspera) {
  RelojFalso r;
  RelojFotogramas clock;
  clock.reiniciar(r);
  r.avanzar(3);
  EXPECT_EQ(clock.tick(r), 3u);
  EXPECT_EQ(clock.tick(r, 0), 0u);
  EXPECT_EQ(r.esperado_total, 0u);
}

}  // namespace
}  // namespace brumelio
