// The small effects: sparks, musical notes and floating texts.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "actors/chispa.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "base/numeros.hpp"
#include "comun.hpp"
#include "record/salida.hpp"

namespace brumelio {
namespace {

using prueba::fondo;

// ---- sparks ----

TEST(Chispa, SacaSusValoresEnOrden) {
  // Two generators with the same seed, so b replays the draws that the constructor takes from a.
  // Comparing each field with the draw at the same position pins the order vx, vy, vida, color,
  // and not just the ranges.
  Azar a(5), b(5);
  Chispa s(a, 10.5, -3.0);
  EXPECT_EQ(s.x, 10.5);
  EXPECT_EQ(s.y, -3.0);
  EXPECT_EQ(s.vx, b.uniforme(-25, 25));
  EXPECT_EQ(s.vy, b.uniforme(-25, 25));
  EXPECT_EQ(s.vida, b.entero(6, 14));
  EXPECT_EQ(s.color, b.elegir(COLORES_CHISPA));
}

TEST(Chispa, SeMueveAntesDeFrenar) {
  Azar a(1);
  Chispa s(a, 0, 0);
  // The speeds and life are set by hand, so the seeded draws do not matter here.
  s.vx = 20, s.vy = -10, s.vida = 6;
  s.actualizar();
  // After one update x is the full 20, not 20 * 0.92. The position moves with the old speed and
  // only then is the speed damped by 0.92.
  EXPECT_DOUBLE_EQ(s.x, 20);
  EXPECT_DOUBLE_EQ(s.y, -10);
  s.actualizar();
  EXPECT_DOUBLE_EQ(s.x, 20 + 20 * 0.92);
  EXPECT_DOUBLE_EQ(s.y, -10 - 10 * 0.92);
  for (int i = 0; i < 4; ++i) s.actualizar();
  EXPECT_EQ(s.vida, 0);
  // After six updates x is the geometric sum 20 * (1 + 0.92 + ... + 0.92^5), which equals 20 * (1
  // - 0.92^6) / 0.08. Meanwhile vida has counted down from 6 to 0.
  EXPECT_NEAR(s.x, 20 * (1 - std::pow(0.92, 6)) / 0.08, 1e-9);
  EXPECT_NEAR(s.vx, 20 * std::pow(0.92, 6), 1e-12);
  s.actualizar();
  // vida keeps falling below zero, so dropping a dead spark is left to whoever holds it.
  EXPECT_EQ(s.vida, -1) << "it does not remove itself";
}

// Statistical check over 9000 sparks from one seed. The tolerances (150 of about 1000 per life,
// 200 of 1800 per colour) allow for ordinary sampling noise.
TEST(Chispa, RepartoDeLosValores) {
  Azar a(99);
  std::map<int, int> vidas;
  std::map<int, int> colores;
  double suma_vx = 0;
  double min_v = 1e9, max_v = -1e9;
  constexpr int N = 9000;
  for (int i = 0; i < N; ++i) {
    Chispa s(a, 0, 0);
    ++vidas[s.vida];
    // Colours are tallied by their index in COLORES_CHISPA, and the loop walks five entries.
    for (int c = 0; c < 5; ++c)
      if (s.color == COLORES_CHISPA[c]) ++colores[c];
    suma_vx += s.vx;
    min_v = std::min({min_v, s.vx, s.vy});
    max_v = std::max({max_v, s.vx, s.vy});
  }
  // Lives run from 6 to 14 inclusive, which is nine distinct values, each expected about N / 9 =
  // 1000 times.
  ASSERT_EQ(vidas.size(), 9u);
  EXPECT_EQ(vidas.begin()->first, 6);
  EXPECT_EQ(vidas.rbegin()->first, 14);
  for (auto [v, n] : vidas) EXPECT_NEAR(n, N / 9, 150) << "vida " << v;
  ASSERT_EQ(colores.size(), 5u);
  for (auto [c, n] : colores) EXPECT_NEAR(n, N / 5, 200) << "colour " << c;
  // The speed range is symmetric about zero, so the mean vx should sit near 0.
  EXPECT_NEAR(suma_vx / N, 0, 0.6);
  // The range is half-open: -25 can be drawn and 25 cannot. The last two checks show that both
  // ends are actually approached within 0.5.
  EXPECT_GE(min_v, -25);
  EXPECT_LT(max_v, 25);
  EXPECT_LT(min_v, -24.5);
  EXPECT_GT(max_v, 24.5);
}

// ---- notes ----

TEST(NotaMusical, SubeYSeDesvanece) {
  Azar a(3);
  NotaMusical n(a, 100, 200);
  // A fresh note starts fully opaque with its counter at zero.
  EXPECT_EQ(n.t, 0);
  EXPECT_EQ(n.alpha, 255);
  const double vx = n.vx, vy = n.vy;
  n.update();
  // Each update takes 3 off alpha: 255 - 3 * 84 = 3 after 84 updates, and the 85th reaches 0.
  EXPECT_EQ(n.alpha, 252);
  // Unlike a spark, a note moves by its full, undamped speed every frame.
  EXPECT_DOUBLE_EQ(n.x, 100 + vx);
  EXPECT_DOUBLE_EQ(n.y, 200 + vy);
  for (int i = 2; i <= 84; ++i) n.update();
  EXPECT_EQ(n.alpha, 3);
  n.update();
  EXPECT_EQ(n.alpha, 0);
  EXPECT_EQ(n.t, 85);
  // Once at 0, alpha stays there and does not wrap or go negative.
  for (int i = 0; i < 20; ++i) n.update();
  EXPECT_EQ(n.alpha, 0);
}

TEST(NotaMusical, DerivaYSubidaAlAzar) {
  // Same-seed replay again. vx is drawn first, then vy = -0.6 - real() * 0.4. That puts vy in
  // (-1.0, -0.6], strict at -1.0 because real() never reaches 1.
  Azar a(8), b(8);
  NotaMusical n(a, 0, 0);
  EXPECT_EQ(n.vx, b.uniforme(-0.3, 0.3)) << "the drift is drawn first";
  EXPECT_EQ(n.vy, -0.6 - b.real() * 0.4);
  // The minimum starts above and the maximum below every possible vy, so the first note sets both.
  double min_vy = 0, max_vy = -2;
  for (int i = 0; i < 5000; ++i) {
    NotaMusical m(a, 0, 0);
    ASSERT_GE(m.vx, -0.3);
    ASSERT_LT(m.vx, 0.3);
    ASSERT_GT(m.vy, -1.0);
    ASSERT_LE(m.vy, -0.6);
    min_vy = std::min(min_vy, m.vy);
    max_vy = std::max(max_vy, m.vy);
  }
  EXPECT_LT(min_vy, -0.99);
  EXPECT_GT(max_vy, -0.61);
}

// The note's colour at full opacity.
constexpr Color AMARILLO{255, 255, 0, 255};

TEST(NotaMusicalFigura, FormaTruncadaHaciaCero) {
  Azar a(1);
  // 10.9 and 20.9 are drawn at 10 and 20: truncated, not rounded to 11 and 21.
  NotaMusical n(a, 10.9, 20.9);
  auto s = fondo(30, 30, {0, 0, 0});
  n.draw(s.get());
  // Head about (10, 20), stem (10, 20)-(10, 12), flag (10, 12)-(14, 14).
  int x0 = 99, y0 = 99, x1 = -1, y1 = -1;
  // At alpha 255 every pixel is either exact yellow or the untouched black ground, so no edge is
  // anti-aliased.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (dib::get_pixel(s.get(), x, y) == AMARILLO) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      } else {
        ASSERT_EQ(dib::get_pixel(s.get(), x, y), (Color{0, 0, 0, 255})) << "solid, or untouched";
      }
  EXPECT_EQ(x0, 7);   // the head's box 7..12
  EXPECT_EQ(x1, 14);  // the flag's end
  EXPECT_EQ(y0, 12);  // the stem's top
  EXPECT_EQ(y1, 22);
  for (int y = 12; y <= 20; ++y) {
    EXPECT_EQ(dib::get_pixel(s.get(), 10, y), AMARILLO) << y;
    EXPECT_EQ(dib::get_pixel(s.get(), 11, y), AMARILLO) << y;  // 2 wide
  }
  // The flag's end is two pixels high, rows 14 and 15.
  EXPECT_EQ(dib::get_pixel(s.get(), 14, 14), AMARILLO);
  EXPECT_EQ(dib::get_pixel(s.get(), 14, 15), AMARILLO);  // 2 high
  EXPECT_EQ(dib::get_pixel(s.get(), 9, 12), (Color{0, 0, 0, 255}));
}

TEST(NotaMusicalFigura, UnaSolaMezclaPorPixel) {
  Azar a(1);
  NotaMusical n(a, 10, 20);
  // Half opacity, to show how overlapping parts blend.
  n.alpha = 128;
  auto negro = fondo(30, 30, {0, 0, 0});
  n.draw(negro.get());
  // Head only, head and stem, stem and flag: all the same half yellow.
  for (auto [x, y] : {std::pair{8, 20}, {10, 20}, {10, 12}, {11, 19}}) {
    EXPECT_TRUE(prueba::cerca(dib::get_pixel(negro.get(), x, y), {128, 128, 0}, 1)) << x << "," << y;
  }
  // Drawn over ground of its own colour, a half-faded note changes nothing.
  auto amarillo = fondo(30, 30, {255, 255, 0});
  n.draw(amarillo.get());
  EXPECT_EQ(prueba::distintos_de(amarillo.get(), AMARILLO), 0);
}

TEST(NotaMusicalFigura, IgualQueUnaCapaDelTamanoDeLaVista) {
  // The note's small layer gives what a whole-view layer would, wherever it
  // stands, fractions and edges included.
  Azar a(21);
  // The positions include fractions, negatives and points past the 30-pixel view (31.5 and 100),
  // so clipping at every edge is compared too.
  const double sitios[][2] = {{10.9, 20.9}, {0.5, 7.5},   {-2.2, 3.9},  {28.7, -0.4}, {15, 31.5},
                              {3.3, 8.0},   {-0.6, -0.6}, {29.99, 5.5}, {12.0, 100}};
  for (const auto& p : sitios) {
    for (int alpha : {255, 200, 77}) {
      // Each new note draws from a, but only its position and alpha reach the drawing.
      NotaMusical n(a, p[0], p[1]);
      n.alpha = alpha;
      auto s = fondo(30, 30, {20, 40, 200});
      n.draw(s.get());

      auto ref = fondo(30, 30, {20, 40, 200});
      auto capa = dib::new_alpha(30, 30);
      const Color c{255, 255, 0, uint8_t(alpha)};
      const int ix = a_entero(p[0]), iy = a_entero(p[1]);
      dib::circle(capa.get(), c, {double(ix), double(iy)}, 3);
      // The stem's top is computed from p[1] - 8 itself, not from iy - 8. With y = 3.9 that is
      // a_entero(-4.1) rather than 3 - 8, which can differ by one for negative values.
      dib::line(capa.get(), c, {double(ix), double(iy)}, {double(ix), double(a_entero(p[1] - 8))}, 2);
      dib::line(capa.get(), c, {double(ix), double(a_entero(p[1] - 8))},
                {double(ix + 4), double(a_entero(p[1] - 6))}, 2);
      // The reference blends once, through a layer the size of the whole view.
      dib::blit(capa.get(), ref.get(), {0, 0});
      ASSERT_TRUE(prueba::iguales(s.get(), ref.get())) << p[0] << "," << p[1] << " alpha " << alpha;
    }
  }
}

TEST(NotaMusicalFigura, DosNotasSeSuperponenPorOrden) {
  Azar a(1);
  NotaMusical n1(a, 10, 20), n2(a, 10, 20);
  n1.alpha = 255, n2.alpha = 128;
  auto s = fondo(30, 30, {0, 0, 200});
  n1.draw(s.get());
  n2.draw(s.get());
  // Half-faded yellow over solid yellow leaves it exactly yellow, while the untouched corner keeps
  // the ground.
  EXPECT_EQ(dib::get_pixel(s.get(), 10, 20), AMARILLO) << "yellow over yellow stays yellow";
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 0), (Color{0, 0, 200, 255}));
}

