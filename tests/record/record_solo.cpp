// A program linked to the record's library alone: no actor, sound, screen,
// title or start-up code. That it links is the main check; the cases say
// what a record made without the start-up is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "comun/juego_prueba.hpp"
#include "comun/limite.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "record/tabla_records.hpp"

namespace brumelio {
namespace {

TEST(RecordSolo, SeHaceYSeAcabaSinNadaDeArriba) {
  auto juego = prueba::juego_de_prueba();
  EstadoJuego* j = juego.get();

  // The sound seam is the mixer's own, and with the mixer closed it plays
  // and halts nothing.
  ASSERT_TRUE(j->altavoz.reproducir && j->altavoz.callar);
  j->altavoz.reproducir(j->sonido_canica);
  j->altavoz.callar(j->canal_silbido);

  // The way out and the top-ten table belong to the record too.
  registrar_highscore(*j, "ABC", 100, 2);
  EXPECT_TRUE(es_record_top10(*j, 1)) << "nine places left";
  testing::internal::CaptureStderr();
  int codigo = -1;
  try {
    fallo_fatal(*j, "sin pantalla");
  } catch (const prueba::Salida& s) {
    codigo = s.codigo;
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, 1);

  // A whistle still playing is stopped by the record's end, before anything
  // it reads is gone. A third of the test's limit is only a guard, so an end
  // that joins without lowering the flag fails here, saying so, instead of
  // hanging.
  std::atomic<bool> acabado{false};
  j->silbido_activo = true;
  j->hilo_silbido = std::thread([j, &acabado] {
    const auto limite = std::chrono::steady_clock::now() + prueba::guarda(1.0 / 3);
    while (j->silbido_activo && std::chrono::steady_clock::now() < limite) SDL_Delay(1);
    acabado = !j->silbido_activo;
  });
  juego.reset();
  EXPECT_TRUE(acabado);
}

// Play's screens are the start-up's to plug in. Called on a record without
// them, each ends the program through the fatal-failure path with status 1,
// naming itself, rather than throwing far from the cause.
TEST(RecordSolo, UnaPantallaSinEnchufarSaleConUnoYSuNombre) {
  struct Caso {
    const char* nombre;
    void (*llamar)(EstadoJuego&);
  };
  const Caso casos[] = {
      {"pausa", [](EstadoJuego& j) { j.pantallas.pausa(j); }},
      // No collector can be made here; the stand-in is never read.
      {"muerte", [](EstadoJuego& j) { j.pantallas.muerte(j, reinterpret_cast<Recogedor&>(j)); }},
      {"resumen", [](EstadoJuego& j) { j.pantallas.resumen(j, 1, 0, 3); }},
      {"iniciales", [](EstadoJuego& j) { j.pantallas.iniciales(j, true); }},
      {"titulo", [](EstadoJuego& j) { j.pantallas.titulo(j); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto juego = prueba::juego_de_prueba();
    int codigo = -1;
    testing::internal::CaptureStderr();
    try {
      c.llamar(*juego);
    } catch (const prueba::Salida& s) {
      codigo = s.codigo;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "threw " << e.what() << " instead of ending the program";
    }
    const std::string dicho = testing::internal::GetCapturedStderr();
    EXPECT_EQ(codigo, 1);
    EXPECT_NE(dicho.find(std::string("'") + c.nombre + "'"), std::string::npos) << dicho;
  }
}

}  // namespace
}  // namespace brumelio
