#pragma once
// Whole-surface comparisons shared by the figure tests, and colours printed
// as (r,g,b,a) in failures.

#include <SDL.h>

#include <ostream>

#include "draw/color.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::prueba {

// Same size and the same colour in every pixel.
inline bool iguales(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (!(dib::get_pixel(a, x, y) == dib::get_pixel(b, x, y))) return false;
  return true;
}

// Pixels that differ from the colour `c`.
inline int distintos_de(const SDL_Surface* s, Color c) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (!(dib::get_pixel(s, x, y) == c)) ++n;
  return n;
}

inline std::ostream& operator<<(std::ostream& o, const Color& c) {
  return o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace brumelio::prueba

namespace brumelio {
// gtest prints colours through this one.
inline void PrintTo(const Color& c, std::ostream* o) { prueba::operator<<(*o, c); }
}  // namespace brumelio
