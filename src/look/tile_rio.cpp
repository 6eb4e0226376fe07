#include "look/tile_rio.hpp"

#include <algorithm>

#include "base/azar.hpp"
#include "draw/dibujo.hpp"
#include "draw/pixeles.hpp"
#include "level/celda.hpp"
#include "look/temas.hpp"

namespace brumelio {

namespace {

constexpr int MARGEN = TILE_SIZE / 6;  // least gap between a stone and the tile's edge
constexpr int MAX_PIEDRAS = 3;
constexpr int MAX_INTENTOS = 200;
constexpr int LADO_MIN = TILE_SIZE / 5;
constexpr int LADO_MAX = TILE_SIZE / 3;
constexpr int TONO_PIEDRA = 50;
constexpr Color GRISES[] = {{245, 245, 245}, {200, 200, 200}, {150, 150, 150}};
constexpr Color NEGRO_BORDE{0, 0, 0};
static_assert(LADO_MAX + 2 <= ElipsesPiedra::LADO_MAX);

// Rectangles that share at least one pixel; meeting along an edge is not enough.
bool se_solapan(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void ElipsesPiedra::pintar(SDL_Surface* tile, const SDL_Rect& caja, uint32_t v) {
  Forma& forma = formas_[static_cast<size_t>(caja.w * (LADO_MAX + 1) + caja.h)];
  if (!forma.hecha) {
    // The drawing layer's ellipse is the same wherever its box lies in the
    // tile: it is drawn once in a corner of a scratch surface and read back.
    if (!borrador_) borrador_ = dib::new_alpha(LADO_MAX, LADO_MAX);
    dib::fill(borrador_.get(), {0, 0, 0, 0});
    dib::ellipse(borrador_.get(), {255, 255, 255}, {0, 0, double(caja.w), double(caja.h)});
    for (int j = 0; j < LADO_MAX; ++j)
      for (int i = 0; i < LADO_MAX; ++i)
        if (dib::get_pixel(borrador_.get(), i, j).a != 0) forma.filas[j] |= uint16_t(1u << i);
    forma.hecha = true;
  }
  for (int j = 0; j < caja.h; ++j) {
    uint32_t* p = dib::row(tile, caja.y + j) + caja.x;
    for (uint32_t bits = forma.filas[j]; bits != 0; bits &= bits - 1) p[__builtin_ctz(bits)] = v;
  }
}

SuperficiePtr generar_tile_rio(Azar& azar) {
  auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
  pintar_tile_rio(tile.get(), azar);
  return tile;
}

PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar) {
  ElipsesPiedra elipses;
  return pintar_tile_rio(tile, azar, elipses);
}

PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar, ElipsesPiedra& elipses) {
  if (!dib::has_alpha(tile) || tile->w != TILE_SIZE || tile->h != TILE_SIZE)
    throw dib::Error("a river tile is an alpha surface of one cell");
  // The water keeps the theme's own colour: the level shade of the floor
  // texture does not reach the river.
  const uint32_t agua = dib::pixel_word(tile, TEMAS[TEMA_RIO].suelo);
  for (int y = 0; y < TILE_SIZE; ++y) std::fill_n(dib::row(tile, y), TILE_SIZE, agua);

  PiedrasRio piedras;
  std::array<SDL_Rect, MAX_PIEDRAS> crecidos{};  // each stone grown by its rim
  for (int intentos = 0; piedras.n < MAX_PIEDRAS && intentos < MAX_INTENTOS; ++intentos) {
    const int rx = static_cast<int>(azar.entero(LADO_MIN, LADO_MAX));
    const int ry = static_cast<int>(azar.entero(LADO_MIN, LADO_MAX));
    const int cx = static_cast<int>(azar.entero(MARGEN, TILE_SIZE - rx - MARGEN));
    const int cy = static_cast<int>(azar.entero(MARGEN, TILE_SIZE - ry - MARGEN));
    const SDL_Rect piedra{cx, cy, rx, ry};
    const SDL_Rect crecido{cx - 1, cy - 1, rx + 2, ry + 2};
    bool choca = false;
    for (int i = 0; i < piedras.n; ++i) choca = choca || se_solapan(crecido, crecidos[i]);
    if (choca) continue;

    const Color gris = azar.elegir(GRISES);
    const Color col = desplazar(gris, static_cast<int>(azar.entero(-TONO_PIEDRA, TONO_PIEDRA)));
    crecidos[piedras.n] = crecido;
    piedras.rect[piedras.n] = piedra;
    piedras.color[piedras.n] = col;
    ++piedras.n;
    // The black ellipse one pixel larger all round shows as the stone's rim.
    elipses.pintar(tile, crecido, dib::pixel_word(tile, NEGRO_BORDE));
    elipses.pintar(tile, piedra, dib::pixel_word(tile, col));
  }
  return piedras;
}

}  // namespace brumelio
