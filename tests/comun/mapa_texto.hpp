#pragma once
// Small maps for tests, drawn as text.

#include <string>
#include <vector>

#include "level/celda.hpp"

namespace brumelio::prueba {

// A map from text, one string per row: '#' wall, anything else floor.
inline Mapa mapa_de_texto(const std::vector<std::string>& filas) {
  Mapa m;
  for (const auto& f : filas) {
    std::vector<uint8_t> fila;
    for (char ch : f) fila.push_back(ch == '#' ? CELDA_PARED : CELDA_PASILLO);
    m.push_back(fila);
  }
  return m;
}

}  // namespace brumelio::prueba