// ---- floating texts ----

class Mensaje : public ::testing::Test {
 protected:
  // SDL_ttf is started once for the whole suite; the fixture's game and messages need its fonts.
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  // SDL_ttf counts its starts, so it is quit until none remain, including the re-starts that some
  // tests make.
  static void TearDownTestSuite() {
    while (TTF_WasInit()) TTF_Quit();
  }
  // Each test gets a fresh game state, so font_mensajes starts unset.
  void SetUp() override { juego = prueba::juego_de_prueba(); }

  // The text's picture blitted at (x, y) onto a fresh ground: what a
  // message must leave there.
  SuperficiePtr esperado(const MensajeFlotante& m, int x, int y) {
    auto s = fondo(400, 300);
    dib::blit(m.imagen(), s.get(), {double(x), double(y)});
    return s;
  }

  std::unique_ptr<EstadoJuego> juego;
};

// The constructor's defaults are checked here: yellow, world placement, time 0, alive.
TEST_F(Mensaje, ValoresYVidaDe41Fotogramas) {
  MensajeFlotante m(*juego, "VIDA EXTRA", 448, 336);
  EXPECT_EQ(m.texto, "VIDA EXTRA");
  EXPECT_EQ(m.color, (Color{255, 255, 0}));
  EXPECT_EQ(m.modo, ModoTexto::mundo);
  EXPECT_EQ(m.tiempo, 0);
  EXPECT_TRUE(m.vivo);
  // The message stays alive through 40 updates and dies on the 41st.
  for (int i = 1; i <= 40; ++i) {
    m.actualizar();
    ASSERT_TRUE(m.vivo) << i;
  }
  m.actualizar();
  EXPECT_FALSE(m.vivo);
  EXPECT_EQ(m.tiempo, 41);
  // It rises 1.2 per frame: 41 * 1.2 = 49.2.
  EXPECT_NEAR(m.y, 336 - 49.2, 1e-9);
}

