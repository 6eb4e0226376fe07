// The screen toolkit: batches, controller decoding, the letterboxed canvas,
// the translucent layer, the pace of a loop and the font cache.

#include "screens/comun.hpp"

#include <gtest/gtest.h>

#include "comun/pantalla_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {
namespace {

using prueba::ConPantalla;
using prueba::empujar;
using prueba::Salida;

// A surface whose every pixel differs from its neighbours, to show any shift.
SuperficiePtr degradado(int w, int h) {
  auto s = dib::new_opaque(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dib::set_pixel(s.get(), x, y, {Uint8(x * 7), Uint8(y * 5), Uint8(x + y)});
  return s;
}

bool iguales(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (!(dib::get_pixel(a, x, y) == dib::get_pixel(b, x, y))) return false;
  return true;
}

using Comun = ConPantalla;

TEST_F(Comun, ElLoteTomaLaColaEnOrdenSinRepeticiones) {
  empujar(prueba::tecla(SDLK_a));
  empujar(prueba::tecla(SDLK_b, true));  // a held key's repeat
  empujar(prueba::boton(3));
  empujar(prueba::tecla(SDLK_c));
  empujar(prueba::salida());
  std::vector<Uint32> tipos;
  std::vector<SDL_Keycode> teclas;
  for (const SDL_Event& e : tomar_eventos()) {
    if (e.type == SDL_WINDOWEVENT) continue;  // the dummy display's own
    tipos.push_back(e.type);
    if (e.type == SDL_KEYDOWN) teclas.push_back(e.key.keysym.sym);
  }
  EXPECT_EQ(tipos, (std::vector<Uint32>{SDL_KEYDOWN, SDL_JOYBUTTONDOWN, SDL_KEYDOWN, SDL_QUIT}));
  EXPECT_EQ(teclas, (std::vector<SDL_Keycode>{SDLK_a, SDLK_c}));
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_JOYBUTTONDOWN), 0)
      << "the batch left events in the queue";
}

TEST(Mando, EjeConUmbralesEstrictos) {
  const struct {
    Sint16 crudo;
    int paso;
  } casos[] = {{-32768, -1}, {-16384, -1}, {-16383, 0}, {0, 0}, {16383, 0}, {16384, 1}, {32767, 1}};
  for (const auto& c : casos) EXPECT_EQ(paso_eje(c.crudo), c.paso) << c.crudo;
  EXPECT_DOUBLE_EQ(valor_eje(32767), 1.0);
  EXPECT_DOUBLE_EQ(valor_eje(16384), 16384.0 / 32767.0);
}

TEST(Mando, TablaDelHat) {
  // SDL's hat bits: up 1, right 2, down 4, left 8; y is 1 for up.
  const struct {
    Uint8 valor;
    PosicionHat pos;
  } casos[] = {
      {SDL_HAT_CENTERED, {0, 0}},
      {SDL_HAT_UP, {0, 1}},
      {SDL_HAT_DOWN, {0, -1}},
      {SDL_HAT_LEFT, {-1, 0}},
      {SDL_HAT_RIGHT, {1, 0}},
      {SDL_HAT_LEFTUP, {-1, 1}},
      {SDL_HAT_RIGHTUP, {1, 1}},
      {SDL_HAT_LEFTDOWN, {-1, -1}},
      {SDL_HAT_RIGHTDOWN, {1, -1}},
      {5, {0, 0}},
      {10, {0, 0}},
      {15, {0, 0}},
      {255, {0, 0}},
  };
  for (const auto& c : casos) EXPECT_EQ(leer_hat(c.valor), c.pos) << int(c.valor);
}

TEST_F(Comun, UnMandoQueNoSePuedeLeerEstaCentrado) {
  EXPECT_EQ(abrir_primer_mando(), nullptr);  // none connected
  EXPECT_EQ(eje_mando(nullptr, 1), 0.0);
  EXPECT_EQ(hat_mando(nullptr, 0), PosicionHat{});

  // A controller with two axes, no hat.
  const int indice = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
  ASSERT_GE(indice, 0) << SDL_GetError();
  {
    MandoPtr mando = abrir_primer_mando();
    ASSERT_NE(mando, nullptr);
    MandoPtr otro = abrir_primer_mando();
    EXPECT_EQ(otro.get(), mando.get()) << "one device, opened twice";
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(mando.get(), 1, 16384), 0) << SDL_GetError();
    SDL_JoystickUpdate();
    EXPECT_DOUBLE_EQ(eje_mando(mando.get(), 1), 16384.0 / 32767.0);
    EXPECT_EQ(eje_mando(mando.get(), 2), 0.0);  // no third axis
    EXPECT_EQ(eje_mando(mando.get(), -1), 0.0);
    EXPECT_EQ(hat_mando(mando.get(), 0), PosicionHat{});  // no hat
  }
  EXPECT_EQ(SDL_JoystickDetachVirtual(indice), 0);
}

TEST(Encuadre, LienzoCentradoYTruncado) {
  const struct {
    int rw, rh, lw, lh;
    Encuadre e;
  } casos[] = {
      {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},   // the running game: nothing to do
      {1920, 1080, 1008, 672, {150, 0, 1620, 1080}},  // bars at both sides
      {1366, 768, 1008, 672, {107, 0, 1152, 768}},
      {1008, 672, 1920, 1080, {0, 52, 1008, 567}},  // bars above and below
      {3840, 2160, 1920, 1080, {0, 0, 3840, 2160}},
      {1921, 1080, 1920, 1080, {0, 0, 1920, 1080}},  // the odd column left over at the right
  };
  for (const auto& c : casos)
    EXPECT_EQ(encuadre_lienzo(c.rw, c.rh, c.lw, c.lh), c.e)
        << c.rw << "x" << c.rh << " " << c.lw << "x" << c.lh;
  EXPECT_EQ(encuadre_lienzo(1920, 1080, 0, 672), Encuadre{});
}

