#include "actors/lienzo.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "draw/dibujo.hpp"

namespace brumelio {

SDL_Surface* Lienzo::limpio(int w, int h) {
  if (s_ && s_->w == w && s_->h == h) {
    dib::fill(s_.get(), {0, 0, 0, 0});
  } else {
    s_ = dib::new_alpha(w, h);
  }
  return s_.get();
}

namespace {

const uint32_t* fila(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + ptrdiff_t{y} * s->pitch);
}
uint32_t* fila(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t{y} * s->pitch);
}

}  // namespace

SDL_Surface* Lienzo::silueta_de(const SDL_Surface* figura) {
  if (!dib::has_alpha(figura)) throw dib::Error("a silhouette needs a figure with per-pixel alpha");
  // What blitting the figure at the four offsets onto a clear canvas and then
  // taking the minimum with opaque black leaves: black pixels whose alpha is
  // the figure's alphas at those offsets laid over each other in order,
  // a + round(below * (255 - a) / 255) each time; computed straight.
  const int w = figura->w, h = figura->h;
  SDL_Surface* s = limpio(w, h);
  for (const SDL_Point& o : dib::OFFSETS_4) {
    // The rows and columns of the canvas that the shifted figure covers.
    const int x0 = std::max(0, o.x), x1 = std::min(w, w + o.x);
    const int y0 = std::max(0, o.y), y1 = std::min(h, h + o.y);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* src = fila(figura, y - o.y);
      uint32_t* dst = fila(s, y);
      for (int x = x0; x < x1; ++x) {
        const uint32_t a = src[x - o.x] >> 24;
        if (a == 0) continue;  // the common cases first: clear and solid
        if (a == 255) {
          dst[x] = 0xFF000000u;
          continue;
        }
        const uint32_t debajo = dst[x] >> 24;
        dst[x] = (a + (debajo * (255 - a) + 127) / 255) << 24;
      }
    }
  }
  return s;
}

bool fuera_de(const SDL_Surface* destino, int64_t x, int64_t y, int w, int h) {
  return x >= destino->w || y >= destino->h || x + w <= 0 || y + h <= 0;
}

}  // namespace brumelio
