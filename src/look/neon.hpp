#pragma once
// Neon levels: black walls, and every floor cell glows in cyan along each
// side that borders a wall: an opaque core line with a fading halo.

#include <SDL.h>

#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"
#include "level/celda.hpp"

namespace brumelio {

// The glow of one segment on its own transparent surface, ready to blend:
// the segment lies with its bounding box starting at (margen, margen).
struct SelloBrillo {
  SuperficiePtr surf;
  int margen = 0;
  SDL_Rect visible{};  // the part of surf that is not fully transparent
};

// The glow of the segment p1-p2: three nested translucent bands of `color`
// (alpha 15, 25, 40; base_width + 14, + 10, + 6 wide) and an opaque core
// base_width wide, on a surface with a free border of base_width + 20. It
// depends only on p2 - p1, so one made for a segment serves every segment of
// the same shape. Throws dib::Error when the surface cannot be made.
SelloBrillo sello_brillo(Color color, SDL_Point p1, SDL_Point p2, int base_width);

// Blends the glow so that its segment's bounding box starts at (min_x, min_y).
void estampar_brillo(SDL_Surface* surf, const SelloBrillo& sello, int min_x, int min_y);

// One glowing segment from p1 to p2 blended into `surf`.
void draw_glow_line(SDL_Surface* surf, Color color, SDL_Point p1, SDL_Point p2, int base_width);

// The glow of a cell's side: one horizontal and one vertical, made once and
// stamped for every side of a level.
struct SellosNeon {
  SelloBrillo horizontal;
  SelloBrillo vertical;
};
SellosNeon sellos_neon();

// The glowing edges of floor cell (f, c), whose top-left pixel in `surf` is
// (x, y): one segment along each side whose neighbour inside the map is a
// wall, in the order top, bottom, left, right, each from corner to corner of
// the cell's square (the bottom and right ones on the neighbour's first row
// or column). A wall cell draws nothing.
void dibujar_muro_neon(SDL_Surface* surf, const Mapa& mapa, int f, int c, int x, int y,
                       const SellosNeon& sellos);
void dibujar_muro_neon(SDL_Surface* surf, const Mapa& mapa, int f, int c, int x, int y);

}  // namespace brumelio
