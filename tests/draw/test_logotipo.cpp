// The studio logo made at build time lies beside the program, ready to load.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "base/recursos.hpp"
#include "base/sdl_ptr.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {
namespace {

TEST(Logotipo, PngConAlfaDeTrescientos) {
  SuperficiePtr leido(IMG_Load(resource_path("logotipo.png").c_str()));
  ASSERT_TRUE(leido) << IMG_GetError();
  ASSERT_NE(leido->format->Amask, 0u);
  SuperficiePtr logo(SDL_ConvertSurfaceFormat(leido.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_TRUE(logo) << SDL_GetError();
  EXPECT_GE(logo->w, 300);
  EXPECT_GE(logo->h, 300);
  // A round emblem: clear corners, solid middle.
  EXPECT_EQ(dib::get_pixel(logo.get(), 0, 0).a, 0);
  EXPECT_EQ(dib::get_pixel(logo.get(), logo->w - 1, logo->h - 1).a, 0);
  EXPECT_EQ(dib::get_pixel(logo.get(), logo->w / 2, logo->h / 2).a, 255);
  IMG_Quit();
}

}  // namespace
}  // namespace brumelio
