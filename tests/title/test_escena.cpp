// The title scene's two acts as a state machine: thresholds, hand-overs,
// random draws (replayed on a second generator with the same seed), sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/azar.hpp"
#include "title/comun.hpp"
#include "title/escena.hpp"

namespace brumelio {
namespace {

using prueba::juego_de_prueba;
using prueba::Sonidos;

// ---- the rabbit act ----

TEST(ConejoPortada, NuevoConejoFueraDeSuLadoConUnSoloSorteo) {
  Sonidos s;
  // Records which entry sides the twenty seeds produced, so the final check proves both sides
  // occur and the test does not pass on one side by chance.
  bool vistos[2] = {false, false};
  for (uint64_t semilla = 1; semilla <= 20; ++semilla) {
    auto juego = juego_de_prueba(s, semilla);
    const ConejoPortada c = nuevo_conejo(*juego);
    // A second generator with the same seed replays the one draw nuevo_conejo should make:
    // entero(0, 1) gives 0 for the left side and 1 for the right.
    Azar replica(semilla);
    const Direccion lado = replica.entero(0, 1) == 0 ? Direccion::izq : Direccion::der;
    EXPECT_EQ(c.lado_entrada, lado);
    // The start is 200 pixels beyond the side it enters from: -200 on the left, 2120 on the right.
    EXPECT_EQ(c.x, lado == Direccion::izq ? -200.0 : 2120.0);
    vistos[lado == Direccion::der] = true;
    EXPECT_EQ(c.y, 580.0);
    EXPECT_EQ(c.escala, 0.3);
    EXPECT_EQ(c.estado, CONEJO_ENTRANDO);
    EXPECT_FALSE(c.lado_salida || c.oreja_doblada || c.guino);
    EXPECT_TRUE(c.cacas.empty());
    EXPECT_EQ(c.salto_t, 0.0);
    EXPECT_EQ(c.oreja_timer, 0.0);
    // If nuevo_conejo had taken any draw beyond the side, the next real() from the two generators
    // would differ.
    EXPECT_EQ(juego->azar.real(), replica.real());  // one draw, no more
  }
  EXPECT_TRUE(vistos[0] && vistos[1]);
}

TEST(ConejoPortada, EntraAcercandoseCreciendoYSaltando) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e;
  e.conejo.x = -200;
  e.conejo.escala = 0.3;
  actualizar_conejo(*juego, e, 0.1);
  // Each frame closes 2 * dt of the gap to the centre 960. Here 0.1 s closes 0.2 of the 1160 gap,
  // so x goes from -200 to 32.
  EXPECT_DOUBLE_EQ(e.conejo.x, -200 + 1160 * 0.2);  // a fifth of the gap to 960
  // The hop phase advances 2.5 hops a second: 0.1 * 2.5 = 0.25.
  EXPECT_DOUBLE_EQ(e.conejo.salto_t, 0.25);
  // Phase 0.25 of the slow lift, at the scale before this frame's growth.
  EXPECT_DOUBLE_EQ(e.conejo.y, 580 - 10 * (0.25 / 0.3) * 0.3);
  // Scale grows 0.5 a second while entering: 0.3 + 0.05.
  EXPECT_DOUBLE_EQ(e.conejo.escala, 0.35);
}

TEST(ConejoPortada, LaCurvaDelSalto) {
  // Phase of the hop -> height above the ground line 580, at full size.
  const struct {
    double fase, altura;
  } casos[] = {{0.0, 0}, {0.15, 5}, {0.3, 10}, {0.45, 25}, {0.6, 40}, {0.8, 20}, {0.95, 5}};
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e;
    e.conejo.x = 0;
    e.conejo.escala = 1.0;
    e.conejo.salto_t = 7 + k.fase - 0.1;  // many hops done already
    actualizar_conejo(*juego, e, 0.04);   // 0.1 hop
    EXPECT_NEAR(e.conejo.y, 580 - k.altura, 1e-9) << k.fase;
  }
}

// The hop worked out afresh from its three turning points: units above the
// ground at a phase of the hop, straight lines between (0, 0), (0.3, 10),
// (0.6, 40) and (1, 0).
double altura_del_salto(double fase) {
  // Turning points of the hop as (phase, height) pairs. The curve rises slowly to 0.3, steeply to
  // 0.6, then falls back to the ground at 1.
  const double puntos[][2] = {{0.0, 0.0}, {0.3, 10.0}, {0.6, 40.0}, {1.0, 0.0}};
  for (int i = 0; i < 3; ++i) {
    const auto& [f0, a0] = puntos[i];
    const auto& [f1, a1] = puntos[i + 1];
    // Interpolates on the first segment whose end is at or past the phase. For 0.45 that is
    // segment 1: 10 + 30 * 0.15 / 0.3 = 25. Phases come from fmod in [0, 1), so the fallback 0 is
    // reached only above 1.
    if (fase <= f1) return a0 + (a1 - a0) * (fase - f0) / (f1 - f0);
  }
  return 0.0;
}

