// The level picture: walls in black rings, river tiles, neon walls, and every
// pixel as drawing cell by cell gives it.
#include <gtest/gtest.h>

#include <random>

#include "comun.hpp"
#include "look/escenario.hpp"
#include "look/regenerar_nivel.hpp"
#include "look/temas.hpp"
#include "referencia.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

const ClaveSip CLAVE{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
const Color NEGRO_{0, 0, 0};
const Color AGUA{60, 120, 200};

std::unique_ptr<EstadoJuego> construido(int nivel, uint64_t semilla = 17) {
  auto juego = prueba::juego_de_prueba(semilla);
  juego->clave_mapa = CLAVE;
  regenerar_nivel(*juego, nivel);
  return juego;
}

bool es_anillo(int i, int j) { return i == 0 || j == 0 || i == TILE_SIZE - 1 || j == TILE_SIZE - 1; }

// Level 1: floor squares are the floor texture's; wall squares the wall
// texture's inside a black ring one pixel wide.
TEST(Escenario, Nivel1AnillosNegros) {
  auto juego = construido(1);
  const SDL_Surface* m = juego->surface_mapa.get();
  ASSERT_EQ(m->w, 1120);
  ASSERT_EQ(m->h, 672);
  for (int f = 0; f < juego->FILAS; ++f) {
    for (int c = 0; c < juego->COLS; ++c) {
      const bool pared = juego->MAPA[f][c] == CELDA_PARED;
      for (int j = 0; j < TILE_SIZE; ++j) {
        for (int i = 0; i < TILE_SIZE; ++i) {
          const int x = c * TILE_SIZE + i, y = f * TILE_SIZE + j;
          const Color esperado = !pared            ? pixel(juego->texture_suelo.get(), x, y)
                                 : es_anillo(i, j) ? NEGRO_
                                                   : pixel(juego->texture_muro.get(), x, y);
          ASSERT_EQ(pixel(m, x, y), esperado) << "cell " << f << ", " << c << " at " << i << ", " << j;
        }
      }
    }
  }
}

// Level 21: walls are river tiles without a ring (their outer rows are
// water); building it twice gives the same walls with other stones.
TEST(Escenario, Nivel21RioSinAnillos) {
  auto juego = construido(21);
  const SDL_Surface* m = juego->surface_mapa.get();
  EXPECT_EQ(juego->texture_muro->w, 1);
  int paredes = 0;
  for (int f = 0; f < juego->FILAS; ++f) {
    for (int c = 0; c < juego->COLS; ++c) {
      if (juego->MAPA[f][c] != CELDA_PARED) continue;
      ++paredes;
      for (int j = 0; j < TILE_SIZE; ++j) {
        for (int i = 0; i < TILE_SIZE; ++i) {
          if (i <= 2 || i >= 25 || j <= 2 || j >= 25) {
            ASSERT_EQ(pixel(m, c * TILE_SIZE + i, f * TILE_SIZE + j), AGUA) << "cell " << f << ", " << c;
          }
        }
      }
    }
  }
  EXPECT_GT(paredes, 0);

  auto otra = construido(21, 18);
  EXPECT_EQ(otra->MAPA, juego->MAPA);
  EXPECT_NE(referencia::diferencia(otra->surface_mapa.get(), m), "");
}

// Level 36: walls with no floor among their eight neighbours are pure black;
// floor cells beside a wall carry the cyan core on that side.
TEST(Escenario, Nivel36NeonNegroConBrillo) {
  auto juego = construido(36);
  const SDL_Surface* m = juego->surface_mapa.get();
  EXPECT_EQ(juego->texture_muro->w, 1);
  const Color cian{0, 200, 255};
  const Mapa& mapa = juego->MAPA;
  int aisladas = 0, bordes = 0;
  for (int f = 0; f < juego->FILAS; ++f) {
    for (int c = 0; c < juego->COLS; ++c) {
      if (mapa[f][c] == CELDA_PARED) {
        bool sola = true;
        for (int df = -1; df <= 1; ++df)
          for (int dc = -1; dc <= 1; ++dc)
            if (f + df >= 0 && f + df < juego->FILAS && c + dc >= 0 && c + dc < juego->COLS)
              sola = sola && mapa[f + df][c + dc] == CELDA_PARED;
        if (!sola) continue;
        ++aisladas;
        for (int j = 0; j < TILE_SIZE; ++j)
          for (int i = 0; i < TILE_SIZE; ++i)
            ASSERT_EQ(pixel(m, c * TILE_SIZE + i, f * TILE_SIZE + j), NEGRO_) << "cell " << f << ", " << c;
      } else if (f > 0 && mapa[f - 1][c] == CELDA_PARED) {
        ++bordes;
        ASSERT_EQ(pixel(m, c * TILE_SIZE + 14, f * TILE_SIZE), cian) << "cell " << f << ", " << c;
        ASSERT_EQ(pixel(m, c * TILE_SIZE + 14, f * TILE_SIZE + 1), cian) << "cell " << f << ", " << c;
      }
    }
  }
  EXPECT_GT(aisladas, 0);
  EXPECT_GT(bordes, 0);
}

// A floor square covers the glow that cells drawn before it spilled into it:
// the top edge of cell (1, 0) reaches the first column of cell (1, 1), floor
// without walls of its own beside it, drawn later.
TEST(Escenario, ElSueloTapaElBrilloAnterior) {
  auto juego = prueba::juego_de_prueba(1);
  juego->MAPA = {{1, 0}, {0, 0}};
  juego->FILAS = 2;
  juego->COLS = 2;
  pintar_nivel(*juego, 36);
  const SDL_Surface* m = juego->surface_mapa.get();
  const SDL_Surface* suelo = juego->texture_suelo.get();
  for (int y = 28; y < 56; ++y) EXPECT_EQ(pixel(m, 28, y), pixel(suelo, 28, y)) << y;
  EXPECT_EQ(pixel(m, 27, 28), (Color{0, 200, 255}));  // the edge itself, in cell (1, 0)
  EXPECT_NE(pixel(m, 27, 33), pixel(suelo, 27, 33));  // and its halo there
}

// Every pixel of the picture, and the textures, as drawing cell by cell with
// the drawing layer gives them, for every theme, on a random map.
TEST(Escenario, IgualQueDibujandoCeldaACelda) {
  std::mt19937 g(5);
  Mapa mapa(9, std::vector<uint8_t>(13));
  for (auto& fila : mapa)
    for (auto& v : fila) v = g() % 3 == 0 ? CELDA_PARED : CELDA_PASILLO;
  for (const int nivel : {1, 6, 11, 12, 16, 21, 26, 31, 36, 41, 880}) {
    SCOPED_TRACE("level " + std::to_string(nivel));
    auto juego = prueba::juego_de_prueba(77);
    juego->MAPA = mapa;
    juego->FILAS = 9;
    juego->COLS = 13;
    pintar_nivel(*juego, nivel);

    Azar azar(77);
    auto suelo = dib::new_opaque(13 * 28, 9 * 28), muro = dib::new_opaque(13 * 28, 9 * 28),
         imagen = dib::new_opaque(13 * 28, 9 * 28);
    referencia::textura_suelo(suelo.get(), nivel, azar);
    const bool con_muro = referencia::textura_muro(muro.get(), nivel, azar);
    referencia::escenario(imagen.get(), suelo.get(), muro.get(), mapa, nivel, azar);
    EXPECT_EQ(referencia::diferencia(juego->texture_suelo.get(), suelo.get()), "");
    if (con_muro) {
      EXPECT_EQ(referencia::diferencia(juego->texture_muro.get(), muro.get()), "");
    }
    EXPECT_EQ(referencia::diferencia(juego->surface_mapa.get(), imagen.get()), "");
    EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(azar));
  }
}

