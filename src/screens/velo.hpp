#pragma once
// A veil: one translucent colour laid over a rectangle of the display, as
// the game-over screen and the level summary do over the whole of it on
// every pass. On an opaque surface each channel of the result depends only
// on the same channel beneath, so three tables of 256 answers replace the
// blend's arithmetic; the pixels are those of blending a layer of that
// colour. Surfaces with their own alpha go through the toolkit's layer.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "draw/color.hpp"
#include "screens/comun.hpp"

namespace brumelio {

class Velo {
 public:
  void mezclar(SDL_Surface* destino, Color color, SDL_Rect zona);

 private:
  CapaTranslucida capa_;
  bool listo_ = false;
  Color color_{};
  std::array<std::array<uint8_t, 256>, 3> tabla_{};  // red, green, blue
};

}  // namespace brumelio
