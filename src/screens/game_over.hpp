#pragma once
// "GAME OVER" over the darkening last picture.

namespace brumelio {

struct EstadoJuego;

// Blocks for 2500 ms or until a key, button or hat press.
void pantalla_game_over(EstadoJuego& juego);

}  // namespace brumelio