// The canvas lands as dib::scale then dib::blit would put it, bars untouched.
TEST_F(Comun, ElLienzoSeVuelcaComoEscalarYMezclar) {
  for (const bool alfa : {true, false}) {
    for (const SDL_Point tam : {SDL_Point{64, 48}, SDL_Point{40, 30}, SDL_Point{50, 20}}) {
      auto pantalla = degradado(64, 48);
      SuperficiePtr lienzo = alfa ? dib::new_alpha(tam.x, tam.y) : dib::new_opaque(tam.x, tam.y);
      auto dibujo = degradado(tam.x, tam.y);
      dib::blit(dibujo.get(), lienzo.get(), {0, 0});
      if (alfa) {
        dib::rect(lienzo.get(), {0, 0, 0, 0}, {0, 0, 10.0, double(tam.y)});       // see-through strip
        dib::rect(lienzo.get(), {0, 0, 0, 180}, {12, 2, 20, double(tam.y - 4)});  // translucent block
      }
      auto esperado = dib::copy(pantalla.get());
      const Encuadre e = encuadre_lienzo(64, 48, tam.x, tam.y);
      auto escalado = dib::scale(lienzo.get(), e.w, e.h);
      dib::blit(escalado.get(), esperado.get(), {double(e.x), double(e.y)});

      Letterbox lb;
      lb.volcar(*juego, pantalla.get(), lienzo.get());
      EXPECT_TRUE(iguales(pantalla.get(), esperado.get())) << alfa << " " << tam.x << "x" << tam.y;
      if (alfa && tam.x == 64) {
        // Telling where the canvas holds anything changes no pixel.
        auto otra = degradado(64, 48);
        const SDL_Rect usado{10, 0, 54, 48};
        lb.volcar(*juego, otra.get(), lienzo.get(), &usado);
        EXPECT_TRUE(iguales(otra.get(), esperado.get()));
      }
    }
  }
}

TEST_F(Comun, LaCapaEsUnaSuperficieLlenaMezclada) {
  const struct {
    Color color;
    SDL_Rect zona;
  } casos[] = {
      {{0, 0, 0, 180}, {0, 0, 64, 48}},
      {{255, 200, 50, 77}, {-5, 40, 30, 30}},  // partly outside: clipped
      {{0, 0, 0, 180}, {60, -3, 10, 10}},
      {{10, 20, 30, 0}, {0, 0, 64, 48}},  // alpha 0 changes nothing
  };
  CapaTranslucida capa;  // one layer, several colours, sizes and targets
  for (const bool alfa : {false, true})
    for (const auto& c : casos) {
      auto s = degradado(64, 48);
      if (alfa) {
        // A target with its own alpha: half see-through on the left.
        auto a = dib::new_alpha(64, 48);
        dib::blit(s.get(), a.get(), {0, 0});
        dib::rect(a.get(), {90, 30, 200, 120}, {0, 0, 32, 48});
        s = std::move(a);
      }
      auto esperado = dib::copy(s.get());
      auto llena = dib::new_alpha(c.zona.w, c.zona.h);
      dib::fill(llena.get(), c.color);
      dib::blit(llena.get(), esperado.get(), {double(c.zona.x), double(c.zona.y)});
      capa.mezclar(s.get(), c.color, c.zona);
      EXPECT_TRUE(iguales(s.get(), esperado.get())) << alfa << " " << c.zona.x << "," << c.zona.y;
    }
}

TEST_F(Comun, ElRitmoEsperaCadaSesentavoDeSegundo) {
  Ritmo ritmo(*juego);
  for (int i = 1; i <= 60; ++i) {
    const uint32_t antes = reloj->ahora;
    ritmo.esperar();
    EXPECT_GE(reloj->ahora - antes, 16u) << "pass " << i << " did not wait";
  }
  EXPECT_EQ(reloj->ahora, 1000u);  // 60 passes, one second, no drift
  reloj->ahora += 40;              // a slow pass: no wait on top of it
  const int esperas = reloj->esperas;
  ritmo.esperar();
  EXPECT_EQ(reloj->esperas, esperas);
}

TEST_F(Comun, LasFuentesSeAbrenUnaVezPorTamano) {
  TTF_Font* a = fuente(*juego, "FiraMono-regular.ttf", 26);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(fuente(*juego, "FiraMono-regular.ttf", 26), a);
  EXPECT_NE(fuente(*juego, "FiraMono-regular.ttf", 41), a);
  EXPECT_EQ(TTF_FontHeight(fuente(*juego, "Nunito-Black.ttf", 60)),
            TTF_FontHeight(abrir_fuente(*juego, "Nunito-Black.ttf", 60).get()));
  EXPECT_EQ(juego->fuentes.size(), 3u);
}

TEST_F(Comun, UnaFuenteQueFaltaTerminaConUnoNombrandola) {
  fuente(*juego, "FiraMono-regular.ttf", 26);
  testing::internal::CaptureStderr();
  try {
    fuente(*juego, "no-existe.ttf", 26);
    ADD_FAILURE() << "a missing font did not end the program";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no-existe.ttf"), std::string::npos) << err;
  EXPECT_TRUE(juego->fuentes.empty()) << "the shutdown path left fonts open";
  EXPECT_EQ(TTF_WasInit(), 0);
}

}  // namespace
}  // namespace brumelio
