/*
 * These tests cover the level-summary screen. They check the layout values disposicion_resumen
 * computes for two display sizes and the level's zero padding. They then run pantalla_resumen on
 * the fixture's display, stepping clock and queued events to read back passes: the steady
 * picture's panel, rules, title and text, the 32-pass fade from black, the all-black picture left
 * when a press is already waiting, which inputs end the screen, and a press with quit in one batch
 * throwing Salida with code 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/recursos.hpp"
#include "comun/pantalla_prueba.hpp"
#include "screens/resumen.hpp"

namespace brumelio {
namespace {

// Expected layout for one display size: the scale, the five font sizes in the order given, the
// panel, and the vertical and horizontal positions of the title, labels, values, row tops, rule
// tops and prompt.
struct CasoResumen {
  int W, H;
  double scale;
  int fuentes[5];  // title, title digits, labels, values, prompt
  SDL_Rect panel;
  int titulo_y, label_x, num_x;
  int filas[2], reglas[2];
  int aviso_y;
};

TEST(ResumenGeometria, PanelFilasReglasYAviso) {
  const CasoResumen casos[] = {
      // 1080 / 576 = 1.875: 60 s = 112, 40 s = 75, 45 s = 84, 20 s = 37, 30 s = 56.
      {1920,
       1080,
       1.875,
       {78, 78, 45, 52, 37},
       {288, 237, 1344, 486},
       125,
       363,
       1557,
       {312, 433},
       {396, 517},
       779},
      {1024, 576, 1.0, {42, 42, 24, 28, 20}, {154, 126, 716, 259}, 66, 194, 830, {166, 231}, {211, 276}, 415},
  };
  for (const CasoResumen& c : casos) {
    const DisposicionResumen d = disposicion_resumen(c.W, c.H);
    EXPECT_DOUBLE_EQ(d.scale, c.scale);
    const int fuentes[] = {d.fuente_titulo, d.fuente_digitos, d.fuente_etiqueta, d.fuente_valor,
                           d.fuente_aviso};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fuentes[i], c.fuentes[i]) << c.H << " font " << i;
    EXPECT_EQ(d.panel.x, c.panel.x) << c.H;
    EXPECT_EQ(d.panel.y, c.panel.y) << c.H;
    EXPECT_EQ(d.panel.w, c.panel.w) << c.H;
    EXPECT_EQ(d.panel.h, c.panel.h) << c.H;
    EXPECT_EQ(d.titulo_y, c.titulo_y) << c.H;
    EXPECT_EQ(d.label_x, c.label_x) << c.H;
    EXPECT_EQ(d.num_x, c.num_x) << c.H;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(d.filas[i], c.filas[i]) << c.H << " row " << i;
      EXPECT_EQ(d.reglas[i], c.reglas[i]) << c.H << " rule " << i;
    }
    EXPECT_EQ(d.aviso_y, c.aviso_y) << c.H;
  }
}

TEST(ResumenTitulo, NivelConSeisCifrasOMas) {
  // The level is padded with zeros to six digits.
  EXPECT_EQ(nivel_con_ceros(7), "000007");
  EXPECT_EQ(nivel_con_ceros(1), "000001");
  EXPECT_EQ(nivel_con_ceros(123456), "123456");
  // Levels with more than six digits keep all their digits.
  EXPECT_EQ(nivel_con_ceros(1234567), "1234567");  // whole, never cut
}

using namespace prueba;
using ResumenPantalla = ConPantalla;

// Measures a text's rendered width by opening the named font from the resources at `px`, sizing
// the UTF-8 text and closing the font again.
int ancho_texto(const char* archivo, int px, const std::string& texto) {
  TTF_Font* f = TTF_OpenFont(resource_path(archivo).c_str(), px);
  EXPECT_NE(f, nullptr);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, texto.c_str(), &w, &h);
  TTF_CloseFont(f);
  return w;
}

// A bounding box grown point by point. It starts inverted (minimum 1 << 30, maximum -1), so the
// first included point sets all four sides, and vacia stays true until something is included.
struct Caja {
  int minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1;
  void incluir(int x, int y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  }
  bool vacia() const { return maxx < 0; }
};

// The steady picture (pass 33, the first without the black layer).
TEST_F(ResumenPantalla, LaDisposicionEnPantalla) {
  struct Caso {
    int W, H, nivel;
    const char* digitos;
  } casos[] = {{1920, 1080, 7, "000007"}, {1024, 576, 1234567, "1234567"}};
  for (const Caso& c : casos) {
    const std::string que = std::to_string(c.W) + "x" + std::to_string(c.H);
    // The grey 90 fill lets the checks below confirm that the screen clears everything outside the
    // panel to black.
    abrir_pantalla(c.W, c.H, {90, 90, 90});
    reloj->esperas = 0;
    reloj->al_esperar.clear();
    const DisposicionResumen d = disposicion_resumen(c.W, c.H);
    const SDL_Rect p = d.panel;
    // The panel is (20, 20, 20) at alpha 180 over black: 20 * 180 / 255 = 14.1, which truncates to
    // 14.
    const Color panel{14, 14, 14};  // (20, 20, 20) at alpha 180 over black
    Caja titulo, etiquetas, valores, aviso;
    // Pass 33 is the first without the black fade layer, so it shows the steady picture.
    tras_pasada(33, [&] {
      SDL_Surface* s = juego->screen;
      EXPECT_EQ(dib::get_pixel(s, p.x + 5, p.y + 5), panel) << que;
      EXPECT_EQ(dib::get_pixel(s, p.x + p.w - 1, p.y + p.h - 1), panel) << que;
      EXPECT_EQ(dib::get_pixel(s, p.x - 1, p.y + 5), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, p.x + p.w, p.y + 5), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, p.x + 5, p.y - 1), (Color{0, 0, 0})) << que;
      EXPECT_EQ(dib::get_pixel(s, p.x + 5, p.y + p.h), (Color{0, 0, 0})) << que;
      // Each rule two pixels thick, from label_x to num_x both included.
      for (int r : d.reglas) {
        // Each rule is checked at its start, at a point 100 pixels in, and at its end, and must be
        // grey 80 over exactly two rows.
        for (int x : {d.label_x, d.label_x + 100, d.num_x}) {
          EXPECT_EQ(dib::get_pixel(s, x, r), (Color{80, 80, 80})) << que << " rule " << r << " x " << x;
          EXPECT_EQ(dib::get_pixel(s, x, r + 1), (Color{80, 80, 80})) << que << " rule " << r << " x " << x;
          EXPECT_EQ(dib::get_pixel(s, x, r - 1), panel) << que << " rule " << r;
          EXPECT_EQ(dib::get_pixel(s, x, r + 2), panel) << que << " rule " << r;
        }
        EXPECT_EQ(dib::get_pixel(s, d.label_x - 1, r), panel) << que;
        EXPECT_EQ(dib::get_pixel(s, d.num_x + 1, r), panel) << que;
      }
      for (int y = 0; y < c.H; ++y)
        for (int x = 0; x < c.W; ++x) {
          const Color q = dib::get_pixel(s, x, y);
          // Yellowish pixels, with blue under a third of red, belong to the title.
          if (q.r > 60 && q.g > 60 && q.b < q.r / 3) titulo.incluir(x, y);
          // Remaining neutral greys brighter than 40 are text, once the rules' 80 and the panel's
          // 14 are excluded. Between the first row and the second rule, the left half holds the
          // labels and the right half the values; everything from aviso_y down is the prompt.
          if (q.r > 40 && q.r == q.g && q.g == q.b && q.r != 80 && q.r != 14) {
            if (y >= d.filas[0] && y < d.reglas[1] && x < c.W / 2) etiquetas.incluir(x, y);
            if (y >= d.filas[0] && y < d.reglas[1] && x >= c.W / 2) valores.incluir(x, y);
            if (y >= d.aviso_y) aviso.incluir(x, y);
          }
        }
      // Return is pushed during pass 33's wait, so the screen ends without waiting again, as the
      // count of 33 below confirms.
      empujar(tecla(SDLK_RETURN));
    });
    pantalla_resumen(*juego, c.nivel, 98760, 3);
    EXPECT_EQ(reloj->esperas, 33);
    // The title: "NIVEL ", the level's digits in their own font and
    // " COMPLETADO", centred as one and sharing their top edge.
    const int T = ancho_texto("FiraMono-regular.ttf", d.fuente_titulo, "NIVEL ") +
                  ancho_texto("ShareTechMono-regular.ttf", d.fuente_digitos, c.digitos) +
                  ancho_texto("FiraMono-regular.ttf", d.fuente_titulo, " COMPLETADO");
    // The title is centred as one run: the half-width of the three pieces' total width is
    // subtracted from the screen's centre.
    const int titulo_x = c.W / 2 - T / 2;
    ASSERT_FALSE(titulo.vacia()) << que;
    EXPECT_GE(titulo.minx, titulo_x) << que;
    // The tolerance of a sixth of the font size allows for the glyphs' side bearings.
    EXPECT_LT(titulo.minx, titulo_x + d.fuente_titulo / 6) << que;
    EXPECT_LT(titulo.maxx, titulo_x + T) << que;
    EXPECT_GT(titulo.maxx, titulo_x + T - d.fuente_titulo / 6) << que;
    EXPECT_GE(titulo.miny, d.titulo_y) << que;
    EXPECT_LT(titulo.maxy, d.panel.y) << que;
    // Labels from label_x, values ending at num_x, the prompt centred below.
    EXPECT_GE(etiquetas.minx, d.label_x) << que;
    EXPECT_LT(etiquetas.minx, d.label_x + 6) << que;
    EXPECT_GE(etiquetas.miny, d.filas[0]) << que;
    EXPECT_LE(valores.maxx, d.num_x) << que;
    EXPECT_GT(valores.maxx, d.num_x - 8) << que;
    EXPECT_GE(aviso.miny, d.aviso_y) << que;
    EXPECT_NEAR((aviso.minx + aviso.maxx) / 2.0, c.W / 2.0, 3) << que;
    // Dropping the fonts and the window lets the next case open at its own size.
    juego->fuentes.clear();
    juego->ventana.reset();
  }
}

TEST_F(ResumenPantalla, TreintaYDosPasadasDeFundido) {
  abrir_pantalla(1024, 576);
  const DisposicionResumen d = disposicion_resumen(1024, 576);
  std::vector<SuperficiePtr> fotos;
  // Snapshots are taken after passes 1 to 34, and button 4 ends the screen on pass 35.
  for (int n = 1; n <= 34; ++n) tras_pasada(n, [&] { fotos.push_back(dib::copy(juego->screen)); });
  tras_pasada(35, [] { empujar(boton(4)); });
  pantalla_resumen(*juego, 3, 0, 1);
  ASSERT_EQ(fotos.size(), 34u);
  // Pixels of the steady picture in full yellow, white and grey.
  const SDL_Surface* fija = fotos.back().get();
  std::vector<std::pair<SDL_Point, Color>> puntos;
  // Up to 200 pixels of the steady picture's pure yellow, white and grey 180 are collected, from
  // the title down to just below the prompt.
  for (int y = d.titulo_y; y < d.aviso_y + 30 && puntos.size() < 200; ++y)
    for (int x = 0; x < 1024; ++x) {
      const Color q = dib::get_pixel(fija, x, y);
      if (q == Color{255, 255, 0} || q == Color{255, 255, 255} || q == Color{180, 180, 180})
        puntos.push_back({{x, y}, q});
    }
  ASSERT_GT(puntos.size(), 50u);
  // Pass k lays black at alpha 255 - 8 (k - 1): 255, 247, ..., 7.
  for (int k = 1; k <= 34; ++k) {
    // From pass 33 on the layer has alpha 0. Each sample is expected at v * (255 - alpha) / 255
    // rounded: on pass 2, with alpha 247, a value of 255 becomes 8.
    const int alfa = k <= 32 ? 255 - 8 * (k - 1) : 0;
    for (const auto& [pt, q] : puntos) {
      auto f = [&](int v) { return uint8_t(std::lround(v * (255 - alfa) / 255.0)); };
      ASSERT_EQ(dib::get_pixel(fotos[size_t(k - 1)].get(), pt.x, pt.y), (Color{f(q.r), f(q.g), f(q.b)}))
          << "pass " << k << " at " << pt.x << "," << pt.y;
    }
  }
  // Pass 1 lays black at full alpha, so even the panel shows black.
  EXPECT_EQ(dib::get_pixel(fotos[0].get(), d.panel.x + 5, d.panel.y + 5), (Color{0, 0, 0}));
}

TEST_F(ResumenPantalla, UnaPulsacionQueEsperabaDaUnaImagenNegra) {
  abrir_pantalla(1024, 576, {90, 90, 90});
  // A key pushed before the call is already waiting when the screen starts.
  empujar(tecla(SDLK_RIGHT));
  pantalla_resumen(*juego, 12, 4500, 2);
  // No pass ran, yet the whole screen, grey before the call, is left black.
  EXPECT_EQ(reloj->esperas, 0);
  for (int y = 0; y < 576; y += 7)
    for (int x = 0; x < 1024; x += 7)
      ASSERT_EQ(dib::get_pixel(juego->screen, x, y), (Color{0, 0, 0})) << x << "," << y;
}

TEST_F(ResumenPantalla, SoloTeclaOBotonLaTerminan) {
  abrir_pantalla(320, 180);
  // None of these events end the screen: a hat move, an axis move, a mouse event, a key release or
  // a held key's repeat.
  tras_pasada(1, [] {
    empujar(hat(SDL_HAT_UP));
    empujar(eje(0, 32767));
    empujar(raton());
    empujar(soltar(SDLK_a));
    empujar(tecla(SDLK_a, true));  // a held key's repeat
  });
  tras_pasada(3, [] { empujar(tecla(SDLK_ESCAPE)); });
  pantalla_resumen(*juego, 1, 10, 3);
  EXPECT_EQ(reloj->esperas, 3);  // the press is taken on pass 4, during the fade
}

TEST_F(ResumenPantalla, PulsacionYSalidaEnElMismoLoteTerminaConCero) {
  abrir_pantalla(320, 180);
  // The button press and the quit arrive in the same batch; the quit prevails and pantalla_resumen
  // throws Salida instead of returning.
  empujar(boton(0));
  empujar(salida());
  try {
    pantalla_resumen(*juego, 1, 10, 3);
    FAIL() << "returned";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
}

}  // namespace
}  // namespace brumelio
