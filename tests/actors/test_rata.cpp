// Rats: placement and speed, each piece of the steering, and the figure
// (legs per pose, tail, eyes, outline, mirror).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/rata.hpp"
#include "comun.hpp"

namespace brumelio {
namespace {

using prueba::fondo;

constexpr Color SUELO{0, 90, 0};
constexpr Color PATAS{40, 40, 40, 255};
constexpr Color NEGRO_OPACO{0, 0, 0, 255};
constexpr Color GRIS_OPACO{120, 120, 120, 255};

// A rat on one cell, then moved where the test wants it.
std::unique_ptr<Rata> rata(EstadoJuego& j, double x, double y, double vel = 1.0) {
  auto r = std::make_unique<Rata>(j, 1, std::vector<Celda>{{1, 1}});
  r->x = x, r->y = y, r->vel = vel;
  return r;
}

TEST(Rata, NaceEnElCentroDeSuCelda) {
  auto juego = prueba::juego_de_prueba();
  Rata r(*juego, 1, std::vector<Celda>{{3, 5}});
  EXPECT_EQ(r.f, 3);
  EXPECT_EQ(r.c, 5);
  EXPECT_EQ(r.x, 154.0);
  EXPECT_EQ(r.y, 98.0);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.direccion, Direccion::der);
  EXPECT_FALSE(r.se_mueve);
  EXPECT_FALSE(r.alerta);

