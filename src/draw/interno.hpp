#pragma once
// Inside the drawing layer: checks, spans and the blend arithmetic shared by
// the blits, the silhouette and the scaler. Other code uses draw/pixeles.hpp.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "draw/color.hpp"
#include "draw/dibujo.hpp"
#include "draw/pixeles.hpp"

namespace brumelio::dib::detalle {

// Checks the surface and tells whether it is the alpha kind.
bool con_alfa(const SDL_Surface* s);

// Raises dib::Error with the media layer's own reason.
[[noreturn]] void fallo(const std::string& que);

// Writes `v` over columns x0..x1 (both included) of row y, clipped.
inline void tramo(SDL_Surface* s, int64_t y, int64_t x0, int64_t x1, uint32_t v) {
  if (y < 0 || y >= s->h) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, s->w - 1);
  if (x0 > x1) return;
  uint32_t* p = row(s, static_cast<int>(y));
  std::fill(p + x0, p + x1 + 1, v);
}

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
constexpr uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Alpha of a source of alpha `a` laid over a target of alpha `da`.
constexpr uint32_t sobre_alfa(uint32_t a, uint32_t da) { return a + div255(da * (255 - a)); }

// Source pixel `s` of alpha `a` (0..255) blended onto an opaque pixel `d`.
inline uint32_t mezclar_opaco(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t na = 255 - a;
  uint32_t r = div255(((s >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na);
  uint32_t g = div255(((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na);
  uint32_t b = div255((s & 0xFF) * a + (d & 0xFF) * na);
  return (d & ALPHA_MASK) | (r << 16) | (g << 8) | b;
}

// Porter-Duff over: source colour of `s` with alpha `a` onto the ARGB pixel `d`.
inline uint32_t mezclar_sobre(uint32_t s, uint32_t d, uint32_t a) {
  if (a == 0) return d;
  if (a == 255) return (s & 0x00FFFFFFu) | ALPHA_MASK;
  const uint32_t da = d >> 24;
  if (da == 0) return (s & 0x00FFFFFFu) | (a << 24);
  if (da == 255) return mezclar_opaco(s, d, a) | ALPHA_MASK;
  // Colour weights: source a * 255, target da * (255 - a); their sum is the
  // new alpha times 255, before rounding.
  const uint32_t ws = a * 255, wd = da * (255 - a), suma = ws + wd;
  auto canal = [&](int desp) {
    return (((s >> desp) & 0xFF) * ws + ((d >> desp) & 0xFF) * wd + suma / 2) / suma;
  };
  return (sobre_alfa(a, da) << 24) | (canal(16) << 16) | (canal(8) << 8) | canal(0);
}

}  // namespace brumelio::dib::detalle
