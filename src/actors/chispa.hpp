#pragma once
// A spark: one short-lived electric fleck of the death sequence, which makes,
// advances, keeps and draws its own sparks. A spark only carries its state.

#include "draw/color.hpp"

namespace brumelio {

class Azar;

// The five colours a spark may take, equally likely.
inline constexpr Color COLORES_CHISPA[5] = {
    {255, 255, 255}, {255, 255, 0}, {0, 200, 255}, {100, 200, 255}, {255, 180, 50}};

class Chispa {
 public:
  static constexpr double FRENO = 0.92;  // velocity kept per frame

  // A spark at (x, y) in level pixels; from `azar`, in this order: vx and vy
  // uniform in -25..25 pixels per frame, vida 6..14 frames, a colour.
  Chispa(Azar& azar, double x, double y);

  // One frame: move, slow down, one frame less to live (it may go below 0;
  // the owner drops it).
  void actualizar();

  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  int vida = 0;
  Color color;
};

}  // namespace brumelio
