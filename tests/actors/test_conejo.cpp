// The rabbit: the sowing walk frame by frame, the berserk hunt (targets,
// bites, texts, sounds, the end of the whistle) and its figure.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/rata.hpp"
#include "comun.hpp"

namespace brumelio {
namespace {

using prueba::fondo;

// Row 1 and row 3 are corridors joined by columns 1 and 5.
const std::vector<std::string> PLANO = {
    "#######", "#.....#", "#.###.#", "#.....#", "#######",
};

// A rabbit placed on `inicio` with its waypoints, as the main loop does it.
Conejo colocado(Celda inicio, std::vector<Celda> camino) {
  Conejo k(std::vector<Celda>{}, 1);
  k.f = inicio.f;
  k.c = inicio.c;
  k.x = inicio.c * TILE_SIZE + TILE_SIZE / 2;
  k.y = inicio.f * TILE_SIZE + TILE_SIZE / 2;
  k.camino = std::move(camino);
  return k;
}

TEST(Conejo, ValoresAlNacer) {
  Conejo k(std::vector<Celda>{{1, 1}, {1, 2}}, 12);
  EXPECT_TRUE(k.camino.empty());
  EXPECT_EQ(k.idx, 0u);
  EXPECT_TRUE(k.ruta_actual.empty());
  EXPECT_FALSE(k.f.has_value());
  EXPECT_FALSE(k.c.has_value());
  EXPECT_EQ(k.x, 0.0);
  EXPECT_EQ(k.y, 0.0);
  EXPECT_EQ(k.escala, 0.75);
  EXPECT_EQ(k.vel, 4);
  EXPECT_EQ(k.bounce, 0);
  EXPECT_EQ(k.direccion, Direccion::der);
  EXPECT_EQ(k.modo, ModoConejo::siembra);
  EXPECT_EQ(nombre(k.modo), "siembra");
  EXPECT_EQ(k.vx, 0.0);
  EXPECT_EQ(k.vy, 0.0);
  EXPECT_EQ(k.anim_frame, 0);
  EXPECT_EQ(k.berserker_timer, 0.0);
}

TEST(ConejoSiembra, SinColocarNoHaceNadaOFallaClaro) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  Conejo k(std::vector<Celda>{}, 1);
  for (int i = 0; i < 5; ++i) k.update(*juego, m, juego->ratas);
  EXPECT_EQ(k.idx, 0u);
  EXPECT_EQ(k.x, 0.0);
  EXPECT_TRUE(juego->cagadas.empty());

  // Waypoints but no start cell: refused, never a search from nowhere.
  k.camino = {{1, 2}};
  EXPECT_THROW(k.update(*juego, m, juego->ratas), std::logic_error);
}

TEST(ConejoSiembra, SietePasosYLlegadaEnElOctavo) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  Conejo k = colocado({1, 1}, {{1, 2}});
  const double xs[] = {46, 50, 54, 58, 62, 66, 70};
  for (double x : xs) {
    k.update_siembra(*juego, m);
    ASSERT_EQ(k.x, x);
    ASSERT_EQ(k.y, 42);
    ASSERT_TRUE(juego->cagadas.empty());
  }
  k.update_siembra(*juego, m);  // the arrival frame: no move, the dropping
  EXPECT_EQ(k.x, 70);
  EXPECT_EQ(juego->cagadas, (std::set<Celda>{{1, 2}}));
  EXPECT_EQ(k.idx, 1u);
  EXPECT_EQ(k.bounce, 6);
  EXPECT_EQ(*k.f, 1);
  EXPECT_EQ(*k.c, 2);
  EXPECT_TRUE(k.ruta_actual.empty());

  // One waypoint: the sowing is over, and the hop stays up from now on.
  for (int i = 0; i < 10; ++i) k.update_siembra(*juego, m);
  EXPECT_EQ(k.idx, 1u);
  EXPECT_EQ(k.bounce, 6);
  EXPECT_EQ(k.x, 70);
}

