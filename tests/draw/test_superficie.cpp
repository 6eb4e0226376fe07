// Blits, fills, mirror, rotation, placement, silhouette, scaling and text.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "base/recursos.hpp"
#include "comun.hpp"
#include "comun/fuente_prueba.hpp"
#include "draw/dibujo.hpp"
#include "draw/escala.hpp"
#include "draw/escala_nucleos.hpp"

namespace brumelio {
namespace {

using prueba::iguales;
using prueba::pintados;
using prueba::ruido;

// Each channel may differ by 1 so that rounding inside the blend is not a failure. `que` labels
// which check failed.
void cerca(Color a, Color b, const char* que) {
  EXPECT_LE(std::abs(a.r - b.r), 1) << que;
  EXPECT_LE(std::abs(a.g - b.g), 1) << que;
  EXPECT_LE(std::abs(a.b - b.b), 1) << que;
  EXPECT_LE(std::abs(a.a - b.a), 1) << que;
}

// ---- blits ----

// One source pixel of (200, 100, 0) with alpha a onto (0, 50, 200).
TEST(Blit, MezclaPorAlfaSobreOpaco) {
  struct Caso {
    uint8_t alfa;
    Color esperado;
  };
  // With alpha 128 (about half), each channel lands near the midpoint: red (200 + 0) / 2 = 100,
  // green (100 + 50) / 2 = 75, blue (0 + 200) / 2 = 100. The result is always opaque, because the
  // destination has no alpha.
  const Caso casos[] = {
      {0, {0, 50, 200, 255}},
      {128, {100, 75, 100, 255}},
      {255, {200, 100, 0, 255}},
  };
  for (const Caso& c : casos) {
    auto src = dib::new_alpha(1, 1);
    dib::set_pixel(src.get(), 0, 0, {200, 100, 0, c.alfa});
    auto dst = dib::new_opaque(1, 1);
    dib::fill(dst.get(), {0, 50, 200});
    dib::blit(src.get(), dst.get(), {0, 0});
    cerca(dib::get_pixel(dst.get(), 0, 0), c.esperado, "sobre opaco");
    // At the two ends of the alpha range the blend must be exact, not only within 1.
    if (c.alfa == 0 || c.alfa == 255) {
      EXPECT_EQ(dib::get_pixel(dst.get(), 0, 0), c.esperado);
    }
  }
}

TEST(Blit, PorterDuffSobreAlfa) {
  struct Caso {
    Color src, dst, esperado;
  };
  // In the last case the colour is the alpha-weighted mix over the new alpha. Red: (200 * 0.5 + 0)
  // / 0.75 ≈ 133. Green: (100 * 0.5 + 50 * 0.5 * 0.5) / 0.75 ≈ 83.
  const Caso casos[] = {
      {{200, 100, 0, 0}, {0, 50, 200, 77}, {0, 50, 200, 77}},        // transparent: unchanged
      {{200, 100, 0, 255}, {0, 50, 200, 77}, {200, 100, 0, 255}},    // opaque: replaces, alpha 255
      {{200, 100, 0, 128}, {0, 50, 200, 0}, {200, 100, 0, 128}},     // onto nothing: itself
      {{200, 100, 0, 128}, {0, 50, 200, 255}, {100, 75, 100, 255}},  // onto opaque: the plain blend
      {{200, 100, 0, 128}, {0, 50, 200, 128}, {133, 83, 67, 192}},   // 0.5 + 0.5 * 0.5 = 0.75
  };
  for (const Caso& c : casos) {
    auto src = dib::new_alpha(1, 1);
    dib::set_pixel(src.get(), 0, 0, c.src);
    auto dst = dib::new_alpha(1, 1);
    dib::set_pixel(dst.get(), 0, 0, c.dst);
    dib::blit(src.get(), dst.get(), {0, 0});
    cerca(dib::get_pixel(dst.get(), 0, 0), c.esperado, "sobre alfa");
  }
}

TEST(Blit, AlfaDeSuperficie) {
  // On an alpha source it multiplies the pixel's alpha.
  auto src = dib::new_alpha(1, 1);
  dib::set_pixel(src.get(), 0, 0, {200, 100, 0, 255});
  // A pixel alpha of 255 times a surface alpha of 128 gives the same half blend as a pixel alpha
  // of 128 in the first blit test.
  dib::set_alpha(src.get(), 128);
  auto dst = dib::new_opaque(1, 1);
  dib::fill(dst.get(), {0, 50, 200});
  dib::blit(src.get(), dst.get(), {0, 0});
  cerca(dib::get_pixel(dst.get(), 0, 0), {100, 75, 100, 255}, "alfa por alfa");
  // On an opaque source it is the blend factor.
  auto op = dib::new_opaque(1, 1);
  dib::fill(op.get(), {200, 100, 0});
  dib::set_alpha(op.get(), 128);
  dib::fill(dst.get(), {0, 50, 200});
  dib::blit(op.get(), dst.get(), {0, 0});
  cerca(dib::get_pixel(dst.get(), 0, 0), {100, 75, 100, 255}, "opaca con alfa");
  // The destination is not refilled here, so it still holds the previous blend. With surface alpha
  // 0 that value must stay as it was.
  dib::set_alpha(op.get(), 0);
  dib::blit(op.get(), dst.get(), {0, 0});
  cerca(dib::get_pixel(dst.get(), 0, 0), {100, 75, 100, 255}, "alfa 0 no cambia nada");
}

TEST(Blit, OpacaReemplazaYRecorta) {
  auto src = dib::new_opaque(4, 4);
  dib::fill(src.get(), {9, 8, 7});
  dib::set_pixel(src.get(), 3, 3, {1, 2, 3});
  auto dst = dib::new_alpha(6, 6);
  // Source columns 2 and 3 land on destination columns 0 and 1. Source rows 0 to 2 land on rows 3
  // to 5. Source row 3, which holds the marked pixel, would fall on row 6 and is clipped.
  dib::blit(src.get(), dst.get(), {-2.9, 3.9});  // truncated: (-2, 3)
  EXPECT_EQ(dib::get_pixel(dst.get(), 0, 3), (Color{9, 8, 7, 255}));
  // (1, 5) comes from source (3, 2), which is plain fill. An opaque source gives alpha 255 even on
  // an alpha destination.
  EXPECT_EQ(dib::get_pixel(dst.get(), 1, 5), (Color{9, 8, 7, 255}));
  // Column 2 lies past the source's right edge after the shift, so it keeps the new surface's
  // transparent black.
  EXPECT_EQ(dib::get_pixel(dst.get(), 2, 3), (Color{0, 0, 0, 0}));
  EXPECT_EQ(dib::get_pixel(dst.get(), 0, 2), (Color{0, 0, 0, 0}));
  // A window of the source replaces only its own size.
  auto o = dib::new_opaque(6, 6);
  // The window covers source pixels (2, 2) to (3, 3). Placed at (1, 1), it covers destination (1,
  // 1) to (2, 2), so the marked source pixel (3, 3) lands on (2, 2).
  const SDL_Rect ventana{2, 2, 2, 2};
  dib::blit(src.get(), o.get(), {1, 1}, &ventana);
  EXPECT_EQ(dib::get_pixel(o.get(), 1, 1), (Color{9, 8, 7, 255}));
  EXPECT_EQ(dib::get_pixel(o.get(), 2, 2), (Color{1, 2, 3, 255}));
  // Outside the 2 x 2 window, the new opaque surface keeps its black.
  EXPECT_EQ(dib::get_pixel(o.get(), 3, 3), (Color{0, 0, 0, 255}));
  // Three of the window's four pixels are fill and the fourth is the mark, so exactly 3 pixels
  // carry the fill colour.
  EXPECT_EQ(pintados(o.get(), {9, 8, 7, 255}).size(), 3u);
}

// ---- fills ----

TEST(Relleno, MinimoPorCanalConservaElAlfa) {
  auto s = dib::new_alpha(2, 1);
  dib::set_pixel(s.get(), 0, 0, {200, 50, 100, 77});
  dib::set_pixel(s.get(), 1, 0, {0, 0, 0, 0});
  // The minimum runs on every channel, alpha included. min(77, 255) keeps 77, and the transparent
  // pixel stays all zero.
  dib::fill_min(s.get(), {0, 0, 0, 255});
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 0), (Color{0, 0, 0, 77}));
  EXPECT_EQ(dib::get_pixel(s.get(), 1, 0), (Color{0, 0, 0, 0}));
  dib::set_pixel(s.get(), 0, 0, {200, 50, 100, 77});
  dib::fill_min(s.get(), {100, 100, 100, 50});
  // Per channel: min(200, 100) = 100, min(50, 100) = 50, min(100, 100) = 100, and alpha min(77,
  // 50) = 50.
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 0), (Color{100, 50, 100, 50}));
  auto o = dib::new_opaque(1, 1);
  dib::fill(o.get(), {200, 50, 100});
  // An opaque surface stays at alpha 255 even when the fill's alpha is 0. Only its colour channels
  // take the minimum.
  dib::fill_min(o.get(), {100, 100, 100, 0});
  EXPECT_EQ(dib::get_pixel(o.get(), 0, 0), (Color{100, 50, 100, 255}));
}

