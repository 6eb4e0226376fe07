#pragma once
// Helpers of the level-look tests.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/estado.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::prueba {

// What a replaced exit throws, so that a test sees the shutdown path's status.
struct Salida {
  int codigo;
};

// A game record seeded for repeatable textures, whose exit throws Salida.
inline std::unique_ptr<EstadoJuego> juego_sembrado(uint64_t semilla) {
  auto j = std::make_unique<EstadoJuego>();
  j->azar.sembrar(semilla);
  j->salir = [](int codigo) { throw Salida{codigo}; };
  return j;
}

// The next draw of a generator, to tell whether two generators are in step.
inline int64_t siguiente(Azar& a) { return a.entero(0, int64_t{1} << 40); }

inline Color pixel(const SDL_Surface* s, int x, int y) { return dib::get_pixel(s, x, y); }

}  // namespace brumelio::prueba