TEST(ConejoSiembra, SaltoYCaminoDeVariasCeldas) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  Conejo k = colocado({1, 1}, {{1, 2}, {1, 4}});
  for (int i = 0; i < 8; ++i) k.update_siembra(*juego, m);
  ASSERT_EQ(k.bounce, 6);
  // To (1, 4) through (1, 3): the hop falls on the moving frames only.
  const int saltos[] = {5, 4, 3, 2, 1, 0, 0, /* arrival at (1, 3) */ 0,
                        0, 0, 0, 0, 0, 0, 0, /* at (1, 4) */ 6};
  for (int b : saltos) {
    k.update_siembra(*juego, m);
    ASSERT_EQ(k.bounce, b);
  }
  EXPECT_EQ(k.x, 126);
  EXPECT_EQ(k.idx, 2u);
  // Droppings on the waypoints only, not on (1, 3) passed between them.
  EXPECT_EQ(juego->cagadas, (std::set<Celda>{{1, 2}, {1, 4}}));
}

TEST(ConejoSiembra, UnEjePorFotogramaYOrientacion) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  // From (1, 5) left to (1, 4): facing left.
  Conejo k = colocado({1, 5}, {{1, 4}, {3, 5}});
  k.update_siembra(*juego, m);
  EXPECT_EQ(k.direccion, Direccion::izq);
  EXPECT_EQ(k.x, 150);
  for (int i = 0; i < 7; ++i) k.update_siembra(*juego, m);
  ASSERT_EQ(k.idx, 1u);
  // Then right to (1, 5) and down to (3, 5): facing right, kept going down,
  // never moving on both axes in one frame.
  double x = k.x, y = k.y;
  Direccion ultima = k.direccion;
  while (k.idx < 2) {
    k.update_siembra(*juego, m);
    EXPECT_FALSE(k.x != x && k.y != y);
    if (k.y != y) {
      EXPECT_EQ(k.direccion, ultima) << "a vertical step keeps the facing";
    }
    x = k.x, y = k.y, ultima = k.direccion;
  }
  EXPECT_EQ(k.direccion, Direccion::der);
  EXPECT_EQ(k.y, 98);
}

TEST(ConejoSiembra, PuntoInalcanzableYPuntoDeSalida) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  // (2, 2) is wall: skipped, no dropping, no move, the hop untouched.
  Conejo k = colocado({1, 1}, {{2, 2}, {1, 1}});
  k.bounce = 3;
  k.update_siembra(*juego, m);
  EXPECT_EQ(k.idx, 1u);
  EXPECT_TRUE(juego->cagadas.empty());
  EXPECT_EQ(k.x, 42);
  EXPECT_EQ(k.bounce, 3);
  // The next waypoint is where it stands: the dropping at once, no move.
  k.update_siembra(*juego, m);
  EXPECT_EQ(k.idx, 2u);
  EXPECT_EQ(juego->cagadas, (std::set<Celda>{{1, 1}}));
  EXPECT_EQ(k.bounce, 6);
  EXPECT_EQ(k.x, 42);
}

TEST(ConejoSiembra, UpdateSoloSiembraEnModoSiembra) {
  auto juego = prueba::juego_de_prueba();
  const Mapa m = prueba::mapa_de_texto(PLANO);
  Conejo k = colocado({1, 1}, {{1, 1}});
  k.update(*juego, m, juego->ratas);
  EXPECT_EQ(k.idx, 1u);
}

// ---- the berserk hunt: with a mixer and fonts ----

