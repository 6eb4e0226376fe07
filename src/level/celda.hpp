#pragma once
// The level map and its cells.

#include <compare>
#include <cstdint>
#include <vector>

namespace brumelio {

// Edge of a map cell in pixels. Level pixels: (0, 0) is the top-left corner
// of cell (0, 0), x to the right, y downward.
constexpr int TILE_SIZE = 28;

// Cell codes; a map stores nothing else.
constexpr uint8_t CELDA_PASILLO = 0;  // floor
constexpr uint8_t CELDA_PARED = 1;    // wall

// A cell: row first, then column. Ordered by row, then column, so sets of
// cells walk in the same order on every run.
struct Celda {
  int f = 0;
  int c = 0;
  friend constexpr auto operator<=>(const Celda&, const Celda&) = default;
};

// FILAS rows of COLS cell codes; mapa[f][c]. Empty means no level yet.
using Mapa = std::vector<std::vector<uint8_t>>;

}  // namespace brumelio
