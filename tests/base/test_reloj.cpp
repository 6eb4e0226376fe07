#include <gtest/gtest.h>

#include "base/reloj.hpp"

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

// The tick counter wraps after 2^32 ms (about 49.7 days): pacing goes on
// across the wrap, for a short and for a long frame alike.
TEST(RelojFotogramas, SigueAlDarLaVueltaElContador) {
  const struct {
    uint32_t trabajo;  // ms of work in the frame that crosses the wrap
    uint32_t min, max;
  } casos[] = {{3, 16, 17}, {100, 100, 100}, {5, 16, 17}, {16, 16, 17}};
  for (const auto& k : casos) {
    RelojFalso r;
    r.ahora = 0xFFFFFFFFu - 4;
    RelojFotogramas clock;
    clock.reiniciar(r);
    r.avanzar(k.trabajo);
    const uint32_t pasado = clock.tick(r, 60);
    EXPECT_GE(pasado, k.min) << k.trabajo;
    EXPECT_LE(pasado, k.max) << k.trabajo;
    EXPECT_LE(r.esperado_total, 17u) << k.trabajo << " ms of work asked for a sleep of " << r.esperado_total;
    // Sixty idle frames after the wrap still take one second.
    uint32_t total = 0;
    for (int i = 0; i < 60; ++i) total += clock.tick(r, 60);
    EXPECT_NEAR(total, 1000u, 1u) << k.trabajo;
  }
  // A clock started well before the wrap and ticked across it frame by frame.
  RelojFalso r;
  r.ahora = 0xFFFFFFFFu - 500;
  RelojFotogramas clock;
  clock.reiniciar(r);
  uint32_t total = 0;
  for (int i = 0; i < 120; ++i) {
    r.avanzar(i % 7 == 0 ? 40 : 2);  // now and then a long frame
    const uint32_t pasado = clock.tick(r, 60);
    ASSERT_LE(pasado, 41u) << "frame " << i;
    total += pasado;
  }
  EXPECT_LT(r.ahora, 0x80000000u) << "the test never crossed the wrap";
  EXPECT_GT(total, 1900u);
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
