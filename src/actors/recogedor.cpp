/*
 * Moves and paints the player's dustpan figure. Each frame `update` advances the mouth animation,
 * ends the whistle once the rabbit is missing or no longer berserk, and counts down protection. It
 * then turns the held keys and controller axes into a step and tries x and y separately against
 * the map's walls. `draw` reads those same fields: it skips blinking frames, builds the figure on
 * a reused 40×48 scratch canvas, stamps its outline and then the figure onto the target, and may
 * queue a note while whistling. `teclas_de` converts the media layer's keyboard array into the key
 * set that `update` takes.
 */
#include "actors/recogedor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/conejo.hpp"
#include "actors/nota_musical.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "level/mapa.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_OJO{10, 10, 10};
constexpr Color COLOR_BRILLO_OJO{220, 240, 255};
constexpr Color COLOR_DESTELLO{255, 255, 255};
constexpr Color COLOR_OJOS_LADO{0, 0, 0};
constexpr double PROB_NOTA = 0.1;  // chance per drawn whistling frame
constexpr double PI = 3.14159265358979323846;

}  // namespace

Teclas teclas_de(const Uint8* estado_teclado) {
  return {estado_teclado[SDL_SCANCODE_LEFT] != 0, estado_teclado[SDL_SCANCODE_RIGHT] != 0,
          estado_teclado[SDL_SCANCODE_UP] != 0, estado_teclado[SDL_SCANCODE_DOWN] != 0};
}

Recogedor::Recogedor() { reset(); }

void Recogedor::reset() {
  x = TILE_SIZE * 1.5;
  y = TILE_SIZE * 1.5;
  invulnerable = FRAMES_PROTECCION;
}

void Recogedor::update(const EstadoJuego& juego, const Teclas& keys, double jx, double jy) {
  // Grows by 0.5 a frame without bound; `draw` only feeds it to sines, so it works as a phase.
  boca_anim += 0.5;

  // The whistle lasts as long as the rabbit's run. With no rabbit at all
  // there is no run to whistle for.
  if (silbando && !(juego.conejo && juego.conejo->modo == ModoConejo::berserker)) {
    silbando = false;
    mirando_lado = false;
  }

  if (invulnerable > 0) --invulnerable;

  double dx = 0.0, dy = 0.0;
  // When opposite keys are both held, the later test wins: left plus right gives dx = +5 facing
  // right, and up plus down gives dy = +5.
  if (keys.izquierda) {
    dx = -PASO;
    direccion = Direccion::izq;
  }
  if (keys.derecha) {
    dx = PASO;
    direccion = Direccion::der;
  }
  if (keys.arriba) dy = -PASO;
  if (keys.abajo) dy = PASO;
  // A deflected stick overrides the keys on its axis and scales the step: jx = 0.6 gives dx = 3
  // pixels.
  if (std::abs(jx) > UMBRAL_MANDO) {
    dx = jx * PASO;
    direccion = jx < 0 ? Direccion::izq : Direccion::der;
  }
  if (std::abs(jy) > UMBRAL_MANDO) dy = jy * PASO;

  // The mouth opens on any requested step, even one the walls then block.
  boca_abierta = dx != 0.0 || dy != 0.0;

  // X is tried first at the old y, then y at the new x. A diagonal against a wall therefore still
  // slides along the free axis.
  const double nx = x + dx;
  if (!colisiona_con_muro(juego.MAPA, nx, y, RADIO_RECOGEDOR)) x = nx;
  const double ny = y + dy;
  if (!colisiona_con_muro(juego.MAPA, x, ny, RADIO_RECOGEDOR)) y = ny;
}

