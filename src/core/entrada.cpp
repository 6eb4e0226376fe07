/*
 * Reads the keyboard and the open joystick through SDL and turns a joystick reading into a
 * direction. leer_mando takes hat 0 and axes 0 and 1, each only if present. direccion_mando then
 * prefers the hat over the stick axis by axis.
 */
#include "core/entrada.hpp"

#include <algorithm>
#include <cmath>

#include "core/estado.hpp"

namespace brumelio {

Teclas EntradaSDL::teclas() { return teclas_de(SDL_GetKeyboardState(nullptr)); }

std::optional<LecturaMando> EntradaSDL::mando() {
  if (!juego_.joystick) return std::nullopt;
  return leer_mando(juego_.joystick.get());
}

// The comparison is strict, so a value exactly at ZONA_MUERTA also reads as 0.
double fuera_de_zona_muerta(double v) { return std::abs(v) > ZONA_MUERTA ? v : 0.0; }

Direccion2 direccion_mando(const LecturaMando& m) {
  // Each axis is chosen on its own, and the hat's y is negated. For example, hat (1, 0) with stick
  // y 0.5 gives (1, 0.5) when 0.5 clears the dead zone.
  return {m.hat_x != 0 ? double(m.hat_x) : fuera_de_zona_muerta(m.eje_x),
          m.hat_y != 0 ? double(-m.hat_y) : fuera_de_zona_muerta(m.eje_y)};
}

PartesHat partes_hat(Uint8 valor) {
  switch (valor) {
    case SDL_HAT_UP: return {0, 1};
    case SDL_HAT_DOWN: return {0, -1};
    case SDL_HAT_LEFT: return {-1, 0};
    case SDL_HAT_RIGHT: return {1, 0};
    case SDL_HAT_LEFTUP: return {-1, 1};
    case SDL_HAT_RIGHTUP: return {1, 1};
    case SDL_HAT_LEFTDOWN: return {-1, -1};
    case SDL_HAT_RIGHTDOWN: return {1, -1};
    default: return {0, 0};
  }
}

// SDL's axes run from -32768 to 32767; the extra step down is cut off.
double eje_normalizado(Sint16 crudo) { return std::max(-1.0, crudo / 32767.0); }

LecturaMando leer_mando(SDL_Joystick* mando) {
  LecturaMando m;
  // A null joystick gives the default reading.
  if (!mando) return m;
  if (SDL_JoystickNumHats(mando) > 0) {
    const PartesHat h = partes_hat(SDL_JoystickGetHat(mando, 0));
    m.hat_x = h.x;
    m.hat_y = h.y;
  }
  const int ejes = SDL_JoystickNumAxes(mando);
  if (ejes > 0) m.eje_x = eje_normalizado(SDL_JoystickGetAxis(mando, 0));
  if (ejes > 1) m.eje_y = eje_normalizado(SDL_JoystickGetAxis(mando, 1));
  return m;
}

}  // namespace brumelio
