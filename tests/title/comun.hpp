#pragma once
// Helpers for the title's tests: a record on a 1920 x 1080 canvas whose
// exit throws and whose sound seam counts the two scene effects.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "comun/juego_prueba.hpp"
#include "comun/pantalla_prueba.hpp"
#include "comun/pixeles_prueba.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio::prueba {

struct Sonidos {
  int canica = 0;
  int metal = 0;
  int otros = 0;
};

// A record with a seeded generator and the fixed maze key, a 1920 x 1080
// display size, an exit that throws Salida and a sound seam that counts what
// plays in `sonidos`.
inline std::unique_ptr<EstadoJuego> juego_de_prueba(Sonidos& sonidos, uint64_t semilla = 1) {
  auto j = juego_de_prueba(semilla);
  j->SCREEN_W = 1920;
  j->SCREEN_H = 1080;
  EstadoJuego* p = j.get();
  j->altavoz.reproducir = [p, &sonidos](const Sonido& s) {
    if (&s == &p->sonido_canica) {
      ++sonidos.canica;
    } else if (&s == &p->sonido_metal) {
      ++sonidos.metal;
    } else {
      ++sonidos.otros;
    }
  };
  return j;
}

// The box holding every pixel that differs from `fondo`; empty: x1 < x0.
struct Caja {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  friend bool operator==(const Caja&, const Caja&) = default;
};
inline Caja caja_distinta(const SDL_Surface* s, Color fondo) {
  Caja c{s->w, s->h, -1, -1};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (!(dib::get_pixel(s, x, y) == fondo)) {
        c.x0 = std::min(c.x0, x);
        c.y0 = std::min(c.y0, y);
        c.x1 = std::max(c.x1, x);
        c.y1 = std::max(c.y1, y);
      }
  if (c.x1 < 0) return {};
  return c;
}
inline std::ostream& operator<<(std::ostream& o, const Caja& c) {
  return o << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
}

}  // namespace brumelio::prueba
