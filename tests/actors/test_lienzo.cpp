// Sprite canvases reused from frame to frame: each use must look new.
#include <gtest/gtest.h>

#include <random>

#include "actors/lienzo.hpp"
#include "comun.hpp"

namespace brumelio {
namespace {

// A figure with every kind of alpha: random opaque, translucent and clear pixels.
SuperficiePtr figura_al_azar(int w, int h, uint32_t semilla) {
  auto s = dib::new_alpha(w, h);
  std::mt19937 g(semilla);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t k = g() % 4;
      const uint8_t a = k == 0 ? 0 : k == 1 ? 255 : uint8_t(g());
      dib::set_pixel(s.get(), x, y, {uint8_t(g()), uint8_t(g()), uint8_t(g()), a});
    }
  return s;
}

TEST(Lienzo, LimpioComoNuevo) {
  Lienzo l;
  SDL_Surface* s = l.limpio(40, 48);
  ASSERT_EQ(s->w, 40);
  ASSERT_EQ(s->h, 48);
  EXPECT_TRUE(dib::has_alpha(s));
  dib::fill(s, {9, 8, 7, 200});
  SDL_Surface* t = l.limpio(40, 48);
  EXPECT_EQ(t, s) << "the same canvas, reused";
  EXPECT_TRUE(prueba::iguales(t, dib::new_alpha(40, 48).get()));
  // Another size makes a new one.
  SDL_Surface* u = l.limpio(10, 12);
  EXPECT_EQ(u->w, 10);
  EXPECT_EQ(u->h, 12);
  // A copy does not share it.
  Lienzo copia = l;
  EXPECT_NE(copia.limpio(10, 12), l.limpio(10, 12));
}

// The plain road: the figure blitted at the four side offsets, then the
// minimum with opaque black.
SuperficiePtr silueta_lenta(const SDL_Surface* f) {
  auto r = dib::new_alpha(f->w, f->h);
  for (const SDL_Point& d : dib::OFFSETS_4) dib::blit(f, r.get(), {double(d.x), double(d.y)});
  dib::fill_min(r.get(), {0, 0, 0, 255});
  return r;
}

TEST(Lienzo, SiluetaComoBlitsYMinimo) {
  Lienzo l;
  for (uint32_t semilla = 1; semilla <= 5; ++semilla) {
    // The same size each time but the last, and a canvas dirtied first.
    const int w = semilla == 5 ? 40 : 37, h = semilla == 5 ? 40 : 23;
    auto fig = figura_al_azar(w, h, semilla);
    dib::fill(l.limpio(w, h), {255, 255, 255, 255});
    const SDL_Surface* mia = l.silueta_de(fig.get());
    ASSERT_TRUE(prueba::iguales(mia, silueta_lenta(fig.get()).get())) << "seed " << semilla;
  }
}

TEST(Lienzo, FueraDelDestino) {
  auto d = dib::new_opaque(100, 50);
  EXPECT_FALSE(fuera_de(d.get(), 0, 0, 10, 10));
  EXPECT_FALSE(fuera_de(d.get(), -9, -9, 10, 10));
  EXPECT_TRUE(fuera_de(d.get(), -10, 0, 10, 10));
  EXPECT_TRUE(fuera_de(d.get(), 100, 0, 10, 10));
  EXPECT_FALSE(fuera_de(d.get(), 99, 49, 10, 10));
  EXPECT_TRUE(fuera_de(d.get(), 0, 50, 10, 10));
  EXPECT_TRUE(fuera_de(d.get(), int64_t{INT32_MIN} - 20, 0, 40, 40));
}

}  // namespace
}  // namespace brumelio
