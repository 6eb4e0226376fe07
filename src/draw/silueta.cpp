// The black silhouette behind a figure's one-pixel outline.
//
// Blitting the figure onto a transparent canvas at each offset and then
// taking the per-channel minimum with opaque black leaves black pixels whose
// alpha is the over-composition of the figure's alphas at those offsets; the
// fast path computes that alpha directly, with the blit's own arithmetic, in
// one pass over the figure's alpha plane.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "draw/dibujo.hpp"
#include "draw/pixeles.hpp"

namespace brumelio::dib {

using namespace detalle;

SuperficiePtr silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets) {
  auto out = new_alpha(figure->w, figure->h);
  silhouette(figure, offsets, out.get());
  return out;
}

void silhouette(const SDL_Surface* figure, std::span<const SDL_Point> offsets, SDL_Surface* out) {
  const bool alfa = con_alfa(figure);
  if (!con_alfa(out) || out->w != figure->w || out->h != figure->h)
    throw Error("silhouette: the target must be an alpha surface of the figure's size");
  Uint8 mod = 255;
  SDL_GetSurfaceAlphaMod(const_cast<SDL_Surface*>(figure), &mod);
  int64_t margen = 0;  // the farthest offset (64-bit: any int's size fits)
  for (const SDL_Point& o : offsets)
    margen = std::max({margen, int64_t{std::llabs(o.x)}, int64_t{std::llabs(o.y)}});
  constexpr int MARGEN_MAX = 4;
  if (!alfa || mod != 255 || margen > MARGEN_MAX) {
    // Rare kinds take the plain road.
    fill(out, {0, 0, 0, 0});
    for (const SDL_Point& o : offsets) blit(figure, out, {double(o.x), double(o.y)});
    fill_min(out, {0, 0, 0, 255});
    return;
  }

  // The figure's alphas with a transparent margin all round, so that every
  // offset reads inside the plane (and 16 bytes of slack for vector loads).
  const int w = figure->w, h = figure->h, ancho = w + 2 * int(margen);
  std::vector<uint8_t> plano(size_t(ancho) * size_t(h + 2 * margen) + 16, 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* f = fila(figure, y);
    uint8_t* p = plano.data() + size_t(y + margen) * ancho + margen;
    for (int x = 0; x < w; ++x) p[x] = uint8_t(f[x] >> 24);
  }
  // Alpha of the pixel (x, y) of the figure blitted at offset o.
  auto muestra = [&](const SDL_Point& o, int x, int y) {
    return plano.data() + size_t(y - o.y + margen) * ancho + (x - o.x + margen);
  };

  for (int y = 0; y < h; ++y) {
    uint32_t* d = fila(out, y);
    int x = 0;
#if defined(__SSE2__)
    // Eight pixels at a time in 16-bit lanes: every value fits.
    const __m128i cero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    for (; x + 8 <= w; x += 8) {
      __m128i a = cero;
      for (const SDL_Point& o : offsets) {
        const __m128i sa =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(muestra(o, x, y))), cero);
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(k255, sa)), k128);
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        a = _mm_add_epi16(sa, t);
      }
      // Black with that alpha: a << 24 in each pixel word.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_slli_epi32(_mm_unpacklo_epi16(cero, a), 8));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), _mm_slli_epi32(_mm_unpackhi_epi16(cero, a), 8));
    }
#endif
    for (; x < w; ++x) {
      uint32_t a = 0;
      for (const SDL_Point& o : offsets) a = sobre_alfa(*muestra(o, x, y), a);
      d[x] = a << 24;
    }
  }
}

}  // namespace brumelio::dib