// Frame by frame over several hops, coming in and going out, on canvases of
// even and odd height: 2.5 hops a second, each as high as the scale the
// rabbit had before the frame's growing or shrinking.
TEST(ConejoPortada, ElSaltoEnTodoSuRecorrido) {
  constexpr double DT = 0.013;  // no whole number of frames per hop: the phases never repeat
  constexpr int FOTOGRAMAS = 150;
  const struct {
    int estado;
    int screen_h, suelo;
    double salto_t0, escala0, escala_por_segundo;
  } casos[] = {
      {CONEJO_ENTRANDO, 1080, 580, 0.0, 0.3, 0.5},
      {CONEJO_ENTRANDO, 721, 400, 0.0, 0.3, 0.5},
      {CONEJO_SALIENDO, 1080, 580, 2.37, 1.0, -0.4},
  };
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    juego->SCREEN_H = k.screen_h;
    EscenaPortada e;
    e.conejo.estado = k.estado;
    e.conejo.lado_salida = Direccion::der;
    e.conejo.x = k.estado == CONEJO_ENTRANDO ? -1e6 : 0.0;  // never arrives, never leaves
    e.conejo.salto_t = k.salto_t0;
    e.conejo.escala = k.escala0;
    int fases[3] = {0, 0, 0};  // frames seen in the lift, the rise and the fall
    int fuera = 0;             // frames off the curve; the first one told
    for (int n = 0; n < FOTOGRAMAS; ++n) {
      actualizar_conejo(*juego, e, DT);
      ASSERT_EQ(e.conejo.estado, k.estado);
      // Uses n rather than n + 1 because the hop height uses the scale from before this frame's
      // change. The clamp mirrors the 0.2 to 1.0 bounds on scale.
      const double escala = std::clamp(k.escala0 + k.escala_por_segundo * DT * n, 0.2, 1.0);
      // The phase is taken after the frame's advance, so it uses n + 1. Example: 0.0 + 2.5 * 0.013
      // gives 0.0325 on the first frame.
      const double fase = std::fmod(k.salto_t0 + 2.5 * DT * (n + 1), 1.0);
      // Counts frames per part of the hop, split at the turning points 0.3 and 0.6.
      ++fases[fase < 0.3 ? 0 : fase < 0.6 ? 1 : 2];
      // The ground line per canvas height comes from the case table: 580 at 1080 and 400 at 721.
      const double y = k.suelo - altura_del_salto(fase) * escala;
      // Every mismatch is counted, but the post-increment reports only the first one, so a broken
      // curve does not flood the output.
      if (std::abs(e.conejo.y - y) > 1e-6 && fuera++ == 0) {
        ADD_FAILURE() << "state " << k.estado << ", height " << k.screen_h << ", frame " << n << ", phase "
                      << fase << ", scale " << escala << ": y " << e.conejo.y << ", expected " << y;
      }
    }
    EXPECT_EQ(fuera, 0) << "frames off the curve, state " << k.estado << ", height " << k.screen_h;
    // Each part of the hop met many times over.
    for (int f : fases) EXPECT_GT(f, 30) << "state " << k.estado;
  }
}

TEST(ConejoPortada, EscalaTopaEnUnoTrasUnSegundoYMedio) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e;
  e.conejo.x = -100000;  // far enough never to arrive
  // Starting from the default scale, thirteen 0.1-s frames at 0.5 a second give 0.3 + 0.65 = 0.95,
  // still below the cap.
  for (int i = 0; i < 13; ++i) actualizar_conejo(*juego, e, 0.1);
  EXPECT_LT(e.conejo.escala, 1.0);
  actualizar_conejo(*juego, e, 0.1);
  actualizar_conejo(*juego, e, 0.1);
  EXPECT_EQ(e.conejo.escala, 1.0);  // lands on the limit exactly
  // A long frame cannot push the scale beyond the cap once it has reached it.
  actualizar_conejo(*juego, e, 0.5);
  EXPECT_EQ(e.conejo.escala, 1.0);
}

TEST(ConejoPortada, CacasAlEntrarSegunElAzarYConSuSonido) {
  Sonidos s;
  auto juego = juego_de_prueba(s, 42);
  Azar replica(42);
  EscenaPortada e;
  e.conejo.x = -200;
  std::vector<CacaPortada> esperadas;
  // Sixty entering frames. In each one the replica mirrors the single real() draw the rabbit
  // makes, and adds the size draw only when a dropping is laid.
  for (int i = 0; i < 60; ++i) {
    const double escala_antes = e.conejo.escala;
    actualizar_conejo(*juego, e, 1.0 / 60);
    ASSERT_EQ(e.conejo.estado, CONEJO_ENTRANDO);
    // A dropping is laid when the draw is below 0.1. Its size is the scale before the frame's
    // growth times uniforme(0.6, 1.0). Positions are recorded but only sizes are compared.
    if (replica.real() < 0.1)
      esperadas.push_back({e.conejo.x, e.conejo.y, escala_antes * replica.uniforme(0.6, 1.0)});
  }
  // Ensures seed 42 lays at least three droppings, so the comparison is not vacuous.
  ASSERT_GT(esperadas.size(), 2u);
  ASSERT_EQ(e.conejo.cacas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_DOUBLE_EQ(e.conejo.cacas[i].esc, esperadas[i].esc);
  }
  // Each dropping plays the canica sound once; metal never sounds during the rabbit act.
  EXPECT_EQ(s.canica, int(esperadas.size()));
  EXPECT_EQ(s.metal, 0);
}

TEST(ConejoPortada, CadaCacaQuedaDondeEstabaElConejoEseFotograma) {
  Sonidos s;
  auto juego = juego_de_prueba(s, 5);
  EscenaPortada e;
  e.conejo.x = -200;
  size_t antes = 0;
  for (int i = 0; i < 120 && e.conejo.estado == CONEJO_ENTRANDO; ++i) {
    actualizar_conejo(*juego, e, 1.0 / 60);
    // A new dropping must sit at the rabbit's position after this frame's move, including its
    // lifted y in mid-hop.
    if (e.conejo.cacas.size() > antes) {
      EXPECT_EQ(e.conejo.cacas.back().x, e.conejo.x);
      EXPECT_EQ(e.conejo.cacas.back().y, e.conejo.y);  // in mid-hop too
      antes = e.conejo.cacas.size();
    }
  }
  EXPECT_GT(antes, 0u);
}

