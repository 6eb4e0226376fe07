#pragma once
// The display: the window, the two surfaces every frame of play is composed
// in (world view and score column), full screen, the presented frame with
// its shake, and text with a one-pixel outline.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>

#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"
#include "draw/escala.hpp"

namespace brumelio {

struct EstadoJuego;

// Where the world view and the score column land on a full-screen display of
// sw x sh, before any shake. The world view keeps its 4:3 shape in the room
// the score column leaves; the score column spans the full height at the
// scale sh / 672; the pair is centred across. Where that pair would be wider
// than the display (narrower than about 3:2), both are scaled by sw / 1008
// instead, laid from x = 0 and centred down, so no score digit is cut off.
struct Disposicion {
  SDL_Rect game;
  SDL_Rect hud;
};
Disposicion disposicion_pantalla(int sw, int sh);

// Opens the 1008 x 672 window (no flags, no caption) and makes the world view
// and score column, both opaque. `fullscreen` becomes false.
void init_render(EstadoJuego& juego);

// Flips between the desktop-size full-screen window (size read back into
// SCREEN_W x SCREEN_H, cursor hidden) and the 1008 x 672 window (cursor shown).
void toggle_fullscreen(EstadoJuego& juego);

// Presents surface_game and surface_hud, shaken while TEMBLOR_FRAMES > 0
// (one less per call, shift drawn from juego.azar, dx then dy, -6..6). In full
// screen the display is blacked out and both surfaces are smooth-scaled onto
// it; in a window they are copied at (0, 0) and (896, 0). One flip; no pacing;
// no allocation once a display size has been seen. The same as
// componer_final, then presentar_pantalla.
void render_final(EstadoJuego& juego);
// render_final's picture, composed on the display and not yet shown: a frame
// of play composes it as part of its work, then shows it on its deadline
// with presentar_pantalla, so that how long composing takes never moves the
// moment it is seen.
void componer_final(EstadoJuego& juego);

// The render frame's picture in full screen, without presenting: black, then
// the two surfaces scaled to `d` and placed shifted by (dx, dy).
void componer_pantalla(SDL_Surface* pantalla, const SDL_Surface* game, const SDL_Surface* hud,
                       const Disposicion& d, int dx, int dy, dib::Scaler& escalador);

// Whether the video driver presents a software surface through a framebuffer
// of its own (X11), so SDL need not go through a GL texture for it.
bool framebuffer_del_sistema(const char* driver);

// The window's surface, fetched afresh (SDL replaces it when the window
// changes size) into juego.screen. A failure ends the program.
SDL_Surface* pantalla_actual(EstadoJuego& juego);

// Shows juego.screen on the display (one flip). A failure ends the program.
void presentar_pantalla(EstadoJuego& juego);

// `texto` in `color_texto` with a one-pixel outline in `color_borde` (the
// eight neighbours, diagonals included) on a new transparent alpha surface of
// (w + 6) x (h + 6) for a text of w x h, the text's corner at (2, 2).
SuperficiePtr texto_con_borde(std::string_view texto, TTF_Font* fuente, Color color_texto, Color color_borde);

}  // namespace brumelio
