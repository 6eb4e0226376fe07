/*
 * Makes a spark from random draws, then steps it one frame: move, damp, age.
 */
#include "actors/chispa.hpp"

#include "base/azar.hpp"

namespace brumelio {

Chispa::Chispa(Azar& azar, double x_, double y_) : x(x_), y(y_) {
  vx = azar.uniforme(-25.0, 25.0);
  vy = azar.uniforme(-25.0, 25.0);
  vida = static_cast<int>(azar.entero(6, 14));
  color = azar.elegir(COLORES_CHISPA);
}

void Chispa::actualizar() {
  x += vx;
  y += vy;
  // Speed shrinks geometrically: 25 pixels a frame becomes about 10.9 after ten frames.
  vx *= FRENO;
  vy *= FRENO;
  vida -= 1;
}

}  // namespace brumelio
