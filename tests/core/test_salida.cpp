/*
 * Checks that terminar ends the whistle thread, frees the game surface and shuts video down before
 * exiting with its code, and that fallo_fatal prints its message and exits with 1, with exits
 * routed through juego.salir.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/estado.hpp"
#include "core/salida.hpp"

namespace brumelio {
namespace {

// Thrown by the replaced salir, so an exit returns control to the test with its code.
struct Salida {
  int codigo;
};

TEST(Terminar, CierraTodoYSaleConSuCodigo) {
  EstadoJuego juego;
  juego.salir = [](int c) { throw Salida{c}; };
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  juego.surface_game.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888));
  std::atomic<bool> hilo_vio_fin{false};
  juego.silbido_activo = true;
  // Spins until silbido_activo turns false; hilo_vio_fin then shows terminar cleared the flag
  // before the thread was joined.
  juego.hilo_silbido = std::thread([&] {
    while (juego.silbido_activo) SDL_Delay(1);
    hilo_vio_fin = true;
  });
  try {
    terminar(juego, 0);
    FAIL() << "terminar returned";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  EXPECT_TRUE(hilo_vio_fin);
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_EQ(juego.surface_game, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(Terminar, UnFalloSaleConUno) {
  EstadoJuego juego;
  juego.salir = [](int c) { throw Salida{c}; };
  testing::internal::CaptureStderr();
  try {
    fallo_fatal(juego, "no se pudo abrir algo");
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no se pudo abrir algo"), std::string::npos);
}

}  // namespace
}  // namespace brumelio
