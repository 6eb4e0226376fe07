// The start-up up to the full-screen window, on the headless drivers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "game/arranque.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {
namespace {

// This carries the status that the game's exit hook throws, so a test can catch the exit instead
// of ending the process.
struct Salida {
  int codigo;
};

std::unique_ptr<EstadoJuego> record() {
  auto j = std::make_unique<EstadoJuego>();
  // Every exit path of the game goes through salir, so each one surfaces here as a thrown Salida.
  j->salir = [](int c) { throw Salida{c}; };
  return j;
}

// Ends through the shutdown path and returns its status.
int cerrar(EstadoJuego& juego) {
  try {
    terminar(juego, 0);
  } catch (const Salida& s) {
    return s.codigo;
  }
  // -1 means terminar returned without calling the exit hook.
  return -1;
}

TEST(Arranque, AbreTodoHastaLaPantallaCompleta) {
  auto juego = record();
  juego->estado = Estado::LIMPIANDO;  // whatever came before, step 10 sets the start
  juego->nivel = 9;
  abrir_juego(*juego);
  EstadoJuego& j = *juego;
  // With no controller attached, no joystick is opened.
  EXPECT_EQ(j.joystick, nullptr);  // none connected
  EXPECT_TRUE(j.font_grande && j.font_mediana);
  EXPECT_TRUE(j.font_mensajes) << "the first floating text of play would open it, and miss its frame's deadline";
  for (const Sonido* s :
       {&j.sonido_canica, &j.sonido_metal, &j.sonido_eructo, &j.sonido_pum, &j.sonido_vida_extra})
    EXPECT_TRUE(*s);
  // The whistle plays on channel 7 and is already running after start-up.
  EXPECT_EQ(j.canal_silbido, 7);
  EXPECT_TRUE(j.silbido_activo);
  EXPECT_TRUE(j.MENSAJES.empty());
  EXPECT_EQ(j.nivel, 1);
  EXPECT_FALSE(j.ES_BONUS);
  EXPECT_EQ(j.estado, Estado::TITULO);
  EXPECT_EQ(j.TEMBLOR_FRAMES, 0);
  EXPECT_EQ(j.recogedor, nullptr);  // the first game is the title screen's
  EXPECT_TRUE(j.MAPA.empty());
  // The window, switched to the desktop's size.
  ASSERT_NE(j.ventana, nullptr);
  EXPECT_TRUE(j.fullscreen);
  SDL_DisplayMode modo;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &modo), 0);
  // In full screen the screen size follows the desktop's display mode.
  EXPECT_EQ(j.SCREEN_W, modo.w);
  EXPECT_EQ(j.SCREEN_H, modo.h);
  // The game and HUD surfaces keep their fixed widths whatever size the window has.
  EXPECT_EQ(j.surface_game->w, GAME_W);
  EXPECT_EQ(j.surface_hud->w, HUD_W);
  EXPECT_EQ(SDL_GetWindowTitle(j.ventana.get()), std::string());
  EXPECT_EQ(cerrar(j), 0);
}

TEST(Arranque, SoloElPrimerMandoConectado) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 10, 1), 0);
  ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 10, 1), 0);
  // This is read before the game opens anything, so it names the device the game should pick.
  const SDL_JoystickID primero = SDL_JoystickGetDeviceInstanceID(0);
  auto juego = record();
  abrir_juego(*juego);
  ASSERT_NE(juego->joystick, nullptr);
  EXPECT_EQ(SDL_JoystickInstanceID(juego->joystick.get()), primero);
  // The second device has a different id, so matching the first one proves an actual choice.
  EXPECT_NE(SDL_JoystickGetDeviceInstanceID(1), primero);
  EXPECT_EQ(cerrar(*juego), 0);
  // Shutdown releases the controller handle.
  EXPECT_EQ(juego->joystick, nullptr);
}

TEST(Arranque, SinSalidaDeAudioTerminaEnElPasoSieteSinVentana) {
  const char* antes = std::getenv("SDL_AUDIODRIVER");
  const std::string guardado = antes ? antes : "";
  // An audio driver name that does not exist makes opening the audio output fail.
  setenv("SDL_AUDIODRIVER", "no_hay_tal", 1);
  auto juego = record();
  testing::internal::CaptureStderr();
  int codigo = -1;
  try {
    abrir_juego(*juego);
  } catch (const Salida& s) {
    codigo = s.codigo;
  }
  const std::string error = testing::internal::GetCapturedStderr();
  // The variable is restored, or removed if it was unset, so later tests see the environment as it
  // was.
  if (antes)
    setenv("SDL_AUDIODRIVER", guardado.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  // The failure exits with status 1 and names step 7. No window or fonts have been opened by then.
  EXPECT_EQ(codigo, 1);
  EXPECT_NE(error.find("paso 7"), std::string::npos) << error;
  EXPECT_EQ(juego->ventana, nullptr);
  EXPECT_FALSE(juego->font_grande);
}

// With no display SDL falls back on drivers that show nothing; the game
// takes them only when they were asked for by name.
TEST(Arranque, PantallaVisibleSoloConUnControladorQueMuestre) {
  struct Caso {
    const char* driver;
    const char* pedido;
    bool visible;
  };
  // Drivers that show something count whatever was asked for. offscreen and dummy count only when
  // one whole item of the comma list names them: "x11,offscreen" passes, "dummyx" does not. No
  // driver at all is never visible.
  const Caso casos[] = {
      {"x11", nullptr, true},
      {"wayland", nullptr, true},
      {"KMSDRM", "", true},
      {"offscreen", nullptr, false},
      {"offscreen", "", false},
      {"offscreen", "x11", false},
      {"offscreen", "offscreen", true},
      {"offscreen", "x11,offscreen", true},
      {"dummy", nullptr, false},
      {"dummy", "dummy", true},
      {"dummy", "dummyx", false},
      {nullptr, nullptr, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(pantalla_visible(c.driver, c.pedido), c.visible)
        << (c.driver ? c.driver : "(none)") << " asked " << (c.pedido ? c.pedido : "(nothing)");
}

}  // namespace
}  // namespace brumelio
