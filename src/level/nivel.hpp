#pragma once
// The map part of a level rebuild, with no media layer and no game record:
// generated map, relief zone opened, border sealed, carrot, reachable cells.
// The whole rebuild (look/regenerar_nivel.hpp) stores this in the record and
// paints the level picture after it.

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "level/celda.hpp"
#include "level/mapa.hpp"
#include "level/siphash.hpp"

namespace brumelio {

// The seed text of every maze: with the run's hash key and the level number
// it picks the generator's start.
constexpr std::string_view SEMILLA_USUARIO = "BRUMELIO2026";

struct MapaNivel {
  Mapa mapa;
  int filas = 0;
  int cols = 0;
  std::optional<Pixel> zanahoria;  // pixel centre of the carrot, when the level has one
  std::set<Celda> acc;             // floor cells reachable from (1, 1)
};

// Builds the map part of level `nivel` from the generator start `inicio`.
MapaNivel construir_mapa_nivel(int nivel, uint32_t inicio);
// As above, with the start taken from the keyed hash of the seed text.
MapaNivel construir_mapa_nivel(int nivel, std::string_view semilla_usuario, const ClaveSip& clave);

}  // namespace brumelio
