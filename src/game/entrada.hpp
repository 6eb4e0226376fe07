#pragma once
// What a frame of play reads of the player besides the event queue: the
// arrow keys held now and the first controller's hat and stick. The game
// reads them through an Entrada, so a test can script a whole game.

#include <SDL.h>

#include <optional>

#include "actors/recogedor.hpp"

namespace brumelio {

struct EstadoJuego;

// Stick values of this magnitude or less count as centred.
constexpr double ZONA_MUERTA = 0.2;

// One reading of a controller: hat 0 as two parts, each -1, 0 or 1 (y is 1
// when pressed up), and axes 0 and 1 from -1 to 1 (axis 1 positive
// downward). What the controller does not have reads as centred.
struct LecturaMando {
  int hat_x = 0;
  int hat_y = 0;
  double eje_x = 0.0;
  double eje_y = 0.0;
};

class Entrada {
 public:
  virtual ~Entrada() = default;
  // The arrow keys held now.
  virtual Teclas teclas() = 0;
  // The first controller's state now; none when no controller was opened.
  virtual std::optional<LecturaMando> mando() = 0;
};

// The real input: SDL's keyboard snapshot and the record's controller.
class EntradaSDL final : public Entrada {
 public:
  explicit EntradaSDL(EstadoJuego& juego) : juego_(juego) {}
  Teclas teclas() override;
  std::optional<LecturaMando> mando() override;

 private:
  EstadoJuego& juego_;
};

// A stick value past the dead zone, else 0.
double fuera_de_zona_muerta(double v);

// The direction a controller gives (jx, jy): on each axis the hat when it is
// pressed there, else the stick past the dead zone. Up on the hat is -1 in jy.
struct Direccion2 {
  double jx = 0.0;
  double jy = 0.0;
};
Direccion2 direccion_mando(const LecturaMando& m);

// Reads hat 0 and axes 0 and 1 of `mando`; a hat or axis it lacks, or a
// query that fails, reads as centred.
LecturaMando leer_mando(SDL_Joystick* mando);

}  // namespace brumelio
