#pragma once
// Level start and the sowing run. A level opens with nearly all its
// droppings laid at once; the rabbit then walks a short stretch of its route
// near the collector and lays the rest one by one, while the collector waits.
// When the rabbit is done the rats come out and play begins.

#include <optional>
#include <set>
#include <vector>

#include "level/celda.hpp"

namespace brumelio {

struct EstadoJuego;
class Azar;

// Cells of the sowing stretch.
constexpr int LARGO_TRAMO = 20;
// A rat starts at least this many steps (rows plus columns) from the collector.
constexpr int DISTANCIA_MINIMA_RATA = 6;

// The view window of a level start: 12 rows and 16 columns either side of
// the collector's cell, bounds included, neither clipped to the map nor tied
// to the camera.
struct VentanaVisible {
  int min_f = 0, max_f = 0, min_c = 0, max_c = 0;
  bool dentro_visible(int f, int c) const { return min_f <= f && f <= max_f && min_c <= c && c <= max_c; }
};
VentanaVisible ventana_visible(int jug_f, int jug_c);

// The stretch the rabbit sows, in route order: the route's last cells as
// ultimos_consecutivos_sin_alivio gives them when all 20 lie in the window;
// otherwise the route's last 20 cells that lie in the window and outside the
// relief zone (on a bonus level too), walked from the route's end.
std::vector<Celda> tramo_de_siembra(const std::vector<Celda>& camino_total, int nivel, int FILAS, int COLS,
                                    const VentanaVisible& ventana);

// The rats a level starts with: ratas_iniciales plus one for every eight
// levels; none on a bonus level (every eleventh).
int ratas_del_nivel(int nivel, int ratas_iniciales);

// Where a level's rats may start, found in one walk of the reachable cells:
// those at least 6 steps from the collector, in row, column order, and the
// farthest (the first in that order among equals) for when none is that far.
struct SalidasDeRata {
  std::vector<Celda> lejanas;
  std::optional<Celda> mas_lejana;  // none for an empty set
};
SalidasDeRata salidas_de_rata(const std::set<Celda>& accesibles, int jugador_f, int jugador_c);

// A rat's start cell: drawn uniformly from the cells of `accesibles` at least
// 6 steps from (jugador_f, jugador_c). When none is that far, the farthest
// cell (the first in row, column order among equals); none for an empty set.
std::optional<Celda> spawn_rata(const std::set<Celda>& accesibles, int jugador_f, int jugador_c, Azar& azar);
// The same draw from cells found once for all the level's rats.
std::optional<Celda> spawn_rata(const SalidasDeRata& salidas, Azar& azar);

// One frame in "SEMBRANDO": the level start when no dropping has been laid
// yet, then the rabbit's step, then the end of sowing once the rabbit has
// reached its last waypoint.
void paso_siembra(EstadoJuego& juego);

// The first frame of a level: the droppings laid at once, the rabbit put on
// the route cell before its stretch, the level's music started.
void inicio_de_nivel(EstadoJuego& juego);

// The rabbit is done: "LIMPIANDO", and the level's rats, or on a bonus
// level the invitation to eat.
void fin_de_siembra(EstadoJuego& juego);

}  // namespace brumelio
