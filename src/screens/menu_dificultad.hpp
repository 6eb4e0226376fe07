#pragma once
// The difficulty menu that starts every game.

#include <optional>
#include <string>

namespace brumelio {

struct EstadoJuego;

// The blocking menu. A confirmation applies the highlighted grade, records
// its label, starts a new game (iniciar_partida) and answers "SEMBRANDO";
// Escape answers no value and changes nothing; a quit request ends the
// program with status 0.
std::optional<std::string> menu_dificultad(EstadoJuego& juego);

}  // namespace brumelio
