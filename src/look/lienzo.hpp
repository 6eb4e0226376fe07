#pragma once
// Direct pixel access for the level look's painters. They run once per level
// over surfaces of the whole map, so they write rows of pixel words instead
// of calling a shape per dot; each one writes exactly the pixels the drawing
// layer's shapes would.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "draw/color.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::lienzo {

// The pixel word of `c` on `s` (an ARGB8888 or XRGB8888 surface; anything
// else throws dib::Error): opaque surfaces keep their unused byte 0.
inline uint32_t palabra(const SDL_Surface* s, Color c) {
  const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  return dib::has_alpha(s) ? (uint32_t{c.a} << 24) | rgb : rgb;
}

inline uint32_t* fila(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}
inline const uint32_t* fila(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace brumelio::lienzo
