#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/recursos.hpp"
#include "comun/juego_prueba.hpp"
#include "comun/limite.hpp"
#include "comun/memoria_sdl.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {
namespace {

using prueba::Salida;

TEST(Terminar, CierraTodoYSaleConSuCodigo) {
  EstadoJuego juego;
  prueba::reemplazar_salida(juego);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  juego.surface_game.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888));
  // A stand-in whistle: it looks at the flag until it falls. A third of the
  // test's limit is only a guard, so a shutdown that joins without clearing
  // the flag fails here, saying so, instead of hanging.
  std::atomic<bool> hilo_vio_fin{false};
  juego.silbido_activo = true;
  juego.hilo_silbido = std::thread([&] {
    const auto limite = std::chrono::steady_clock::now() + prueba::guarda(1.0 / 3);
    while (juego.silbido_activo && std::chrono::steady_clock::now() < limite) SDL_Delay(1);
    hilo_vio_fin = !juego.silbido_activo;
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

int hilos_del_proceso() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// The threads of the process once every joined one has left /proc, which
// the kernel does a moment after the join returns; a minute only guards
// against threads that never go, and then gives the count that stays.
int hilos_tras_salir(int esperados) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int n = hilos_del_proceso();
  while (n > esperados && std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    n = hilos_del_proceso();
  }
  return n;
}

// SDL's own allocations, counted: whatever SDL frees after the shutdown path
// has run was alive past SDL_Quit.
TEST(Terminar, NadaDeSdlSobreviveAlCierre) {
  long liberadas_tarde = 0;
  const int hilos_antes = hilos_del_proceso();
  {
    prueba::MemoriaSdl memoria;
    auto juego = std::make_unique<EstadoJuego>();
    prueba::reemplazar_salida(*juego);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();

    // Every actor with a canvas drawn once, a floating text, a note, and the
    // scaler's workers started by a frame.
    auto vista = dib::new_opaque(200, 200);
    juego->MAPA = Mapa(5, std::vector<uint8_t>(5, CELDA_PASILLO));
    juego->recogedor = std::make_unique<Recogedor>();
    juego->recogedor->invulnerable = 0;
    juego->recogedor->draw(*juego, vista.get(), 0, 0);
    const std::vector<Celda> ruta{{1, 1}, {1, 2}};
    juego->conejo = std::make_unique<Conejo>(ruta, 1);
    juego->conejo->draw(vista.get(), 0, 0);
    juego->ratas.push_back(std::make_unique<Rata>(*juego, 1, ruta));
    juego->ratas.back()->draw(vista.get(), 0, 0);
    juego->NOTAS.emplace_back(juego->azar, 20, 20);
    juego->NOTAS.back().draw(vista.get());
    juego->MENSAJES.emplace_back(*juego, "VIDA EXTRA", 50, 50);
    // The screens' font cache and the top-ten panel kept between frames.
    juego->fuentes[{"Nunito-Black.ttf", 60}].reset(
        TTF_OpenFont(resource_path("Nunito-Black.ttf").c_str(), 60));
    ASSERT_NE(juego->fuentes.begin()->second, nullptr) << TTF_GetError();
    juego->panel_records.panel = dib::new_alpha(600, 420);
    auto grande = dib::new_opaque(1920, 1080);
    juego->escalador.scale_onto(vista.get(), grande.get(), {0, 0, 1920, 1080});
    ASSERT_GT(hilos_del_proceso(), hilos_antes)
        << "the scaler started no worker; the check below proves nothing";

    try {
      terminar(*juego, 0);
    } catch (const Salida& s) {
      EXPECT_EQ(s.codigo, 0);
    }
    EXPECT_EQ(hilos_tras_salir(hilos_antes), hilos_antes) << "the scaler's workers outlive the shutdown";
    vista.reset();  // the test's own surfaces are not the game's
    grande.reset();
    const long antes = memoria.liberaciones();
    juego.reset();
    liberadas_tarde = memoria.liberaciones() - antes;
  }
  EXPECT_EQ(liberadas_tarde, 0) << "SDL memory freed after SDL_Quit";
}

TEST(Terminar, UnFalloSaleConUno) {
  EstadoJuego juego;
  prueba::reemplazar_salida(juego);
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
