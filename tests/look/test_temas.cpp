// Which theme each level takes, and the shading helper every texture uses.
#include <gtest/gtest.h>

#include "look/temas.hpp"

namespace brumelio {
namespace {

TEST(ObtenerTema, DeCadaNivel) {
  const struct {
    int nivel, tema;
  } casos[] = {
      {1, 0},  {5, 0},  {6, 1},  {10, 1}, {11, 8}, {12, 2}, {15, 2},  {16, 3},  {20, 3},  {21, 4}, {22, 8},
      {23, 4}, {25, 4}, {26, 5}, {30, 5}, {31, 6}, {33, 8}, {35, 6},  {36, 7},  {40, 7},  {41, 0}, {44, 8},
      {45, 0}, {55, 8}, {80, 7}, {81, 0}, {88, 8}, {99, 8}, {110, 8}, {121, 8}, {123, 0}, {0, 8},  {-1, 7},
  };
  for (const auto& k : casos) EXPECT_EQ(obtener_tema(k.nivel), k.tema) << "level " << k.nivel;
}

TEST(ObtenerTema, SiempreUnIndiceDeLaTabla) {
  for (int nivel : {INT32_MIN, INT32_MIN + 1, -40, -11, -5, 2147483600, INT32_MAX}) {
    const int t = obtener_tema(nivel);
    EXPECT_GE(t, 0);
    EXPECT_LT(t, static_cast<int>(TEMAS.size()));
  }
}

TEST(Temas, LosIndicesConNombre) {
  EXPECT_EQ(TEMAS[TEMA_RIO].suelo, (Color{60, 120, 200}));
  EXPECT_EQ(TEMAS[TEMA_RIO].tipo, "piedra");
  EXPECT_EQ(TEMAS[TEMA_BONUS].muro, (Color{235, 250, 235}));
  EXPECT_EQ(TEMAS[7].tipo, "neon");
}

TEST(Desplazar, MismoDesplazamientoEnLosTresCanalesYRecortado) {
  EXPECT_EQ(desplazar({10, 100, 250}, 10), (Color{20, 110, 255}));
  EXPECT_EQ(desplazar({10, 100, 250}, -20), (Color{0, 80, 230}));
  EXPECT_EQ(desplazar({10, 100, 250, 7}, 0), (Color{10, 100, 250, 7}));
  EXPECT_EQ(desplazar({1, 2, 3}, -1000000), (Color{0, 0, 0}));
}

}  // namespace
}  // namespace brumelio
