// Surfaces, pixels, fills, blits, mirror, rotation and placement.

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "draw/interno.hpp"

namespace brumelio::dib {

namespace detalle {

bool con_alfa(const SDL_Surface* s) {
  if (!s) throw Error("drawing on a null surface");
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return true;
  if (s->format->format == SDL_PIXELFORMAT_RGB888) return false;
  throw Error(std::string("surface format not supported by the drawing layer: ") +
              SDL_GetPixelFormatName(s->format->format));
}

void fallo(const std::string& que) { throw Error(que + ": " + SDL_GetError()); }

}  // namespace detalle

using namespace detalle;

namespace {

// From this size on, pixel memory is asked for in huge pages.
constexpr size_t kBytesGrande = size_t{4} << 20;
constexpr uintptr_t kPaginaGrande = uintptr_t{2} << 20;

// The pixels of a big surface (a level picture or texture, up to hundreds of
// megabytes). SDL would zero them page by page as it makes them, paying one
// page fault per 4 KB, which was most of the time of a level build. Fresh
// zeroed memory advised into huge pages faults once per 2 MB instead.
SuperficiePtr nueva_grande(int w, int h, Uint32 formato, size_t bytes) {
  // Through SDL's allocator, which SDL_FreeSurface will free it with; big
  // blocks come fresh from the kernel, untouched.
  void* pixeles = SDL_calloc(bytes, 1);
  if (!pixeles)
    throw Error("out of memory for a " + std::to_string(w) + " x " + std::to_string(h) + " surface");
  const uintptr_t inicio = (reinterpret_cast<uintptr_t>(pixeles) + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
  const uintptr_t fin = (reinterpret_cast<uintptr_t>(pixeles) + bytes) & ~(kPaginaGrande - 1);
  if (fin > inicio) madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE);  // only advice
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixeles, w, h, 32, w * 4, formato);
  if (!s) {
    SDL_free(pixeles);
    fallo("SDL_CreateRGBSurfaceWithFormatFrom");
  }
  // Hand the pixels to the surface: without the borrowed-memory flag,
  // SDL_FreeSurface releases them with SDL_free.
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return SuperficiePtr(s);
}

SuperficiePtr nueva(int w, int h, Uint32 formato) {
  if (w < 0 || h < 0) throw Error("surface of negative size");
  const size_t bytes = size_t(w) * size_t(h) * 4;
  if (bytes >= kBytesGrande && w <= std::numeric_limits<int>::max() / 4)
    return nueva_grande(w, h, formato, bytes);
  SuperficiePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, formato));
  if (!s) fallo("SDL_CreateRGBSurfaceWithFormat");
  return s;
}

}  // namespace

SuperficiePtr new_alpha(int w, int h) {
  auto s = nueva(w, h, SDL_PIXELFORMAT_ARGB8888);  // SDL zeroes it: transparent
  if (SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND) != 0) fallo("SDL_SetSurfaceBlendMode");
  return s;
}

SuperficiePtr new_opaque(int w, int h) { return nueva(w, h, SDL_PIXELFORMAT_RGB888); }

bool has_alpha(const SDL_Surface* s) { return con_alfa(s); }

SuperficiePtr copy(const SDL_Surface* s) {
  auto r = con_alfa(s) ? new_alpha(s->w, s->h) : new_opaque(s->w, s->h);
  for (int y = 0; y < s->h; ++y) std::memcpy(row(r.get(), y), row(s, y), size_t(s->w) * 4);
  Uint8 a = 255;
  SDL_GetSurfaceAlphaMod(const_cast<SDL_Surface*>(s), &a);
  set_alpha(r.get(), a);
  return r;
}

Color get_pixel(const SDL_Surface* s, int x, int y) {
  const bool alfa = con_alfa(s);
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  const uint32_t p = row(s, y)[x];
  return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), alfa ? uint8_t(p >> 24) : uint8_t(255)};
}

void set_pixel(SDL_Surface* s, int x, int y, Color c) {
  const bool alfa = con_alfa(s);
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  row(s, y)[x] = pixel_word(c, alfa);
}

void set_alpha(SDL_Surface* s, int alpha) {
  con_alfa(s);
  if (SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(std::clamp(alpha, 0, 255))) != 0)
    fallo("SDL_SetSurfaceAlphaMod");
}

// ---- fills ----

void fill(SDL_Surface* s, Color c) {
  const uint32_t v = pixel_word(c, con_alfa(s));
  for (int y = 0; y < s->h; ++y) std::fill_n(row(s, y), s->w, v);
}

void fill_min(SDL_Surface* s, Color c) {
  const bool alfa = con_alfa(s);
  // Byte order of a pixel word in memory (little-endian): b, g, r, a.
  const uint8_t tope[4] = {c.b, c.g, c.r, alfa ? c.a : uint8_t(255)};
  for (int y = 0; y < s->h; ++y) {
    uint8_t* p = reinterpret_cast<uint8_t*>(row(s, y));
    const int n = s->w * 4;
    for (int i = 0; i < n; ++i) p[i] = std::min(p[i], tope[i & 3]);
  }
}

