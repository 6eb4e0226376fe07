#include "actors/lienzo.hpp"

#include "draw/dibujo.hpp"

namespace brumelio {

SDL_Surface* Lienzo::de_tamano(int w, int h) {
  if (!s_ || s_->w != w || s_->h != h) s_ = dib::new_alpha(w, h);
  return s_.get();
}

SDL_Surface* Lienzo::limpio(int w, int h) {
  const bool nuevo = !s_ || s_->w != w || s_->h != h;
  SDL_Surface* s = de_tamano(w, h);
  if (!nuevo) dib::fill(s, {0, 0, 0, 0});  // a new one starts transparent
  return s;
}

SDL_Surface* Lienzo::silueta_de(const SDL_Surface* figura) {
  dib::has_alpha(figura);  // a null or foreign figure throws before it is read
  // Every pixel is written: no need to clear the canvas first.
  SDL_Surface* s = de_tamano(figura->w, figura->h);
  dib::silhouette(figura, dib::OFFSETS_4, s);
  return s;
}

bool fuera_de(const SDL_Surface* destino, int64_t x, int64_t y, int w, int h) {
  return x >= destino->w || y >= destino->h || x + w <= 0 || y + h <= 0;
}

}  // namespace brumelio
