#include "actors/lienzo.hpp"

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

SDL_Surface* Lienzo::silueta_de(const SDL_Surface* figura) {
  SDL_Surface* s = limpio(figura->w, figura->h);
  for (const SDL_Point& o : dib::OFFSETS_4) dib::blit(figura, s, {double(o.x), double(o.y)});
  dib::fill_min(s, {0, 0, 0, 255});
  return s;
}

bool fuera_de(const SDL_Surface* destino, int64_t x, int64_t y, int w, int h) {
  return x >= destino->w || y >= destino->h || x + w <= 0 || y + h <= 0;
}

}  // namespace brumelio
