#include "look/escenario.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "draw/pixeles.hpp"
#include "look/neon.hpp"
#include "look/temas.hpp"
#include "look/tile_rio.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr uint32_t NEGRO_OPACO = 0;         // NEGRO as a pixel word of an opaque surface
constexpr uint32_t COLOR_RGB = 0x00FFFFFF;  // an ARGB word's colour, as an opaque surface keeps it

// An opaque surface that holds every pixel of a map of filas x cols cells.
void exigir(const SDL_Surface* s, const char* que, int64_t ancho, int64_t alto) {
  if (dib::has_alpha(s)) throw dib::Error(std::string(que) + " must be an opaque surface");
  if (s->w < ancho || s->h < alto) throw dib::Error(std::string(que) + " is smaller than the map");
}

// Copies row `y` of the cell square at column x from `origen` into `destino`.
void copiar(const SDL_Surface* origen, SDL_Surface* destino, int x, int y) {
  std::copy_n(dib::row(origen, y) + x, TILE_SIZE, dib::row(destino, y) + x);
}

}  // namespace

void dibujar_escenario(EstadoJuego& juego, const Mapa& mapa, int nivel) {
  const int filas = static_cast<int>(mapa.size());
  const int cols = mapa.empty() ? 0 : static_cast<int>(mapa.front().size());
  for (const auto& fila : mapa) {
    if (static_cast<int>(fila.size()) != cols) throw dib::Error("the map's rows differ in length");
  }
  const int tema_id = obtener_tema(nivel);
  const bool neon = TEMAS[tema_id].tipo == "neon";
  const bool rio = tema_id == TEMA_RIO;

  SDL_Surface* dst = juego.surface_mapa.get();
  const SDL_Surface* suelo = juego.texture_suelo.get();
  const SDL_Surface* muro = juego.texture_muro.get();
  const int64_t ancho = int64_t{cols} * TILE_SIZE, alto = int64_t{filas} * TILE_SIZE;
  if (!dst || !suelo) throw dib::Error("the level picture needs its surfaces made first");
  exigir(dst, "the level picture", ancho, alto);
  exigir(suelo, "the floor texture", ancho, alto);
  const bool muro_de_textura = !neon && !rio;
  if (muro_de_textura) {
    if (!muro) throw dib::Error("the level picture needs its wall texture made first");
    exigir(muro, "the wall texture", ancho, alto);
  }

  // On every look but neon each cell's square is covered whole, so the black
  // ground shows only where the picture is larger than the map.
  if (neon || dst->w > ancho || dst->h > alto) dib::fill(dst, NEGRO);

  if (neon) {
    // Cell by cell: a floor square drawn later covers the glow that earlier
    // cells spilled into it, one drawn earlier keeps it.
    const SellosNeon sellos = sellos_neon();
    for (int f = 0; f < filas; ++f) {
      for (int c = 0; c < cols; ++c) {
        if (mapa[f][c] != CELDA_PASILLO) continue;
        const int x = c * TILE_SIZE, y = f * TILE_SIZE;
        for (int j = 0; j < TILE_SIZE; ++j) copiar(suelo, dst, x, y + j);
        dibujar_muro_neon(dst, mapa, f, c, x, y, sellos);
      }
    }
    return;
  }

  // Row of pixels by row of pixels: floor squares from the floor texture,
  // walls from the wall texture inside their black ring. River walls are
  // left for their tiles below.
  for (int f = 0; f < filas; ++f) {
    const auto& celdas = mapa[static_cast<size_t>(f)];
    for (int j = 0; j < TILE_SIZE; ++j) {
      const int y = f * TILE_SIZE + j;
      uint32_t* p = dib::row(dst, y);
      const bool borde = j == 0 || j == TILE_SIZE - 1;
      for (int c = 0; c < cols; ++c) {
        const int x = c * TILE_SIZE;
        if (celdas[static_cast<size_t>(c)] == CELDA_PASILLO) {
          copiar(suelo, dst, x, y);
        } else if (muro_de_textura) {
          if (borde) {
            std::fill_n(p + x, TILE_SIZE, NEGRO_OPACO);
          } else {
            copiar(muro, dst, x, y);
            p[x] = p[x + TILE_SIZE - 1] = NEGRO_OPACO;
          }
        }
      }
    }
  }

  if (rio) {
    // Every wall cell gets stones of its own: one tile repainted per cell.
    // Its every pixel is opaque, so blending it replaces the square whole:
    // its colours are copied.
    auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
    ElipsesPiedra elipses;
    for (int f = 0; f < filas; ++f) {
      for (int c = 0; c < cols; ++c) {
        if (mapa[f][c] == CELDA_PASILLO) continue;
        pintar_tile_rio(tile.get(), juego.azar, elipses);
        for (int j = 0; j < TILE_SIZE; ++j) {
          const uint32_t* s = dib::row(tile.get(), j);
          uint32_t* d = dib::row(dst, f * TILE_SIZE + j) + c * TILE_SIZE;
          for (int i = 0; i < TILE_SIZE; ++i) d[i] = s[i] & COLOR_RGB;
        }
      }
    }
  }
}

}  // namespace brumelio
