#include "look/regenerar_nivel.hpp"

#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "core/estado.hpp"
#include "core/salida.hpp"
#include "draw/dibujo.hpp"
#include "level/regenerar.hpp"
#include "look/escenario.hpp"
#include "look/textura_muro.hpp"
#include "look/textura_suelo.hpp"

namespace brumelio {

void regenerar_nivel(EstadoJuego& juego, int nivel) {
  regenerar_mapa_nivel(juego, nivel);
  pintar_nivel(juego, nivel);
}

void pintar_nivel(EstadoJuego& juego, int nivel) {
  // The old level goes first, so that only one level's pictures are ever held.
  juego.surface_mapa.reset();
  juego.texture_suelo.reset();
  juego.texture_muro.reset();

  std::string fallo;
  try {
    const int64_t ancho = int64_t{juego.COLS} * TILE_SIZE;
    const int64_t alto = int64_t{juego.FILAS} * TILE_SIZE;
    if (ancho > INT_MAX || alto > INT_MAX) {
      throw dib::Error("a map of " + std::to_string(juego.COLS) + " x " + std::to_string(juego.FILAS) +
                       " cells is too large to draw");
    }
    juego.surface_mapa = dib::new_opaque(static_cast<int>(ancho), static_cast<int>(alto));
    juego.texture_suelo = dib::new_opaque(static_cast<int>(ancho), static_cast<int>(alto));
    juego.texture_muro = dib::new_opaque(static_cast<int>(ancho), static_cast<int>(alto));
    generar_textura_suelo(juego, nivel);
    generar_textura_muro(juego, nivel);
    dibujar_escenario(juego, juego.MAPA, nivel);
    return;
  } catch (const dib::Error& e) {
    fallo = e.what();
  } catch (const std::bad_alloc&) {
    fallo = "out of memory";
  }
  fallo_fatal(juego, "[ERROR] No se pudo dibujar el nivel " + std::to_string(nivel) + ": " + fallo);
}

}  // namespace brumelio
