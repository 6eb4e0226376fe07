#pragma once
// The whole level build, as every new game and every level advance call it.

namespace brumelio {

struct EstadoJuego;

// Builds level `nivel` into the record: the map part (MAPA, FILAS, COLS, the
// carrot, acc), then pintar_nivel.
void regenerar_nivel(EstadoJuego& juego, int nivel);

// The look of the level whose map is in the record: frees the previous
// level's surface_mapa, texture_suelo and texture_muro, makes each anew as an
// opaque surface of COLS x TILE_SIZE by FILAS x TILE_SIZE pixels, in that
// order, then paints the floor texture, the wall texture and the level
// picture. A surface that cannot be made is reported and ends the program
// with status 1 through the shutdown path.
void pintar_nivel(EstadoJuego& juego, int nivel);

}  // namespace brumelio
