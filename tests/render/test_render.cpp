// The display set-up, the render frame and outlined text.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "base/recursos.hpp"
#include "comun/fuente_prueba.hpp"
#include "comun/juego_prueba.hpp"
#include "comun/memoria_sdl.hpp"
#include "comun/reemplazo_new.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"

namespace brumelio {
namespace {

struct Rect {
  int x, y, w, h;
  friend bool operator==(const Rect&, const Rect&) = default;
};
Rect de(SDL_Rect r) { return {r.x, r.y, r.w, r.h}; }
std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

TEST(Disposicion, EjemplosDePantallasAnchas) {
  struct Caso {
    int sw, sh;
    Rect game, hud;
  };
  const Caso casos[] = {
      {1008, 672, {0, 0, 896, 672}, {896, 0, 112, 672}},
      {1920, 1080, {150, 0, 1440, 1080}, {1590, 0, 180, 1080}},
      // 672 * (900 / 672) is just below 900 in double precision: 899.
      {1440, 900, {45, 0, 1200, 899}, {1245, 0, 150, 900}},
      {3840, 2160, {300, 0, 2880, 2160}, {3180, 0, 360, 2160}},
      {2560, 1080, {470, 0, 1440, 1080}, {1910, 0, 180, 1080}},
      {1280, 800, {40, 0, 1066, 800}, {1106, 0, 133, 800}},
      // 4:3 but small enough that the pair still fits: the usual layout.
      {800, 600, {6, 42, 688, 516}, {694, 0, 100, 600}},
  };
  for (const Caso& c : casos) {
    const Disposicion d = disposicion_pantalla(c.sw, c.sh);
    EXPECT_EQ(de(d.game), c.game) << c.sw << "x" << c.sh;
    EXPECT_EQ(de(d.hud), c.hud) << c.sw << "x" << c.sh;
  }
}

TEST(Disposicion, PantallasEstrechasEscalanPorElAncho) {
  struct Caso {
    int sw, sh;
    Rect game, hud;
  };
  const Caso casos[] = {
      // The plain layout would put these at x = -29 and -8 and cut both ends.
      {1280, 1024, {0, 85, 1137, 853}, {1137, 85, 142, 853}},
      {1024, 768, {0, 43, 910, 682}, {910, 43, 113, 682}},
  };
  for (const Caso& c : casos) {
    const Disposicion d = disposicion_pantalla(c.sw, c.sh);
    EXPECT_EQ(de(d.game), c.game) << c.sw << "x" << c.sh;
    EXPECT_EQ(de(d.hud), c.hud) << c.sw << "x" << c.sh;
  }
}

// On every display the score column lies wholly on screen and the world
// view never overlaps it.
TEST(Disposicion, LaColumnaNuncaSeCorta) {
  for (int sw = 320; sw <= 4096; sw += 37)
    for (int sh = 240; sh <= 2400; sh += 53) {
      const Disposicion d = disposicion_pantalla(sw, sh);
      ASSERT_GE(d.game.x, 0) << sw << "x" << sh;
      ASSERT_GE(d.game.y, 0) << sw << "x" << sh;
      ASSERT_LE(d.hud.x + d.hud.w, sw) << sw << "x" << sh;
      ASSERT_LE(d.hud.y + d.hud.h, sh) << sw << "x" << sh;
      ASSERT_EQ(d.game.x + d.game.w, d.hud.x) << sw << "x" << sh;
      ASSERT_GT(d.hud.w, 0) << sw << "x" << sh;
    }
}

// Only X11 brings a framebuffer of its own; forbidding SDL's texture path
// elsewhere would leave the window without a surface.
TEST(FramebufferDelSistema, SoloX11) {
  EXPECT_TRUE(framebuffer_del_sistema("x11"));
  for (const char* otro : {"wayland", "kmsdrm", "dummy", "offscreen", "x11extra", ""})
    EXPECT_FALSE(framebuffer_del_sistema(otro)) << otro;
  EXPECT_FALSE(framebuffer_del_sistema(nullptr));
}

constexpr Color MUNDO{30, 160, 40};
constexpr Color COLUMNA{200, 40, 180};
constexpr Color MARCA{1, 2, 3};
constexpr Color NEGRO_PURO{0, 0, 0};

// A window on the headless video driver, with both surfaces painted flat.
class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    prueba::reemplazar_salida(juego);
    init_render(juego);
    dib::fill(juego.surface_game.get(), MUNDO);
    dib::fill(juego.surface_hud.get(), COLUMNA);
  }
  void TearDown() override {
    juego.surface_game.reset();
    juego.surface_hud.reset();
    juego.screen = nullptr;
    juego.ventana.reset();
    SDL_Quit();
  }
  Color en(int x, int y) { return dib::get_pixel(juego.screen, x, y); }
  EstadoJuego juego;
};

