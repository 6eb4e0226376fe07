#pragma once
// The initials entry of a new top-ten score.

#include <string>

namespace brumelio {

struct EstadoJuego;

// Blocks until confirmed; three capital letters A to Z. A quit request ends
// the program with status 0.
std::string pedir_iniciales(EstadoJuego& juego, bool es_record = false);

}  // namespace brumelio
