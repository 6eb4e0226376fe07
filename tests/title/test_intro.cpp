// The intro screen: its ping, its timeline, where the logo and caption sit,
// the sweep and the fade, and a whole run that leaves the event queue alone.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/mezclador.hpp"
#include "render/render.hpp"
#include "title/comun.hpp"
#include "title/intro.hpp"

namespace brumelio {
namespace {

using prueba::iguales;

constexpr Color AZUL{0, 80, 200};

TEST(PingIntro, LasMuestrasDeUnTonoQueDecae) {
  const std::vector<int16_t> m = muestras_ping();
  ASSERT_EQ(m.size(), 6615u);  // 0.15 s at 44100 Hz
  EXPECT_EQ(m[0], 0);
  EXPECT_EQ(m[1], 3245);
  EXPECT_EQ(m[2], 6360);
  EXPECT_EQ(m[3], 9221);
  const auto [menor, mayor] = std::minmax_element(m.begin(), m.end());
  EXPECT_EQ(*mayor, 16342);
  EXPECT_EQ(mayor - m.begin(), 8);
  EXPECT_EQ(*menor, -16231);
  EXPECT_EQ(menor - m.begin(), 24);
}

TEST(TiempoIntro, BarridoYFundido) {
  EXPECT_EQ(desplazamiento_barrido(1, 1920, 1080), -1076);  // -1076.25 toward zero
  EXPECT_EQ(desplazamiento_barrido(400, 1920, 1080), 420);
  EXPECT_EQ(desplazamiento_barrido(0, 1920, 1080), -1080);
  const struct {
    uint32_t t;
    int alfa;
  } fundido[] = {{1501, 0}, {1502, 1}, {1700, 127}, {1899, 254}, {1900, 255}, {5000, 255}};
  for (const auto& k : fundido) EXPECT_EQ(alfa_fundido(k.t), k.alfa) << k.t;
}

class ConIntro : public prueba::ConPantalla {
 protected:
  void SetUp() override {
    ConPantalla::SetUp();
    juego->altavoz.reproducir = [this](const Sonido&) {
      ++pings;
      momento_ping = reloj->ahora;
    };
    abrir_salida_audio(*juego);
  }
  void TearDown() override {
    int f = 0, c = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&f, &fmt, &c) != 0) Mix_HaltChannel(-1);
    recursos = RecursosIntro{};
    while (Mix_QuerySpec(&f, &fmt, &c) != 0) Mix_CloseAudio();
    ConPantalla::TearDown();
  }

  // The frame of time `t` on a SCREEN_W x SCREEN_H surface of its own.
  SuperficiePtr fotograma(uint32_t t, bool& lanzado, bool* sigue = nullptr) {
    auto s = dib::new_opaque(juego->SCREEN_W, juego->SCREEN_H);
    const bool r = fotograma_intro(*juego, s.get(), recursos, t, lanzado);
    if (sigue) *sigue = r;
    return s;
  }

  // Ground, logo and caption by hand: on 1920 x 1080 the logo's corner at
  // (810, 350), the caption centred with its top at 1080 / 2 + 300 / 2 - 10
  // = 680; on 640 x 400 at (170, 10) and 340.
  SuperficiePtr quieto() {
    const int w = juego->SCREEN_W, h = juego->SCREEN_H;
    auto s = dib::new_opaque(w, h);
    dib::fill(s.get(), AZUL);
    const bool grande = w == 1920;
    dib::blit(recursos.logo.get(), s.get(), {grande ? 810.0 : 170.0, grande ? 350.0 : 10.0});
    dib::blit(recursos.texto.get(), s.get(), {double(w / 2 - recursos.texto->w / 2), grande ? 680.0 : 340.0});
    return s;
  }

  int pings = 0;
  uint32_t momento_ping = 0;
  RecursosIntro recursos;
};

TEST_F(ConIntro, LogoYLeyendaEnSuSitio) {
  juego->SCREEN_W = 1920;
  juego->SCREEN_H = 1080;
  recursos = cargar_intro(*juego);
  ASSERT_EQ(recursos.logo->w, 300);
  ASSERT_EQ(recursos.logo->h, 300);
  ASSERT_GT(recursos.texto->w, 0);
  bool lanzado = true;
  auto s = fotograma(1000, lanzado);  // neither sweep nor fade
  EXPECT_TRUE(iguales(s.get(), quieto().get()));
  // The logo is round: its corners show the ground, its middle does not.
  EXPECT_EQ(dib::get_pixel(s.get(), 811, 351), AZUL);
  EXPECT_NE(dib::get_pixel(s.get(), 960, 500), AZUL);
}

TEST_F(ConIntro, ElPingSuenaUnaVezPasadaUnaQuintaParteDelBarrido) {
  juego->SCREEN_W = 1920;
  juego->SCREEN_H = 1080;
  recursos = cargar_intro(*juego);
  bool lanzado = false;
  fotograma(0, lanzado);
  fotograma(160, lanzado);  // 0.2 is not past 0.2
  EXPECT_EQ(pings, 0);
  EXPECT_FALSE(lanzado);
  fotograma(161, lanzado);
  EXPECT_EQ(pings, 1);
  EXPECT_TRUE(lanzado);
  fotograma(300, lanzado);
  fotograma(799, lanzado);
  EXPECT_EQ(pings, 1);

  // The first frame may already be late: past the sweep there is no ping.
  bool tarde = false;
  fotograma(800, tarde);
  EXPECT_EQ(pings, 1);
  EXPECT_FALSE(tarde);
}