TEST_F(Mensaje, UnaSolaFuenteParaTodos) {
  // The two messages differ in text, colour and mode, yet share one font.
  MensajeFlotante a(*juego, "uno", 0, 0), b(*juego, "dos", 0, 0, {1, 2, 3}, ModoTexto::central);
  ASSERT_NE(juego->font_mensajes, nullptr);
  EXPECT_EQ(TTF_FontHeight(juego->font_mensajes.get()), a.imagen()->h);
  EXPECT_EQ(fuente_mensajes(*juego), juego->font_mensajes.get());
  EXPECT_EQ(a.imagen()->h, b.imagen()->h);
}

TEST_F(Mensaje, ColocacionEnElMundo) {
  MensajeFlotante m(*juego, "¡PUM!", 448, 336, {255, 80, 80}, ModoTexto::mundo);
  const int w = m.imagen()->w;
  ASSERT_GT(w, 20);
  // Rising from 336 by 1.2.
  m.actualizar();  // y 334.8
  auto s = fondo(400, 300);
  m.dibujar(s.get(), 100, 50);
  // int(448 - 100 - w // 2), int(334.8 - 50)
  EXPECT_TRUE(prueba::iguales(s.get(), esperado(m, 348 - w / 2, 284).get()));
  // Letters in the message's colour show somewhere.
  EXPECT_GT(prueba::distintos_de(s.get(), {0, 90, 0}), 50);
}

