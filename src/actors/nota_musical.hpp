#pragma once
// A musical note: a small yellow note that rises from the whistling
// collector, drifts a little sideways and fades out over 85 frames. It lives
// in view coordinates, so the camera does not carry it along.

#include <SDL.h>

#include "actors/lienzo.hpp"

namespace brumelio {

class Azar;

class NotaMusical {
 public:
  static constexpr int DESVANECE = 3;  // alpha lost per frame

  // A new opaque note at (x, y) of the view, with its own drift from `azar`.
  NotaMusical(Azar& azar, double x, double y);

  // One frame: drift, age, fade.
  void update();

  // Paints the note onto `surf` at (x, y), no camera offset, blended by its
  // alpha as one layer: where head, stem and flag overlap it is no denser.
  void draw(SDL_Surface* surf) const;

  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;  // pixels per frame
  double vy = 0.0;  // pixels per frame, negative: it rises
  int t = 0;
  int alpha = 255;

 private:
  mutable Lienzo capa_;  // a few pixels around the note, never the view
};

}  // namespace brumelio
