#include "actors/rata.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "level/mapa.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr double VEL_BASE = 1.0;
constexpr double VEL_POR_BLOQUE = 0.16;  // every eight levels
constexpr double VEL_MAXIMA = 12.0;      // before the grade's factor
constexpr int FRAMES_CICLO = 20;         // legs and tail: 10 frames each way
constexpr double MIRA_ADELANTE = 14.0;   // look-ahead for walls, pixels
constexpr double SEPARACION = RADIO_RATA * 2.2;
constexpr double PESO_ESQUIVA = 0.9;
constexpr double PESO_PARED = 0.5;
constexpr double EMPUJE_PARED = 0.4;
constexpr double DISTANCIA_ALERTA = 120.0;

constexpr Color COLOR_OJOS_ALERTA{255, 0, 0};
constexpr Color COLOR_OJOS{120, 0, 0};
constexpr Color COLOR_NARIZ{0, 0, 0};
constexpr Color COLOR_PATAS{40, 40, 40};

bool pared(const Mapa& mapa, double px, double py) { return colisiona_con_muro(mapa, px, py, RADIO_RATA); }

}  // namespace

Rata::Rata(EstadoJuego& juego, int nivel, const std::vector<Celda>& accesibles)
    : Rata(juego, nivel,
           accesibles.empty() ? throw std::invalid_argument("a rat needs at least one cell")
                              : juego.azar.elegir(accesibles)) {}

Rata::Rata(EstadoJuego& juego, int nivel, const std::set<Celda>& accesibles)
    : Rata(juego, nivel,
           accesibles.empty() ? throw std::invalid_argument("a rat needs at least one cell")
                              : juego.azar.elegir(accesibles)) {}

Rata::Rata(const EstadoJuego& juego, int nivel, Celda inicio)
    : f(inicio.f),
      c(inicio.c),
      // In reals, so no cell number can overflow; every real cell's centre
      // comes out a whole number all the same.
      x(inicio.c * double{TILE_SIZE} + TILE_SIZE / 2),
      y(inicio.f * double{TILE_SIZE} + TILE_SIZE / 2),
      vel(velocidad(nivel, juego.modo_extremo)) {}

double Rata::velocidad(int nivel, int modo_extremo) {
  const int64_t bloque = div_suelo(nivel, 8);
  double v = std::min(VEL_BASE + static_cast<double>(bloque) * VEL_POR_BLOQUE, VEL_MAXIMA);
  if (modo_extremo > 0) v *= modo_extremo / 2.0 + 1;
  return v;
}

void Rata::update(const EstadoJuego& juego, double tx, double ty) {
  const Mapa& mapa = juego.MAPA;
  const double R = RADIO_RATA;

  frame = (frame + 1) % FRAMES_CICLO;
  const double old_x = x, old_y = y;

  // Seek the target.
  const double angle = std::atan2(ty - y, tx - x);
  const double seek_x = std::cos(angle), seek_y = std::sin(angle);
  direccion = seek_x < 0 ? Direccion::izq : Direccion::der;

  // A wall just ahead turns the rat a quarter clockwise, always that side.
  double fx = x + seek_x * MIRA_ADELANTE, fy = y + seek_y * MIRA_ADELANTE;
  double avoid_x = 0.0, avoid_y = 0.0;
  if (pared(mapa, fx, fy)) {
    avoid_x += -seek_y;
    avoid_y += seek_x;
  }

  // Keep clear of the other rats.
  for (const auto& otra : juego.ratas) {
    if (otra.get() == this) continue;
    const double dxr = x - otra->x, dyr = y - otra->y;
    const double dist = std::hypot(dxr, dyr);
    if (dist < SEPARACION) {
      avoid_x += dxr / (dist + 0.01);
      avoid_y += dyr / (dist + 0.01);
    }
  }

  // Walls close by push back.
  double align_x = 0.0, align_y = 0.0;
  if (pared(mapa, x - R, y)) align_x += EMPUJE_PARED;
  if (pared(mapa, x + R, y)) align_x -= EMPUJE_PARED;
  if (pared(mapa, x, y - R)) align_y += EMPUJE_PARED;
  if (pared(mapa, x, y + R)) align_y -= EMPUJE_PARED;

  fx = seek_x + avoid_x * PESO_ESQUIVA + align_x * PESO_PARED;
  fy = seek_y + avoid_y * PESO_ESQUIVA + align_y * PESO_PARED;
  const double mag = std::hypot(fx, fy);
  if (mag > 0) {
    fx /= mag;
    fy /= mag;
  }

  // The full step, else the x part alone, else the y part alone.
  const double nx = x + fx * vel, ny = y + fy * vel;
  if (!pared(mapa, nx, ny)) {
    x = nx;
    y = ny;
  } else if (!pared(mapa, nx, y)) {
    x = nx;
  } else if (!pared(mapa, x, ny)) {
    y = ny;
  }

  se_mueve = x != old_x || y != old_y;
  alerta = std::hypot(tx - x, ty - y) < DISTANCIA_ALERTA;
}