// The rabbit faces forward only when it ends the frame strictly less than 10 pixels from 960. Each
// 0.25-s frame closes half the gap: 940 + 20 * 0.5 = 950.
TEST(ConejoPortada, LlegaAlCentroAMenosDeDiezPixeles) {
  const struct {
    double x0, dt;
    int estado;
  } casos[] = {
      {940, 0.25, CONEJO_ENTRANDO},  // lands at 950: exactly 10 away
      {940.5, 0.25, CONEJO_FRENTE},  // lands at 950.25
      {980, 0.25, CONEJO_ENTRANDO},  // 970
      {979, 0.25, CONEJO_FRENTE},    // 969.5
  };
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e;
    e.conejo.x = k.x0;
    e.conejo.t_frente = 5;
    // t_frente is preset to 5 so the check below proves that the switch to facing resets it.
    actualizar_conejo(*juego, e, k.dt);
    EXPECT_EQ(e.conejo.estado, k.estado) << k.x0;
    if (k.estado == CONEJO_FRENTE) {
      EXPECT_EQ(e.conejo.t_frente, 0.0);
    }
  }
}

// Because a frame closes 2 * dt of the gap, any dt above 0.5 overshoots the centre. The gap then
// changes sign and grows frame by frame instead of closing.
TEST(ConejoPortada, UnFotogramaLargoLoPasaDeLargo) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e;
  e.conejo.x = 0;
  actualizar_conejo(*juego, e, 0.75);  // 1.5 times the gap
  EXPECT_DOUBLE_EQ(e.conejo.x, 1440);
  actualizar_conejo(*juego, e, 1.25);  // 2.5 times: farther than before
  EXPECT_DOUBLE_EQ(e.conejo.x, 1440 - 480 * 2.5);
  EXPECT_EQ(e.conejo.estado, CONEJO_ENTRANDO);
}

// The draws of a facing frame whose timer ran out, replayed.
struct Sorteo {
  // The wink and the folded ear are each absent when their draws do not pick them.
  std::optional<Direccion> guino, oreja;
  double timer;
};
// Replays the draws in their order: a real() below 0.7 leads to entero(0, 2), where 0 means no
// wink, 1 left and 2 right. A second real() below 0.4 draws the ear side and a timer in [0.4,
// 1.2]. Otherwise the timer is drawn in [0.5, 1.5] and no ear is set.
Sorteo sorteo_frente(Azar& a) {
  Sorteo r{};
  if (a.real() < 0.7) {
    const int64_t k = a.entero(0, 2);
    if (k == 1) r.guino = Direccion::izq;
    if (k == 2) r.guino = Direccion::der;
  }
  if (a.real() < 0.4) {
    r.oreja = a.entero(0, 1) == 0 ? Direccion::izq : Direccion::der;
    r.timer = a.uniforme(0.4, 1.2);
  } else {
    r.timer = a.uniforme(0.5, 1.5);
  }
  return r;
}

TEST(ConejoPortada, DeFrenteGuinosYOrejasAlAcabarseElTemporizador) {
  for (uint64_t semilla = 1; semilla <= 30; ++semilla) {
    Sonidos s;
    auto juego = juego_de_prueba(s, semilla);
    Azar replica(semilla);
    EscenaPortada e;
    e.conejo.estado = CONEJO_FRENTE;
    // Arbitrary position and phase, checked at the end to prove that facing frames neither move
    // nor hop.
    e.conejo.x = 962.5;
    e.conejo.y = 571.25;
    e.conejo.salto_t = 3.3;
    e.conejo.escala = 1.0;
    // The first facing frame always draws: the timer starts at 0.
    actualizar_conejo(*juego, e, 0.25);
    const Sorteo primero = sorteo_frente(replica);
    EXPECT_EQ(e.conejo.guino, primero.guino);
    EXPECT_EQ(e.conejo.oreja_doblada, primero.oreja);
    EXPECT_EQ(e.conejo.oreja_timer, primero.timer);  // set, not added to
    // Both timer ranges begin at 0.4 or above.
    EXPECT_GE(e.conejo.oreja_timer, 0.4);
    // Until the timer runs out, no draw at all.
    e.conejo.oreja_timer = 0.5;
    actualizar_conejo(*juego, e, 0.25);
    EXPECT_EQ(e.conejo.guino, primero.guino);
    actualizar_conejo(*juego, e, 0.25);  // exactly 0: draws
    const Sorteo segundo = sorteo_frente(replica);
    EXPECT_EQ(e.conejo.guino, segundo.guino);
    EXPECT_EQ(e.conejo.oreja_doblada, segundo.oreja);
    // Both generators must stand at the same point, so the second facing draw took no extra
    // values.
    EXPECT_EQ(juego->azar.real(), replica.real());
    // Standing still all along.
    EXPECT_EQ(e.conejo.x, 962.5);
    EXPECT_EQ(e.conejo.y, 571.25);
    EXPECT_EQ(e.conejo.salto_t, 3.3);
    EXPECT_EQ(e.conejo.estado, CONEJO_FRENTE);
    EXPECT_EQ(s.canica, 0);
  }
}

