#pragma once
// The bonus-level wall wave: four colours running as diagonal stripes over
// the walls in and around the camera's view, a step every 120 ms. Drawn
// every frame of a bonus level, over the level picture's window.

#include <SDL.h>

namespace brumelio {

struct EstadoJuego;

// Draws the wave into `surf` for the camera (off_x, off_y): every wall cell of
// juego.MAPA whose view position px = c * TILE_SIZE - off_x, py = f *
// TILE_SIZE - off_y lies within -TILE_SIZE..ANCHO_VISIBLE and
// -TILE_SIZE..ALTO_VISIBLE (both ends included) gets the square (px + 3,
// py + 3, 22, 22) in colour (f + c + t) % 4 of red, green, yellow, blue, with
// t = (juego.reloj's milliseconds // 120) % 4. Only the cells inside those
// limits are looked at. Changes nothing but `surf`.
void dibujar_barrido_bonus(EstadoJuego& juego, SDL_Surface* surf, double off_x, double off_y);

}  // namespace brumelio