  // A cell far beyond any map: its centre is still exact, and nothing overflows.
  constexpr int lejos = std::numeric_limits<int>::max() / 2;
  Rata r2(*juego, 1, std::vector<Celda>{{lejos, -lejos}});
  EXPECT_EQ(r2.x, -double{lejos} * 28 + 14);
  EXPECT_EQ(r2.y, double{lejos} * 28 + 14);
}

TEST(Rata, EligeCadaCeldaPorIgual) {
  auto juego = prueba::juego_de_prueba(11);
  const std::set<Celda> celdas{{1, 1}, {1, 2}, {4, 7}, {9, 3}};
  std::map<Celda, int> veces;
  for (int i = 0; i < 4000; ++i) {
    Rata r(*juego, 1, celdas);
    ++veces[{r.f, r.c}];
  }
  ASSERT_EQ(veces.size(), 4u);
  for (const auto& [celda, n] : veces) {
    EXPECT_GT(n, 850);
    EXPECT_LT(n, 1150);
  }
}

TEST(Rata, SinCeldasNoHayRata) {
  auto juego = prueba::juego_de_prueba();
  EXPECT_THROW(Rata(*juego, 1, std::vector<Celda>{}), std::invalid_argument);
  EXPECT_THROW(Rata(*juego, 1, std::set<Celda>{}), std::invalid_argument);
}

TEST(Rata, VelocidadPorNivelYGrado) {
  struct Caso {
    int nivel, modo_extremo;
    double vel;
  } casos[] = {
      {1, 0, 1.0},
      {7, 0, 1.0},
      {8, 0, 1.16},
      {15, 0, 1.16},
      {16, 0, 1.32},
      {24, 0, 1.48},
      {551, 0, 11.88},
      {552, 0, 12.0},
      {5000, 0, 12.0},
      // The grade's factor divides as reals: 1.5, 2.0 and 2.5, after the cap.
      {1, 1, 1.5},
      {1, 2, 2.0},
      {1, 3, 2.5},
      {8, 1, 1.74},
      {552, 3, 30.0},
  };
  for (const auto& k : casos) {
    EXPECT_NEAR(Rata::velocidad(k.nivel, k.modo_extremo), k.vel, 1e-12)
        << "level " << k.nivel << " grade " << k.modo_extremo;
    auto juego = prueba::juego_de_prueba();
    juego->modo_extremo = k.modo_extremo;
    EXPECT_NEAR(Rata(*juego, k.nivel, std::vector<Celda>{{1, 1}}).vel, k.vel, 1e-12);
  }
}

TEST(Rata, ContadorDeAnimacion) {
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(10, 10);
  auto r = rata(*juego, 126, 126, 0.0);
  for (int i = 1; i <= 19; ++i) {
    r->update(*juego, 126, 126);
    ASSERT_EQ(r->frame, i);
  }
  r->update(*juego, 126, 126);
  EXPECT_EQ(r->frame, 0);
}

TEST(RataGuia, BuscaElObjetivo) {
  struct Caso {
    const char* que;
    double tx, ty;
    double dx, dy;
    Direccion d;
  } casos[] = {
      {"right", 1000, 294, 1.5, 0, Direccion::der},
      {"left", -1000, 294, -1.5, 0, Direccion::izq},
      {"straight up: cos is a hair above 0", 294, -1000, 1.5 * std::cos(-M_PI / 2), -1.5, Direccion::der},
      {"straight down", 294, 1000, 1.5 * std::cos(M_PI / 2), 1.5, Direccion::der},
      {"on the rat itself: (1, 0)", 294, 294, 1.5, 0, Direccion::der},
      {"up-left", 294 - 300, 294 - 400, -0.9, -1.2, Direccion::izq},
  };
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(21, 21);
  for (const auto& k : casos) {
    auto r = rata(*juego, 294, 294, 1.5);
    r->direccion = k.d == Direccion::der ? Direccion::izq : Direccion::der;
    r->update(*juego, k.tx, k.ty);
    EXPECT_NEAR(r->x, 294 + k.dx, 1e-12) << k.que;
    EXPECT_NEAR(r->y, 294 + k.dy, 1e-12) << k.que;
    EXPECT_EQ(r->direccion, k.d) << k.que;
    EXPECT_TRUE(r->se_mueve) << k.que;
  }
}

TEST(RataGuia, ParedDelanteGiraSiempreAlMismoLado) {
  // The wall test 14 pixels ahead reaches 22 pixels; the side pushes reach
  // 16. A wall cell 18 pixels away turns the seek a quarter clockwise on
  // screen, and pushes nothing.
  struct Caso {
    const char* que;
    Celda pared;
    double x, y, tx, ty;
    double fx, fy;  // the force before normalising
  } casos[] = {
      {"heading right turns down", {10, 11}, 290, 294, 2000, 294, 1, 0.9},
      {"heading down turns left", {11, 10}, 294, 290, 294, 2000, -0.9, 1},
      {"heading left turns up", {10, 9}, 298, 294, -2000, 294, -1, -0.9},
      {"heading up turns right", {9, 10}, 294, 298, 294, -2000, 0.9, -1},
  };
  for (const auto& k : casos) {
    auto juego = prueba::juego_de_prueba();
    juego->MAPA = prueba::sala(21, 21);
    juego->MAPA[k.pared.f][k.pared.c] = CELDA_PARED;
    auto r = rata(*juego, k.x, k.y, 1.0);
    r->update(*juego, k.tx, k.ty);
    const double m = std::hypot(k.fx, k.fy);
    EXPECT_NEAR(r->x, k.x + k.fx / m, 1e-9) << k.que;
    EXPECT_NEAR(r->y, k.y + k.fy / m, 1e-9) << k.que;
  }
}

TEST(RataGuia, SeparacionDeLasOtrasRatas) {
  // Both rats on an open floor, the target far above: a close neighbour to
  // the right pushes the rat left.
  struct Caso {
    const char* que;
    double otra_x;  // the other rat's x; this one stands at 35.2
    bool empujada;
  } casos[] = {
      {"10 apart", 45.2, true},
      {"17.5 apart", 52.7, true},
      {"exactly 17.6 apart", 17.6, false},  // 35.2 - 17.6 is 17.6 exactly
      {"20 apart", 55.2, false},
      {"on the very same point", 35.2, false},
  };
  for (const auto& k : casos) {
    auto juego = prueba::juego_de_prueba();
    juego->MAPA = prueba::suelo(30, 30);
    juego->ratas.push_back(rata(*juego, 35.2, 294));
    juego->ratas.push_back(rata(*juego, k.otra_x, 294));
    Rata& r = *juego->ratas[0];
    r.update(*juego, 35.2, -5000);
    EXPECT_EQ(r.x != 35.2, k.empujada) << k.que << ": x " << r.x;
    if (k.empujada) {
      // Pushed away from the other rat, along the line between them.
      const double lejos = (35.2 - k.otra_x) / (std::abs(35.2 - k.otra_x) + 0.01) * 0.9;
      const double m = std::hypot(lejos, -1.0);
      EXPECT_NEAR(r.x, 35.2 + lejos / m, 1e-9) << k.que;
      EXPECT_NEAR(r.y, 294 - 1.0 / m, 1e-9) << k.que;
    }
  }
}

TEST(RataGuia, OrdenDeLaListaYLaMismaRata) {
  // Rats earlier in the list have moved already when a later one looks.
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::suelo(30, 30);
  juego->ratas.push_back(rata(*juego, 100, 294, 5.0));
  juego->ratas.push_back(rata(*juego, 120, 294, 1.0));  // 20 apart: no push yet
  juego->ratas[0]->update(*juego, 1000, 294);           // the first closes to 15
  ASSERT_DOUBLE_EQ(juego->ratas[0]->x, 105);
  juego->ratas[1]->update(*juego, 120, -5000);
  EXPECT_GT(juego->ratas[1]->x, 120) << "pushed right by the rat that just moved";

  // A rat not in the list sees every rat of it.
  auto suelta = rata(*juego, 100, 294, 1.0);
  suelta->update(*juego, 100, -5000);
  EXPECT_LT(suelta->x, 100) << "pushed left by the first rat, 5 away";
}

TEST(RataGuia, EmpujeDeLasParedesCercanas) {
  // Each push is the wall test of a point 8 pixels off the centre, so it
  // feels a wall up to 16 pixels away. Room of 10 x 10: floor from 28 to 251.
  struct Caso {
    const char* que;
    double x, y, tx, ty;
    double fx, fy;  // the force before normalising
  } casos[] = {
      {"wall above pushes down", 154, 40, 5000, 40, 1, 0.2},
      {"wall below pushes up", 154, 240, 5000, 240, 1, -0.2},
      {"wall left pushes right", 40, 154, 40, 5000, 0.2 + std::cos(M_PI / 2), 1},
      {"wall right pushes left", 240, 154, 240, 5000, -0.2 + std::cos(M_PI / 2), 1},
      {"no wall near", 154, 154, 5000, 154, 1, 0},
  };
  for (const auto& k : casos) {
    auto juego = prueba::juego_de_prueba();
    juego->MAPA = prueba::sala(10, 10);
    auto r = rata(*juego, k.x, k.y, 1.0);
    r->update(*juego, k.tx, k.ty);
    const double m = std::hypot(k.fx, k.fy);
    EXPECT_NEAR(r->x, k.x + k.fx / m, 1e-9) << k.que;
    EXPECT_NEAR(r->y, k.y + k.fy / m, 1e-9) << k.que;
  }
}

TEST(RataGuia, EnUnPasilloLosEmpujesSeAnulan) {
  // A corridor one cell high, row 2 (y 56 to 83, centre line 70), heading right.
  const Mapa m = prueba::mapa_de_texto({
      "##########",
      "##########",
      "#........#",
      "##########",
      "##########",
  });
  struct Caso {
    double y;
    double fy;  // vertical force before normalising
  } casos[] = {
      {70, 0},      // both walls push: they cancel
      {68, 0},      // 2 above the line: still both
      {71.9, 0},    // just under 2 below: still both
      {72, -0.2},   // 2 below: only the lower wall, pushing up
      {67.5, 0.2},  // 2.5 above: only the upper wall, pushing down
  };
  for (const auto& k : casos) {
    auto juego = prueba::juego_de_prueba();
    juego->MAPA = m;
    auto r = rata(*juego, 140, k.y, 1.0);
    r->update(*juego, 5000, k.y);
    const double n = std::hypot(1.0, k.fy);
    EXPECT_NEAR(r->x, 140 + 1 / n, 1e-9) << "y " << k.y;
    EXPECT_NEAR(r->y, k.y + k.fy / n, 1e-9) << "y " << k.y;
  }
}

TEST(RataGuia, TresIntentosDeMovimiento) {
  // Long steps at 45 degrees down-right past the wall cell (5, 5), which
  // covers x and y from 140 to 167; the look-ahead and the pushes miss it.
  const double paso = 20 * std::cos(M_PI / 4);
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(10, 10);
  juego->MAPA[5][5] = CELDA_PARED;

  // The diagonal's right probe lands in the wall; x alone is free, and so
  // would y alone be: only x changes.
  {
    auto r = rata(*juego, 120, 130, 20);
    r->update(*juego, 1120, 1130);
    EXPECT_NEAR(r->x, 120 + paso, 1e-9);
    EXPECT_EQ(r->y, 130);
    EXPECT_TRUE(r->se_mueve);
  }
  // Lower down, x alone hits the wall as well: only y changes.
  {
    auto r = rata(*juego, 120, 145, 20);
    r->update(*juego, 1120, 1145);
    EXPECT_EQ(r->x, 120);
    EXPECT_NEAR(r->y, 145 + paso, 1e-9);
    EXPECT_TRUE(r->se_mueve);
  }
  // In a closet of one cell every try is blocked. The frame and the facing
  // change all the same.
  {
    juego->MAPA = prueba::sala(3, 3);
    auto r = rata(*juego, 42, 42, 20);
    r->direccion = Direccion::izq;
    r->update(*juego, 1000, 42);
    EXPECT_EQ(r->x, 42);
    EXPECT_EQ(r->y, 42);
    EXPECT_FALSE(r->se_mueve);
    EXPECT_EQ(r->frame, 1);
    EXPECT_EQ(r->direccion, Direccion::der);
  }
}

TEST(RataGuia, AlertaPorDebajoDe120TrasMoverse) {
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(30, 30);
  struct Caso {
    double vel, tx;
    bool alerta;
  } casos[] = {
      {0.0, 154 + 120.0, false},  // exactly 120: not yet
      {0.0, 154 + 119.9, true},
      {1.0, 154 + 120.5, true},  // 119.5 after its step
      {0.0, 154 - 119.9, true},
  };
  for (const auto& k : casos) {
    auto r = rata(*juego, 154, 154, k.vel);
    r->update(*juego, k.tx, 154);
    EXPECT_EQ(r->alerta, k.alerta) << "vel " << k.vel << " target " << k.tx;
  }
}

// ---- the figure ----

SuperficiePtr figura(const Rata& r) {
  auto s = fondo(Rata::LIENZO, Rata::LIENZO, SUELO);
  Rata c = r;
  c.x = 20, c.y = 20;
  c.draw(s.get(), 0, 0);
  return s;
}

TEST(RataFigura, PatasSegunLaPose) {
  // The outer rear leg (leg 3) ends on (15, 30), (13, 30) or (17, 30); a
  // 2-wide steep line adds the column to its right.
  auto juego = prueba::juego_de_prueba();
  struct Caso {
    const char* que;
    bool se_mueve;
    int frame;
    Color en13, en15, en17;  // row 30 at columns 13, 15 and 17
  } casos[] = {
      {"standing", false, 3, SUELO, PATAS, NEGRO_OPACO},
      {"standing, late frame", false, 15, SUELO, PATAS, NEGRO_OPACO},
      {"walking A", true, 0, PATAS, NEGRO_OPACO, SUELO},
      {"walking A, frame 9", true, 9, PATAS, NEGRO_OPACO, SUELO},
      {"walking B, frame 10", true, 10, SUELO, SUELO, PATAS},
      {"walking B, frame 19", true, 19, SUELO, SUELO, PATAS},
  };
  for (const auto& k : casos) {
    auto r = rata(*juego, 0, 0);
    r->se_mueve = k.se_mueve;
    r->frame = k.frame;
    auto s = figura(*r);
    EXPECT_EQ(dib::get_pixel(s.get(), 13, 30), k.en13) << k.que;
    EXPECT_EQ(dib::get_pixel(s.get(), 15, 30), k.en15) << k.que;
    EXPECT_EQ(dib::get_pixel(s.get(), 17, 30), k.en17) << k.que;
    if (!k.se_mueve) {
      // Straight legs: 2 x 4 blocks from rows 25 and 27.
      for (int y = 27; y <= 30; ++y)
        for (int x : {15, 16, 25, 26})
          EXPECT_EQ(dib::get_pixel(s.get(), x, y), PATAS) << k.que << " " << x << "," << y;
      for (int y = 25; y <= 28; ++y)
        for (int x : {17, 18, 23, 24})
          EXPECT_EQ(dib::get_pixel(s.get(), x, y), PATAS) << k.que << " " << x << "," << y;
      // Outline under each leg; none on the diagonals of its corners.
      EXPECT_EQ(dib::get_pixel(s.get(), 15, 31), NEGRO_OPACO) << k.que;
      EXPECT_EQ(dib::get_pixel(s.get(), 14, 30), NEGRO_OPACO) << k.que;
      EXPECT_EQ(dib::get_pixel(s.get(), 14, 31), SUELO) << k.que;
      EXPECT_EQ(dib::get_pixel(s.get(), 27, 31), SUELO) << k.que;
    }
  }
}

TEST(RataFigura, ColaSegunElFrame) {
  // The tail runs from (12, 20) to (6, 16) before frame 10, else to (6, 24).
  auto juego = prueba::juego_de_prueba();
  for (bool se_mueve : {false, true}) {
    for (int frame : {0, 9, 10, 19}) {
      auto r = rata(*juego, 0, 0);
      r->se_mueve = se_mueve;
      r->frame = frame;
      auto s = figura(*r);
      const bool arriba = frame < 10;
      const Color marron{100, 60, 30, 255};
      EXPECT_EQ(dib::get_pixel(s.get(), 6, arriba ? 16 : 24), marron) << frame;
      EXPECT_NE(dib::get_pixel(s.get(), 6, arriba ? 24 : 16), marron) << frame;
      EXPECT_EQ(dib::get_pixel(s.get(), 5, arriba ? 16 : 24), NEGRO_OPACO) << frame;
    }
  }
}

TEST(RataFigura, OjosSegunLaAlerta) {
  auto juego = prueba::juego_de_prueba();
  auto r = rata(*juego, 0, 0);
  auto tranquila = figura(*r);
  r->alerta = true;
  auto alerta = figura(*r);
  // (26, 16) is in the rear eye and clear of the nose.
  EXPECT_EQ(dib::get_pixel(tranquila.get(), 26, 16), (Color{120, 0, 0, 255}));
  EXPECT_EQ(dib::get_pixel(alerta.get(), 26, 16), (Color{255, 0, 0, 255}));
  EXPECT_EQ(dib::get_pixel(alerta.get(), 30, 19), NEGRO_OPACO);  // nose
  // Nothing else changes.
  int distintos = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Color a = dib::get_pixel(tranquila.get(), x, y), b = dib::get_pixel(alerta.get(), x, y);
      if (!(a == b)) {
        ++distintos;
        EXPECT_EQ(a, (Color{120, 0, 0, 255})) << x << "," << y;
        EXPECT_EQ(b, (Color{255, 0, 0, 255})) << x << "," << y;
      }
    }
  EXPECT_GT(distintos, 4);
}

