/*
 * Draws the title scene's collector from fixed canvas coordinates for each facing and lid state,
 * and keeps each of the four pictures with its outline once first drawn. FiguraProta::dibujar puts
 * the canvas centre on the given point and skips a canvas wholly off the target. Otherwise it
 * builds the pose with figura and dib::silhouette the first time it is needed, then blits outline
 * and figure. dibujar_prota goes through a throwaway FiguraProta, so it keeps nothing between
 * calls.
 */
#include "title/prota_portada.hpp"

#include "actors/lienzo.hpp"
#include "actors/recogedor.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_SOPORTE{150, 150, 170};
constexpr Color COLOR_HUECO{100, 100, 120};

constexpr int CENTRO_X = PROTA_LIENZO_W / 2, CENTRO_Y = PROTA_LIENZO_H / 2;
constexpr int APERTURA = 14;  // how far the open lid hangs below the body
constexpr int RADIO_OJO = 8;

// The figure, drawn from its own coordinates for each facing (a mirrored
// canvas would be a pixel off in places).
SuperficiePtr figura(bool derecha, bool abierta) {
  auto temp = dib::new_alpha(PROTA_LIENZO_W, PROTA_LIENZO_H);
  SDL_Surface* s = temp.get();
  const int apertura = abierta ? APERTURA : 0;
  // Facing right the support's left edge is at 49, facing left at 179 = 260 − 49 − 32, its mirror
  // across the 260-wide canvas; the eyes mirror the same way (100 ↔ 160, 125 ↔ 135).
  const int soporte_x = derecha ? 49 : 179;
  const int hueco_x = soporte_x + 9;
  const double palo_x = soporte_x + 10;
  const dib::Pt ojo1 = derecha ? dib::Pt{100, 37} : dib::Pt{135, 37};
  const dib::Pt ojo2 = derecha ? dib::Pt{125, 37} : dib::Pt{160, 37};

  const dib::Pt cuerpo[] = {{75, 55}, {185, 55}, {205, 110}, {55, 110}};
  dib::polygon(s, COLOR_CUERPO_RECOGEDOR, cuerpo);
  // The lid starts at the body's base, y 110, and drops APERTURA = 14 pixels while open.
  dib::rect(s, COLOR_TAPA_RECOGEDOR, {55, 110.0 + apertura, 150, 26});
  dib::rect(s, COLOR_SOPORTE, {double(soporte_x), 82, 32, 20}, 0, 4);
  dib::rect(s, COLOR_HUECO, {double(hueco_x), 85, 14, 12}, 0, 3);
  dib::rect(s, COLOR_PALO_RECOGEDOR, {palo_x, 16, 12, 70});
  const dib::Pt punta[] = {{palo_x, 16}, {palo_x + 12, 16}, {palo_x + 6, 4}};
  dib::polygon(s, COLOR_PALO_RECOGEDOR, punta);
  dib::circle(s, NEGRO, ojo1, RADIO_OJO);
  dib::circle(s, NEGRO, ojo2, RADIO_OJO);
  return temp;
}

}  // namespace

void FiguraProta::dibujar(SDL_Surface* surf, double x, int y, Direccion direccion, bool boca_abierta) {
  const dib::Pt en{x - CENTRO_X, double(y) - CENTRO_Y};
  // Tested before any pose is built, so a pose never on screen is never drawn.
  if (fuera_de(surf, a_entero(en.x), a_entero(en.y), PROTA_LIENZO_W, PROTA_LIENZO_H)) return;
  const bool derecha = direccion == Direccion::der;
  Pose& p = poses_[derecha][boca_abierta];
  if (!p.figura) {
    p.figura = figura(derecha, boca_abierta);
    p.silueta = dib::silhouette(p.figura.get(), dib::OFFSETS_8);
  }
  // The outline goes down first so the figure covers it everywhere but its rim.
  dib::blit(p.silueta.get(), surf, en);
  dib::blit(p.figura.get(), surf, en);
}

void dibujar_prota(SDL_Surface* surf, double x, int y, Direccion direccion, bool boca_abierta) {
  FiguraProta().dibujar(surf, x, y, direccion, boca_abierta);
}

}  // namespace brumelio
