#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/recursos.hpp"
#include "comun/pantalla_prueba.hpp"
#include "comun/pixeles_prueba.hpp"
#include "screens/comun.hpp"
#include "screens/game_over.hpp"

namespace brumelio {
namespace {

using namespace prueba;

using GameOver = ConPantalla;

// One pass of a black layer of alpha 180: each channel to 75/255 of itself,
// rounded (a tie cannot happen: 75/255 is 5/17).
Color oscurecida(Color c) {
  auto f = [](int v) { return uint8_t(std::lround(v * 75.0 / 255.0)); };
  return {f(c.r), f(c.g), f(c.b)};
}

TEST_F(GameOver, CadaPasadaOscureceLoQueHayDebajo) {
  abrir_pantalla(320, 240, {200, 100, 50});
  std::vector<Color> esquina;
  for (int n = 1; n <= 6; ++n)
    tras_pasada(n, [&] { esquina.push_back(dib::get_pixel(juego->screen, 3, 3)); });
  pantalla_game_over(*juego);
  ASSERT_EQ(esquina.size(), 6u);
  Color esperado{200, 100, 50};
  for (size_t i = 0; i < esquina.size(); ++i) {
    esperado = oscurecida(esperado);
    EXPECT_EQ(esquina[i], esperado) << "pass " << i + 1;
  }
  EXPECT_EQ(esquina[0], (Color{59, 29, 15}));  // about 29 % after one pass
  EXPECT_EQ(esquina[5], (Color{0, 0, 0}));
  // Without input, 2500 ms of the tick counter, however many passes.
  EXPECT_EQ(reloj->ahora, 2500u);
  EXPECT_EQ(reloj->esperas, 150);
}

TEST_F(GameOver, LasPalabrasEnRojoEnElCentro) {
  struct Caso {
    int w, h, screen_h, tamano;
  } casos[] = {{1920, 1080, 1080, 72}, {1344, 1344, 672, 144}};
  for (const Caso& c : casos) {
    abrir_pantalla(c.w, c.h, {90, 90, 90}, 0, c.screen_h);
    // A press already waiting: one pass is still drawn and shown.
    empujar(tecla(SDLK_x));
    pantalla_game_over(*juego);
    EXPECT_EQ(reloj->esperas, 0);
    TTF_Font* f = TTF_OpenFont(resource_path("FiraMono-regular.ttf").c_str(), c.tamano);
    ASSERT_NE(f, nullptr);
    int tw = 0, th = 0;
    ASSERT_EQ(TTF_SizeUTF8(f, "GAME OVER", &tw, &th), 0);
    TTF_CloseFont(f);
    const int x0 = c.w / 2 - tw / 2, y0 = c.h / 2 - th / 2;
    // Every reddish pixel lies in the text's box, and the box is well filled.
    int minx = c.w, maxx = -1, miny = c.h, maxy = -1, rojo_pleno = 0;
    for (int y = 0; y < c.h; y += 1)
      for (int x = 0; x < c.w; x += 1) {
        const Color p = dib::get_pixel(juego->screen, x, y);
        if (p.r > p.g + 40) {
          minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y),
          maxy = std::max(maxy, y);
          rojo_pleno += p == Color{255, 0, 0};
        } else if (!(x >= x0 && x < x0 + tw && y >= y0 && y < y0 + th)) {
          ASSERT_EQ(p, oscurecida({90, 90, 90})) << x << "," << y;  // one pass of darkening
        }
      }
    EXPECT_GE(minx, x0);
    EXPECT_LT(maxx, x0 + tw);
    EXPECT_GE(miny, y0);
    EXPECT_LT(maxy, y0 + th);
    EXPECT_LT(minx - x0, tw / 20);  // the G starts near the box's left
    EXPECT_GT(maxx - x0, tw - tw / 20);
    EXPECT_GT(rojo_pleno, 100);
    juego->fuentes.clear();
    juego->ventana.reset();
  }
}

// However few pixels each pass lays the layer on once the picture has gone as
// dark as it goes, the 150 passes end on the very picture that laying it on
// the whole display every time gives: colours and the words' soft edges.
TEST_F(GameOver, LaUltimaImagenEsLaDeOscurecerTodoCadaPasada) {
  SDL_Surface* s = abrir_pantalla(640, 360, {0, 0, 0}, 0, 1080);  // words of 72 * 360 / 1080 = 24 px
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) dib::set_pixel(s, x, y, {Uint8(x * 255 / 639), Uint8(y * 255 / 359), 200});
  auto esperado = dib::new_opaque(s->w, s->h);
  dib::blit(s, esperado.get(), {0, 0});
  SuperficiePtr palabras =
      dib::text(fuente(*juego, "FiraMono-regular.ttf", 24), "GAME OVER", COLOR_GAME_OVER);
  const dib::Pt en{double(s->w / 2 - palabras->w / 2), double(s->h / 2 - palabras->h / 2)};
  CapaTranslucida capa;
  EXPECT_GE(capa.pasadas_hasta_asentar(COLOR_OSCURECER_GAME_OVER), 1);
  EXPECT_LE(capa.pasadas_hasta_asentar(COLOR_OSCURECER_GAME_OVER), 8);  // 255 to 0 by 75/255 a pass
  for (int n = 0; n < 150; ++n) {
    capa.mezclar(esperado.get(), COLOR_OSCURECER_GAME_OVER, {0, 0, s->w, s->h});
    dib::blit(palabras.get(), esperado.get(), en);
  }
  pantalla_game_over(*juego);
  ASSERT_EQ(reloj->esperas, 150);
  EXPECT_TRUE(iguales(juego->screen, esperado.get()));
}

TEST_F(GameOver, TerminaConTeclaBotonOCrucetaNoConPalancaNiRaton) {
  abrir_pantalla(160, 120);
  struct Caso {
    const char* nombre;
    SDL_Event e;
    bool termina;
  } casos[] = {
      {"a key", tecla(SDLK_a), true},
      {"escape", tecla(SDLK_ESCAPE), true},
      {"button 0", boton(0), true},
      {"button 13", boton(13), true},
      {"hat up", hat(SDL_HAT_UP), true},
      {"hat back to the centre", hat(SDL_HAT_CENTERED), true},
      {"a key repeat", tecla(SDLK_a, true), false},
      {"a key release", soltar(SDLK_a), false},
      {"the stick", eje(0, 32767), false},
      {"a mouse button", raton(), false},
  };
  for (const Caso& c : casos) {
    reloj->ahora = 0;
    reloj->esperas = 0;
    reloj->al_esperar.clear();
    tras_pasada(1, [&] { empujar(c.e); });
    pantalla_game_over(*juego);
    // Taken on the second pass, or the whole 150 passes.
    EXPECT_EQ(reloj->esperas, c.termina ? 1 : 150) << c.nombre;
  }
}

TEST_F(GameOver, LoQueSigueALaTeclaSeDescarta) {
  abrir_pantalla(160, 120);
  tras_pasada(2, [] {
    empujar(boton(1));
    empujar(salida());  // dropped with the rest of the batch
    empujar(tecla(SDLK_b));
  });
  pantalla_game_over(*juego);
  EXPECT_EQ(reloj->esperas, 2);
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_CONTROLLERDEVICEREMAPPED), 0);
}

TEST_F(GameOver, UnaPeticionDeSalidaTerminaConCero) {
  abrir_pantalla(160, 120);
  tras_pasada(3, [] { empujar(salida()); });
  try {
    pantalla_game_over(*juego);
    FAIL() << "returned";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
}

}  // namespace
}  // namespace brumelio
