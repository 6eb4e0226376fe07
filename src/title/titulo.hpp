#pragma once
// The animated title screen, from which every game starts.

#include <string>

namespace brumelio {

struct EstadoJuego;

// Blocks until the difficulty menu has started a new game; answers
// "SEMBRANDO". Escape or a quit request ends the program with status 0.
std::string pantalla_titulo(EstadoJuego& juego);

}  // namespace brumelio
