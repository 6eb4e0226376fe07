#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "base/reloj.hpp"
#include "comun/reloj_fino.hpp"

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

// A frame clock left for days (a screen with a clock of its own ran
// meanwhile) measures them and does not wait, then paces again.
TEST(RelojFotogramas, DiasSinTickNoEsperan) {
  constexpr uint32_t TREINTA_DIAS = 30u * 24 * 3600 * 1000;
  RelojFalso r;
  r.ahora = 5000;
  RelojFotogramas clock;
  clock.reiniciar(r);
  r.avanzar(TREINTA_DIAS);
  EXPECT_EQ(clock.tick(r, 60), TREINTA_DIAS);
  EXPECT_EQ(r.esperado_total, 0u);
  const uint32_t siguiente = clock.tick(r, 60);
  EXPECT_GE(siguiente, 16u);
  EXPECT_LE(siguiente, 17u);
}

// By default the finer counter is the tick counter, and a wait to a
// deadline sleeps the whole milliseconds left, rounded down: none at all
// when less than one is left.
TEST(Reloj, PlazoPorDefectoEnMilisegundosEnteros) {
  const struct {
    uint32_t ahora;
    double adelante_ms;  // the deadline, from now
    uint32_t dormido;    // what esperar() was asked for
    int llamadas;        // how many times
  } casos[] = {{100, 16.7, 16, 1}, {100, 17.0, 17, 1}, {100, 0.5, 0, 0},
               {100, 0.0, 0, 0},   {100, -10.0, 0, 0}, {0xFFFFFFFFu, 16.5, 16, 1}};
  for (const auto& k : casos) {
    struct Contado final : Reloj {
      uint32_t ahora = 0, dormido = 0;
      int llamadas = 0;
      uint32_t ticks() override { return ahora; }
      void esperar(uint32_t ms) override {
        dormido += ms;
        ++llamadas;
      }
    } r;
    r.ahora = k.ahora;
    EXPECT_EQ(r.ticks_finos(), uint64_t{k.ahora} << 32);
    r.esperar_hasta(r.ticks_finos() + uint64_t(int64_t(k.adelante_ms * 4294967296.0)));
    EXPECT_EQ(r.dormido, k.dormido) << k.adelante_ms;
    EXPECT_EQ(r.llamadas, k.llamadas) << k.adelante_ms;
  }
}

// ---- the frame clock on a finer counter ----

using prueba::RelojFino;

// Deadlines fall on a grid of 1/60 s from the start, whatever each frame's
// work and however late each wait wakes; the milliseconds returned add up
// to the time passed, a second per 60 frames.
TEST(RelojFotogramas, PlazosFijosSinDerivaConTrabajoYDespertarTardio) {
  const struct {
    uint64_t inicio;
    uint64_t tarde_us;
  } casos[] = {{0, 0}, {1000 * RelojFino::UN_MS + 12345, 300}, {~uint64_t{0} - 100 * RelojFino::UN_MS, 900}};
  const uint64_t trabajo_us[] = {0, 3000, 12345, 16000, 1, 9999, 15000};
  for (const auto& k : casos) {
    RelojFino r;
    r.ahora = k.inicio;
    r.tarde = k.tarde_us * RelojFino::UN_MS / 1000;
    RelojFotogramas clock;
    clock.reiniciar(r);
    uint32_t total = 0;
    for (int n = 1; n <= 600; ++n) {
      r.avanzar_us(trabajo_us[n % std::size(trabajo_us)]);
      const size_t antes = r.plazos.size();
      const uint32_t ms = clock.tick(r, 60);
      ASSERT_GE(ms, 16u) << "frame " << n;
      ASSERT_LE(ms, 18u) << "frame " << n;
      total += ms;
      if (r.plazos.size() == antes) continue;  // the frame's work took it past its deadline
      // n/60 s after the start, to within the interval's rounding (under a
      // billionth of a millisecond a frame).
      const uint64_t exacto = k.inicio + uint64_t(n) * 1000 * RelojFino::UN_MS / 60;
      const int64_t error = int64_t(r.plazos.back() - exacto);
      ASSERT_GE(error, 0) << "frame " << n;
      ASSERT_LE(error, n) << "frame " << n;
    }
    EXPECT_GT(r.plazos.size(), 500u) << k.tarde_us;
    EXPECT_EQ(total, uint32_t(r.ahora >> 32) - uint32_t(k.inicio >> 32)) << k.tarde_us;
    EXPECT_NEAR(double(total), 10000.0, 1.0) << k.tarde_us;
  }
}

