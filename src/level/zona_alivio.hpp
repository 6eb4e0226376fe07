#pragma once
// The relief zone: an open area around the centre cell that the rebuild
// carves into every map, and the test that keeps droppings and the rabbit's
// sowing walk out of it. Below level 20 both use the same shape; from level
// 20 on the test is always a circle while the opening follows the level.

#include <optional>

#include "level/celda.hpp"
#include "level/mapa.hpp"

namespace brumelio {

enum class FormaZona { CUADRADO, ROMBO, CIRCULO };

// Centre cell and radius of the zone on a FILAS x COLS map.
struct GeometriaZona {
  Celda centro;
  int radio = 0;
};
GeometriaZona geometria_zona(int nivel, int FILAS, int COLS);

// The shape the rebuild opens: square below 10, diamond below 20, then by
// gcd(nivel, 30): square for multiples of 5, diamond for other multiples of 3,
// circle otherwise.
FormaZona forma_abierta(int nivel);
// The shape the zone test uses: square below 10, diamond below 20, circle after.
FormaZona forma_probada(int nivel);

// Whether (f, c) lies inside `forma` of geometry `g`. Safe for any integers.
bool dentro_de_forma(FormaZona forma, const GeometriaZona& g, int f, int c);

// The shape's columns on row f, both ends included: every shape is one run
// of columns per row, centred on the centre's column. None off the shape.
struct ColumnasDeFila {
  int desde = 0;
  int hasta = -1;
};
std::optional<ColumnasDeFila> columnas_de_forma(FormaZona forma, const GeometriaZona& g, int f);

// The zone test. Reads no map: a wall inside the shape counts as zone too.
bool es_zona_alivio(int f, int c, int nivel, int FILAS, int COLS);

// Opens the level's zone shape in `mapa`, never on the outer ring.
void abrir_zona_alivio(Mapa& mapa, int nivel);

// Sets the outer ring of `mapa` to wall.
void sellar_borde(Mapa& mapa);

// Pixel centre of the carrot: the centre cell on every multiple of 5 but 55.
std::optional<Pixel> posicion_zanahoria(int nivel, int FILAS, int COLS);

}  // namespace brumelio
