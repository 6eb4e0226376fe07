#pragma once
// Direct pixel access, for code that writes whole rows of pixel words itself
// instead of calling a shape per dot: the drawing layer's own loops, the
// level look's painters, the sprite canvases. A surface of the layer's two
// kinds holds one 32-bit word per pixel, 0xAARRGGBB, rows `pitch` bytes apart.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "draw/color.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::dib {

// The alpha byte of a pixel word.
inline constexpr uint32_t ALPHA_MASK = 0xFF000000u;

// The pixel word of `c` on a surface of the given kind. Opaque surfaces keep
// their unused byte 0, as SDL_MapRGB makes it.
constexpr uint32_t pixel_word(Color c, bool alpha) {
  const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  return alpha ? (uint32_t{c.a} << 24) | rgb : rgb;
}
// The same for the kind of `s`; a surface of any other format throws dib::Error.
inline uint32_t pixel_word(const SDL_Surface* s, Color c) { return pixel_word(c, has_alpha(s)); }

// The w pixel words of row y of `s`. Not checked: y must lie in 0..h-1.
inline uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}
inline const uint32_t* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace brumelio::dib
