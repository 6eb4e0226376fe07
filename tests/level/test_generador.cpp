// The maze generator: its number sequence, blocks, patterns, order of draws,
// and a whole maze from a known start.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/generador.hpp"
#include "level/mapa.hpp"

namespace brumelio {
namespace {

// Renders a map as strings, '.' for CELDA_PASILLO and '#' for any other value, so a whole maze can
// be compared row by row against a literal picture and a failure prints readable rows.
std::vector<std::string> texto(const Mapa& m) {
  std::vector<std::string> t;
  for (const auto& fila : m) {
    std::string s;
    for (uint8_t v : fila) s += v == CELDA_PASILLO ? '.' : '#';
    t.push_back(s);
  }
  return t;
}

// Each draw must equal an independent 64-bit model: the previous value times 1103515245 plus
// 12345, kept to the low 31 bits. From 0 the first draw is just 12345; from 1 it is the multiplier
// plus the increment, masked.
TEST(GeneradorMapa, PasoLinealDe31Bits) {
  GeneradorMapa desde_cero(0);
  EXPECT_EQ(desde_cero(), 12345u);
  GeneradorMapa desde_uno(1);
  EXPECT_EQ(desde_uno(), (1103515245u + 12345u) & 0x7fffffffu);
  // The 32-bit wrapping step equals the 64-bit product kept to 31 bits.
  for (uint32_t s : {0u, 1u, 2147483647u, 2147483648u, 4294967295u, 123456789u}) {
    // The starts include 2147483648 and 4294967295, whose top bit does not fit in the 31 kept
    // bits, so the first step also has to match the model for full 32-bit starts.
    GeneradorMapa g(s);
    uint64_t e = s;
    for (int i = 0; i < 50; ++i) {
      e = (e * 1103515245ull + 12345ull) & 0x7fffffffull;
      ASSERT_EQ(g(), e) << "start " << s << " draw " << i;
    }
    // sorteos() counts the draws made so far; later tests use it to pin how many numbers each
    // generation step consumes.
    EXPECT_EQ(g.sorteos(), 50);
  }
}

// The low three bits of a draw depend only on the low three bits of the one before, so draws
// modulo 8 repeat with period 8. From start 0 the first draw is 12345, which is 1 modulo 8, so pos
// is 1 and the following draws must give 6, 7, 4, 5, 2, 3, 0, 1 and so on.
TEST(GeneradorMapa, PatronesEnCicloDeOcho) {
  // Consecutive draws modulo 8 cycle 0, 1, 6, 7, 4, 5, 2, 3.
  const int ciclo[8] = {0, 1, 6, 7, 4, 5, 2, 3};
  for (uint32_t s : {0u, 1u, 77u, 4000000000u}) {
    GeneradorMapa g(s);
    const int primero = static_cast<int>(g() % 8);
    int pos = 0;
    while (ciclo[pos] != primero) ++pos;
    for (int i = 1; i < 40; ++i) EXPECT_EQ(static_cast<int>(g() % 8), ciclo[(pos + i) % 8]);
  }
}

// Each case gives dividir_en_bloques its two size arguments and the exact blocks it must return,
// in order.
TEST(DividirEnBloques, BloquesPorTamano) {
  struct Caso {
    int rows, half;
    std::vector<Bloque> bloques;
  } casos[] = {
      {24, 30, {{2, 2, 12, 9}, {2, 14, 12, 21}, {17, 2, 27, 9}, {17, 14, 27, 21}}},
      {48, 40, {{2, 2, 17, 21}, {2, 26, 17, 45}, {22, 2, 37, 21}, {22, 26, 37, 45}}},
      {64,
       50,
       {{2, 2, 13, 29},
        {2, 34, 13, 61},
        {18, 2, 29, 29},
        {18, 34, 29, 61},
        {34, 2, 45, 29},
        {34, 34, 45, 61}}},
      {80,
       60,
       {{2, 2, 17, 37},
        {2, 42, 17, 77},
        {22, 2, 37, 37},
        {22, 42, 37, 77},
        {42, 2, 57, 37},
        {42, 42, 57, 77}}},
  };
  // half is streamed on failure so a mismatch names its case.
  for (const auto& k : casos) EXPECT_EQ(dividir_en_bloques(k.rows, k.half), k.bloques) << k.half;

  // From level 75: four bands of 4b columns, three of 8b rows.
  for (int b : {4, 5, 7}) {
    // Example with b = 4, so arguments 96 and 64: block i = 0, j = 0 is {2, 2, 13, 29}, and block
    // i = 3, j = 2 is {50, 66, 61, 93}, from 4*4*3+2, 8*4*2+2, 4*4*4-3 and 8*4*3-3.
    const auto bloques = dividir_en_bloques(24 * b, 16 * b);
    ASSERT_EQ(bloques.size(), 12u) << b;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(bloques[static_cast<size_t>(i * 3 + j)],
                  (Bloque{4 * b * i + 2, 8 * b * j + 2, 4 * b * (i + 1) - 3, 8 * b * (j + 1) - 3}));
      }
    }
  }
  // Too small a band makes no block.
  EXPECT_TRUE(dividir_en_bloques(24, 12).empty());
}

