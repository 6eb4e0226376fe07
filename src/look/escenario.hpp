#pragma once
// The level picture: the whole level drawn once per level build, from which
// play copies the camera's window every frame.

#include "level/celda.hpp"

namespace brumelio {

struct EstadoJuego;

// Draws every cell of `mapa` into juego.surface_mapa, cell (f, c) at pixel
// (c * TILE_SIZE, f * TILE_SIZE), over a NEGRO ground:
// - floor: the same square of juego.texture_suelo; on neon levels then the
//   cell's glowing edges towards its wall neighbours;
// - wall: on the river theme a fresh river tile (from juego.azar); on neon
//   levels nothing; otherwise the same square of juego.texture_muro with a
//   one-pixel NEGRO ring.
// The picture and the textures it reads must be opaque surfaces at least as
// large as the map (the wall texture only where walls are taken from it),
// and every row of `mapa` as long as the first; otherwise throws dib::Error
// before drawing anything.
void dibujar_escenario(EstadoJuego& juego, const Mapa& mapa, int nivel);

}  // namespace brumelio
