#pragma once
// The test record: its exit replaced by one that throws, so that a test sees
// the shutdown path's status instead of the program ending, and its general
// random generator and its maze key fixed, so that mazes, textures, rats and
// effects repeat from run to run.

#include <cstdint>
#include <memory>

#include "record/estado.hpp"

namespace brumelio::prueba {

// The maze key of every test record: the game draws its own at start-up,
// which would give each run of a test other mazes.
inline constexpr ClaveSip CLAVE_PRUEBA{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

// What the replaced exit throws.
struct Salida {
  int codigo;
};

// juego.salir throws Salida{codigo} from now on.
inline void reemplazar_salida(EstadoJuego& juego) {
  juego.salir = [](int codigo) { throw Salida{codigo}; };
}

// A new record whose exit throws Salida, its generator seeded with `semilla`
// and its maze key CLAVE_PRUEBA.
inline std::unique_ptr<EstadoJuego> juego_de_prueba(uint64_t semilla = 1) {
  auto j = std::make_unique<EstadoJuego>();
  j->azar.sembrar(semilla);
  j->clave_mapa = CLAVE_PRUEBA;
  reemplazar_salida(*j);
  return j;
}

}  // namespace brumelio::prueba
