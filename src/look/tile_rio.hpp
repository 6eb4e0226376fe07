#pragma once
// The river tile: one wall cell of a river level, a square of water with one
// to three grey stones, each ringed in black.

#include <array>

#include "core/sdl_ptr.hpp"
#include "draw/color.hpp"

namespace brumelio {

class Azar;

// The stones laid on one tile: each stone's rectangle (x, y, w, h) in tile
// pixels and its grey. The black rim is the rectangle grown by one pixel.
struct PiedrasRio {
  int n = 0;
  std::array<SDL_Rect, 3> rect{};
  std::array<Color, 3> color{};
};

// A new TILE_SIZE x TILE_SIZE surface with per-pixel alpha, painted as below.
SuperficiePtr generar_tile_rio(Azar& azar);

// Paints `tile` (an alpha surface of TILE_SIZE x TILE_SIZE) anew: water of
// the river theme's floor colour, then stones placed at random without their
// rims overlapping, at most 3 and at most 200 tries. Every pixel ends opaque.
// Tells the stones it laid. Throws dib::Error for a foreign surface.
PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar);

}  // namespace brumelio
