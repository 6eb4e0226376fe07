#pragma once
// The level summary between two levels.

namespace brumelio {

struct EstadoJuego;

// Blocks until a key or controller-button press; a quit request ends the
// program with status 0.
void pantalla_resumen(EstadoJuego& juego, int nivel, int score, int vidas);

}  // namespace brumelio
