#pragma once
// The whole level build, as every new game and every level advance call it.
//
// A rebuild has two parts, run in this order:
//   1. the map part: MAPA, FILAS, COLS, the carrot and acc, built with no
//      media layer by construir_mapa_nivel (level/nivel.hpp);
//   2. the level look: the floor and wall textures and the level picture,
//      painted from the finished map.
// Whoever rebuilds a level for play lays the rabbit's route over acc right
// after.

#include <set>
#include <vector>

#include "level/celda.hpp"
#include "level/nivel.hpp"

namespace brumelio {

struct EstadoJuego;

// Builds level `nivel` into the record: the map part, then pintar_nivel.
void regenerar_nivel(EstadoJuego& juego, int nivel);

// Rewrites MAPA, FILAS, COLS, zanahoria_activa, zanahoria_pos and acc for
// level `nivel`, the maze coming from the run's key juego.clave_mapa.
void regenerar_mapa_nivel(EstadoJuego& juego, int nivel);

// Stores a map part built elsewhere (say, from a given generator start) in
// the same fields.
void poner_mapa_nivel(EstadoJuego& juego, MapaNivel n);

// The look of the level whose map is in the record: frees the previous
// level's surface_mapa, texture_suelo and texture_muro, makes each anew as an
// opaque surface of COLS x TILE_SIZE by FILAS x TILE_SIZE pixels, in that
// order, then paints the floor texture, the wall texture and the level
// picture. A surface that cannot be made is reported and ends the program
// with status 1 through the shutdown path.
void pintar_nivel(EstadoJuego& juego, int nivel);

// The rabbit's route over `accesibles`. An empty set cannot start a route:
// that is reported and the program ends with status 1.
std::vector<Celda> generar_camino_total(EstadoJuego& juego, const std::set<Celda>& accesibles);

}  // namespace brumelio