// ---- transforms ----

TEST(Espejo, ColumnaCVaAWMenosUnoMenosC) {
  // The odd width puts column 3 on the axis, where it must map to itself.
  auto s = dib::new_alpha(7, 3);
  ruido(s.get(), 3);
  auto antes = dib::copy(s.get());
  dib::mirror(s.get());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(dib::get_pixel(s.get(), x, y), dib::get_pixel(antes.get(), 6 - x, y));
}

TEST(Rotacion, TamanoDeLaCajaGiradaYEsquinasTransparentes) {
  struct Caso {
    int w, h;
    double grados;
    int ew, eh;
  };
  // The expected sizes are w|cos| + h|sin| by w|sin| + h|cos| with the fraction dropped. For 40 x
  // 85 at 20°: 37.59 + 29.07 = 66.66, giving 66, and 13.68 + 79.87 = 93.55, giving 93.
  const Caso casos[] = {{40, 85, 20, 66, 93}, {40, 165, 15, 81, 169}, {40, 165, -15, 81, 169},
                        {40, 85, 90, 85, 40}, {40, 85, 0, 40, 85},    {40, 85, 180, 40, 85}};
  for (const Caso& c : casos) {
    auto s = dib::new_alpha(c.w, c.h);
    dib::ellipse(s.get(), {255, 255, 255}, {0, 0, double(c.w), double(c.h)});
    auto r = dib::rotate(s.get(), c.grados);
    EXPECT_EQ(r->w, c.ew) << c.grados;
    EXPECT_EQ(r->h, c.eh) << c.grados;
    // The corners lie outside the ellipse, so they stay transparent. The centre lies inside it and
    // keeps the full white.
    EXPECT_EQ(dib::get_pixel(r.get(), 0, 0).a, 0);
    EXPECT_EQ(dib::get_pixel(r.get(), r->w - 1, r->h - 1).a, 0);
    EXPECT_EQ(dib::get_pixel(r.get(), r->w / 2, r->h / 2), (Color{255, 255, 255, 255}));
  }
}