// The turn needs t_frente strictly above 2 s, and then t_giro strictly above 0.3 s before leaving.
TEST(ConejoPortada, GiraAlPasarDeDosSegundosYSaleTrasTresDecimas) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e;
  e.conejo.estado = CONEJO_FRENTE;
  // A large ear timer keeps the facing draws from changing the wink and ear under test.
  e.conejo.oreja_timer = 100;
  actualizar_conejo(*juego, e, 2.0);
  EXPECT_EQ(e.conejo.estado, CONEJO_FRENTE);  // exactly 2.0 is not past it
  // Set after the first frame, so the test can show the turning frame clears the wink but keeps
  // the ear.
  e.conejo.guino = Direccion::izq;
  e.conejo.oreja_doblada = Direccion::der;
  actualizar_conejo(*juego, e, 1e-6);
  ASSERT_EQ(e.conejo.estado, CONEJO_GIRANDO);
  EXPECT_TRUE(e.conejo.lado_salida.has_value());
  EXPECT_EQ(e.conejo.t_giro, 0.0);

  actualizar_conejo(*juego, e, 0.3);
  EXPECT_FALSE(e.conejo.guino);                       // the wink goes on the first turning frame
  EXPECT_EQ(e.conejo.oreja_doblada, Direccion::der);  // the ear stays up
  EXPECT_EQ(e.conejo.estado, CONEJO_GIRANDO);         // exactly 0.3
  actualizar_conejo(*juego, e, 1e-6);
  EXPECT_EQ(e.conejo.estado, CONEJO_SALIENDO);
  EXPECT_EQ(e.conejo.oreja_doblada, Direccion::der);
}

// Over 40 seeds with the rabbit always entering from the left, both exit sides must appear more
// than five times each.
TEST(ConejoPortada, ElLadoDeSalidaNoDependeDelDeEntrada) {
  int mismo = 0, otro = 0;
  for (uint64_t semilla = 1; semilla <= 40; ++semilla) {
    Sonidos s;
    auto juego = juego_de_prueba(s, semilla);
    EscenaPortada e;
    e.conejo.lado_entrada = Direccion::izq;
    e.conejo.estado = CONEJO_FRENTE;
    // The timer keeps the facing draw out. t_frente is already past 2 s, so the single frame turns
    // at once and draws the exit side.
    e.conejo.oreja_timer = 100;
    e.conejo.t_frente = 2.5;
    actualizar_conejo(*juego, e, 0.01);
    (e.conejo.lado_salida == Direccion::izq ? mismo : otro)++;
  }
  EXPECT_GT(mismo, 5);
  EXPECT_GT(otro, 5);
}

// Leaving, the rabbit runs 600 pixels a second toward its exit side and shrinks 0.4 a second. A
// dropping is laid when a frame's real() falls below 0.15.
TEST(ConejoPortada, SaleA600PorSegundoEncogiendoYCagando) {
  Sonidos s;
  auto juego = juego_de_prueba(s, 9);
  Azar replica(9);
  EscenaPortada e;
  e.conejo.estado = CONEJO_SALIENDO;
  e.conejo.lado_salida = Direccion::der;
  e.conejo.x = 960;
  e.conejo.escala = 1.0;
  e.conejo.salto_t = 0.1;
  int esperadas = 0;
  for (int i = 0; i < 60; ++i) {
    actualizar_conejo(*juego, e, 1.0 / 60);
    // Mirrors the leaving draw. A dropping's size uses the scale after this frame's shrinking,
    // unlike the entering case, which uses the scale before.
    if (replica.real() < 0.15) {
      ++esperadas;
      // The size after this frame's shrinking.
      ASSERT_EQ(int(e.conejo.cacas.size()), esperadas) << "frame " << i;
      EXPECT_DOUBLE_EQ(e.conejo.cacas.back().esc, e.conejo.escala * replica.uniforme(0.6, 1.0));
    }
  }
  // Sixty frames of 1/60 s make one second: 960 + 600 = 1560, and scale 1.0 - 0.4 = 0.6.
  EXPECT_NEAR(e.conejo.x, 1560, 1e-9);
  EXPECT_NEAR(e.conejo.escala, 0.6, 1e-9);
  EXPECT_EQ(int(e.conejo.cacas.size()), esperadas);
  EXPECT_EQ(s.canica, esperadas);
  // Two more seconds would give 0.6 - 0.8; the floor clamps the scale to 0.2.
  for (int i = 0; i < 120; ++i) actualizar_conejo(*juego, e, 1.0 / 60);
  EXPECT_EQ(e.conejo.escala, 0.2);  // lands on its floor and stays
}

// The hand-over needs the rabbit strictly past 300 beyond the edge: below -300 or above 2220. The
// collector then starts 200 beyond the side the rabbit entered from, facing inward, whatever its
// exit side.
TEST(ConejoPortada, PasadoTrescientosPixelesLePasaElTurnoAlRecogedor) {
  const struct {
    Direccion entrada, salida;
    double x0;
    double prota_x;
    Direccion prota_dir;
  } casos[] = {
      {Direccion::izq, Direccion::izq, -262.5, -200, Direccion::der},
      {Direccion::izq, Direccion::der, 2182.5, -200, Direccion::der},
      {Direccion::der, Direccion::izq, -262.5, 2120, Direccion::izq},
      {Direccion::der, Direccion::der, 2182.5, 2120, Direccion::izq},
  };
  for (const auto& k : casos) {
    Sonidos s;
    auto juego = juego_de_prueba(s);
    EscenaPortada e;
    e.conejo.estado = CONEJO_SALIENDO;
    e.conejo.lado_entrada = k.entrada;
    e.conejo.lado_salida = k.salida;
    e.conejo.x = k.x0;
    e.conejo.cacas = {{5, 6, 0.5}, {7, 8, 0.5}};
    e.prota = {PROTA_SALIENDO, 5000, 580, 260, Direccion::izq, false};
    // The rat starts out, with a running timer, so the reset to hidden with timer 0 is visible.
    // Its side must survive the reset.
    e.rata = {RATA_FUERA, Direccion::der, 1.5};
    actualizar_conejo(*juego, e, 0.0625);  // 37.5 pixels: to exactly -300 or 2220
    EXPECT_EQ(e.fase, Fase::CONEJO);
    // A tiny step past the limit is enough to switch the act.
    actualizar_conejo(*juego, e, 1e-6);
    ASSERT_EQ(e.fase, Fase::RECOGEDOR_RATA);
    EXPECT_EQ(e.prota.x, k.prota_x);
    EXPECT_EQ(e.prota.dir, k.prota_dir);
    EXPECT_EQ(e.prota.estado, PROTA_ENTRANDO);
    EXPECT_FALSE(e.prota.boca_abierta);  // the act start leaves the lid alone
    EXPECT_EQ(e.rata.estado, RATA_ESCONDIDA);
    EXPECT_EQ(e.rata.timer, 0.0);
    EXPECT_EQ(e.rata.lado, Direccion::der);  // kept
    EXPECT_EQ(e.conejo.estado, CONEJO_SALIENDO);
    ASSERT_GE(e.conejo.cacas.size(), 2u);  // left for the collector (and maybe one more laid)
    EXPECT_EQ(e.conejo.cacas[0].x, 5.0);
  }
}

