// Reachable cells, the rabbit's route, the sowing stretch and the view window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "comun/mapa_texto.hpp"
#include "level/camino.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"
#include "level/zona_alivio.hpp"

namespace brumelio {
namespace {

using Ruta = std::vector<Celda>;

TEST(ObtenerAccesibles, SoloLoQueUnenLosPasillos) {
  const Mapa m = prueba::mapa_de_texto({
      "#######",
      "#..#..#",
      "#.##..#",
      "#..####",
      "#######",
  });
  EXPECT_EQ(obtener_accesibles(m, 1, 1), (std::set<Celda>{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {3, 2}}));
  EXPECT_EQ(obtener_accesibles(m, 2, 5), (std::set<Celda>{{1, 4}, {1, 5}, {2, 4}, {2, 5}}));
  // From a wall, or from outside the map, nothing.
  for (const auto& k : std::vector<Celda>{{0, 0}, {1, 3}, {-1, 1}, {1, 7}, {5, 1}, {INT_MAX, INT_MIN}}) {
    EXPECT_TRUE(obtener_accesibles(m, k.f, k.c).empty()) << k.f << ", " << k.c;
  }
  EXPECT_TRUE(obtener_accesibles(Mapa{}, 0, 0).empty());
  // Floor on the edge of a map without a wall border stays inside the map.
  EXPECT_EQ(obtener_accesibles(prueba::mapa_de_texto({"..", ".#"}), 0, 0).size(), 3u);
}

TEST(GenerarCaminoTotal, EjemplosDeLaCaminata) {
  EXPECT_EQ(generar_camino_total({{4, 7}}), (Ruta{{4, 7}}));
  // Down twice, then a jump to the nearest unvisited cell, then right.
  const std::set<Celda> cinco{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}};
  EXPECT_EQ(generar_camino_total(cinco), (Ruta{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}));
  // Neighbours in the order down, up, right, left.
  EXPECT_EQ(generar_camino_total({{5, 5}, {5, 4}, {5, 6}, {6, 5}}), (Ruta{{5, 4}, {5, 5}, {6, 5}, {5, 6}}));
  // A jump tie goes to the first cell in row, column order: from (0, 0)
  // both (0, 2) and (2, 0) lie at distance 2, and (0, 2) comes first.
  EXPECT_EQ(generar_camino_total({{0, 0}, {0, 2}, {2, 0}}), (Ruta{{0, 0}, {0, 2}, {2, 0}}));
  // From (1, 1) four cells lie at distance 3 on a diagonal; the top one wins.
  EXPECT_EQ(generar_camino_total({{1, 1}, {4, 1}, {3, 2}, {2, 3}, {1, 4}}),
            (Ruta{{1, 1}, {1, 4}, {2, 3}, {3, 2}, {4, 1}}));
  // Cells far apart and far out: the walk still jumps safely.
  EXPECT_EQ(generar_camino_total({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}}),
            (Ruta{{INT_MIN, INT_MIN}, {0, 0}, {INT_MAX, INT_MAX}}));
}

TEST(GenerarCaminoTotal, ConjuntoVacioEsUnError) {
  EXPECT_THROW(generar_camino_total(std::set<Celda>{}), SinCeldasAccesibles);
  EXPECT_THROW(generar_camino_total_por_barrido(std::set<Celda>{}), SinCeldasAccesibles);
}

TEST(GenerarCaminoTotal, IgualQueElBarridoSimple) {
  // The fast nearest-cell search must pick exactly the cell the plain scan
  // picks, ties included, on scattered sets of every density.
  std::mt19937 azar(7);
  for (int prueba = 0; prueba < 300; ++prueba) {
    const int alto = 1 + static_cast<int>(azar() % 30), ancho = 1 + static_cast<int>(azar() % 150);
    const int base_f = static_cast<int>(azar() % 11) - 5, base_c = static_cast<int>(azar() % 11) - 5;
    const unsigned densidad = 1 + azar() % 100;
    std::set<Celda> celdas;
    for (int f = 0; f < alto; ++f)
      for (int c = 0; c < ancho; ++c)
        if (azar() % 100 < densidad) celdas.insert({base_f + f, base_c + c});
    if (celdas.empty()) continue;
    const Ruta ruta = generar_camino_total(celdas);
    ASSERT_EQ(ruta, generar_camino_total_por_barrido(celdas)) << "case " << prueba;
    ASSERT_EQ(std::set<Celda>(ruta.begin(), ruta.end()), celdas);
  }
}

