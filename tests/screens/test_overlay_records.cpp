// The top-ten overlay on a display-size surface: the panel's corners, body
// and border, the heading, the empty-table text, the rows and their columns.

#include "screens/overlay_records.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comun/pantalla_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "texto_prueba.hpp"

namespace brumelio {
namespace {

using prueba::centrado;
using prueba::fuente_prueba;
using prueba::texto_en;

constexpr Color BORDE{255, 200, 50};
constexpr Color FILA{230, 230, 230};

// A picture under the panel whose pixels all differ from their neighbours.
SuperficiePtr degradado(int w, int h) {
  // Each channel wraps through the Uint8 cast (x * 3 passes 255 at x = 86), yet it still differs
  // between horizontal and vertical neighbours, so any overwrite or blend on this picture is
  // detectable pixel by pixel.
  auto s = dib::new_opaque(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dib::set_pixel(s.get(), x, y, {Uint8(x * 3), Uint8(y * 5), Uint8(x + y)});
  return s;
}

// Everything outside `r` is as on `antes`.
int cambios_fuera(const SDL_Surface* s, const SDL_Surface* antes, SDL_Rect r) {
  // Counts the pixels outside the half-open box [r.x, r.x + r.w) by [r.y, r.y + r.h) that differ
  // from the copy taken before drawing, so zero means the overlay touched nothing beyond `r`.
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const bool dentro = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      if (!dentro && !(dib::get_pixel(s, x, y) == dib::get_pixel(antes, x, y))) ++n;
    }
  return n;
}

using Overlay = prueba::ConPantalla;

TEST_F(Overlay, TablaVacia) {
  juego->SCREEN_W = 1920;
  juego->SCREEN_H = 1080;
  auto s = degradado(1920, 1080);
  auto antes = dib::copy(s.get());
  dibujar_highscores_overlay(*juego, s.get());

  // At scale 1 the 600 x 420 panel is centred: (1920 - 600) / 2 = 660 and (1080 - 420) / 2 = 330.
  const SDL_Rect panel{660, 330, 600, 420};
  EXPECT_EQ(cambios_fuera(s.get(), antes.get(), panel), 0);
  // Both lambdas take coordinates relative to the panel's top-left corner.
  const auto px = [&](int x, int y) { return dib::get_pixel(s.get(), panel.x + x, panel.y + y); };
  const auto antes_px = [&](int x, int y) { return dib::get_pixel(antes.get(), panel.x + x, panel.y + y); };

  // Past the rounded corners (radius 20) the picture shows untouched.
  for (const SDL_Point q : {SDL_Point{0, 0}, SDL_Point{5, 5}, SDL_Point{599, 0}, SDL_Point{594, 5},
                            SDL_Point{0, 419}, SDL_Point{599, 419}, SDL_Point{14, 0}, SDL_Point{0, 14}})
    EXPECT_EQ(px(q.x, q.y), antes_px(q.x, q.y)) << q.x << "," << q.y;
  // The border: 4 pixels inside the bounds, following the corners.
  for (const SDL_Point q : {SDL_Point{0, 210}, SDL_Point{3, 210}, SDL_Point{596, 210}, SDL_Point{599, 210},
                            SDL_Point{300, 0}, SDL_Point{300, 3}, SDL_Point{300, 416}, SDL_Point{300, 419},
                            SDL_Point{7, 7}, SDL_Point{592, 412}, SDL_Point{20, 0}})
    EXPECT_EQ(px(q.x, q.y), BORDE) << q.x << "," << q.y;
  // The body: (20, 20, 25) at alpha 230 over the picture.
  for (const SDL_Point q : {SDL_Point{4, 210}, SDL_Point{595, 210}, SDL_Point{300, 4}, SDL_Point{10, 300},
                            SDL_Point{12, 12}, SDL_Point{580, 400}}) {
    const Color v = px(q.x, q.y), d = antes_px(q.x, q.y);
    // The expected blend is 20 * 230 / 255 plus the old value times 25 / 255, since 255 - 230 =
    // 25; over a red of 0 that gives 18.04. The tolerance of 1 absorbs the blender's rounding.
    EXPECT_NEAR(v.r, (20 * 230 + d.r * 25) / 255.0, 1.0) << q.x << "," << q.y;
    EXPECT_NEAR(v.g, (20 * 230 + d.g * 25) / 255.0, 1.0) << q.x << "," << q.y;
    EXPECT_NEAR(v.b, (25 * 230 + d.b * 25) / 255.0, 1.0) << q.x << "," << q.y;
  }

  // With SCREEN_H equal to the surface height the scale is 1, so the fonts keep their display
  // sizes of 38 and 28.
  auto font_titulo = fuente_prueba("FiraMono-regular.ttf", 38);
  auto font_linea = fuente_prueba("ShareTechMono-regular.ttf", 28);
  // The heading is centred on 960, the panel's middle (660 + 300), with its top 20 pixels below
  // the panel's top.
  EXPECT_TRUE(texto_en(s.get(), font_titulo.get(), "MEJORES PUNTUACIONES", BORDE,
                       centrado(font_titulo.get(), "MEJORES PUNTUACIONES", 960), 330 + 20));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "No hay registros aún", {180, 180, 180},
                       centrado(font_linea.get(), "No hay registros aún", 960), 330 + 100));
  // Drawing an empty table must not add any entries to it.
  EXPECT_TRUE(juego->HIGHSCORES.empty());
}

