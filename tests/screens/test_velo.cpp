#include "screens/velo.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "base/azar.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {
namespace {

SuperficiePtr ruido(bool alfa, uint64_t semilla) {
  Azar azar(semilla);
  SuperficiePtr s = alfa ? dib::new_alpha(67, 41) : dib::new_opaque(67, 41);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      dib::set_pixel(s.get(), x, y,
                     {uint8_t(azar.entero(0, 255)), uint8_t(azar.entero(0, 255)),
                      uint8_t(azar.entero(0, 255)), uint8_t(x % 3 ? 255 : azar.entero(0, 255))});
  return s;
}

bool iguales(const SDL_Surface* a, const SDL_Surface* b) {
  return a->h == b->h && a->pitch == b->pitch &&
         std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * a->h) == 0;
}

// The veil's pixels are those of the toolkit's translucent layer, for every
// opacity, whole or clipped, over opaque and alpha surfaces.
TEST(Velo, LosMismosPixelesQueLaCapa) {
  const Color colores[] = {{0, 0, 0, 180},       {0, 0, 0, 255},   {0, 0, 0, 7},       {20, 20, 20, 180},
                           {255, 255, 255, 200}, {13, 200, 99, 1}, {250, 3, 128, 254}, {9, 9, 9, 0}};
  const SDL_Rect zonas[] = {{0, 0, 67, 41}, {-5, 10, 30, 100}, {60, -3, 50, 20}, {70, 0, 5, 5}};
  for (bool alfa : {false, true})
    for (const Color& c : colores)
      for (const SDL_Rect& z : zonas) {
        SuperficiePtr a = ruido(alfa, 5), b = ruido(alfa, 5);
        Velo velo;
        CapaTranslucida capa;
        velo.mezclar(a.get(), c, z);
        capa.mezclar(b.get(), c, z);
        // Again, so a kept table and a kept row are used too.
        velo.mezclar(a.get(), c, z);
        capa.mezclar(b.get(), c, z);
        EXPECT_TRUE(iguales(a.get(), b.get()))
            << (alfa ? "alpha " : "opaque ") << int(c.r) << "," << int(c.a) << " at " << z.x << "," << z.y;
      }
}

}  // namespace
}  // namespace brumelio
