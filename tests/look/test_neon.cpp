// Neon edges: which sides of a floor cell glow, where each glowing segment
// lies, and the colours across it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "comun.hpp"
#include "look/neon.hpp"
#include "referencia.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

const Color CIAN{0, 200, 255};
const Color GRIS{100, 100, 100};

SuperficiePtr lienzo_gris(int w = 140, int h = 140) {
  auto s = dib::new_opaque(w, h);
  dib::fill(s.get(), GRIS);
  return s;
}

// `c` blended over `d` at alpha `a`, rounded to the nearest.
Color mezcla(Color c, Color d, int a) {
  auto canal = [a](int s, int t) {
    return static_cast<uint8_t>(std::lround((s * a + t * (255 - a)) / 255.0));
  };
  return {canal(c.r, d.r), canal(c.g, d.g), canal(c.b, d.b)};
}

// A 5 x 5 map of floor with the given cells set to other values.
Mapa mapa_5x5(std::initializer_list<std::tuple<int, int, uint8_t>> celdas) {
  Mapa m(5, std::vector<uint8_t>(5, CELDA_PASILLO));
  for (auto [f, c, v] : celdas) m[f][c] = v;
  return m;
}

TEST(MuroNeon, SinParedAlLadoNoDibujaNada) {
  const Mapa casos[] = {
      mapa_5x5({}), mapa_5x5({{1, 2, 2}, {3, 2, 7}, {2, 1, 255}, {2, 3, 2}}),  // only exactly 1 is a wall
      mapa_5x5({{1, 1, 1}, {3, 3, 1}, {1, 3, 1}, {3, 1, 1}}),                  // corners are not sides
  };
  for (const Mapa& m : casos) {
    auto s = lienzo_gris();
    const auto limpio = dib::copy(s.get());
    dibujar_muro_neon(s.get(), m, 2, 2, 56, 56);
    EXPECT_EQ(referencia::diferencia(s.get(), limpio.get()), "");
  }
}

TEST(MuroNeon, UnaParedNoBrilla) {
  auto s = lienzo_gris();
  const auto limpio = dib::copy(s.get());
  dibujar_muro_neon(s.get(), mapa_5x5({{2, 2, 1}, {1, 2, 1}}), 2, 2, 56, 56);
  EXPECT_EQ(referencia::diferencia(s.get(), limpio.get()), "");
}

// Cells on the map's edge have no neighbour beyond it: nothing glows there.
TEST(MuroNeon, FueraDelMapaNoCuenta) {
  const Mapa m = {{0, 0}, {0, 0}};
  for (auto [f, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    auto s = lienzo_gris();
    const auto limpio = dib::copy(s.get());
    dibujar_muro_neon(s.get(), m, f, c, 40 + c * 28, 40 + f * 28);
    EXPECT_EQ(referencia::diferencia(s.get(), limpio.get()), "");
  }
}

// Walls all round: four segments in the order top, bottom, left, right, each
// like its own glow line; the shared stamps draw the same.
TEST(MuroNeon, CuatroLadosEnOrden) {
  const Mapa m = mapa_5x5({{1, 2, 1}, {3, 2, 1}, {2, 1, 1}, {2, 3, 1}});
  auto s = lienzo_gris();
  dibujar_muro_neon(s.get(), m, 2, 2, 56, 56);
  auto esperada = lienzo_gris();
  referencia::glow_line(esperada.get(), CIAN, {56, 56}, {84, 56}, 2);
  referencia::glow_line(esperada.get(), CIAN, {56, 84}, {84, 84}, 2);
  referencia::glow_line(esperada.get(), CIAN, {56, 56}, {56, 84}, 2);
  referencia::glow_line(esperada.get(), CIAN, {84, 56}, {84, 84}, 2);
  EXPECT_EQ(referencia::diferencia(s.get(), esperada.get()), "");

  auto con_sellos = lienzo_gris();
  const SellosNeon sellos = sellos_neon();
  dibujar_muro_neon(con_sellos.get(), m, 2, 2, 56, 56, sellos);
  EXPECT_EQ(referencia::diferencia(con_sellos.get(), esperada.get()), "");
}

// Cell (1, 1) at pixel (28, 28) with a wall above: its glow surface of 72 x 44
// goes to (6, 6); the core runs from (28, 28) to (56, 28). Across it, from the
// segment outward: the opaque core, then bands of alpha 40, 25 and 15, then
// the target untouched.
TEST(MuroNeon, LadoDeArribaDeLaCelda11) {
  const Mapa m = mapa_5x5({{0, 1, 1}});
  auto s = lienzo_gris(100, 100);
  dibujar_muro_neon(s.get(), m, 1, 1, 28, 28);
  for (int x : {28, 40, 56}) {
    SCOPED_TRACE("column " + std::to_string(x));
    for (int y = 0; y < 100; ++y) {
      Color esperado = GRIS;
      if (y == 28 || y == 29)
        esperado = CIAN;
      else if (y >= 25 && y <= 32)
        esperado = mezcla(CIAN, GRIS, 40);
      else if (y >= 23 && y <= 34)
        esperado = mezcla(CIAN, GRIS, 25);
      else if (y >= 21 && y <= 36)
        esperado = mezcla(CIAN, GRIS, 15);
      EXPECT_EQ(pixel(s.get(), x, y), esperado) << "row " << y;
    }
  }
  // Corner to corner, square ends: nothing left of 28 or right of 56.
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(pixel(s.get(), 27, y), GRIS);
    EXPECT_EQ(pixel(s.get(), 57, y), GRIS);
  }
}

