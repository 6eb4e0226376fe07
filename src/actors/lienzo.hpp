#pragma once
// Sprite canvases kept from one frame to the next, so that drawing a figure
// allocates nothing after its first frame. Each use hands the canvas back
// fully transparent, exactly as a new surface would start.

#include <SDL.h>

#include <cstdint>

#include "base/sdl_ptr.hpp"

namespace brumelio {

class Lienzo {
 public:
  Lienzo() = default;
  // A copied actor starts without a canvas: the pixels are a cache, not state.
  Lienzo(const Lienzo&) {}
  Lienzo& operator=(const Lienzo&) { return *this; }
  Lienzo(Lienzo&&) noexcept = default;
  Lienzo& operator=(Lienzo&&) noexcept = default;

  // The canvas: w x h, per-pixel alpha, every pixel transparent.
  SDL_Surface* limpio(int w, int h);

  // Makes this canvas the black silhouette of `figura` for its one-pixel
  // outline, as dib::silhouette with the four side offsets.
  SDL_Surface* silueta_de(const SDL_Surface* figura);

 private:
  // The canvas at w x h, its pixels as the last use left them.
  SDL_Surface* de_tamano(int w, int h);

  SuperficiePtr s_;
};

// Whether a w x h picture with its top-left corner at (x, y) misses `destino`
// entirely; such a sprite is not worth painting.
bool fuera_de(const SDL_Surface* destino, int64_t x, int64_t y, int w, int h);

}  // namespace brumelio
