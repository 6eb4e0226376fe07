#pragma once
// The test record: its exit replaced by one that throws, so that a test sees
// the shutdown path's status instead of the program ending, and its general
// random generator seeded, so that textures, rats and effects repeat.

#include <cstdint>
#include <memory>

#include "core/estado.hpp"

namespace brumelio::prueba {

// What the replaced exit throws.
struct Salida {
  int codigo;
};

// juego.salir throws Salida{codigo} from now on.
inline void reemplazar_salida(EstadoJuego& juego) {
  juego.salir = [](int codigo) { throw Salida{codigo}; };
}

// A new record whose exit throws Salida, its generator seeded with `semilla`.
inline std::unique_ptr<EstadoJuego> juego_de_prueba(uint64_t semilla = 1) {
  auto j = std::make_unique<EstadoJuego>();
  j->azar.sembrar(semilla);
  reemplazar_salida(*j);
  return j;
}

}  // namespace brumelio::prueba
