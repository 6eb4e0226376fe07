#pragma once
// The top-ten panel the title screen shows over itself now and then.

#include <SDL.h>

namespace brumelio {

struct EstadoJuego;

// Draws the panel centred on `surface`; handles no events, presents nothing.
void dibujar_highscores_overlay(EstadoJuego& juego, SDL_Surface* surface);

}  // namespace brumelio
