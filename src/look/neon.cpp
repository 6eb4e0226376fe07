/*
 * Draws neon glow through reusable stamps. sello_brillo paints a segment's bands and core once
 * onto its own transparent surface with a free margin, and records the box that is not fully
 * transparent. estampar_brillo blends only that box, placed so the segment's bounding box lands at
 * a given point. sellos_neon makes one horizontal and one vertical cell-side stamp.
 * dibujar_muro_neon then stamps them onto each walled side of a floor cell without redrawing
 * lines.
 */
#include "look/neon.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "draw/dibujo.hpp"
#include "level/mapa.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_NEON{0, 200, 255};
constexpr int GROSOR_NEON = 2;
// The widest band is base_width + 14, half of which is base_width / 2 + 7; the margin base_width +
// 20 is always larger.
constexpr int MARGEN_EXTRA = 20;  // free border beyond the core, wider than half the widest band

struct Banda {
  int alfa;
  int extra;  // width beyond base_width
};
// Outer to inner: each narrower band is written over the one before.
constexpr std::array<Banda, 3> BANDAS = {{{15, 14}, {25, 10}, {40, 6}}};

// Exactly 1 counts as wall; anything outside the map does not.
bool es_muro(const Mapa& mapa, int f, int c) {
  if (f < 0 || f >= filas_de(mapa) || c < 0) return false;
  const auto& fila = mapa[static_cast<size_t>(f)];
  return static_cast<size_t>(c) < fila.size() && fila[static_cast<size_t>(c)] == CELDA_PARED;
}

}  // namespace

SelloBrillo sello_brillo(Color color, SDL_Point p1, SDL_Point p2, int base_width) {
  // Sizes in 64 bits: far-apart points must be refused, not wrap around.
  const int64_t min_x = std::min(p1.x, p2.x), min_y = std::min(p1.y, p2.y);
  const int64_t max_x = std::max(p1.x, p2.x), max_y = std::max(p1.y, p2.y);
  // In 64 bits, a base_width near INT_MAX cannot overflow the margin.
  const int64_t margen = int64_t{base_width} + MARGEN_EXTRA;
  // For a cell's top side, (0, 0) to (TILE_SIZE, 0) with base_width 2, the margin is 22. The
  // surface is then TILE_SIZE + 44 by 44 pixels.
  const int64_t w = (max_x - min_x) + 2 * margen, h = (max_y - min_y) + 2 * margen;
  if (w < 0 || h < 0 || w > INT_MAX || h > INT_MAX || margen > INT_MAX)
    throw dib::Error("a glow line of " + std::to_string(w) + " x " + std::to_string(h) + " is too large to draw");
  SelloBrillo s;
  s.margen = static_cast<int>(margen);
  s.surf = dib::new_alpha(static_cast<int>(w), static_cast<int>(h));
  // Shifting by the minimum corner plus the margin puts the segment's bounding box at (margen,
  // margen). For example, p1 (5, 9) and p2 (5, 30) become (22, 22) and (22, 43) with margin 22.
  const dib::Pt lp1{double(p1.x - min_x + margen), double(p1.y - min_y + margen)};
  const dib::Pt lp2{double(p2.x - min_x + margen), double(p2.y - min_y + margen)};
  for (const Banda& b : BANDAS) {
    dib::line(s.surf.get(), {color.r, color.g, color.b, static_cast<uint8_t>(b.alfa)}, lp1, lp2,
              base_width + b.extra);
  }
  // The core is drawn last at full alpha, so it covers the bands along the segment.
  dib::line(s.surf.get(), {color.r, color.g, color.b, 255}, lp1, lp2, base_width);

  // Blending a fully transparent pixel changes nothing: only the bands' box
  // needs to be blended.
  int x0 = s.surf->w, y0 = s.surf->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s.surf->h; ++y) {
    for (int x = 0; x < s.surf->w; ++x) {
      if (dib::get_pixel(s.surf.get(), x, y).a == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  s.visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return s;
}

void estampar_brillo(SDL_Surface* surf, const SelloBrillo& sello, int min_x, int min_y) {
  if (sello.visible.w <= 0) return;
  // The stamp's origin sits at min_x - margen, so the segment box lands on min_x. For example,
  // min_x 100, margin 22 and visible.x 5 blit from x 83.
  const double x = double(min_x) - sello.margen + sello.visible.x;
  const double y = double(min_y) - sello.margen + sello.visible.y;
  dib::blit(sello.surf.get(), surf, {x, y}, &sello.visible);
}

void draw_glow_line(SDL_Surface* surf, Color color, SDL_Point p1, SDL_Point p2, int base_width) {
  const SelloBrillo s = sello_brillo(color, p1, p2, base_width);
  estampar_brillo(surf, s, std::min(p1.x, p2.x), std::min(p1.y, p2.y));
}

SellosNeon sellos_neon() {
  return {sello_brillo(COLOR_NEON, {0, 0}, {TILE_SIZE, 0}, GROSOR_NEON),
          sello_brillo(COLOR_NEON, {0, 0}, {0, TILE_SIZE}, GROSOR_NEON)};
}

void dibujar_muro_neon(SDL_Surface* surf, const Mapa& mapa, int f, int c, int x, int y,
                       const SellosNeon& sellos) {
  if (f < 0 || f >= filas_de(mapa) || c < 0 ||
      static_cast<size_t>(c) >= mapa[static_cast<size_t>(f)].size() ||
      mapa[static_cast<size_t>(f)][static_cast<size_t>(c)] != CELDA_PASILLO) {
    return;
  }
  // The bottom and right segments start on the neighbour's first row and column. Sides are blended
  // in order, so later ones lie over earlier ones.
  const int x1 = x + TILE_SIZE, y1 = y + TILE_SIZE;
  if (es_muro(mapa, f - 1, c)) estampar_brillo(surf, sellos.horizontal, x, y);   // top
  if (es_muro(mapa, f + 1, c)) estampar_brillo(surf, sellos.horizontal, x, y1);  // bottom
  if (es_muro(mapa, f, c - 1)) estampar_brillo(surf, sellos.vertical, x, y);     // left
  if (es_muro(mapa, f, c + 1)) estampar_brillo(surf, sellos.vertical, x1, y);    // right
}

void dibujar_muro_neon(SDL_Surface* surf, const Mapa& mapa, int f, int c, int x, int y) {
  // Builds both stamps anew on every call; a loop over many cells can build them once with
  // sellos_neon and pass them in.
  dibujar_muro_neon(surf, mapa, f, c, x, y, sellos_neon());
}

}  // namespace brumelio
