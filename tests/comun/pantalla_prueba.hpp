#pragma once
// A fixture for driving blocking screens headless: the media layer up under
// the dummy drivers, a window of any size as the display, the exit replaced
// by an exception, the test record's fixed seed and maze key (the death
// sequence's sparks and the title's scenes draw from the generator), and a
// clock whose waits mark the screen's passes.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "base/reloj.hpp"
#include "comun/juego_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"

namespace brumelio::prueba {

// What the clock throws when a screen outlives every scripted pass.
struct PantallaSinFin : std::runtime_error {
  PantallaSinFin() : std::runtime_error("the screen is still running after the passes the test expected") {}
};

// Scripted time: it moves only when a screen waits. A screen waits once per
// pass, so wait n ends pass n; `al_esperar[n]` runs then, before pass n + 1
// takes its events. A screen still running `margen` passes after the last
// scripted one is stopped with PantallaSinFin rather than left to spin.
class RelojPasos final : public Reloj {
 public:
  uint32_t ahora = 0;
  int esperas = 0;
  int margen = 200;
  std::map<int, std::function<void()>> al_esperar;

  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    ahora += ms;
    ++esperas;
    if (auto it = al_esperar.find(esperas); it != al_esperar.end()) it->second();
    const int ultima = al_esperar.empty() ? 0 : al_esperar.rbegin()->first;
    if (esperas > ultima + margen) throw PantallaSinFin();
  }
};

inline void empujar(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

inline SDL_Event tecla(SDL_Keycode k, bool repeticion = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeticion ? 1 : 0;
  e.key.keysym.sym = k;
  return e;
}
inline SDL_Event soltar(SDL_Keycode k) {
  SDL_Event e = tecla(k);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return e;
}
inline SDL_Event raton() {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  return e;
}
inline SDL_Event boton(int n) {
  SDL_Event e{};
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = Uint8(n);
  e.jbutton.state = SDL_PRESSED;
  return e;
}
inline SDL_Event hat(Uint8 valor, int n = 0) {
  SDL_Event e{};
  e.type = SDL_JOYHATMOTION;
  e.jhat.hat = Uint8(n);
  e.jhat.value = valor;
  return e;
}
inline SDL_Event eje(int n, Sint16 crudo) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.axis = Uint8(n);
  e.jaxis.value = crudo;
  return e;
}
inline SDL_Event salida() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

class ConPantalla : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's window never has the focus: let controller events through.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    juego = juego_de_prueba();
    auto r = std::make_unique<RelojPasos>();
    reloj = r.get();
    juego->reloj = std::move(r);
  }

  void TearDown() override {
    // The game's fonts and surfaces go before the libraries that own them
    // (a quit inside a screen has already closed everything).
    juego->fuentes.clear();
    juego->screen = nullptr;
    juego->ventana.reset();
    juego->escalador.stop();
    juego.reset();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }

  // A window of w x h as the display, the logical screen the same size
  // unless told otherwise, filled with `fondo` as the last picture shown.
  SDL_Surface* abrir_pantalla(int w, int h, Color fondo = {0, 0, 0}, int screen_w = 0, int screen_h = 0) {
    juego->ventana.reset(SDL_CreateWindow("", 0, 0, w, h, SDL_WINDOW_HIDDEN));
    EXPECT_TRUE(juego->ventana) << SDL_GetError();
    juego->SCREEN_W = screen_w ? screen_w : w;
    juego->SCREEN_H = screen_h ? screen_h : h;
    SDL_Surface* s = pantalla_actual(*juego);
    dib::fill(s, fondo);
    return s;
  }

  // Runs `fn` when the screen ends pass n.
  void tras_pasada(int n, std::function<void()> fn) { reloj->al_esperar[n] = std::move(fn); }

  std::unique_ptr<EstadoJuego> juego;
  RelojPasos* reloj = nullptr;
};

}  // namespace brumelio::prueba
