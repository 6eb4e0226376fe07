// Path search: the fixed choice among shortest paths, the three kinds of
// answer, and shortest lengths checked against a breadth-first search.
#include <gtest/gtest.h>

#include <climits>
#include <queue>
#include <random>
#include <string>

#include "comun/mapa_texto.hpp"
#include "level/a_star.hpp"
#include "level/mapa.hpp"

namespace brumelio {
namespace {

using Ruta = std::vector<Celda>;

TEST(AStar, EjemplosDeDesempate) {
  const Mapa abierto = prueba::mapa_de_texto({"#####", "#...#", "#...#", "#...#", "#####"});
  // (1, 2) and (2, 1) tie on estimate; (1, 2) comes off first by its row.
  EXPECT_EQ(a_star(abierto, {1, 1}, {2, 2}), (Ruta{{1, 2}, {2, 2}}));
  EXPECT_EQ(a_star(abierto, {1, 1}, {2, 1}), (Ruta{{2, 1}}));
  EXPECT_EQ(a_star(abierto, {1, 1}, {3, 3}), (Ruta{{1, 2}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(a_star(abierto, {3, 3}, {1, 1}), (Ruta{{2, 3}, {1, 3}, {1, 2}, {1, 1}}));

  const Mapa rodeo = prueba::mapa_de_texto({"#####", "#.#.#", "#...#", "#####"});
  EXPECT_EQ(a_star(rodeo, {1, 1}, {1, 3}), (Ruta{{2, 1}, {2, 2}, {2, 3}, {1, 3}}));
}

TEST(AStar, NingunCaminoNoEsCaminoVacio) {
  const Mapa m = prueba::mapa_de_texto({"#######", "#..#..#", "#######"});
  // Start equal to goal: an empty path, even on a wall or outside the map.
  for (const Celda& k : Ruta{{1, 1}, {0, 0}, {-5, 9}, {INT_MIN, INT_MAX}}) {
    const auto r = a_star(m, k, k);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->empty());
  }
  // A wall, a cell outside the map, or a walled-off cell: no path.
  for (const Celda& meta : Ruta{{0, 1}, {1, 3}, {-1, 1}, {1, 7}, {3, 1}, {1, 4}, {INT_MAX, INT_MAX}}) {
    EXPECT_FALSE(a_star(m, {1, 1}, meta).has_value()) << meta.f << ", " << meta.c;
  }
  // The start is never tested: from a wall next to floor the search still leaves.
  EXPECT_EQ(a_star(m, {1, 3}, {1, 5}), (Ruta{{1, 4}, {1, 5}}));
  // A start outside the map next to it steps in.
  EXPECT_EQ(a_star(m, {1, -1}, {1, 1}), std::nullopt);  // (1, 0) is wall
  EXPECT_EQ(a_star(prueba::mapa_de_texto({".."}), {-1, 0}, {0, 1}), (Ruta{{0, 0}, {0, 1}}));
  EXPECT_EQ(a_star(prueba::mapa_de_texto({".."}), {INT_MIN, INT_MIN}, {0, 1}), std::nullopt);
  // A map without rows has no path but the empty one.
  EXPECT_EQ(a_star(Mapa{}, {0, 0}, {0, 1}), std::nullopt);
}

// Step counts from `desde` to every floor cell, or -1.
std::vector<std::vector<int>> distancias(const Mapa& m, Celda desde) {
  std::vector<std::vector<int>> d(m.size(), std::vector<int>(m[0].size(), -1));
  std::queue<Celda> cola;
  d[desde.f][desde.c] = 0;
  cola.push(desde);
  while (!cola.empty()) {
    const Celda k = cola.front();
    cola.pop();
    for (const Celda v : Ruta{{k.f + 1, k.c}, {k.f - 1, k.c}, {k.f, k.c + 1}, {k.f, k.c - 1}}) {
      if (es_pasillo(m, v.f, v.c) && d[v.f][v.c] < 0) {
        d[v.f][v.c] = d[k.f][k.c] + 1;
        cola.push(v);
      }
    }
  }
  return d;
}

TEST(AStar, CaminoMasCortoYValidoEnMapasAlAzar) {
  std::mt19937 azar(11);
  for (int prueba = 0; prueba < 60; ++prueba) {
    const int alto = 3 + static_cast<int>(azar() % 18), ancho = 3 + static_cast<int>(azar() % 30);
    Mapa m(static_cast<size_t>(alto), std::vector<uint8_t>(static_cast<size_t>(ancho)));
    for (auto& fila : m)
      for (auto& v : fila) v = azar() % 100 < 30 ? CELDA_PARED : CELDA_PASILLO;
    for (int i = 0; i < 20; ++i) {
      const Celda a{static_cast<int>(azar() % alto), static_cast<int>(azar() % ancho)};
      const Celda b{static_cast<int>(azar() % alto), static_cast<int>(azar() % ancho)};
      if (!es_pasillo(m, a.f, a.c)) continue;
      const auto d = distancias(m, a);
      const auto r = a_star(m, a, b);
      if (a == b) {
        ASSERT_TRUE(r && r->empty());
      } else if (d[b.f][b.c] < 0) {
        ASSERT_FALSE(r.has_value());
      } else {
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(static_cast<int>(r->size()), d[b.f][b.c]);
        Celda previa = a;
        for (const Celda& k : *r) {
          ASSERT_TRUE(es_pasillo(m, k.f, k.c));
          ASSERT_EQ(std::abs(k.f - previa.f) + std::abs(k.c - previa.c), 1);
          previa = k;
        }
        ASSERT_EQ(r->back(), b);
      }
    }
  }
}

}  // namespace
}  // namespace brumelio
