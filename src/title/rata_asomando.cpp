/*
 * Places and draws the peeking rat of the title scene. desplazamiento_rata turns the slide state
 * and its timer into how far the rat's centre line lies beyond the edge. dibujar_rata_asomando
 * derives every shape from that offset, the scale and the scene time: head, ears, eyes, nose and
 * two hands.
 */
#include "title/rata_asomando.hpp"

#include <algorithm>
#include <cmath>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "title/escena.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_NARIZ{255, 80, 80};
constexpr double DESLIZ = 0.8;    // seconds to slide the whole way
constexpr double RECORRIDO = 60;  // pixels from hidden to out, at scale 1
constexpr double BARBILLA = 0.7;  // the chin's level, down the canvas
constexpr int RADIO_MANO = 4;     // whole pixels at every scale

}  // namespace

int desplazamiento_rata(double esc, int estado, double timer) {
  const double recorrido = RECORRIDO * esc;
  switch (estado) {
    // Sliding in, the offset falls linearly from the full travel to 0 over DESLIZ seconds, then
    // stays at 0; e.g. esc 1, timer 0.4: 60 × (1 − 0.5) = 30.
    case RATA_ASOMANDO: return a_entero(recorrido * (1 - std::min(1.0, timer / DESLIZ)));
    // Sliding back runs the other way: 0 at timer 0, the full travel from 0.8 s on.
    case RATA_VOLVIENDO: return a_entero(recorrido * std::min(1.0, timer / DESLIZ));
    case RATA_FUERA: return 0;
    default: return a_entero(recorrido);
  }
}

void dibujar_rata_asomando(SDL_Surface* surf, Direccion lado, double t, double esc, int estado,
                           double timer) {
  const int y_base = a_entero(surf->h * BARBILLA);
  const int offset = desplazamiento_rata(esc, estado, timer);
  // The centre line moves outward from the edge: to x = −offset on the left, to w + offset on the
  // right.
  const double x = lado == Direccion::izq ? -double(offset) : double(surf->w) + offset;
  // The bob, up to 10 esc pixels either way at 2 rad/s, is added to the hands, head, ears, eyes
  // and nose alike.
  const double asomo = std::sin(t * 2.0) * (10 * esc);
  const double mano_y = y_base + asomo + a_entero(10 * esc);
  const int cabeza_w = a_entero(110 * esc), cabeza_h = a_entero(85 * esc);
  const int oreja_w = a_entero(28 * esc), oreja_h = a_entero(38 * esc);
  const double oreja_y = y_base - cabeza_h - a_entero(25 * esc) + asomo;
  // The glance, up to 6 esc pixels sideways at 3.5 rad/s, shifts both eyes by the same amount.
  const int mirada = a_entero(std::sin(t * 3.5) * (6 * esc));
  const int ojo_r = a_entero(6 * esc);

  // Each grey shape stands on a black one a pixel larger all round: its rim.
  const double mano_x = x - a_entero(12 * esc);
  // At scale 1 each hand is 24 × 10 from x − 12, so centred on the edge line, the second 12 pixels
  // below the first.
  const double mano_w = a_entero(24 * esc), mano_h = a_entero(10 * esc);
  const double mano2_y = mano_y + a_entero(12 * esc);
  // Both black rims are laid before either grey hand, so neither rim can fall on top of a hand.
  dib::rect(surf, NEGRO, {mano_x - 1, mano_y - 1, mano_w + 2, mano_h + 2}, 0, RADIO_MANO);
  dib::rect(surf, NEGRO, {mano_x - 1, mano2_y - 1, mano_w + 2, mano_h + 2}, 0, RADIO_MANO);
  dib::rect(surf, GRIS_OSCURO, {mano_x, mano_y, mano_w, mano_h}, 0, RADIO_MANO);
  dib::rect(surf, GRIS_OSCURO, {mano_x, mano2_y, mano_w, mano_h}, 0, RADIO_MANO);

  // At scale 1 the head is 110 × 85 from x − 55, its bottom on the chin line plus the bob.
  const double cabeza_x = x - div_suelo(cabeza_w, 2);
  const double cabeza_y = y_base - cabeza_h + asomo;
  dib::ellipse(surf, NEGRO, {cabeza_x - 1, cabeza_y - 1, cabeza_w + 2.0, cabeza_h + 2.0});
  dib::ellipse(surf, GRIS_OSCURO, {cabeza_x, cabeza_y, double(cabeza_w), double(cabeza_h)});

  // At scale 1 the ears span x − 35..x − 7 and x + 7..x + 35, symmetric about x, their tops 25
  // pixels above the head's top.
  for (const double oreja_x : {x - a_entero(35 * esc), x + a_entero(7 * esc)}) {
    dib::ellipse(surf, NEGRO, {oreja_x - 1, oreja_y - 1, oreja_w + 2.0, oreja_h + 2.0});
    dib::ellipse(surf, GRIS_CLARO, {oreja_x, oreja_y, double(oreja_w), double(oreja_h)});
  }

  // The glance moves both eyes the same way on either edge.
  const double ojos_y = a_entero(y_base - div_suelo(cabeza_h, 2) + asomo);
  dib::circle(surf, NEGRO, {double(a_entero(x - 20 * esc + mirada)), ojos_y}, ojo_r);
  dib::circle(surf, NEGRO, {double(a_entero(x + 20 * esc + mirada)), ojos_y}, ojo_r);
  const double nariz_y = a_entero(y_base - div_suelo(cabeza_h, 2) + 20 * esc + asomo);
  dib::circle(surf, COLOR_NARIZ, {x, nariz_y}, a_entero(8 * esc));
}

}  // namespace brumelio
