#pragma once
// The level rebuild as the game calls it, on the game record.
//
// A rebuild has two parts, run in this order:
//   1. regenerar_mapa_nivel (here): the map, FILAS, COLS, the carrot, the
//      relief zone opened, the border sealed, and acc. No media layer.
//   2. the level look: the floor and wall textures and the level picture,
//      painted from the finished map. regenerar_nivel (look/regenerar_nivel.hpp)
//      runs part 1, then makes and paints the surfaces.
// The game core lays the rabbit's route over acc right after the rebuild.

#include <set>
#include <vector>

#include "level/celda.hpp"
#include "level/nivel.hpp"

namespace brumelio {

struct EstadoJuego;

// Rewrites MAPA, FILAS, COLS, zanahoria_activa, zanahoria_pos and acc for
// level `nivel`, the maze coming from the run's key juego.clave_mapa.
void regenerar_mapa_nivel(EstadoJuego& juego, int nivel);

// Stores a map part built elsewhere (say, from a given generator start) in
// the same fields.
void poner_mapa_nivel(EstadoJuego& juego, MapaNivel n);

// The rabbit's route over `accesibles`. An empty set cannot start a route:
// that is reported and the program ends with status 1.
std::vector<Celda> generar_camino_total(EstadoJuego& juego, const std::set<Celda>& accesibles);

}  // namespace brumelio
