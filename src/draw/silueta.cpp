// The black silhouette behind a figure's one-pixel outline.
//
// Blitting the figure onto a transparent canvas at each offset and then
// taking the per-channel minimum with opaque black leaves black pixels whose
// alpha is the over-composition of the figure's alphas at those offsets; the
// fast path computes that alpha directly, with the blit's own arithmetic.

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "draw/dibujo.hpp"
#include "draw/pixeles.hpp"

namespace brumelio::dib {

using namespace detalle;

namespace {

// d[i] = black with alpha over(alpha of s[i], alpha of d[i]).
void componer_fila(const uint32_t* s, uint32_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i k255 = _mm_set1_epi32(255), k128 = _mm_set1_epi32(128);
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), 24);
    const __m128i da = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)), 24);
    // Every value fits in 16 bits, so 16-bit products on 32-bit lanes are exact.
    __m128i t = _mm_add_epi32(_mm_mullo_epi16(da, _mm_sub_epi32(k255, a)), k128);
    t = _mm_srli_epi32(_mm_add_epi32(t, _mm_srli_epi32(t, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_slli_epi32(_mm_add_epi32(a, t), 24));
  }
#endif
  for (; i < n; ++i) d[i] = sobre_alfa(s[i] >> 24, d[i] >> 24) << 24;
}

}  // namespace

SuperficiePtr silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets) {
  const bool alfa = con_alfa(figure);
  auto out = new_alpha(figure->w, figure->h);
  Uint8 mod = 255;
  SDL_GetSurfaceAlphaMod(const_cast<SDL_Surface*>(figure), &mod);
  if (!alfa || mod != 255) {
    // Rare kinds take the plain road.
    for (const SDL_Point& o : offsets) blit(figure, out.get(), {double(o.x), double(o.y)});
    fill_min(out.get(), {0, 0, 0, 255});
    return out;
  }
  const int w = figure->w, h = figure->h;
  for (const SDL_Point& o : offsets) {
    // Target columns and rows that the shifted figure covers.
    const int64_t x0 = std::max<int64_t>(0, o.x), x1 = std::min<int64_t>(w, int64_t{w} + o.x);
    const int64_t y0 = std::max<int64_t>(0, o.y), y1 = std::min<int64_t>(h, int64_t{h} + o.y);
    for (int64_t y = y0; x0 < x1 && y < y1; ++y)
      componer_fila(fila(figure, int(y - o.y)) + (x0 - o.x), fila(out.get(), int(y)) + x0, int(x1 - x0));
  }
  return out;
}

}  // namespace brumelio::dib