// carvar_patron is checked on its own, one pattern index at a time, on a fresh all-wall map, so
// every '.' in a picture is a cell that pattern opened.
TEST(AbrirBloqueSolido, LosOchoPatrones) {
  // Block (1, 1)-(7, 7) on a 9 x 9 wall map: mx = my = 4.
  const std::vector<std::string> esperado[8] = {
      {"#########", "#########", "##.....##", "##.....##", "##.....##", "##.....##", "##.....##", "#########",
       "#########"},  // hab
      {"#########", "#########", "##..#..##", "##.....##", "##.....##", "##.....##", "##..#..##", "#########",
       "#########"},  // hab2
      {"#########", "##.###.##", "##.###.##", "##.###.##", "##.....##", "##.###.##", "##.###.##", "##.###.##",
       "#########"},  // H
      {"#########", "#########", "#########", "#.......#", "#.......#", "#.......#", "#########", "#########",
       "#########"},  // Ih
      {"#########", "###...###", "###...###", "###...###", "###...###", "###...###", "###...###", "###...###",
       "#########"},  // Iv
      {"#########", "##.######", "#.......#", "##.######", "##.######", "##.######", "##.######", "##.######",
       "#########"},  // L
      {"#########", "##.###.##", "##.###.##", "##.###.##", "##.###.##", "##.###.##", "#.......#", "##.###.##",
       "#########"},  // U
      {"#########", "#########", "#########", "###...###", "###...###", "###...###", "#########", "#########",
       "#########"},  // plaza
  };
  for (int p = 0; p < 8; ++p) {
    Mapa m(9, std::vector<uint8_t>(9, CELDA_PARED));
    carvar_patron(m, Bloque{1, 1, 7, 7}, p);
    // PATRONES gives the pattern's name for the failure message.
    EXPECT_EQ(texto(m), esperado[p]) << PATRONES[static_cast<size_t>(p)];
  }
  // The draw picks the pattern by its remainder modulo 8; floor stays floor.
  Mapa m(9, std::vector<uint8_t>(9, CELDA_PASILLO));
  GeneradorMapa g(0);
  // abrir_bloque_solido takes the corners as separate ints plus the generator; on an all-floor map
  // it spends exactly one draw and no cell turns into wall.
  abrir_bloque_solido(m, 1, 1, 7, 7, g);
  EXPECT_EQ(g.sorteos(), 1);
  for (const auto& fila : m)
    for (uint8_t v : fila) EXPECT_EQ(v, CELDA_PASILLO);
}