TEST(Rotacion, PositivoGiraContraElReloj) {
  // A mark at the right end of a horizontal bar goes to the top at +90.
  auto s = dib::new_opaque(5, 3);
  dib::set_pixel(s.get(), 4, 1, {255, 0, 0});
  auto r = dib::rotate(s.get(), 90);
  ASSERT_EQ(r->w, 3);
  ASSERT_EQ(r->h, 5);
  // For a counter-clockwise quarter turn, (x, y) in a 5 x 3 surface goes to (y, 4 - x). The mark
  // at (4, 1) therefore lands at (1, 0).
  EXPECT_EQ(dib::get_pixel(r.get(), 1, 0), (Color{255, 0, 0, 255}));
  // Quarter turns are exact permutations.
  auto t = dib::new_alpha(6, 4);
  ruido(t.get(), 9);
  auto vuelta = dib::rotate(dib::rotate(dib::rotate(dib::rotate(t.get(), 90).get(), 90).get(), 90).get(), 90);
  EXPECT_TRUE(iguales(vuelta.get(), t.get()));
  auto a20 = dib::rotate(t.get(), 20);
  // -340° and 20° are the same angle modulo 360, and they must give identical pixels.
  auto a_menos = dib::rotate(t.get(), -340);
  EXPECT_TRUE(iguales(a20.get(), a_menos.get()));
}

