// The wall texture: the level's wall colours, each style's pattern, the bevel,
// and the stand-in surface of the neon and river levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "comun.hpp"
#include "look/temas.hpp"
#include "look/textura_muro.hpp"
#include "referencia.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

TEST(ColoresMuro, SombraDelNivelYOscurecimiento) {
  const struct {
    int nivel;
    ColoresMuro k;
  } casos[] = {
      {1, {{114, 154, 114}, {74, 104, 74}, {164, 204, 164}}},
      {4, {{132, 172, 132}, {92, 122, 92}, {182, 222, 182}}},
      {5, {{108, 148, 108}, {68, 98, 68}, {158, 198, 158}}},
      {41, {{102, 142, 102}, {62, 92, 62}, {152, 192, 152}}},
      {34, {{252, 252, 252}, {192, 192, 192}, {255, 255, 255}}},
      {880, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {1000, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      // Level -1 (theme 7): shade +12 and cycle -1, counted as the theme is.
      {-1, {{64, 84, 104}, {44, 54, 64}, {104, 144, 184}}},
  };
  for (const auto& c : casos) {
    const ColoresMuro k = colores_muro(c.nivel);
    EXPECT_EQ(k.fondo, c.k.fondo) << "level " << c.nivel;
    EXPECT_EQ(k.sombra, c.k.sombra) << "level " << c.nivel;
    EXPECT_EQ(k.brillo, c.k.brillo) << "level " << c.nivel;
  }
}

// The texture of level `nivel` on a fresh surface of w x h, from seed `semilla`.
std::unique_ptr<EstadoJuego> pintada(int nivel, int w, int h, uint64_t semilla = 5) {
  auto juego = prueba::juego_de_prueba(semilla);
  juego->texture_muro = dib::new_opaque(w, h);
  generar_textura_muro(*juego, nivel);
  return juego;
}

// Level 1 (1120 x 672): 3010 speckles of three draws each, on the level's
// ground; every cell has its two top rows and two left columns light.
TEST(TexturaMuro, PiedraDelNivel1) {
  auto juego = pintada(1, 1120, 672);
  const SDL_Surface* s = juego->texture_muro.get();
  const ColoresMuro k = colores_muro(1);
  int motas = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Color p = pixel(s, x, y);
      if (x % 28 < 2 || y % 28 < 2) {
        ASSERT_EQ(p, k.brillo) << x << ", " << y;
      } else if (p != k.fondo) {
        const int tono = p.r - k.fondo.r;
        ASSERT_EQ(p, desplazar(k.fondo, tono)) << x << ", " << y;
        ASSERT_LE(std::abs(tono), 25);
        ++motas;
      }
    }
  }
  EXPECT_GT(motas, 3010);  // 2 x 2 blocks, some overlapping, some under the bevel

  Azar otro(5);
  for (int i = 0; i < 3010; ++i) {
    otro.entero(0, 1119);
    otro.entero(0, 671);
    otro.entero(-25, 25);
  }
  EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(otro));
}

// Level 12 ("ladrillo") on an 80 x 48-cell map: a dark course on rows 14-15
// of every cell, from its column 2 on; no vertical joints.
TEST(TexturaMuro, HiladasDeLadrillo) {
  auto juego = pintada(12, 2240, 1344);
  const SDL_Surface* s = juego->texture_muro.get();
  const ColoresMuro k = colores_muro(12);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Color esperado = (x % 28 < 2 || y % 28 < 2) ? k.brillo : (y % 14 < 2) ? k.sombra : k.fondo;
      ASSERT_EQ(pixel(s, x, y), esperado) << x << ", " << y;
    }
  }
  EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(*std::make_unique<Azar>(5)));
}

