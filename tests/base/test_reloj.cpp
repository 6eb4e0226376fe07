#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

// ---- scripted clocks shared with another thread ----

// A sleeper wakes when the time reaches its end, not before, across the
// counter's wrap too; the test can tell when it sleeps.
TEST(RelojGuiado, LaEsperaDuraHastaQueElTiempoLlega) {
  for (uint32_t inicio : {0u, 0xFFFFFFFFu - 3}) {
    RelojGuiado r(inicio);
    EXPECT_EQ(r.ticks(), inicio);
    EXPECT_FALSE(r.hasta_que_duerma(std::chrono::milliseconds(1)));
    std::atomic<uint32_t> despierto{0};
    std::thread t([&] {
      r.esperar(10);
      despierto = r.ticks();
      r.esperar(0);  // no time: returns at once
      r.esperar(20);
    });
    ASSERT_TRUE(r.hasta_que_duerma());
    EXPECT_EQ(r.durmiendo(), 1);
    r.avanzar(9);
    EXPECT_EQ(r.durmiendo(), 1) << "woke before its end";
    r.avanzar(1);
    ASSERT_TRUE(r.hasta_que_duerma());  // now in its second wait
    EXPECT_EQ(despierto, inicio + 10);
    r.avanzar(25);  // past the end is fine
    t.join();
    EXPECT_EQ(r.durmiendo(), 0);
    EXPECT_EQ(r.ticks(), inicio + 35);
  }
}

// Let go, it wakes every sleeper at its end and then runs by itself.
TEST(RelojGuiado, SueltoNoDetieneANadie) {
  RelojGuiado r(100);
  std::thread t([&] { r.esperar(50); });
  ASSERT_TRUE(r.hasta_que_duerma());
  r.soltar();
  t.join();
  EXPECT_EQ(r.ticks(), 150u);
  r.esperar(7);
  EXPECT_EQ(r.ticks(), 157u);
  EXPECT_FALSE(r.hasta_que_duerma(std::chrono::milliseconds(1)));
}

TEST(RelojFalso, DosHilosALaVez) {
  RelojFalso r;
  auto trabajo = [&r] {
    for (int i = 0; i < 10000; ++i) {
      r.esperar(1);
      r.avanzar(1);
      (void)r.ticks();
    }
  };
  std::thread t1(trabajo), t2(trabajo);
  t1.join();
  t2.join();
  EXPECT_EQ(r.ahora, 40000u);
  EXPECT_EQ(r.esperado_total, 20000u);
}

// The loop moves the time; a thread beside it keeps in step: after each of
// the loop's waits the other thread has done exactly what the time allows,
// and sleeps.
TEST(RelojAcompasado, ElOtroHiloVaAlPasoDelBucle) {
  RelojAcompasado r(1000);
  r.plazo = std::chrono::seconds(60);  // only a guard: each wait is for the thread itself
  std::atomic<int> pasos{0};
  std::atomic<bool> sigue{true};
  r.en_marcha = [&] { return sigue.load(); };
  std::atomic<int> esperas_del_bucle{0};
  r.al_esperar = [&] { ++esperas_del_bucle; };
  std::thread t([&] {
    while (sigue) {
      r.esperar(5);
      if (sigue) ++pasos;
    }
  });
  // Just started, the thread is due to sleep here before the loop goes on.
  bool recien = true;
  r.acompanado = [&] { return recien; };
  r.esperar(0);
  recien = false;
  EXPECT_EQ(pasos, 0);
  EXPECT_EQ(r.ticks(), 1000u);
  r.esperar(16);  // wakes at 1005, 1010 and 1015; sleeps until 1020
  EXPECT_EQ(pasos, 3);
  r.esperar(4);  // 1020: one more
  EXPECT_EQ(pasos, 4);
  r.esperar(3);
  EXPECT_EQ(pasos, 4);
  EXPECT_EQ(esperas_del_bucle, 4);
  // Told to stop while asleep, it is let go without the time moving.
  sigue = false;
  t.join();
  EXPECT_EQ(r.ticks(), 1023u);
  EXPECT_EQ(r.atascos(), 0);
}

// A thread that wakes and never sleeps again holds the loop only so long.
// The thread is first waited for until it sleeps, however long a busy
// machine takes to start it (given up on there, it would sleep after the
// time had moved, on an end nobody brings: the join would hang); only then
// is the bound made short, for the wait whose giving up is the point.
TEST(RelojAcompasado, UnHiloQueNoVuelveADormirNoCuelgaElBucle) {
  RelojAcompasado r;
  r.plazo = std::chrono::seconds(60);
  std::atomic<bool> salio{false};
  std::thread t([&] {
    r.esperar(10);
    salio = true;
  });
  r.acompanado = [&] { return !salio; };
  r.esperar(0);  // until it sleeps
  EXPECT_EQ(r.atascos(), 0) << "the thread never slept";
  r.acompanado = nullptr;
  r.plazo = std::chrono::milliseconds(20);
  r.esperar(10);
  t.join();
  EXPECT_TRUE(salio);
  EXPECT_EQ(r.atascos(), 1);
}

}  // namespace
}  // namespace brumelio