TEST(Colocar, PuntoConNombreRedondeadoLejosDelCero) {
  struct Caso {
    dib::Anchor ancla;
    dib::Pt punto;
    SDL_Rect esperado;
  };
  // The point is rounded first and half the size is then taken off in whole pixels (81 / 2 = 40,
  // 20 / 2 = 10). So MidTop at 10.5 gives 11 - 40 = -29, whereas shifting first would give -30.
  // BottomRight at (100, 50) gives (100 - 81, 50 - 20) = (19, 30).
  const Caso casos[] = {
      {dib::Anchor::MidTop, {10.5, 2.5}, {11 - 40, 3, 81, 20}},
      {dib::Anchor::MidTop, {-10.5, -2.5}, {-11 - 40, -3, 81, 20}},
      {dib::Anchor::MidTop, {10.49, 2.51}, {10 - 40, 3, 81, 20}},
      {dib::Anchor::Center, {0, 0}, {-40, -10, 81, 20}},
      {dib::Anchor::TopLeft, {3.5, 4.4}, {4, 4, 81, 20}},
      {dib::Anchor::BottomRight, {100, 50}, {19, 30, 81, 20}},
      {dib::Anchor::MidBottom, {100, 50}, {60, 30, 81, 20}},
  };
  for (const Caso& c : casos) {
    const SDL_Rect r = dib::place(81, 20, c.ancla, c.punto);
    EXPECT_EQ(r.x, c.esperado.x) << c.punto.x;
    EXPECT_EQ(r.y, c.esperado.y) << c.punto.y;
    EXPECT_EQ(r.w, 81);
    EXPECT_EQ(r.h, 20);
  }
}

// ---- silhouette ----

// The plain road: blits at the offsets, then the minimum with opaque black.
SuperficiePtr silueta_a_mano(const SDL_Surface* f, std::span<const SDL_Point> desp) {
  // The canvas starts transparent. Each offset blits the figure again, so duplicate offsets
  // compose twice. An empty offset list leaves the canvas fully transparent.
  auto r = dib::new_alpha(f->w, f->h);
  for (const SDL_Point& d : desp) dib::blit(f, r.get(), {double(d.x), double(d.y)});
  // The opaque black minimum zeroes the colour and keeps each pixel's composed alpha.
  dib::fill_min(r.get(), {0, 0, 0, 255});
  return r;
}

