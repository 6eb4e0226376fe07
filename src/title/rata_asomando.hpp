#pragma once
// The rat of the title scene: a big dark-grey head with light-grey ears,
// glancing eyes, a red nose and two hands under its chin, centred on the
// left or right edge of the canvas so that only its inner half shows. It
// slides in, bobs while out and slides back.

#include <SDL.h>

#include "actors/direccion.hpp"

namespace brumelio {

// How far beyond its edge the figure's centre line lies for a rat state and
// the seconds spent in it: fully hidden is trunc(60 esc), fully out 0.
int desplazamiento_rata(double esc, int estado, double timer);

// Draws the rat onto `surf`, the title canvas, at its `lado` edge; `t` drives
// the bob and the glance. Any state but sliding or out draws it hidden,
// wholly beyond the edge.
void dibujar_rata_asomando(SDL_Surface* surf, Direccion lado, double t, double esc, int estado, double timer);

}  // namespace brumelio
