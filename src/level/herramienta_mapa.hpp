#pragma once
// The developer tool brumelio-mapa: prints a level's map, its rebuilt form,
// the rabbit's route and a path search, for tests and debugging.
//
//   brumelio-mapa NIVEL [--clave HEX32 | --inicio N] [--reconstruido] [--ruta]
//                 [--camino F1 C1 F2 C2]

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brumelio {

// Runs the tool on `args` (without the program name). Returns the exit
// status: 0 done (or the help printed on `out`), 2 bad arguments (the bad
// one named, then the usage line, on `err`), 1 on a failure.
int herramienta_mapa(const std::vector<std::string>& args, std::string_view semilla_usuario,
                     std::ostream& out, std::ostream& err);

}  // namespace brumelio