// Each start s is replayed by a second generator, espejo, with the same start, to learn where the
// single try lands. Only when it lands on one of the three walls between floor cells must the 3 x
// 3 square around it open; anywhere else the map must stay unchanged. For a try at (4, 5), rows 3
// to 5 and columns 4 to 6 become floor.
TEST(AbrirLoops, AbreSoloParedEntreDosPasillos) {
  // 12 x 12: every try lands in rows and columns 3 to 8. Three walls lie
  // between two floor cells: (4, 5) across, (5, 6) and (7, 6) down.
  const std::vector<std::string> base = {
      "############", "############", "############", "############", "####.#.#####", "############",
      "######.#####", "############", "######.#####", "############", "############", "############",
  };
  Mapa m;
  for (const auto& f : base) {
    std::vector<uint8_t> fila;
    for (char ch : f) fila.push_back(ch == '#' ? CELDA_PARED : CELDA_PASILLO);
    m.push_back(fila);
  }
  const std::vector<Celda> huecos = {{4, 5}, {5, 6}, {7, 6}};
  std::vector<int> aciertos(huecos.size(), 0);
  for (uint32_t s = 0; s < 2000; ++s) {
    Mapa copia = m;
    GeneradorMapa g(s), espejo(s);
    abrir_loops(copia, g, 1);
    // One try costs two draws, a row and then a column, even when it opens nothing.
    EXPECT_EQ(g.sorteos(), 2);
    const int r = 3 + static_cast<int>(espejo() % 6);
    const int c = 3 + static_cast<int>(espejo() % 6);
    Mapa esperado = m;
    for (size_t h = 0; h < huecos.size(); ++h) {
      if (huecos[h] == Celda{r, c}) {
        ++aciertos[h];
        for (int f = r - 1; f <= r + 1; ++f)
          for (int k = c - 1; k <= c + 1; ++k) esperado[f][k] = CELDA_PASILLO;
      }
    }
    ASSERT_EQ(copia, esperado) << "start " << s << " try " << r << ", " << c;
  }
  // Each of the three walls must be hit by some start among the 2000, so the opening branch is
  // exercised as well as the no-op one.
  for (int n : aciertos) EXPECT_GT(n, 0);

  // Too small a map for any try: nothing is read or written out of it.
  for (const auto& [filas, cols] : {std::pair{6, 12}, std::pair{12, 6}, std::pair{0, 0}}) {
    Mapa chico(static_cast<size_t>(filas), std::vector<uint8_t>(static_cast<size_t>(cols), CELDA_PARED));
    const Mapa antes = chico;
    GeneradorMapa g(5);
    // Ten tries on maps of 6 x 12, 12 x 6 and 0 x 0 must leave every cell as it was.
    abrir_loops(chico, g, 10);
    EXPECT_EQ(chico, antes) << filas << " x " << cols;
  }
}

// Draw counts depend on the level only: the same count must hold for each of the three starts.
// Levels up to 5 go through generar_tutorial and the rest through generar_laberinto. Level 15
// takes 31 draws against 30 for level 16; 15 is one of the levels whose first draw decides the
// central column, tested next.
TEST(GenerarMapa, NumeroDeSorteosPorNivel) {
  struct Caso {
    int nivel, sorteos;
  } casos[] = {
      {1, 0},  {2, 0},  {3, 2},   {4, 4},   {5, 4},  // tutorial maps
      {6, 24}, {9, 26}, {10, 26}, {11, 26}, {15, 31}, {16, 30}, {25, 39}, {55, 59}, {75, 79}, {76, 78},
  };
  for (const auto& k : casos) {
    for (uint32_t s : {0u, 1u, 99u}) {
      GeneradorMapa g(s);
      const Mapa m = k.nivel <= 5 ? generar_tutorial(k.nivel, g) : generar_laberinto(k.nivel, g);
      EXPECT_EQ(g.sorteos(), k.sorteos) << "level " << k.nivel;
      // get_map_size returns columns first and rows second.
      const auto [cols, rows] = get_map_size(k.nivel);
      EXPECT_EQ(filas_de(m), rows);
      EXPECT_EQ(cols_de(m), cols);
    }
  }
}

