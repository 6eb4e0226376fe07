#pragma once
// A new game and the per-game reset: the two ends of one game on the record.

#include <string>

namespace brumelio {

struct EstadoJuego;

// Every eleventh level is a bonus level: no rats, and a burp when cleared.
constexpr int CADA_NIVEL_BONUS = 11;

// Builds a new game at level 1: no droppings, no rats, level 1 generated with
// its route, a fresh collector (3 lives, no points) and a new rabbit. Leaves
// the difficulty settings and the top-ten table alone and does not set
// `estado`: whoever called the title screen does. A level that cannot be
// built ends the program with status 1. Returns "SEMBRANDO".
std::string iniciar_partida(EstadoJuego& juego);

// Clears the per-game part of the record: no collector, rabbit, route or
// map; no rats, droppings, notes or floating texts; no carrot; the whistle
// flag down; camera and shake at 0. Mixer channel 7 is left alone; level
// number, level picture, top-ten table and difficulty settings stay.
void reset_estado_global_brumelio(EstadoJuego& juego);

}  // namespace brumelio