// Ten seconds at 600 a second carry the rabbit thousands of pixels past the limit in one frame,
// and the act still switches.
TEST(ConejoPortada, UnFotogramaEnormeCruzaElLimiteDeUnaVez) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e;
  e.conejo.estado = CONEJO_SALIENDO;
  e.conejo.lado_salida = Direccion::izq;
  e.conejo.x = 960;
  actualizar_conejo(*juego, e, 10);
  EXPECT_EQ(e.fase, Fase::RECOGEDOR_RATA);
}

// ---- the frame's order and the frame-time limit ----

TEST(EscenaPortada, ElFotogramaDelCambioCorreAmbosActos) {
  // Starting from -299.5, the 0.05-s frame moves the rabbit 30 pixels to -329.5, past the limit.
  // The collector's act runs in the same frame.
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = nueva_escena(*juego);
  e.conejo.estado = CONEJO_SALIENDO;
  e.conejo.lado_entrada = Direccion::izq;
  e.conejo.lado_salida = Direccion::izq;
  e.conejo.x = -299.5;
  // The last argument is the scene time, passed straight through; only dt matters here.
  avanzar_escena(*juego, e, 0.05, 1.0);
  EXPECT_EQ(e.fase, Fase::RECOGEDOR_RATA);
  EXPECT_DOUBLE_EQ(e.prota.x, -200 + 260 * 0.05);  // the collector already took its first step
}

// Everything the scene holds, for comparing two runs.
void esperar_iguales(const EscenaPortada& a, const EscenaPortada& b) {
  // Compares the scene field by field. Droppings are compared by count only.
  EXPECT_EQ(a.fase, b.fase);
  EXPECT_EQ(a.conejo.estado, b.conejo.estado);
  EXPECT_EQ(a.conejo.x, b.conejo.x);
  EXPECT_EQ(a.conejo.y, b.conejo.y);
  EXPECT_EQ(a.conejo.escala, b.conejo.escala);
  EXPECT_EQ(a.conejo.salto_t, b.conejo.salto_t);
  EXPECT_EQ(a.conejo.t_frente, b.conejo.t_frente);
  EXPECT_EQ(a.conejo.t_giro, b.conejo.t_giro);
  EXPECT_EQ(a.conejo.oreja_timer, b.conejo.oreja_timer);
  EXPECT_EQ(a.conejo.cacas.size(), b.conejo.cacas.size());
  EXPECT_EQ(a.prota.estado, b.prota.estado);
  EXPECT_EQ(a.prota.x, b.prota.x);
  EXPECT_EQ(a.prota.dir, b.prota.dir);
  EXPECT_EQ(a.rata.estado, b.rata.estado);
  EXPECT_EQ(a.rata.timer, b.rata.timer);
}