// Drawn into a picture larger than the map, the rest stays black.
TEST(Escenario, ImagenMayorQueElMapa) {
  auto juego = prueba::juego_de_prueba(2);
  const Mapa mapa = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  juego->surface_mapa = dib::new_opaque(100, 90);
  dib::fill(juego->surface_mapa.get(), {9, 9, 9});
  juego->texture_suelo = dib::new_opaque(84, 84);
  juego->texture_muro = dib::new_opaque(84, 84);
  dib::fill(juego->texture_suelo.get(), {50, 60, 70});
  dib::fill(juego->texture_muro.get(), {80, 90, 100});
  dibujar_escenario(*juego, mapa, 1);
  const SDL_Surface* m = juego->surface_mapa.get();
  EXPECT_EQ(pixel(m, 40, 40), (Color{50, 60, 70}));
  EXPECT_EQ(pixel(m, 5, 5), (Color{80, 90, 100}));
  EXPECT_EQ(pixel(m, 0, 5), NEGRO_);
  EXPECT_EQ(pixel(m, 90, 40), NEGRO_);
  EXPECT_EQ(pixel(m, 40, 88), NEGRO_);
}

// What the picture cannot be drawn from: no surface, one smaller than the
// map, an alpha surface, rows of different lengths. Nothing is drawn then.
TEST(Escenario, SuperficiesQueNoSirven) {
  const Mapa mapa = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  auto preparar = [&](int w_imagen, bool alfa_suelo, bool con_muro) {
    auto j = prueba::juego_de_prueba(2);
    j->surface_mapa = dib::new_opaque(w_imagen, 84);
    j->texture_suelo = alfa_suelo ? dib::new_alpha(84, 84) : dib::new_opaque(84, 84);
    if (con_muro) j->texture_muro = dib::new_opaque(84, 84);
    return j;
  };
  EXPECT_THROW(dibujar_escenario(*preparar(83, false, true), mapa, 1), dib::Error);
  EXPECT_THROW(dibujar_escenario(*preparar(84, true, true), mapa, 1), dib::Error);
  EXPECT_THROW(dibujar_escenario(*preparar(84, false, false), mapa, 1), dib::Error);
  EXPECT_NO_THROW(dibujar_escenario(*preparar(84, false, false), mapa, 36));  // neon takes no wall texture
  EXPECT_THROW(dibujar_escenario(*preparar(84, false, true), {{1, 1, 1}, {1, 0}, {1, 1, 1}}, 1), dib::Error);
  auto vacio = prueba::juego_de_prueba(2);
  EXPECT_THROW(dibujar_escenario(*vacio, mapa, 1), dib::Error);
}

}  // namespace
}  // namespace brumelio
