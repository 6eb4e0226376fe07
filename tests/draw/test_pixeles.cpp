// Direct pixel access: the word of a colour as the media layer maps it, and
// rows found by the surface's pitch, not by its width.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "draw/dibujo.hpp"
#include "draw/pixeles.hpp"

namespace brumelio {
namespace {

TEST(Pixeles, LaPalabraEsLaDelMedio) {
  const Color colores[] = {{10, 20, 30, 40}, {255, 0, 128, 255}, {0, 0, 0, 0}};
  for (bool alfa : {true, false}) {
    auto s = alfa ? dib::new_alpha(1, 1) : dib::new_opaque(1, 1);
    for (const Color& c : colores) {
      const uint32_t esperada =
          alfa ? SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a) : SDL_MapRGB(s->format, c.r, c.g, c.b);
      EXPECT_EQ(dib::pixel_word(s.get(), c), esperada);
      EXPECT_EQ(dib::pixel_word(c, alfa), esperada);
      dib::set_pixel(s.get(), 0, 0, c);
      EXPECT_EQ(dib::row(s.get(), 0)[0], esperada);
    }
  }
  auto ajena = SuperficiePtr(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ABGR8888));
  ASSERT_TRUE(ajena);
  EXPECT_THROW(dib::pixel_word(ajena.get(), {1, 2, 3, 4}), dib::Error);
}

TEST(Pixeles, LasFilasVanPorElPaso) {
  // 5 pixels wide, rows 8 words apart.
  std::vector<uint32_t> memoria(8 * 4, 0);
  auto s = SuperficiePtr(
      SDL_CreateRGBSurfaceWithFormatFrom(memoria.data(), 5, 4, 32, 8 * 4, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(s);
  dib::set_pixel(s.get(), 4, 3, {1, 2, 3, 4});
  EXPECT_EQ(dib::row(s.get(), 3) + 4, memoria.data() + 3 * 8 + 4);
  EXPECT_EQ(dib::row(static_cast<const SDL_Surface*>(s.get()), 3)[4], 0x04010203u);
  EXPECT_EQ(memoria[3 * 8 + 4], 0x04010203u);
}

}  // namespace
}  // namespace brumelio
