#pragma once
// The collector sent after the rats, as a player who reads the screen: in a
// picture of play on the first two levels (whose maps are fixed: a ring and
// a cross, and their open middle) it finds the camera, the collector and
// the rats, and picks the keys that take the collector along the corridors
// to the nearest rat. Played a few frames at a time on the program's own
// clock, the hunt ends only when the rats have taken every life.

#include <optional>
#include <string>
#include <vector>

#include "programa/arnes.hpp"
#include "programa/vista.hpp"

namespace programa {

// A point of the level, in its own pixels.
struct Punto {
  double x = 0, y = 0;
};

// What a picture of play shows, in level pixels.
struct Escena {
  int nivel = 0;                   // 1 or 2: the map that matches the picture
  int camara_x = 0;                // the level pixel at the world view's left edge
  std::optional<Punto> recogedor;  // not seen while it blinks
  std::vector<Punto> ratas;
};

// Reads a picture of play on a display laid out as `g`.
Escena leer_escena(const Captura& c, const Juego& g);

// The keys to hold now, for the collector to go after the nearest rat (or,
// with no rat in view, towards the part of the level out of view).
struct Teclas {
  bool izquierda = false, derecha = false, arriba = false, abajo = false;
  bool operator==(const Teclas&) const = default;
};
Teclas teclas_de_caza(const Escena& e);

std::string texto(const Escena& e);

}  // namespace programa
