// The bonus wave: its colours at given ticks, its inclusive limits around the
// view, and the same squares as looking at every cell of the map.
#include <gtest/gtest.h>

#include <random>

#include "comun.hpp"
#include "look/barrido_bonus.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

const Color ROJO_{180, 40, 40}, VERDE{40, 180, 40}, AMARILLO{200, 200, 40}, AZUL{40, 40, 180};
const Color FONDO{1, 2, 3};

// A record whose map is all wall (or as given) and whose clock reads `ms`.
std::unique_ptr<EstadoJuego> juego_con(Mapa mapa, uint32_t ms) {
  auto j = prueba::juego_de_prueba(1);
  j->FILAS = static_cast<int>(mapa.size());
  j->COLS = static_cast<int>(mapa[0].size());
  j->MAPA = std::move(mapa);
  auto reloj = std::make_unique<RelojFalso>();
  reloj->ahora = ms;
  j->reloj = std::move(reloj);
  return j;
}

Mapa paredes(int filas, int cols) { return Mapa(filas, std::vector<uint8_t>(cols, CELDA_PARED)); }

SuperficiePtr vista(int w = ANCHO_VISIBLE, int h = ALTO_VISIBLE) {
  auto s = dib::new_opaque(w, h);
  dib::fill(s.get(), FONDO);
  return s;
}

// Colour of cell (f, c)'s square with the camera at (0, 0).
Color en_celda(const SDL_Surface* s, int f, int c) {
  return pixel(s, c * TILE_SIZE + 14, f * TILE_SIZE + 14);
}

TEST(BarridoBonus, ColoresSegunElReloj) {
  const struct {
    uint32_t ms;
    Color c00, c01, c10, c11, c02, c03, c22;
  } casos[] = {
      {0, ROJO_, VERDE, VERDE, AMARILLO, AMARILLO, AZUL, ROJO_},
      {119, ROJO_, VERDE, VERDE, AMARILLO, AMARILLO, AZUL, ROJO_},
      {120, VERDE, AMARILLO, AMARILLO, AZUL, AZUL, ROJO_, VERDE},
      {239, VERDE, AMARILLO, AMARILLO, AZUL, AZUL, ROJO_, VERDE},
      {360, AZUL, ROJO_, ROJO_, VERDE, VERDE, AMARILLO, AZUL},
      {480, ROJO_, VERDE, VERDE, AMARILLO, AMARILLO, AZUL, ROJO_},
      {599, ROJO_, VERDE, VERDE, AMARILLO, AMARILLO, AZUL, ROJO_},
      {4294967295u, AMARILLO, AZUL, AZUL, ROJO_, ROJO_, VERDE, AMARILLO},  // step 35791394: t = 2
  };
  for (const auto& k : casos) {
    SCOPED_TRACE("tick " + std::to_string(k.ms));
    auto juego = juego_con(paredes(5, 5), k.ms);
    auto s = vista();
    dibujar_barrido_bonus(*juego, s.get(), 0, 0);
    EXPECT_EQ(en_celda(s.get(), 0, 0), k.c00);
    EXPECT_EQ(en_celda(s.get(), 0, 1), k.c01);
    EXPECT_EQ(en_celda(s.get(), 1, 0), k.c10);
    EXPECT_EQ(en_celda(s.get(), 1, 1), k.c11);
    EXPECT_EQ(en_celda(s.get(), 0, 2), k.c02);
    EXPECT_EQ(en_celda(s.get(), 0, 3), k.c03);
    EXPECT_EQ(en_celda(s.get(), 2, 2), k.c22);
  }
}

// The square of the wall at (0, 0) covers pixels 3 to 24 both ways; the
// frame of 3 pixels around it keeps the picture. Floor never gets a square.
TEST(BarridoBonus, CuadroConMarcoYNadaEnElSuelo) {
  auto juego = juego_con({{1, 0}, {0, 1}}, 0);
  auto s = vista(56, 56);
  dibujar_barrido_bonus(*juego, s.get(), 0, 0);
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 28; ++x) {
      const bool dentro = x >= 3 && x <= 24 && y >= 3 && y <= 24;
      EXPECT_EQ(pixel(s.get(), x, y), dentro ? ROJO_ : FONDO) << x << ", " << y;
      EXPECT_EQ(pixel(s.get(), x + 28, y), FONDO);
      EXPECT_EQ(pixel(s.get(), x, y + 28), FONDO);
    }
  }
  EXPECT_EQ(pixel(s.get(), 40, 40), AMARILLO);
}

