#include "screens/velo.hpp"

#include <algorithm>

#include "draw/dibujo.hpp"

namespace brumelio {

void Velo::mezclar(SDL_Surface* destino, Color color, SDL_Rect zona) {
  if (dib::has_alpha(destino)) {
    capa_.mezclar(destino, color, zona);
    return;
  }
  if (!listo_ || !(color == color_)) {
    // The blend of one channel, c a + d (255 - a), over 255 rounded to nearest.
    const uint32_t a = color.a, na = 255 - a;
    const uint8_t c[3] = {color.r, color.g, color.b};
    for (size_t k = 0; k < 3; ++k)
      for (uint32_t d = 0; d < 256; ++d) tabla_[k][d] = uint8_t((c[k] * a + d * na + 127) / 255);
    color_ = color;
    listo_ = true;
  }
  const int x0 = std::max(zona.x, 0), y0 = std::max(zona.y, 0);
  const int x1 = int(std::min<int64_t>(int64_t(zona.x) + zona.w, destino->w));
  const int y1 = int(std::min<int64_t>(int64_t(zona.y) + zona.h, destino->h));
  const uint8_t* r = tabla_[0].data();
  const uint8_t* g = tabla_[1].data();
  const uint8_t* b = tabla_[2].data();
  // The unused top byte stays, as the blend keeps it; a full colour replaces
  // the pixel and clears it, as a copy does.
  const uint32_t alto = color.a == 255 ? 0u : 0xFF000000u;
  for (int y = y0; y < y1; ++y) {
    auto* p =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(destino->pixels) + ptrdiff_t(y) * destino->pitch);
    for (int x = x0; x < x1; ++x) {
      const uint32_t v = p[x];
      p[x] = (v & alto) | (uint32_t{r[(v >> 16) & 0xFF]} << 16) | (uint32_t{g[(v >> 8) & 0xFF]} << 8) |
             b[v & 0xFF];
    }
  }
}

}  // namespace brumelio
