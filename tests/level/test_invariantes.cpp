// What every built level guarantees, over levels 1 to 200 and several keys,
// and that a level repeats exactly under the same key.
#include <gtest/gtest.h>

#include <random>

#include "level/a_star.hpp"
#include "level/camino.hpp"
#include "level/generador.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"

namespace brumelio {
namespace {

const ClaveSip CLAVES[] = {
    {0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL},
    {0, 0},
    {0xdeadbeefcafef00dULL, 0x0123456789abcdefULL},
};

bool pasillo(const Mapa& m, int f, int c) { return m[f][c] == CELDA_PASILLO; }

// Some all-floor 3 x 3 square holds (f, c): what a loop opening leaves.
bool en_cuadro_abierto(const Mapa& m, int f, int c) {
  for (int f0 = f - 2; f0 <= f; ++f0) {
    for (int c0 = c - 2; c0 <= c; ++c0) {
      if (f0 < 0 || c0 < 0 || f0 + 2 >= filas_de(m) || c0 + 2 >= cols_de(m)) continue;
      bool todo = true;
      for (int i = 0; i < 3 && todo; ++i)
        for (int j = 0; j < 3 && todo; ++j) todo = pasillo(m, f0 + i, c0 + j);
      if (todo) return true;
    }
  }
  return false;
}

class Invariantes : public testing::TestWithParam<int> {};

TEST_P(Invariantes, DeCadaNivel) {
  const ClaveSip& clave = CLAVES[GetParam()];
  for (int nivel = 1; nivel <= 200; ++nivel) {
    SCOPED_TRACE("level " + std::to_string(nivel));
    const Mapa generado = generar_mapa(nivel, "BRUMELIO2026", clave);
    const MapaNivel n = construir_mapa_nivel(nivel, "BRUMELIO2026", clave);
    const auto [cols, rows] = get_map_size(nivel);
    const Mapa& m = n.mapa;
    ASSERT_EQ(n.filas, rows);
    ASSERT_EQ(n.cols, cols);
    ASSERT_EQ(rows % 2, 0);
    ASSERT_EQ(cols % 2, 0);
    ASSERT_GE(cols, 40);
    ASSERT_GE(rows, 24);
    for (const auto& fila : m) ASSERT_EQ(static_cast<int>(fila.size()), cols);

    // Outer ring wall, the ring inside it floor, in the generated map and after the rebuild.
    for (const Mapa* mapa : {&generado, &m}) {
      for (int c = 0; c < cols; ++c) ASSERT_FALSE(pasillo(*mapa, 0, c) || pasillo(*mapa, rows - 1, c));
      for (int f = 0; f < rows; ++f) ASSERT_FALSE(pasillo(*mapa, f, 0) || pasillo(*mapa, f, cols - 1));
      for (int c = 1; c <= cols - 2; ++c) ASSERT_TRUE(pasillo(*mapa, 1, c) && pasillo(*mapa, rows - 2, c));
      for (int f = 1; f <= rows - 2; ++f) ASSERT_TRUE(pasillo(*mapa, f, 1) && pasillo(*mapa, f, cols - 2));
      for (int c = 1; c <= cols - 2; ++c) ASSERT_TRUE(pasillo(*mapa, rows / 2, c));
    }
    // The rebuild only opens cells.
    for (int f = 0; f < rows; ++f)
      for (int c = 0; c < cols; ++c) ASSERT_TRUE(!pasillo(generado, f, c) || pasillo(m, f, c));

    // Mirrored rows: where a cell and its mirror differ, the floor one was
    // opened after the mirror, by a loop square or by the central column.
    if (nivel >= 6) {
      for (int f = 0; f < rows; ++f) {
        for (int c = 0; c < cols / 2; ++c) {
          const int espejo = cols - 1 - c;
          if (pasillo(generado, f, c) == pasillo(generado, f, espejo)) continue;
          const int abierta = pasillo(generado, f, c) ? c : espejo;
          ASSERT_TRUE(en_cuadro_abierto(generado, f, abierta) || abierta == cols / 2) << f << ", " << abierta;
        }
      }
    }

    // The centre cell and the start cell are reachable; acc is exactly the
    // floor reachable from (1, 1).
    ASSERT_TRUE(n.acc.count({rows / 2, cols / 2}));
    ASSERT_TRUE(n.acc.count({1, 1}));
    for (const Celda& k : n.acc) ASSERT_TRUE(pasillo(m, k.f, k.c));

    // The route visits every reachable cell once, from (1, 1).
    const auto ruta = generar_camino_total(n.acc);
    ASSERT_EQ(ruta.size(), n.acc.size());
    ASSERT_EQ(ruta.front(), (Celda{1, 1}));
    ASSERT_EQ(std::set<Celda>(ruta.begin(), ruta.end()), n.acc);
  }
}

INSTANTIATE_TEST_SUITE_P(Claves, Invariantes, testing::Range(0, 3));

TEST(Invariantes, CaminoEntreCeldasAccesiblesEnNivelesPequenos) {
  std::mt19937 azar(3);
  for (int nivel = 1; nivel <= 12; ++nivel) {
    for (const ClaveSip& clave : CLAVES) {
      const MapaNivel n = construir_mapa_nivel(nivel, "BRUMELIO2026", clave);
      const std::vector<Celda> celdas(n.acc.begin(), n.acc.end());
      // From the start to every cell, and between random pairs.
      for (const Celda& k : celdas) {
        const auto r = a_star(n.mapa, {1, 1}, k);
        ASSERT_TRUE(r.has_value()) << nivel << ": " << k.f << ", " << k.c;
        for (const Celda& paso : *r) ASSERT_TRUE(n.acc.count(paso));
      }
      for (int i = 0; i < 100; ++i) {
        const Celda a = celdas[azar() % celdas.size()], b = celdas[azar() % celdas.size()];
        ASSERT_TRUE(a_star(n.mapa, a, b).has_value()) << nivel;
      }
    }
  }
}

TEST(Invariantes, MismoNivelMismaClaveMismoResultado) {
  for (int nivel : {1, 3, 6, 15, 42, 75, 150}) {
    const MapaNivel a = construir_mapa_nivel(nivel, "BRUMELIO2026", CLAVES[0]);
    const MapaNivel b = construir_mapa_nivel(nivel, "BRUMELIO2026", CLAVES[0]);
    EXPECT_EQ(a.mapa, b.mapa) << nivel;
    EXPECT_EQ(a.acc, b.acc) << nivel;
    const auto ruta = generar_camino_total(a.acc);
    EXPECT_EQ(ruta, generar_camino_total(b.acc)) << nivel;
    const Celda lejos{a.filas - 2, a.cols - 2};
    EXPECT_EQ(a_star(a.mapa, {1, 1}, lejos), a_star(b.mapa, {1, 1}, lejos)) << nivel;
  }
}

}  // namespace
}  // namespace brumelio
