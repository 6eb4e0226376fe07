#pragma once
// "GAME OVER" over the darkening last picture.

#include <SDL.h>

#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// Blocks for 2500 ms or until a key, button or hat press.
void pantalla_game_over(EstadoJuego& juego);

constexpr int DURACION_GAME_OVER_MS = 2500;
constexpr Color COLOR_GAME_OVER{255, 0, 0};
constexpr Color COLOR_OSCURECER_GAME_OVER{0, 0, 0, 180};  // laid again on every pass

// Whether an event ends the screen: a key press (not a repeat), any
// controller button press or any hat motion, the return to centre included.
bool termina_game_over(const SDL_Event& e);

}  // namespace brumelio