TEST_F(Render, InitRenderAbreLaVentanaYLasDosSuperficies) {
  EXPECT_FALSE(juego.fullscreen);
  ASSERT_NE(juego.screen, nullptr);
  EXPECT_EQ(juego.screen->w, 1008);
  EXPECT_EQ(juego.screen->h, 672);
  EXPECT_EQ(juego.surface_game->w, GAME_W);
  EXPECT_EQ(juego.surface_game->h, GAME_H);
  EXPECT_EQ(juego.surface_hud->w, HUD_W);
  EXPECT_EQ(juego.surface_hud->h, GAME_H);
  EXPECT_FALSE(dib::has_alpha(juego.surface_game.get()));
  EXPECT_FALSE(dib::has_alpha(juego.surface_hud.get()));
  EXPECT_EQ(SDL_GetWindowFlags(juego.ventana.get()) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_STREQ(SDL_GetWindowTitle(juego.ventana.get()), "");
}

TEST_F(Render, VentanaSinTemblorCopiaEnSuSitio) {
  dib::fill(juego.screen, MARCA);
  juego.azar.sembrar(4);
  Azar gemelo(4);
  render_final(juego);
  EXPECT_EQ(juego.TEMBLOR_FRAMES, 0);
  EXPECT_EQ(juego.azar.entero(0, 1 << 30), gemelo.entero(0, 1 << 30)) << "no number may be drawn";
  EXPECT_EQ(en(0, 0), MUNDO);
  EXPECT_EQ(en(895, 671), MUNDO);
  EXPECT_EQ(en(896, 0), COLUMNA);
  EXPECT_EQ(en(1007, 671), COLUMNA);
}

TEST_F(Render, TemblorDeUnoSacudeUnaVez) {
  Azar gemelo(0);
  // A seed whose shift moves the frame right and down, so the strip it
  // leaves shows.
  int dx = 0, dy = 0;
  for (uint64_t semilla = 1;; ++semilla) {
    gemelo.sembrar(semilla);
    dx = int(gemelo.entero(-6, 6));
    dy = int(gemelo.entero(-6, 6));
    if (dx > 0 && dy > 0) {
      juego.azar.sembrar(semilla);
      break;
    }
  }
  dib::fill(juego.screen, MARCA);
  juego.TEMBLOR_FRAMES = 1;
  render_final(juego);
  EXPECT_EQ(juego.TEMBLOR_FRAMES, 0);
  EXPECT_EQ(en(dx, dy), MUNDO);
  EXPECT_EQ(en(dx - 1, dy), MARCA);  // windowed: nothing is cleared
  EXPECT_EQ(en(896 + dx, dy), COLUMNA);
  render_final(juego);  // the next frame is not shifted
  EXPECT_EQ(juego.TEMBLOR_FRAMES, 0);
  EXPECT_EQ(en(0, 0), MUNDO);
}

// Where a flat colour lies on the display: the box around it, and how many
// pixels have it (as many as the box holds when it fills the box).
struct Mancha {
  Rect caja;
  long pixeles;
};
Mancha mancha(const SDL_Surface* s, Color c) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  long n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (dib::get_pixel(s, x, y) == c) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++n;
      }
  if (n == 0) return {{0, 0, 0, 0}, 0};
  return {{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, n};
}

