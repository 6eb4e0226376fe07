// The collector: start values, the move on keys and controller, walls, the
// end of the whistle, and its figure (blink, lid, handle, eyes, outline,
// whistling face, notes).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/nota_musical.hpp"
#include "actors/recogedor.hpp"
#include "comun.hpp"

namespace brumelio {
namespace {

using prueba::fondo;

constexpr Color SUELO{0, 90, 0};
constexpr Color CUERPO{180, 180, 200, 255};
constexpr Color TAPA{210, 210, 230, 255};
constexpr Color PALO{120, 90, 60, 255};
constexpr Color OJO{10, 10, 10, 255};
constexpr Color BRILLO{220, 240, 255, 255};
constexpr Color BLANCO{255, 255, 255, 255};
constexpr Color NEGRO_OPACO{0, 0, 0, 255};

TEST(Recogedor, ValoresAlNacerYReset) {
  Recogedor r;
  EXPECT_EQ(r.x, 42.0);
  EXPECT_EQ(r.y, 42.0);
  EXPECT_EQ(r.invulnerable, 60);
  EXPECT_EQ(r.vidas, 3);
  EXPECT_EQ(r.score, 0);
  EXPECT_FALSE(r.boca_abierta);
  EXPECT_EQ(r.direccion, Direccion::der);
  EXPECT_EQ(r.boca_anim, 0.0);
  EXPECT_EQ(r.siguiente_vida, 20000);
  EXPECT_FALSE(r.silbando);
  EXPECT_FALSE(r.mirando_lado);

  // A reset during a game moves it home and protects it; the rest stays.
  r.x = 300.5, r.y = 97.0, r.invulnerable = 0, r.vidas = 2, r.score = 1230;
  r.direccion = Direccion::izq, r.boca_anim = 7.5, r.siguiente_vida = 50000;
  r.reset();
  EXPECT_EQ(r.x, 42.0);
  EXPECT_EQ(r.y, 42.0);
  EXPECT_EQ(r.invulnerable, 60);
  EXPECT_EQ(r.vidas, 2);
  EXPECT_EQ(r.score, 1230);
  EXPECT_EQ(r.direccion, Direccion::izq);
  EXPECT_EQ(r.boca_anim, 7.5);
  EXPECT_EQ(r.siguiente_vida, 50000);
}

TEST(Recogedor, TeclasDelTeclado) {
  Uint8 estado[SDL_NUM_SCANCODES] = {};
  estado[SDL_SCANCODE_LEFT] = 1;
  estado[SDL_SCANCODE_DOWN] = 1;
  estado[SDL_SCANCODE_A] = 1;  // not an arrow
  const Teclas t = teclas_de(estado);
  EXPECT_TRUE(t.izquierda);
  EXPECT_FALSE(t.derecha);
  EXPECT_FALSE(t.arriba);
  EXPECT_TRUE(t.abajo);
}

// One update in open space, from a given facing.
TEST(Recogedor, PasoConTeclasYMando) {
  struct Caso {
    const char* que;
    Teclas keys;
    double jx, jy;
    Direccion antes;
    double dx, dy;
    Direccion despues;
    bool boca;
  } casos[] = {
      {"nothing", {}, 0, 0, Direccion::izq, 0, 0, Direccion::izq, false},
      {"left", {true, false, false, false}, 0, 0, Direccion::der, -5, 0, Direccion::izq, true},
      {"right", {false, true, false, false}, 0, 0, Direccion::izq, 5, 0, Direccion::der, true},
      {"left and right: right wins",
       {true, true, false, false},
       0,
       0,
       Direccion::izq,
       5,
       0,
       Direccion::der,
       true},
      {"up", {false, false, true, false}, 0, 0, Direccion::der, 0, -5, Direccion::der, true},
      {"up and down: down wins",
       {false, false, true, true},
       0,
       0,
       Direccion::der,
       0,
       5,
       Direccion::der,
       true},
      {"right and down: not normalised",
       {false, true, false, true},
       0,
       0,
       Direccion::der,
       5,
       5,
       Direccion::der,
       true},
      {"left with jx 0.5", {true, false, false, false}, 0.5, 0, Direccion::der, 2.5, 0, Direccion::der, true},
      {"left with jx 0.2: the key",
       {true, false, false, false},
       0.2,
       0,
       Direccion::der,
       -5,
       0,
       Direccion::izq,
       true},
      {"jx -0.2: centred", {}, -0.2, 0, Direccion::der, 0, 0, Direccion::der, false},
      {"jx -0.21", {}, -0.21, 0, Direccion::der, -0.21 * 5, 0, Direccion::izq, true},
      {"jy -1 keeps the facing", {}, 0, -1, Direccion::izq, 0, -5, Direccion::izq, true},
      {"down with jy 0.2: the key",
       {false, false, false, true},
       0,
       0.2,
       Direccion::der,
       0,
       5,
       Direccion::der,
       true},
      {"up with jy 0.6", {false, false, true, false}, 0, 0.6, Direccion::der, 0, 3, Direccion::der, true},
      {"NaN from the controller is ignored",
       {false, true, false, false},
       NAN,
       NAN,
       Direccion::izq,
       5,
       0,
       Direccion::der,
       true},
  };
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(12, 12);
  for (const auto& k : casos) {
    Recogedor r;
    r.x = 154, r.y = 154;  // the middle of the room
    r.direccion = k.antes;
    r.update(*juego, k.keys, k.jx, k.jy);
    EXPECT_DOUBLE_EQ(r.x, 154 + k.dx) << k.que;
    EXPECT_DOUBLE_EQ(r.y, 154 + k.dy) << k.que;
    EXPECT_EQ(r.direccion, k.despues) << k.que;
    EXPECT_EQ(r.boca_abierta, k.boca) << k.que;
    EXPECT_EQ(r.boca_anim, 0.5) << k.que;
  }
}

TEST(Recogedor, ParedesYOrdenXLuegoY) {
  // Row 1: (1,1) and (1,2) floor, (1,3) wall; row 2: (2,1) floor, (2,2) wall.
  const Mapa m = prueba::mapa_de_texto({
      "#####",
      "#..##",
      "#.###",
      "#.###",
      "#####",
  });
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = m;
  struct Caso {
    const char* que;
    double x, y;
    Teclas keys;
    double x_fin, y_fin;
  } casos[] = {
      // From x 72 a step right would put the right probe at 85, in (1, 3).
      {"right into a wall", 72, 42, {false, true, false, false}, 72, 42},
      // Right is blocked, down is free: it slides down.
      {"right and down, only down free", 44, 60, {false, true, false, true}, 44, 65},
      // x moves first; the down test then uses the new x, over the wall (2, 2).
      {"x first, then y from the new x", 53, 44, {false, true, false, true}, 58, 44},
      // No partial move: 3 pixels would fit, 5 do not.
      {"no partial step", 40, 42, {true, false, false, false}, 40, 42},
      {"up into the border", 42, 38, {false, false, true, false}, 42, 38},
  };
  for (const auto& k : casos) {
    Recogedor r;
    r.x = k.x, r.y = k.y;
    r.update(*juego, k.keys);
    EXPECT_DOUBLE_EQ(r.x, k.x_fin) << k.que;
    EXPECT_DOUBLE_EQ(r.y, k.y_fin) << k.que;
    EXPECT_TRUE(r.boca_abierta) << k.que << ": the mouth shows the wish, not the move";
  }
}

TEST(Recogedor, ProteccionCuentaHastaCero) {
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(5, 5);
  Recogedor r;
  for (int i = 0; i < 59; ++i) r.update(*juego, {});
  EXPECT_EQ(r.invulnerable, 1);
  r.update(*juego, {});
  EXPECT_EQ(r.invulnerable, 0);
  r.update(*juego, {});
  EXPECT_EQ(r.invulnerable, 0);
  EXPECT_EQ(r.boca_anim, 61 * 0.5);
}

TEST(Recogedor, FinDelSilbido) {
  auto juego = prueba::juego_de_prueba();
  juego->MAPA = prueba::sala(5, 5);
  Recogedor r;
  r.silbando = r.mirando_lado = true;

  juego->conejo = std::make_unique<Conejo>(std::vector<Celda>{}, 1);
  juego->conejo->modo = ModoConejo::berserker;
  r.update(*juego, {});
  EXPECT_TRUE(r.silbando);
  EXPECT_TRUE(r.mirando_lado);

  juego->conejo->modo = ModoConejo::siembra;
  r.update(*juego, {});
  EXPECT_FALSE(r.silbando);
  EXPECT_FALSE(r.mirando_lado);

  // Without a rabbit there is no run to whistle for.
  juego->conejo.reset();
  r.silbando = r.mirando_lado = true;
  r.update(*juego, {});
  EXPECT_FALSE(r.silbando);
  EXPECT_FALSE(r.mirando_lado);
}

// ---- the figure ----

// The collector drawn onto a 40 x 48 ground so that canvas pixels land on
// the same target pixels.
SuperficiePtr figura(EstadoJuego& juego, const Recogedor& r) {
  auto s = fondo(Recogedor::LIENZO_W, Recogedor::LIENZO_H, SUELO);
  Recogedor c = r;
  c.x = 20, c.y = 24;
  c.draw(juego, s.get(), 0, 0);
  return s;
}

Recogedor quieto() {
  Recogedor r;
  r.invulnerable = 0;
  return r;
}

TEST(RecogedorFigura, ParpadeoDeLaProteccion) {
  auto juego = prueba::juego_de_prueba();
  struct Caso {
    int invulnerable;
    bool visible;
  } casos[] = {{60, true}, {59, false}, {58, false}, {57, true}, {56, true}, {55, false},
               {4, true},  {3, false},  {2, false},  {1, true},  {0, true}};
  for (const auto& k : casos) {
    Recogedor r = quieto();
    r.invulnerable = k.invulnerable;
    r.silbando = true;
    const int n = prueba::distintos_de(figura(*juego, r).get(), SUELO);
    EXPECT_EQ(n > 0, k.visible) << "invulnerable " << k.invulnerable;
  }
}

TEST(RecogedorFigura, PaloYOjosSegunLaCara) {
  auto juego = prueba::juego_de_prueba();
  struct Caso {
    Direccion d;
    int palo_x;     // left column of the handle
    int ojos_x[2];  // eye centres
  } casos[] = {{Direccion::der, 7, {14, 22}}, {Direccion::izq, 30, {26, 18}}};
  for (const auto& k : casos) {
    Recogedor r = quieto();
    r.direccion = k.d;
    auto s = figura(*juego, r);
    const SDL_Surface* p = s.get();
    const std::string que = std::string("facing ") + std::string(nombre(k.d));

    // Handle: 3 columns, rows 6 to 19, black above and beside it.
    for (int y = 6; y <= 19; ++y)
      for (int x = k.palo_x; x < k.palo_x + 3; ++x)
        ASSERT_EQ(dib::get_pixel(p, x, y), PALO) << que << " " << x << "," << y;
    EXPECT_EQ(dib::get_pixel(p, k.palo_x + 1, 5), NEGRO_OPACO) << que;
    EXPECT_EQ(dib::get_pixel(p, k.palo_x - 1, 8), NEGRO_OPACO) << que;
    EXPECT_EQ(dib::get_pixel(p, k.palo_x + 3, 8), NEGRO_OPACO) << que;
    // The outline follows sides only: the corner's diagonal keeps the ground.
    EXPECT_EQ(dib::get_pixel(p, k.palo_x - 1, 5), SUELO) << que;
    EXPECT_EQ(dib::get_pixel(p, k.palo_x + 3, 5), SUELO) << que;
    EXPECT_EQ(dib::get_pixel(p, k.palo_x + 1, 4), SUELO) << que;

    for (int ex : k.ojos_x) {
      // The eye's pupil, its glint (the 2 x 2 block up-left of the centre)
      // and the rim on its lower-left quarter, whatever the facing.
      EXPECT_EQ(dib::get_pixel(p, ex, 12), OJO) << que << " eye " << ex;
      EXPECT_EQ(dib::get_pixel(p, ex + 1, 13), OJO) << que << " eye " << ex;
      for (int gy : {10, 11})
        for (int gx : {ex - 2, ex - 1}) EXPECT_EQ(dib::get_pixel(p, gx, gy), BLANCO) << que << " eye " << ex;
      int rim_abajo_izq = 0, rim_fuera = 0;
      for (int y = 9; y <= 14; ++y)
        for (int x = ex - 3; x <= ex + 2; ++x)
          if (dib::get_pixel(p, x, y) == BRILLO) ++(x < ex && y >= 12 ? rim_abajo_izq : rim_fuera);
      EXPECT_GT(rim_abajo_izq, 0) << que << " eye " << ex;
      EXPECT_EQ(rim_fuera, 0) << que << " eye " << ex;
    }
    // The body is the same either way.
    EXPECT_EQ(dib::get_pixel(p, 20, 20), CUERPO) << que;
    EXPECT_EQ(dib::get_pixel(p, 20, 15), NEGRO_OPACO) << que;  // above the top edge, row 16
  }
}

TEST(RecogedorFigura, TapaSegunLaApertura) {
  auto juego = prueba::juego_de_prueba();
  struct Caso {
    double boca_anim;
    bool abierta;
    int tapa_y;  // the lid's top row
  } casos[] = {
      {0.0, false, 26},  // base 3, at rest: 0
      {0.0, true, 32},   // base 3, moving: 6
      {1.5, true, 34},   // base 5, moving: 8
      {1.5, false, 28},  // base 5, at rest: 2
      {4.5, true, 29},   // base 0, moving: 3
      {4.5, false, 26},  // base 0, at rest: never below 0
  };
  for (const auto& k : casos) {
    Recogedor r = quieto();
    r.boca_anim = k.boca_anim;
    r.boca_abierta = k.abierta;
    auto s = figura(*juego, r);
    const std::string que = "boca_anim " + std::to_string(k.boca_anim) + (k.abierta ? " moving" : " at rest");
    EXPECT_EQ(dib::get_pixel(s.get(), 20, 25), CUERPO) << que;
    for (int y = k.tapa_y; y < k.tapa_y + 6; ++y)
      EXPECT_EQ(dib::get_pixel(s.get(), 20, y), TAPA) << que << " row " << y;
    EXPECT_EQ(dib::get_pixel(s.get(), 20, k.tapa_y + 6), NEGRO_OPACO) << que;
    EXPECT_EQ(dib::get_pixel(s.get(), 20, k.tapa_y + 7), SUELO) << que;
    if (k.tapa_y > 26) {
      // The body's bottom row is 26; below it a gap with an outline each side.
      EXPECT_EQ(dib::get_pixel(s.get(), 20, 26), CUERPO) << que;
      EXPECT_EQ(dib::get_pixel(s.get(), 20, 27), NEGRO_OPACO) << que;
      EXPECT_EQ(dib::get_pixel(s.get(), 20, k.tapa_y - 1), NEGRO_OPACO) << que;
    }
    if (k.tapa_y > 29) {
      EXPECT_EQ(dib::get_pixel(s.get(), 20, 28), SUELO) << que;
    }
  }
}

TEST(RecogedorFigura, CaraDeSilbido) {
  auto juego = prueba::juego_de_prueba();
  Recogedor r = quieto();
  r.silbando = true;
  r.boca_abierta = true;
  r.boca_anim = 1.5;  // apertura 8, rebote 2, mouth radius 3 and alpha 237
  auto s = figura(*juego, r);
  const SDL_Surface* p = s.get();

  // The closed lid over rows 26-31 and the open one over 34-39; the two rows
  // between are outline only, away from the mouth.
  for (int x : {8, 31}) {
    for (int y = 26; y <= 31; ++y) EXPECT_EQ(dib::get_pixel(p, x, y), TAPA) << x << "," << y;
    for (int y = 34; y <= 39; ++y) EXPECT_EQ(dib::get_pixel(p, x, y), TAPA) << x << "," << y;
    EXPECT_EQ(dib::get_pixel(p, x, 32), NEGRO_OPACO);
    EXPECT_EQ(dib::get_pixel(p, x, 33), NEGRO_OPACO);
  }
  // No eyes: nothing above the body but the handle.
  EXPECT_EQ(dib::get_pixel(p, 14, 12), SUELO);
  EXPECT_EQ(dib::get_pixel(p, 22, 12), SUELO);
  EXPECT_EQ(dib::get_pixel(p, 24, 22), CUERPO);  // and no sideways eyes
  // The mouth, centred on (20, 30), pink darkened by the black beneath it.
  EXPECT_TRUE(prueba::cerca(dib::get_pixel(p, 20, 30), {237, 186, 186}, 2));
  EXPECT_TRUE(prueba::cerca(dib::get_pixel(p, 18, 29), {237, 186, 186}, 2));

  // Looking sideways: two black eyes at (23, 24) and (27, 24), radius 2.
  r.mirando_lado = true;
  auto t = figura(*juego, r);
  for (int x = 21; x <= 28; ++x) EXPECT_EQ(dib::get_pixel(t.get(), x, 24), NEGRO_OPACO) << x;
  EXPECT_EQ(dib::get_pixel(t.get(), 24, 21), CUERPO);
  EXPECT_EQ(dib::get_pixel(t.get(), 20, 24), CUERPO);
  EXPECT_EQ(dib::get_pixel(t.get(), 29, 24), CUERPO);
}

TEST(RecogedorFigura, NotasSoloAlSilbarYSoloSiSeVe) {
  auto juego = prueba::juego_de_prueba(7);
  auto s = fondo(200, 200, SUELO);
  Recogedor r = quieto();
  r.x = 100.9, r.y = 80.2;

  for (int i = 0; i < 300; ++i) r.draw(*juego, s.get(), 0, 0);
  EXPECT_TRUE(juego->NOTAS.empty()) << "no whistle, no notes";

  r.silbando = true;
  r.invulnerable = 2;  // hidden by the blink
  for (int i = 0; i < 300; ++i) r.draw(*juego, s.get(), 0, 0);
  EXPECT_TRUE(juego->NOTAS.empty()) << "a hidden frame spawns no note";

  r.invulnerable = 0;
  for (int i = 0; i < 1000; ++i) r.draw(*juego, s.get(), 50.5, 20.5);
  EXPECT_GT(juego->NOTAS.size(), 60u);  // one in ten on average
  EXPECT_LT(juego->NOTAS.size(), 140u);
  for (const NotaMusical& n : juego->NOTAS) {
    // In view pixels, 10 above the drawn centre (int(100.9 - 50.5), int(80.2 - 20.5)).
    ASSERT_EQ(n.x, 50.0);
    ASSERT_EQ(n.y, 49.0);
    ASSERT_EQ(n.alpha, 255);
  }
}

TEST(RecogedorFigura, FueraDeLaVistaYEnElBorde) {
  auto juego = prueba::juego_de_prueba(3);
  auto s = fondo(64, 64, SUELO);
  Recogedor r = quieto();
  r.silbando = true;
  r.x = -5000, r.y = 30;
  for (int i = 0; i < 200; ++i) r.draw(*juego, s.get(), 0, 0);
  EXPECT_EQ(prueba::distintos_de(s.get(), SUELO), 0);
  EXPECT_FALSE(juego->NOTAS.empty()) << "the notes rise even from off the view";

  // Half across the left edge: the visible half is the figure's right half.
  auto entero = fondo(Recogedor::LIENZO_W, Recogedor::LIENZO_H, SUELO);
  Recogedor q = quieto();
  q.x = 20, q.y = 24;
  q.draw(*juego, entero.get(), 0, 0);
  auto borde = fondo(Recogedor::LIENZO_W, Recogedor::LIENZO_H, SUELO);
  q.x = 0;
  q.draw(*juego, borde.get(), 0, 0);
  for (int y = 0; y < Recogedor::LIENZO_H; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(dib::get_pixel(borde.get(), x, y), dib::get_pixel(entero.get(), x + 20, y));
}

TEST(RecogedorFigura, ElDibujoNoCambiaNadaYSeRepiteIgual) {
  auto juego = prueba::juego_de_prueba();
  Recogedor r = quieto();
  r.boca_anim = 2.0;
  r.boca_abierta = true;
  const auto antes = figura(*juego, r);

  // A whistling frame between two plain ones leaves nothing behind.
  Recogedor c = r;
  c.x = 20, c.y = 24;
  auto s1 = fondo(40, 48, SUELO);
  c.draw(*juego, s1.get(), 0, 0);
  c.silbando = c.mirando_lado = true;
  auto s2 = fondo(40, 48, SUELO);
  c.draw(*juego, s2.get(), 0, 0);
  c.silbando = c.mirando_lado = false;
  auto s3 = fondo(40, 48, SUELO);
  c.draw(*juego, s3.get(), 0, 0);
  EXPECT_TRUE(prueba::iguales(s1.get(), antes.get()));
  EXPECT_TRUE(prueba::iguales(s3.get(), antes.get()));
  EXPECT_FALSE(prueba::iguales(s2.get(), antes.get()));

  EXPECT_EQ(c.x, 20.0);
  EXPECT_EQ(c.y, 24.0);
  EXPECT_EQ(c.boca_anim, 2.0);
  EXPECT_TRUE(c.boca_abierta);
  EXPECT_EQ(c.invulnerable, 0);
}

TEST(RecogedorFigura, PosicionTruncadaHaciaCero) {
  auto juego = prueba::juego_de_prueba();
  // x - ox = -3.7 draws as -3, not -4; 10.9 as 10.
  auto a = fondo(64, 64, SUELO), b = fondo(64, 64, SUELO);
  Recogedor r = quieto();
  r.x = 6.3, r.y = 40.9;
  r.draw(*juego, a.get(), 10.0, 30.0);
  r.x = -3, r.y = 10;
  r.draw(*juego, b.get(), 0, 0);
  EXPECT_TRUE(prueba::iguales(a.get(), b.get()));
}

}  // namespace
}  // namespace brumelio