TEST_F(Mensaje, CentralIgnoraElDesplazamiento) {
  // The y of 100.7 is drawn at 100.
  MensajeFlotante m(*juego, "¡BUUURP!", 200, 100.7, {255, 255, 0}, ModoTexto::central);
  auto a = fondo(400, 300), b = fondo(400, 300);
  // The offset passed in is ignored, so the result matches drawing with none.
  m.dibujar(a.get(), 100, 50);
  m.dibujar(b.get());
  EXPECT_TRUE(prueba::iguales(a.get(), b.get()));
  EXPECT_TRUE(prueba::iguales(a.get(), esperado(m, 200 - m.imagen()->w / 2, 100).get()));
}

TEST_F(Mensaje, TruncadoHaciaCeroJuntoAlBorde) {
  MensajeFlotante m(*juego, "¡PUM!", 0, 0);
  const int media = m.imagen()->w / 2;
  m.x = media - 3.6 + 10;  // x - off_x - half = -3.6: drawn at -3
  m.y = -2.5;              // drawn at -2
  auto s = fondo(400, 300);
  m.dibujar(s.get(), 10, 0);
  EXPECT_TRUE(prueba::iguales(s.get(), esperado(m, -3, -2).get()));
  // It rises out of the view and lives its frames all the same.
  for (int i = 0; i < 41; ++i) m.actualizar();
  m.dibujar(s.get(), 10, 0);
  EXPECT_FALSE(m.vivo);
}

TEST_F(Mensaje, FuenteQueNoAbreTerminaConEstado1) {
  // With SDL_ttf stopped, building a message cannot open its font.
  TTF_Quit();  // without the font system no font opens
  ASSERT_FALSE(TTF_WasInit());
  // -1 stays if no Salida is thrown, which makes the test fail.
  int codigo = -1;
  try {
    // The fixture's harness reports the exit as a thrown prueba::Salida carrying the status.
    MensajeFlotante m(*juego, "VIDA EXTRA", 448, 336);
  } catch (const prueba::Salida& s) {
    codigo = s.codigo;
  }
  EXPECT_EQ(codigo, 1);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();  // for the tests after this one
}

TEST_F(Mensaje, ElCierreSueltaLaFuenteAntesQueElSistemaDeFuentes) {
  MensajeFlotante m(*juego, "VIDA EXTRA", 448, 336);
  ASSERT_NE(juego->font_mensajes, nullptr);
  try {
    // The code is checked only when a Salida is thrown; the checks after the block run either way.
    terminar(*juego, 0);
  } catch (const prueba::Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  // The font is released before SDL_ttf is shut down, and the game's pointer is cleared.
  EXPECT_EQ(juego->font_mensajes, nullptr);
  EXPECT_FALSE(TTF_WasInit());
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();  // for the tests after this one
}

}  // namespace
}  // namespace brumelio
