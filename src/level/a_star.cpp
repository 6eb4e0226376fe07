/*
 * Finds a shortest route by A*: a min-queue ordered by estimate, then row, then column, feeds the
 * loop, and step counts and back links live in two flat vectors sized to the map. A cell can sit
 * in the queue more than once, and each pop expands it with its current step count. The route is
 * rebuilt from the back links once the goal is popped.
 */
#include "level/a_star.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>
#include <tuple>

#include "level/mapa.hpp"

namespace brumelio {

std::optional<std::vector<Celda>> a_star(const Mapa& mapa, Celda start, Celda goal) {
  if (start == goal) return std::vector<Celda>{};
  if (!es_pasillo(mapa, goal.f, goal.c)) return std::nullopt;

  const int rows = filas_de(mapa);
  const int cols = cols_de(mapa);
  // Manhattan estimate in 64 bits, since a start far outside the map would overflow int
  // differences; cell (2, 3) to goal (5, 1) gives 3 + 2 = 5.
  const auto h = [&goal](int64_t f, int64_t c) { return std::abs(f - goal.f) + std::abs(c - goal.c); };
  const auto indice = [cols](int f, int c) { return static_cast<size_t>(f) * cols + c; };
  // Step counts and back links of cells inside the map; -1 is "not reached".
  // The start may lie outside the map: its count is 0, it never gets a link,
  // and the cells reached from it link to DESDE_START.
  constexpr int DESDE_START = -2;
  // Flat indices and back links are stored as int, so a map with more cells than int can hold is
  // refused before anything is allocated.
  if (static_cast<int64_t>(rows) * cols > std::numeric_limits<int>::max()) {
    throw std::length_error("a_star: map too large");
  }
  std::vector<int> g(static_cast<size_t>(rows) * static_cast<size_t>(cols), -1);
  std::vector<int> came_from(g.size(), -1);
  const bool start_dentro = start.f >= 0 && start.f < rows && start.c >= 0 && start.c < cols;
  if (start_dentro) g[indice(start.f, start.c)] = 0;
  const auto g_de = [&](const Celda& k) { return k == start ? 0 : g[indice(k.f, k.c)]; };

  using Par = std::tuple<int64_t, int, int>;  // (estimate, row, column)
  std::priority_queue<Par, std::vector<Par>, std::greater<Par>> open_set;
  open_set.emplace(0, start.f, start.c);
  constexpr int VECINOS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  while (!open_set.empty()) {
    const auto [estimado, f, c] = open_set.top();
    open_set.pop();
    const Celda current{f, c};
    if (current == goal) {
      std::vector<Celda> path;
      // Follows links back from the goal until it reaches one that marks a neighbour of the start,
      // so the start never enters the route.
      for (int i = static_cast<int>(indice(f, c)); i != DESDE_START; i = came_from[static_cast<size_t>(i)]) {
        path.push_back({i / cols, i % cols});
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    const int tentative = g_de(current) + 1;
    for (const auto& v : VECINOS) {
      // Neighbour coordinates are taken in 64 bits so that a start at the int limits cannot
      // overflow before the bounds test.
      const int64_t nf64 = int64_t{f} + v[0], nc64 = int64_t{c} + v[1];
      if (nf64 < 0 || nf64 >= rows || nc64 < 0 || nc64 >= cols) continue;
      const int nf = static_cast<int>(nf64), nc = static_cast<int>(nc64);
      if (!es_pasillo(mapa, nf, nc)) continue;
      const size_t i = indice(nf, nc);
      // An equal count never replaces the first link recorded, which keeps the choice among equal
      // paths fixed.
      if (g[i] >= 0 && tentative >= g[i]) continue;
      g[i] = tentative;
      came_from[i] = current == start ? DESDE_START : static_cast<int>(indice(f, c));
      open_set.emplace(tentative + h(nf, nc), nf, nc);
    }
  }
  return std::nullopt;
}

}  // namespace brumelio