TEST(RataFigura, ContornoYCuerpo) {
  auto juego = prueba::juego_de_prueba();
  auto s = figura(*rata(*juego, 0, 0));
  // The head ellipse (24, 16, 10, 8) reaches column 33 on its middle rows.
  for (int y : {19, 20}) {
    EXPECT_EQ(dib::get_pixel(s.get(), 33, y), GRIS_OPACO);
    EXPECT_EQ(dib::get_pixel(s.get(), 34, y), NEGRO_OPACO);
    EXPECT_EQ(dib::get_pixel(s.get(), 35, y), SUELO);
  }
  EXPECT_EQ(dib::get_pixel(s.get(), 20, 20), GRIS_OPACO);  // body
  // Every covered pixel lies at least three inside the canvas.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (x < 3 || y < 3 || x > 36 || y > 36) {
        ASSERT_EQ(dib::get_pixel(s.get(), x, y), SUELO) << x << "," << y;
      }
}

TEST(RataFigura, MirandoAIzquierdaEsElEspejoExacto) {
  auto juego = prueba::juego_de_prueba();
  for (bool se_mueve : {false, true})
    for (int frame : {2, 12}) {
      auto r = rata(*juego, 0, 0);
      r->se_mueve = se_mueve, r->frame = frame, r->alerta = frame > 10;
      auto der = figura(*r);
      r->direccion = Direccion::izq;
      auto izq = figura(*r);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          ASSERT_EQ(dib::get_pixel(izq.get(), x, y), dib::get_pixel(der.get(), 39 - x, y)) << x << "," << y;
    }
}

