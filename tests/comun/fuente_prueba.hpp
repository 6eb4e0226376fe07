#pragma once
// A test fixture holding the game's Nunito Black font at 32 pixels.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "base/recursos.hpp"
#include "base/sdl_ptr.hpp"

namespace brumelio::prueba {

class ConFuente : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    fuente.reset(TTF_OpenFont(resource_path("Nunito-Black.ttf").c_str(), 32));
    ASSERT_TRUE(fuente) << TTF_GetError();
  }
  void TearDown() override {
    fuente.reset();
    TTF_Quit();
  }
  FuentePtr fuente;
};

}  // namespace brumelio::prueba
