// On a real X display of 1920 x 1080 with a window manager: after the
// start-up's window and its switch to full screen, the intro shows the logo
// on blue and the title its animated scene, both read back from the display.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/mezclador.hpp"
#include "comun/pantalla_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"
#include "title/intro.hpp"
#include "title/portada.hpp"
#include "title/titulo.hpp"

namespace brumelio {
namespace {

constexpr Color AZUL{0, 80, 200};

// The display as shown now: a copy of the window's surface.
SuperficiePtr leer_pantalla(EstadoJuego& juego) {
  SDL_Surface* s = pantalla_actual(juego);
  auto copia = dib::new_opaque(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) dib::set_pixel(copia.get(), x, y, dib::get_pixel(s, x, y));
  return copia;
}

int contar(const SDL_Surface* s, Color c, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < s->w; ++x) n += dib::get_pixel(s, x, y) == c;
  return n;
}

TEST(IntroYTituloXvfb, ElLogoSobreAzulYLuegoLaPortadaAnimada) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    // The title's scenes draw from the generator: the same ones on every run.
    EstadoJuego juego;
    juego.azar.sembrar(1);
    juego.clave_mapa = prueba::CLAVE_PRUEBA;
    prueba::reemplazar_salida(juego);
    auto r = std::make_unique<prueba::RelojPasos>();
    prueba::RelojPasos& reloj = *r;
    juego.reloj = std::move(r);
    juego.altavoz.reproducir = [](const Sonido&) {};
    abrir_salida_audio(juego);

    init_render(juego);
    toggle_fullscreen(juego);
    ASSERT_EQ(juego.SCREEN_W, 1920);
    ASSERT_EQ(juego.SCREEN_H, 1080);
    EXPECT_TRUE(SDL_GetWindowFlags(juego.ventana.get()) & SDL_WINDOW_FULLSCREEN);

    // The intro, read back halfway through the sweep (30 frames, 500 ms).
    SuperficiePtr intro;
    reloj.al_esperar[30] = [&] { intro = leer_pantalla(juego); };
    splash_screen(juego);
    ASSERT_TRUE(intro);
    ASSERT_EQ(intro->w, 1920);
    ASSERT_EQ(intro->h, 1080);
    EXPECT_EQ(dib::get_pixel(intro.get(), 0, 0), AZUL);
    EXPECT_EQ(dib::get_pixel(intro.get(), 1919, 1079), AZUL);
    // The round logo in its 300 x 300 box with the corner at (810, 350).
    int x0 = 1920, y0 = 1080, x1 = -1, y1 = -1;
    for (int y = 250; y < 670; ++y)
      for (int x = 700; x < 1220; ++x)
        if (!(dib::get_pixel(intro.get(), x, y) == AZUL)) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    // (its outermost pixels may be clear: the emblem's rim is smoothed)
    EXPECT_TRUE(x0 >= 810 && x0 <= 812) << x0;
    EXPECT_TRUE(y0 >= 350 && y0 <= 352) << y0;
    EXPECT_TRUE(x1 >= 1107 && x1 <= 1109) << x1;
    EXPECT_TRUE(y1 >= 647 && y1 <= 649) << y1;
    EXPECT_EQ(dib::get_pixel(intro.get(), 812, 352), AZUL);         // a corner of the box, outside the round
    EXPECT_GT(contar(intro.get(), {255, 255, 255}, 680, 720), 50);  // the caption's white

    // The title, read back twice a second apart, then left with Escape.
    const int esperas_intro = reloj.esperas;
    SuperficiePtr antes, despues;
    reloj.al_esperar[esperas_intro + 20] = [&] { antes = leer_pantalla(juego); };
    reloj.al_esperar[esperas_intro + 80] = [&] {
      despues = leer_pantalla(juego);
      prueba::empujar(prueba::tecla(SDLK_ESCAPE));
    };
    EXPECT_THROW(pantalla_titulo(juego), prueba::Salida);
    ASSERT_TRUE(antes && despues);
    // The yellow title letters in their band (from 12 % of the height down).
    EXPECT_GT(contar(antes.get(), {255, 255, 0}, 129 - 6, 129 + 100), 2000);
    EXPECT_EQ(contar(antes.get(), {255, 255, 0}, 0, 100), 0);
    // Animated: the background's colours and the wave have moved on.
    EXPECT_FALSE(dib::get_pixel(antes.get(), 5, 5) == dib::get_pixel(despues.get(), 5, 5));
    int distintos = 0;
    for (int y = 0; y < 1080; y += 7)
      for (int x = 0; x < 1920; x += 7)
        distintos += !(dib::get_pixel(antes.get(), x, y) == dib::get_pixel(despues.get(), x, y));
    EXPECT_GT(distintos, 1920 * 1080 / 49 / 2);
  }
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
}

}  // namespace
}  // namespace brumelio
