#pragma once
// The intro screen with the studio logo.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;

// Blocks until the fade to black is complete; reads no input. A logo that
// cannot be read ends the program with status 1.
void splash_screen(EstadoJuego& juego);

// ---- its pieces, for the tests and the benchmark ----

// Milliseconds of the intro's timeline.
constexpr uint32_t INTRO_BARRIDO_MS = 800;    // the light sweep runs below this
constexpr uint32_t INTRO_DURACION_MS = 1500;  // the fade runs above this
constexpr uint32_t INTRO_FUNDIDO_MS = 400;    // length of the fade

// The ping: 6615 samples of a decaying 1400 Hz tone, one channel.
std::vector<int16_t> muestras_ping();

// The sweep band's horizontal shift at `t` ms on a w x h display.
int desplazamiento_barrido(uint32_t t, int w, int h);
// The fade layer's opacity at `t` ms (only meaningful above INTRO_DURACION_MS).
int alfa_fundido(uint32_t t);

// What one run of the intro owns: the logo at 300 x 300, the caption, the
// ping and the two display-size layers, kept from frame to frame.
struct RecursosIntro {
  SuperficiePtr logo;
  SuperficiePtr texto;
  Sonido ping;
  SuperficiePtr destello;  // the sweep layer
  SuperficiePtr velo;      // the fade layer
};

// Reads the logo, renders the caption and makes the ping. A missing file or
// a mixer that cannot take the ping ends the program with status 1.
RecursosIntro cargar_intro(EstadoJuego& juego);

// Draws the frame of elapsed time `t` ms onto `pantalla` (SCREEN_W x SCREEN_H)
// and starts the ping once, the first time the sweep is past a fifth.
// Answers false when the fade has reached black: that frame is not shown.
bool fotograma_intro(EstadoJuego& juego, SDL_Surface* pantalla, RecursosIntro& r, uint32_t t,
                     bool& sonido_lanzado);

}  // namespace brumelio