class Caza : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    Mix_CloseAudio();
    SDL_Quit();
  }

  void SetUp() override {
    juego = prueba::juego_de_prueba();
    juego->sonido_pum = silencio();
    juego->dt = 1.0 / 60;
    juego->silbido_activo = true;
    conejo = std::make_unique<Conejo>(std::vector<Celda>{}, 1);
    conejo->modo = ModoConejo::berserker;
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    conejo.reset();
    juego.reset();
  }

  // Two seconds of silence: long enough to be still playing when counted.
  static Sonido silencio() {
    constexpr size_t bytes = 44100 * 4 * 2;
    auto muestras = std::make_unique<Uint8[]>(bytes);
    std::fill_n(muestras.get(), bytes, Uint8{0});
    Mix_Chunk* c = Mix_QuickLoad_RAW(muestras.get(), bytes);
    return Sonido(c, std::move(muestras));
  }

  Rata* rata(double x, double y) {
    juego->ratas.push_back(std::make_unique<Rata>(*juego, 1, std::vector<Celda>{{1, 1}}));
    juego->ratas.back()->x = x;
    juego->ratas.back()->y = y;
    return juego->ratas.back().get();
  }

  void cazar() { conejo->update(*juego, juego->MAPA, juego->ratas); }

  std::unique_ptr<EstadoJuego> juego;
  std::unique_ptr<Conejo> conejo;
};

TEST_F(Caza, SinRatasTerminaEnseguida) {
  Sonido otro = silencio();
  ASSERT_NE(Mix_PlayChannel(7, otro.get(), -1), -1) << Mix_GetError();  // the whistle
  ASSERT_NE(Mix_PlayChannel(2, otro.get(), -1), -1) << Mix_GetError();  // some other sound
  conejo->x = 1200, conejo->y = 300, conejo->vx = -600;
  conejo->berserker_timer = 4.5;
  cazar();
  EXPECT_EQ(conejo->modo, ModoConejo::siembra);
  EXPECT_FALSE(juego->silbido_activo.load());
  EXPECT_EQ(Mix_Playing(7), 0) << "the whistle's channel stops";
  EXPECT_EQ(Mix_Playing(2), 1) << "and no other";
  EXPECT_EQ(conejo->x, 1200);
  EXPECT_EQ(conejo->y, 300);
  EXPECT_EQ(conejo->berserker_timer, 0.0);
  EXPECT_TRUE(juego->MENSAJES.empty());
  Mix_HaltChannel(-1);
}

TEST_F(Caza, VaHaciaLaRataMasCercanaA600PorSegundo) {
  rata(1000, 300);
  Rata* cerca = rata(400, 700);  // 500 away
  rata(-100, 200);               // 500 away too, but later in the list
  conejo->x = 400, conejo->y = 200, conejo->vx = -600;
  cazar();
  EXPECT_NEAR(conejo->vx, 0.0, 1e-9);
  EXPECT_NEAR(conejo->vy, 600.0, 1e-9);
  EXPECT_NEAR(conejo->y, 210.0, 1e-9);  // 10 pixels at 60 frames a second
  EXPECT_EQ(conejo->direccion, Direccion::der) << "vx 0 faces right";
  EXPECT_EQ(juego->ratas.size(), 3u);

  // Aim anew each frame: the rat moved to the left.
  cerca->x = 100, cerca->y = 210;
  cazar();
  EXPECT_NEAR(conejo->vx, -600.0, 1e-9);
  EXPECT_EQ(conejo->direccion, Direccion::izq);
  EXPECT_EQ(conejo->modo, ModoConejo::berserker);
}

TEST_F(Caza, MordiscoEstrictoA30) {
  juego->dt = 0;  // the rabbit stays put
  conejo->x = 500, conejo->y = 500, conejo->vx = 600;
  rata(530, 500);
  cazar();
  EXPECT_EQ(juego->ratas.size(), 1u) << "exactly 30 away is not a bite";
  juego->ratas.back()->x = 529.9;
  cazar();
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_EQ(juego->MENSAJES.size(), 1u);

  // The distance is the root of the summed squares: here it comes out a hair
  // under 30, where std::hypot would round it to exactly 30.
  conejo->x = 101.22960110091714, conejo->y = 200.71591268410074;
  Rata* r = rata(73.911209172034674, 213.11371339309625);
  const double dx = r->x - conejo->x, dy = r->y - conejo->y;
  ASSERT_EQ(std::hypot(dx, dy), 30.0);
  ASSERT_LT(std::sqrt(dx * dx + dy * dy), 30.0);
  cazar();
  EXPECT_TRUE(juego->ratas.empty());
}

