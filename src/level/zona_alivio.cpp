/*
 * Works out the relief zone from the map size and the level. geometria_zona gives the centre cell
 * and radius, forma_abierta and forma_probada pick a shape, and dentro_de_forma is the one
 * membership test shared by the opening, the row spans and the zone test. abrir_zona_alivio and
 * sellar_borde change the map in place; the rebuild opens the zone first and seals the border
 * after it.
 */
#include "level/zona_alivio.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "base/numeros.hpp"

namespace brumelio {

GeometriaZona geometria_zona(int nivel, int FILAS, int COLS) {
  const int64_t radio_max = div_suelo(std::min(FILAS, COLS), 3);
  // Level 1 on a 40 x 24 map gets radius min(3, 24 / 3 = 8), which is 3, with centre (12, 20).
  // Level 10 on a 60 x 24 map is capped at 8.
  const int64_t radio = std::min<int64_t>(2 + static_cast<int64_t>(nivel), radio_max);
  return {Celda{static_cast<int>(div_suelo(FILAS, 2)), static_cast<int>(div_suelo(COLS, 2))},
          static_cast<int>(radio)};
}

FormaZona forma_abierta(int nivel) {
  if (nivel < 10) return FormaZona::CUADRADO;
  if (nivel < 20) return FormaZona::ROMBO;
  // Level 30 has gcd 30 and gets a square; 21 has gcd 3 and gets a diamond; 22 has gcd 2 and gets
  // a circle.
  const int d = std::gcd(nivel, 30);
  if (d % 5 == 0) return FormaZona::CUADRADO;
  if (d % 3 == 0) return FormaZona::ROMBO;
  return FormaZona::CIRCULO;
}

FormaZona forma_probada(int nivel) {
  if (nivel < 10) return FormaZona::CUADRADO;
  if (nivel < 20) return FormaZona::ROMBO;
  return FormaZona::CIRCULO;
}

bool dentro_de_forma(FormaZona forma, const GeometriaZona& g, int f, int c) {
  // 64-bit, and out early beyond the square, so no distance can overflow.
  const int64_t df = std::abs(static_cast<int64_t>(f) - g.centro.f);
  const int64_t dc = std::abs(static_cast<int64_t>(c) - g.centro.c);
  const int64_t r = g.radio;
  if (df > r || dc > r) return false;
  switch (forma) {
    case FormaZona::CUADRADO: return true;
    case FormaZona::ROMBO: return df + dc <= r;
    case FormaZona::CIRCULO: return df * df + dc * dc <= r * r;
  }
  return false;
}

std::optional<ColumnasDeFila> columnas_de_forma(FormaZona forma, const GeometriaZona& g, int f) {
  const int centro = g.centro.c;
  if (!dentro_de_forma(forma, g, f, centro)) return std::nullopt;
  // The widest half-width still inside, by halving: the test only grows
  // false as the column moves away from the centre.
  int dentro = 0, fuera = g.radio + 1;
  while (fuera - dentro > 1) {
    const int medio = dentro + (fuera - dentro) / 2;
    if (dentro_de_forma(forma, g, f, centro + medio))
      dentro = medio;
    else
      fuera = medio;
  }
  return ColumnasDeFila{centro - dentro, centro + dentro};
}

bool es_zona_alivio(int f, int c, int nivel, int FILAS, int COLS) {
  // Uses forma_probada, not the opened shape. Level 25 opens a square, but the square's corners
  // fail this circle test.
  return dentro_de_forma(forma_probada(nivel), geometria_zona(nivel, FILAS, COLS), f, c);
}

void abrir_zona_alivio(Mapa& mapa, int nivel) {
  const int filas = filas_de(mapa);
  const int cols = cols_de(mapa);
  const GeometriaZona g = geometria_zona(nivel, filas, cols);
  const FormaZona forma = forma_abierta(nivel);
  // Only the shape's bounding square can hold zone cells; the ring is skipped.
  const int f0 = std::max(1, g.centro.f - g.radio), f1 = std::min(filas - 2, g.centro.f + g.radio);
  const int c0 = std::max(1, g.centro.c - g.radio), c1 = std::min(cols - 2, g.centro.c + g.radio);
  for (int f = f0; f <= f1; ++f) {
    auto& fila = mapa[static_cast<size_t>(f)];
    // Also bounded by the row's own length, so a short row is not written past its end.
    const int hasta = std::min(c1, static_cast<int>(fila.size()) - 1);
    for (int c = c0; c <= hasta; ++c) {
      if (dentro_de_forma(forma, g, f, c)) fila[static_cast<size_t>(c)] = CELDA_PASILLO;
    }
  }
}

void sellar_borde(Mapa& mapa) {
  if (mapa.empty()) return;
  // On a one-row map the front and back are the same row, which is simply filled twice.
  for (auto* fila : {&mapa.front(), &mapa.back()}) std::fill(fila->begin(), fila->end(), CELDA_PARED);
  for (auto& fila : mapa) {
    if (fila.empty()) continue;
    fila.front() = CELDA_PARED;
    fila.back() = CELDA_PARED;
  }
}

std::optional<Pixel> posicion_zanahoria(int nivel, int FILAS, int COLS) {
  // Covers levels 5, 10, up to 50, then 60 and up. The cell is the zone's centre, which every zone
  // shape contains.
  if (nivel % 5 != 0 || nivel == 55) return std::nullopt;
  return centro_de_celda(Celda{static_cast<int>(div_suelo(FILAS, 2)), static_cast<int>(div_suelo(COLS, 2))});
}

}  // namespace brumelio