TEST(RataFigura, LienzosReusadosNoDejanRastro) {
  auto juego = prueba::juego_de_prueba();
  Rata r(*juego, 1, std::vector<Celda>{{1, 1}});
  r.x = 20, r.y = 20;
  auto dibuja = [&] {
    auto s = fondo(40, 40, SUELO);
    r.draw(s.get(), 0, 0);
    return s;
  };
  const auto primera = dibuja();
  r.direccion = Direccion::izq, r.se_mueve = true, r.frame = 14, r.alerta = true;
  const auto otra = dibuja();
  r.direccion = Direccion::der, r.se_mueve = false, r.frame = 0, r.alerta = false;
  const auto tercera = dibuja();
  EXPECT_FALSE(prueba::iguales(primera.get(), otra.get()));
  EXPECT_TRUE(prueba::iguales(primera.get(), tercera.get()));
}

TEST(RataFigura, PosicionTruncadaYFueraDeLaVista) {
  auto juego = prueba::juego_de_prueba();
  auto a = fondo(48, 48, SUELO), b = fondo(48, 48, SUELO);
  auto r = rata(*juego, 6.3, 40.9);
  r->draw(a.get(), 10.0, 30.0);  // (-3.7, 10.9) shows at (-3, 10)
  r->x = -3, r->y = 10;
  r->draw(b.get(), 0, 0);
  EXPECT_TRUE(prueba::iguales(a.get(), b.get()));

  auto c = fondo(48, 48, SUELO);
  r->x = r->y = -9999;  // a parked rat
  r->draw(c.get(), 0, 0);
  EXPECT_EQ(prueba::distintos_de(c.get(), SUELO), 0);
}

