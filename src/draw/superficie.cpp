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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
  // A display-size fill goes straight to memory: reading in every line of
  // it first, as plain stores do, would double the traffic, and little of
  // it is read again soon.
  constexpr int64_t GRANDE = 4 << 20;  // bytes
  if (int64_t{s->w} * s->h * 4 >= GRANDE) {
    const __m128i vv = _mm_set1_epi32(int(v));
    for (int y = 0; y < s->h; ++y) {
      uint32_t* f = row(s, y);
      int x = 0;
      for (; x < s->w && (reinterpret_cast<uintptr_t>(f + x) & 15) != 0; ++x) f[x] = v;
      for (; x + 4 <= s->w; x += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(f + x), vv);
      for (; x < s->w; ++x) f[x] = v;
    }
    _mm_sfence();
    return;
  }
#endif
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

namespace {

// One row blended onto an opaque target, each pixel as the blit's own rule
// has it: alpha 0 leaves the target, 255 replaces it, anything between is
// mezclar_opaco. The alpha is the source's (or 255 for an opaque source)
// times the surface alpha `mod`. Four pixels at a time in 16-bit lanes,
// with the same rounding, so every pixel comes out as the one-by-one loop
// gives it.
void mezclar_fila_opaca(const uint32_t* s, uint32_t* d, int64_t w, bool src_alfa, uint32_t mod) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128i cero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), alfa_d = _mm_set1_epi32(int(ALPHA_MASK));
  const __m128i mod32 = _mm_set1_epi32(int(mod)), opaca = _mm_set1_epi32(255);
  // x / 255 rounded, in 16-bit lanes: every x here is at most 255 * 255.
  auto div255x8 = [&](__m128i x) {
    x = _mm_add_epi16(x, k128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= w; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i a = src_alfa ? _mm_srli_epi32(sp, 24) : opaca;  // one alpha per 32-bit lane
    if (mod != 255) a = div255x8(_mm_mullo_epi16(a, mod32));
    // The alpha in each channel's lane: pixels 0-1 and 2-3.
    const __m128i a16 = _mm_packs_epi32(a, a);
    const __m128i aa = _mm_unpacklo_epi16(a16, a16);
    const __m128i a_lo = _mm_unpacklo_epi32(aa, aa), a_hi = _mm_unpackhi_epi32(aa, aa);
    auto mezcla = [&](__m128i s16, __m128i d16, __m128i a8) {
      return div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a8), _mm_mullo_epi16(d16, _mm_sub_epi16(k255, a8))));
    };
    const __m128i lo = mezcla(_mm_unpacklo_epi8(sp, cero), _mm_unpacklo_epi8(dp, cero), a_lo);
    const __m128i hi = mezcla(_mm_unpackhi_epi8(sp, cero), _mm_unpackhi_epi8(dp, cero), a_hi);
    __m128i r = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), rgb), _mm_and_si128(dp, alfa_d));
    const __m128i llena = _mm_cmpeq_epi32(a, opaca), nula = _mm_cmpeq_epi32(a, cero);
    r = _mm_or_si128(_mm_and_si128(llena, _mm_and_si128(sp, rgb)), _mm_andnot_si128(llena, r));
    r = _mm_or_si128(_mm_and_si128(nula, dp), _mm_andnot_si128(nula, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
  }
#endif
  for (; i < w; ++i) {
    uint32_t a = src_alfa ? s[i] >> 24 : 255;
    if (mod != 255) a = div255(a * mod);
    if (a == 0) continue;
    d[i] = a == 255 ? s[i] & 0x00FFFFFFu : mezclar_opaco(s[i], d[i], a);
  }
}

}  // namespace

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
    if (!dst_alfa) {
      mezclar_fila_opaca(s, d, w, src_alfa, mod);
      continue;
    }
    for (int64_t i = 0; i < w; ++i) {
      uint32_t a = src_alfa ? s[i] >> 24 : 255;
      if (mod != 255) a = div255(a * mod);
      if (a == 0) continue;
      d[i] = mezclar_sobre(s[i], d[i], a);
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
