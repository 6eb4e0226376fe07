#pragma once
// The developer tool brumelio-lamina: every actor's figure, in its telling
// poses, side by side on one PNG sheet, to look at.
//
//   brumelio-lamina SALIDA.png
//
// Twelve 64 x 64 cells in one row on a (40, 40, 40) ground, each figure drawn
// by its own draw with its centre on the cell's centre: collector still;
// collector moving (lid open); collector whistling, looking sideways;
// collector in its blink phase (nothing); rat still facing right; rat moving
// facing right, alert; rat moving facing left; rabbit sowing facing right;
// rabbit berserk facing left, bounce 6; a note at alpha 255; a note at alpha
// 128; the floating text "¡PUM!" in (255, 80, 80). The random generator has
// a fixed seed, so every run writes the same sheet.

#include <ostream>
#include <string>
#include <vector>

#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;

constexpr int LADO_CELDA_LAMINA = 64;
constexpr int CELDAS_LAMINA = 12;
constexpr uint64_t SEMILLA_LAMINA = 20260101;

// The sheet, an opaque surface of 768 x 64. Seeds juego.azar with
// SEMILLA_LAMINA; needs the font system up for the floating text.
SuperficiePtr hacer_lamina(EstadoJuego& juego);

// Runs the tool on `args` (without the program name). Returns the exit
// status: 0 written (or the help printed on `out`), 2 bad arguments (the bad
// one named, then the usage, on `err`), 1 on a failure (reported on `err`).
int herramienta_lamina(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace brumelio