// A 100-s frame must act like a 0.1-s one, so avanzar_escena bounds the frame time before either
// act runs.
TEST(EscenaPortada, UnFotogramaDeCienSegundosMueveLoQueUnaDecima) {
  // In each act and state: the long frame and a 0.1-s frame leave the same scene.
  struct Caso {
    const char* que;
    void (*preparar)(EscenaPortada&);
  };
  const Caso casos[] = {
      {"entrando", [](EscenaPortada& e) { e.conejo.x = -200; }},
      {"de frente",
       [](EscenaPortada& e) {
         e.conejo.estado = CONEJO_FRENTE;
         // 1.95 plus the bounded 0.1 passes 2 s, so both runs turn on this frame.
         e.conejo.t_frente = 1.95;
       }},
      {"saliendo",
       [](EscenaPortada& e) {
         e.conejo.estado = CONEJO_SALIENDO;
         e.conejo.lado_salida = Direccion::der;
         e.conejo.x = 1000;
       }},
      {"recogiendo",
       [](EscenaPortada& e) {
         e.fase = Fase::RECOGEDOR_RATA;
         e.prota.estado = PROTA_RECOGIENDO;
         e.prota.x = 100;
         e.conejo.cacas = {{1500, 580, 0.5}};
         e.rata = {RATA_ASOMANDO, Direccion::izq, 0.75};
       }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    Sonidos s1, s2;
    // Equal seeds keep both runs' random draws in step, so any difference comes from the frame
    // time alone.
    auto j1 = juego_de_prueba(s1, 3), j2 = juego_de_prueba(s2, 3);
    EscenaPortada largo, corto;
    k.preparar(largo);
    k.preparar(corto);
    avanzar_escena(*j1, largo, 100.0, 7.0);
    avanzar_escena(*j2, corto, 0.1, 7.0);
    esperar_iguales(largo, corto);
  }
}

// ---- the collector and rat act ----

EscenaPortada acto_recogedor() {
  // A collector act whose rabbit has left to the left, with the ground at 580; every other field
  // keeps its default.
  EscenaPortada e;
  e.fase = Fase::RECOGEDOR_RATA;
  e.conejo.estado = CONEJO_SALIENDO;
  e.conejo.lado_salida = Direccion::izq;
  e.prota.y = 580;
  return e;
}

// The collector walks 260 pixels a second. In 0.5 s it goes from -200 to -70, then in 70/260 s to
// about 0.
TEST(RecogedorPortada, EntraHastaElBordeYEmpiezaARecoger) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = acto_recogedor();
  e.conejo.cacas = {{900, 580, 0.5}};
  e.prota.x = -200;
  e.prota.dir = Direccion::der;
  // Still short of the edge, so it stays entering.
  actualizar_recogedor_rata(*juego, e, 0.5);
  EXPECT_EQ(e.prota.x, -70.0);
  EXPECT_EQ(e.prota.estado, PROTA_ENTRANDO);
  actualizar_recogedor_rata(*juego, e, 70.0 / 260);
  EXPECT_NEAR(e.prota.x, 0.0, 1e-9);
  // Forced to exactly 0, because the float sum may fall just short. A zero-length frame then shows
  // that reaching 0 exactly switches to collecting.
  e.prota.x = 0;  // exactly at the edge counts
  e.prota.estado = PROTA_ENTRANDO;
  actualizar_recogedor_rata(*juego, e, 0);
  EXPECT_EQ(e.prota.estado, PROTA_RECOGIENDO);

  // From the right: exactly at the edge counts, half a pixel short does not.
  for (const double x0 : {2050.0, 2050.5}) {
    // From the right, 0.5 s takes 2050 to 1920, the canvas edge, which counts; 2050.5 ends at
    // 1920.5, which does not.
    EscenaPortada d = acto_recogedor();
    d.prota.x = x0;
    d.prota.dir = Direccion::izq;
    actualizar_recogedor_rata(*juego, d, 0.5);
    EXPECT_EQ(d.prota.estado, x0 == 2050.0 ? PROTA_RECOGIENDO : PROTA_ENTRANDO);
  }
}

// Droppings are swept in list order, the oldest first, even when a later one is nearer: 500, then
// 300, then 700.
TEST(RecogedorPortada, BarreLaMasViejaPrimero) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = acto_recogedor();
  e.conejo.cacas = {{500, 580, 0.5}, {300, 560, 0.5}, {700, 540, 0.5}};
  e.prota.estado = PROTA_RECOGIENDO;
  e.prota.x = 0;
  std::vector<double> orden;
  for (int i = 0; i < 2000 && !e.conejo.cacas.empty(); ++i) {
    const double frente = e.conejo.cacas.front().x;
    const double antes = e.prota.x;
    const size_t n = e.conejo.cacas.size();
    actualizar_recogedor_rata(*juego, e, 1.0 / 60);
    if (e.conejo.cacas.size() < n) {
      orden.push_back(frente);
      // The distance is taken from the collector's place before this frame's step, and must be
      // under 20.
      EXPECT_LT(std::abs(frente - antes), 20);  // measured before the move
    }
  }
  EXPECT_EQ(orden, (std::vector<double>{500, 300, 700}));
  EXPECT_EQ(e.prota.estado, PROTA_RECOGIENDO);
  const double x = e.prota.x;
  // With the list empty, this frame only switches to leaving; it neither steps nor changes
  // direction.
  actualizar_recogedor_rata(*juego, e, 1.0 / 60);
  EXPECT_EQ(e.prota.estado, PROTA_SALIENDO);
  EXPECT_EQ(e.prota.x, x);  // no step on the frame it finds none left
  EXPECT_EQ(e.prota.dir, Direccion::der);
}

// A dropping is picked up only when strictly less than 20 pixels away; each 0.1-s frame is a
// 26-pixel step. The far second dropping keeps the collector collecting after a pick-up.
TEST(RecogedorPortada, LaReglaEstrictaDeLosVeintePixeles) {
  const struct {
    double prota_x, caca_x;
    bool recogida;
    Direccion dir;
    double x_despues;
  } casos[] = {
      {480, 500, false, Direccion::der, 480 + 26},  // 20 exactly: one more step first
      {480.5, 500, true, Direccion::der, 506.5},    // 19.5
      {520, 500, false, Direccion::izq, 520 - 26},  // -20
      {519, 500, true, Direccion::izq, 519 - 26},   // -19
      {500, 500, true, Direccion::izq, 500 + 26},   // no difference: faces left, steps right
      {100, 100000, false, Direccion::der, 100 + 26},
  };
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e = acto_recogedor();
    e.conejo.cacas = {{k.caca_x, 10, 0.5}, {3000, 10, 0.5}};
    e.prota.estado = PROTA_RECOGIENDO;
    e.prota.x = k.prota_x;
    // One 0.1-s frame: 260 * 0.1 gives a 26-pixel step.
    actualizar_recogedor_rata(*juego, e, 0.1);
    EXPECT_EQ(e.conejo.cacas.size(), k.recogida ? 1u : 2u) << k.prota_x;
    EXPECT_EQ(e.prota.dir, k.dir) << k.prota_x;
    EXPECT_DOUBLE_EQ(e.prota.x, k.x_despues) << k.prota_x;
  }
}