// The test rebuilds the generator from the same start to read the first draw itself; when that
// draw modulo 100 is below 40, every cell of column cols / 2 from row 1 to rows - 2 must be floor.
// Otherwise nothing is asserted, since other steps may open that column anyway. abiertas makes
// sure at least one of the 40 starts triggers the rule.
TEST(GenerarMapa, ColumnaCentralSoloConSuSorteo) {
  // Levels 15, 20, ... draw once first: below 40 of 100 opens column cols // 2.
  for (int nivel : {15, 20, 55}) {
    int abiertas = 0;
    for (uint32_t s = 0; s < 40; ++s) {
      GeneradorMapa g(s);
      const bool activa = g() % 100 < 40;
      const Mapa m = generar_mapa_con_inicio(nivel, s);
      const int rows = filas_de(m), centro = cols_de(m) / 2;
      bool columna = true;
      for (int r = 1; r <= rows - 2; ++r) columna = columna && m[r][centro] == CELDA_PASILLO;
      if (activa) {
        EXPECT_TRUE(columna) << "level " << nivel << " start " << s;
        ++abiertas;
      }
    }
    EXPECT_GT(abiertas, 0) << nivel;
  }
}

// Level 6 takes 24 draws: four pattern picks, then ten loop tries of two draws each. Rows are
// drawn as 3 + draw % 18 and columns as 3 + draw % 54 on this 24 x 60 map. A try may repeat, as
// (5, 44) does here.
TEST(GenerarMapa, Nivel6DesdeUno) {
  // Start 1: blocks "U", "plaza", "Iv", "L", then the ten loop tries.
  GeneradorMapa g(1);
  std::vector<std::string_view> patrones;
  for (int i = 0; i < 4; ++i) patrones.push_back(PATRONES[g() % 8]);
  EXPECT_EQ(patrones, (std::vector<std::string_view>{"U", "plaza", "Iv", "L"}));
  std::vector<Celda> intentos;
  for (int i = 0; i < 10; ++i) {
    const int r = 3 + static_cast<int>(g() % 18);
    const int c = 3 + static_cast<int>(g() % 54);
    intentos.push_back({r, c});
  }
  EXPECT_EQ(
      intentos,
      (std::vector<Celda>{
          {7, 18}, {17, 12}, {11, 34}, {5, 44}, {19, 44}, {5, 44}, {7, 40}, {5, 12}, {3, 14}, {17, 8}}));

  // The whole maze; none of those tries finds a wall between two corridors.
  const std::vector<std::string> esperado = {
      "############################################################",
      "#..........................................................#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#............########...############...########............#",
      "#.#.#######.#########...############...#########.#######.#.#",
      "#.########################################################.#",
      "#.########################################################.#",
      "#..........................................................#",
      "#.########################################################.#",
      "#.################.######################.################.#",
      "#.###############...........####...........###############.#",
      "#.##.......#######.######################.#######.......##.#",
      "#.##.......#######.######################.#######.......##.#",
      "#.##.......#######.######################.#######.......##.#",
      "#.##.......#######.######################.#######.......##.#",
      "#.################.######################.################.#",
      "#.################.######################.################.#",
      "#..........................................................#",
      "############################################################",
  };
  // The full expected picture pins the result of the pattern draws above and the ten loop tries.
  EXPECT_EQ(texto(generar_mapa_con_inicio(6, 1)), esperado);
}

// generar_mapa must equal generar_mapa_con_inicio fed with inicio_de_nivel(clave, text, level), so
// the key reaches the maze only through that start value.
TEST(GenerarMapa, MismoNivelYClaveMismoMapa) {
  const ClaveSip clave{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  for (int nivel : {1, 3, 4, 5, 6, 15, 30, 80}) {
    EXPECT_EQ(generar_mapa(nivel, "BRUMELIO2026", clave), generar_mapa(nivel, "BRUMELIO2026", clave))
        << nivel;
    EXPECT_EQ(generar_mapa(nivel, "BRUMELIO2026", clave),
              generar_mapa_con_inicio(nivel, inicio_de_nivel(clave, "BRUMELIO2026", nivel)));
  }
  // Levels 1 and 2 draw nothing: the same under any key.
  for (int nivel : {1, 2}) {
    // Levels 1 and 2 make no draws, so even an unrelated key must give the same map.
    EXPECT_EQ(generar_mapa(nivel, "BRUMELIO2026", clave),
              generar_mapa(nivel, "BRUMELIO2026", ClaveSip{5, 6}));
  }
}

}  // namespace
}  // namespace brumelio
