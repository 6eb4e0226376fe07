#pragma once
// The developer tool brumelio-nivel-png: builds a level as the game does and
// writes its whole level picture as a PNG file.
//
//   brumelio-nivel-png NIVEL SALIDA.png [--clave HEX32 | --inicio N] [--bonus T]
//
// --clave or --inicio pick the maze (else a fresh random key, as each run of
// the game); --bonus T draws the bonus wave over the picture at tick T with
// the camera at (0, 0), on bonus levels only.

#include <ostream>
#include <string>
#include <vector>

namespace brumelio {

struct EstadoJuego;

// Runs the tool on `args` (without the program name) with `juego` as its game
// record. Prints the maze's generator start on `out`. Returns the exit
// status: 0 done (or the help printed on `out`), 2 bad arguments (the bad one
// named, then the usage, on `err`), 1 when the file cannot be written (a
// message naming it and the system's reason on `err`). A picture that cannot
// be made ends through the game's shutdown path with status 1.
int herramienta_nivel_png(EstadoJuego& juego, const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

}  // namespace brumelio
