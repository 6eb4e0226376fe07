// The two menus on the shared panel: input through the SDL queue, the grade
// table, the pause's answers, the picture at 1920 x 1080, and the way out.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "comun/limite.hpp"
#include "comun/pantalla_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "screens/menu_dificultad.hpp"
#include "screens/panel_menu.hpp"
#include "screens/pausa.hpp"

namespace brumelio {
namespace {

using prueba::boton;
using prueba::ConPantalla;
using prueba::eje;
using prueba::empujar;
using prueba::hat;
using prueba::raton;
using prueba::Salida;
using prueba::tecla;

constexpr std::array<std::string_view, 6> SEIS{"A", "B", "C", "D", "E", "F"};
constexpr MenuPanel CON_ESCAPE{"T", SEIS, 450, 360, 110, true};
constexpr MenuPanel SIN_ESCAPE{"T", SEIS, 450, 360, 110, false};

bool queda_en_la_cola(Uint32 tipo) {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, tipo, tipo) > 0;
}

// ---- input, on the shared panel ----

using Menus = ConPantalla;

// One batch waiting when the menu opens: it is handled before anything is
// drawn, and a confirmation or Escape ends it there.
TEST_F(Menus, EntradasDeUnLote) {
  const struct {
    const char* que;
    int desde;
    std::vector<SDL_Event> lote;
    std::optional<int> respuesta;
  } casos[] = {
      {"up from the first wraps to the last", 0, {tecla(SDLK_UP), tecla(SDLK_RETURN)}, 5},
      {"down from the last wraps to the first", 5, {tecla(SDLK_DOWN), tecla(SDLK_RETURN)}, 0},
      {"W and S", 2, {tecla(SDLK_w), tecla(SDLK_w), tecla(SDLK_s), tecla(SDLK_SPACE)}, 1},
      {"round the whole list",
       2,
       {tecla(SDLK_UP), tecla(SDLK_UP), tecla(SDLK_UP), tecla(SDLK_UP), tecla(SDLK_UP), tecla(SDLK_UP),
        tecla(SDLK_UP), tecla(SDLK_RETURN)},
       1},
      {"stick up at raw -16384", 2, {eje(1, -16384), tecla(SDLK_RETURN)}, 1},
      {"stick down at raw 16384", 2, {eje(1, 16384), tecla(SDLK_RETURN)}, 3},
      {"stick at raw 16383 is still", 2, {eje(1, 16383), tecla(SDLK_RETURN)}, 2},
      {"stick at raw -16383 is still", 2, {eje(1, -16383), tecla(SDLK_RETURN)}, 2},
      {"stick at -32768", 2, {eje(1, -32768), tecla(SDLK_RETURN)}, 1},
      {"no latch: every report past the threshold steps",
       2,
       {eje(1, 20000), eje(1, 30000), eje(1, 32767), tecla(SDLK_RETURN)},
       5},
      {"axis 0 does nothing", 2, {eje(0, 32767), eje(0, -32768), tecla(SDLK_RETURN)}, 2},
      {"axis 2 does nothing", 2, {eje(2, 32767), tecla(SDLK_RETURN)}, 2},
      {"hat up", 2, {hat(SDL_HAT_UP), tecla(SDLK_RETURN)}, 1},
      {"hat up-left", 2, {hat(SDL_HAT_LEFTUP), tecla(SDLK_RETURN)}, 1},
      {"hat up-right", 2, {hat(SDL_HAT_RIGHTUP), tecla(SDLK_RETURN)}, 1},
      {"hat down", 2, {hat(SDL_HAT_DOWN), tecla(SDLK_RETURN)}, 3},
      {"hat down-left", 2, {hat(SDL_HAT_LEFTDOWN), tecla(SDLK_RETURN)}, 3},
      {"hat down-right", 2, {hat(SDL_HAT_RIGHTDOWN), tecla(SDLK_RETURN)}, 3},
      {"hat left, right, centred",
       2,
       {hat(SDL_HAT_LEFT), hat(SDL_HAT_RIGHT), hat(SDL_HAT_CENTERED), tecla(SDLK_RETURN)},
       2},
      {"any hat of any controller", 2, {hat(SDL_HAT_UP, 3), tecla(SDLK_RETURN)}, 1},
      {"button 0 confirms", 4, {boton(0)}, 4},
      {"button 7 confirms", 1, {boton(7)}, 1},
      {"button 15 confirms after a move", 2, {tecla(SDLK_DOWN), boton(15)}, 3},
      {"keypad Enter does nothing", 2, {tecla(SDLK_KP_ENTER), tecla(SDLK_DOWN), tecla(SDLK_RETURN)}, 3},
      {"other keys do nothing",
       2,
       {tecla(SDLK_LEFT), tecla(SDLK_RIGHT), tecla(SDLK_a), raton(), tecla(SDLK_RETURN)},
       2},
      {"a repeated arrow does nothing", 2, {tecla(SDLK_DOWN, true), tecla(SDLK_RETURN)}, 2},
      {"a repeated Return does nothing",
       2,
       {tecla(SDLK_RETURN, true), tecla(SDLK_UP), tecla(SDLK_RETURN)},
       1},
      {"Escape leaves", 2, {tecla(SDLK_ESCAPE), tecla(SDLK_DOWN), tecla(SDLK_RETURN)}, std::nullopt},
      {"Return before Escape: Return", 2, {tecla(SDLK_RETURN), tecla(SDLK_ESCAPE)}, 2},
      {"Return before a quit request: the quit is lost", 2, {tecla(SDLK_RETURN), prueba::salida()}, 2},
  };
  abrir_pantalla(1920, 1080, {10, 20, 30});
  for (const auto& c : casos) {
    for (const SDL_Event& e : c.lote) empujar(e);
    EXPECT_EQ(correr_menu(*juego, CON_ESCAPE, c.desde), c.respuesta) << c.que;
    EXPECT_EQ(reloj->esperas, 0) << c.que << ": a pass was drawn before the answer";
    EXPECT_EQ(dib::get_pixel(juego->screen, 960, 540), (Color{10, 20, 30})) << c.que << ": drawn";
    EXPECT_FALSE(queda_en_la_cola(SDL_KEYDOWN) || queda_en_la_cola(SDL_QUIT)) << c.que << ": rest kept";
  }
}

// Moves in one pass, the answer in a later one: the highlight is carried.
TEST_F(Menus, LaSeleccionPasaDeUnaPasadaALaSiguiente) {
  abrir_pantalla(1920, 1080);
  empujar(tecla(SDLK_DOWN));
  empujar(tecla(SDLK_ESCAPE));  // ignored where Escape does not leave
  tras_pasada(1, [] { empujar(eje(1, -32768)); });
  tras_pasada(2, [] { empujar(hat(SDL_HAT_RIGHTDOWN)); });
  tras_pasada(3, [] { empujar(tecla(SDLK_DOWN)); });
  tras_pasada(4, [] { empujar(boton(9)); });
  EXPECT_EQ(correr_menu(*juego, SIN_ESCAPE, 0), 2);
  EXPECT_EQ(reloj->esperas, 4);
  // Each pass waited its 1/60 s: the loop never spins.
  EXPECT_GE(reloj->ahora, 4u * 16u);
}

// A controller plugged in: the menu opens it itself, and a real press on
// it confirms through the joystick API.
TEST_F(Menus, ElMandoConectadoSeAbreYConfirma) {
  const int indice = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
  ASSERT_GE(indice, 0) << SDL_GetError();
  abrir_pantalla(1920, 1080);
  bool abierto = false;
  tras_pasada(1, [&] {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice));
    abierto = j != nullptr;
    if (!j) {
      empujar(tecla(SDLK_RETURN));
      return;
    }
    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_DOWN);
  });
  tras_pasada(2, [&] {
    if (SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice)))
      SDL_JoystickSetVirtualButton(j, 5, SDL_PRESSED);
  });
  EXPECT_EQ(correr_menu(*juego, SIN_ESCAPE, 0), 1);
  EXPECT_TRUE(abierto) << "the menu did not open controller 0";
  EXPECT_EQ(SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice)), nullptr)
      << "the menu's controller handle outlived it";
  EXPECT_EQ(SDL_JoystickDetachVirtual(indice), 0);
}

