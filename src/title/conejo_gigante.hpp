#pragma once
// The big rabbit of the title scene: a lop-eared white rabbit facing the
// viewer, breathing, with a wink and a lifted ear on demand and twitching
// whiskers, outlined in black. Designed on a 400 x 520 grid and drawn at
// any scale.

#include <SDL.h>

#include <optional>

#include "actors/direccion.hpp"
#include "actors/lienzo.hpp"
#include "base/sdl_ptr.hpp"

namespace brumelio {

// The canvas and its anchor for a scale: the anchor lands on the figure's
// place, 0.62 of the height down the middle of the canvas.
struct MedidasConejo {
  int w, h;    // canvas size
  int cx, cy;  // anchor on the canvas
};
MedidasConejo medidas_conejo(double esc);

// Draws the figure onto `surf` with its anchor on (x, y). `esc` is the
// scale (1 is full size), `t` the seconds that drive breathing and whiskers,
// `oreja_doblada` the ear lifted sideways and `guino` the eye shut, if any.
//
// The pictures that a call needs are kept between calls, and what depends
// on the scale alone (the turned paws and ears, the part of the canvas any
// shape can reach) is remade only when it changes, so a title frame
// allocates nothing and works only where the figure can be. The pixels are
// those of the whole figure built afresh on its whole canvas, which
// `recortar` false keeps doing, to show it. A canvas wholly off `surf` is
// not drawn at all.
class ConejoGigante {
 public:
  explicit ConejoGigante(bool recortar = true) : recortar_(recortar) {}
  void dibujar(SDL_Surface* surf, double x, double y, double esc, double t,
               std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino);

 private:
  struct Medidas;
  void preparar(double esc);

  bool recortar_;
  Lienzo temp_;
  SuperficiePtr outline_;
  // For the last scale seen: the turned paws and hanging ears, and the
  // window of the canvas that every shape of every frame lies in.
  double esc_piezas_ = -1.0;
  SuperficiePtr patita_izq_, patita_der_, oreja_izq_, oreja_der_;
  SDL_Rect ventana_{0, 0, 0, 0};
};

// One figure, built on the spot.
void dibujar_conejo_gigante(SDL_Surface* surf, double x, double y, double esc, double t,
                            std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino);

}  // namespace brumelio
