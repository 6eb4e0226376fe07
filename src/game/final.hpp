#pragma once
// Where play moves on: from a cleared level to the next, and from a lost
// game through the top ten and the title screen to a new one.

#include <cstdint>
#include <string>

namespace brumelio {

struct EstadoJuego;

constexpr uint32_t DURACION_PAUSA_BONUS = 2000;  // ms of burp and shaking after one
constexpr int TEMBLOR_PAUSA_BONUS = 120;

// The level is clear: the whistle ends, a bonus level pauses with its burp,
// the summary is shown, and the next level is built, in "SEMBRANDO", with
// the collector back at its start and no rats.
void fin_de_nivel(EstadoJuego& juego);

// The next level: built with its route and a new rabbit, no droppings and
// no rats, "SEMBRANDO", the collector back at its start with its points,
// lives and next extra life as they were.
void siguiente_nivel(EstadoJuego& juego);

// Two seconds after a bonus level: a burp over the last picture, which
// shakes for the first second. A quit request ends the program.
void pausa_bonus(EstadoJuego& juego);

// The death sequence's answer. "menu" (the last life is gone): the initials
// when the score enters the top ten, the per-game reset, the title screen
// until a new game is started, "SEMBRANDO"; true. Anything else: false.
bool gestionar_resultado(EstadoJuego& juego, const std::string& resultado);

}  // namespace brumelio