// ---- the pause menu ----

TEST_F(Menus, RespuestasDeLaPausa) {
  const struct {
    std::vector<SDL_Event> lote;
    const char* respuesta;
  } casos[] = {
      {{tecla(SDLK_RETURN)}, "continuar"},
      {{tecla(SDLK_SPACE)}, "continuar"},
      {{boton(7)}, "continuar"},  // the button that opened it
      {{boton(6)}, "continuar"},
      {{tecla(SDLK_DOWN), tecla(SDLK_RETURN)}, "menu"},
      {{tecla(SDLK_UP), tecla(SDLK_RETURN)}, "menu"},
      {{tecla(SDLK_DOWN), tecla(SDLK_DOWN), tecla(SDLK_RETURN)}, "continuar"},
      {{tecla(SDLK_UP), tecla(SDLK_UP), boton(0)}, "continuar"},
      {{eje(1, 32767), eje(1, 32767), eje(1, 32767), tecla(SDLK_RETURN)}, "menu"},
      {{hat(SDL_HAT_RIGHTUP), tecla(SDLK_RETURN)}, "menu"},
      {{hat(SDL_HAT_RIGHT), tecla(SDLK_RETURN)}, "continuar"},
      {{tecla(SDLK_RETURN), tecla(SDLK_ESCAPE)}, "continuar"},  // the Escape is lost with the batch
  };
  abrir_pantalla(1920, 1080);
  for (const auto& c : casos) {
    for (const SDL_Event& e : c.lote) empujar(e);
    EXPECT_EQ(pausa(*juego), c.respuesta);
    EXPECT_FALSE(queda_en_la_cola(SDL_KEYDOWN));
  }
}

