#pragma once
// The collector of the title scene at its big fixed size: a grey dustpan
// seen from the front, its lid hanging lower while open, a support with a
// brown handle at its back and two black eyes, outlined in black.

#include <SDL.h>

#include "actors/direccion.hpp"
#include "base/sdl_ptr.hpp"

namespace brumelio {

// The figure's canvas; its centre is the anchor.
constexpr int PROTA_LIENZO_W = 260;
constexpr int PROTA_LIENZO_H = 240;

// Draws the collector onto `surf` with the canvas centre on (x, y), facing
// `direccion` (the handle behind, the eyes ahead), the lid open or shut.
//
// The four pictures it can show (two facings, lid open or shut) are drawn
// once, outline included, and kept; a canvas wholly off `surf` costs nothing.
class FiguraProta {
 public:
  void dibujar(SDL_Surface* surf, double x, int y, Direccion direccion, bool boca_abierta);

 private:
  struct Pose {
    SuperficiePtr figura, silueta;
  };
  Pose poses_[2][2];  // [facing right][lid open]
};

// One figure, built on the spot.
void dibujar_prota(SDL_Surface* surf, double x, int y, Direccion direccion, bool boca_abierta);

}  // namespace brumelio
