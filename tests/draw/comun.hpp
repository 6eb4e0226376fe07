#pragma once
// Small helpers for the pixel tests of the drawing layer.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "draw/dibujo.hpp"

namespace brumelio::prueba {

using Pixeles = std::set<std::pair<int, int>>;  // (x, y)

// Pixels whose colour is `tinta`.
inline Pixeles pintados(const SDL_Surface* s, Color tinta = {255, 255, 255, 255}) {
  Pixeles r;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (dib::get_pixel(s, x, y) == tinta) r.insert({x, y});
  return r;
}

struct Limites {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // both ends included
  friend bool operator==(const Limites&, const Limites&) = default;
};
inline Limites limites(const Pixeles& p) {
  if (p.empty()) return {};
  Limites l{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (auto [x, y] : p) {
    l.x0 = std::min(l.x0, x);
    l.y0 = std::min(l.y0, y);
    l.x1 = std::max(l.x1, x);
    l.y1 = std::max(l.y1, y);
  }
  return l;
}

inline std::ostream& operator<<(std::ostream& o, const Limites& l) {
  return o << "(" << l.x0 << "," << l.y0 << ")-(" << l.x1 << "," << l.y1 << ")";
}

// The surface as text, one character per pixel, for failure messages.
inline std::string dibujo(const SDL_Surface* s, Color tinta = {255, 255, 255, 255}) {
  std::string r = "\n";
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) r += dib::get_pixel(s, x, y) == tinta ? '#' : '.';
    r += '\n';
  }
  return r;
}

// Fills a surface with random pixels (alpha too, on an alpha surface).
inline void ruido(SDL_Surface* s, uint32_t semilla) {
  std::mt19937 g(semilla);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      dib::set_pixel(s, x, y, {uint8_t(g()), uint8_t(g()), uint8_t(g()), uint8_t(g())});
}

inline bool iguales(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || dib::has_alpha(a) != dib::has_alpha(b)) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (!(dib::get_pixel(a, x, y) == dib::get_pixel(b, x, y))) return false;
  return true;
}

}  // namespace brumelio::prueba
