// The five tutorial maps: ring, cross, and what each level adds.
#include <gtest/gtest.h>

#include "level/generador.hpp"
#include "level/mapa.hpp"
#include "level/nivel.hpp"

namespace brumelio {
namespace {

// A cell counts as floor only if it equals CELDA_PASILLO exactly.
int suelo(const Mapa& m) {
  int n = 0;
  for (const auto& fila : m)
    for (uint8_t v : fila) n += v == CELDA_PASILLO;
  return n;
}

// There is no bounds check. Callers stay within rows 0..23 and columns 0..39 of the 24 by 40
// tutorial map.
bool pasillo(const Mapa& m, int f, int c) { return m[f][c] == CELDA_PASILLO; }

// Ring of rows 1 and 22, columns 1 and 38; cross of row 12 and column 20.
void comprobar_anillo_y_cruz(const Mapa& m) {
  for (int c = 1; c <= 38; ++c) {
    EXPECT_TRUE(pasillo(m, 1, c) && pasillo(m, 22, c) && pasillo(m, 12, c)) << "column " << c;
  }
  for (int f = 1; f <= 22; ++f) {
    EXPECT_TRUE(pasillo(m, f, 1) && pasillo(m, f, 38) && pasillo(m, f, 20)) << "row " << f;
  }
  // The outer frame of rows 0 and 23 and columns 0 and 39 must stay wall.
  for (int c = 0; c < 40; ++c) EXPECT_FALSE(pasillo(m, 0, c) || pasillo(m, 23, c));
  for (int f = 0; f < 24; ++f) EXPECT_FALSE(pasillo(m, f, 0) || pasillo(m, f, 39));
}

// Levels 1 and 2 ignore the start value: three extreme starts give the same counts, and starts 0
// and 12345 give equal maps.
TEST(Tutorial, Niveles1Y2Fijos) {
  for (uint32_t s : {0u, 1u, 4294967295u}) {
    const Mapa uno = generar_mapa_tutorial_con_inicio(1, s);
    ASSERT_EQ(filas_de(uno), 24);
    ASSERT_EQ(cols_de(uno), 40);
    comprobar_anillo_y_cruz(uno);
    // The ring gives 2*38 + 2*20 = 116 cells. The cross adds row 12 columns 2..37 (36) and column
    // 20 rows 2..21 (20), less their shared cell: 116 + 55 = 171.
    EXPECT_EQ(suelo(uno), 171);

    const Mapa dos = generar_mapa_tutorial_con_inicio(2, s);
    comprobar_anillo_y_cruz(dos);
    // Column 3 rows 2..21 adds 20 cells, but (12, 3) is already on the cross: 171 + 19 = 190.
    for (int f = 2; f <= 21; ++f) EXPECT_TRUE(pasillo(dos, f, 3)) << f;
    EXPECT_EQ(suelo(dos), 190);
  }
  EXPECT_EQ(generar_mapa_tutorial_con_inicio(1, 0), generar_mapa_tutorial_con_inicio(1, 12345));
  EXPECT_EQ(generar_mapa_tutorial_con_inicio(2, 0), generar_mapa_tutorial_con_inicio(2, 12345));
}

// For level 1 the relief zone adds 207 - 171 = 36 cells. That is the 7 by 7 square, 49 cells, less
// the 13 the cross already covers. The acc set has exactly as many entries as there are floor
// cells.
TEST(Tutorial, ConZonaDeAlivio) {
  const MapaNivel uno = construir_mapa_nivel(1, 0);
  EXPECT_EQ(suelo(uno.mapa), 207);
  EXPECT_EQ(uno.acc.size(), 207u);
  const MapaNivel dos = construir_mapa_nivel(2, 0);
  // For level 2: 254 - 190 = 64, the 9 by 9 square (81) less the 17 cells of the cross inside it.
  EXPECT_EQ(suelo(dos.mapa), 254);
  EXPECT_EQ(dos.acc.size(), 254u);
}

TEST(Tutorial, Niveles3A5SiguenSusSorteos) {
  for (uint32_t s : {0u, 1u, 2u, 777u, 65536u, 2147483647u, 4294967295u}) {
    // The draws follow the generator's order: corridor row, corridor column, room top, room left.
    // The ranges are 2..21, 2..37, 3..10 and 3..15. Reading them in another order would predict a
    // different map.
    GeneradorMapa g(s);
    const int fila = 2 + static_cast<int>(g() % 20);
    const int col = 2 + static_cast<int>(g() % 36);
    const int h_f = 3 + static_cast<int>(g() % 8);
    const int h_c = 3 + static_cast<int>(g() % 13);

    for (int nivel = 3; nivel <= 5; ++nivel) {
      const Mapa m = generar_mapa_tutorial_con_inicio(nivel, s);
      comprobar_anillo_y_cruz(m);
      // Every floor cell is explained by one feature of the level, and each
      // feature is there.
      const auto en_sala = [&](int f, int c) {
        return nivel >= 4 && f >= h_f && f < h_f + 4 && c >= h_c && c < h_c + 4;
      };
      const auto en_columnas5 = [&](int f, int c) {
        return nivel == 5 && f >= 3 && f <= 20 && (c == 16 || c == 24);
      };
      for (int f = 0; f < 24; ++f) {
        for (int c = 0; c < 40; ++c) {
          const bool anillo = f == 1 || f == 22 || c == 1 || c == 38;
          const bool cruz = f == 12 || c == 20;
          const bool corredor = (f == fila && c >= 2 && c <= 37) || (c == col && f >= 2 && f <= 21);
          const bool dentro = f >= 1 && f <= 22 && c >= 1 && c <= 38;
          // dentro keeps every expected feature off the wall frame.
          const bool esperado = dentro && (anillo || cruz || corredor || en_sala(f, c) || en_columnas5(f, c));
          ASSERT_EQ(pasillo(m, f, c), esperado)
              << "level " << nivel << " start " << s << " cell " << f << ", " << c;
        }
      }
    }
  }
}

}  // namespace
}  // namespace brumelio
