// The river tile over many seeds: water border, one to three grey stones
// with black rims, never overlapping.
#include <gtest/gtest.h>

#include "base/azar.hpp"
#include "comun.hpp"
#include "look/tile_rio.hpp"
#include "referencia.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

const Color AGUA{60, 120, 200};

bool se_solapan(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(TileRio, InvariantesConMuchasSemillas) {
  int por_numero[4] = {0, 0, 0, 0};
  for (uint64_t semilla = 0; semilla < 2000; ++semilla) {
    SCOPED_TRACE("seed " + std::to_string(semilla));
    Azar azar(semilla);
    auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
    const PiedrasRio p = pintar_tile_rio(tile.get(), azar);
    ASSERT_GE(p.n, 1);
    ASSERT_LE(p.n, 3);
    ++por_numero[p.n];

    for (int y = 0; y < TILE_SIZE; ++y) {
      for (int x = 0; x < TILE_SIZE; ++x) {
        const Color c = pixel(tile.get(), x, y);
        ASSERT_EQ(c.a, 255) << x << ", " << y;
        if (x <= 2 || x >= 25 || y <= 2 || y >= 25) {
          ASSERT_EQ(c, AGUA) << x << ", " << y;
        }
      }
    }
    for (int i = 0; i < p.n; ++i) {
      const SDL_Rect& r = p.rect[i];
      ASSERT_GE(r.w, 5);
      ASSERT_LE(r.w, 9);
      ASSERT_GE(r.h, 5);
      ASSERT_LE(r.h, 9);
      ASSERT_GE(r.x, 4);
      ASSERT_GE(r.y, 4);
      ASSERT_LE(r.x + r.w - 1, 23);
      ASSERT_LE(r.y + r.h - 1, 23);
      // A shade of grey from one of the three bases moved by -50..50.
      const Color c = p.color[i];
      ASSERT_EQ(c.r, c.g);
      ASSERT_EQ(c.g, c.b);
      ASSERT_GE(c.r, 100);
      // The stone's middle in its colour, the rim's middle left black.
      ASSERT_EQ(pixel(tile.get(), r.x + r.w / 2, r.y + r.h / 2), c);
      ASSERT_EQ(pixel(tile.get(), r.x - 1, r.y + r.h / 2), (Color{0, 0, 0}));
      ASSERT_EQ(pixel(tile.get(), r.x + r.w / 2, r.y + r.h), (Color{0, 0, 0}));
      for (int j = 0; j < i; ++j) {
        const SDL_Rect a{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        const SDL_Rect b{p.rect[j].x - 1, p.rect[j].y - 1, p.rect[j].w + 2, p.rect[j].h + 2};
        ASSERT_FALSE(se_solapan(a, b)) << "stones " << j << " and " << i;
      }
    }
  }
  // Over 2000 tiles each number of stones turns up.
  EXPECT_GT(por_numero[1], 0);
  EXPECT_GT(por_numero[2], 0);
  EXPECT_GT(por_numero[3], 0);
}

// Each base grey gives its own band of shades, the lightest clamped at 255.
TEST(TileRio, GrisesDeCadaBase) {
  int minimo = 255, maximo = 0;
  bool blanco = false;
  for (uint64_t semilla = 0; semilla < 3000; ++semilla) {
    Azar azar(semilla);
    auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
    const PiedrasRio p = pintar_tile_rio(tile.get(), azar);
    for (int i = 0; i < p.n; ++i) {
      minimo = std::min<int>(minimo, p.color[i].r);
      maximo = std::max<int>(maximo, p.color[i].r);
      blanco = blanco || p.color[i].r == 255;
    }
  }
  EXPECT_EQ(minimo, 100);
  EXPECT_EQ(maximo, 255);
  EXPECT_TRUE(blanco);
}

// The draws of a tile: per try rx, ry, cx, cy; per stone laid the grey and
// its offset. The first try always lays a stone.
TEST(TileRio, OrdenDeLasTiradas) {
  Azar azar(42), otro(42);
  auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
  const PiedrasRio p = pintar_tile_rio(tile.get(), azar);
  const int rx = static_cast<int>(otro.entero(5, 9));
  const int ry = static_cast<int>(otro.entero(5, 9));
  const int cx = static_cast<int>(otro.entero(4, 24 - rx));
  const int cy = static_cast<int>(otro.entero(4, 24 - ry));
  EXPECT_EQ(p.rect[0].x, cx);
  EXPECT_EQ(p.rect[0].y, cy);
  EXPECT_EQ(p.rect[0].w, rx);
  EXPECT_EQ(p.rect[0].h, ry);
  const int bases[] = {245, 200, 150};
  const int base = bases[otro.entero(0, 2)];
  EXPECT_EQ(p.color[0].r, std::clamp(base + static_cast<int>(otro.entero(-50, 50)), 0, 255));
}

// Every pixel as the drawing layer's ellipses give it, and the same draws,
// with one set of stone shapes kept across tiles as a level keeps it.
TEST(TileRio, IgualQueConLasElipsesDeLaCapaDeDibujo) {
  Azar azar(8), otro(8);
  ElipsesPiedra elipses;
  auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
  for (int i = 0; i < 3000; ++i) {
    pintar_tile_rio(tile.get(), azar, elipses);
    const auto esperado = referencia::tile_rio(otro);
    ASSERT_EQ(referencia::diferencia(tile.get(), esperado.get()), "") << "tile " << i;
  }
  EXPECT_EQ(prueba::siguiente(azar), prueba::siguiente(otro));
}

TEST(TileRio, SoloEnUnaSuperficieDeUnaCelda) {
  Azar azar(1);
  EXPECT_THROW(pintar_tile_rio(dib::new_opaque(TILE_SIZE, TILE_SIZE).get(), azar), dib::Error);
  EXPECT_THROW(pintar_tile_rio(dib::new_alpha(TILE_SIZE - 1, TILE_SIZE).get(), azar), dib::Error);
}

// Each call paints a whole new tile from the next draws: two calls in a row
// give the first and the second tile of the slow drawing, which differ.
TEST(TileRio, NuevoCadaVez) {
  Azar azar(9), otro(9);
  const auto a = generar_tile_rio(azar);
  const auto b = generar_tile_rio(azar);
  ASSERT_EQ(a->w, TILE_SIZE);
  ASSERT_EQ(a->h, TILE_SIZE);
  EXPECT_TRUE(dib::has_alpha(a.get()));
  const auto primera = referencia::tile_rio(otro);
  const auto segunda = referencia::tile_rio(otro);
  ASSERT_NE(referencia::diferencia(primera.get(), segunda.get()), "") << "the seed gives two alike tiles";
  EXPECT_EQ(referencia::diferencia(a.get(), primera.get()), "");
  EXPECT_EQ(referencia::diferencia(b.get(), segunda.get()), "");
  EXPECT_EQ(prueba::siguiente(azar), prueba::siguiente(otro));
}

}  // namespace
}  // namespace brumelio
