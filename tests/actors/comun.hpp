#pragma once
// Small helpers for the actors' tests: rooms of cells, plain surfaces to draw
// on, and pixel comparisons.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "comun/juego_prueba.hpp"
#include "comun/mapa_texto.hpp"
#include "comun/pixeles_prueba.hpp"
#include "draw/dibujo.hpp"
#include "level/celda.hpp"

namespace brumelio::prueba {

// A room of `filas` x `cols` cells: floor inside a border of wall.
inline Mapa sala(int filas, int cols) {
  std::vector<std::string> t(filas, '#' + std::string(cols - 2, '.') + '#');
  t.front() = t.back() = std::string(cols, '#');
  return mapa_de_texto(t);
}

// Every cell floor: no border at all.
inline Mapa suelo(int filas, int cols) { return Mapa(filas, std::vector<uint8_t>(cols, CELDA_PASILLO)); }

// An opaque w x h surface of one colour, like the world view.
inline SuperficiePtr fondo(int w, int h, Color c = {0, 90, 0}) {
  auto s = dib::new_opaque(w, h);
  dib::fill(s.get(), c);
  return s;
}

// Colours within `tol` per channel.
inline ::testing::AssertionResult cerca(Color a, Color b, int tol) {
  auto d = [](int u, int v) { return std::abs(u - v); };
  if (d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") vs ("
                                       << int(b.r) << "," << int(b.g) << "," << int(b.b) << ")";
}

}  // namespace brumelio::prueba
