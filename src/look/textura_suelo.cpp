#include "look/textura_suelo.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/numeros.hpp"
#include "draw/pixeles.hpp"
#include "look/temas.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {
constexpr int PASO_PUNTOS = 8;  // the dot grid's spacing
constexpr int TONO_MAX = 15;    // a dot is the floor colour moved by -15..15
constexpr int NIVELES_POR_SOMBRA = 5;
constexpr int NIVELES_POR_CICLO = 40;
constexpr int OSCURECER_POR_CICLO = 10;
}  // namespace

Color color_suelo(int nivel) {
  const Color base = TEMAS[obtener_tema(nivel)].suelo;
  // Floor division and a non-negative remainder, as the theme's own rule.
  const int variacion = static_cast<int>(mod_suelo(nivel, NIVELES_POR_SOMBRA)) * 4;
  const int64_t osc = div_suelo(nivel, NIVELES_POR_CICLO) * OSCURECER_POR_CICLO;
  return desplazar(desplazar(base, variacion - 8), static_cast<int>(-osc));
}

void generar_textura_suelo(EstadoJuego& juego, int nivel) {
  SDL_Surface* s = juego.texture_suelo.get();
  const Color base = color_suelo(nivel);
  const uint32_t fondo = dib::pixel_word(s, base);
  const int w = s->w, h = s->h;

  // Each dot is a circle of radius 1 about (x + 2, y + 2): the 2 x 2 block
  // from (x + 1, y + 1). One shade per dot, drawn column by column from the
  // top, which is the order the grid is laid out in.
  const int columnas = (w + PASO_PUNTOS - 1) / PASO_PUNTOS;
  const int filas = (h + PASO_PUNTOS - 1) / PASO_PUNTOS;
  std::vector<int8_t> tonos(static_cast<size_t>(columnas) * static_cast<size_t>(filas));
  for (int8_t& t : tonos) t = static_cast<int8_t>(juego.azar.entero(-TONO_MAX, TONO_MAX));
  uint32_t paleta[2 * TONO_MAX + 1];
  for (int t = -TONO_MAX; t <= TONO_MAX; ++t) paleta[t + TONO_MAX] = dib::pixel_word(s, desplazar(base, t));

  // Row by row: the flat colour, and on the two rows of each dot row the dots.
  for (int y = 0; y < h; ++y) {
    uint32_t* p = dib::row(s, y);
    std::fill_n(p, w, fondo);
    const int dentro = y % PASO_PUNTOS;
    if (dentro != 1 && dentro != 2) continue;
    const size_t fila_punto = static_cast<size_t>(y / PASO_PUNTOS);
    for (int c = 0; c < columnas; ++c) {
      const uint32_t v = paleta[tonos[static_cast<size_t>(c) * filas + fila_punto] + TONO_MAX];
      const int x = c * PASO_PUNTOS + 1;
      if (x < w) p[x] = v;
      if (x + 1 < w) p[x + 1] = v;
    }
  }
}

}  // namespace brumelio
