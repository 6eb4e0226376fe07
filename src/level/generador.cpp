/*
 * Builds level mazes from a seeded generator: the start value is a keyed hash of seed text, word
 * and level, and each maze spends its draws in a fixed order. The maze levels open a ring and a
 * middle row, carve one pattern per block of the left half, mirror that half, and then add loop
 * openings. Tutorial levels open a ring and a central cross and add more corridors as the level
 * rises.
 */
#include "level/generador.hpp"

#include <algorithm>
#include <string>

#include "level/mapa.hpp"

namespace brumelio {

namespace {

constexpr uint8_t P = CELDA_PASILLO;

// Rows y1..y2 by columns x1..x2, all included, become floor.
void abrir(Mapa& m, int y1, int y2, int x1, int x2) {
  for (int y = y1; y <= y2; ++y) {
    auto& fila = m[static_cast<size_t>(y)];
    for (int x = x1; x <= x2; ++x) fila[static_cast<size_t>(x)] = P;
  }
}

}  // namespace

std::string_view palabra_de_nivel(int nivel) { return nivel <= 5 ? "TUTORIAL" : "MAP"; }

uint32_t inicio_generador(const ClaveSip& clave, std::string_view semilla_usuario, std::string_view palabra,
                          int nivel) {
  std::string texto;
  // Twelve extra characters leave room for the level in decimal, sign included.
  texto.reserve(semilla_usuario.size() + palabra.size() + 12);
  texto.append(semilla_usuario).append(palabra).append(std::to_string(nivel));
  return inicio_desde_hash(siphash_1_3(clave, texto));
}

uint32_t inicio_de_nivel(const ClaveSip& clave, std::string_view semilla_usuario, int nivel) {
  return inicio_generador(clave, semilla_usuario, palabra_de_nivel(nivel), nivel);
}

std::vector<Bloque> dividir_en_bloques(int rows, int half) {
  int div_x = 4, div_y = 3;
  if (half <= 40) {
    div_x = 2;
    div_y = 2;
  } else if (half <= 60) {
    div_x = 3;
    div_y = 2;
  }
  // Integer steps, so for half 30 and 21 rows the grid is 2 by 2 with steps 15 and 10. Block (0,
  // 0) is columns 2 to 12 and rows 2 to 7.
  const int step_x = half / div_x;
  const int step_y = rows / div_y;
  std::vector<Bloque> bloques;
  for (int i = 0; i < div_x; ++i) {
    for (int j = 0; j < div_y; ++j) {
      // Each block sits 2 cells in from the top-left of its grid cell and 3 in from the
      // bottom-right, which leaves walls between neighbouring blocks.
      const Bloque b{i * step_x + 2, j * step_y + 2, (i + 1) * step_x - 3, (j + 1) * step_y - 3};
      // A block narrower or shorter than 4 cells between corners is dropped and costs no draw.
      if (b.x2 - b.x1 >= 4 && b.y2 - b.y1 >= 4) bloques.push_back(b);
    }
  }
  return bloques;
}

void carvar_patron(Mapa& m, const Bloque& b, int patron) {
  const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  const int mx = (x1 + x2) / 2;
  const int my = (y1 + y2) / 2;
  switch (patron) {
    case 0:  // "hab": a room with a one-cell margin
      abrir(m, y1 + 1, y2 - 1, x1 + 1, x2 - 1);
      break;
    case 1:  // "hab2": two rooms either side of column mx, joined by a 3-row gap
      abrir(m, y1 + 1, y2 - 1, x1 + 1, mx - 1);
      abrir(m, y1 + 1, y2 - 1, mx + 1, x2 - 1);
      abrir(m, my - 1, my + 1, x1 + 1, x2 - 1);
      break;
    case 2:  // "H": two full-height corridors and the middle row
      abrir(m, y1, y2, x1 + 1, x1 + 1);
      abrir(m, y1, y2, x2 - 1, x2 - 1);
      abrir(m, my, my, x1 + 1, x2 - 1);
      break;
    case 3:  // "Ih": a three-row band across
      abrir(m, my - 1, my + 1, x1, x2);
      break;
    case 4:  // "Iv": a three-column band down
      abrir(m, y1, y2, mx - 1, mx + 1);
      break;
    case 5:  // "L": second row and second column
      abrir(m, y1 + 1, y1 + 1, x1, x2);
      abrir(m, y1, y2, x1 + 1, x1 + 1);
      break;
    case 6:  // "U": second-to-last row, second and second-to-last columns
      abrir(m, y2 - 1, y2 - 1, x1, x2);
      abrir(m, y1, y2, x1 + 1, x1 + 1);
      abrir(m, y1, y2, x2 - 1, x2 - 1);
      break;
    case 7:  // "plaza": a room with a two-cell margin
      abrir(m, y1 + 2, y2 - 2, x1 + 2, x2 - 2);
      break;
    // A pattern outside 0 to 7 carves nothing.
    default: break;
  }
}

void abrir_bloque_solido(Mapa& mapa, int x1, int y1, int x2, int y2, GeneradorMapa& rnd) {
  // One draw per block; the draw modulo the 8 patterns picks the shape.
  carvar_patron(mapa, Bloque{x1, y1, x2, y2}, static_cast<int>(rnd() % PATRONES.size()));
}

void abrir_loops(Mapa& mapa, GeneradorMapa& rnd, int cantidad) {
  const int rows = filas_de(mapa);
  const int cols = cols_de(mapa);
  // A try needs a row and a column from 3 to size - 4: a smaller map has none.
  if (rows < 7 || cols < 7) return;
  for (int i = 0; i < cantidad; ++i) {
    // Both draws come before any test, the row first.
    const int r = 3 + static_cast<int>(rnd() % static_cast<uint32_t>(rows - 6));
    const int c = 3 + static_cast<int>(rnd() % static_cast<uint32_t>(cols - 6));
    // Both neighbours of r and c lie between 2 and size - 3, so every test and the 3 by 3 opening
    // stay off the border.
    const auto celda = [&](int f, int k) { return mapa[static_cast<size_t>(f)][static_cast<size_t>(k)]; };
    // A skipped try still spent its two draws, so the draw count depends only on cantidad.
    if (celda(r, c) != CELDA_PARED) continue;
    const bool horizontal = celda(r, c - 1) == P && celda(r, c + 1) == P;
    const bool vertical = celda(r - 1, c) == P && celda(r + 1, c) == P;
    if (horizontal || vertical) abrir(mapa, r - 1, r + 1, c - 1, c + 1);
  }
}

Mapa generar_mapa(int nivel, std::string_view semilla_usuario, const ClaveSip& clave) {
  return generar_mapa_con_inicio(nivel, inicio_de_nivel(clave, semilla_usuario, nivel));
}

Mapa generar_mapa_con_inicio(int nivel, uint32_t inicio) {
  GeneradorMapa rnd(inicio);
  return nivel <= 5 ? generar_tutorial(nivel, rnd) : generar_laberinto(nivel, rnd);
}

Mapa generar_laberinto(int nivel, GeneradorMapa& rnd) {
  // get_map_size gives the columns first and then the rows.
  const auto [cols, rows] = get_map_size(nivel);
  const int half = cols / 2;
  Mapa m(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(cols), CELDA_PARED));