TEST(UltimosConsecutivos, EjemplosDelTramo) {
  const Ruta ruta{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
  // On a 24 x 40 map at level 1 the zone is rows 9..15, columns 17..23: none of these.
  EXPECT_EQ(ultimos_consecutivos_sin_alivio(ruta, 3, 1, 24, 40), (Ruta{{1, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(ultimos_consecutivos_sin_alivio(ruta, 20, 1, 24, 40),
            (Ruta{{1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}));
  EXPECT_TRUE(ultimos_consecutivos_sin_alivio(ruta, 0, 1, 24, 40).empty());
  EXPECT_TRUE(ultimos_consecutivos_sin_alivio(ruta, -3, 1, 24, 40).empty());
  EXPECT_TRUE(ultimos_consecutivos_sin_alivio(Ruta{{1, 1}}, 20, 1, 24, 40).empty());
  EXPECT_TRUE(ultimos_consecutivos_sin_alivio(Ruta{}, 20, 1, 24, 40).empty());
}

TEST(UltimosConsecutivos, LaZonaSeSaltaPeroCortaLaCadena) {
  // Level 1 on its 24 x 40 map: the zone is rows 9..15 by columns 17..23.
  ASSERT_TRUE(es_zona_alivio(9, 17, 1, 24, 40));
  ASSERT_FALSE(es_zona_alivio(8, 17, 1, 24, 40));
  ASSERT_FALSE(es_zona_alivio(9, 16, 1, 24, 40));
  // The route shape above with its fifth cell on the zone's corner: (9, 16)
  // is taken, (9, 17) skipped, and (8, 17) is not next to (9, 16).
  EXPECT_EQ(ultimos_consecutivos_sin_alivio(Ruta{{8, 14}, {8, 15}, {8, 16}, {8, 17}, {9, 17}, {9, 16}}, 20, 1,
                                            24, 40),
            (Ruta{{9, 16}}));
  // With its last cell in the zone the stretch ends at the cell before it.
  EXPECT_EQ(ultimos_consecutivos_sin_alivio(Ruta{{7, 14}, {7, 15}, {7, 16}, {7, 17}, {8, 17}, {9, 17}}, 20, 1,
                                            24, 40),
            (Ruta{{7, 15}, {7, 16}, {7, 17}, {8, 17}}));
  // A zone cell between two neighbours does not break the chain.
  EXPECT_EQ(ultimos_consecutivos_sin_alivio(Ruta{{1, 1}, {8, 16}, {9, 17}, {8, 17}}, 20, 1, 24, 40),
            (Ruta{{8, 16}, {8, 17}}));
  // Every cell after the first in the zone: empty.
  EXPECT_TRUE(ultimos_consecutivos_sin_alivio(Ruta{{1, 1}, {12, 20}, {12, 21}}, 20, 1, 24, 40).empty());
}

TEST(FiltrarVisible, VentanaConBordesIncluidos) {
  Ruta tramo;
  for (int f = -13; f <= 15; ++f)
    for (int c = -17; c <= 19; ++c) tramo.push_back({f, c});
  const Ruta dentro = filtrar_visible(tramo, 1, 1, 32, 24);
  EXPECT_EQ(dentro.size(), 25u * 33u);
  EXPECT_EQ(dentro.front(), (Celda{-11, -15}));
  EXPECT_EQ(dentro.back(), (Celda{13, 17}));
  for (const Celda& k : dentro) EXPECT_TRUE(k.f >= -11 && k.f <= 13 && k.c >= -15 && k.c <= 17);
  // Order kept, nothing added.
  EXPECT_EQ(filtrar_visible(Ruta{{13, 17}, {14, 0}, {-11, -15}}, 1, 1, 32, 24), (Ruta{{13, 17}, {-11, -15}}));
  EXPECT_TRUE(filtrar_visible(Ruta{}, 1, 1, 32, 24).empty());
  // Odd sizes floor toward minus infinity: -3 // 2 is -2.
  EXPECT_EQ(filtrar_visible(Ruta{{0, 0}, {0, 1}}, 0, 0, 3, -3).size(), 0u);
  EXPECT_EQ(filtrar_visible(Ruta{{0, 0}, {0, 1}}, 0, 0, 3, 1).size(), 2u);
  // Far-off centres cannot overflow.
  EXPECT_TRUE(filtrar_visible(Ruta{{0, 0}}, INT_MAX, INT_MIN, 32, 24).empty());
}

}  // namespace
}  // namespace brumelio
