#include "look/barrido_bonus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr Color COLORES[] = {{180, 40, 40}, {40, 180, 40}, {200, 200, 40}, {40, 40, 180}};
constexpr uint32_t MS_POR_PASO = 120;
constexpr int MARGEN = 3;  // inset of a square from each side of its cell

// The cells whose position p = i * TILE_SIZE - off satisfies -TILE_SIZE <= p
// <= visible, clamped to 0..n - 1, give or take one cell: the exact test is
// made per cell. A camera that is not a number leaves the whole range.
void rango(double off, int visible, int n, int& desde, int& hasta) {
  desde = 0;
  hasta = n - 1;
  if (!std::isfinite(off)) return;
  const double a = std::floor((off - TILE_SIZE) / TILE_SIZE) - 1;
  const double b = std::floor((off + visible) / TILE_SIZE) + 1;
  desde = static_cast<int>(std::clamp(a, 0.0, double(n)));
  hasta = static_cast<int>(std::clamp(b, -1.0, double(n - 1)));
}

}  // namespace

void dibujar_barrido_bonus(EstadoJuego& juego, SDL_Surface* surf, double off_x, double off_y) {
  constexpr uint32_t N = std::size(COLORES);
  const uint32_t t = (juego.reloj->ticks() / MS_POR_PASO) % N;
  const int filas = std::min<int>(juego.FILAS, static_cast<int>(juego.MAPA.size()));
  int f0, f1, c0, c1;
  rango(off_y, ALTO_VISIBLE, filas, f0, f1);
  for (int f = f0; f <= f1; ++f) {
    const auto& fila = juego.MAPA[static_cast<size_t>(f)];
    const double py = double(f) * TILE_SIZE - off_y;
    if (py < -TILE_SIZE || py > ALTO_VISIBLE) continue;
    rango(off_x, ANCHO_VISIBLE, std::min<int>(juego.COLS, static_cast<int>(fila.size())), c0, c1);
    for (int c = c0; c <= c1; ++c) {
      if (fila[static_cast<size_t>(c)] != CELDA_PARED) continue;
      const double px = double(c) * TILE_SIZE - off_x;
      if (px < -TILE_SIZE || px > ANCHO_VISIBLE) continue;
      const Color color = COLORES[(static_cast<uint32_t>(f + c) + t) % N];
      dib::rect(surf, color, {px + MARGEN, py + MARGEN, TILE_SIZE - 2 * MARGEN, TILE_SIZE - 2 * MARGEN});
    }
  }
}

}  // namespace brumelio