// After a frame longer than two intervals there is no wait, and the next
// deadline is one interval after that frame's end: no race to catch up.
// A frame a little late keeps the schedule.
TEST(RelojFotogramas, TrasUnFotogramaLargoEmpiezaDeNuevo) {
  RelojFino r;
  r.ahora = 77 * RelojFino::UN_MS;
  RelojFotogramas clock;
  clock.reiniciar(r);
  const uint64_t inicio = r.ahora;
  const uint64_t intervalo = 1000 * RelojFino::UN_MS / 60;
  r.avanzar_us(2000);
  clock.tick(r, 60);
  ASSERT_EQ(r.plazos.size(), 1u);
  // 20 ms of work: late by a little more than 3 ms, within a frame: the
  // next deadline stays on the grid, so this one is not waited for.
  r.avanzar_us(20000);
  EXPECT_EQ(clock.tick(r, 60), 20u);
  EXPECT_EQ(r.plazos.size(), 1u);
  r.avanzar_us(1000);
  clock.tick(r, 60);
  ASSERT_EQ(r.plazos.size(), 2u);
  EXPECT_NEAR(double(r.plazos.back() - inicio), double(3 * intervalo), 3.0);
  // 50 ms of work: afresh from its end.
  r.avanzar_us(50000);
  EXPECT_EQ(clock.tick(r, 60), 50u);
  EXPECT_EQ(r.plazos.size(), 2u);
  const uint64_t fin_largo = r.ahora;
  r.avanzar_us(4000);
  clock.tick(r, 60);
  ASSERT_EQ(r.plazos.size(), 3u);
  EXPECT_NEAR(double(r.plazos.back() - fin_largo), double(intervalo), 1.0);
  // A wait that oversleeps by 40 ms is a long frame too.
  r.tarde = 40 * RelojFino::UN_MS;
  r.avanzar_us(4000);
  clock.tick(r, 60);
  ASSERT_EQ(r.plazos.size(), 4u);
  r.tarde = 0;
  const uint64_t fin_tarde = r.ahora;
  r.avanzar_us(1000);
  clock.tick(r, 60);
  EXPECT_EQ(r.plazos.size(), 4u) << "the next frame had nothing to wait for";
  r.avanzar_us(1000);
  clock.tick(r, 60);
  ASSERT_EQ(r.plazos.size(), 5u);
  EXPECT_NEAR(double(r.plazos.back() - fin_tarde - RelojFino::UN_MS), double(intervalo), 1.0);
}

// ---- play's frame clock: work started a lead before each deadline ----

constexpr uint64_t UN_MS = RelojFino::UN_MS;
constexpr uint64_t INTERVALO = prueba::INTERVALO_60;

// The deadline of frame n of a schedule that started at `inicio`.
uint64_t plazo_n(uint64_t inicio, int n) { return inicio + uint64_t(n) * INTERVALO; }

// Play's frame clock, started on `r` now.
RelojFotogramas reloj_de_juego(RelojFino& r) {
  RelojFotogramas clock{ADELANTO_MIN_MS, ADELANTO_MAX_MS};
  clock.reiniciar(r);
  return clock;
}