// An entry and the texts its row must show: the position right-aligned to two places before a dot,
// the score to eight places, and the level as "NVL" followed by a space and three places.
struct Fila {
  EntradaRecord entrada;
  const char *pos, *puntos, *nivel;  // the texts the rule gives
};

TEST_F(Overlay, DiezFilasEnSusColumnas) {
  // Two entries tie at 1000; they are expected to appear in the order they were pushed, AAA sixth
  // and BBB seventh.
  const Fila filas[] = {
      {{"ABC", 98765430, 87, "EXTREMO"}, " 1.", "98765430", "NVL  87"},
      {{"ZZZ", 123456, 45, "MUY DIFÍCIL"}, " 2.", "  123456", "NVL  45"},
      {{"QWE", 50000, 120, "DIFÍCIL"}, " 3.", "   50000", "NVL 120"},
      {{"ÑAN", 20000, 9, "NORMAL"}, " 4.", "   20000", "NVL   9"},
      {{"MMM", 7770, 8, "FÁCIL"}, " 5.", "    7770", "NVL   8"},
      {{"AAA", 1000, 4, "MUY FÁCIL"}, " 6.", "    1000", "NVL   4"},
      {{"BBB", 1000, 3, "NORMAL"}, " 7.", "    1000", "NVL   3"},
      {{"CCC", 90, 2, "NORMAL"}, " 8.", "      90", "NVL   2"},
      {{"DDD", 10, 1, "NORMAL"}, " 9.", "      10", "NVL   1"},
      {{"EEE", 0, 1, "EXTREMO"}, "10.", "       0", "NVL   1"},
  };
  for (const Fila& f : filas) juego->HIGHSCORES.push_back(f.entrada);
  // A copy taken before drawing, so the final check can tell whether the overlay altered the
  // table.
  const auto tabla = juego->HIGHSCORES;
  // SCREEN_H matches the surface height, giving scale 1.
  juego->SCREEN_H = 1080;
  auto s = degradado(1920, 1080);
  auto antes = dib::copy(s.get());
  dibujar_highscores_overlay(*juego, s.get());

  const SDL_Rect panel{660, 330, 600, 420};
  // Row ten starts at 330 + 100 + 32 * 9 = 718, and its glyphs reach past the panel's bottom at
  // 750. Nothing may spill there, which is why each text check below is given the panel as its
  // clip.
  EXPECT_EQ(cambios_fuera(s.get(), antes.get(), panel), 0) << "the last row is cut at the panel's edge";
  auto font_linea = fuente_prueba("ShareTechMono-regular.ttf", 28);
  TTF_Font* f = font_linea.get();
  for (int n = 0; n < 10; ++n) {
    const Fila& r = filas[n];
    // Rows start 100 pixels below the panel's top and step 32 pixels apart: 430, 462, and so on up
    // to 718.
    const int y = panel.y + 100 + 32 * n;
    // The five columns sit at fixed offsets from the panel's left edge: 30, 100, 150, 290 and 410.
    EXPECT_TRUE(texto_en(s.get(), f, r.pos, FILA, panel.x + 30, y, panel)) << n;
    EXPECT_TRUE(texto_en(s.get(), f, r.entrada.iniciales, FILA, panel.x + 100, y, panel)) << n;
    EXPECT_TRUE(texto_en(s.get(), f, r.puntos, FILA, panel.x + 150, y, panel)) << n;
    EXPECT_TRUE(texto_en(s.get(), f, r.nivel, FILA, panel.x + 290, y, panel)) << n;
    EXPECT_TRUE(texto_en(s.get(), f, r.entrada.difi, FILA, panel.x + 410, y, panel)) << n;
  }
  EXPECT_EQ(juego->HIGHSCORES, tabla) << "the overlay changed the table";
}

