// On a real X display of 1920 x 1080: full screen at the desktop's size.

#include <SDL.h>
#include <gtest/gtest.h>

#include "comun/juego_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"

namespace brumelio {
namespace {

TEST(PantallaXvfb, PantallaCompletaAlTamanoDelEscritorio) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  {
    EstadoJuego juego;
    prueba::reemplazar_salida(juego);
    init_render(juego);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");  // straight through X11
    toggle_fullscreen(juego);
    EXPECT_TRUE(juego.fullscreen);
    EXPECT_EQ(juego.SCREEN_W, 1920);
    EXPECT_EQ(juego.SCREEN_H, 1080);
    EXPECT_EQ(juego.screen->w, 1920);
    EXPECT_EQ(juego.screen->h, 1080);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // A frame goes to the display, laid out as on any 1920 x 1080 screen.
    dib::fill(juego.surface_game.get(), {30, 160, 40});
    dib::fill(juego.surface_hud.get(), {200, 40, 180});
    for (int i = 0; i < 3; ++i) {
      SDL_PumpEvents();
      render_final(juego);
    }
    EXPECT_EQ(dib::get_pixel(juego.screen, 149, 540), (Color{0, 0, 0}));
    EXPECT_EQ(dib::get_pixel(juego.screen, 150, 540), (Color{30, 160, 40}));
    EXPECT_EQ(dib::get_pixel(juego.screen, 1589, 0), (Color{30, 160, 40}));
    EXPECT_EQ(dib::get_pixel(juego.screen, 1590, 1079), (Color{200, 40, 180}));
    EXPECT_EQ(dib::get_pixel(juego.screen, 1770, 540), (Color{0, 0, 0}));

    juego.surface_game.reset();
    juego.surface_hud.reset();
    juego.screen = nullptr;
    juego.ventana.reset();
  }
  SDL_Quit();
}

}  // namespace
}  // namespace brumelio
