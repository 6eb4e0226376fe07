#pragma once
// The main loop: the only loop of play, one frame per pass at up to 60 per
// second, until the program ends.
//
// One frame, top to bottom: frame time; the events (quit, pause, hat and
// stick); the controller poll; the musical notes; the step of the play state
// ("SEMBRANDO" sows, "BERSERKER" hunts, anything else plays and may end the
// level); the world view; the score column; the composed picture; the wait
// for the frame's deadline and the present.

#include <SDL.h>

#include <span>

namespace brumelio {

struct EstadoJuego;
class Entrada;

constexpr int FPS_JUEGO = 60;
// Controller buttons that open the pause menu during play.
constexpr int PRIMER_BOTON_PAUSA = 6;
constexpr int ULTIMO_BOTON_PAUSA = 9;

// Runs frames for good, with SDL's keyboard and the record's controller.
[[noreturn]] void bucle_principal(EstadoJuego& juego);

// One whole frame, the input read from `entrada`: it starts a lead before
// its deadline, and its picture is shown on that deadline.
void fotograma(EstadoJuego& juego, Entrada& entrada);

// Step 2 of a frame: every pending event, in order of arrival.
void manejar_eventos(EstadoJuego& juego);
// One event: a quit request ends the program (status 0); Escape or buttons
// 6 to 9 open the pause menu, whose "menu" abandons the game for the title
// screen; hat and axis motions set jx and jy.
void manejar_evento(EstadoJuego& juego, const SDL_Event& e);

// Step 4: every note moves; a note whose alpha has reached 0 is removed.
void mover_notas(EstadoJuego& juego);

}  // namespace brumelio