// ---- blits ----

void blit(const SDL_Surface* src, SDL_Surface* dst, Pt at, const SDL_Rect* area) {
  const bool src_alfa = con_alfa(src);
  const bool dst_alfa = con_alfa(dst);

  // The source window, clipped to the source.
  int64_t sx = 0, sy = 0, w = src->w, h = src->h;
  if (area) {
    sx = area->x;
    sy = area->y;
    w = area->w;
    h = area->h;
    if (sx < 0) {
      w += sx;
      sx = 0;
    }
    if (sy < 0) {
      h += sy;
      sy = 0;
    }
    w = std::min<int64_t>(w, src->w - sx);
    h = std::min<int64_t>(h, src->h - sy);
  }
  // Its place on the target, clipped to the target.
  int64_t dx = a_entero(at.x), dy = a_entero(at.y);
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min<int64_t>(w, dst->w - dx);
  h = std::min<int64_t>(h, dst->h - dy);
  if (w <= 0 || h <= 0) return;

  Uint8 mod = 255;
  SDL_GetSurfaceAlphaMod(const_cast<SDL_Surface*>(src), &mod);

  for (int64_t j = 0; j < h; ++j) {
    const uint32_t* s = row(src, int(sy + j)) + sx;
    uint32_t* d = row(dst, int(dy + j)) + dx;
    if (!src_alfa && mod == 255) {
      if (dst_alfa) {
        for (int64_t i = 0; i < w; ++i) d[i] = s[i] | ALPHA_MASK;
      } else {
        std::memcpy(d, s, size_t(w) * 4);
      }
      continue;
    }
    for (int64_t i = 0; i < w; ++i) {
      uint32_t a = src_alfa ? s[i] >> 24 : 255;
      if (mod != 255) a = div255(a * mod);
      if (a == 0) continue;
      d[i] = dst_alfa ? mezclar_sobre(s[i], d[i], a)
                      : (a == 255 ? s[i] & 0x00FFFFFFu : mezclar_opaco(s[i], d[i], a));
    }
  }
}

// ---- transforms ----

void mirror(SDL_Surface* s) {
  con_alfa(s);
  for (int y = 0; y < s->h; ++y) std::reverse(row(s, y), row(s, y) + s->w);
}

SuperficiePtr rotate(const SDL_Surface* s, double degrees) {
  const bool alfa = con_alfa(s);
  double g = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
  if (g < 0) g += 360.0;
  // Quarter turns get exact sines so that they are exact permutations.
  double sn, cs;
  if (g == 0.0) {
    sn = 0;
    cs = 1;
  } else if (g == 90.0) {
    sn = 1;
    cs = 0;
  } else if (g == 180.0) {
    sn = 0;
    cs = -1;
  } else if (g == 270.0) {
    sn = -1;
    cs = 0;
  } else {
    const double rad = g * M_PI / 180.0;
    sn = std::sin(rad);
    cs = std::cos(rad);
  }
  const int w = s->w, h = s->h;
  const int nw = a_entero(w * std::fabs(cs) + h * std::fabs(sn));
  const int nh = a_entero(w * std::fabs(sn) + h * std::fabs(cs));
  auto r = new_alpha(nw, nh);
  const uint32_t relleno = alfa ? 0 : ALPHA_MASK;  // opaque sources land opaque
  for (int j = 0; j < nh; ++j) {
    uint32_t* d = row(r.get(), j);
    const double yp = j + 0.5 - nh / 2.0;
    for (int i = 0; i < nw; ++i) {
      const double xp = i + 0.5 - nw / 2.0;
      // Back from the turned picture (y down, counter-clockwise on screen).
      const double u = xp * cs - yp * sn + w / 2.0;
      const double v = xp * sn + yp * cs + h / 2.0;
      if (u < 0 || v < 0 || u >= w || v >= h) continue;
      d[i] = row(s, int(v))[int(u)] | relleno;
    }
  }
  return r;
}

SDL_Rect place(int w, int h, Anchor anchor, Pt at) {
  const int64_t x = a_entero(std::round(at.x));  // std::round: halves away from zero
  const int64_t y = a_entero(std::round(at.y));
  int64_t left = x, top = y;
  switch (anchor) {
    case Anchor::TopLeft:
    case Anchor::MidLeft:
    case Anchor::BottomLeft: break;
    case Anchor::MidTop:
    case Anchor::Center:
    case Anchor::MidBottom: left = x - w / 2; break;
    case Anchor::TopRight:
    case Anchor::MidRight:
    case Anchor::BottomRight: left = x - w; break;
  }
  switch (anchor) {
    case Anchor::TopLeft:
    case Anchor::MidTop:
    case Anchor::TopRight: break;
    case Anchor::MidLeft:
    case Anchor::Center:
    case Anchor::MidRight: top = y - h / 2; break;
    case Anchor::BottomLeft:
    case Anchor::MidBottom:
    case Anchor::BottomRight: top = y - h; break;
  }
  auto a_int = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {a_int(left), a_int(top), w, h};
}

}  // namespace brumelio::dib
