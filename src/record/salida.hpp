#pragma once
// The one way out of the program: every quit and every fatal failure.

#include <string>

namespace brumelio {

struct EstadoJuego;

// Stops the whistle thread, frees every resource (sounds, music, fonts,
// surfaces, window, controller), closes the mixer, fonts and media layer in
// that order, then ends the process with `codigo` through `juego.salir`.
[[noreturn]] void terminar(EstadoJuego& juego, int codigo);

// Reports `mensaje` on stderr and ends through `terminar` with status 1.
[[noreturn]] void fallo_fatal(EstadoJuego& juego, const std::string& mensaje);

// As fallo_fatal, adding the media layer's own reason (SDL_GetError).
[[noreturn]] void fallo_sdl(EstadoJuego& juego, const std::string& que);

// Stops and joins the whistle thread, if one runs. Safe to call at any time.
void detener_hilo_silbido(EstadoJuego& juego);

}  // namespace brumelio