// A long frame carries the collector past its target. The next frame turns it back toward the
// dropping.
TEST(RecogedorPortada, UnFotogramaLargoLoPasaYVuelve) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = acto_recogedor();
  e.conejo.cacas = {{300, 580, 0.5}};
  e.prota.estado = PROTA_RECOGIENDO;
  e.prota.x = 0;
  // Two seconds at 260 take it from 0 to 520, past the dropping at 300.
  actualizar_recogedor_rata(*juego, e, 2.0);
  EXPECT_EQ(e.prota.x, 520.0);
  // Turned left, half a second takes it 130 back: 520 - 130 = 390.
  actualizar_recogedor_rata(*juego, e, 0.5);
  EXPECT_EQ(e.prota.dir, Direccion::izq);
  EXPECT_EQ(e.prota.x, 390.0);
}

// The rat peeks when the collector, after its step, is strictly within 20 of the centre 960. It
// peeks from the side opposite the rabbit's exit.
TEST(RecogedorPortada, LaRataSeAsomaAlPasarElCentroPorElLadoOpuestoALaSalida) {
  const struct {
    double prota_x;
    std::optional<Direccion> salida;
    int estado;
    Direccion lado;
  } casos[] = {
      {930, Direccion::izq, RATA_ESCONDIDA, Direccion::izq},  // ends at 936.5: 23.5 from 960
      {934, Direccion::izq, RATA_ASOMANDO, Direccion::der},   // 940.5: 19.5
      {934, Direccion::der, RATA_ASOMANDO, Direccion::izq},
      {970, Direccion::der, RATA_ASOMANDO, Direccion::izq},   // 976.5
      {990, Direccion::der, RATA_ESCONDIDA, Direccion::izq},  // 996.5
  };
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e = acto_recogedor();
    e.conejo.lado_salida = k.salida;
    // The dropping far to the right makes every case step right by the same amount.
    e.conejo.cacas = {{k.prota_x + 1000, 580, 0.5}};  // far to the right
    e.prota.estado = PROTA_RECOGIENDO;
    e.prota.x = k.prota_x;
    e.rata.lado = Direccion::izq;
    // 260 * 0.025 gives a 6.5-pixel step, so 934 ends at 940.5, which is 19.5 from the centre.
    actualizar_recogedor_rata(*juego, e, 0.025);  // a 6.5-pixel step
    EXPECT_EQ(e.rata.estado, k.estado) << k.prota_x;
    EXPECT_EQ(e.rata.lado, k.lado) << k.prota_x;
    if (k.estado == RATA_ASOMANDO) {
      EXPECT_DOUBLE_EQ(e.rata.timer, 0.025);  // counts its first frame
    }
  }
}

// With no droppings, the collector walks straight across and the rat stays hidden throughout.
TEST(RecogedorPortada, SinCacasCruzaSinQueLaRataSeAsome) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = acto_recogedor();
  e.conejo.lado_entrada = Direccion::der;
  // The rabbit entered from the right, so the collector starts at 2120 and walks left over the
  // 1920-wide canvas.
  iniciar_acto_recogedor(e, 1920);
  int fotogramas = 0;
  // Loops until the act ends. The frame cap only stops a test that would never finish.
  while (e.fase == Fase::RECOGEDOR_RATA && fotogramas < 10000) {
    actualizar_recogedor_rata(*juego, e, 1.0 / 60);
    EXPECT_EQ(e.rata.estado, RATA_ESCONDIDA);
    ++fotogramas;
  }
  EXPECT_EQ(e.fase, Fase::CONEJO);
  EXPECT_EQ(e.prota.estado, PROTA_SALIENDO);
  EXPECT_EQ(e.prota.dir, Direccion::izq);
  EXPECT_LT(e.prota.x, -200);
  // 200 in, then the width and 200 out, at 260 pixels a second.
  EXPECT_NEAR(fotogramas / 60.0, (200 + 1920 + 200) / 260.0, 3.0 / 60);
  EXPECT_EQ(e.conejo.estado, CONEJO_ENTRANDO);  // a new rabbit
  EXPECT_TRUE(e.conejo.cacas.empty());
}

// Each rat timer must pass its limit strictly: 0.8 s peeking, 2 s out, 0.8 s going back. A frame
// makes at most one switch, resetting the timer to 0 and dropping the rest of dt. A hidden rat's
// timer is left alone.
TEST(RataPortada, SusTemporizadoresUnCambioPorFotograma) {
  // state, timer before, dt -> state, timer after
  const struct {
    int estado;
    double timer, dt;
    int estado_despues;
    double timer_despues;
  } casos[] = {
      {RATA_ASOMANDO, 0.4, 0.4, RATA_ASOMANDO, 0.8},  // exactly 0.8 stays
      {RATA_ASOMANDO, 0.8, 0.01, RATA_FUERA, 0},
      {RATA_FUERA, 1.5, 0.5, RATA_FUERA, 2.0},
      {RATA_FUERA, 2.0, 0.01, RATA_VOLVIENDO, 0},
      {RATA_VOLVIENDO, 0.3, 0.5, RATA_VOLVIENDO, 0.8},
      {RATA_VOLVIENDO, 0.3, 0.6, RATA_ESCONDIDA, 0},
      {RATA_ASOMANDO, 0, 30, RATA_FUERA, 0},  // one switch only, the rest dropped
      {RATA_ESCONDIDA, 0.7, 5, RATA_ESCONDIDA, 0.7},
  };
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e = acto_recogedor();
    // The collector is set leaving far past the edge, so the case tests the rat's timers alone.
    e.prota = {PROTA_SALIENDO, 100000, 580, 260, Direccion::der, true};
    e.rata = {k.estado, Direccion::der, k.timer};
    actualizar_recogedor_rata(*juego, e, k.dt);
    EXPECT_EQ(e.rata.estado, k.estado_despues) << k.estado << " " << k.timer;
    EXPECT_DOUBLE_EQ(e.rata.timer, k.timer_despues) << k.estado << " " << k.timer;
  }
}