void Rata::draw(SDL_Surface* surf, double ox, double oy) const {
  const int px = a_entero(x - ox);
  const int py = a_entero(y - oy);
  constexpr int cx = LIENZO / 2, cy = LIENZO / 2;
  const int64_t esquina_x = int64_t{px} - cx, esquina_y = int64_t{py} - cy;
  if (fuera_de(surf, esquina_x, esquina_y, LIENZO, LIENZO)) return;

  const Color color_ojos = alerta ? COLOR_OJOS_ALERTA : COLOR_OJOS;
  SDL_Surface* temp = temp_.limpio(LIENZO, LIENZO);

  dib::ellipse(temp, GRIS, {cx - 8.0, cy - 5.0, 16, 10});    // body
  dib::ellipse(temp, GRIS, {cx + 4.0, cy - 4.0, 10, 8});     // head
  dib::circle(temp, GRIS, {cx + 6.0, cy - 8.0}, 2);          // rear ear
  dib::circle(temp, GRIS, {cx + 12.0, cy - 8.0}, 2);         // front ear
  dib::circle(temp, color_ojos, {cx + 7.0, cy - 3.0}, 2);    // rear eye
  dib::circle(temp, color_ojos, {cx + 11.0, cy - 3.0}, 2);   // front eye
  dib::circle(temp, COLOR_NARIZ, {cx + 10.0, cy - 1.0}, 2);  // nose

  // Legs: two walking poses while moving, straight while blocked.
  struct Pata {
    int x0, y0, x1, y1;
  };
  static constexpr Pata PASO_A[4] = {{-3, 4, -1, 8}, {3, 4, 1, 8}, {-5, 6, -7, 10}, {5, 6, 7, 10}};
  static constexpr Pata PASO_B[4] = {{-3, 4, -5, 8}, {3, 4, 5, 8}, {-5, 6, -3, 10}, {5, 6, 3, 10}};
  static constexpr Pata QUIETA[4] = {{-3, 5, -3, 8}, {3, 5, 3, 8}, {-5, 7, -5, 10}, {5, 7, 5, 10}};
  const Pata* patas = !se_mueve ? QUIETA : frame < 10 ? PASO_A : PASO_B;
  for (int i = 0; i < 4; ++i) {
    const Pata& p = patas[i];
    dib::line(temp, COLOR_PATAS, {double(cx + p.x0), double(cy + p.y0)},
              {double(cx + p.x1), double(cy + p.y1)}, 2);
  }

  // The tail wags with the frame alone, so it moves even while blocked.
  const double cola_y = frame < 10 ? cy - 4.0 : cy + 4.0;
  dib::line(temp, MARRON, {cx - 8.0, double(cy)}, {cx - 14.0, cola_y}, 2);

  SDL_Surface* outline = outline_.silueta_de(temp);
  if (direccion == Direccion::izq) {
    dib::mirror(temp);
    dib::mirror(outline);
  }
  const dib::Pt en{double(esquina_x), double(esquina_y)};
  dib::blit(outline, surf, en);
  dib::blit(temp, surf, en);
}

}  // namespace brumelio
