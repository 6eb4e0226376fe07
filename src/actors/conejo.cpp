#include "actors/conejo.hpp"

#include <cmath>
#include <stdexcept>

#include "actors/mensaje_flotante.hpp"
#include "actors/rata.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "level/a_star.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr int ALTURA_SALTO = 6;  // bounce after each dropping
constexpr double TOLERANCIA_LLEGADA = 2.0;
constexpr double UMBRAL_PUNTERIA = 1.0;  // closer than this, the aim is kept
constexpr Color COLOR_PUM{255, 80, 80};
constexpr Color COLOR_PELAJE{235, 235, 235};
constexpr Color COLOR_MANCHA{80, 80, 80};
constexpr Color COLOR_NARIZ{150, 120, 120};

// Distance from the rabbit to a rat as the hunt measures it: the square root
// of the summed squares. Not hypot, which may round the other way right on
// the 30-pixel bite.
double distancia(double x, double y, const Rata& r) {
  const double dx = r.x - x, dy = r.y - y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Conejo::Conejo(std::span<const Celda> /*accesibles*/, int /*nivel*/) {}

void Conejo::update(EstadoJuego& juego, const Mapa& mapa, std::vector<Propio<Rata>>& ratas) {
  switch (modo) {
    case ModoConejo::siembra: update_siembra(juego, mapa); break;
    case ModoConejo::berserker: update_berserker(juego, ratas); break;
  }
}

void Conejo::update_siembra(EstadoJuego& juego, const Mapa& mapa) {
  if (idx >= camino.size()) return;

  // A waypoint reached: its dropping, the next waypoint and a hop.
  auto llegada = [&] {
    juego.cagadas.insert({*f, *c});
    ++idx;
    bounce = ALTURA_SALTO;
  };

  if (ruta_actual.empty()) {
    if (!f || !c) throw std::logic_error("the rabbit walks before it was placed on a cell");
    const auto ruta = a_star(mapa, {*f, *c}, camino[idx]);
    if (!ruta) {  // unreachable: skipped without a dropping
      ++idx;
      return;
    }
    if (ruta->empty()) {  // already there
      llegada();
      return;
    }
    ruta_actual = *ruta;
  }

  const Celda siguiente = ruta_actual.front();
  const double tx = siguiente.c * TILE_SIZE + TILE_SIZE / 2;
  const double ty = siguiente.f * TILE_SIZE + TILE_SIZE / 2;
  const double dx = tx - x, dy = ty - y;

  if (dx < 0) direccion = Direccion::izq;
  if (dx > 0) direccion = Direccion::der;

  if (std::abs(dx) < TOLERANCIA_LLEGADA && std::abs(dy) < TOLERANCIA_LLEGADA) {
    x = tx;
    y = ty;
    f = siguiente.f;
    c = siguiente.c;
    ruta_actual.erase(ruta_actual.begin());
    if (ruta_actual.empty()) llegada();
    return;  // an arrival frame neither moves nor lowers the hop
  }

  // One axis per frame, horizontal first.
  if (std::abs(dx) > TOLERANCIA_LLEGADA) {
    x += dx > 0 ? vel : -vel;
  } else if (std::abs(dy) > TOLERANCIA_LLEGADA) {
    y += dy > 0 ? vel : -vel;
  }
  if (bounce > 0) --bounce;
}

void Conejo::update_berserker(EstadoJuego& juego, std::vector<Propio<Rata>>& ratas) {
  if (ratas.empty()) {
    modo = ModoConejo::siembra;
    berserker_timer = 0.0;
    juego.silbido_activo = false;
    juego.altavoz.callar(juego.canal_silbido);
    return;
  }

  // The nearest rat; the first in the list among equals.
  const Rata* objetivo = nullptr;
  double mejor = 0.0;
  for (const auto& r : ratas) {
    const double d = distancia(x, y, *r);
    if (!objetivo || d < mejor) {
      objetivo = r.get();
      mejor = d;
    }
  }

  const double dx = objetivo->x - x, dy = objetivo->y - y;
  const double dist = std::sqrt(dx * dx + dy * dy);
  if (dist > UMBRAL_PUNTERIA) {
    vx = dx / dist * VEL_CAZA;
    vy = dy / dist * VEL_CAZA;
  }
  x += vx * juego.dt;
  y += vy * juego.dt;
  direccion = vx < 0 ? Direccion::izq : Direccion::der;

  // Eat every rat in reach of the new position.
  por_cada_rata(ratas, vistas_, [&](const Rata& r, auto quitar) {
    if (distancia(x, y, r) >= DISTANCIA_MORDISCO) return true;
    const int rx = a_entero(r.x), ry = a_entero(r.y);
    quitar();
    juego.MENSAJES.emplace_back(juego, "¡PUM!", rx, ry, COLOR_PUM, ModoTexto::mundo);
    juego.altavoz.reproducir(juego.sonido_pum);
    return true;
  });
}

void Conejo::draw(SDL_Surface* surf, double ox, double oy) const {
  const int px = a_entero(x - ox);
  const int py = a_entero(y - oy - bounce);
  constexpr int cx = LIENZO / 2, cy = LIENZO / 2;
  const int64_t esquina_x = int64_t{px} - cx, esquina_y = int64_t{py} - cy;
  if (fuera_de(surf, esquina_x, esquina_y, LIENZO, LIENZO)) return;

  const double esc = escala;
  auto e = [esc](int k) { return a_entero(k * esc); };  // a scaled length
  auto caja = [](int x0, int y0, int w, int h) {
    return dib::Box{double(x0), double(y0), double(w), double(h)};
  };
  auto punto = [](int x0, int y0) { return dib::Pt{double(x0), double(y0)}; };

  // The first pose is the one a rabbit shows; the other stands ready.
  const bool pose_quieta = anim_frame == 0;
  const int oreja_swing = pose_quieta ? 2 : -2;
  const Color color_ojo = modo == ModoConejo::berserker ? ROJO : NEGRO;

  SDL_Surface* temp = temp_.limpio(LIENZO, LIENZO);
  dib::ellipse(temp, COLOR_MANCHA, caja(cx + e(4), cy - e(10) + oreja_swing, e(10), e(28)));  // front ear
  dib::ellipse(temp, COLOR_MANCHA, caja(cx - e(6), cy - e(12) - oreja_swing, e(10), e(26)));  // rear ear
  dib::circle(temp, COLOR_PELAJE, punto(cx + e(10), cy - e(6)), e(12));                       // head
  dib::ellipse(temp, COLOR_MANCHA, caja(cx + e(4), cy - e(12), e(12), e(14)));                // head patch
  dib::circle(temp, color_ojo, punto(cx + e(12), cy - e(8)), e(3));                           // eye
  dib::circle(temp, COLOR_NARIZ, punto(cx + e(16), cy - e(2)), e(2));                         // nose
  dib::ellipse(temp, COLOR_PELAJE, caja(cx - e(20), cy - e(2), e(40), e(24)));                // body
  dib::ellipse(temp, COLOR_MANCHA, caja(cx - e(10), cy - e(4), e(18), e(12)));                // body patch
  if (pose_quieta) {
    dib::ellipse(temp, COLOR_PELAJE, caja(cx - e(12), cy + e(10), e(10), e(8)));  // rear foot
    dib::ellipse(temp, COLOR_PELAJE, caja(cx + e(2), cy + e(10), e(10), e(8)));   // front foot
  } else {
    dib::ellipse(temp, COLOR_PELAJE, caja(cx - e(10), cy + e(12), e(10), e(8)));
    dib::ellipse(temp, COLOR_PELAJE, caja(cx + e(4), cy + e(12), e(10), e(8)));
  }

  if (direccion == Direccion::izq) dib::mirror(temp);
  dib::blit(temp, surf, {double(esquina_x), double(esquina_y)});
}

}  // namespace brumelio
