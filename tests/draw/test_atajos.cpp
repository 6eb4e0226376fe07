// The drawing layer's quick roads held to the plain rule, pixel by pixel:
// blits onto an opaque target (four pixels at a time) for every alpha and
// surface alpha, steep lines (carried from row to row), and the silhouette
// written into a kept canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "draw/comun.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {
namespace {

using prueba::iguales;
using prueba::ruido;

// x / 255 to the nearest whole number (x / 255 is never halfway).
int redondo(int x) { return int(std::lround(x / 255.0)); }

// The blit's rule for one pixel onto an opaque target: the source's alpha
// (255 for an opaque source) times the surface alpha; 0 keeps the target,
// 255 takes the source's colour, anything else mixes each channel.
Color esperado(Color s, Color d, bool src_alfa, int mod) {
  int a = src_alfa ? s.a : 255;
  if (mod != 255) a = redondo(a * mod);
  if (a == 0) return d;
  if (a == 255) return {s.r, s.g, s.b, 255};
  auto canal = [&](int u, int v) { return uint8_t(redondo(u * a + v * (255 - a))); };
  return {canal(s.r, d.r), canal(s.g, d.g), canal(s.b, d.b), 255};
}

TEST(Atajos, SobreOpacoPixelAPixelConTodoAlfa) {
  std::mt19937 g(3);
  for (const bool src_alfa : {true, false}) {
    for (const int mod : {255, 254, 200, 128, 1, 0}) {
      for (const int ancho : {1, 3, 4, 5, 17, 64}) {
        auto src = src_alfa ? dib::new_alpha(ancho, 9) : dib::new_opaque(ancho, 9);
        ruido(src.get(), g());
        // Plenty of the two alphas with rules of their own.
        if (src_alfa)
          for (int y = 0; y < 3; ++y)
            for (int x = 0; x < ancho; ++x) {
              Color c = dib::get_pixel(src.get(), x, y);
              c.a = y == 0 ? 0 : y == 1 ? 255 : c.a;
              dib::set_pixel(src.get(), x, y, c);
            }
        dib::set_alpha(src.get(), mod);
        auto dst = dib::new_opaque(ancho + 7, 12);
        ruido(dst.get(), g());
        auto antes = dib::copy(dst.get());
        dib::blit(src.get(), dst.get(), {2, 1});
        int fallos = 0;
        for (int y = 0; y < dst->h; ++y)
          for (int x = 0; x < dst->w; ++x) {
            const Color d = dib::get_pixel(antes.get(), x, y);
            const bool dentro = x >= 2 && x < 2 + ancho && y >= 1 && y < 10;
            const Color e = dentro ? esperado(dib::get_pixel(src.get(), x - 2, y - 1), d, src_alfa, mod) : d;
            if (!(dib::get_pixel(dst.get(), x, y) == e)) ++fallos;
          }
        EXPECT_EQ(fallos, 0) << src_alfa << " " << mod << " " << ancho;
      }
    }
  }
}

TEST(Atajos, SiluetaSobreUnLienzoUsadoIgualQueNueva) {
  auto fig = dib::new_alpha(23, 17);
  ruido(fig.get(), 9);
  auto lienzo = dib::new_alpha(23, 17);
  for (int mod : {255, 100}) {
    dib::set_alpha(fig.get(), mod);
    ruido(lienzo.get(), 11);
    dib::silhouette(fig.get(), dib::OFFSETS_8, lienzo.get());
    EXPECT_TRUE(iguales(lienzo.get(), dib::silhouette(fig.get(), dib::OFFSETS_8).get())) << mod;
  }
}

// The pixels of a line whose rows are at least as many as its columns, by
// the rule: one pixel per row, x = x0 + floor(((y - y0) 2 dx + dy) / (2 dy))
// from its upper end, thickened over -((w - 1) / 2)..w / 2 along the row.
std::set<std::pair<int64_t, int64_t>> linea_empinada(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w,
                                                     int64_t ancho_sup, int64_t alto_sup) {
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  std::set<std::pair<int64_t, int64_t>> r;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  for (int64_t y = std::max<int64_t>(y0, 0); y <= std::min<int64_t>(y1, alto_sup - 1); ++y) {
    const double num = double((y - y0) * 2 * dx + dy), den = double(2 * dy);
    const int64_t x = dy == 0 ? x0 : x0 + int64_t(std::floor(num / den));
    for (int64_t k = -((w - 1) / 2); k <= w / 2; ++k)
      if (x + k >= 0 && x + k < ancho_sup) r.insert({x + k, y});
  }
  return r;
}

TEST(Atajos, LineasEmpinadasComoDiceLaRegla) {
  std::mt19937 g(5);
  std::uniform_int_distribution<int> coord(-60, 120), ancho(1, 9);
  int probadas = 0;
  while (probadas < 400) {
    const int x0 = coord(g), y0 = coord(g), x1 = coord(g), y1 = coord(g);
    if (std::abs(x1 - x0) > std::abs(y1 - y0)) continue;
    ++probadas;
    const int w = ancho(g);
    auto s = dib::new_opaque(70, 50);
    dib::line(s.get(), {255, 255, 255}, {double(x0), double(y0)}, {double(x1), double(y1)}, w);
    const auto esperados = linea_empinada(x0, y0, x1, y1, w, 70, 50);
    std::set<std::pair<int64_t, int64_t>> pintados;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 70; ++x)
        if (dib::get_pixel(s.get(), x, y) == Color{255, 255, 255}) pintados.insert({x, y});
    ASSERT_EQ(pintados, esperados) << x0 << "," << y0 << " - " << x1 << "," << y1 << " w " << w;
  }
}

TEST(Atajos, RellenoGrandeEnteroYExacto) {
  // Past 4 MB the fill streams to memory; every pixel, odd widths included.
  for (const auto& [w, h, alfa] : {std::tuple{1025, 1100, false}, std::tuple{1031, 1023, true}}) {
    auto s = alfa ? dib::new_alpha(w, h) : dib::new_opaque(w, h);
    ruido(s.get(), 4);
    const Color c{12, 34, 56, 78};
    dib::fill(s.get(), c);
    const Color visto = alfa ? c : Color{12, 34, 56, 255};
    EXPECT_EQ(prueba::pintados(s.get(), visto).size(), size_t(w) * size_t(h)) << w;
  }
}

}  // namespace
}  // namespace brumelio