// Wide values grow to the right; one row leaves the rest of the body empty.
TEST_F(Overlay, UnaFilaAncha) {
  juego->HIGHSCORES.push_back({"XYZ", 123456789, 1000, "NORMAL"});
  juego->SCREEN_H = 1080;
  // A black background makes the body's colour exact, so every part of the body can be compared
  // against one value.
  auto s = dib::new_opaque(1920, 1080);
  dib::fill(s.get(), {0, 0, 0});
  dibujar_highscores_overlay(*juego, s.get());
  auto font_linea = fuente_prueba("ShareTechMono-regular.ttf", 28);
  // 690 = 660 + 30 and 430 = 330 + 100. The nine-digit score starts at 810 (660 + 150) and "NVL
  // 1000" at 950 (660 + 290), so wide values keep their left edge and run on to the right.
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), " 1.", FILA, 690, 430));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "123456789", FILA, 810, 430));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "NVL 1000", FILA, 950, 430));
  // Below the one row only the body: (20, 20, 25) at 230 over black.
  const Color cuerpo{Uint8(20 * 230 / 255), Uint8(20 * 230 / 255), Uint8(25 * 230 / 255)};
  // The rows go from below the single row (430 plus the line height) to 740, short of the panel's
  // bottom at 750, and the columns stay 10 pixels inside the side borders. Every third pixel is
  // sampled, and the summed channel error may be at most 3.
  for (int y = 480; y < 740; y += 3)
    for (int x = 670; x < 1250; x += 3) {
      const Color v = dib::get_pixel(s.get(), x, y);
      ASSERT_LE(std::abs(v.r - cuerpo.r) + std::abs(v.g - cuerpo.g) + std::abs(v.b - cuerpo.b), 3)
          << x << "," << y;
    }
}