TEST_F(Caza, VariasRatasEnUnFotogramaConSusTextosYSonidos) {
  conejo->x = 300, conejo->y = 300;
  Rata* lejos = rata(900, 300);
  rata(315.9, 290.2);
  rata(295.6, 318.7);
  const int sonando = Mix_Playing(-1);
  cazar();
  ASSERT_EQ(juego->ratas.size(), 1u);
  EXPECT_EQ(juego->ratas[0].get(), lejos) << "the very rat left is the far one";
  EXPECT_EQ(Mix_Playing(-1), sonando + 2) << "one thump per rat";
  ASSERT_EQ(juego->MENSAJES.size(), 2u);
  // In list order, on the eaten rats' positions truncated.
  const struct { double x, y; } donde[] = {{315, 290}, {295, 318}};
  for (int i = 0; i < 2; ++i) {
    const MensajeFlotante& m = juego->MENSAJES[i];
    EXPECT_EQ(m.texto, "¡PUM!");
    EXPECT_EQ(m.x, donde[i].x);
    EXPECT_EQ(m.y, donde[i].y);
    EXPECT_EQ(m.color, (Color{255, 80, 80}));
    EXPECT_EQ(m.modo, ModoTexto::mundo);
    EXPECT_TRUE(m.vivo);
  }
  // The hunt goes on while a rat is left.
  EXPECT_EQ(conejo->modo, ModoConejo::berserker);
  EXPECT_TRUE(juego->silbido_activo.load());
}

TEST_F(Caza, PosicionNegativaSeTruncaHaciaCero) {
  juego->dt = 0;
  conejo->x = 0, conejo->y = 0, conejo->vx = 600;
  rata(-3.7, -10.2);
  cazar();
  ASSERT_EQ(juego->MENSAJES.size(), 1u);
  EXPECT_EQ(juego->MENSAJES[0].x, -3);
  EXPECT_EQ(juego->MENSAJES[0].y, -10);
}

TEST_F(Caza, CercaDeUnPixelSigueDeLargoYElFinLlegaAlSiguiente) {
  conejo->x = 100, conejo->y = 100, conejo->vx = 600, conejo->vy = 0;
  rata(100.5, 100.5);
  cazar();
  // Within one pixel the aim is kept: on to the right by 10.
  EXPECT_NEAR(conejo->x, 110, 1e-9);
  EXPECT_EQ(conejo->y, 100);
  EXPECT_TRUE(juego->ratas.empty());
  EXPECT_EQ(conejo->modo, ModoConejo::berserker) << "still hunting until the next frame";
  cazar();
  EXPECT_EQ(conejo->modo, ModoConejo::siembra);
  EXPECT_NEAR(conejo->x, 110, 1e-9) << "the ending frame does not move";
}

TEST_F(Caza, AtraviesaParedes) {
  // From (1, 2) to a rat on (3, 2), straight through the wall cell (2, 2).
  juego->MAPA = prueba::mapa_de_texto(PLANO);
  conejo->x = 70, conejo->y = 42;
  rata(70, 98);
  for (int i = 0; i < 3; ++i) cazar();
  EXPECT_NEAR(conejo->y, 72, 1e-9);
  EXPECT_EQ(juego->MAPA[2][2], CELDA_PARED);
  EXPECT_TRUE(juego->ratas.empty());
}

// ---- the figure ----

constexpr Color SUELO{0, 90, 0};
constexpr Color PELAJE{235, 235, 235, 255};
constexpr Color NARIZ{150, 120, 120, 255};

SuperficiePtr figura(const Conejo& k, double y = 30) {
  auto s = fondo(Conejo::LIENZO, Conejo::LIENZO, SUELO);
  Conejo c = k;
  c.x = 30, c.y = y;
  c.draw(s.get(), 0, 0);
  return s;
}

Conejo nuevo() { return Conejo(std::vector<Celda>{}, 1); }

