// The floor texture: its level-shaded colour and its grid of random dots.
#include <gtest/gtest.h>

#include <set>

#include "comun.hpp"
#include "look/temas.hpp"
#include "look/textura_suelo.hpp"
#include "referencia.hpp"

namespace brumelio {
namespace {

using prueba::pixel;

TEST(ColorSuelo, SombraDelNivelYOscurecimiento) {
  const struct {
    int nivel;
    Color color;
  } casos[] = {
      {1, {66, 146, 66}},
      {2, {70, 150, 70}},
      {4, {78, 158, 78}},
      {5, {62, 142, 62}},
      {21, {56, 116, 196}},
      {33, {99, 114, 129}},
      {44, {93, 108, 123}},
      {36, {16, 16, 26}},
      {40, {2, 2, 12}},
      {80, {0, 0, 2}},
      {120, {0, 0, 0}},
      {88, {79, 94, 109}},
      // Below level 1 the shade and the darkening count with floor division
      // and a non-negative remainder, like the theme: -1 is shade +8 and
      // cycle -1 (theme 7).
      {0, {87, 102, 117}},
      {-1, {38, 38, 48}},
      {-3, {30, 30, 40}},
  };
  for (const auto& k : casos) EXPECT_EQ(color_suelo(k.nivel), k.color) << "level " << k.nivel;
}

// Level 1's texture is 1120 x 672: 140 x 84 dots.
TEST(TexturaSuelo, RejillaDePuntosDelNivel1) {
  auto juego = prueba::juego_de_prueba(7);
  juego->texture_suelo = dib::new_opaque(1120, 672);
  generar_textura_suelo(*juego, 1);
  const SDL_Surface* s = juego->texture_suelo.get();
  const Color base{66, 146, 66};

  std::set<int> tonos;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const bool en_punto = (x % 8 == 1 || x % 8 == 2) && (y % 8 == 1 || y % 8 == 2);
      if (!en_punto) {
        ASSERT_EQ(pixel(s, x, y), base) << x << ", " << y;
        continue;
      }
      // The whole 2 x 2 block of a dot is one colour: the floor moved by one
      // offset on all three channels, -15 to 15.
      const Color p = pixel(s, x, y);
      const Color esquina = pixel(s, x - (x % 8 - 1), y - (y % 8 - 1));
      ASSERT_EQ(p, esquina) << x << ", " << y;
      const int tono = p.r - base.r;
      ASSERT_GE(tono, -15);
      ASSERT_LE(tono, 15);
      ASSERT_EQ(p, desplazar(base, tono)) << x << ", " << y;
      tonos.insert(tono);
    }
  }
  EXPECT_EQ(tonos.size(), 31u) << "every shade shows among 11760 dots";

  // One draw per dot: the generator is where 11760 draws leave it.
  Azar otro(7);
  for (int i = 0; i < 140 * 84; ++i) otro.entero(-15, 15);
  EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(otro));
}

// On the darkest floors a channel stops at 0.
TEST(TexturaSuelo, PuntosOscurosSeQuedanEnCero) {
  auto juego = prueba::juego_de_prueba(3);
  juego->texture_suelo = dib::new_opaque(56, 56);
  generar_textura_suelo(*juego, 120);
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 56; ++x) {
      const Color p = pixel(juego->texture_suelo.get(), x, y);
      ASSERT_EQ(p.r, p.g);
      ASSERT_EQ(p.g, p.b);
      ASSERT_LE(p.r, 15);
    }
  }
}

TEST(TexturaSuelo, OtroDibujoDePuntosEnCadaConstruccion) {
  auto juego = prueba::juego_de_prueba(11);
  juego->texture_suelo = dib::new_opaque(280, 280);
  generar_textura_suelo(*juego, 6);
  const auto primera = dib::copy(juego->texture_suelo.get());
  generar_textura_suelo(*juego, 6);
  EXPECT_EQ(pixel(primera.get(), 0, 0), pixel(juego->texture_suelo.get(), 0, 0));
  EXPECT_NE(referencia::diferencia(primera.get(), juego->texture_suelo.get()), "");
}

// Every pixel as the drawing layer's dots give it, and the same draws, for
// sizes that cut the grid anywhere.
TEST(TexturaSuelo, IgualQueDibujandoCadaPunto) {
  const struct {
    int w, h, nivel;
  } casos[] = {{1120, 672, 1}, {1680, 672, 40}, {29, 17, 21}, {1, 1, 3}, {2, 9, 36}, {10, 3, 88}, {0, 5, 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
    auto juego = prueba::juego_de_prueba(99);
    juego->texture_suelo = dib::new_opaque(k.w, k.h);
    dib::fill(juego->texture_suelo.get(), {1, 2, 3});
    generar_textura_suelo(*juego, k.nivel);
    Azar azar(99);
    auto esperada = dib::new_opaque(k.w, k.h);
    referencia::textura_suelo(esperada.get(), k.nivel, azar);
    EXPECT_EQ(referencia::diferencia(juego->texture_suelo.get(), esperada.get()), "");
    EXPECT_EQ(prueba::siguiente(juego->azar), prueba::siguiente(azar));
  }
}

TEST(TexturaSuelo, SinTexturaEsUnError) {
  auto juego = prueba::juego_de_prueba(1);
  EXPECT_THROW(generar_textura_suelo(*juego, 1), dib::Error);
}

}  // namespace
}  // namespace brumelio
