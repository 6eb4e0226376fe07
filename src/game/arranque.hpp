#pragma once
// The start-up: what the game opens and makes, in order, before the first
// screen. Its twin, record/salida, closes the same things in reverse order.
//
//   1  the record (with the run's maze key)      main
//      and play's screens plugged into it
//   2  the audio format: 44100 Hz, 16 bits, stereo, 512-sample buffer
//   3  the media layer, the audio output and the fonts
//   4  the first controller, when one is connected
//   5  the frame clock
//   6  no floating texts; the whistle flag set
//   7  mixer channel 7 for the whistle
//   8  the two caption fonts
//   9  the five synthesised effects
//   10 the initial game state
//   11 the window and the two surfaces of play
//   12 full screen at the desktop's size
//   13 the intro screen
//   14 the title screen, which starts the first game
//   15 "SEMBRANDO"
//   16 the main loop, which never returns
//
// Any failure is reported on stderr, naming its step and the library's
// reason, and ends the program with status 1 through the shutdown path.

namespace brumelio {

struct EstadoJuego;

// Steps 1 (the screens) to 12: everything the game opens before it shows
// anything.
void abrir_juego(EstadoJuego& juego);

// The whole start-up, steps 2 to 16.
[[noreturn]] void arrancar(EstadoJuego& juego);

// Whether the video driver SDL chose shows anything. With no display at all
// SDL falls back on drivers that draw into memory ("offscreen", "dummy"):
// the game would run on, unseen and unending. Such a driver counts only when
// it was asked for by name (`pedido`, SDL's video driver hint, a name or a
// comma-separated list), as the tests do.
bool pantalla_visible(const char* driver, const char* pedido);

}  // namespace brumelio
