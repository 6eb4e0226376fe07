#pragma once
// The real game in the test's own process, under SDL's dummy drivers: the
// start-up's own steps open everything, every screen is the game's own, and
// the way out throws instead of ending the process.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "comun/juego_prueba.hpp"
#include "game/arranque.hpp"
#include "record/estado.hpp"

namespace programa {

using brumelio::prueba::Salida;

// Makes the test record (the exit replaced, the generator seeded with
// `semilla`, the test records' fixed maze key: the game draws its own, which
// would give each run other mazes), hands it `reloj`, and runs the
// start-up's steps up to the full-screen display (no intro).
inline std::unique_ptr<brumelio::EstadoJuego> abrir_juego_real(std::unique_ptr<brumelio::Reloj> reloj,
                                                               uint64_t semilla) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto juego = brumelio::prueba::juego_de_prueba(semilla);
  juego->reloj = std::move(reloj);
  brumelio::abrir_juego(*juego);
  return juego;
}

}  // namespace programa
