#pragma once
// Play: one frame in "LIMPIANDO" (the collector moves, sweeps up a dropping,
// may eat the carrot; the rats chase it and one may kill it) or in
// "BERSERKER" (only the rabbit and the collector move, until every rat has
// been eaten).

#include "actors/recogedor.hpp"

namespace brumelio {

struct EstadoJuego;
class Conejo;

constexpr double ALCANCE_CAGADA = 22.0;     // a dropping is taken strictly closer than this
constexpr double ALCANCE_ZANAHORIA = 22.0;  // and the carrot
constexpr double ALCANCE_RATA = 20.0;       // a rat kills strictly closer than this
constexpr int PUNTOS_CAGADA = 10;
constexpr int PRIMERA_VIDA_EXTRA = 20000;
constexpr int SEGUNDA_VIDA_EXTRA = 50000;
constexpr int CADA_VIDA_EXTRA = 25000;  // after the second
// The berserk rabbit comes in this far beyond the map's side, this fast.
constexpr double ENTRADA_CONEJO = 200.0;
constexpr double VELOCIDAD_ENTRADA = 600.0;
// The hunt moves by speed times frame time; a frame that follows a stay in
// a screen is taken as at most this long, so the rabbit cannot leap.
constexpr double DT_MAXIMO_CAZA = 0.05;

// One frame in "BERSERKER": the rabbit's hunt, then the collector; back to
// "LIMPIANDO" once the rabbit has left its berserk mode.
void paso_berserker(EstadoJuego& juego, const Teclas& teclas);

// One frame in "LIMPIANDO": the collector, one pickup at most, the carrot,
// then the rat pass. True when a rat took the last life and a new game has
// been started from the title screen: the rest of the frame is skipped. The
// level-end test is the caller's.
bool paso_limpieza(EstadoJuego& juego, const Teclas& teclas);

// The first dropping (in the set's order) strictly within 22 pixels of the
// collector's centre is taken: 10 points, the extra-life check, the click.
// At most one per call.
void recoger_cagada(EstadoJuego& juego);

// A life, a sound and "VIDA EXTRA" once the score reaches the next
// threshold (20000, 50000, then every 25000 more); at most one per call.
void detectar_si_vida_extra(EstadoJuego& juego, Recogedor& recogedor);

// The carrot, when it lies on the map and the collector comes strictly
// within 22 pixels: the berserk run and the whistle start.
void comer_zanahoria(EstadoJuego& juego);

// Sends the rabbit in from beyond the map's side away from the collector, on
// the middle row, at 600 pixels per second.
void activar_berserker(EstadoJuego& juego, Recogedor& recogedor, Conejo& conejo);

// Each rat moves toward the collector, then may kill it. True when a lost
// game has gone back through the title screen (nothing of the old game is
// touched after that).
bool pasada_ratas(EstadoJuego& juego);

// Ends a berserk run and its whistle at once: the flag cleared, channel 7
// silenced (when a run was going on), the rabbit back in sowing mode, the
// collector no longer whistling. Used when a death or a level end cuts the
// run short.
void cortar_silbido(EstadoJuego& juego);

}  // namespace brumelio
