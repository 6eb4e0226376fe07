#pragma once
// Shortest path of floor cells between two cells of a map: A* over side
// neighbours, step cost 1, Manhattan estimate. The choice among equal paths
// is fixed: the open set yields by estimate, then row, then column, and an
// equal step count never replaces the one recorded first.

#include <optional>
#include <vector>

#include "level/celda.hpp"

namespace brumelio {

// Nothing when `goal` cannot be reached (a wall, outside the map, or walled
// off); an empty path when start equals goal (whatever that cell holds);
// otherwise the cells after `start` up to `goal`, in walking order. `start`
// itself is never tested. Bounds come from `mapa`.
std::optional<std::vector<Celda>> a_star(const Mapa& mapa, Celda start, Celda goal);

}  // namespace brumelio
