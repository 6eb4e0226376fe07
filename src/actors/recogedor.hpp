#pragma once
// The collector: the dustpan with eyes that the player steers through the
// maze. It moves 5 pixels a frame, one axis after the other, and stops at
// walls; while the rabbit runs berserk it whistles and sends up notes.

#include <SDL.h>

#include "actors/direccion.hpp"
#include "actors/lienzo.hpp"
#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// The four arrow keys as held in one frame. The main loop takes them from
// the media layer's keyboard snapshot; the collector never asks SDL itself.
struct Teclas {
  bool izquierda = false;
  bool derecha = false;
  bool arriba = false;
  bool abajo = false;
};

// The arrow keys of SDL_GetKeyboardState's array (indexed by scancode).
Teclas teclas_de(const Uint8* estado_teclado);

// The collector's colours, in play and on the title screen alike.
inline constexpr Color COLOR_CUERPO_RECOGEDOR{180, 180, 200};
inline constexpr Color COLOR_TAPA_RECOGEDOR{210, 210, 230};
inline constexpr Color COLOR_PALO_RECOGEDOR{120, 90, 60};

class Recogedor {
 public:
  static constexpr double PASO = 5.0;           // pixels per frame on each axis
  static constexpr double UMBRAL_MANDO = 0.2;   // controller values up to this count as centred
  static constexpr int FRAMES_PROTECCION = 60;  // untouchable after a (re)start
  static constexpr int LIENZO_W = 40;
  static constexpr int LIENZO_H = 48;

  Recogedor();

  // Back to the centre of cell (1, 1), untouchable for 60 frames. Lives,
  // points, facing and animation stay.
  void reset();

  // One frame: mouth animation, end of the whistle once the rabbit is no
  // longer berserk, protection countdown, then the move on the held keys and
  // the controller direction (a controller value beyond 0.2 replaces the key
  // on its axis), x before y, each axis stopped by walls on its own.
  void update(const EstadoJuego& juego, const Teclas& keys, double jx = 0.0, double jy = 0.0);

  // Paints the collector onto `surf` with its centre at (x - ox, y - oy),
  // unless the protection blink hides it this frame. While whistling it may
  // add one note to juego.NOTAS (one call in ten on average).
  void draw(EstadoJuego& juego, SDL_Surface* surf, double ox, double oy) const;

  double x = 0.0;
  double y = 0.0;
  int invulnerable = 0;
  int vidas = 3;
  int score = 0;
  bool boca_abierta = false;
  Direccion direccion = Direccion::der;
  double boca_anim = 0.0;
  int siguiente_vida = 20000;
  bool silbando = false;
  bool mirando_lado = false;

 private:
  mutable Lienzo temp_;
  mutable Lienzo outline_;
};

}  // namespace brumelio