TEST(ConejoFigura, NarizOjoYCuerpoEnSuSitio) {
  struct Caso {
    ModoConejo modo;
    Color ojo;
  } casos[] = {{ModoConejo::siembra, {0, 0, 0, 255}}, {ModoConejo::berserker, {220, 50, 50, 255}}};
  for (const auto& k : casos) {
    Conejo c = nuevo();
    c.modo = k.modo;
    auto s = figura(c);
    // Nose: radius 1 about (42, 29), the 2 x 2 block (41..42, 28..29).
    for (int y : {28, 29})
      for (int x : {41, 42}) EXPECT_EQ(dib::get_pixel(s.get(), x, y), NARIZ) << x << "," << y;
    // Eye: radius 2 about (39, 24).
    EXPECT_EQ(dib::get_pixel(s.get(), 38, 23), k.ojo);
    EXPECT_EQ(dib::get_pixel(s.get(), 39, 24), k.ojo);
    // Body (15, 29, 30, 18): its middle rows reach columns 15 and 44.
    EXPECT_EQ(dib::get_pixel(s.get(), 15, 38), PELAJE);
    EXPECT_EQ(dib::get_pixel(s.get(), 14, 38), SUELO) << "no rim";
    EXPECT_EQ(dib::get_pixel(s.get(), 44, 38), PELAJE);
    // Nothing outside columns 15-46 and rows 17-46.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (x < 15 || x > 46 || y < 17 || y > 46) {
          ASSERT_EQ(dib::get_pixel(s.get(), x, y), SUELO) << x << "," << y;
        }
  }
  // The mode changes the eye and nothing else.
  Conejo a = nuevo(), b = nuevo();
  b.modo = ModoConejo::berserker;
  auto sa = figura(a), sb = figura(b);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (!(dib::get_pixel(sa.get(), x, y) == dib::get_pixel(sb.get(), x, y))) {
        ASSERT_EQ(dib::get_pixel(sb.get(), x, y), (Color{220, 50, 50, 255})) << x << "," << y;
      }
}

TEST(ConejoFigura, EspejoSaltoYTruncado) {
  Conejo c = nuevo();
  auto der = figura(c);
  // Facing left: the mirror in the 60 x 60 square.
  c.direccion = Direccion::izq;
  auto izq = figura(c);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(dib::get_pixel(izq.get(), x, y), dib::get_pixel(der.get(), 59 - x, y));
  c.direccion = Direccion::der;

  // A hop of 6 is the same figure 6 higher.
  c.bounce = 6;
  auto alto = figura(c, 36);
  EXPECT_TRUE(prueba::iguales(alto.get(), der.get()));

  // The hop comes off before truncating: 2.3 - 6 = -3.7 draws at -3.
  auto a = fondo(60, 60, SUELO), b = fondo(60, 60, SUELO);
  c.x = 30, c.y = 2.3, c.bounce = 6;
  c.draw(a.get(), 0, 0);
  c.y = -3, c.bounce = 0;
  c.draw(b.get(), 0, 0);
  EXPECT_TRUE(prueba::iguales(a.get(), b.get()));
  EXPECT_GT(prueba::distintos_de(a.get(), SUELO), 0);
}

TEST(ConejoFigura, FueraDeLaVistaYLienzoReusado) {
  Conejo c = nuevo();
  c.x = -200, c.y = 300;  // entering the hunt from beyond the map
  auto s = fondo(100, 100, SUELO);
  c.draw(s.get(), 0, 0);
  EXPECT_EQ(prueba::distintos_de(s.get(), SUELO), 0);

  Conejo k = nuevo();
  k.x = 30, k.y = 30;
  auto dibuja = [&] {
    auto t = fondo(60, 60, SUELO);
    k.draw(t.get(), 0, 0);
    return t;
  };
  auto uno = dibuja();
  k.direccion = Direccion::izq, k.modo = ModoConejo::berserker, k.anim_frame = 1;
  auto dos = dibuja();
  k.direccion = Direccion::der, k.modo = ModoConejo::siembra, k.anim_frame = 0;
  auto tres = dibuja();
  EXPECT_FALSE(prueba::iguales(uno.get(), dos.get()));
  EXPECT_TRUE(prueba::iguales(uno.get(), tres.get()));
}

}  // namespace
}  // namespace brumelio