// `r` moved by (dx, dy), cut to a display of w x h.
Rect desplazado(SDL_Rect r, int dx, int dy, int w, int h) {
  const int x0 = std::max(r.x + dx, 0), y0 = std::max(r.y + dy, 0);
  const int x1 = std::min(r.x + r.w + dx, w), y1 = std::min(r.y + r.h + dy, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The first seed whose shake, dx then dy drawn in -6..6, has the signs
// asked for (so neither part is zero); seed 0 when none up to a thousand has.
struct Sacudida {
  uint64_t semilla;
  int dx, dy;
};
Sacudida sacudida_con_signos(int signo_x, int signo_y) {
  Azar gemelo(0);
  for (uint64_t semilla = 1; semilla <= 1000; ++semilla) {
    gemelo.sembrar(semilla);
    const int dx = int(gemelo.entero(-6, 6));
    const int dy = int(gemelo.entero(-6, 6));
    if (dx * signo_x > 0 && dy * signo_y > 0) return {semilla, dx, dy};
  }
  return {0, 0, 0};
}

// The score column shakes with the world view, by the very same shift: with
// either part of it left off either picture the two tear apart during the
// death sequence and the bonus pause. Each frame is read back whole: one
// unshaken, then one for each pair of signs of the shift (where a picture's
// edge goes off the display, its other edge still shows the shift).
TEST_F(Render, ElTemblorMueveLaColumnaConElMundo) {
  struct Fotograma {
    int signo_x, signo_y;  // 0, 0: no shake
  };
  const Fotograma fotogramas[] = {{0, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (bool completa : {false, true}) {
    const char* const modo = completa ? "full screen" : "window";
    if (completa) toggle_fullscreen(juego);
    ASSERT_EQ(juego.fullscreen, completa);
    // A window shows both pictures as they are, side by side; full screen
    // scales them to the layout and blacks out the rest.
    const Disposicion d = completa ? disposicion_pantalla(juego.SCREEN_W, juego.SCREEN_H)
                                   : Disposicion{{0, 0, GAME_W, GAME_H}, {GAME_W, 0, HUD_W, GAME_H}};
    const Color fondo = completa ? NEGRO_PURO : MARCA;
    for (const Fotograma& f : fotogramas) {
      int dx = 0, dy = 0;
      if (f.signo_x != 0) {
        const Sacudida s = sacudida_con_signos(f.signo_x, f.signo_y);
        ASSERT_NE(s.semilla, 0u) << "no seed gives a shake of signs " << f.signo_x << ", " << f.signo_y;
        std::cout << "[ semilla  ] " << modo << ": seed " << s.semilla << ", shake (" << s.dx << ", " << s.dy
                  << ")\n";
        juego.azar.sembrar(s.semilla);
        juego.TEMBLOR_FRAMES = 1;
        dx = s.dx;
        dy = s.dy;
      }
      SCOPED_TRACE(std::string(modo) + ", shake (" + std::to_string(dx) + ", " + std::to_string(dy) + ")");
      dib::fill(juego.screen, MARCA);
      render_final(juego);
      ASSERT_EQ(juego.TEMBLOR_FRAMES, 0);
      const SDL_Surface* s = juego.screen;
      const Mancha mundo = mancha(s, MUNDO), columna = mancha(s, COLUMNA);
      EXPECT_EQ(mundo.caja, desplazado(d.game, dx, dy, s->w, s->h)) << "world view";
      EXPECT_EQ(columna.caja, desplazado(d.hud, dx, dy, s->w, s->h)) << "score column";
      EXPECT_EQ(mundo.pixeles, long(mundo.caja.w) * mundo.caja.h) << "the world view is not one solid box";
      EXPECT_EQ(columna.pixeles, long(columna.caja.w) * columna.caja.h)
          << "the score column is not one solid box";
      EXPECT_EQ(mundo.pixeles + columna.pixeles + mancha(s, fondo).pixeles, long(s->w) * s->h)
          << "a colour other than the two pictures' and the background's";
    }
  }
}

// A present that fails ends the program with status 1 and says which call
// failed: a game that ran on would play behind a frozen picture. On the
// headless driver a window resized after its surface was taken refuses the
// present.
TEST_F(Render, UnaPresentacionFallidaTerminaElPrograma) {
  componer_final(juego);
  SDL_SetWindowSize(juego.ventana.get(), GAME_W, GAME_H / 2);
  ASSERT_NE(SDL_UpdateWindowSurface(juego.ventana.get()), 0)
      << "the driver presents a surface taken before a resize; this test would prove nothing";
  testing::internal::CaptureStderr();
  int codigo = -1;
  try {
    presentar_pantalla(juego);
  } catch (const prueba::Salida& s) {
    codigo = s.codigo;
  }
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, 1) << "the failed present did not end the program";
  EXPECT_THAT(error, testing::HasSubstr("SDL_UpdateWindowSurface"));
  EXPECT_EQ(juego.ventana, nullptr) << "the way out was not taken";
}

TEST_F(Render, PantallaCompletaEscalaYEnnegrece) {
  toggle_fullscreen(juego);
  ASSERT_TRUE(juego.fullscreen);
  EXPECT_EQ(juego.SCREEN_W, juego.screen->w);
  EXPECT_EQ(juego.SCREEN_H, juego.screen->h);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  dib::fill(juego.screen, MARCA);
  render_final(juego);
  const Disposicion d = disposicion_pantalla(juego.SCREEN_W, juego.SCREEN_H);
  EXPECT_EQ(en(d.game.x + d.game.w / 2, d.game.y + d.game.h / 2), MUNDO);
  EXPECT_EQ(en(d.game.x, d.game.y), MUNDO);
  EXPECT_EQ(en(d.hud.x + d.hud.w - 1, d.hud.y + d.hud.h - 1), COLUMNA);
  // Everything else is black.
  int negros = 0;
  for (int y = 0; y < juego.SCREEN_H; ++y)
    for (int x = 0; x < juego.SCREEN_W; ++x) {
      const Color c = en(x, y);
      ASSERT_TRUE(c == MUNDO || c == COLUMNA || c == NEGRO_PURO) << x << "," << y;
      negros += c == NEGRO_PURO;
    }
  EXPECT_EQ(negros, juego.SCREEN_W * juego.SCREEN_H - d.game.w * d.game.h - d.hud.w * d.hud.h);
}

TEST_F(Render, PantallaCompletaSacudidaDejaFranjaNegra) {
  toggle_fullscreen(juego);
  juego.TEMBLOR_FRAMES = 120;
  Azar gemelo(0);
  for (int i = 0; i < 5; ++i) {
    gemelo.sembrar(100 + i);
    juego.azar.sembrar(100 + i);
    const int dx = int(gemelo.entero(-6, 6)), dy = int(gemelo.entero(-6, 6));
    dib::fill(juego.screen, MARCA);
    render_final(juego);
    EXPECT_EQ(juego.TEMBLOR_FRAMES, 119 - i);
    // The world view's corner moved by the shift; where it moved away from
    // the bars' edge the black shows.
    const Disposicion d = disposicion_pantalla(juego.SCREEN_W, juego.SCREEN_H);
    const int gx = d.game.x + dx, gy = d.game.y + dy;
    EXPECT_EQ(en(std::max(gx, 0), std::max(gy, 0)), MUNDO) << dx << "," << dy;
    if (gx > 0) {
      EXPECT_EQ(en(gx - 1, std::max(gy, 0)), NEGRO_PURO);
    }
    if (gy > 0) {
      EXPECT_EQ(en(std::max(gx, 0), gy - 1), NEGRO_PURO);
    }
    const int hx = d.hud.x + d.hud.w + dx;  // first column right of the score column
    if (hx < juego.SCREEN_W && hx >= 0) {
      EXPECT_EQ(en(hx, juego.SCREEN_H / 2), NEGRO_PURO);
    }
  }
}

TEST_F(Render, VueltaAVentana) {
  toggle_fullscreen(juego);
  toggle_fullscreen(juego);
  EXPECT_FALSE(juego.fullscreen);
  EXPECT_EQ(juego.SCREEN_W, 1008);
  EXPECT_EQ(juego.SCREEN_H, 672);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(juego.surface_game->w, GAME_W);  // never remade
}

TEST_F(Render, NadaSeAsignaEnCadaFotograma) {
  prueba::MemoriaSdl sdl_memoria;
  for (bool completa : {false, true}) {
    if (completa) toggle_fullscreen(juego);
    juego.TEMBLOR_FRAMES = 100;
    render_final(juego);  // the first frame of a size may set things up
    render_final(juego);
    const long sdl = sdl_memoria.reservas(), cpp = prueba::asignaciones_cpp;
    for (int i = 0; i < 5; ++i) render_final(juego);
    EXPECT_EQ(sdl_memoria.reservas() - sdl, 0) << (completa ? "full screen" : "window");
    EXPECT_EQ(prueba::asignaciones_cpp - cpp, 0) << (completa ? "full screen" : "window");
  }
}

// ---- outlined text ----

using TextoConBorde = prueba::ConFuente;

TEST_F(TextoConBorde, TamanoYBordesTransparentes) {
  const Color texto{255, 220, 0}, borde{0, 0, 0};
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(fuente.get(), "¡Ñam!", &w, &h), 0);
  auto s = texto_con_borde("¡Ñam!", fuente.get(), texto, borde);
  ASSERT_TRUE(dib::has_alpha(s.get()));
  EXPECT_EQ(s->w, w + 6);
  EXPECT_EQ(s->h, h + 6);
  for (int x = 0; x < s->w; ++x) EXPECT_EQ(dib::get_pixel(s.get(), x, 0).a, 0) << x;
  for (int y = 0; y < s->h; ++y) {
    EXPECT_EQ(dib::get_pixel(s.get(), 0, y).a, 0) << y;
    for (int x = s->w - 3; x < s->w; ++x) EXPECT_EQ(dib::get_pixel(s.get(), x, y).a, 0) << x << "," << y;
  }
  for (int y = s->h - 3; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) EXPECT_EQ(dib::get_pixel(s.get(), x, y).a, 0) << x << "," << y;
  // Both colours show, opaque.
  int de_texto = 0, de_borde = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Color c = dib::get_pixel(s.get(), x, y);
      de_texto += c == Color{255, 220, 0, 255};
      de_borde += c == Color{0, 0, 0, 255};
    }
  EXPECT_GT(de_texto, 30);
  EXPECT_GT(de_borde, 30);
}

// The text picture lies at (2, 2): every opaque pixel of it shows in the
// text colour there, over the outline.
TEST_F(TextoConBorde, ElTextoEnDosDos) {
  auto plano = dib::text(fuente.get(), "Ok", {255, 255, 255});
  auto s = texto_con_borde("Ok", fuente.get(), {255, 255, 255}, {0, 0, 255});
  for (int y = 0; y < plano->h; ++y)
    for (int x = 0; x < plano->w; ++x)
      if (dib::get_pixel(plano.get(), x, y).a == 255) {
        ASSERT_EQ(dib::get_pixel(s.get(), x + 2, y + 2), (Color{255, 255, 255, 255})) << x << "," << y;
      }
}

// Every pixel of the outlined text against the same picture composed
// independently: the text's coverage straight from SDL_ttf, laid eight times
// in the outline colour at the eight neighbouring offsets and once in the text
// colour at (2, 2), each "over" the layers before it, in real numbers.
TEST_F(TextoConBorde, CadaPixelDelBorde) {
  const char* const texto = "¡Ñam, Wx!";
  const Color tinta{255, 220, 0}, borde{0, 0, 255};
  SuperficiePtr plano(TTF_RenderUTF8_Blended(fuente.get(), texto, SDL_Color{255, 255, 255, 255}));
  ASSERT_TRUE(plano) << TTF_GetError();
  auto cobertura = [&](int x, int y) -> double {  // 0..1, nothing outside
    if (x < 0 || y < 0 || x >= plano->w || y >= plano->h) return 0.0;
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(plano->pixels)[y * (plano->pitch / 4) + x], plano->format, &r, &g,
                &b, &a);
    return a / 255.0;
  };
  struct Desplazamiento {
    int dx, dy;
  };
  std::vector<Desplazamiento> vecinos;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) vecinos.push_back({dx, dy});

  // Premultiplied (alpha, red, green, blue), 0..255, with the outline laid at
  // `vecinos` only.
  struct Premult {
    double a, r, g, b;
  };
  auto compuesto = [&](int x, int y, const std::vector<Desplazamiento>& capas) {
    double a = 0;  // the outline colour is one, so its layers only add alpha
    for (const auto& o : capas) {
      const double c = cobertura(x - 2 - o.dx, y - 2 - o.dy);
      a = c + a * (1 - c);
    }
    const double f = cobertura(x - 2, y - 2);
    const double debajo = a * (1 - f);
    return Premult{255 * (f + debajo), f * tinta.r + debajo * borde.r, f * tinta.g + debajo * borde.g,
                   f * tinta.b + debajo * borde.b};
  };

  auto s = texto_con_borde(texto, fuente.get(), tinta, borde);
  ASSERT_EQ(s->w, plano->w + 6);
  ASSERT_EQ(s->h, plano->h + 6);
  constexpr double TOLERANCIA = 2;  // the byte rounding of nine blends
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Color c = dib::get_pixel(s.get(), x, y);
      const double a = c.a / 255.0;
      const Premult e = compuesto(x, y, vecinos);
      ASSERT_NEAR(c.a, e.a, TOLERANCIA) << x << "," << y;
      ASSERT_NEAR(c.r * a, e.r, TOLERANCIA) << x << "," << y;
      ASSERT_NEAR(c.g * a, e.g, TOLERANCIA) << x << "," << y;
      ASSERT_NEAR(c.b * a, e.b, TOLERANCIA) << x << "," << y;
    }
  }

  // The check sees every offset: without any one of them some pixel would
  // come out well beyond the tolerance.
  for (size_t i = 0; i < vecinos.size(); ++i) {
    auto sin_uno = vecinos;
    sin_uno.erase(sin_uno.begin() + static_cast<long>(i));
    double mayor = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        mayor = std::max(mayor, compuesto(x, y, vecinos).a - compuesto(x, y, sin_uno).a);
    EXPECT_GT(mayor, 10 * TOLERANCIA) << "offset " << vecinos[i].dx << "," << vecinos[i].dy;
  }
}

}  // namespace
}  // namespace brumelio
