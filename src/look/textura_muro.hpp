#pragma once
// The wall texture: the theme's wall style over the whole map, with a light
// bevel along the top and left of every cell.

#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// The three wall colours of level `nivel`: its theme's muro, sombra and
// brillo, each moved by -12 to +12 with the level number, then darkened by
// 12 for every 40 levels.
struct ColoresMuro {
  Color fondo;   // ground of the texture, base of speckles and stripes
  Color sombra;  // brick courses
  Color brillo;  // bevel
};
ColoresMuro colores_muro(int nivel);

// Paints the whole of juego.texture_muro, whatever its size, in the wall style
// of level `nivel`, taking random shades from juego.azar. On the neon style
// and the river theme the walls are not taken from a texture: the surface is
// replaced by a 1 x 1 transparent one instead. Throws dib::Error when there
// is no texture to paint or its format is foreign.
void generar_textura_muro(EstadoJuego& juego, int nivel);

}  // namespace brumelio
