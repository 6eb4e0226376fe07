#pragma once
// Reachable cells, the rabbit's route over them, the sowing stretch cut from
// the route's end, and the view window filter. Plain functions of their
// arguments: no state, no randomness.
//
// Neighbours are always taken down, up, right, left; sets of cells walk by
// row, then column, which fixes every tie.

#include <set>
#include <stdexcept>
#include <vector>

#include "level/celda.hpp"

namespace brumelio {

// The floor cells joined to (start_f, start_c) by steps between side
// neighbours. Bounds come from `mapa`; a start outside it or on a wall gives
// an empty set.
std::set<Celda> obtener_accesibles(const Mapa& mapa, int start_f, int start_c);

// generar_camino_total was handed no cells: there is no route to start.
struct SinCeldasAccesibles : std::invalid_argument {
  SinCeldasAccesibles() : std::invalid_argument("generar_camino_total: no hay celdas accesibles") {}
};

// The rabbit's route: from the set's first cell, step to the first unvisited
// neighbour while there is one, else jump to the nearest unvisited cell
// (Manhattan; ties to the first in row, column order). Visits every cell once.
// Throws SinCeldasAccesibles on an empty set.
std::vector<Celda> generar_camino_total(const std::set<Celda>& accesibles);

// The same walk done the plain way, scanning every unvisited cell at each
// jump. Quadratic; kept as the reference the fast walk is checked against.
std::vector<Celda> generar_camino_total_por_barrido(const std::set<Celda>& accesibles);

// At most N cells from the end of `camino`, in route order: a chain of side
// neighbours outside the relief zone, skipping zone cells, never the route's
// first cell.
std::vector<Celda> ultimos_consecutivos_sin_alivio(const std::vector<Celda>& camino, int N, int nivel,
                                                   int FILAS, int COLS);

// The cells of `tramo` within VIEW_H // 2 rows and VIEW_W // 2 columns of
// (start_f, start_c), bounds included, in the order of `tramo`.
std::vector<Celda> filtrar_visible(const std::vector<Celda>& tramo, int start_f, int start_c, int VIEW_W,
                                   int VIEW_H);

}  // namespace brumelio