TEST_F(Menus, EscapeNoCierraLaPausa) {
  abrir_pantalla(1920, 1080);
  empujar(tecla(SDLK_ESCAPE));
  tras_pasada(1, [] { empujar(tecla(SDLK_ESCAPE)); });
  tras_pasada(2, [] { empujar(tecla(SDLK_DOWN)); });
  tras_pasada(3, [] { empujar(tecla(SDLK_RETURN)); });
  EXPECT_EQ(pausa(*juego), "menu");
  EXPECT_EQ(reloj->esperas, 3);
}

// ---- the difficulty menu ----

struct Grado {
  const char* texto;
  int ratas_iniciales, modo_extremo;
};
constexpr Grado GRADOS[] = {{"MUY FÁCIL", 1, 0}, {"FÁCIL", 1, 1},       {"NORMAL", 1, 2},
                            {"DIFÍCIL", 3, 1},   {"MUY DIFÍCIL", 5, 2}, {"EXTREMO", 7, 3}};

TEST(AplicarDificultad, LaTablaTalCual) {
  for (int sel = 0; sel < 6; ++sel) {
    EstadoJuego juego;
    aplicar_dificultad(juego, sel);
    EXPECT_EQ(juego.DIFICULTAD, Dificultad{sel});
    EXPECT_EQ(juego.ratas_iniciales, GRADOS[sel].ratas_iniciales) << sel;
    EXPECT_EQ(juego.modo_extremo, GRADOS[sel].modo_extremo) << sel;
    EXPECT_EQ(juego.MODO_RECORD, "NORMAL") << "the label is the menu's to write";
  }
  EstadoJuego juego;
  aplicar_dificultad(juego, 4);
  aplicar_dificultad(juego, 9);  // no grade: only the answer changes
  EXPECT_EQ(juego.DIFICULTAD, Dificultad{9});
  EXPECT_EQ(juego.ratas_iniciales, 5);
  EXPECT_EQ(juego.modo_extremo, 2);
}

// Each grade, highlighted from where the menu opens and confirmed: the
// settings, the label and a new game. One game built per grade.
TEST_F(Menus, CadaGradoEmpiezaUnaPartida) {
  abrir_pantalla(1008, 672);
  for (int sel = 0; sel < 6; ++sel) {
    juego->DIFICULTAD = std::string("SEMBRANDO");  // what the title keeps after a game
    juego->recogedor.reset();
    juego->nivel = 9;
    for (int i = 2; i < sel; ++i) empujar(tecla(SDLK_DOWN));
    for (int i = sel; i < 2; ++i) empujar(tecla(SDLK_UP));
    empujar(sel % 2 ? tecla(SDLK_RETURN) : boton(3));
    const std::optional<std::string> r = menu_dificultad(*juego);
    EXPECT_EQ(r, "SEMBRANDO") << sel;
    EXPECT_EQ(juego->DIFICULTAD, Dificultad{sel});
    EXPECT_EQ(juego->ratas_iniciales, GRADOS[sel].ratas_iniciales);
    EXPECT_EQ(juego->modo_extremo, GRADOS[sel].modo_extremo);
    EXPECT_EQ(juego->MODO_RECORD, GRADOS[sel].texto);
    ASSERT_NE(juego->recogedor, nullptr) << "no game was started";
    EXPECT_EQ(juego->recogedor->score, 0);
    EXPECT_EQ(juego->recogedor->vidas, 3);
    EXPECT_EQ(juego->nivel, 1);
    EXPECT_FALSE(juego->MAPA.empty());
    // The speed grade as the rats read it: "DIFÍCIL" slower than "NORMAL".
    const Rata rata(*juego, 1, std::vector<Celda>{{1, 1}});
    const double factor[] = {1.0, 1.5, 2.0, 1.5, 2.0, 2.5};
    EXPECT_DOUBLE_EQ(rata.vel, 1.0 * factor[sel]) << GRADOS[sel].texto;
  }
}