  // Ring corridor just inside the border, and the full-width central row.
  abrir(m, 1, 1, 1, cols - 2);
  abrir(m, rows - 2, rows - 2, 1, cols - 2);
  abrir(m, 1, rows - 2, 1, 1);
  abrir(m, 1, rows - 2, cols - 2, cols - 2);
  abrir(m, rows / 2, rows / 2, 1, cols - 2);

  // Only levels 15, 20, 25, ... spend a draw on the central column.
  const bool activar_vertical = nivel >= 15 && nivel % 5 == 0 && rnd() % 100 < 40;

  for (const Bloque& b : dividir_en_bloques(rows, half)) abrir_bloque_solido(m, b.x1, b.y1, b.x2, b.y2, rnd);

  // Mirror the left half onto the right.
  for (auto& fila : m) {
    // Columns 0 to half - 1 overwrite their mirror columns; with an odd width the middle column
    // keeps what was carved in it.
    for (int c = 0; c < half; ++c) fila[static_cast<size_t>(cols - 1 - c)] = fila[static_cast<size_t>(c)];
  }

  // Opened after the mirror, on the middle column itself.
  if (activar_vertical) abrir(m, 1, rows - 2, cols / 2, cols / 2);

  // The loops come after the mirror and are not mirrored; higher levels get more tries, level 9
  // getting 11.
  abrir_loops(m, rnd, 8 + nivel / 3);
  return m;
}

Mapa generar_mapa_tutorial(int nivel, std::string_view semilla_usuario, const ClaveSip& clave) {
  // Always hashes the word TUTORIAL, so up to level 5 it matches generar_mapa and from level 6 on
  // it gives a different start value.
  return generar_mapa_tutorial_con_inicio(nivel, inicio_generador(clave, semilla_usuario, "TUTORIAL", nivel));
}

Mapa generar_mapa_tutorial_con_inicio(int nivel, uint32_t inicio) {
  GeneradorMapa rnd(inicio);
  return generar_tutorial(nivel, rnd);
}

Mapa generar_tutorial(int nivel, GeneradorMapa& rnd) {
  const auto [cols, rows] = get_map_size(nivel);
  Mapa m(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(cols), CELDA_PARED));

  abrir(m, 1, 1, 1, cols - 2);
  abrir(m, rows - 2, rows - 2, 1, cols - 2);
  abrir(m, 1, rows - 2, 1, 1);
  abrir(m, 1, rows - 2, cols - 2, cols - 2);

  const int fila_central = rows / 2;
  const int col_central = cols / 2;
  abrir(m, fila_central, fila_central, 1, cols - 2);
  abrir(m, 1, rows - 2, col_central, col_central);

  // Levels 1 and 2 make no draw at all.
  if (nivel == 1) return m;
  if (nivel == 2) {
    abrir(m, 2, rows - 3, 3, 3);
    return m;
  }

  const auto sortear = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); };
  // The row is drawn before the column; both fall between 2 and size - 3.
  const int fila = 2 + sortear(rows - 4);
  abrir(m, fila, fila, 2, cols - 3);
  const int col = 2 + sortear(cols - 4);
  abrir(m, 2, rows - 3, col, col);

  if (nivel >= 4) {
    // A 4 by 4 room whose corner row starts from 3, drawn row first.
    const int h_f = 3 + sortear(rows / 3);
    const int h_c = 3 + sortear(cols / 3);
    // Half-open ranges, clipped short of the ring.
    const int f_fin = std::min(h_f + 4, rows - 2);
    const int c_fin = std::min(h_c + 4, cols - 2);
    // Clipping can shrink the room, and it is skipped when nothing would remain.
    if (f_fin > h_f && c_fin > h_c) abrir(m, h_f, f_fin - 1, h_c, c_fin - 1);
  }

  if (nivel == 5) {
    const int offset = 4;
    // Two extra columns, 4 cells either side of the centre, stop one row short of the inner
    // corridors at rows 2 and rows - 3.
    abrir(m, 3, rows - 4, col_central - offset, col_central - offset);
    abrir(m, 3, rows - 4, col_central + offset, col_central + offset);
  }
  return m;
}

}  // namespace brumelio
