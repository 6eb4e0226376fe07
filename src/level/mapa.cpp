/*
 * Answers map questions for the level code: the map size per level, cell tests that treat
 * everything outside the map as non-floor, and a four-probe wall test for a circle in pixel
 * coordinates built on those tests.
 */
#include "level/mapa.hpp"

#include <climits>
#include <cstdint>
#include <stdexcept>

#include "base/numeros.hpp"

namespace brumelio {

std::pair<int, int> get_map_size(int nivel) {
  if (nivel < 1) throw std::out_of_range("get_map_size: level below 1");
  if (nivel <= 5) return {40, 24};  // the tutorial maps
  if (nivel <= 10) return {60, 24};
  if (nivel <= 24) return {80, 48};
  if (nivel <= 49) return {100, 64};
  if (nivel <= 74) return {120, 80};
  // From 75 on the map grows by 32 x 24 cells every 24 levels, without bound.
  const int64_t base = 4 + (static_cast<int64_t>(nivel) - 75) / 24;
  const int64_t cols = 32 * base;
  if (cols > INT_MAX / TILE_SIZE) throw std::out_of_range("get_map_size: map too large");
  return {static_cast<int>(cols), static_cast<int>(24 * base)};
}

bool es_pasillo(const Mapa& mapa, int f, int c) {
  // Bounds come from filas_de and cols_de, so columns past the first row's length count as outside
  // even on a longer row.
  if (f < 0 || f >= filas_de(mapa) || c < 0 || c >= cols_de(mapa)) return false;
  const auto& fila = mapa[static_cast<size_t>(f)];
  // A ragged row is never written by the generators; a short one reads as wall.
  return static_cast<size_t>(c) < fila.size() && fila[static_cast<size_t>(c)] == CELDA_PASILLO;
}

bool es_pared(const Mapa& mapa, int f, int c) {
  if (f < 0 || f >= filas_de(mapa) || c < 0 || c >= cols_de(mapa)) return true;
  const auto& fila = mapa[static_cast<size_t>(f)];
  return static_cast<size_t>(c) >= fila.size() || fila[static_cast<size_t>(c)] == CELDA_PARED;
}

Celda celda_de_punto(double x, double y) { return {celda_de(y, TILE_SIZE), celda_de(x, TILE_SIZE)}; }

bool colisiona_con_muro(const Mapa& mapa, double x, double y, double radio) {
  const double sondas[4][2] = {{x - radio, y}, {x + radio, y}, {x, y - radio}, {x, y + radio}};
  for (const auto& s : sondas) {
    const Celda celda = celda_de_punto(s[0], s[1]);
    // Uses es_pasillo, so any value other than floor counts as a hit, not only CELDA_PARED.
    if (!es_pasillo(mapa, celda.f, celda.c)) return true;
  }
  return false;
}

}  // namespace brumelio