// The walk over the rats by identity: each rat held at the start is visited
// once, in order, unless it is gone by its turn, whoever took it out.
TEST(PorCadaRata, VisitaPorIdentidadAunqueLaListaCambie) {
  auto juego = prueba::juego_de_prueba();
  std::vector<Propio<Rata>> ratas;
  std::vector<Rata*> vistas;
  for (int i = 0; i < 5; ++i) ratas.push_back(rata(*juego, i, 0));
  Rata* r[5];
  for (int i = 0; i < 5; ++i) r[i] = ratas[size_t(i)].get();

  // Rat 0 takes itself out, rat 1 takes rat 3 out behind the walk's back and
  // a newcomer joins at the front; rat 2 stays.
  std::vector<double> visitadas;
  por_cada_rata(ratas, vistas, [&](Rata& x, auto quitar) {
    visitadas.push_back(x.x);
    if (&x == r[0]) quitar();
    if (&x == r[1]) {
      ratas.insert(ratas.begin(), rata(*juego, 99, 0));  // before rat 3 frees its address
      std::erase_if(ratas, [&](const auto& p) { return p.get() == r[3]; });
    }
    return true;
  });
  EXPECT_EQ(visitadas, (std::vector<double>{0, 1, 2, 4})) << "rat 3 was gone by its turn; a newcomer waits";
  ASSERT_EQ(ratas.size(), 4u);
  EXPECT_EQ(ratas[0]->x, 99);
  EXPECT_EQ(ratas[1].get(), r[1]);
  EXPECT_EQ(ratas[2].get(), r[2]);
  EXPECT_EQ(ratas[3].get(), r[4]);
  EXPECT_TRUE(vistas.empty()) << "the snapshot names no rat after the walk";

  // A false answer ends the walk there.
  visitadas.clear();
  por_cada_rata(ratas, vistas, [&](Rata& x, auto) {
    visitadas.push_back(x.x);
    return x.x != 1;
  });
  EXPECT_EQ(visitadas, (std::vector<double>{99, 1}));
  EXPECT_TRUE(vistas.empty());
}

