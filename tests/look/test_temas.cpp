// Which theme each level takes, the colours each theme paints, and the
// shading helper every texture uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "comun.hpp"
#include "look/temas.hpp"
#include "look/textura_muro.hpp"
#include "look/textura_suelo.hpp"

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

// A few pixels of every theme's floor and wall textures, as literal colours
// worked out by hand from the theme table: the floor moves by 4 * (level % 5)
// - 8 and darkens by 10 every 40 levels; the walls move by 6 * (level % 5) -
// 12 and darken by 12 every 40 levels. None is read from the game's own
// colour helpers.
struct Pintada {
  SuperficiePtr suelo, muro;
};
Pintada pintar(int nivel) {
  auto juego = prueba::juego_de_prueba(3);
  juego->texture_suelo = dib::new_opaque(56, 56);
  juego->texture_muro = dib::new_opaque(56, 56);
  generar_textura_suelo(*juego, nivel);
  generar_textura_muro(*juego, nivel);
  return {std::move(juego->texture_suelo), std::move(juego->texture_muro)};
}

TEST(Temas, SueloDeCadaTema) {
  const struct {
    int nivel;  // theme, shift, darkening
    Color suelo;
  } casos[] = {
      {3, {74, 154, 74}},     // 0, +4
      {9, {208, 188, 128}},   // 1, +8
      {46, {186, 166, 106}},  // 1, -4, -10
      {13, {94, 94, 94}},     // 2, +4
      {52, {80, 80, 80}},     // 2, 0, -10
      {19, {78, 118, 68}},    // 3, +8
      {57, {60, 100, 50}},    // 3, 0, -10
      {24, {68, 128, 208}},   // 4, +8
      {28, {204, 184, 84}},   // 5, +4
      {68, {194, 174, 74}},   // 5, +4, -10
      {32, {200, 200, 200}},  // 6, 0
      {38, {24, 24, 34}},     // 7, +4
      {11, {91, 106, 121}},   // 8, -4
  };
  for (const auto& k : casos) {
    const auto p = pintar(k.nivel);
    // Row 0, column 0 and every pixel off the 2 x 2 dots show the flat floor.
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 30}, {27, 0}, {5, 4}, {55, 55}})
      EXPECT_EQ(prueba::pixel(p.suelo.get(), x, y), k.suelo)
          << "level " << k.nivel << " at " << x << ", " << y;
  }
}

TEST(Temas, MuroYBordeDeLuzDeCadaTema) {
  const struct {
    int nivel;  // theme, shift, darkening
    Color fondo, brillo;
  } casos[] = {
      {3, {126, 166, 126}, {176, 216, 176}},   // 0, +6
      {9, {192, 192, 202}, {242, 242, 252}},   // 1, +12
      {46, {162, 162, 172}, {212, 212, 222}},  // 1, -6, -12
      {13, {146, 106, 86}, {206, 156, 126}},   // 2, +6
      {52, {128, 88, 68}, {188, 138, 108}},    // 2, 0, -12
      {19, {92, 67, 47}, {162, 122, 82}},      // 3, +12
      {57, {68, 43, 23}, {138, 98, 58}},       // 3, 0, -12
      {28, {156, 116, 76}, {206, 156, 106}},   // 5, +6
      {68, {144, 104, 64}, {194, 144, 94}},    // 5, +6, -12
      {32, {240, 240, 240}, {255, 255, 255}},  // 6, 0
      {11, {229, 244, 229}, {249, 249, 249}},  // 8, -6
  };
  for (const auto& k : casos) {
    SCOPED_TRACE("level " + std::to_string(k.nivel));
    const auto p = pintar(k.nivel);
    // The light edge: the two top rows and the two left columns of every cell.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {27, 0}, {55, 29}, {29, 55}, {28, 40}})
      EXPECT_EQ(prueba::pixel(p.muro.get(), x, y), k.brillo) << x << ", " << y;
    // The ground: whatever the style lays over it (speckles, stripes, a
    // cross), it stays the most common colour off the light edge.
    std::map<uint32_t, int> veces;
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x)
        if (x % 28 >= 2 && y % 28 >= 2) {
          const Color c = prueba::pixel(p.muro.get(), x, y);
          ++veces[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
        }
    const auto mayor = std::max_element(veces.begin(), veces.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(mayor->first, uint32_t(k.fondo.r) << 16 | uint32_t(k.fondo.g) << 8 | k.fondo.b)
        << std::hex << "most common 0x" << mayor->first;
  }
}

// The brick theme's dark courses, on rows 14-15 and 42-43 of the texture.
TEST(Temas, HiladasOscurasDelLadrillo) {
  const struct {
    int nivel;  // shift, darkening
    Color sombra;
  } casos[] = {{13, {96, 66, 56}}, {52, {78, 48, 38}}};  // +6; 0, -12
  for (const auto& k : casos) {
    const auto p = pintar(k.nivel);
    for (const auto& [x, y] : {std::pair{5, 14}, {5, 15}, {30, 42}, {55, 43}})
      EXPECT_EQ(prueba::pixel(p.muro.get(), x, y), k.sombra)
          << "level " << k.nivel << " at " << x << ", " << y;
  }
}

TEST(Desplazar, MismoDesplazamientoEnLosTresCanalesYRecortado) {
  EXPECT_EQ(desplazar({10, 100, 250}, 10), (Color{20, 110, 255}));
  EXPECT_EQ(desplazar({10, 100, 250}, -20), (Color{0, 80, 230}));
  EXPECT_EQ(desplazar({10, 100, 250, 7}, 0), (Color{10, 100, 250, 7}));
  EXPECT_EQ(desplazar({1, 2, 3}, -1000000), (Color{0, 0, 0}));
}

}  // namespace
}  // namespace brumelio