// A surface shorter than the display: sizes, fonts, columns and row step
// scale; the corner radius, border, heading top and first row top do not.
TEST_F(Overlay, OtraEscala) {
  juego->HIGHSCORES.push_back({"ABC", 500, 2, "NORMAL"});
  juego->HIGHSCORES.push_back({"DEF", 400, 1, "FÁCIL"});
  juego->SCREEN_H = 1080;
  // The scale is 672 / 1080, about 0.622. It comes from the surface height against SCREEN_H, not
  // from the width.
  auto s = degradado(1008, 672);
  auto antes = dib::copy(s.get());
  dibujar_highscores_overlay(*juego, s.get());
  // 672 / 1080 of 600 x 420 is 373 x 261, at (504 - 186, 336 - 130).
  const SDL_Rect panel{318, 206, 373, 261};
  EXPECT_EQ(cambios_fuera(s.get(), antes.get(), panel), 0);
  // The border stays 4 pixels thick at any scale. At the left edge it covers 318 to 321, and at
  // the right it covers 687 to 690 (318 + 372); the bottom edge is at 466 = 206 + 260.
  EXPECT_EQ(dib::get_pixel(s.get(), 318, 336), BORDE);
  EXPECT_EQ(dib::get_pixel(s.get(), 321, 336), BORDE);
  EXPECT_EQ(dib::get_pixel(s.get(), 690, 336), BORDE);
  EXPECT_EQ(dib::get_pixel(s.get(), 687, 336), BORDE);
  EXPECT_EQ(dib::get_pixel(s.get(), 504, 466), BORDE);
  // At (5, 5) inside the panel, the unscaled radius of 20 still leaves the corner's picture
  // untouched.
  EXPECT_EQ(dib::get_pixel(s.get(), 323, 211), dib::get_pixel(antes.get(), 323, 211));  // corner, radius 20

  // 38 * 0.622 = 23.6 and 28 * 0.622 = 17.4 are both truncated, giving 23 and 17.
  auto font_titulo = fuente_prueba("FiraMono-regular.ttf", 23);
  auto font_linea = fuente_prueba("ShareTechMono-regular.ttf", 17);
  EXPECT_TRUE(texto_en(s.get(), font_titulo.get(), "MEJORES PUNTUACIONES", BORDE,
                       centrado(font_titulo.get(), "MEJORES PUNTUACIONES", 318 + 186), 206 + 20));
  // The offsets truncate too: 30, 100, 150, 290 and 410 become 18, 62, 93, 180 and 255. The first
  // row keeps its unscaled 100.
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), " 1.", FILA, 318 + 18, 206 + 100));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "ABC", FILA, 318 + 62, 206 + 100));
  // The row step of 32 scales to 19.9 and truncates to 19, so the second row, DEF, starts at 206 +
  // 119.
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "     400", FILA, 318 + 93, 206 + 119));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "NVL   1", FILA, 318 + 180, 206 + 119));
  EXPECT_TRUE(texto_en(s.get(), font_linea.get(), "FÁCIL", FILA, 318 + 255, 206 + 119));
}

// The panel kept between calls is the panel the table and scale give.
TEST_F(Overlay, ElPanelGuardadoSigueALaTabla) {
  juego->SCREEN_H = 1080;
  // Each call draws onto a fresh gradient, so two results differ only through what the overlay
  // drew.
  const auto dibujar = [&](int w, int h) {
    auto s = degradado(w, h);
    dibujar_highscores_overlay(*juego, s.get());
    return s;
  };
  const auto iguales = [](const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (!(dib::get_pixel(a, x, y) == dib::get_pixel(b, x, y))) return false;
    return true;
  };
  auto vacia = dibujar(1920, 1080);
  // Drawing the same empty table twice must give the same picture.
  EXPECT_TRUE(iguales(dibujar(1920, 1080).get(), vacia.get())) << "a second frame differs";
  // An entry added after the first draw must appear, so any panel kept from the previous draw
  // cannot hide it.
  juego->HIGHSCORES.push_back({"ABC", 500, 2, "NORMAL"});
  auto una = dibujar(1920, 1080);
  EXPECT_FALSE(iguales(una.get(), vacia.get())) << "the new entry did not show";
  auto font_linea = fuente_prueba("ShareTechMono-regular.ttf", 28);
  // Initials column: 660 + 100 = 760, first row at 330 + 100 = 430.
  EXPECT_TRUE(texto_en(una.get(), font_linea.get(), "ABC", FILA, 760, 430));
  auto pequena = dibujar(1008, 672);
  // After drawing at scale 1, the smaller surface must still get its own panel, with the left
  // border at 318.
  EXPECT_EQ(dib::get_pixel(pequena.get(), 318, 336), BORDE) << "the panel of the old scale was reused";
  // And a fresh record, without anything kept, draws the same picture.
  EstadoJuego otro;
  otro.SCREEN_H = 1080;
  otro.HIGHSCORES = juego->HIGHSCORES;
  auto s = degradado(1920, 1080);
  dibujar_highscores_overlay(otro, s.get());
  EXPECT_TRUE(iguales(s.get(), una.get()));
}

}  // namespace
}  // namespace brumelio