TEST_F(Menus, LaPrimeraSeleccion) {
  const struct {
    Dificultad dificultad;
    int esperada;
  } casos[] = {
      {Dificultad{0}, 0}, {Dificultad{5}, 5},  {Dificultad{2}, 2}, {Dificultad{std::string("SEMBRANDO")}, 2},
      {Dificultad{}, 2},  {Dificultad{-1}, 2}, {Dificultad{6}, 2},  // no grade: "NORMAL"
  };
  abrir_pantalla(1008, 672);
  for (const auto& c : casos) {
    // Escape answers at once; the highlight shows in the first pass's picture.
    juego->DIFICULTAD = c.dificultad;
    tras_pasada(1, [] { empujar(tecla(SDLK_ESCAPE)); });
    reloj->esperas = 0;
    dib::fill(juego->screen, {0, 0, 0});
    EXPECT_EQ(menu_dificultad(*juego), std::nullopt);
    // The highlighted row is the yellow one: rows start 110 + 40 i below
    // the panel's top, at 156 + 110 on a 1008 x 672 display.
    int amarilla = -1;
    for (int i = 0; i < 6; ++i)
      for (int y = 266 + 40 * i; y < 266 + 40 * i + 30; ++y)
        for (int x = 300; x < 708; ++x)
          if (dib::get_pixel(juego->screen, x, y) == Color{255, 255, 0}) amarilla = i;
    EXPECT_EQ(amarilla, c.esperada);
  }
}

TEST_F(Menus, EscapeNoCambiaNada) {
  abrir_pantalla(1008, 672);
  juego->DIFICULTAD = 4;
  juego->ratas_iniciales = 5;
  juego->modo_extremo = 2;
  juego->MODO_RECORD = "MUY DIFÍCIL";
  for (const SDL_Event& e : {tecla(SDLK_DOWN), tecla(SDLK_ESCAPE), tecla(SDLK_RETURN)}) empujar(e);
  EXPECT_EQ(menu_dificultad(*juego), std::nullopt);
  EXPECT_EQ(juego->DIFICULTAD, Dificultad{4});
  EXPECT_EQ(juego->ratas_iniciales, 5);
  EXPECT_EQ(juego->modo_extremo, 2);
  EXPECT_EQ(juego->MODO_RECORD, "MUY DIFÍCIL");
  EXPECT_EQ(juego->recogedor, nullptr) << "a game was started";
  EXPECT_TRUE(juego->MAPA.empty());
}

// ---- the way out ----

// A quit request two passes in, while the whistle plays: the whistle
// thread is stopped and joined, everything is closed, and the status is 0.
void salir_desde(EstadoJuego& juego, const std::function<void()>& menu) {
  // A stand-in whistle: it looks at the flag until it falls (a share of the
  // test's limit is only a guard, so a way out that never clears it fails
  // instead of hanging).
  std::atomic<bool> silbido_terminado{false};
  juego.silbido_activo = true;
  const auto hasta = std::chrono::steady_clock::now() + prueba::guarda(0.25);
  juego.hilo_silbido = std::thread([&juego, &silbido_terminado, hasta] {
    while (juego.silbido_activo && std::chrono::steady_clock::now() < hasta) SDL_Delay(1);
    silbido_terminado = !juego.silbido_activo;
  });
  empujar(tecla(SDLK_DOWN));
  try {
    menu();
    ADD_FAILURE() << "the menu returned after a quit request";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  EXPECT_TRUE(silbido_terminado) << "the whistle thread was not stopped first";
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_TRUE(juego.fuentes.empty());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(juego.recogedor, nullptr);
}

TEST_F(Menus, UnaSalidaEnLaPausaTerminaConCero) {
  abrir_pantalla(1008, 672);
  tras_pasada(2, [] { empujar(prueba::salida()); });
  salir_desde(*juego, [this] { pausa(*juego); });
}

TEST_F(Menus, UnaSalidaEnElMenuDeDificultadTerminaConCero) {
  abrir_pantalla(1008, 672);
  tras_pasada(2, [] { empujar(prueba::salida()); });
  salir_desde(*juego, [this] { menu_dificultad(*juego); });
}

}  // namespace
}  // namespace brumelio