// `quitar` takes out the rat the step was called for, found again after the
// step has changed the list: a death that ends the game empties it, the
// step may take out a rat ahead of this one or put a newcomer in front.
// The room is kept in every case, so a removal through a place taken before
// the step would take out a neighbour (or step outside the list) rather
// than crash.
struct CambioDeLista {
  const char* nombre;
  void (*cambiar)(std::vector<Propio<Rata>>& ratas, EstadoJuego& juego);
  std::vector<double> quedan;  // the rats left, by x, in order
};

void PrintTo(const CambioDeLista& c, std::ostream* os) { *os << c.nombre; }

class QuitarTrasCambiar : public ::testing::TestWithParam<CambioDeLista> {};

TEST_P(QuitarTrasCambiar, QuitaLaRataDelPasoYNingunaOtra) {
  auto juego = prueba::juego_de_prueba();
  std::vector<Propio<Rata>> ratas;
  ratas.reserve(8);
  std::vector<Rata*> vistas;
  for (int i = 0; i < 4; ++i) ratas.push_back(rata(*juego, i, 0));
  const Rata* tercera = ratas[2].get();
  por_cada_rata(ratas, vistas, [&](Rata& x, auto quitar) {
    if (&x != tercera) return true;
    GetParam().cambiar(ratas, *juego);
    quitar();
    return true;
  });
  std::vector<double> quedan;
  for (const auto& r : ratas) quedan.push_back(r->x);
  EXPECT_EQ(quedan, GetParam().quedan);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, QuitarTrasCambiar,
    ::testing::Values(
        CambioDeLista{"nada", [](std::vector<Propio<Rata>>&, EstadoJuego&) {}, {0, 1, 3}},
        CambioDeLista{"quita_una_delante",
                      [](std::vector<Propio<Rata>>& r, EstadoJuego&) { r.erase(r.begin()); }, {1, 3}},
        CambioDeLista{"pone_una_delante",
                      [](std::vector<Propio<Rata>>& r, EstadoJuego& j) { r.insert(r.begin(), rata(j, 9, 0)); },
                      {9, 0, 1, 3}},
        CambioDeLista{"las_quita_todas", [](std::vector<Propio<Rata>>& r, EstadoJuego&) { r.clear(); }, {}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(RataFigura, LaUltimaDeLaListaQuedaEncima) {
  auto juego = prueba::juego_de_prueba();
  auto s = fondo(60, 40, SUELO);
  auto a = rata(*juego, 20, 20), b = rata(*juego, 32, 20);
  a->draw(s.get(), 0, 0);
  b->draw(s.get(), 0, 0);
  // b's outline at its tail end's left covers a's head.
  auto solo_b = fondo(60, 40, SUELO);
  b->draw(solo_b.get(), 0, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (!(dib::get_pixel(solo_b.get(), x, y) == SUELO)) {
        ASSERT_EQ(dib::get_pixel(s.get(), x, y), dib::get_pixel(solo_b.get(), x, y)) << x << "," << y;
      }
}

}  // namespace
}  // namespace brumelio
