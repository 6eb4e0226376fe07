/*
 * Checks the initials entry: a pure table of how each key, hat, button and stick event moves the
 * cursor or the letter under it, the letter and cursor wrap-round, the layout arithmetic at
 * several display sizes, and the screen loop driven by queued events and the test clock. The
 * screen tests queue events from hooks that run after a given pass's wait, then call
 * pedir_iniciales and check the returned initials and how many waits it took. The picture tests
 * scan the display inside such a hook, classifying pixels as orange or grey to find the window,
 * the headline and each letter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <iterator>
#include <string>
#include <vector>

#include "comun/pantalla_prueba.hpp"
#include "screens/iniciales.hpp"

namespace brumelio {
namespace {

using namespace prueba;

// One row of the event table: the events applied in order to a fresh Iniciales, then the letters,
// cursor position and confirmation expected.
struct CasoEntrada {
  const char* nombre;
  std::vector<SDL_Event> eventos;
  std::string letras;
  int pos;
  bool confirmado;
};

// Each case starts from "AAA" with the cursor at 0 and nothing confirmed, as the "nothing" row
// shows.
TEST(InicialesEntrada, TablaDeEventos) {
  const CasoEntrada casos[] = {
      {"nothing", {}, "AAA", 0, false},
      // keys
      {"return confirms", {tecla(SDLK_RETURN)}, "AAA", 0, true},
      {"space confirms", {tecla(SDLK_SPACE)}, "AAA", 0, true},
      {"keypad enter does nothing", {tecla(SDLK_KP_ENTER)}, "AAA", 0, false},
      {"escape does nothing", {tecla(SDLK_ESCAPE)}, "AAA", 0, false},
      {"a key release does nothing", {soltar(SDLK_RETURN), soltar(SDLK_UP)}, "AAA", 0, false},
      {"the mouse does nothing", {raton()}, "AAA", 0, false},
      {"down from A is Z", {tecla(SDLK_DOWN)}, "ZAA", 0, false},
      {"up from A is B", {tecla(SDLK_UP)}, "BAA", 0, false},
      {"left wraps to the third, then up", {tecla(SDLK_LEFT), tecla(SDLK_UP)}, "AAB", 2, false},
      {"right three times comes back",
       {tecla(SDLK_RIGHT), tecla(SDLK_RIGHT), tecla(SDLK_RIGHT)},
       "AAA",
       0,
       false},
      {"right then down", {tecla(SDLK_RIGHT), tecla(SDLK_DOWN)}, "AZA", 1, false},
      {"a repeat is not acted on", {tecla(SDLK_DOWN, true), tecla(SDLK_RETURN, true)}, "AAA", 0, false},
      // hat: cursor first, then the letter under it
      {"hat up", {hat(SDL_HAT_UP)}, "BAA", 0, false},
      {"hat down", {hat(SDL_HAT_DOWN)}, "ZAA", 0, false},
      {"hat left", {hat(SDL_HAT_LEFT)}, "AAA", 2, false},
      {"hat right", {hat(SDL_HAT_RIGHT)}, "AAA", 1, false},
      {"hat up and left", {hat(SDL_HAT_LEFTUP)}, "AAB", 2, false},
      {"hat down and right", {hat(SDL_HAT_RIGHTDOWN)}, "AZA", 1, false},
      {"hat back to the centre", {hat(SDL_HAT_CENTERED)}, "AAA", 0, false},
      {"a second hat counts too", {hat(SDL_HAT_UP, 1)}, "BAA", 0, false},
      // buttons: 11 to 14 move, every other one confirms
      {"button 11 forward", {boton(11)}, "BAA", 0, false},
      {"button 12 back", {boton(12)}, "ZAA", 0, false},
      {"button 13 left", {boton(13)}, "AAA", 2, false},
      {"button 14 right", {boton(14)}, "AAA", 1, false},
      {"button 0 confirms", {boton(0)}, "AAA", 0, true},
      {"button 10 confirms", {boton(10)}, "AAA", 0, true},
      {"button 15 confirms", {boton(15)}, "AAA", 0, true},
      // stick: strictly beyond half way, raw / 32767
      {"axis 0 at -16384 goes left", {eje(0, -16384)}, "AAA", 2, false},
      {"axis 0 at -16383 stays", {eje(0, -16383)}, "AAA", 0, false},
      {"axis 0 at 16384 goes right", {eje(0, 16384)}, "AAA", 1, false},
      {"axis 0 at 16383 stays", {eje(0, 16383)}, "AAA", 0, false},
      {"axis 1 pushed up steps forward", {eje(1, -16384)}, "BAA", 0, false},
      {"axis 1 at the top end", {eje(1, -32768)}, "BAA", 0, false},
      {"axis 1 pushed down steps back", {eje(1, 16384)}, "ZAA", 0, false},
      {"axis 1 at 16383 stays", {eje(1, 16383)}, "AAA", 0, false},
      {"axis 2 does nothing", {eje(2, 32767), eje(3, -32768)}, "AAA", 0, false},
      {"no latch: each report steps", {eje(1, -20000), eje(1, -25000), eje(1, -32768)}, "DAA", 0, false},
  };
  for (const CasoEntrada& c : casos) {
    // A new Iniciales per case, so no row inherits another's cursor or letters.
    Iniciales ini;
    for (const SDL_Event& e : c.eventos) aplicar_evento_iniciales(ini, e);
    EXPECT_EQ(ini.texto(), c.letras) << c.nombre;
    EXPECT_EQ(ini.pos, c.pos) << c.nombre;
    // esperando stays true until a confirming event, so its negation is the confirmed flag.
    EXPECT_EQ(!ini.esperando, c.confirmado) << c.nombre;
  }
}

// Letters cycle through A..Z and the cursor through 0..2, in either direction and over any number
// of steps.
TEST(InicialesEntrada, LasLetrasDanLaVueltaEnAmbosSentidos) {
  Iniciales ini;
  // Twenty-five steps forward take A to Z; the twenty-sixth must wrap back to A.
  for (int i = 0; i < 25; ++i) ini.cambiar_letra(1);
  EXPECT_EQ(ini.letras[0], 'Z');
  ini.cambiar_letra(1);
  EXPECT_EQ(ini.letras[0], 'A');
  // Twenty-seven laps of 26 bring the letter back to A; three more steps back give X.
  for (int i = 0; i < 27 * 26 + 3; ++i) ini.cambiar_letra(-1);  // whole laps back, then three more
  EXPECT_EQ(ini.letras[0], 'X');
  // From 2, five steps forward reach 7, which is 1 mod 3.
  for (int i = 0; i < 7; ++i) ini.mover_cursor(-1);
  EXPECT_EQ(ini.pos, 2);  // -7 mod 3
  for (int i = 0; i < 5; ++i) ini.mover_cursor(1);
  EXPECT_EQ(ini.pos, 1);
  for (char c : ini.letras) {
    EXPECT_GE(c, 'A');
    EXPECT_LE(c, 'Z');
  }
}

// Expected layout for one display width, height and logical screen height: font sizes, headline
// row, window size and place, and each letter's left edge on the display.
struct CasoGeometria {
  int sw, sh, screen_h;
  int fuentes[3];  // letters, prompt, headline
  int y_titular;
  int ancho, alto;
  SDL_Point ventana;
  int letras_x[3];  // on the display
  int letras_y;
};

// disposicion_iniciales must place the window and letters as the table says for each size.
TEST(InicialesGeometria, VentanaYLetras) {
  const CasoGeometria casos[] = {
      // scale 1: the window centred, the letters 60 apart from 250 - 60.
      {1920, 1080, 1080, {50, 26, 72}, 86, 500, 300, {710, 390}, {900, 960, 1020}, 530},
      {1024, 768, 768, {50, 26, 72}, 61, 500, 300, {262, 234}, {452, 512, 572}, 374},
      // scale 768 / 672 = 1.142857: sizes truncated, the 30 and 140 not scaled.
      {1024, 768, 672, {57, 29, 82}, 61, 571, 342, {227, 213}, {444, 512, 580}, 353},
  };
  // In the third case sizes scale by 768 / 672 and truncate: fonts 50, 26, 72 become 57, 29, 82
  // and the window 500 x 300 becomes 571 x 342.
  for (const CasoGeometria& c : casos) {
    const DisposicionIniciales d = disposicion_iniciales(c.sw, c.sh, c.screen_h);
    const std::string que =
        std::to_string(c.sw) + "x" + std::to_string(c.sh) + "/" + std::to_string(c.screen_h);
    EXPECT_EQ(d.fuente_letras, c.fuentes[0]) << que;
    EXPECT_EQ(d.fuente_aviso, c.fuentes[1]) << que;
    EXPECT_EQ(d.fuente_titular, c.fuentes[2]) << que;
    EXPECT_EQ(d.y_titular, c.y_titular) << que;
    EXPECT_EQ(d.ancho, c.ancho) << que;
    EXPECT_EQ(d.alto, c.alto) << que;
    EXPECT_EQ(d.ventana.x, c.ventana.x) << que;
    EXPECT_EQ(d.ventana.y, c.ventana.y) << que;
    // A letter's display x is window x plus x_base plus i times separacion; at 1920 x 1080 that is
    // 710 + 190 + 60 i, giving 900, 960, 1020.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.ventana.x + d.x_base + i * d.separacion, c.letras_x[i]) << que;
    EXPECT_EQ(d.ventana.y + Y_LETRAS_INICIALES, c.letras_y) << que;
  }
}

using InicialesPantalla = ConPantalla;

// A Return queued after the first wait confirms with the letters untouched and no second wait.
TEST_F(InicialesPantalla, ConfirmarEnSeguidaDaAAA) {
  abrir_pantalla(640, 480);
  tras_pasada(1, [] { empujar(tecla(SDLK_RETURN)); });
  EXPECT_EQ(pedir_iniciales(*juego, true), "AAA");
  EXPECT_EQ(reloj->esperas, 1);
}

// The up arrow, Return and quit already queued when the screen opens are discarded; otherwise the
// result would be "BAA" or the program would end, so "AAA" after two waits shows the later space
// confirmed.
TEST_F(InicialesPantalla, LoQueEsperabaAlAbrirSeDescarta) {
  abrir_pantalla(640, 480);
  empujar(tecla(SDLK_UP));
  empujar(tecla(SDLK_RETURN));
  empujar(salida());
  tras_pasada(2, [] { empujar(tecla(SDLK_SPACE)); });
  EXPECT_EQ(pedir_iniciales(*juego, true), "AAA");
  EXPECT_EQ(reloj->esperas, 2);
}

TEST_F(InicialesPantalla, LoQueSigueAlConfirmarEnElMismoLoteCuenta) {
  abrir_pantalla(640, 480);
  // Hat up and left, then the stick right, down, and a button 0 with an up
  // arrow behind it in the same batch.
  tras_pasada(1, [] { empujar(hat(SDL_HAT_LEFTUP)); });
  // Pass 1 puts the cursor on the third letter and raises it to B; here the stick moves the cursor
  // round to 0 and lowers A to Z, button 0 confirms, and the up arrow behind it in the same batch
  // raises Z back to A.
  tras_pasada(2, [] {
    empujar(eje(0, 20000));
    empujar(eje(1, 20000));
    empujar(boton(0));
    empujar(tecla(SDLK_UP));
  });
  EXPECT_EQ(pedir_iniciales(*juego, true), "AAB");
  EXPECT_EQ(reloj->esperas, 2);
}

// A quit request in the same batch as the confirmation still ends the program with exit code 0
// instead of returning the initials.
TEST_F(InicialesPantalla, UnaSalidaTrasConfirmarTerminaIgual) {
  abrir_pantalla(640, 480);
  tras_pasada(1, [] {
    empujar(tecla(SDLK_RETURN));
    empujar(salida());
  });
  try {
    pedir_iniciales(*juego, true);
    FAIL() << "returned";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
}

// Orange needs red above 60 and clearly above blue, and green clearly above blue, so the window
// fill (18, 18, 23) and the black background never count.
bool naranja(Color p) { return p.r > 60 && p.r > p.b + 40 && p.g > p.b + 20 && p.r > p.g; }
// Grey needs equal red and green above 60 with blue within 8, which the orange highlight never
// meets since its red exceeds its green.
bool gris(Color p) { return p.r > 60 && p.r == p.g && std::abs(int(p.g) - int(p.b)) < 8; }

// Bounding box grown one pixel at a time; the large minimums are overwritten by the first included
// pixel.
struct Caja {
  int minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1;
  void incluir(int x, int y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  // maxx stays -1 until a pixel is included, so a negative maxx marks a box that never got one.
  bool vacia() const { return maxx < 0; }
};

// The picture of the first pass at 1920 x 1080 and 1024 x 768, with and
// without the headline.
TEST_F(InicialesPantalla, VentanaLetrasYTitular) {
  // Two display sizes with the headline and one without, each on a grey 90 picture that the screen
  // must clear to black.
  struct Caso {
    int w, h;
    bool es_record;
  } casos[] = {{1920, 1080, true}, {1920, 1080, false}, {1024, 768, true}};
  for (const Caso& c : casos) {
    const std::string que = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.es_record ? " record" : "");
    abrir_pantalla(c.w, c.h, {90, 90, 90});
    reloj->esperas = 0;
    reloj->al_esperar.clear();
    const DisposicionIniciales d = disposicion_iniciales(c.w, c.h, c.h);
    Caja titular, letras[3];
    int naranja_en_otra = 0;
    // Everything is checked inside the first pass's hook, on the picture just shown, and Return is
    // queued last so the screen ends after that single pass.
    tras_pasada(1, [&] {
      SDL_Surface* s = juego->screen;
      const int vx = d.ventana.x, vy = d.ventana.y;
      // Black all round (the last picture is gone), the rounded corners too.
      EXPECT_EQ(dib::get_pixel(s, 5, c.h - 5), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, vx, vy), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, vx + 499, vy + 299), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, vx - 1, vy + 150), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, vx + 500, vy + 150), (Color{0, 0, 0})) << que;
      // A 3-pixel border inside the window's edge, then the fill (20, 20, 25)
      // at alpha 230 over black.
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dib::get_pixel(s, vx + k, vy + 150), (Color{255, 200, 50})) << que << " left " << k;
        EXPECT_EQ(dib::get_pixel(s, vx + 499 - k, vy + 150), (Color{255, 200, 50})) << que << " right " << k;
        EXPECT_EQ(dib::get_pixel(s, vx + 250, vy + k), (Color{255, 200, 50})) << que << " top " << k;
        EXPECT_EQ(dib::get_pixel(s, vx + 250, vy + 299 - k), (Color{255, 200, 50})) << que << " bottom " << k;
      }
      // The fill is (20, 20, 25) at alpha 230 over black: about 20 x 230 / 255 = 18 and 25 x 230 /
      // 255 = 22.5, seen as 23.
      EXPECT_EQ(dib::get_pixel(s, vx + 3, vy + 150), (Color{18, 18, 23})) << que;
      EXPECT_EQ(dib::get_pixel(s, vx + 250, vy + 100), (Color{18, 18, 23})) << que;
      // Orange outside the window goes into the headline's box; inside the letters' band each
      // pixel is assigned to a letter column by its offset from x_base.
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const Color p = dib::get_pixel(s, x, y);
          const bool dentro = x >= vx && x < vx + 500 && y >= vy && y < vy + 300;
          if (!dentro && naranja(p)) titular.incluir(x, y);
          if (y >= vy + 140 && y < vy + 240 && x >= vx + 10 && x < vx + 490) {
            const int i = (x - (vx + d.x_base)) / d.separacion;
            if (i < 0 || i > 2) continue;
            // The cursor is on letter 0, so letter 0 is collected as orange and letters 1 and 2 as
            // grey, while any orange in those two is counted as an error.
            if ((i == 0 && naranja(p)) || (i > 0 && gris(p))) letras[i].incluir(x, y);
            if (i > 0 && naranja(p)) ++naranja_en_otra;
          }
        }
      empujar(tecla(SDLK_RETURN));
    });
    EXPECT_EQ(pedir_iniciales(*juego, c.es_record), "AAA");
    EXPECT_EQ(reloj->esperas, 1);
    // The headline is drawn only when the second argument to pedir_iniciales is true; without it
    // no orange may appear outside the window.
    if (c.es_record) {
      // The headline centred across, its top at 8 % of the height.
      ASSERT_FALSE(titular.vacia()) << que;
      EXPECT_GE(titular.miny, d.y_titular) << que;
      EXPECT_LT(titular.miny, d.y_titular + 30) << que;
      EXPECT_NEAR((titular.minx + titular.maxx) / 2.0, c.w / 2.0, 3) << que;
    } else {
      EXPECT_TRUE(titular.vacia()) << que;
    }
    // The letters' left edges 60 apart, their tops at 140 in the window; the
    // current one alone in the highlight colour.
    for (int i = 0; i < 3; ++i) {
      ASSERT_FALSE(letras[i].vacia()) << que << " letter " << i;
      // Each letter's leftmost lit pixel must lie within 6 pixels right of its column's edge and
      // its top within 20 rows below row 140 of the window.
      const int borde = d.ventana.x + d.x_base + i * d.separacion;
      EXPECT_GE(letras[i].minx, borde) << que << " letter " << i;
      EXPECT_LT(letras[i].minx, borde + 6) << que << " letter " << i;
      EXPECT_GE(letras[i].miny, d.ventana.y + 140) << que << " letter " << i;
      EXPECT_LT(letras[i].miny, d.ventana.y + 160) << que << " letter " << i;
    }
    EXPECT_EQ(naranja_en_otra, 0) << que;
    // Drops the fonts and window this size opened before the next case opens the display at
    // another size.
    juego->fuentes.clear();
    juego->ventana.reset();
  }
}

// Each letter's colour in one picture: 'n' highlighted, 'g' plain grey,
// '?' both, '-' neither.
std::string colores_de_letras(const SDL_Surface* s, const DisposicionIniciales& d) {
  // Scans, for each letter, the 100 rows from the letters' top across one column of width
  // separacion, and records whether orange, grey, both or neither appear.
  std::string colores;
  for (int i = 0; i < 3; ++i) {
    bool n = false, g = false;
    const int x0 = d.ventana.x + d.x_base + i * d.separacion;
    for (int y = d.ventana.y + Y_LETRAS_INICIALES; y < d.ventana.y + Y_LETRAS_INICIALES + 100; ++y)
      for (int x = x0; x < x0 + d.separacion; ++x) {
        const Color p = dib::get_pixel(s, x, y);
        n = n || naranja(p);
        g = g || gris(p);
      }
    // For example, a letter whose column holds only grey pixels gives 'g', and one holding none of
    // either gives '-'.
    colores += n && g ? '?' : n ? 'n' : g ? 'g' : '-';
  }
  return colores;
}

// The highlight follows the cursor onto every letter, both ways and round
// the ends.
TEST_F(InicialesPantalla, ElResaltadoSigueAlCursor) {
  // Presses right three times, left twice, nothing, then Return, one per pass, recording the
  // letters' colours at each pass before pushing.
  abrir_pantalla(1024, 768);
  const DisposicionIniciales d = disposicion_iniciales(1024, 768, 768);
  // A key pushed after pass p is taken in pass p + 1, after its picture:
  // pass p + 2 shows it.
  const SDL_Keycode teclas[] = {SDLK_RIGHT, SDLK_RIGHT,   SDLK_RIGHT, SDLK_LEFT,
                                SDLK_LEFT,  SDLK_UNKNOWN, SDLK_RETURN};
  std::vector<std::string> vistos;  // the letters' colours of each pass
  // Pass p's hook pushes teclas[p - 1]; SDLK_UNKNOWN pushes nothing, and the Return after pass 7
  // ends the screen.
  for (int p = 1; p <= int(std::size(teclas)); ++p) {
    // p is captured by value because the hook runs inside pedir_iniciales, after this loop
    // iteration has ended.
    tras_pasada(p, [&, p] {
      vistos.push_back(colores_de_letras(juego->screen, d));
      if (teclas[p - 1] != SDLK_UNKNOWN) empujar(tecla(teclas[p - 1]));
    });
  }
  // Only the cursor moves, so the letters stay "AAA" while the highlight travels.
  EXPECT_EQ(pedir_iniciales(*juego, true), "AAA");
  // The cursor at 0, then 1, 2, round to 0, back round to 2, then 1.
  EXPECT_EQ(vistos, (std::vector<std::string>{"ngg", "ngg", "gng", "ggn", "ngg", "ggn", "gng"}));
}

}  // namespace
}  // namespace brumelio
