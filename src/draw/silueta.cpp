// The black silhouette behind a figure's one-pixel outline.
//
// Blitting the figure onto a transparent canvas at each offset and then
// taking the per-channel minimum with opaque black leaves black pixels whose
// alpha is the figure's alphas at those offsets laid over each other in
// order, a + round(below * (255 - a) / 255) each time. That alpha is computed
// straight here, with the blit's own arithmetic, in one pass over the canvas
// that reads the figure where it lies: nothing is allocated.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "draw/dibujo.hpp"
#include "draw/interno.hpp"
#include "draw/pixeles.hpp"

namespace brumelio::dib {

using namespace detalle;

namespace {

// At most this many offsets are read straight from the figure's rows; more
// take the checked road everywhere (no caller has more than eight).
constexpr int DIRECTOS_MAX = 8;

// Canvas columns x..fin-1 of one row where every offset reads inside the
// figure: fuente[k][x + desp[k]] is what offset k lays on column x.
template <int N>
void tramo_directo(uint32_t* d, int x, int fin, const uint32_t* const* fuente, const int* desp, int n) {
  if constexpr (N > 0) n = N;  // known counts unroll
#if defined(__SSE2__)
  // Eight pixels at a time in 16-bit lanes: every value fits.
  const __m128i cero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  auto ocho = [&](int x8) {
    __m128i a = cero;
    for (int k = 0; k < n; ++k) {
      const uint32_t* p = fuente[k] + (x8 + desp[k]);
      const __m128i lo = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 24);
      const __m128i hi = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), 24);
      const __m128i sa = _mm_packs_epi32(lo, hi);
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k255, sa)), k128);
      t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      a = _mm_add_epi16(sa, t);
    }
    // Black with that alpha: a << 24 in each pixel word.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x8), _mm_slli_epi32(_mm_unpacklo_epi16(cero, a), 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x8 + 4), _mm_slli_epi32(_mm_unpackhi_epi16(cero, a), 8));
  };
  if (fin - x >= 8) {
    for (; x + 8 <= fin; x += 8) ocho(x);
    // The last few again with the eight that end the span: the same values.
    if (x < fin) ocho(fin - 8);
    return;
  }
#endif
  for (; x < fin; ++x) {
    uint32_t a = 0;
    for (int k = 0; k < n; ++k) a = sobre_alfa(fuente[k][x + desp[k]] >> 24, a);
    d[x] = a << 24;
  }
}

// The same for columns whose reads may fall outside the figure's columns:
// those lay nothing down.
void tramo_comprobado(uint32_t* d, int x, int fin, const uint32_t* const* fuente, const int* desp, int n,
                      int w) {
  for (; x < fin; ++x) {
    uint32_t a = 0;
    for (int k = 0; k < n; ++k) {
      const int sx = x + desp[k];
      if (sx >= 0 && sx < w) a = sobre_alfa(fuente[k][sx] >> 24, a);
    }
    d[x] = a << 24;
  }
}

}  // namespace

void silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets, SDL_Surface* out) {
  const bool alfa = con_alfa(figure);
  if (!con_alfa(out) || out->w != figure->w || out->h != figure->h)
    throw Error("a silhouette goes into an alpha surface of its figure's size");
  if (out == figure) throw Error("a silhouette cannot be drawn over its own figure");
  Uint8 mod = 255;
  SDL_GetSurfaceAlphaMod(const_cast<SDL_Surface*>(figure), &mod);
  const int w = figure->w, h = figure->h;

  // The alpha a pixel of the figure lays down when blitted: its own (255 on
  // an opaque figure) times the surface alpha.
  auto alfa_de = [&](uint32_t p) {
    const uint32_t a = alfa ? p >> 24 : 255;
    return mod == 255 ? a : div255(a * mod);
  };
  // The checked road, for columns xa..xb-1 of row y and any offsets: each
  // offset laid over the row in turn, where it reads inside the figure.
  auto tramo_general = [&](uint32_t* d, int y, int xa, int xb) {
    std::fill(d + xa, d + xb, 0u);
    for (const SDL_Point& o : offsets) {
      const int64_t sy = int64_t{y} - o.y;
      if (sy < 0 || sy >= h) continue;
      const int ini = int(std::max<int64_t>(xa, o.x)), fin = int(std::min<int64_t>(xb, int64_t{w} + o.x));
      if (ini >= fin) continue;
      const uint32_t* f = row(figure, int(sy)) + (ini - o.x);  // the figure pixel under column ini
      for (int x = ini; x < fin; ++x) d[x] = sobre_alfa(alfa_de(f[x - ini]), d[x] >> 24) << 24;
    }
  };

  // Offsets as far as the figure's size (64-bit: any offset may be given);
  // an offset past that reads outside everywhere and lays nothing down.
  bool cerca = true;
  for (const SDL_Point& o : offsets) cerca = cerca && std::llabs(o.x) < w && std::llabs(o.y) < h;
  const int n = int(offsets.size());
  if (!alfa || mod != 255 || n > DIRECTOS_MAX || !cerca) {
    // Rare kinds and reaches.
    for (int y = 0; y < h; ++y) tramo_general(row(out, y), y, 0, w);
    return;
  }

  // Each row: the offsets that read one of the figure's rows, in order (the
  // others lay nothing down), then straight where all of them read inside
  // its columns, checked at either end.
  const uint32_t* fuente[DIRECTOS_MAX];
  int desp[DIRECTOS_MAX];
  for (int y = 0; y < h; ++y) {
    uint32_t* d = row(out, y);
    int m = 0, x0 = 0, x1 = w;
    for (const SDL_Point& o : offsets) {
      const int sy = y - o.y;
      if (sy < 0 || sy >= h) continue;
      fuente[m] = row(figure, sy);
      desp[m++] = -o.x;
      x0 = std::max(x0, o.x);
      x1 = std::min(x1, w + o.x);
    }
    if (x0 >= x1) {
      tramo_comprobado(d, 0, w, fuente, desp, m, w);
      continue;
    }
    tramo_comprobado(d, 0, x0, fuente, desp, m, w);
    switch (m) {
      case 4: tramo_directo<4>(d, x0, x1, fuente, desp, m); break;
      case 8: tramo_directo<8>(d, x0, x1, fuente, desp, m); break;
      default: tramo_directo<0>(d, x0, x1, fuente, desp, m); break;
    }
    tramo_comprobado(d, x1, w, fuente, desp, m, w);
  }
}

SuperficiePtr silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets) {
  con_alfa(figure);
  auto out = new_alpha(figure->w, figure->h);
  silhouette(figure, offsets, out.get());
  return out;
}

}  // namespace brumelio::dib