// Every kind of figure and reach against the plain road: sizes about the
// vector widths, alphas of every value, opaque figures and surface alphas,
// offsets near and far, few and many.
TEST(Silueta, IgualQueBlitsYMinimo) {
  const SDL_Point lejos[] = {{5, -3}, {-6, 2}, {0, 0}};
  // The repeated offsets check that duplicates are laid over again, not merged.
  const SDL_Point repetidos[] = {{1, 0}, {1, 0}, {0, 2}, {-1, -1}, {1, 0}};
  const SDL_Point nueve[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  // The empty set must yield a fully transparent silhouette.
  const std::span<const SDL_Point> juegos[] = {dib::OFFSETS_4, dib::OFFSETS_8, lejos, repetidos, nueve, {}};
  const std::pair<int, int> tamanos[] = {{1, 1}, {2, 3}, {7, 5}, {8, 8}, {9, 2}, {10, 4}, {17, 11}, {37, 29}};
  // The seed moves on after each use, so every figure and every canvas gets different noise.
  uint32_t semilla = 5;
  for (auto [w, h] : tamanos)
    for (bool alfa : {true, false})
      for (int mod : {255, 140}) {
        auto fig = alfa ? dib::new_alpha(w, h) : dib::new_opaque(w, h);
        ruido(fig.get(), semilla++);  // every alpha, not only 0 and 255
        if (alfa) {
          // On alpha figures, the first ellipse cuts a hole of alpha 0 and the second lays alpha
          // 255. Both extremes then sit beside the noise.
          dib::ellipse(fig.get(), {0, 0, 0, 0}, {0, 0, w / 2.0, h / 2.0});
          dib::ellipse(fig.get(), {90, 200, 30, 255}, {w / 3.0, h / 3.0, w / 2.0, h / 2.0});
        }
        // A value of 255 leaves pixel alphas as they are. A value of 140 takes the surface-alpha
        // path.
        dib::set_alpha(fig.get(), mod);
        for (auto desp : juegos) {
          auto lenta = silueta_a_mano(fig.get(), desp);
          ASSERT_TRUE(iguales(dib::silhouette(fig.get(), desp).get(), lenta.get()))
              << w << "x" << h << (alfa ? " alpha" : " opaque") << " mod " << mod << ", " << desp.size()
              << " offsets";
          // Into a canvas that held something else: the same.
          auto lienzo = dib::new_alpha(w, h);
          // Noise in the canvas checks that silhouette overwrites every pixel rather than
          // compositing onto what was there.
          ruido(lienzo.get(), semilla++);
          dib::silhouette(fig.get(), desp, lienzo.get());
          ASSERT_TRUE(iguales(lienzo.get(), lenta.get())) << w << "x" << h << " into a used canvas";
        }
      }
  // Offsets at the ends of the int range leave the figure wholly outside.
  auto fig = dib::new_alpha(37, 29);
  ruido(fig.get(), 3);
  const SDL_Point extremos[] = {{INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MAX, 1}};
  auto nada = dib::silhouette(fig.get(), extremos);
  // Every one of the 37 * 29 = 1073 pixels must be transparent black.
  EXPECT_EQ(pintados(nada.get(), {0, 0, 0, 0}).size(), size_t(fig->w) * size_t(fig->h));
}

// Worked by hand: alphas laid over in the offsets' order, a + round(below *
// (255 - a) / 255); a surface alpha m makes each a into round(a * m / 255).
TEST(Silueta, AlfasCalculadasAMano) {
  struct Caso {
    bool alfa;
    int mod;
    uint8_t esperado[3];  // the alphas of the silhouette's three pixels
  };
  const Caso casos[] = {
      // 180 from the right neighbour, then 60 from the left: 60 + round(180 * 195 / 255) = 198.
      {true, 255, {0, 198, 0}},
      // 99 and 33 after the surface alpha: 33 + round(99 * 222 / 255) = 119.
      {true, 140, {0, 119, 0}},
      // An opaque figure lays 255 wherever it reaches.
      {false, 255, {255, 255, 255}},
      // ... or its surface alpha: 100, then 100 + round(100 * 155 / 255) = 161 in the middle.
      {false, 100, {100, 161, 100}},
  };
  for (const Caso& c : casos) {
    auto fig = c.alfa ? dib::new_alpha(3, 1) : dib::new_opaque(3, 1);
    dib::set_pixel(fig.get(), 0, 0, {10, 20, 30, 60});
    // An alpha figure's middle pixel adds nothing. An opaque figure ignores the stored alpha, so
    // the same pixel counts as full.
    dib::set_pixel(fig.get(), 1, 0, {10, 20, 30, 0});
    dib::set_pixel(fig.get(), 2, 0, {10, 20, 30, 180});
    dib::set_alpha(fig.get(), c.mod);
    // OFFSETS_4 does not include the figure's own place, and the rows above and below fall outside
    // a one-row figure. So each end pixel is reached only from the middle one, and the middle
    // pixel from both ends.
    auto s = dib::silhouette(fig.get(), dib::OFFSETS_4);
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(dib::get_pixel(s.get(), x, 0), (Color{0, 0, 0, c.esperado[x]}))
          << (c.alfa ? "alpha" : "opaque") << " mod " << c.mod << " x " << x;
  }
}

TEST(Silueta, SoloEnUnLienzoDeSuTamanoYConAlfa) {
  auto fig = dib::new_alpha(10, 6);
  auto otro_tamano = dib::new_alpha(10, 7);
  auto opaco = dib::new_opaque(10, 6);
  // The canvas must match the figure's size, carry alpha and be a different surface. A null figure
  // is rejected with or without a canvas.
  EXPECT_THROW(dib::silhouette(fig.get(), dib::OFFSETS_4, otro_tamano.get()), dib::Error);
  EXPECT_THROW(dib::silhouette(fig.get(), dib::OFFSETS_4, opaco.get()), dib::Error);
  EXPECT_THROW(dib::silhouette(fig.get(), dib::OFFSETS_4, fig.get()), dib::Error);
  EXPECT_THROW(dib::silhouette(nullptr, dib::OFFSETS_4, fig.get()), dib::Error);
  EXPECT_THROW(dib::silhouette(nullptr, dib::OFFSETS_4), dib::Error);
}

TEST(Silueta, BordeDeUnPixel) {
  auto fig = dib::new_alpha(10, 10);
  dib::rect(fig.get(), {255, 255, 255}, {3, 3, 4, 4});
  auto s4 = dib::silhouette(fig.get(), dib::OFFSETS_4);
  auto s8 = dib::silhouette(fig.get(), dib::OFFSETS_8);
  // (2, 4) is one step left of the square, which spans 3 to 6, so four-way offsets reach it.
  EXPECT_EQ(dib::get_pixel(s4.get(), 2, 4), (Color{0, 0, 0, 255}));
  EXPECT_EQ(dib::get_pixel(s4.get(), 2, 2).a, 0);  // no diagonals with four
  EXPECT_EQ(dib::get_pixel(s8.get(), 2, 2), (Color{0, 0, 0, 255}));
  // (1, 4) is two pixels out, beyond the one-pixel reach of either set.
  EXPECT_EQ(dib::get_pixel(s8.get(), 1, 4).a, 0);
}

// ---- scaling ----

// The filter written out the slow way, to hold the fast kernels to.
Color bilineal(const SDL_Surface* s, int x, int y, int w, int h) {
  // Left (upper) neighbour and the weight of the next one, in 1/64.
  auto pos = [](int64_t i, int64_t n, int64_t m, int& a, int& f) {
    // The destination pixel's centre is mapped into the source in 16.16 fixed point, then shifted
    // back by half a pixel. Scaling 2 to 8 with i = 3 gives 7 * 2 * 65536 / 16 - 32768 = 24576:
    // neighbour 0 with weight 24 / 64.
    const int64_t p = ((2 * i + 1) * m * 65536) / (2 * n) - 32768;
    a = f = 0;
    // A one-pixel source, or a point before the first centre, takes the first pixel alone.
    if (m == 1 || p <= 0) return;
    a = int(p >> 16);
    // The top six bits of the fraction become the weight, from 0 to 63.
    f = int((p >> 10) & 63);
    // At or past the last centre, the weight is clamped to the last pixel: a = m - 2 with f = 64
    // takes pixel m - 1 entirely.
    if (a >= m - 1) a = int(m - 2), f = 64;
  };
  int xa, fx, ya, fy;
  pos(x, w, s->w, xa, fx);
  pos(y, h, s->h, ya, fy);
  // When the source is one pixel wide or tall, the neighbour is clamped onto the same pixel.
  const int xb = std::min(xa + 1, s->w - 1), yb = std::min(ya + 1, s->h - 1);
  auto canales = [&](int xx, int yy) {
    const Color p = dib::get_pixel(s, xx, yy);
    // Opaque sources carry 0 in the alpha lane, and the result's alpha is set to 255 below.
    return std::array<int, 4>{p.r, p.g, p.b, dib::has_alpha(s) ? p.a : 0};
  };
  // Adding 32 before the shift rounds the 1/64 weights. With a = 0, b = 200, f = 24: (4800 + 32)
  // >> 6 = 75.
  auto mezcla = [](int a, int b, int f) { return (a * (64 - f) + b * f + 32) >> 6; };
  std::array<int, 4> v;
  for (int c = 0; c < 4; ++c) {
    // The horizontal pass runs first, then the vertical. Each is rounded separately, and the
    // kernels must use the same order to match bit for bit.
    const int arriba = mezcla(canales(xa, ya)[c], canales(xb, ya)[c], fx);
    const int abajo = mezcla(canales(xa, yb)[c], canales(xb, yb)[c], fx);
    v[c] = mezcla(arriba, abajo, fy);
  }
  return {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), dib::has_alpha(s) ? uint8_t(v[3]) : uint8_t(255)};
}

