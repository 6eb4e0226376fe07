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

struct Salida {
  int codigo;
};

// Makes the record with the exit replaced, hands it `reloj`, seeds its
// generator with `semilla` and gives it the test records' fixed maze key (the
// game draws its own, which would give each run other mazes), and runs the
// start-up's steps up to the full-screen display (no intro).
inline std::unique_ptr<brumelio::EstadoJuego> abrir_juego_real(std::unique_ptr<brumelio::Reloj> reloj,
                                                               uint64_t semilla) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto juego = std::make_unique<brumelio::EstadoJuego>();
  juego->salir = [](int c) { throw Salida{c}; };
  juego->reloj = std::move(reloj);
  juego->azar.sembrar(semilla);
  juego->clave_mapa = brumelio::prueba::CLAVE_PRUEBA;
  brumelio::abrir_juego(*juego);
  return juego;
}

}  // namespace programa
