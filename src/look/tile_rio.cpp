#include "look/tile_rio.hpp"

#include "core/azar.hpp"
#include "draw/dibujo.hpp"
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

// Rectangles that share at least one pixel; meeting along an edge is not enough.
bool se_solapan(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

dib::Box caja(const SDL_Rect& r) { return {double(r.x), double(r.y), double(r.w), double(r.h)}; }

}  // namespace

SuperficiePtr generar_tile_rio(Azar& azar) {
  auto tile = dib::new_alpha(TILE_SIZE, TILE_SIZE);
  pintar_tile_rio(tile.get(), azar);
  return tile;
}

PiedrasRio pintar_tile_rio(SDL_Surface* tile, Azar& azar) {
  // The water keeps the theme's own colour: the level shade of the floor
  // texture does not reach the river.
  dib::fill(tile, TEMAS[TEMA_RIO].suelo);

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
    dib::ellipse(tile, NEGRO_BORDE, caja(crecido));
    dib::ellipse(tile, col, caja(piedra));
  }
  return piedras;
}

}  // namespace brumelio
