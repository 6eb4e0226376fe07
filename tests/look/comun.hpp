#pragma once
// Helpers of the level-look tests.

#include <SDL.h>

#include <cstdint>

#include "base/azar.hpp"
#include "comun/juego_prueba.hpp"
#include "draw/dibujo.hpp"

namespace brumelio::prueba {

// The next draw of a generator, to tell whether two generators are in step.
inline int64_t siguiente(Azar& a) { return a.entero(0, int64_t{1} << 40); }

inline Color pixel(const SDL_Surface* s, int x, int y) { return dib::get_pixel(s, x, y); }

}  // namespace brumelio::prueba
