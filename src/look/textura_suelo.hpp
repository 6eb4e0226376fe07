#pragma once
// The floor texture: the theme's floor colour shaded by the level, with a
// grid of small dots of random brightness every 8 pixels.

#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// The flat floor colour of level `nivel`: its theme's suelo moved by -8 to +8
// with the level number, then darkened by 10 for every 40 levels.
Color color_suelo(int nivel);

// Paints the whole of juego.texture_suelo, whatever its size, as the floor of
// level `nivel`; the dot shades come from juego.azar. Throws dib::Error when
// there is no texture or its format is foreign.
void generar_textura_suelo(EstadoJuego& juego, int nivel);

}  // namespace brumelio