TEST(Escala, UnoAUnoEsCopiaExacta) {
  for (bool alfa : {true, false}) {
    auto s = alfa ? dib::new_alpha(53, 31) : dib::new_opaque(53, 31);
    ruido(s.get(), 11);
    // At equal sizes the mapping gives p = i * 65536 exactly, so the weight is 0 and each pixel is
    // copied unchanged.
    EXPECT_TRUE(iguales(dib::scale(s.get(), 53, 31).get(), s.get()));
  }
}

TEST(Escala, FiltroBilinealEnTodosLosNucleos) {
  struct Caso {
    int sw, sh, w, h;
  };
  // The cases cover growing, shrinking, a one-pixel-wide source, a one-column stretch, and
  // shrinking one axis while stretching the other.
  const Caso casos[] = {{29, 17, 93, 55}, {29, 17, 13, 9}, {1, 5, 7, 11}, {40, 30, 41, 30}, {8, 8, 3, 100}};
  for (const Caso& c : casos)
    for (bool alfa : {true, false}) {
      auto s = alfa ? dib::new_alpha(c.sw, c.sh) : dib::new_opaque(c.sw, c.sh);
      ruido(s.get(), 7);
      auto r = dib::scale(s.get(), c.w, c.h);
      ASSERT_EQ(r->w, c.w);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          ASSERT_EQ(dib::get_pixel(r.get(), x, y), bilineal(s.get(), x, y, c.w, c.h))
              << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

TEST(Escala, SuavizaNoRepiteVecinos) {
  auto s = dib::new_opaque(2, 1);
  dib::set_pixel(s.get(), 0, 0, {0, 0, 0});
  dib::set_pixel(s.get(), 1, 0, {200, 200, 200});
  // By the reference filter the row is 0, 0, 25, 75, 125, 175, 200, 200. That gives exactly 5
  // changes between neighbours, where repeating the nearest pixel would give 1.
  auto r = dib::scale(s.get(), 8, 1);
  int distintos = 0;
  for (int x = 1; x < 8; ++x)
    distintos += !(dib::get_pixel(r.get(), x, 0) == dib::get_pixel(r.get(), x - 1, 0));
  EXPECT_GE(distintos, 5);
}

// The threaded scaler gives the same picture, clipped where it is placed.
TEST(Escala, ConHilosIgualYRecortado) {
  auto src = dib::new_opaque(300, 200);
  ruido(src.get(), 13);
  auto uno = dib::new_alpha(1000, 700);
  auto varios = dib::new_alpha(1000, 700);
  const SDL_Rect to{-37, -11, 1011, 733};
  // The single-thread result is the reference.
  dib::Scaler(1).scale_onto(src.get(), uno.get(), to);
  dib::Scaler escalador(4);
  escalador.scale_onto(src.get(), varios.get(), to);
  EXPECT_TRUE(iguales(uno.get(), varios.get()));
  auto entera = dib::scale(src.get(), 1011, 733);
  for (auto [x, y] : {std::pair{0, 0}, {999, 699}, {500, 321}})
    EXPECT_EQ(dib::get_pixel(uno.get(), x, y), dib::get_pixel(entera.get(), x + 37, y + 11));
  // Placed partly outside on every side, and wholly outside: no harm.
  escalador.scale_onto(src.get(), varios.get(), {5000, 0, 300, 200});
  escalador.scale_onto(src.get(), varios.get(), {-300, -200, 300, 200});
  EXPECT_TRUE(iguales(uno.get(), varios.get()));
}

// Every vector kernel built and supported here matches the plain one.
TEST(Escala, NucleosVectorialesIgualQueLosEscalares) {
  namespace d = dib::detalle;
  std::mt19937 g(17);
  const int n = 203;  // not a multiple of any vector width
  std::vector<uint32_t> fuente(120), r0(n), r1(n);
  for (auto& p : fuente) p = g();
  for (int i = 0; i < n; ++i) r0[i] = g(), r1[i] = g();
  std::vector<int32_t> x0(n);
  std::vector<uint16_t> pesos(n);
  for (int i = 0; i < n; ++i) {
    // Start columns stop at one short of the end, so the right neighbour x0 + 1 stays inside the
    // source.
    x0[i] = int32_t(g() % (fuente.size() - 1));
    // Every seventh weight is 64, the top end of the range, giving full weight to the right pixel.
    const uint32_t f = i % 7 == 0 ? 64 : g() % 64;
    // The left weight sits in the low byte and the right weight in the high byte. f = 24 packs as
    // 40 | 24 << 8.
    pesos[i] = uint16_t((64 - f) | (f << 8));
  }
  const d::Nucleos plano = d::nucleos_escalares();
  for (const d::Nucleos& k : {d::nucleos_sse2(), d::nucleos_avx2()}) {
    // A kernel set with no horizontal function is not available here and is skipped.
    if (!k.horizontal) continue;
    std::vector<uint32_t> a(n), b(n);
    k.horizontal(fuente.data(), x0.data(), pesos.data(), n, a.data());
    plano.horizontal(fuente.data(), x0.data(), pesos.data(), n, b.data());
    EXPECT_EQ(a, b);
    for (int f : {0, 1, 17, 32, 63, 64})
      for (auto [y_and, y_or] : {std::pair{0xFFFFFFFFu, 0u}, {0x00FFFFFFu, 0xFF000000u}, {0x00FFFFFFu, 0u}}) {
        k.vertical(r0.data(), r1.data(), f, n, a.data(), y_and, y_or);
        plano.vertical(r0.data(), r1.data(), f, n, b.data(), y_and, y_or);
        EXPECT_EQ(a, b) << "f " << f;
      }
  }
}

// The background of a letterboxed frame: everything no picture covers.
TEST(Escala, FondoAlrededorDeLasImagenes) {
  auto a = dib::new_opaque(10, 10), b = dib::new_opaque(5, 20);
  dib::fill(a.get(), {255, 0, 0});
  dib::fill(b.get(), {0, 255, 0});
  for (int hilos : {1, 3}) {
    auto d = dib::new_opaque(600, 400);
    dib::fill(d.get(), {9, 9, 9});
    // Job a is clipped on the left to 280 x 300. Job b fits wholly, 100 x 400, and starts where a
    // ends at x = 280, so the two do not overlap.
    const dib::Scaler::Job trabajos[] = {{a.get(), d.get(), {-20, 50, 300, 300}},
                                         {b.get(), d.get(), {280, 0, 100, 400}}};
    // Wherever no job covers the destination, run paints the given colour. The blue count then
    // accounts for every pixel, so none of the earlier grey fill survives.
    dib::Scaler(hilos).run(trabajos, {0, 0, 255});
    EXPECT_EQ(pintados(d.get(), {255, 0, 0, 255}).size(), 280u * 300u);
    EXPECT_EQ(pintados(d.get(), {0, 255, 0, 255}).size(), 100u * 400u);
    EXPECT_EQ(pintados(d.get(), {0, 0, 255, 255}).size(), 600u * 400u - 280u * 300u - 100u * 400u);
  }
  auto d = dib::new_opaque(8, 8);
  // Here a is the first job's source and the second job's destination, and the two jobs write to
  // different surfaces. run rejects this set.
  const dib::Scaler::Job uno[] = {{a.get(), d.get(), {0, 0, 4, 4}}, {b.get(), a.get(), {0, 0, 4, 4}}};
  EXPECT_THROW(dib::Scaler(1).run(uno, {0, 0, 0}), dib::Error);
}

// ---- text ----

using Texto = prueba::ConFuente;

// Top row that holds any visible pixel.
int primera_fila(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (dib::get_pixel(s, x, y).a > 0) return y;
  // A surface with no visible pixel reports its height, which sorts below every real row.
  return s->h;
}

TEST_F(Texto, UnColorSobreFondoTransparente) {
  auto t = dib::text(fuente.get(), "HOLA", {10, 200, 30});
  ASSERT_TRUE(dib::has_alpha(t.get()));
  // The height follows the font, not the glyphs' ink.
  EXPECT_EQ(t->h, TTF_FontHeight(fuente.get()));
  int opacos = 0, transparentes = 0;
  for (int y = 0; y < t->h; ++y)
    for (int x = 0; x < t->w; ++x) {
      const Color c = dib::get_pixel(t.get(), x, y);
      // Only fully opaque pixels must carry the exact colour. Antialiased edges with partial alpha
      // are checked neither way.
      if (c.a == 255) {
        ++opacos;
        EXPECT_EQ(c, (Color{10, 200, 30, 255}));
      }
      transparentes += c.a == 0;
    }
  EXPECT_GT(opacos, 50);
  EXPECT_GT(transparentes, 50);
  EXPECT_EQ(dib::get_pixel(t.get(), 0, 0).a, 0);
}

TEST_F(Texto, AcentosYSignosEnUtf8) {
  auto o = dib::text(fuente.get(), "O", {255, 255, 255});
  auto o_acento = dib::text(fuente.get(), "Ó", {255, 255, 255});
  // The accented capital must reach more than two rows higher than the plain one.
  EXPECT_LT(primera_fila(o_acento.get()), primera_fila(o.get()) - 2);  // the accent stands above
  struct Signo {
    const char* utf8;
    Uint32 codigo;
  };
  // Each literal is paired with its Unicode code point. The font's coverage is checked by number
  // and the rendering by UTF-8 text.
  for (const Signo& g : {Signo{"¡", 0xA1},
                         {"á", 0xE1},
                         {"é", 0xE9},
                         {"í", 0xED},
                         {"ó", 0xF3},
                         {"ú", 0xFA},
                         {"ñ", 0xF1},
                         {"Ü", 0xDC}}) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(fuente.get(), g.codigo)) << g.utf8;
    auto t = dib::text(fuente.get(), g.utf8, {255, 255, 255});
    EXPECT_GT(t->w, 0) << g.utf8;
  }
  // "¡" is a distinct glyph from "!" (its stem hangs below, the dot on top).
  auto abre = dib::text(fuente.get(), "¡", {255, 255, 255});
  auto cierra = dib::text(fuente.get(), "!", {255, 255, 255});
  EXPECT_FALSE(iguales(abre.get(), cierra.get()));
}

TEST_F(Texto, VacioEsDeAnchoCero) {
  auto t = dib::text(fuente.get(), "", {255, 255, 255});
  EXPECT_EQ(t->w, 0);
  EXPECT_EQ(t->h, TTF_FontHeight(fuente.get()));
  // A null font is an error rather than an empty surface.
  EXPECT_THROW(dib::text(nullptr, "x", {}), dib::Error);
}

}  // namespace
}  // namespace brumelio
