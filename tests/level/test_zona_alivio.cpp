// The relief zone: shapes by level, what the rebuild opens against what the
// test reports, the carrot and the sealed border.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "level/mapa.hpp"
#include "level/nivel.hpp"
#include "level/zona_alivio.hpp"

namespace brumelio {
namespace {

// get_map_size returns columns first, so the structured binding reads cols before rows.
Mapa todo_pared(int nivel) {
  const auto [cols, rows] = get_map_size(nivel);
  return Mapa(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(cols), CELDA_PARED));
}

int suelo(const Mapa& m) {
  int n = 0;
  for (const auto& fila : m)
    for (uint8_t v : fila) n += v == CELDA_PASILLO;
  return n;
}

// Counts the cells es_zona_alivio reports, which is the tested zone and not the opened one.
int celdas_de_zona(int nivel) {
  const auto [cols, rows] = get_map_size(nivel);
  int n = 0;
  for (int f = 0; f < rows; ++f)
    for (int c = 0; c < cols; ++c) n += es_zona_alivio(f, c, nivel, rows, cols);
  return n;
}

TEST(ZonaAlivio, RadioYCentro) {
  struct Caso {
    int nivel, filas, cols, radio;
    Celda centro;
  } casos[] = {
      {1, 24, 40, 3, {12, 20}},    {5, 24, 40, 7, {12, 20}},    {6, 24, 60, 8, {12, 30}},
      {10, 24, 60, 8, {12, 30}},   {11, 48, 80, 13, {24, 40}},  {13, 48, 80, 15, {24, 40}},
      {14, 48, 80, 16, {24, 40}},  {24, 48, 80, 16, {24, 40}},  {25, 64, 100, 21, {32, 50}},
      {50, 80, 120, 26, {40, 60}}, {75, 96, 128, 32, {48, 64}}, {150, 168, 224, 56, {84, 112}},
  };
  for (const auto& k : casos) {
    const GeometriaZona g = geometria_zona(k.nivel, k.filas, k.cols);
    EXPECT_EQ(g.radio, k.radio) << k.nivel;
    EXPECT_EQ(g.centro, k.centro) << k.nivel;
  }
}

TEST(ZonaAlivio, FormaAbiertaYProbada) {
  using enum FormaZona;
  struct Caso {
    int nivel;
    FormaZona abierta, probada;
  } casos[] = {
      {1, CUADRADO, CUADRADO}, {9, CUADRADO, CUADRADO}, {10, ROMBO, ROMBO},      {19, ROMBO, ROMBO},
      {20, CUADRADO, CIRCULO}, {21, ROMBO, CIRCULO},    {22, CIRCULO, CIRCULO},  {23, CIRCULO, CIRCULO},
      {24, ROMBO, CIRCULO},    {25, CUADRADO, CIRCULO}, {26, CIRCULO, CIRCULO},  {27, ROMBO, CIRCULO},
      {30, CUADRADO, CIRCULO}, {33, ROMBO, CIRCULO},    {35, CUADRADO, CIRCULO}, {49, CIRCULO, CIRCULO},
  };
  for (const auto& k : casos) {
    EXPECT_EQ(forma_abierta(k.nivel), k.abierta) << k.nivel;
    EXPECT_EQ(forma_probada(k.nivel), k.probada) << k.nivel;
  }
}

// The shape sizes follow from the radius. A square has (2r+1)^2 cells: r = 3 gives 49 and r = 16
// gives 1089. A diamond has 2r^2 + 2r + 1 cells: r = 8 gives 145 and r = 16 gives 545.
TEST(ZonaAlivio, LoQueAbreLaReconstruccion) {
  // On an all-wall map the opened cells are exactly the shape.
  struct Caso {
    int nivel, celdas;
  } casos[] = {{1, 49}, {2, 81}, {5, 225}, {10, 145}, {20, 1089}, {21, 545}, {22, 797}};
  for (const auto& k : casos) {
    Mapa m = todo_pared(k.nivel);
    abrir_zona_alivio(m, k.nivel);
    EXPECT_EQ(suelo(m), k.celdas) << k.nivel;
  }
  // Level 1: the square of rows 9 to 15, columns 17 to 23; level 5: rows 5 to 19, columns 13 to 27.
  for (const auto& [nivel, f0, f1, c0, c1] : {std::tuple{1, 9, 15, 17, 23}, std::tuple{5, 5, 19, 13, 27}}) {
    Mapa m = todo_pared(nivel);
    abrir_zona_alivio(m, nivel);
    for (int f = 0; f < 24; ++f) {
      for (int c = 0; c < 40; ++c) {
        EXPECT_EQ(m[f][c] == CELDA_PASILLO, f >= f0 && f <= f1 && c >= c0 && c <= c1)
            << nivel << ": " << f << ", " << c;
      }
    }
  }
}

// Levels 20 and 21 share the 48 by 80 map and radius 16, so their circles hold the same 797 cells,
// whatever shape gets opened.
TEST(ZonaAlivio, DesdeNivel20LaPruebaEsUnCirculo) {
  EXPECT_EQ(celdas_de_zona(20), 797);
  EXPECT_EQ(celdas_de_zona(21), 797);
  // Level 20: a corner of the opened square is floor but no zone.
  Mapa veinte = todo_pared(20);
  abrir_zona_alivio(veinte, 20);
  // (40, 56) lies (16, 16) from centre (24, 40): inside the square of radius 16, but 16^2 + 16^2 =
  // 512 exceeds 256, so it is outside the circle.
  EXPECT_EQ(veinte[40][56], CELDA_PASILLO);
  EXPECT_FALSE(es_zona_alivio(40, 56, 20, 48, 80));
  // Level 21: inside the circle, outside the opened diamond.
  Mapa veintiuno = todo_pared(21);
  abrir_zona_alivio(veintiuno, 21);
  // (34, 50) lies (10, 10) from the centre: 10 + 10 = 20 exceeds 16, so it is outside the diamond,
  // but 100 + 100 = 200 is at most 256, so it is inside the circle.
  EXPECT_EQ(veintiuno[34][50], CELDA_PARED);
  EXPECT_TRUE(es_zona_alivio(34, 50, 21, 48, 80));
  // Below 20 the test and the opening agree.
  for (int nivel : {1, 4, 9, 10, 13, 19}) {
    Mapa m = todo_pared(nivel);
    abrir_zona_alivio(m, nivel);
    for (int f = 0; f < filas_de(m); ++f) {
      for (int c = 0; c < cols_de(m); ++c) {
        ASSERT_EQ(m[f][c] == CELDA_PASILLO, es_zona_alivio(f, c, nivel, filas_de(m), cols_de(m))) << nivel;
      }
    }
  }
}

// At every level up to 200, the two outermost rings of rows and columns are never zone, so the
// zone never reaches the border wall or the cells just inside it.
TEST(ZonaAlivio, CentroDentroYBordeFuera) {
  for (int nivel = 1; nivel <= 200; ++nivel) {
    const auto [cols, rows] = get_map_size(nivel);
    ASSERT_TRUE(es_zona_alivio(rows / 2, cols / 2, nivel, rows, cols)) << nivel;
    for (int c = 0; c < cols; ++c) {
      ASSERT_FALSE(es_zona_alivio(0, c, nivel, rows, cols) || es_zona_alivio(rows - 1, c, nivel, rows, cols));
      ASSERT_FALSE(es_zona_alivio(1, c, nivel, rows, cols) || es_zona_alivio(rows - 2, c, nivel, rows, cols));
    }
    for (int f = 0; f < rows; ++f) {
      ASSERT_FALSE(es_zona_alivio(f, 0, nivel, rows, cols) || es_zona_alivio(f, cols - 1, nivel, rows, cols));
      ASSERT_FALSE(es_zona_alivio(f, 1, nivel, rows, cols) || es_zona_alivio(f, cols - 2, nivel, rows, cols));
    }
  }
  // Far-off cells are simply outside, with no overflow on the way.
  EXPECT_FALSE(es_zona_alivio(INT_MAX, INT_MIN, 30, 48, 80));
  EXPECT_FALSE(es_zona_alivio(INT_MIN, INT_MAX, 5, 24, 40));
}

// The row's run of columns is exactly the cells the test says are inside,
// for every shape and radius, on every row from beyond the top to beyond the
// bottom (the sowing passes the zone a row at a time with it).
TEST(ZonaAlivio, ColumnasDeCadaFilaSonLasDeLaPrueba) {
  for (FormaZona forma : {FormaZona::CUADRADO, FormaZona::ROMBO, FormaZona::CIRCULO}) {
    for (int radio : {0, 1, 2, 3, 7, 12, 50, 133}) {
      // The centre (r + 3, r + 5) puts the shape in rows 3..2r+3 and columns 5..2r+5. The sweeps
      // start at -1 and end past those bounds, so empty rows on both sides are covered. Radius 0
      // is a single cell.
      const GeometriaZona g{Celda{radio + 3, radio + 5}, radio};
      for (int f = -1; f <= 2 * radio + 7; ++f) {
        const auto columnas = columnas_de_forma(forma, g, f);
        int desde = INT_MAX, hasta = INT_MIN;
        for (int c = -1; c <= 2 * radio + 11; ++c) {
          if (!dentro_de_forma(forma, g, f, c)) continue;
          desde = std::min(desde, c);
          hasta = std::max(hasta, c);
        }
        // An empty result must mean exactly that no column of the row is inside.
        ASSERT_EQ(columnas.has_value(), desde != INT_MAX) << int(forma) << " r" << radio << " f" << f;
        if (!columnas) continue;
        EXPECT_EQ(columnas->desde, desde) << int(forma) << " r" << radio << " f" << f;
        EXPECT_EQ(columnas->hasta, hasta) << int(forma) << " r" << radio << " f" << f;
      }
    }
  }
}

// The carrot sits on the centre pixel of the centre cell. For level 5, cell (12, 20) gives (20*28
// + 14, 12*28 + 14) = (574, 350), the same as centro_de_celda. The built level must agree, and the
// cell there must be floor and in acc.
TEST(Zanahoria, EnElCentroCadaCincoNivelesMenosEl55) {
  struct Caso {
    int nivel;
    std::optional<Pixel> pos;
  } casos[] = {
      {1, std::nullopt},       {4, std::nullopt},  {5, Pixel{574, 350}},    {10, Pixel{854, 350}},
      {50, Pixel{1694, 1134}}, {55, std::nullopt}, {60, Pixel{1694, 1134}}, {110, Pixel{2254, 1694}},
  };
  for (const auto& k : casos) {
    const auto [cols, rows] = get_map_size(k.nivel);
    EXPECT_EQ(posicion_zanahoria(k.nivel, rows, cols), k.pos) << k.nivel;
    const MapaNivel n = construir_mapa_nivel(k.nivel, 3);
    EXPECT_EQ(n.zanahoria, k.pos) << k.nivel;
    if (k.pos) {
      const Celda celda = celda_de_punto(k.pos->x, k.pos->y);
      EXPECT_EQ(n.mapa[celda.f][celda.c], CELDA_PASILLO);
      EXPECT_TRUE(n.acc.count(celda));
    }
  }
}

TEST(SellarBorde, TodoElBordeEsPared) {
  Mapa m(5, std::vector<uint8_t>(7, CELDA_PASILLO));
  // On a 5 by 7 map that is all floor, only the outer frame turns to wall. An empty map is left
  // empty and is never indexed.
  sellar_borde(m);
  for (int f = 0; f < 5; ++f) {
    for (int c = 0; c < 7; ++c) {
      const bool borde = f == 0 || f == 4 || c == 0 || c == 6;
      EXPECT_EQ(m[f][c], borde ? CELDA_PARED : CELDA_PASILLO) << f << ", " << c;
    }
  }
  Mapa vacio;
  sellar_borde(vacio);
  EXPECT_TRUE(vacio.empty());
}

}  // namespace
}  // namespace brumelio
