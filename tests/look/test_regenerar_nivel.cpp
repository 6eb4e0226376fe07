// The whole level build: the map part, then three fresh surfaces of the map's
// size painted in order; a picture that cannot be made ends the program.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "comun.hpp"
#include "comun/memoria_sdl.hpp"
#include "level/nivel.hpp"
#include "look/regenerar_nivel.hpp"

namespace brumelio {
namespace {

const ClaveSip CLAVE{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

TEST(RegenerarNivel, MapaYSuperficiesDelTamanoDelMapa) {
  const struct {
    int nivel, w, h;
    bool muro_entero;
  } casos[] = {{1, 1120, 672, true},
               {6, 1680, 672, true},
               {21, 2240, 1344, false},
               {36, 2800, 1792, false},
               {22, 2240, 1344, true}};
  auto juego = prueba::juego_de_prueba(4);
  juego->clave_mapa = CLAVE;
  for (const auto& k : casos) {
    SCOPED_TRACE("level " + std::to_string(k.nivel));
    regenerar_nivel(*juego, k.nivel);
    const MapaNivel n = construir_mapa_nivel(k.nivel, SEMILLA_USUARIO, CLAVE);
    EXPECT_EQ(juego->MAPA, n.mapa);
    EXPECT_EQ(juego->acc, n.acc);
    EXPECT_EQ(juego->COLS * TILE_SIZE, k.w);
    for (const SDL_Surface* s : {juego->surface_mapa.get(), juego->texture_suelo.get()}) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->w, k.w);
      EXPECT_EQ(s->h, k.h);
      EXPECT_FALSE(dib::has_alpha(s));
    }
    ASSERT_NE(juego->texture_muro, nullptr);
    EXPECT_EQ(juego->texture_muro->w, k.muro_entero ? k.w : 1);
    EXPECT_EQ(dib::has_alpha(juego->texture_muro.get()), !k.muro_entero);
  }
}

// A level built over the surfaces of a previous level of the same size comes
// out pixel for pixel as one built on fresh surfaces: nothing of the old
// pictures shows through. Levels 7 and 8 share level 6's size; 21 is a river
// level, whose wall texture shrinks to one pixel, and 22 must grow it back.
TEST(RegenerarNivel, SuperficiesConservadasDanLaMismaImagen) {
  const struct { int previo, nivel; } casos[] = {{6, 7}, {7, 8}, {21, 22}, {22, 23}};
  for (const auto& k : casos) {
    SCOPED_TRACE("level " + std::to_string(k.previo) + " then " + std::to_string(k.nivel));
    auto sobre_viejo = prueba::juego_de_prueba(11);
    sobre_viejo->clave_mapa = CLAVE;
    regenerar_nivel(*sobre_viejo, k.previo);
    const SDL_Surface* antes = sobre_viejo->surface_mapa.get();
    sobre_viejo->azar.sembrar(99);
    regenerar_nivel(*sobre_viejo, k.nivel);
    EXPECT_EQ(sobre_viejo->surface_mapa.get(), antes) << "same size: the surface is kept";

    auto nuevo = prueba::juego_de_prueba(99);
    nuevo->clave_mapa = CLAVE;
    regenerar_nivel(*nuevo, k.nivel);
    const SDL_Surface* a = sobre_viejo->surface_mapa.get();
    const SDL_Surface* b = nuevo->surface_mapa.get();
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    for (int y = 0; y < a->h; ++y) {
      ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(a->pixels) + size_t(y) * a->pitch,
                            static_cast<const uint8_t*>(b->pixels) + size_t(y) * b->pitch, size_t(a->w) * 4),
                0)
          << "row " << y;
    }
    EXPECT_EQ(sobre_viejo->texture_muro->w, nuevo->texture_muro->w);
  }
}