TEST_F(ConIntro, ElBarridoHastaOchocientosYElFundidoDesdeMilQuinientos) {
  juego->SCREEN_W = 640;
  juego->SCREEN_H = 400;
  recursos = cargar_intro(*juego);
  const auto base = quieto();
  bool lanzado = true, sigue = false;
  EXPECT_FALSE(iguales(fotograma(700, lanzado, &sigue).get(), base.get()));  // by 799 the band has left
  EXPECT_TRUE(sigue);
  for (const uint32_t t : {800u, 1200u, 1500u, 1501u}) {
    EXPECT_TRUE(iguales(fotograma(t, lanzado, &sigue).get(), base.get())) << t;
    EXPECT_TRUE(sigue) << t;
  }
  // Darkened: each pixel keeps 1 - alpha / 255 of its colour.
  for (const auto& [t, alfa] : {std::pair{1502u, 1}, std::pair{1700u, 127}, std::pair{1899u, 254}}) {
    auto s = fotograma(t, lanzado, &sigue);
    EXPECT_TRUE(sigue) << t;
    const Color c = dib::get_pixel(s.get(), 5, 5);
    EXPECT_NEAR(c.g, 80 * (255 - alfa) / 255.0, 0.6) << t;
    EXPECT_NEAR(c.b, 200 * (255 - alfa) / 255.0, 0.6) << t;
  }
  // The logo still shows faintly on the last frame shown.
  EXPECT_FALSE(dib::get_pixel(fotograma(1899, lanzado).get(), 320, 160) == (Color{0, 0, 0}));
  fotograma(1900, lanzado, &sigue);
  EXPECT_FALSE(sigue);  // black: the screen is over, that frame not shown
}

TEST_F(ConIntro, LaBandaDeLuzMasOpacaArribaALaIzquierda) {
  juego->SCREEN_W = 1920;
  juego->SCREEN_H = 1080;
  recursos = cargar_intro(*juego);
  bool lanzado = true;
  auto s = fotograma(400, lanzado);
  // Offset 420: the first line runs from (220, 1280) to (2540, -200). Down
  // column 1500 the band starts near row 1280 - (1500 - 220) * 1480 / 2320.
  const int x = 1500;
  const int arriba = int(1280 - (x - 220) * 1480.0 / 2320);
  int primera = -1;
  for (int y = arriba - 10; y < arriba + 10 && primera < 0; ++y)
    if (!(dib::get_pixel(s.get(), x, y) == AZUL)) primera = y;
  ASSERT_GE(primera, 0);
  // White at alpha 180 over the ground on its top edge...
  const Color borde = dib::get_pixel(s.get(), x, primera);
  EXPECT_NEAR(borde.r, 180, 1);
  EXPECT_NEAR(borde.g, (255 * 180 + 80 * 75) / 255.0, 1);
  // ...fading row by row to the ground below the band (the last lines clear).
  int r_antes = 255, y = primera;
  for (; y < primera + 400 && !(dib::get_pixel(s.get(), x, y) == AZUL); ++y) {
    const int r = dib::get_pixel(s.get(), x, y).r;
    EXPECT_LE(r, r_antes) << y;
    r_antes = r;
  }
  EXPECT_GT(y - primera, 100);  // 200 columns of lines, steep: many rows
  EXPECT_LT(y - primera, 400);
  EXPECT_EQ(dib::get_pixel(s.get(), 0, 0), AZUL);
  EXPECT_EQ(dib::get_pixel(s.get(), 1919, 1079), AZUL);
}

TEST_F(ConIntro, UnaPasadaEnteraNoLeeEventosYVuelveAlFundirseEnNegro) {
  abrir_pantalla(640, 400);
  prueba::empujar(prueba::tecla(SDLK_SPACE));
  prueba::empujar(prueba::salida());
  tras_pasada(5, [] { prueba::empujar(prueba::tecla(SDLK_ESCAPE)); });
  const uint32_t inicio = reloj->ahora;
  splash_screen(*juego);
  // One ping, on the first frame past 160 ms.
  EXPECT_EQ(pings, 1);
  EXPECT_GT(momento_ping - inicio, 160u);
  EXPECT_LE(momento_ping - inicio, 160u + 17);
  // It returned on the first frame at 1900 ms or later, without showing it
  // or waiting after it.
  const uint32_t fin = reloj->ahora - inicio;
  EXPECT_GE(fin, 1900u);
  EXPECT_LT(fin, 1900u + 17);
  // Every event is still there.
  SDL_Event e[8];
  ASSERT_EQ(SDL_PeepEvents(e, 8, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 2);
  EXPECT_EQ(e[0].key.keysym.sym, SDLK_SPACE);
  EXPECT_EQ(e[1].key.keysym.sym, SDLK_ESCAPE);
  EXPECT_EQ(SDL_PeepEvents(e, 8, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

}  // namespace
}  // namespace brumelio
