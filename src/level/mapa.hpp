#pragma once
// Level sizes, the two cell tests and the wall test for a moving circle.
// Every test takes its bounds from the map it is handed: FILAS is the number
// of rows, COLS the length of the first row.

#include <utility>

#include "level/celda.hpp"

namespace brumelio {

// A point in whole level pixels.
struct Pixel {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
};

// (columns, rows) of the map of level `nivel` (1 or more): columns first,
// unlike Celda. Throws std::out_of_range for a level below 1, or one so high
// that the map's width in pixels would not fit an int.
std::pair<int, int> get_map_size(int nivel);

// Rows and columns of a map (0 and 0 for an empty one).
inline int filas_de(const Mapa& mapa) { return static_cast<int>(mapa.size()); }
inline int cols_de(const Mapa& mapa) { return mapa.empty() ? 0 : static_cast<int>(mapa.front().size()); }

// Floor inside the map; anything outside it is not floor.
bool es_pasillo(const Mapa& mapa, int f, int c);
// Wall inside the map; anything outside it is wall.
bool es_pared(const Mapa& mapa, int f, int c);

// Whether a circle of `radio` pixels around (x, y) touches a wall, judged by
// four probes (left, right, up, down) only: a wall met past a corner is no hit.
// A probe outside the map counts as a hit. Allocates nothing.
bool colisiona_con_muro(const Mapa& mapa, double x, double y, double radio);

// Pixel centre of a cell: (c x 28 + 14, f x 28 + 14).
constexpr Pixel centro_de_celda(Celda celda) {
  return {celda.c * TILE_SIZE + TILE_SIZE / 2, celda.f * TILE_SIZE + TILE_SIZE / 2};
}

// Cell of a point in level pixels, by floor division: a point on the left or
// top edge of a cell belongs to it, and negative coordinates fall outside.
Celda celda_de_punto(double x, double y);

}  // namespace brumelio