// The previous level's surfaces are gone before the new ones are made: a
// rebuild never holds more than one level's three surfaces.
TEST(RegenerarNivel, UnSoloNivelDeSuperficiesALaVez) {
  auto juego = prueba::juego_de_prueba(4);
  juego->clave_mapa = CLAVE;
  prueba::MemoriaSdl cuenta;
  regenerar_nivel(*juego, 6);
  const size_t una = size_t{1680} * 672 * 4;
  EXPECT_GE(cuenta.pico_grandes(), 3 * una);
  cuenta.empezar_pico();
  regenerar_nivel(*juego, 7);
  regenerar_nivel(*juego, 8);
  EXPECT_LT(cuenta.pico_grandes(), 3 * una + (1 << 20));
  // A larger map: level 10's surfaces are gone before level 11's are made.
  cuenta.empezar_pico();
  regenerar_nivel(*juego, 11);
  const size_t grande = size_t{2240} * 1344 * 4;
  EXPECT_GE(cuenta.pico_grandes(), 3 * grande);
  EXPECT_LT(cuenta.pico_grandes(), 3 * grande + (1 << 20));
  juego->surface_mapa.reset();
  juego->texture_suelo.reset();
  juego->texture_muro.reset();
}

TEST(RegenerarNivel, SinMemoriaParaLaImagenSaleConUno) {
  auto juego = prueba::juego_de_prueba(4);
  juego->clave_mapa = CLAVE;
  regenerar_nivel(*juego, 1);
  testing::internal::CaptureStderr();
  try {
    prueba::MemoriaSdl sin_grandes(1 << 20);  // blocks above 1 MiB are refused
    regenerar_nivel(*juego, 6);
    ADD_FAILURE() << "the build went on without its picture";
  } catch (const prueba::Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[ERROR] No se pudo dibujar el nivel 6: "), std::string::npos) << err;
  EXPECT_EQ(juego->surface_mapa, nullptr);
}

// A map wider than a surface can be is refused before anything is made.
TEST(RegenerarNivel, MapaDemasiadoGrandeSaleConUno) {
  auto juego = prueba::juego_de_prueba(4);
  juego->MAPA = {{1}};
  juego->FILAS = 1;
  juego->COLS = 80'000'000;
  testing::internal::CaptureStderr();
  EXPECT_THROW(
      try { pintar_nivel(*juego, 75); } catch (const prueba::Salida& s) {
        EXPECT_EQ(s.codigo, 1);
        throw;
      },
      prueba::Salida);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("too large"), std::string::npos) << err;
}

TEST(GenerarCaminoTotal, EnElJuegoUnConjuntoVacioTerminaConUno) {
  EstadoJuego juego;
  prueba::reemplazar_salida(juego);
  testing::internal::CaptureStderr();
  try {
    generar_camino_total(juego, std::set<Celda>{});
    FAIL() << "returned a route for no cells";
  } catch (const prueba::Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("celdas accesibles"), std::string::npos);

  EstadoJuego bien;
  EXPECT_EQ(generar_camino_total(bien, {{1, 1}, {1, 2}}), (std::vector<Celda>{{1, 1}, {1, 2}}));
}

TEST(RegenerarMapaNivel, EscribeElNivelEnElEstado) {
  EstadoJuego juego;
  juego.clave_mapa = CLAVE;
  juego.zanahoria_activa = true;
  regenerar_mapa_nivel(juego, 5);
  const MapaNivel n = construir_mapa_nivel(5, SEMILLA_USUARIO, CLAVE);
  EXPECT_EQ(juego.MAPA, n.mapa);
  EXPECT_EQ(juego.FILAS, 24);
  EXPECT_EQ(juego.COLS, 40);
  EXPECT_EQ(juego.acc, n.acc);
  EXPECT_TRUE(juego.zanahoria_activa);
  ASSERT_TRUE(juego.zanahoria_pos.has_value());
  EXPECT_EQ(juego.zanahoria_pos->x, 574.0);
  EXPECT_EQ(juego.zanahoria_pos->y, 350.0);

  regenerar_mapa_nivel(juego, 6);
  EXPECT_EQ(juego.COLS, 60);
  EXPECT_FALSE(juego.zanahoria_activa);
  EXPECT_FALSE(juego.zanahoria_pos.has_value());

  // Each run draws its own key; within a run a level repeats.
  EstadoJuego otro;
  EXPECT_NE(otro.clave_mapa, juego.clave_mapa);
  regenerar_mapa_nivel(otro, 6);
  const Mapa primero = otro.MAPA;
  regenerar_mapa_nivel(otro, 7);
  regenerar_mapa_nivel(otro, 6);
  EXPECT_EQ(otro.MAPA, primero);
}

}  // namespace
}  // namespace brumelio
