#include "actors/nota_musical.hpp"

#include <algorithm>
#include <cstdint>

#include "base/azar.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {

namespace {
// The layer's corner relative to the head's centre, and its size: the head
// reaches 3 left and 2 down, the flag 4 right and the stem 8 up; one pixel
// to spare on every side.
constexpr int CAPA_X = -4, CAPA_Y = -9, CAPA_W = 10, CAPA_H = 13;
}  // namespace

NotaMusical::NotaMusical(Azar& azar, double x_, double y_) : x(x_), y(y_) {
  vx = azar.uniforme(-0.3, 0.3);
  vy = -0.6 - azar.real() * 0.4;
}

void NotaMusical::update() {
  x += vx;
  y += vy;
  t += 1;
  alpha = std::max(0, 255 - DESVANECE * t);
}

void NotaMusical::draw(SDL_Surface* surf) const {
  if (alpha <= 0) return;
  const int ix = a_entero(x), iy = a_entero(y);
  const int64_t esquina_x = int64_t{ix} + CAPA_X, esquina_y = int64_t{iy} + CAPA_Y;
  if (fuera_de(surf, esquina_x, esquina_y, CAPA_W, CAPA_H)) return;

  // The shapes go opaque-coloured with the note's alpha onto a transparent
  // layer, which one blit then lays over the view.
  const Color color{255, 255, 0, uint8_t(std::min(alpha, 255))};
  const int y8 = a_entero(y - 8), y6 = a_entero(y - 6);
  // On the layer the head's centre is (hx, hy); the rest keeps its place.
  const int hx = -CAPA_X, hy = -CAPA_Y;
  const double tallo_y = y8 - iy + hy, bandera_y = y6 - iy + hy;
  SDL_Surface* capa = capa_.limpio(CAPA_W, CAPA_H);
  dib::circle(capa, color, {double(hx), double(hy)}, 3);                       // head
  dib::line(capa, color, {double(hx), double(hy)}, {double(hx), tallo_y}, 2);  // stem
  dib::line(capa, color, {double(hx), tallo_y}, {hx + 4.0, bandera_y}, 2);     // flag
  dib::blit(capa, surf, {double(esquina_x), double(esquina_y)});
}

}  // namespace brumelio