TEST(GlowLine, ElSentidoNoImporta) {
  const struct {
    SDL_Point a, b;
  } casos[] = {{{56, 28}, {28, 28}}, {{40, 70}, {40, 20}}, {{10, 10}, {60, 45}}, {{60, 10}, {10, 45}}};
  for (const auto& k : casos) {
    auto ida = lienzo_gris(), vuelta = lienzo_gris();
    draw_glow_line(ida.get(), CIAN, k.a, k.b, 2);
    draw_glow_line(vuelta.get(), CIAN, k.b, k.a, 2);
    EXPECT_EQ(referencia::diferencia(ida.get(), vuelta.get()), "");
  }
}

// Blending only the stamp's visible part is the same as blending all of it,
// for other widths, slopes and places half off the target too.
TEST(GlowLine, IgualQueMezclandoLaSuperficieEntera) {
  const struct {
    SDL_Point a, b;
    int ancho;
  } casos[] = {{{28, 28}, {56, 28}, 2},     {{5, 5}, {5, 90}, 1},    {{-10, 30}, {70, 60}, 4},
               {{120, 130}, {150, 160}, 3}, {{50, 50}, {50, 50}, 2}, {{30, 80}, {90, 20}, 0}};
  for (const auto& k : casos) {
    auto s = lienzo_gris(), esperada = lienzo_gris();
    draw_glow_line(s.get(), {250, 10, 100}, k.a, k.b, k.ancho);
    referencia::glow_line(esperada.get(), {250, 10, 100}, k.a, k.b, k.ancho);
    EXPECT_EQ(referencia::diferencia(s.get(), esperada.get()), "");
  }
}

// Points at the ends of the int range: too large a glow is refused, never a
// wrapped size, and a tiny one far away is clipped whole.
TEST(GlowLine, PuntosLejanos) {
  auto s = lienzo_gris();
  const auto intacta = dib::copy(s.get());
  EXPECT_THROW(draw_glow_line(s.get(), CIAN, {INT_MIN, 0}, {INT_MAX, 0}, 2), dib::Error);
  EXPECT_THROW(draw_glow_line(s.get(), CIAN, {0, INT_MAX}, {0, INT_MIN}, 2), dib::Error);
  EXPECT_THROW(draw_glow_line(s.get(), CIAN, {0, 0}, {28, 0}, INT_MAX), dib::Error);
  draw_glow_line(s.get(), CIAN, {INT_MAX - 5, INT_MIN + 5}, {INT_MAX - 5, INT_MIN + 5}, 2);
  EXPECT_EQ(referencia::diferencia(s.get(), intacta.get()), "");
}

TEST(GlowLine, SuperficieDelSello) {
  const SelloBrillo h = sello_brillo(CIAN, {0, 0}, {28, 0}, 2);
  EXPECT_EQ(h.surf->w, 72);
  EXPECT_EQ(h.surf->h, 44);
  EXPECT_EQ(h.margen, 22);
  EXPECT_EQ(pixel(h.surf.get(), 22, 22), (Color{0, 200, 255, 255}));
  EXPECT_EQ(pixel(h.surf.get(), 50, 15), (Color{0, 200, 255, 15}));
  const SelloBrillo v = sello_brillo(CIAN, {0, 28}, {0, 0}, 2);
  EXPECT_EQ(v.surf->w, 44);
  EXPECT_EQ(v.surf->h, 72);
}

}  // namespace
}  // namespace brumelio
