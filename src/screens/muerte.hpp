#pragma once
// The electrocution: the death sequence, and the game-over screen after the
// last life.

#include <string>

namespace brumelio {

struct EstadoJuego;
class Recogedor;

// The blocking death sequence (about 2 s); takes one life. "menu" after the
// last life (the game-over screen has been shown), else "continuar".
std::string animacion_electrocutado(EstadoJuego& juego, Recogedor& recogedor);

}  // namespace brumelio
