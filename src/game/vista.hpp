#pragma once
// The world view of a frame: the camera on the collector, then the visible
// window of the level picture with everything of play drawn over it into
// surface_game. The floating texts age here.

#include <SDL.h>

namespace brumelio {

struct EstadoJuego;

constexpr int RADIO_CAGADA = 4;
constexpr int DESPLAZAMIENTO_CAGADA = 16;  // disc centre from the cell's corner (not its centre's 14)

// The camera: the collector in the middle of the view until the view meets
// the map's right or bottom edge, never left of or above the map.
void mover_camara(EstadoJuego& juego);

// The whole step: the camera, then surface_game drawn in full.
void dibujar_vista(EstadoJuego& juego);

// The carrot with its top (the anchor) at (zx, zy) of `surf`.
void dibujar_zanahoria(SDL_Surface* surf, double zx, double zy);

// The blinking sowing captions' opacity at `t_parpadeo` seconds: 127 at 0,
// from 0 to 255 and back every 2 pi / 3 seconds.
int alpha_rotulos(double t_parpadeo);

}  // namespace brumelio