// A rat that is not yet hidden holds back the new rabbit, even after the collector has passed the
// edge.
TEST(RataPortada, UnaRataFueraRetrasaElNuevoConejo) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = acto_recogedor();
  e.prota = {PROTA_SALIENDO, 2100, 580, 260, Direccion::der, true};
  e.rata = {RATA_FUERA, Direccion::izq, 0};
  int fotogramas = 0;
  while (e.fase == Fase::RECOGEDOR_RATA && fotogramas < 1000) {
    // Each frame is 0.125 s, a 32.5-pixel step. Sixteen frames reach exactly 2.0 and stay out; the
    // 17th switches. Going back reaches 0.875 on the 7th frame, which passes 0.8.
    actualizar_recogedor_rata(*juego, e, 0.125);
    ++fotogramas;
  }
  // Out until past 2 s (17 frames), back until past 0.8 s (7 more).
  EXPECT_EQ(fotogramas, 24);
  // 24 frames of 32.5 pixels each.
  EXPECT_EQ(e.prota.x, 2100 + 24 * 32.5);  // walked on beyond the edge meanwhile
}

// The new rabbit comes only when the leaving collector is strictly more than 200 beyond the edge
// it walks toward. A collector on the other side does not count.
TEST(RataPortada, ElNuevoConejoSoloPasadosDoscientosPixeles) {
  const struct {
    Direccion dir;
    double x;
    bool nuevo;
  } casos[] = {{Direccion::der, 2120, false},
               {Direccion::der, 2120.5, true},
               {Direccion::izq, -200, false},
               {Direccion::izq, -200.5, true},
               {Direccion::izq, 2500, false}};
  Sonidos s;
  auto juego = juego_de_prueba(s);
  for (const auto& k : casos) {
    EscenaPortada e = acto_recogedor();
    e.prota = {PROTA_SALIENDO, k.x, 580, 260, k.dir, true};
    // A zero-length frame takes no step, so only the position given is judged.
    actualizar_recogedor_rata(*juego, e, 0);
    EXPECT_EQ(e.fase == Fase::CONEJO, k.nuevo) << k.x;
  }
}

// ---- the lid ----

TEST(TapaPortada, SeAbreYCierraConElSenoYSuenaSoloSobreElLienzo) {
  // The lid follows the sine of 16 times the time: 16 * 0.05 = 0.8 gives an open lid, and 16 *
  // 0.25 = 4 gives a shut one. The click plays only on the shutting step, and only for x from 0 to
  // 1920.
  const double abierta = 0.05, cerrada = 0.25;  // sin(0.8) > 0, sin(4) < 0
  const struct {
    double x;
    bool suena;
  } casos[] = {{-200, false}, {-0.5, false},   {0, true},    {960, true},
               {1920, true},  {1920.5, false}, {2120, false}};
  for (const auto& k : casos) {
    Sonidos s;
    auto juego = juego_de_prueba(s);
    ProtaPortada p;
    p.x = k.x;
    // A fresh collector starts with the lid open, so the first shutting clicks.
    EXPECT_TRUE(p.boca_abierta);  // opens open
    paso_tapa(*juego, p, abierta);
    EXPECT_TRUE(p.boca_abierta);
    EXPECT_EQ(s.metal, 0);
    paso_tapa(*juego, p, cerrada);
    EXPECT_FALSE(p.boca_abierta);
    EXPECT_EQ(s.metal, k.suena ? 1 : 0) << k.x;
    paso_tapa(*juego, p, cerrada);  // staying shut: no second click
    EXPECT_EQ(s.metal, k.suena ? 1 : 0) << k.x;
  }
  Sonidos s;
  auto juego = juego_de_prueba(s);
  ProtaPortada p;
  paso_tapa(*juego, p, 0.0);  // a sine of 0 counts as shut
  EXPECT_FALSE(p.boca_abierta);
}

// The lid keeps working while the rabbit holds the act, but the collector does not walk.
TEST(TapaPortada, DosVecesYMediaPorSegundoAunDuranteElConejo) {
  Sonidos s;
  auto juego = juego_de_prueba(s);
  EscenaPortada e = nueva_escena(*juego);
  e.prota.x = 500;  // over the canvas, although the rabbit act runs
  e.conejo.estado = CONEJO_FRENTE;
  e.conejo.t_frente = -100;  // facing all along
  e.conejo.oreja_timer = 100;
  // Ten seconds of frames at 1/60, with the scene time passed as i/60.
  for (int i = 1; i <= 600; ++i) avanzar_escena(*juego, e, 1.0 / 60, i / 60.0);
  EXPECT_EQ(e.fase, Fase::CONEJO);
  EXPECT_EQ(e.prota.x, 500.0);  // the collector itself waits
  EXPECT_EQ(s.metal, 25);       // 10 s at 16 / (2 pi) shuttings a second
}

// ---- drawing the droppings ----

TEST(CacasPortada, DiscoMarronConBordeNegroTruncados) {
  // A dropping is drawn at its truncated place (100, 200): a black disc, then a brown one over it.
  // At size 0.5 the radii are 7 and 6.
  auto lienzo = dib::new_opaque(300, 300);
  ConejoPortada c;
  c.cacas = {{100.7, 200.2, 0.5}};
  dibujar_cacas(lienzo.get(), c);
  auto ref = dib::new_opaque(300, 300);
  dib::circle(ref.get(), {0, 0, 0}, {100, 200}, 7);
  dib::circle(ref.get(), {120, 80, 40}, {100, 200}, 6);
  EXPECT_TRUE(prueba::iguales(lienzo.get(), ref.get()));
  EXPECT_EQ(dib::get_pixel(lienzo.get(), 100, 200), (Color{120, 80, 40}));
}

}  // namespace
}  // namespace brumelio