// With the camera at (0, 0) columns 0 to 32 and rows 0 to 24 are drawn: the
// last ones lie just outside the view, so only a surface larger than the view
// shows them; column 33 and row 25 are not drawn at all.
TEST(BarridoBonus, LimitesIncluidos) {
  auto juego = juego_con(paredes(40, 40), 0);
  auto grande = vista(1100, 800);
  dibujar_barrido_bonus(*juego, grande.get(), 0, 0);
  EXPECT_NE(pixel(grande.get(), 32 * 28 + 14, 14), FONDO);
  EXPECT_EQ(pixel(grande.get(), 33 * 28 + 14, 14), FONDO);
  EXPECT_NE(pixel(grande.get(), 14, 24 * 28 + 14), FONDO);
  EXPECT_EQ(pixel(grande.get(), 14, 25 * 28 + 14), FONDO);

  // With off_x = 10: column 0 at px = -10 covers view columns -7 to 14;
  // column 33 at px = 914 is skipped.
  auto s = vista(1100, 800);
  dibujar_barrido_bonus(*juego, s.get(), 10, 0);
  EXPECT_EQ(pixel(s.get(), 14, 14), ROJO_);
  EXPECT_EQ(pixel(s.get(), 15, 14), FONDO);
  EXPECT_EQ(pixel(s.get(), 0, 14), ROJO_);
  EXPECT_NE(pixel(s.get(), 32 * 28 - 10 + 14, 14), FONDO);
  EXPECT_EQ(pixel(s.get(), 33 * 28 - 10 + 14, 14), FONDO);

  // Just past a limit the cell is skipped: px = -28.5 and px = 896.5.
  auto t = vista(1100, 800);
  dibujar_barrido_bonus(*juego, t.get(), 28.5, 0);
  EXPECT_EQ(pixel(t.get(), 0, 14), FONDO) << "column 0 at -28.5";
  EXPECT_NE(pixel(t.get(), 27 * 28 - 28 + 14, 14), FONDO);
}

// Fractional camera: the square's corner is truncated toward zero.
TEST(BarridoBonus, CamaraFraccionaria) {
  auto juego = juego_con(paredes(3, 3), 0);
  auto s = vista(100, 100);
  dibujar_barrido_bonus(*juego, s.get(), 0.75, 0.25);
  // Column 1: px = 27.25, corner at 30.25 -> 30; column 0: -0.75 + 3 = 2.25 -> 2.
  EXPECT_EQ(pixel(s.get(), 2, 2), ROJO_);
  EXPECT_EQ(pixel(s.get(), 1, 2), FONDO);
  EXPECT_EQ(pixel(s.get(), 30, 2), VERDE);
  EXPECT_EQ(pixel(s.get(), 29, 2), FONDO);
}

// The wave looks only at the cells within its limits; the picture is the
// same as testing every cell of the map, wherever the camera is.
TEST(BarridoBonus, IgualQueRecorrerTodoElMapa) {
  std::mt19937 g(3);
  Mapa mapa(70, std::vector<uint8_t>(90));
  for (auto& fila : mapa)
    for (auto& v : fila) v = g() % 2;
  const double camaras[][2] = {{0, 0},           {10, 0},        {0.5, 700.25}, {1624, 1288},
                               {1623.9, 1287.1}, {-500, -300},   {28, 28},      {-27.5, 3},
                               {5000, 5000},     {1e300, 1e300}, {NAN, 10},     {-1e300, 0}};
  for (const auto& cam : camaras) {
    SCOPED_TRACE(std::to_string(cam[0]) + ", " + std::to_string(cam[1]));
    for (uint32_t ms : {0u, 130u}) {
      auto juego = juego_con(mapa, ms);
      auto s = vista();
      dibujar_barrido_bonus(*juego, s.get(), cam[0], cam[1]);
      auto esperada = vista();
      const Color colores[] = {ROJO_, VERDE, AMARILLO, AZUL};
      const int t = static_cast<int>((ms / 120) % 4);
      for (int f = 0; f < 70; ++f) {
        for (int c = 0; c < 90; ++c) {
          if (mapa[f][c] != 1) continue;
          const double px = c * 28 - cam[0], py = f * 28 - cam[1];
          if (px < -28 || px > 896 || py < -28 || py > 672) continue;
          dib::rect(esperada.get(), colores[(f + c + t) % 4], {px + 3, py + 3, 22, 22});
        }
      }
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
          ASSERT_EQ(pixel(s.get(), x, y), pixel(esperada.get(), x, y)) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace brumelio
