#pragma once
// The pause menu over the last picture of play.

#include <string>

namespace brumelio {

struct EstadoJuego;

// The blocking pause menu: "continuar" or "menu". A quit request ends the
// program with status 0.
std::string pausa(EstadoJuego& juego);

}  // namespace brumelio
