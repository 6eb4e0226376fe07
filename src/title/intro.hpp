#pragma once
// The intro screen with the studio logo.

namespace brumelio {

struct EstadoJuego;

// Blocks until the fade to black is complete; reads no input. A logo that
// cannot be read ends the program with status 1.
void splash_screen(EstadoJuego& juego);

}  // namespace brumelio
