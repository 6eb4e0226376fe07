#pragma once

#include <string>

namespace brumelio {

// One entry of the top-ten table.
struct EntradaRecord {
  std::string iniciales;  // three capital letters
  int puntos = 0;
  int nivel = 0;
  std::string dificultad;  // the grade's label when it was registered
};

}  // namespace brumelio
