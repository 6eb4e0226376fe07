/*
 * Reads the keyboard and controller for a frame, and merges a controller's hat and stick into one
 * direction per axis, the hat winning where it is pressed.
 */
#include "game/entrada.hpp"

#include <cmath>

#include "record/estado.hpp"
#include "screens/comun.hpp"

namespace brumelio {

Teclas EntradaSDL::teclas() { return teclas_de(SDL_GetKeyboardState(nullptr)); }

std::optional<LecturaMando> EntradaSDL::mando() {
  if (!juego_.joystick) return std::nullopt;
  return leer_mando(juego_.joystick.get());
}

double fuera_de_zona_muerta(double v) { return std::abs(v) > ZONA_MUERTA ? v : 0.0; }

Direccion2 direccion_mando(const LecturaMando& m) {
  // Negated because the reading's hat y is 1 for up, while jy is -1 for up.
  return {m.hat_x != 0 ? double(m.hat_x) : fuera_de_zona_muerta(m.eje_x),
          m.hat_y != 0 ? double(-m.hat_y) : fuera_de_zona_muerta(m.eje_y)};
}

LecturaMando leer_mando(SDL_Joystick* mando) {
  const PosicionHat hat = hat_mando(mando, 0);
  return {hat.x, hat.y, eje_mando(mando, 0), eje_mando(mando, 1)};
}

}  // namespace brumelio
