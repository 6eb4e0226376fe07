// The menus' picture on a 1920 x 1080 display: panel, title and options where
// the rule puts them, the darkening under the panel pass after pass, nothing
// changed around it, and the letterboxed canvas of a smaller logical screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "comun/pantalla_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "screens/menu_dificultad.hpp"
#include "screens/panel_menu.hpp"
#include "screens/pausa.hpp"
#include "texto_prueba.hpp"

namespace brumelio {
namespace {

using prueba::centrado;
using prueba::empujar;
using prueba::fuente_prueba;
using prueba::tecla;
using prueba::texto_en;

constexpr Color FONDO{200, 120, 60};
constexpr Color AMARILLO{255, 255, 0};
constexpr Color GRIS{220, 220, 220};

// One channel after k blends of black at alpha 180, rounded down or up at
// every step: the blend's integer arithmetic is free within that.
void entre(int antes, int k, int ahora, const char* donde) {
  double lo = antes, hi = antes;
  for (int i = 0; i < k; ++i) {
    lo = std::floor(lo * 75 / 255);
    hi = std::ceil(hi * 75 / 255);
  }
  EXPECT_GE(ahora, lo) << donde << " after " << k << " passes";
  EXPECT_LE(ahora, hi) << donde << " after " << k << " passes";
}

struct Caso {
  const char* menu;
  SDL_Rect panel;
  int titulo_y;
  const char* titulo;
  std::vector<std::string_view> opciones;
  int primera_y;
  int elegida;
};

const Caso CASOS[] = {
    {"dificultad",
     {735, 360, 450, 360},
     376,
     "DIFICULTAD",
     {"MUY FÁCIL", "FÁCIL", "NORMAL", "DIFÍCIL", "MUY DIFÍCIL", "EXTREMO"},
     470,
     2},
    {"pausa", {760, 430, 400, 220}, 446, "PAUSA", {"CONTINUAR", "SALIR AL MENÚ"}, 530, 0},
};

using ImagenMenus = prueba::ConPantalla;

TEST_F(ImagenMenus, PanelTituloYOpcionesTrasUnaACuatroPasadas) {
  auto font_titulo = fuente_prueba("Nunito-Black.ttf", 60);
  auto font_menu = fuente_prueba("FiraMono-regular.ttf", 26);
  SDL_Surface* pantalla = abrir_pantalla(1920, 1080, FONDO);
  for (const Caso& c : CASOS) {
    for (int k = 1; k <= 4; ++k) {
      dib::fill(pantalla, FONDO);
      reloj->esperas = 0;
      reloj->al_esperar.clear();
      // Escape leaves the difficulty menu; the pause leaves on Return.
      tras_pasada(k, [&c] { empujar(tecla(c.menu[0] == 'd' ? SDLK_ESCAPE : SDLK_RETURN)); });
      if (c.menu[0] == 'd') {
        EXPECT_EQ(menu_dificultad(*juego), std::nullopt);
      } else {
        EXPECT_EQ(pausa(*juego), "continuar");
      }
      ASSERT_EQ(reloj->esperas, k);
      const SDL_Rect& p = c.panel;

      // Around the panel the picture is as it was, pixel for pixel.
      int cambiados = 0;
      for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
          const bool en_panel = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
          if (!en_panel && !(dib::get_pixel(pantalla, x, y) == FONDO)) ++cambiados;
        }
      EXPECT_EQ(cambiados, 0) << c.menu << ": pixels changed outside the panel";

      // Under the panel, away from the texts, the picture darkens pass by pass.
      const SDL_Point esquinas[] = {
          {p.x, p.y}, {p.x + p.w - 1, p.y}, {p.x, p.y + p.h - 1}, {p.x + p.w - 1, p.y + p.h - 1}};
      for (const SDL_Point q : esquinas) {
        const Color v = dib::get_pixel(pantalla, q.x, q.y);
        entre(FONDO.r, k, v.r, c.menu);
        entre(FONDO.g, k, v.g, c.menu);
        entre(FONDO.b, k, v.b, c.menu);
        if (k == 4) {
          EXPECT_LT(v.r, FONDO.r / 100.0) << "under 1 % after four passes";
        }
      }

      EXPECT_TRUE(texto_en(pantalla, font_titulo.get(), c.titulo, AMARILLO,
                           centrado(font_titulo.get(), c.titulo, 960), c.titulo_y))
          << c.menu << " " << k;
      for (size_t i = 0; i < c.opciones.size(); ++i) {
        const int y = c.primera_y + 40 * int(i);
        EXPECT_TRUE(texto_en(pantalla, font_menu.get(), c.opciones[i], int(i) == c.elegida ? AMARILLO : GRIS,
                             centrado(font_menu.get(), c.opciones[i], 960), y))
            << c.menu << " " << k;
      }
    }
  }
}

// After a move the old highlight is grey and the new one yellow at once.
TEST_F(ImagenMenus, ElResaltadoSigueALaSeleccion) {
  auto font_menu = fuente_prueba("FiraMono-regular.ttf", 26);
  SDL_Surface* pantalla = abrir_pantalla(1920, 1080, FONDO);
  tras_pasada(1, [] { empujar(tecla(SDLK_DOWN)); });
  tras_pasada(2, [] { empujar(tecla(SDLK_ESCAPE)); });
  EXPECT_EQ(menu_dificultad(*juego), std::nullopt);
  EXPECT_TRUE(
      texto_en(pantalla, font_menu.get(), "NORMAL", GRIS, centrado(font_menu.get(), "NORMAL", 960), 550));
  EXPECT_TRUE(texto_en(pantalla, font_menu.get(), "DIFÍCIL", AMARILLO,
                       centrado(font_menu.get(), "DIFÍCIL", 960), 590));
}

// A logical screen of 1008 x 672 on a 1920 x 1080 display: everything on the
// canvas grows by 1080 / 672 and the canvas is letterboxed at 1620 x 1080.
TEST_F(ImagenMenus, LienzoMenorConBandas) {
  const std::string_view seis[6] = {"MUY FÁCIL", "FÁCIL", "NORMAL", "DIFÍCIL", "MUY DIFÍCIL", "EXTREMO"};
  const MenuPanel dificultad{"DIFICULTAD", seis, 450, 360, 110, true};
  const GeometriaMenu g = geometria_menu(dificultad, 1080.0 / 672, 1008, 672);
  EXPECT_EQ(g.px_titulo, 96);
  EXPECT_EQ(g.px_opcion, 41);
  EXPECT_EQ(g.panel_w, 723);
  EXPECT_EQ(g.panel_h, 578);
  EXPECT_EQ(g.panel_x, 143);
  EXPECT_EQ(g.panel_y, 47);
  EXPECT_EQ(g.titulo_y - g.panel_y, 25);
  EXPECT_EQ(g.opcion_y - g.panel_y, 176);
  EXPECT_EQ(g.paso, 64);
  const GeometriaMenu normal = geometria_menu(dificultad, 1.0, 1920, 1080);
  EXPECT_EQ(normal.panel_x, 735);
  EXPECT_EQ(normal.panel_y, 360);
  EXPECT_EQ(normal.panel_w, 450);
  EXPECT_EQ(normal.panel_h, 360);

  SDL_Surface* pantalla = abrir_pantalla(1920, 1080, FONDO, 1008, 672);
  tras_pasada(3, [] { empujar(tecla(SDLK_ESCAPE)); });
  EXPECT_EQ(menu_dificultad(*juego), std::nullopt);
  // The bars keep the old picture; so does the canvas's clear margin.
  for (int y = 0; y < 1080; y += 7) {
    for (int x = 0; x < 150; ++x) ASSERT_EQ(dib::get_pixel(pantalla, x, y), FONDO) << x << "," << y;
    for (int x = 1770; x < 1920; ++x) ASSERT_EQ(dib::get_pixel(pantalla, x, y), FONDO) << x << "," << y;
  }
  // The panel spans canvas x 143..865, y 47..624: on the display
  // x 150 + 1.607 x, y 1.607 y, a pixel of filtering aside.
  EXPECT_EQ(dib::get_pixel(pantalla, 376, 540), FONDO);
  EXPECT_EQ(dib::get_pixel(pantalla, 1545, 540), FONDO);
  EXPECT_EQ(dib::get_pixel(pantalla, 960, 72), FONDO);
  EXPECT_EQ(dib::get_pixel(pantalla, 960, 1007), FONDO);
  for (const SDL_Point q :
       {SDL_Point{383, 540}, SDL_Point{1538, 540}, SDL_Point{383, 79}, SDL_Point{1538, 1000}})
    EXPECT_LE(dib::get_pixel(pantalla, q.x, q.y).r, FONDO.r * 0.03) << q.x << "," << q.y;
}

}  // namespace
}  // namespace brumelio
