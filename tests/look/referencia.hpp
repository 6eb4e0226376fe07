/*
 * Rebuilds each part of the level look from single drawing-layer calls, taking every random number
 * from the caller's Azar. textura_suelo and textura_muro paint the floor and wall surfaces.
 * escenario then copies from those surfaces cell by cell in row-major order. Neon floor cells get
 * glow edges through muro_neon and glow_line, and river wall cells each take a fresh tile_rio from
 * the same Azar, so the draw order follows the map. diferencia then compares a surface built this
 * way with another and reports the first pixel that differs.
 */
#pragma once
// The level look drawn the slow, literal way: one drawing-layer call per dot,
// speckle, line, square and glow surface, in the order the game's rules give.
// The game paints rows of pixels directly for speed; these tell what every
// pixel must come out as, and which random numbers are drawn in which order.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/azar.hpp"
#include "draw/dibujo.hpp"
#include "level/celda.hpp"
#include "look/temas.hpp"
#include "look/textura_muro.hpp"
#include "look/textura_suelo.hpp"

namespace brumelio::referencia {

inline void textura_suelo(SDL_Surface* s, int nivel, Azar& azar) {
  const Color base = color_suelo(nivel);
  dib::fill(s, base);
  // x is the outer loop, so the random tones are drawn column by column, one per dot in [-15, 15].
  for (int x = 0; x < s->w; x += 8) {
    for (int y = 0; y < s->h; y += 8) {
      const int tono = static_cast<int>(azar.entero(-15, 15));
      dib::circle(s, desplazar(base, tono), {double(x + 2), double(y + 2)}, 1);
    }
  }
}

// Paints `s` as the wall texture; false where the level takes no wall texture.
inline bool textura_muro(SDL_Surface* s, int nivel, Azar& azar) {
  const int tema_id = obtener_tema(nivel);
  const std::string_view tipo = TEMAS[tema_id].tipo;
  const ColoresMuro k = colores_muro(nivel);
  // Neon returns before the fill, leaving the surface untouched and drawing no random number.
  if (tipo == "neon") return false;
  dib::fill(s, k.fondo);
  const int w = s->w, h = s->h;
  if (tipo == "piedra") {
    // For the river theme the surface has already been filled with the background, but false is
    // returned and no random number is drawn.
    if (tema_id == TEMA_RIO) return false;
    // The speckle count uses 64-bit and integer division, for example 280*280/250 = 313. Each
    // speckle draws x, then y, then tone.
    const int64_t n = int64_t{w} * h / 250;
    for (int64_t i = 0; i < n; ++i) {
      const int x = static_cast<int>(azar.entero(0, w - 1));
      const int y = static_cast<int>(azar.entero(0, h - 1));
      const int tono = static_cast<int>(azar.entero(-25, 25));
      dib::circle(s, desplazar(k.fondo, tono), {double(x), double(y)}, 1);
    }
  } else if (tipo == "ladrillo") {
    // Shadow lines run every half tile and draw no random numbers.
    for (int y = 0; y < h; y += TILE_SIZE / 2)
      dib::line(s, k.sombra, {0, double(y)}, {double(w), double(y)}, 2);
  } else if (tipo == "tronco") {
    for (int x = 0; x < w; x += 6) {
      const Color col = desplazar(k.fondo, static_cast<int>(azar.entero(-20, 20)));
      dib::line(s, col, {double(x), 0}, {double(x), double(h)}, 2);
    }
  } else if (tipo == "madera") {
    for (int y = 0; y < h; y += 5) {
      const Color col = desplazar(k.fondo, static_cast<int>(azar.entero(-15, 15)));
      dib::line(s, col, {0, double(y)}, {double(w), double(y)}, 2);
    }
  } else if (tipo == "hospital") {
    // Each 5 by 5 tile block gets a red cross centred 1.5 tiles in. grosor / 2 is integer
    // division, so an odd bar width is offset by its truncated half.
    for (int x = 0; x < w; x += TILE_SIZE * 5) {
      for (int y = 0; y < h; y += TILE_SIZE * 5) {
        const double cx = x + TILE_SIZE * 1.5, cy = y + TILE_SIZE * 1.5;
        const int grosor = TILE_SIZE / 3;
        dib::rect(s, {200, 0, 0}, {cx - grosor / 2, cy - TILE_SIZE / 2, double(grosor), TILE_SIZE});
        dib::rect(s, {200, 0, 0}, {cx - TILE_SIZE / 2, cy - grosor / 2, TILE_SIZE, double(grosor)});
      }
    }
  }
  // Every theme that gets this far takes a highlight line on the top and left edge of each tile,
  // drawn after the pattern so it stays on top.
  for (int x = 0; x < w; x += TILE_SIZE) {
    for (int y = 0; y < h; y += TILE_SIZE) {
      dib::line(s, k.brillo, {double(x), double(y)}, {double(x + TILE_SIZE), double(y)}, 2);
      dib::line(s, k.brillo, {double(x), double(y)}, {double(x), double(y + TILE_SIZE)}, 2);
    }
  }
  return true;
}

// A new river tile, stones drawn with the drawing layer's ellipses.
inline SuperficiePtr tile_rio(Azar& azar) {
  auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
  dib::fill(tile.get(), TEMAS[TEMA_RIO].suelo);
  SDL_Rect piedras[3];
  int n = 0;
  // A stone that overlaps an earlier one is dropped, but it has already used four draws. After 200
  // attempts the tile may have fewer than three stones.
  for (int intentos = 0; n < 3 && intentos < 200; ++intentos) {
    const int rx = static_cast<int>(azar.entero(5, 9));
    const int ry = static_cast<int>(azar.entero(5, 9));
    // With rx in 5..9 the upper bound is 20 - rx, between 11 and 15, so the range is never empty.
    const int cx = static_cast<int>(azar.entero(4, 28 - rx - 4));
    const int cy = static_cast<int>(azar.entero(4, 28 - ry - 4));
    // r is the stone's box grown by one pixel on each side. The overlap test is half-open, so
    // boxes that only touch do not collide.
    const SDL_Rect r{cx - 1, cy - 1, rx + 2, ry + 2};
    bool choca = false;
    for (int i = 0; i < n; ++i) {
      const SDL_Rect& p = piedras[i];
      choca = choca || (r.x < p.x + p.w && p.x < r.x + r.w && r.y < p.y + p.h && p.y < r.y + r.h);
    }
    if (choca) continue;
    piedras[n++] = r;
    const Color grises[] = {{245, 245, 245}, {200, 200, 200}, {150, 150, 150}};
    const Color base = grises[azar.entero(0, 2)];
    const Color col = desplazar(base, static_cast<int>(azar.entero(-50, 50)));
    // The black ellipse over the grown box goes first, so the coloured stone drawn after it leaves
    // a dark rim.
    dib::ellipse(tile.get(), {0, 0, 0}, {double(r.x), double(r.y), double(r.w), double(r.h)});
    dib::ellipse(tile.get(), col, {double(cx), double(cy), double(rx), double(ry)});
  }
  return tile;
}

inline void glow_line(SDL_Surface* surf, Color color, SDL_Point p1, SDL_Point p2, int base_width) {
  const int min_x = std::min(p1.x, p2.x), min_y = std::min(p1.y, p2.y);
  const int max_x = std::max(p1.x, p2.x), max_y = std::max(p1.y, p2.y);
  // The margin leaves room for the widest stroke, base_width + 14. A horizontal line (0,0)-(28,0)
  // of width 2 gives margen 22, a 72 by 44 surface, and local points (22,22) and (50,22).
  const int margen = base_width + 20;
  auto glow = dib::new_alpha(max_x - min_x + 2 * margen, max_y - min_y + 2 * margen);
  const dib::Pt lp1{double(p1.x - min_x + margen), double(p1.y - min_y + margen)};
  const dib::Pt lp2{double(p2.x - min_x + margen), double(p2.y - min_y + margen)};
  const int alfas[] = {15, 25, 40}, anchos[] = {base_width + 14, base_width + 10, base_width + 6};
  // The three translucent strokes go widest and faintest first, then the opaque core, so each
  // narrower stroke lies over the wider ones.
  for (int i = 0; i < 3; ++i) {
    dib::line(glow.get(), {color.r, color.g, color.b, static_cast<uint8_t>(alfas[i])}, lp1, lp2, anchos[i]);
  }
  dib::line(glow.get(), {color.r, color.g, color.b, 255}, lp1, lp2, base_width);
  dib::blit(glow.get(), surf, {double(min_x - margen), double(min_y - margen)});
}

inline void muro_neon(SDL_Surface* surf, const Mapa& mapa, int f, int c, int x, int y) {
  // Only floor cells (0) glow, and only on sides facing a wall cell (1). The neighbour bounds
  // checks keep map-edge cells from reading outside the map. mapa[0] needs a non-empty map.
  if (mapa[f][c] != 0) return;
  const int rows = static_cast<int>(mapa.size()), cols = static_cast<int>(mapa[0].size());
  const int x1 = x + TILE_SIZE, y1 = y + TILE_SIZE;
  const Color cian{0, 200, 255};
  if (f > 0 && mapa[f - 1][c] == 1) glow_line(surf, cian, {x, y}, {x1, y}, 2);
  if (f < rows - 1 && mapa[f + 1][c] == 1) glow_line(surf, cian, {x, y1}, {x1, y1}, 2);
  if (c > 0 && mapa[f][c - 1] == 1) glow_line(surf, cian, {x, y}, {x, y1}, 2);
  if (c < cols - 1 && mapa[f][c + 1] == 1) glow_line(surf, cian, {x1, y}, {x1, y1}, 2);
}

inline void escenario(SDL_Surface* dst, const SDL_Surface* suelo, const SDL_Surface* muro, const Mapa& mapa,
                      int nivel, Azar& azar) {
  // The black fill is all that neon wall cells show, since nothing is drawn for them.
  dib::fill(dst, {0, 0, 0});
  const int tema_id = obtener_tema(nivel);
  const std::string_view tipo = TEMAS[tema_id].tipo;
  for (int f = 0; f < static_cast<int>(mapa.size()); ++f) {
    for (int c = 0; c < static_cast<int>(mapa[0].size()); ++c) {
      const int x = c * TILE_SIZE, y = f * TILE_SIZE;
      const SDL_Rect rect{x, y, TILE_SIZE, TILE_SIZE};
      if (mapa[f][c] == 0) {
        // The source rectangle is the cell's own pixel rectangle, so the floor surface must be at
        // least as large as the whole map in pixels.
        dib::blit(suelo, dst, {double(x), double(y)}, &rect);
        if (tipo == "neon") muro_neon(dst, mapa, f, c, x, y);
      } else if (tema_id == TEMA_RIO) {
        // Every river wall cell takes a new tile, so the Azar advances once per wall cell in
        // row-major order.
        const auto tile = tile_rio(azar);
        dib::blit(tile.get(), dst, {double(x), double(y)});
      } else if (tipo != "neon") {
        dib::blit(muro, dst, {double(x), double(y)}, &rect);
        // After copying its part of the wall texture, each wall cell gets a 1-pixel black outline.
        dib::rect(dst, {0, 0, 0}, {double(x), double(y), TILE_SIZE, TILE_SIZE}, 1);
      }
    }
  }
}

// The first pixel where two surfaces of the same size differ, as text; empty
// when they are equal.
inline std::string diferencia(const SDL_Surface* a, const SDL_Surface* b) {
  // The size check comes first. The scan is row-major, so the result names the first differing
  // pixel in reading order, with both colours including alpha.
  if (a->w != b->w || a->h != b->h) return "sizes differ";
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const Color p = dib::get_pixel(a, x, y), q = dib::get_pixel(b, x, y);
      if (p != q) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): (" + std::to_string(p.r) +
               ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " + std::to_string(p.a) +
               ") against (" + std::to_string(q.r) + ", " + std::to_string(q.g) + ", " + std::to_string(q.b) +
               ", " + std::to_string(q.a) + ")";
      }
    }
  }
  return "";
}

}  // namespace brumelio::referencia