// The work of frames one after another, in runs.
std::vector<uint64_t> seguidos(std::initializer_list<std::vector<uint64_t>> partes) {
  std::vector<uint64_t> v;
  for (const auto& p : partes) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The lead by the rule, worked out from the work of every frame so far: the
// second longest of the last sixty plus a millisecond, within 2 and 12 ms.
uint64_t adelanto_esperado(const std::vector<uint64_t>& trabajos) {
  std::vector<uint64_t> ultimos(trabajos.end() - std::min<ptrdiff_t>(ssize(trabajos), 60), trabajos.end());
  std::sort(ultimos.rbegin(), ultimos.rend());
  const uint64_t segundo = ultimos.size() >= 2 ? ultimos[1] : 0;
  return std::clamp(segundo + UN_MS, 2 * UN_MS, 12 * UN_MS);
}

// Each frame wakes a lead before its deadline and shows its picture on the
// deadline itself. The lead grows once frames take longer again and again
// (one frame's hitch alone does not move it), holds for a second of frames,
// and comes back down once they are quick again; a frame whose work overruns
// its deadline shows at once and the schedule keeps its grid.
TEST(RelojFotogramas, ElAdelantoSigueAlTrabajoDelUltimoSegundo) {
  RelojFino r;
  r.ahora = 5000 * UN_MS + 777;
  RelojFotogramas clock = reloj_de_juego(r);
  const uint64_t inicio = r.ahora;
  // Work per frame, in microseconds: quick; one heavy frame alone; quick;
  // two heavy frames; quick for more than a second; two frames heavier than
  // the largest lead, that overrun their deadlines; quick again.
  const std::vector<uint64_t> trabajo_us =
      seguidos({std::vector<uint64_t>(20, 1000), {9000}, std::vector<uint64_t>(10, 500), {6500},
                std::vector<uint64_t>(5, 500), {5000}, std::vector<uint64_t>(70, 500), {14000},
                std::vector<uint64_t>(5, 800), {16000}, std::vector<uint64_t>(70, 800)});
  std::vector<uint64_t> hechos;  // the work of the frames so far
  std::vector<uint64_t> adelantos;
  for (size_t n = 1; n <= trabajo_us.size(); ++n) {
    const uint64_t esperado = adelanto_esperado(hechos);
    const uint64_t plazo = plazo_n(inicio, int(n));
    // A frame after one that overran starts at once if its lead is past.
    const uint64_t despierta = std::max(plazo - esperado, r.ahora);
    clock.tick(r, 60);
    ASSERT_EQ(clock.adelanto(), int64_t(esperado)) << "frame " << n;
    adelantos.push_back(esperado);
    ASSERT_EQ(r.ahora, despierta) << "frame " << n << " woke off its lead";
    const uint64_t trabajo = trabajo_us[n - 1] * UN_MS / 1000;
    r.ahora += trabajo;
    hechos.push_back(trabajo);
    const size_t esperas = r.plazos.size();
    clock.esperar_plazo(r);
    if (despierta + trabajo < plazo) {
      ASSERT_EQ(r.ahora, plazo) << "frame " << n << " was not shown on its deadline";
    } else {
      ASSERT_EQ(r.plazos.size(), esperas) << "frame " << n << " overran its deadline and still waited";
      ASSERT_EQ(r.ahora, despierta + trabajo);
    }
  }
  // 1 ms of work: the floor. 9 ms alone: still the floor. Then 6.5 ms as
  // well: 7.5 ms while both are among the last sixty frames; 5 ms as well:
  // 6 ms once the 9 ms frame has left them, and the floor once the 6.5 ms
  // one has. 14 ms and 16 ms: the ceiling.
  EXPECT_EQ(adelantos[21], 2 * UN_MS);
  EXPECT_EQ(adelantos[31], 2 * UN_MS);
  EXPECT_EQ(adelantos[32], 7 * UN_MS + UN_MS / 2);
  EXPECT_EQ(adelantos[80], 7 * UN_MS + UN_MS / 2);
  EXPECT_EQ(adelantos[81], 6 * UN_MS);
  EXPECT_EQ(adelantos[91], 6 * UN_MS);
  EXPECT_EQ(adelantos[92], 2 * UN_MS);
  EXPECT_EQ(adelantos[115], 12 * UN_MS);
  EXPECT_EQ(adelantos.back(), 2 * UN_MS);
}

// A wait that wakes between one and two frames late leaves the schedule on
// its grid: the frames after it have nothing to wait for until they catch
// up, then wake on the original deadlines again, not on a grid shifted by
// the late wake. For a screen's clock (no lead) and play's alike.
TEST(RelojFotogramas, TrasDespertarFotogramaYMedioTardeVuelveALaRejilla) {
  for (const bool con_adelanto : {false, true}) {
    RelojFino r;
    r.ahora = 300 * UN_MS + 12345;
    RelojFotogramas clock = con_adelanto ? RelojFotogramas{ADELANTO_MIN_MS, ADELANTO_MAX_MS} : RelojFotogramas{};
    clock.reiniciar(r);
    const uint64_t inicio = r.ahora;
    constexpr int TARDIO = 11;  // the frame whose wait wakes late
    for (int n = 1; n <= 20; ++n) {
      r.tarde = n == TARDIO ? 3 * INTERVALO / 2 : 0;
      clock.tick(r, 60);
      r.tarde = 0;
      if (n < TARDIO || n > TARDIO + 1) {
        ASSERT_EQ(r.ahora, plazo_n(inicio, n) - uint64_t(clock.adelanto()))
            << "frame " << n << (con_adelanto ? ", play's clock" : ", a screen's clock");
      }
      r.avanzar_us(1000);
      clock.esperar_plazo(r);
    }
  }
}

// The lead is the second longest work of the last sixty frames plus a
// millisecond, within its bounds, whatever the order the heavy frames come
// in. Worked out by hand for each row.
TEST(RelojFotogramas, ElAdelantoEsElSegundoTrabajoMasLargoMasUnMilisegundo) {
  const std::vector<uint64_t> tres(10, 3000), tres_59(59, 3000), tres_58(58, 3000);
  const struct {
    const char* caso;
    std::vector<uint64_t> trabajo_us;
    uint64_t adelanto_us;
  } casos[] = {
      {"quick frames: the floor", std::vector<uint64_t>(5, 500), 2000},
      {"one heavier frame alone", seguidos({tres, {7000}}), 4000},
      {"a heavier one after the runner-up", seguidos({tres, {7000, 10000}}), 8000},
      {"the heaviest first", seguidos({tres, {10000, 7000}}), 8000},
      {"two alike", seguidos({tres, {7000, 7000}}), 8000},
      {"a lighter one after both", seguidos({tres, {10000, 7000, 5000}}), 8000},
      {"past the ceiling", seguidos({tres, {20000, 14000}}), 12000},
      {"the oldest of sixty still counts", seguidos({{9000}, tres_58, {5000}}), 6000},
      {"the sixty-first back does not", seguidos({{9000}, tres_59, {5000}}), 4000},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    RelojFino r;
    r.ahora = 40 * UN_MS + 99;
    RelojFotogramas clock = reloj_de_juego(r);
    for (const uint64_t us : k.trabajo_us) {
      clock.tick(r, 60);
      r.avanzar_us(us);
      clock.esperar_plazo(r);
    }
    EXPECT_EQ(clock.adelanto(), int64_t(k.adelanto_us * UN_MS / 1000))
        << "the lead is " << double(clock.adelanto()) / UN_MS << " ms";
  }
}

// The time a frame tells runs from the previous frame's deadline to its
// own, the moments their pictures are due: a lead that moves (from its
// floor to its ceiling after two heavy frames, and back a second later)
// wakes the frames earlier or later but never moves it. Every frame tells
// 16 or 17 ms, and they add up to the time from the start to the last
// deadline.
TEST(RelojFotogramas, ElTiempoDelFotogramaNoSigueAlAdelanto) {
  RelojFino r;
  r.ahora = 2000 * UN_MS + 31337;
  RelojFotogramas clock = reloj_de_juego(r);
  const uint64_t inicio = r.ahora;
  const std::vector<uint64_t> trabajo_us = seguidos({std::vector<uint64_t>(30, 1000), {11000},
                                                     std::vector<uint64_t>(10, 1000), {11000},
                                                     std::vector<uint64_t>(100, 1000)});
  uint32_t total = 0;
  int64_t mayor = 0;
  for (size_t n = 1; n <= trabajo_us.size(); ++n) {
    const uint32_t ms = clock.tick(r, 60);
    mayor = std::max(mayor, clock.adelanto());
    EXPECT_TRUE(ms == 16 || ms == 17) << "frame " << n << " told " << ms << " ms with a lead of "
                                      << double(clock.adelanto()) / UN_MS << " ms";
    total += ms;
    r.avanzar_us(trabajo_us[n - 1]);
    clock.esperar_plazo(r);
  }
  EXPECT_EQ(mayor, int64_t(ADELANTO_MAX_MS) * int64_t(UN_MS)) << "the lead never reached its ceiling";
  EXPECT_EQ(clock.adelanto(), int64_t(ADELANTO_MIN_MS) * int64_t(UN_MS)) << "the lead never came back down";
  const uint64_t ultimo = plazo_n(inicio, int(trabajo_us.size()));
  EXPECT_EQ(total, uint32_t(ultimo >> 32) - uint32_t(inicio >> 32));
}

// After a frame held far past its deadline (a screen opened in it), its
// late picture is shown at once; the schedule starts afresh with the next
// deadline a whole interval after that picture went up, and the next
// frame's work a lead before it, so that the late picture stays up as long
// as any other. Its time runs from the last deadline before the hold. When
// that moment is already past at the tick, the frame starts at once with
// its deadline a lead later; when the frame never waited for its deadline,
// when its picture went up is not known, and it starts afresh from the
// tick alike.
TEST(RelojFotogramas, TrasUnFotogramaRetenidoElSiguienteLlegaUnIntervaloDespues) {
  const uint64_t suelo = uint64_t{ADELANTO_MIN_MS} * UN_MS;
  const struct {
    const char* caso;
    uint64_t retenido_us;     // the held frame's work
    uint64_t tarde_us;        // how late the held frame's tick woke
    bool espera_plazo;        // it waited for its deadline, then showed its picture
    uint64_t hasta_tick_us;   // from that picture to the next tick
    bool un_intervalo;        // the next deadline comes a whole interval after the picture
  } casos[] = {
      {"held half a second", 500000, 0, true, 300, true},
      {"held just past the next frame's deadline", 40000, 0, true, 0, true},
      {"a tick that woke 40 ms late", 1000, 40000, true, 300, true},
      {"the picture up too long already", 500000, 0, true, 16000, false},
      {"no deadline waited for", 500000, 0, false, 300, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    RelojFino r;
    r.ahora = 700 * UN_MS + 4242;
    RelojFotogramas clock = reloj_de_juego(r);
    const uint64_t inicio = r.ahora;
    for (int n = 1; n <= 3; ++n) {
      clock.tick(r, 60);
      clock.esperar_plazo(r);
    }
    r.tarde = k.tarde_us * UN_MS / 1000;
    clock.tick(r, 60);
    r.tarde = 0;
    const uint64_t arranque = r.ahora;
    r.avanzar_us(k.retenido_us);
    const size_t esperas = r.plazos.size();
    if (k.espera_plazo) clock.esperar_plazo(r);
    ASSERT_EQ(r.plazos.size(), esperas) << "the held frame waited for a deadline long past";
    const uint64_t mostrado = r.ahora;
    r.avanzar_us(k.hasta_tick_us);
    const uint64_t tick = r.ahora;
    const uint32_t ms = clock.tick(r, 60);
    const uint64_t plazo = k.un_intervalo ? mostrado + INTERVALO : tick + suelo;
    if (k.un_intervalo) {
      ASSERT_EQ(r.plazos.size(), esperas + 1);
      EXPECT_EQ(r.plazos.back(), plazo - suelo) << "the frame did not start a lead before its deadline";
    } else {
      EXPECT_EQ(r.plazos.size(), esperas) << "the frame waited, though its lead was past";
    }
    r.avanzar_us(500);
    clock.esperar_plazo(r);
    EXPECT_EQ(r.ahora, plazo) << "not shown on its deadline";
    // From the held frame's own deadline (or its start, when its tick woke
    // after it) to this one's.
    const uint64_t antes = std::max(plazo_n(inicio, 4), arranque);
    EXPECT_EQ(ms, uint32_t(plazo >> 32) - uint32_t(antes >> 32));
  }
}

// ---- play's frame clock when the frames cannot keep up ----

// What showing a picture takes, after the deadline's wait.
constexpr uint64_t PRESENTAR_US = 500;
// Where a run's figures start: the clock has had a second of frames to learn.
constexpr size_t UN_SEGUNDO = 60;

// A run of frames on scripted time, one per entry of `trabajo_us`: what each
// frame's tick told, when its picture went up, and how many waits there
// were from the second second on.
struct Corrida {
  uint64_t inicio = 0;
  std::vector<uint32_t> dt;
  std::vector<uint64_t> mostrado;
  size_t esperas = 0;

  // Milliseconds from the picture before frame n's to frame n's.
  double hueco_ms(size_t n) const { return double(mostrado[n] - mostrado[n - 1]) / double(UN_MS); }
};

// Play's clock: tick, the frame's work, the deadline's wait, the present.
// Every wait wakes `tarde_us` late.
Corrida con_el_reloj(const std::vector<uint64_t>& trabajo_us, uint64_t tarde_us) {
  RelojFino r;
  r.ahora = 9000 * UN_MS + 4321;
  r.tarde = tarde_us * UN_MS / 1000;
  Corrida c;
  c.inicio = r.ahora;
  RelojFotogramas clock = reloj_de_juego(r);
  for (size_t n = 0; n < trabajo_us.size(); ++n) {
    if (n == UN_SEGUNDO) c.esperas = r.plazos.size();
    c.dt.push_back(clock.tick(r, 60));
    r.avanzar_us(trabajo_us[n]);
    clock.esperar_plazo(r);
    c.mostrado.push_back(r.ahora);
    r.avanzar_us(PRESENTAR_US);
  }
  c.esperas = r.plazos.size() - c.esperas;
  return c;
}

// The yardstick: a plain clock that waits until 1/60 s after its previous
// tick, if that is still ahead, and tells the whole milliseconds since it;
// the picture goes up as soon as the work is done.
Corrida con_un_reloj_simple(const std::vector<uint64_t>& trabajo_us, uint64_t tarde_us) {
  Corrida c;
  uint64_t ahora = 9000 * UN_MS + 4321, anterior = ahora;
  c.inicio = ahora;
  for (size_t n = 0; n < trabajo_us.size(); ++n) {
    if (ahora - anterior < INTERVALO) {
      ahora = anterior + INTERVALO + tarde_us * UN_MS / 1000;
      if (n >= UN_SEGUNDO) ++c.esperas;
    }
    c.dt.push_back(uint32_t(ahora >> 32) - uint32_t(anterior >> 32));
    anterior = ahora;
    ahora += trabajo_us[n] * UN_MS / 1000;
    c.mostrado.push_back(ahora);
    ahora += PRESENTAR_US * UN_MS / 1000;
  }
  return c;
}

// How far each frame's time is from the interval between its picture and
// the one before, in milliseconds, from the second second on.
struct Desvio {
  double media = 0, mayor = 0;
};
Desvio desvio(const Corrida& c) {
  Desvio d;
  for (size_t n = UN_SEGUNDO; n < c.dt.size(); ++n) {
    const double hueco = c.hueco_ms(n);
    const double error = std::abs(double(c.dt[n]) - hueco);
    d.media += error;
    d.mayor = std::max(d.mayor, error);
  }
  d.media /= double(c.dt.size() - UN_SEGUNDO);
  return d;
}

// Work of the same length in every frame, past the lead's ceiling. Where a
// frame's work and present fit in 1/60 s, every picture comes 1/60 s after
// the last, each frame telling 16 or 17 ms. Where they do not, from the
// second second on no frame waits, before its work or before its picture,
// so pictures come as fast as the work allows; and each frame tells the
// interval between its picture and the one before, W or W + 1 whole
// milliseconds.
TEST(RelojFotogramas, TrabajoConstanteQueCabeVaEnLaRejillaYElQueNoNoEspera) {
  for (const uint64_t trabajo_ms : {13, 15, 17, 18, 20, 25, 30, 40, 50}) {
    SCOPED_TRACE(testing::Message() << trabajo_ms << " ms of work a frame");
    const Corrida c = con_el_reloj(std::vector<uint64_t>(240, trabajo_ms * 1000), 300);
    if (trabajo_ms * 1000 + PRESENTAR_US < 16000) {
      for (size_t n = UN_SEGUNDO; n < c.dt.size(); ++n) {
        ASSERT_EQ(c.mostrado[n] - c.mostrado[n - 1], INTERVALO)
            << "frame " << n << " was not shown on the grid";
        ASSERT_TRUE(c.dt[n] == 16 || c.dt[n] == 17) << "frame " << n << " told " << c.dt[n] << " ms";
      }
      continue;
    }
    EXPECT_EQ(c.esperas, 0u) << "frames that cannot fit still waited";
    const double periodo = double(c.mostrado.back() - c.mostrado[UN_SEGUNDO - 1]) / double(UN_MS) /
                           double(c.mostrado.size() - UN_SEGUNDO);
    EXPECT_NEAR(periodo, double(trabajo_ms) + double(PRESENTAR_US) / 1000, 0.1);
    for (size_t n = UN_SEGUNDO; n < c.dt.size(); ++n) {
      const double hueco = c.hueco_ms(n);
      ASSERT_TRUE(c.dt[n] == trabajo_ms || c.dt[n] == trabajo_ms + 1)
          << "frame " << n << " told " << c.dt[n] << " ms; its picture came " << hueco
          << " ms after the last";
      ASSERT_LT(std::abs(double(c.dt[n]) - hueco), 1.0) << "frame " << n;
    }
  }
}

// Work that varies from frame to frame, light to beyond a frame, each wait
// waking 0.3 ms late: what each frame tells is on average and at worst no
// further from the interval between its picture and the last one than what
// a plain clock tells, on the same work; light work is shown on its
// deadlines, so it tells it to within a millisecond. And the times told add
// up to the time passed, but for the last frame's, whose picture is still
// to come.
TEST(RelojFotogramas, TrabajoVariableCuentaLoQueTardaComoUnRelojSimpleOMejor) {
  constexpr uint32_t SEMILLA = 7;
  std::cout << "work drawn from seed " << SEMILLA << "\n";
  // Work in microseconds, drawn evenly from lo to hi, but for
  // `raros_por_cien` frames in a hundred, which take `raro`.
  const struct {
    const char* caso;
    uint64_t lo, hi, raro, raros_por_cien;
  } casos[] = {
      {"1 to 8 ms", 1000, 8000, 0, 0},
      {"5 to 14 ms, 2 % at 30 ms", 5000, 14000, 30000, 2},
      {"10 to 22 ms", 10000, 22000, 0, 0},
      {"15 to 25 ms", 15000, 25000, 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    std::mt19937 azar(SEMILLA);
    std::vector<uint64_t> trabajo_us(6000);
    for (uint64_t& t : trabajo_us)
      t = azar() % 100 < k.raros_por_cien ? k.raro : k.lo + azar() % (k.hi - k.lo + 1);
    const Corrida reloj = con_el_reloj(trabajo_us, 300), simple = con_un_reloj_simple(trabajo_us, 300);
    const Desvio d = desvio(reloj), s = desvio(simple);
    std::cout << k.caso << ": the clock is off by " << d.media << " ms on average, " << d.mayor
              << " at worst; a plain clock by " << s.media << " and " << s.mayor << "\n";
    EXPECT_LE(d.media, s.media);
    EXPECT_LE(d.mayor, s.mayor);
    if (k.hi <= 8000) {
      EXPECT_LT(d.mayor, 1.0) << "light work was not shown on its deadlines";
    }
    uint64_t total = 0;
    for (const uint32_t ms : reloj.dt) total += ms;
    const double pasado = double(reloj.mostrado.back() - reloj.inicio) / double(UN_MS);
    EXPECT_LE(std::abs(double(total) - pasado), double(std::max(k.hi, k.raro)) / 1000 + 1)
        << "the times told add up to " << total << " ms, the pictures took " << pasado;
  }
}

// Among frames of 20 ms, which cannot fit, one that takes 10 ms longer than
// its moment foretold: that is told half in the next frame, a quarter in the
// one after, and so on, rather than all at once. A frame held by a screen
// is told at once: the screen's whole time in the next frame. Worked out by
// hand: every frame follows the last one's present (0.5 ms) at once, and
// its moment is the typical 20 ms of work later.
TEST(RelojFotogramas, LoQueUnFotogramaQueNoCabeTardaDeMasSeCuentaPocoAPoco) {
  const struct {
    const char* caso;
    uint64_t de_mas_us;         // how much longer the odd frame takes
    bool pantalla;              // a screen held it
    std::vector<double> dt_ms;  // what it and the frames after it tell
  } casos[] = {
      {"a frame 10 ms longer", 10000, false, {20.5, 25.5, 23.0, 21.75, 21.125, 20.8125}},
      {"a screen held a frame 500 ms", 500000, true, {20.5, 520.5, 20.5, 20.5}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    RelojFino r;
    r.ahora = 3000 * UN_MS + 999;
    RelojFotogramas clock = reloj_de_juego(r);
    constexpr int IMPAR = 120;  // the odd frame, after two seconds of frames
    for (int n = 0; n < IMPAR + int(k.dt_ms.size()); ++n) {
      const uint32_t dt = clock.tick(r, 60);
      if (n >= IMPAR) {
        const double esperado = k.dt_ms[size_t(n - IMPAR)];
        // Whole milliseconds of the counter: within one of the time itself.
        EXPECT_LT(std::abs(double(dt) - esperado), 1.0)
            << "frame " << n - IMPAR << " from the odd one told " << dt << " ms";
      }
      r.avanzar_us(20000);
      if (n == IMPAR) {
        if (k.pantalla) clock.sin_medir();
        r.avanzar_us(k.de_mas_us);
      }
      clock.esperar_plazo(r);
      r.avanzar_us(PRESENTAR_US);
    }
  }
}

// Light frames after heavy ones: once they fit again, the clock keeps a grid
// of deadlines 1/60 s apart again and every frame tells 16 or 17 ms; heavy
// ones after light ones soon stop waiting. Throughout, no picture comes
// sooner than 1/60 s after the last.
TEST(RelojFotogramas, CuandoElTrabajoVuelveACaberVuelveALaRejilla) {
  const std::vector<uint64_t> trabajo_us =
      seguidos({std::vector<uint64_t>(180, 2000), std::vector<uint64_t>(180, 20000),
                std::vector<uint64_t>(180, 2000)});
  const Corrida c = con_el_reloj(trabajo_us, 300);
  for (const size_t n : {120, 480}) {
    SCOPED_TRACE(testing::Message() << "from frame " << n);
    for (size_t i = n; i < n + 60; ++i) {
      ASSERT_EQ(c.mostrado[i] - c.mostrado[i - 1], INTERVALO)
          << "frame " << i << " was not shown on the grid";
      ASSERT_TRUE(c.dt[i] == 16 || c.dt[i] == 17) << "frame " << i << " told " << c.dt[i] << " ms";
    }
  }
  for (size_t i = 300; i < 360; ++i)
    ASSERT_NEAR(c.hueco_ms(i), 20.5, 0.01) << "frame " << i;
  for (size_t i = 1; i < c.mostrado.size(); ++i)
    ASSERT_GE(c.mostrado[i] - c.mostrado[i - 1], INTERVALO) << "frame " << i << " was shown too soon";
}

// How much more the time told up to frame n is than the time passed up to
// its picture, in milliseconds.
double diferencia_acumulada_ms(const Corrida& c, size_t n) {
  uint64_t total = 0;
  for (size_t i = 0; i <= n; ++i) total += c.dt[i];
  return double(total) - double(c.mostrado[n] - c.inicio) / double(UN_MS);
}

// Light play after a stretch of heavy frames (a second of 5 ms frames,
// three seconds and at least 90 frames of W ms, then 5 ms again). The first
// light frame may tell the heavy frame's length, as a plain clock does; from
// the second on, no frame tells under half the interval between its picture
// and the last, nor more than 4 ms over it, so play neither freezes nor
// jumps. What the first told too much is paid back up to a tenth of a
// second, so that from a second after the fall every frame tells its
// interval and, for heavy frames up to that long, the time told is the time
// passed; past that it is let go.
TEST(RelojFotogramas, TrasTrabajoPesadoElLigeroNoSeCongela) {
  for (const uint64_t pesado_ms : {20, 30, 50, 100, 250, 1000}) {
    SCOPED_TRACE(testing::Message() << pesado_ms << " ms frames, then 5 ms");
    const size_t n_pesados = std::max<size_t>(90, 3000 / pesado_ms);
    const std::vector<uint64_t> trabajo_us =
        seguidos({std::vector<uint64_t>(UN_SEGUNDO, 5000), std::vector<uint64_t>(n_pesados, pesado_ms * 1000),
                  std::vector<uint64_t>(180, 5000)});
    const size_t caida = UN_SEGUNDO + n_pesados;  // the first light frame
    const Corrida c = con_el_reloj(trabajo_us, 300);
    // Each rule's first frame that breaks it, counted from the fall.
    struct Regla {
      const char* que;
      int veces = 0;
      size_t primero = 0;
    } bajo{"under half its interval"}, alto{"over it by more than 4 ms"}, fuera{"off it by more than 1 ms"};
    auto anotar = [&](Regla& regla, bool roto, size_t n) {
      if (roto && regla.veces++ == 0) regla.primero = n;
    };
    for (size_t n = caida + 1; n < c.dt.size(); ++n) {
      const double hueco = c.hueco_ms(n), dt = double(c.dt[n]);
      anotar(bajo, dt < hueco / 2, n);
      anotar(alto, dt > hueco + 4, n);
      anotar(fuera, n >= caida + UN_SEGUNDO && std::abs(dt - hueco) > 1, n);
    }
    const double sobra = diferencia_acumulada_ms(c, c.dt.size() - 1);
    std::cout << pesado_ms << " ms, then light: the first light frame told " << c.dt[caida]
              << " ms; after it " << bajo.veces << " " << bajo.que << ", " << alto.veces << " " << alto.que
              << ", " << fuera.veces << " a second on " << fuera.que << "; told " << sobra
              << " ms more than passed\n";
    for (const Regla* regla : {&bajo, &alto, &fuera}) {
      EXPECT_EQ(regla->veces, 0) << "frames told " << regla->que << "; the first, " << regla->primero - caida
                                 << " after the fall, told " << c.dt[regla->primero]
                                 << " ms; its picture came " << c.hueco_ms(regla->primero)
                                 << " ms after the last";
    }
    if (pesado_ms <= 100) {
      EXPECT_LE(std::abs(sobra), 2.0) << "the time told is not the time passed";
    } else {
      EXPECT_GE(sobra, -2.0);
      EXPECT_LE(sobra, double(pesado_ms)) << "told more than the first light frame told too much";
    }
  }
}

// A frame that stalls among frames that follow one another (they cannot fit
// in an interval) is told at once, as a stall among light frames is: the
// frame after it tells it, and from the third frame after it on each frame
// tells its own interval; the time told is the time passed.
TEST(RelojFotogramas, UnParonEntreFotogramasQueSeSiguenSeCuentaDeUnaVez) {
  const struct { uint64_t trabajo_ms, paron_ms; } casos[] = {{30, 1000}, {30, 200}, {5, 1000}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << "a " << k.paron_ms << " ms frame among " << k.trabajo_ms
                                    << " ms ones");
    constexpr size_t PARON = 2 * UN_SEGUNDO;
    std::vector<uint64_t> trabajo_us(PARON + 120, k.trabajo_ms * 1000);
    trabajo_us[PARON] = k.paron_ms * 1000;
    const Corrida c = con_el_reloj(trabajo_us, 300);
    std::cout << "a " << k.paron_ms << " ms frame among " << k.trabajo_ms << " ms ones: told";
    for (size_t n = PARON; n < PARON + 6; ++n) std::cout << " " << c.dt[n] << " (" << c.hueco_ms(n) << ")";
    std::cout << " ms\n";
    for (size_t n = PARON + 3; n < c.dt.size(); ++n) {
      const double hueco = c.hueco_ms(n);
      ASSERT_LE(std::abs(double(c.dt[n]) - hueco), 2.0)
          << "frame " << n - PARON << " after the stall told " << c.dt[n] << " ms; its picture came " << hueco
          << " ms after the last";
    }
    EXPECT_LE(std::abs(diferencia_acumulada_ms(c, c.dt.size() - 1)), 2.0);
  }
}

// On a clock of whole milliseconds, as the scripted clocks of the whole
// game's tests are, a wait to a deadline ends on the whole millisecond
// before it. Play's frames still show at most 60 pictures a second, none
// two under 16 ms apart; work longer than a frame is shown as fast as it
// allows.
TEST(RelojFotogramas, ConUnRelojDeMilisegundosEnterosNoPasaDe60) {
  for (const uint32_t presentar_ms : {0, 1}) {
    for (const uint32_t trabajo_ms : {13, 14, 20, 30}) {
      SCOPED_TRACE(testing::Message() << trabajo_ms << " ms of work, " << presentar_ms << " ms to present");
      RelojFalso r;
      r.ahora = 8000;
      RelojFotogramas clock{ADELANTO_MIN_MS, ADELANTO_MAX_MS};
      clock.reiniciar(r);
      std::vector<uint32_t> mostrado;
      for (int n = 0; n < 300; ++n) {
        clock.tick(r, 60);
        r.avanzar(trabajo_ms);
        clock.esperar_plazo(r);
        mostrado.push_back(r.ahora);
        r.avanzar(presentar_ms);
      }
      const double periodo =
          double(mostrado.back() - mostrado[UN_SEGUNDO - 1]) / double(mostrado.size() - UN_SEGUNDO);
      uint32_t menor = UINT32_MAX;
      for (size_t n = UN_SEGUNDO; n < mostrado.size(); ++n)
        menor = std::min(menor, mostrado[n] - mostrado[n - 1]);
      std::cout << trabajo_ms << " ms of work, " << presentar_ms << " ms to present: a picture every "
                << periodo << " ms, the closest two " << menor << " ms apart\n";
      EXPECT_GE(periodo, 16.66);
      if (trabajo_ms + presentar_ms > 17) {
        EXPECT_LE(periodo, double(trabajo_ms + presentar_ms) + 1);
      }
      EXPECT_GE(menor, 16u);
    }
  }
}

// An hour of frames in stretches of 30 to 330, each light (2 to 7 ms), near
// the limit (10 to 13 ms), heavy (15 to 44 ms) or alternating 5 and 35 ms,
// against a plain clock on the same work. No light frame (it and the two
// before it at most 13 ms) tells under half the interval between its
// picture and the last; on average the clock is no further from its
// pictures than the plain clock, and at worst no more than 2 ms further; the
// time told keeps within a tenth of a second of the time passed.
TEST(RelojFotogramas, UnaHoraDeCargaMezcladaSeCuentaComoUnRelojSimpleOMejor) {
  constexpr uint32_t SEMILLA = 11;
  std::cout << "stretches drawn from seed " << SEMILLA << "\n";
  std::mt19937 azar(SEMILLA);
  auto entre = [&azar](uint64_t lo, uint64_t hi) { return lo + azar() % (hi - lo + 1); };
  constexpr size_t UNA_HORA = 60 * 60 * 60;
  std::vector<uint64_t> trabajo_us;
  trabajo_us.reserve(UNA_HORA + 330);
  while (trabajo_us.size() < UNA_HORA) {
    const size_t largo = entre(30, 330);
    const uint64_t clase = azar() % 4;
    for (size_t i = 0; i < largo; ++i) {
      switch (clase) {
        case 0: trabajo_us.push_back(entre(2000, 7000)); break;
        case 1: trabajo_us.push_back(entre(10000, 13000)); break;
        case 2: trabajo_us.push_back(entre(15000, 44000)); break;
        default: trabajo_us.push_back(i % 2 ? 35000 : 5000); break;
      }
    }
  }
  trabajo_us.resize(UNA_HORA);
  const Corrida reloj = con_el_reloj(trabajo_us, 300), simple = con_un_reloj_simple(trabajo_us, 300);
  const Desvio d = desvio(reloj), s = desvio(simple);
  int bajos = 0;
  size_t primero_bajo = 0;
  double lejos = 0;
  uint64_t total = 0;
  for (size_t n = 0; n < reloj.dt.size(); ++n) {
    total += reloj.dt[n];
    lejos =
        std::max(lejos, std::abs(double(total) - double(reloj.mostrado[n] - reloj.inicio) / double(UN_MS)));
    if (n < 2 || trabajo_us[n] > 13000 || trabajo_us[n - 1] > 13000 || trabajo_us[n - 2] > 13000) continue;
    if (double(reloj.dt[n]) < reloj.hueco_ms(n) / 2 && bajos++ == 0) primero_bajo = n;
  }
  std::cout << "an hour of mixed load: the clock is off by " << d.media << " ms on average, " << d.mayor
            << " at worst; a plain clock by " << s.media << " and " << s.mayor << "; " << bajos
            << " light frames told under half their interval; the time told at most " << lejos
            << " ms from the time passed\n";
  EXPECT_EQ(bajos, 0) << "the first, frame " << primero_bajo << ", told " << reloj.dt[primero_bajo]
                      << " ms; its picture came " << reloj.hueco_ms(primero_bajo) << " ms after the last";
  EXPECT_LE(d.media, s.media);
  EXPECT_LE(d.mayor, s.mayor + 2);
  EXPECT_LE(lejos, 100.0);
}

// A loop that only ticks, never waiting for a deadline of its own (the
// intro, on play's clock), after frames whose work does not fit: nothing
// holds its pictures, so its ticks keep it to 1/60 s, on a grid again.
TEST(RelojFotogramas, UnBucleQueSoloHaceTickSigueA60TrasTrabajoQueNoCabe) {
  RelojFino r;
  r.ahora = 6000 * UN_MS + 5;
  RelojFotogramas clock = reloj_de_juego(r);
  for (int n = 0; n < 120; ++n) {
    clock.tick(r, 60);
    r.avanzar_us(20000);
    clock.esperar_plazo(r);
  }
  std::vector<uint64_t> ticks;
  for (int n = 0; n < 30; ++n) {
    clock.tick(r, 60);
    ticks.push_back(r.ahora);
    r.avanzar_us(1000);
  }
  for (size_t n = 2; n < ticks.size(); ++n)
    ASSERT_EQ(ticks[n] - ticks[n - 1], INTERVALO)
        << "tick " << n << " after the last frame that showed a picture";
}

// A tick without a rate soon after one with it, before that frame's
// deadline: the picture of the frame before is not up yet, so no time has
// passed since it; the next tick with the rate tells the rest, and the
// three add up to the time passed.
TEST(RelojFotogramas, UnTickSinTopeAntesDelPlazoNoCuentaHaciaAtras) {
  RelojFino r;
  r.ahora = 500 * UN_MS + 17;
  RelojFotogramas clock = reloj_de_juego(r);
  const uint64_t inicio = r.ahora;
  const uint32_t primero = clock.tick(r, 60);
  r.avanzar_us(300);
  const uint32_t sin_tope = clock.tick(r, 0);
  EXPECT_EQ(sin_tope, 0u);
  r.avanzar_us(2000);
  clock.esperar_plazo(r);
  const uint32_t siguiente = clock.tick(r, 60);
  EXPECT_LE(siguiente, 17u);
  r.avanzar_us(1000);
  clock.esperar_plazo(r);
  EXPECT_EQ(primero + sin_tope + siguiente, uint32_t(r.ahora >> 32) - uint32_t(inicio >> 32));
}

// The system's clock: a wait to a deadline never ends before it, and one
// already past returns. (Its promptness is measured on the real game, not
// here.)
TEST(RelojSDL, NuncaDespiertaAntesDelPlazo) {
  RelojSDL r;
  const uint64_t un_ms = uint64_t{1} << 32;
  for (uint64_t adelante : {un_ms / 10, un_ms, 5 * un_ms / 2}) {
    const uint64_t antes = r.ticks_finos();
    r.esperar_hasta(antes + adelante);
    const uint64_t despues = r.ticks_finos();
    EXPECT_GE(despues - antes, adelante);
  }
  const uint64_t ahora = r.ticks_finos();
  r.esperar_hasta(ahora - un_ms);
  EXPECT_GE(r.ticks_finos(), ahora);
}

// ---- scripted time shared with another thread ----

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

}  // namespace
}  // namespace brumelio
