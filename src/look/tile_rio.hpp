#pragma once
// The river tile: one wall cell of a river level, a square of water with one
// to three grey stones, each ringed in black.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "base/sdl_ptr.hpp"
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

// The pixels of the filled ellipse in every box a stone or its rim can have,
// each taken once from the drawing layer, so that a level's thousands of
// stones are written straight into their tile with the very same pixels.
class ElipsesPiedra {
 public:
  static constexpr int LADO_MAX = 11;  // the widest rim: a 9-pixel stone grown by one all round

  // Writes the ellipse inscribed in `caja` (at most LADO_MAX a side, inside
  // the tile) into the ARGB8888 `tile` as the word `v`.
  void pintar(SDL_Surface* tile, const SDL_Rect& caja, uint32_t v);

 private:
  struct Forma {
    bool hecha = false;
    std::array<uint16_t, LADO_MAX> filas{};  // bit i of row j: pixel (i, j) of the box
  };
  std::array<Forma, (LADO_MAX + 1) * (LADO_MAX + 1)> formas_{};
  SuperficiePtr borrador_;
};

// A new TILE_SIZE x TILE_SIZE surface with per-pixel alpha, painted as below.
SuperficiePtr generar_tile_rio(Azar& azar);

// Paints `tile` (an alpha surface of TILE_SIZE x TILE_SIZE) anew: water of
// the river theme's floor colour, then stones placed at random without their
// rims overlapping, at most 3 and at most 200 tries. Every pixel ends opaque.
// Tells the stones it laid. Throws dib::Error for any other surface.
PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar, ElipsesPiedra& elipses);
PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar);

}  // namespace brumelio