void Recogedor::draw(EstadoJuego& juego, SDL_Surface* surf, double ox, double oy) const {
  // Protection blink: two frames shown, two hidden.
  if (mod_suelo(invulnerable, 4) >= 2) return;

  const int px = a_entero(x - ox);
  const int py = a_entero(y - oy);
  constexpr int w = LIENZO_W, h = LIENZO_H;
  constexpr int cx = w / 2, cy = h / 2;
  // The canvas's top-left corner, so that (px, py) lands on its centre (20, 24).
  const int64_t esquina_x = int64_t{px} - cx, esquina_y = int64_t{py} - cy;

  // A note rises while whistling even when the figure itself is off the view.
  auto quizas_nota = [&] {
    // The note starts 10 pixels above the centre. The random draw happens only while whistling, so
    // other frames leave the generator untouched.
    if (silbando && juego.azar.real() < PROB_NOTA) juego.NOTAS.emplace_back(juego.azar, px, py - 10.0);
  };
  // A canvas wholly outside the surface paints nothing, but the note chance still runs.
  if (fuera_de(surf, esquina_x, esquina_y, w, h)) {
    quizas_nota();
    return;
  }

  // The base opening swings over 0..6. Moving adds 3 (3..9) and standing subtracts 3, floored at 0
  // (0..3). At sin = 1, that is 9 open or 3 closed.
  const int apertura_base = a_entero(3 + 3 * std::sin(boca_anim));
  const int apertura = boca_abierta ? apertura_base + 3 : std::max(0, apertura_base - 3);
  const int boca_y = cy + 2;
  const int y_top = boca_y - 10;
  const int tapa_y = boca_y + apertura;
  // The handle sits behind the face: x 7 when facing right, x 30 when facing left, running from y
  // 6 down 14 pixels.
  const int palo_x = direccion == Direccion::der ? cx - 13 : cx + 10;
  const int palo_y = y_top - 14 + 4;
  const int ojos_y = y_top - 4;

  // The canvases are mutable members, so `draw` stays const while reusing them across frames.
  SDL_Surface* temp = temp_.limpio(w, h);

  // A trapezoid 20 wide at y 16, widening to 26 at the mouth line y 26.
  const dib::Pt cuerpo[] = {{cx - 10.0, double(y_top)},
                            {cx + 10.0, double(y_top)},
                            {cx + 13.0, double(boca_y)},
                            {cx - 13.0, double(boca_y)}};
  dib::polygon(temp, COLOR_CUERPO_RECOGEDOR, cuerpo);
  // The lid hangs `apertura` pixels below the mouth line; the gap between them is the open mouth.
  dib::rect(temp, COLOR_TAPA_RECOGEDOR, {cx - 13.0, double(tapa_y), 26, 6});
  dib::rect(temp, COLOR_PALO_RECOGEDOR, {double(palo_x), double(palo_y), 3, 14});

  if (!silbando) {
    // The eyes sit toward the facing side: x 14 and 22 facing right, 26 and 18 facing left.
    const int ojos_x[2] = {direccion == Direccion::der ? cx - 6 : cx + 6,
                           direccion == Direccion::der ? cx + 2 : cx - 2};
    for (int ox_ojo : ojos_x) {
      dib::circle(temp, COLOR_OJO, {double(ox_ojo), double(ojos_y)}, 3);
      dib::arc(temp, COLOR_BRILLO_OJO, {ox_ojo - 3.0, ojos_y - 3.0, 6, 6}, PI, 3 * PI / 2, 2);
      dib::circle(temp, COLOR_DESTELLO, {ox_ojo - 1.0, ojos_y - 1.0}, 1);
    }
  } else {
    // The face bobs up to 4 pixels. The lips pulse in size, with alpha 145..255 that always fits a
    // byte.
    const int rebote = a_entero(4 * std::sin(0.35 * boca_anim));
    const int boca_tam = 2 + a_entero(1.5 * std::sin(0.5 * boca_anim));
    const int boca_alpha = 200 + a_entero(55 * std::sin(0.5 * boca_anim));
    // The lid is drawn flush at the mouth line, closing the mouth; the pink circle then stands for
    // the pursed lips.
    dib::rect(temp, COLOR_TAPA_RECOGEDOR, {cx - 13.0, double(boca_y), 26, 6});
    dib::circle(temp, {255, 200, 200, uint8_t(boca_alpha)}, {double(cx), double(cy + 4 + rebote)}, boca_tam);
    if (mirando_lado) {
      dib::circle(temp, COLOR_OJOS_LADO, {cx + 3.0, double(cy - 2 + rebote)}, 2);
      dib::circle(temp, COLOR_OJOS_LADO, {cx + 7.0, double(cy - 2 + rebote)}, 2);
    }
    quizas_nota();
  }

  // The silhouette goes down first, so the figure covers it and only its rim shows.
  const SDL_Surface* outline = outline_.silueta_de(temp);
  const dib::Pt en{double(esquina_x), double(esquina_y)};
  dib::blit(outline, surf, en);
  dib::blit(temp, surf, en);
}

}  // namespace brumelio