// "tronco": 2-pixel vertical stripes every 6 columns, each of one shade;
// "madera": the same across, every 5 rows.
TEST(TexturaMuro, RayasDeTroncoYMadera) {
  for (const int nivel : {16, 26}) {
    SCOPED_TRACE("level " + std::to_string(nivel));
    const bool tronco = nivel == 16;
    auto juego = pintada(nivel, 280, 168);
    const SDL_Surface* s = juego->texture_muro.get();
    const ColoresMuro k = colores_muro(nivel);
    const int tope = tronco ? 20 : 15, paso = tronco ? 6 : 5;
    std::map<int, Color> raya;  // the shade of each stripe, where first seen
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        if (x % 28 < 2 || y % 28 < 2) continue;
        const int a = tronco ? x : y;  // across the stripes
        const Color p = pixel(s, x, y);
        if (a % paso >= 2) {
          ASSERT_EQ(p, k.fondo) << x << ", " << y;
          continue;
        }
        const int tono = int(p.r) - k.fondo.r;
        ASSERT_LE(std::abs(tono), tope);
        ASSERT_EQ(p, desplazar(k.fondo, tono));
        ASSERT_EQ(p, raya.emplace(a / paso, p).first->second) << x << ", " << y;
      }
    }
    EXPECT_GT(raya.size(), 20u);
  }
}

// "hospital" on a 100 x 64-cell map: 20 x 13 crosses, each filling the cell
// one right of and one below the top-left cell of its block of 5 x 5.
TEST(TexturaMuro, CrucesDeHospital) {
  auto juego = pintada(34, 2800, 1792);
  const SDL_Surface* s = juego->texture_muro.get();
  const ColoresMuro k = colores_muro(34);
  const Color rojo{200, 0, 0};
  int cruces = 0;
  for (int f = 0; f < 64; ++f) {
    for (int c = 0; c < 100; ++c) {
      const bool con_cruz = f % 5 == 1 && c % 5 == 1;
      cruces += pixel(s, c * 28 + 42, f * 28 + 42) == rojo;
      for (int j = 0; j < 28; ++j) {
        for (int i = 0; i < 28; ++i) {
          const bool en_cruz = con_cruz && ((i >= 10 && i <= 18) || (j >= 10 && j <= 18));
          const Color esperado = (i < 2 || j < 2) ? k.brillo : en_cruz ? rojo : k.fondo;
          ASSERT_EQ(pixel(s, c * 28 + i, f * 28 + j), esperado)
              << "cell " << f << ", " << c << " at " << i << ", " << j;
        }
      }
    }
  }
  EXPECT_EQ(cruces, 260);
}

// Neon levels and the river theme keep no wall texture and draw no number.
TEST(TexturaMuro, NeonYRioSinTextura) {
  for (const int nivel : {21, 23, 24, 25, 36, 37, 40, 61}) {
    SCOPED_TRACE("level " + std::to_string(nivel));
    auto juego = pintada(nivel, 1120, 672);
    const SDL_Surface* s = juego->texture_muro.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1);
    EXPECT_EQ(s->h, 1);
    EXPECT_TRUE(dib::has_alpha(s));
    EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(*std::make_unique<Azar>(5)));
  }
  // Level 22 is a bonus level of the river's block: speckled stone.
  auto juego = pintada(22, 280, 280);
  EXPECT_EQ(juego->texture_muro->w, 280);
  EXPECT_NE(prueba::siguiente(juego->azar), prueba::siguiente(*std::make_unique<Azar>(5)));
}

// Every pixel as the drawing layer's speckles, lines and rectangles give it,
// with the same draws, for every style and for sizes off the cell grid.
TEST(TexturaMuro, IgualQueDibujandoCadaTrazo) {
  const int niveles[] = {1, 6, 11, 12, 16, 26, 31, 34, 45, 880};
  const struct { int w, h; } tamanos[] = {{420, 700}, {701, 290}, {3, 5}, {1, 1}, {0, 4}};
  for (const int nivel : niveles) {
    for (const auto& t : tamanos) {
      SCOPED_TRACE("level " + std::to_string(nivel) + ", " + std::to_string(t.w) + " x " +
                   std::to_string(t.h));
      auto juego = pintada(nivel, t.w, t.h, 1234);
      Azar azar(1234);
      auto esperada = dib::new_opaque(t.w, t.h);
      ASSERT_TRUE(referencia::textura_muro(esperada.get(), nivel, azar));
      EXPECT_EQ(referencia::diferencia(juego->texture_muro.get(), esperada.get()), "");
      EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(azar));
    }
  }
}

}  // namespace
}  // namespace brumelio
