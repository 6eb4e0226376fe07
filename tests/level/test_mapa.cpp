// Level sizes, cells and pixels, the cell tests and the four-probe wall test.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "comun/mapa_texto.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"

namespace brumelio {
namespace {

TEST(GetMapSize, ColumnasLuegoFilasPorNivel) {
  struct Caso {
    int nivel, cols, rows;
  } casos[] = {
      {1, 40, 24},    {5, 40, 24},     {6, 60, 24},     {10, 60, 24},    {11, 80, 48},    {24, 80, 48},
      {25, 100, 64},  {49, 100, 64},   {50, 120, 80},   {74, 120, 80},   {75, 128, 96},   {98, 128, 96},
      {99, 160, 120}, {122, 160, 120}, {123, 192, 144}, {146, 192, 144}, {147, 224, 168}, {150, 224, 168},
  };
  for (const auto& k : casos) {
    const auto [cols, rows] = get_map_size(k.nivel);
    EXPECT_EQ(cols, k.cols) << "level " << k.nivel;
    EXPECT_EQ(rows, k.rows) << "level " << k.nivel;
  }
}

TEST(GetMapSize, NivelFueraDeRangoSeRechaza) {
  EXPECT_THROW(get_map_size(0), std::out_of_range);
  EXPECT_THROW(get_map_size(-7), std::out_of_range);
  EXPECT_THROW(get_map_size(INT_MAX), std::out_of_range);  // wider than an int of pixels
}

TEST(Celdas, CentroYCeldaDeUnPunto) {
  EXPECT_EQ(centro_de_celda({0, 0}), (Pixel{14, 14}));
  EXPECT_EQ(centro_de_celda({12, 20}), (Pixel{574, 350}));
  struct Caso {
    double x, y;
    Celda celda;
  } casos[] = {
      {28.0, 55.9, {1, 1}}, {0.0, 0.0, {0, 0}},    {27.999, 27.999, {0, 0}}, {28.0, 28.0, {1, 1}},
      {-0.1, 5.0, {0, -1}}, {5.0, -28.0, {-1, 0}}, {-28.1, -0.0, {0, -2}},   {574.0, 350.0, {12, 20}},
  };
  for (const auto& k : casos) {
    EXPECT_EQ(celda_de_punto(k.x, k.y), k.celda) << k.x << ", " << k.y;
  }
}

TEST(Celdas, FueraDelMapaEsParedYNoPasillo) {
  const Mapa m = construir_mapa_nivel(1, 0).mapa;
  const int filas = filas_de(m), cols = cols_de(m);
  for (const auto& k : std::vector<Celda>{{-1, 5}, {filas, 0}, {0, cols}, {5, -1}, {INT_MIN, INT_MAX}}) {
    EXPECT_TRUE(es_pared(m, k.f, k.c)) << k.f << ", " << k.c;
    EXPECT_FALSE(es_pasillo(m, k.f, k.c)) << k.f << ", " << k.c;
  }
  EXPECT_FALSE(es_pared(m, 1, 1));
  EXPECT_TRUE(es_pasillo(m, 1, 1));
  EXPECT_TRUE(es_pared(m, 0, 0));
  EXPECT_TRUE(es_pared(Mapa{}, 0, 0));
  EXPECT_FALSE(es_pasillo(Mapa{}, 0, 0));
}

TEST(ColisionaConMuro, CuatroSondas) {
  // Cells (1, 1), (1, 2), (2, 1) floor; (1, 3) and (2, 2) wall.
  const Mapa m = prueba::mapa_de_texto({
      "#####",
      "#..##",
      "#.###",
      "#####",
  });
  struct Caso {
    double x, y;
    bool choca;
  } casos[] = {
      {42, 42, false},    // centre of (1, 1)
      {76, 42, true},     // right probe (84, 42) on the left edge of wall (1, 3)
      {75.9, 42, false},  // all probes in (1, 2)
      {52, 52, false},    // past the corner of wall (2, 2): no probe in it
      {36, 42, false},    // left probe (28, 42) on the left edge of (1, 1)
      {35.9, 42, true},   // left probe in the border wall (1, 0)
      {42, 76, true},     // bottom probe (42, 84) in the wall row 3
      {42, 75.9, false},  // bottom probe still in (2, 1)
  };
  for (const auto& k : casos) {
    EXPECT_EQ(colisiona_con_muro(m, k.x, k.y, 8), k.choca) << k.x << ", " << k.y;
  }
  // A probe outside the map is a hit, never a read out of bounds.
  EXPECT_TRUE(colisiona_con_muro(m, -100, 42, 8));
  EXPECT_TRUE(colisiona_con_muro(m, 42, 1e300, 8));
}

TEST(ColisionaConMuro, CentroDeLaCeldaInicialLibreEnTodoMapa) {
  for (int nivel : {1, 2, 5, 6, 11, 25, 50, 75, 99}) {
    const Mapa m = construir_mapa_nivel(nivel, 12345).mapa;
    EXPECT_FALSE(colisiona_con_muro(m, 42, 42, 8)) << nivel;
    EXPECT_FALSE(colisiona_con_muro(m, 36, 42, 8)) << nivel;
    EXPECT_TRUE(colisiona_con_muro(m, 35.9, 42, 8)) << nivel;
  }
}

}  // namespace
}  // namespace brumelio
