#include "game/vista.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "look/barrido_bonus.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"

namespace brumelio {

namespace {

// The carrot's measures: body width and height below the anchor, line width.
constexpr int ZANAHORIA_ANCHO = 11;
constexpr int ZANAHORIA_ALTO = 24;
constexpr int ZANAHORIA_BORDE = 1;
constexpr int ZANAHORIA_BRILLO = 3;  // width of the highlight
constexpr Color COLOR_ZANAHORIA{255, 140, 0};
constexpr Color COLOR_ZANAHORIA_BORDE{120, 80, 0};
constexpr Color COLOR_HOJA{20, 120, 20};
constexpr Color COLOR_BRILLO{255, 200, 50};

constexpr Color COLOR_ROTULO1{255, 255, 0};
constexpr Color COLOR_ROTULO2{255, 255, 255};
constexpr Color COLOR_BORDE_ROTULO{0, 0, 0};
constexpr int SEPARACION_ROTULOS = 10;       // from the middle row to the second caption
constexpr double FRECUENCIA_PARPADEO = 3.0;  // radians per second

// The two sowing captions, rendered once for the run.
void rotulos_siembra(EstadoJuego& juego) {
  MemoriaFotograma& m = juego.memoria;
  if (!m.siembra_linea1)
    m.siembra_linea1 =
        texto_con_borde("BRUMELIO CAGANDO", juego.font_grande.get(), COLOR_ROTULO1, COLOR_BORDE_ROTULO);
  if (!m.siembra_linea2)
    m.siembra_linea2 =
        texto_con_borde("Please, wait...", juego.font_mediana.get(), COLOR_ROTULO2, COLOR_BORDE_ROTULO);
  const int alpha = alpha_rotulos(juego.t_parpadeo);
  SDL_Surface* l1 = m.siembra_linea1.get();
  SDL_Surface* l2 = m.siembra_linea2.get();
  dib::set_alpha(l1, alpha);
  dib::set_alpha(l2, alpha);
  SDL_Surface* s = juego.surface_game.get();
  const int y1 = GAME_H / 2 - l1->h;
  dib::blit(l1, s, {double(GAME_W / 2 - l1->w / 2), double(y1)});
  dib::blit(l2, s, {double(GAME_W / 2 - l2->w / 2), double(y1 + l1->h + SEPARACION_ROTULOS)});
}

void dibujar_cagadas(EstadoJuego& juego) {
  SDL_Surface* s = juego.surface_game.get();
  const double ox = juego.off_x, oy = juego.off_y;
  // Only the rows that can show a disc are walked; the others would all be
  // clipped away, so the picture is the same.
  const int primera = celda_de(oy, TILE_SIZE) - 1;
  const int ultima = celda_de(oy + GAME_H, TILE_SIZE) + 1;
  for (auto it = juego.cagadas.lower_bound({primera, INT_MIN}); it != juego.cagadas.end() && it->f <= ultima;
       ++it) {
    const int x = a_entero(it->c * double{TILE_SIZE} + DESPLAZAMIENTO_CAGADA - ox);
    const int y = a_entero(it->f * double{TILE_SIZE} + DESPLAZAMIENTO_CAGADA - oy);
    dib::circle(s, MARRON, {double(x), double(y)}, RADIO_CAGADA);
  }
}

}  // namespace

void mover_camara(EstadoJuego& juego) {
  const Recogedor& r = *juego.recogedor;
  const double max_x = double(juego.COLS) * TILE_SIZE - ANCHO_VISIBLE;
  const double max_y = double(juego.FILAS) * TILE_SIZE - ALTO_VISIBLE;
  juego.off_x = std::max(0.0, std::min(r.x - ANCHO_VISIBLE / 2, max_x));
  juego.off_y = std::max(0.0, std::min(r.y - ALTO_VISIBLE / 2, max_y));
}

int alpha_rotulos(double t_parpadeo) {
  return a_entero((std::sin(FRECUENCIA_PARPADEO * t_parpadeo) * 0.5 + 0.5) * 255);
}

void dibujar_zanahoria(SDL_Surface* surf, double zx, double zy) {
  constexpr double medio = ZANAHORIA_ANCHO / 2;  // 5
  const dib::Pt cuerpo[] = {{zx - medio, zy}, {zx + medio, zy}, {zx, zy + ZANAHORIA_ALTO}};
  dib::polygon(surf, COLOR_ZANAHORIA, cuerpo);
  dib::polygon(surf, COLOR_ZANAHORIA_BORDE, cuerpo, ZANAHORIA_BORDE);
  dib::line(surf, COLOR_HOJA, {zx, zy - 1}, {zx - 10, zy - 12}, ZANAHORIA_BORDE);
  dib::line(surf, COLOR_HOJA, {zx, zy - 1}, {zx + 10, zy - 12}, ZANAHORIA_BORDE);
  dib::line(surf, COLOR_HOJA, {zx, zy - 1}, {zx, zy - 13}, ZANAHORIA_BORDE);
  // Highlight and ridges at fixed fractions of the body's width and height.
  const double brillo_x1 = ZANAHORIA_ANCHO / 4, brillo_x2 = ZANAHORIA_ANCHO / 6;
  const double brillo_y1 = a_entero(ZANAHORIA_ALTO * 0.25), brillo_y2 = a_entero(ZANAHORIA_ALTO * 0.45);
  dib::line(surf, COLOR_BRILLO, {zx - brillo_x1, zy + brillo_y1}, {zx - brillo_x2, zy + brillo_y2},
            ZANAHORIA_BRILLO);
  const double seg1 = ZANAHORIA_ALTO * 0.35, seg2 = ZANAHORIA_ALTO * 0.55;
  dib::line(surf, COLOR_ZANAHORIA_BORDE, {zx - 3, zy + seg1}, {zx + 3, zy + seg1}, 1);
  dib::line(surf, COLOR_ZANAHORIA_BORDE, {zx - 2, zy + seg2}, {zx + 2, zy + seg2}, 1);
}

void dibujar_vista(EstadoJuego& juego) {
  mover_camara(juego);
  SDL_Surface* s = juego.surface_game.get();
  const double ox = juego.off_x, oy = juego.off_y;

  const SDL_Rect ventana{a_entero(ox), a_entero(oy), ANCHO_VISIBLE, ALTO_VISIBLE};
  const SDL_Surface* mapa = juego.surface_mapa.get();
  // The camera keeps the window inside the level picture, which covers the
  // whole view then: the black ground would not show anywhere.
  if (ventana.x + ventana.w > mapa->w || ventana.y + ventana.h > mapa->h) dib::fill(s, NEGRO);
  dib::blit(mapa, s, {0, 0}, &ventana);
  if (juego.ES_BONUS) dibujar_barrido_bonus(juego, s, ox, oy);
  dibujar_cagadas(juego);
  if (juego.zanahoria_activa && juego.zanahoria_pos)
    dibujar_zanahoria(s, juego.zanahoria_pos->x - ox, juego.zanahoria_pos->y - oy);
  if (juego.estado == Estado::SEMBRANDO) {
    // The frame that ends a level draws the next one before its sowing has
    // put the new rabbit on a cell: until then there is no rabbit to show.
    if (juego.conejo->f) juego.conejo->draw(s, ox, oy);
    rotulos_siembra(juego);
  } else if (juego.estado == Estado::BERSERKER) {
    juego.conejo->draw(s, ox, oy);
  }
  for (const auto& rata : juego.ratas) rata->draw(s, ox, oy);
  juego.recogedor->draw(juego, s, ox, oy);
  for (const NotaMusical& nota : juego.NOTAS) nota.draw(s);

  // Each text ages, is drawn, and leaves once it is done: drawn on the frame
  // it expires and never after.
  for (MensajeFlotante& m : juego.MENSAJES) {
    m.actualizar();
    m.dibujar(s, ox, oy);
  }
  erase_if(juego.MENSAJES, [](const MensajeFlotante& m) { return !m.vivo; });
}

}  // namespace brumelio
