#pragma once
// The difficulty menu that starts every game.

#include <optional>
#include <string>

namespace brumelio {

struct EstadoJuego;

// The blocking menu. A confirmation applies the highlighted grade, records
// its label, starts a new game (iniciar_partida) and answers "SEMBRANDO";
// Escape answers no value and changes nothing; a quit request ends the
// program with status 0. It opens on the grade `DIFICULTAD` holds, when it
// holds one, else on "NORMAL".
std::optional<std::string> menu_dificultad(EstadoJuego& juego);

// Sets `DIFICULTAD` to `sel` and, for a grade 0..5, the starting rats and the
// rats' speed grade from the grade table.
void aplicar_dificultad(EstadoJuego& juego, int sel);

}  // namespace brumelio
