#include "look/regenerar_nivel.hpp"

#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "draw/dibujo.hpp"
#include "level/camino.hpp"
#include "look/escenario.hpp"
#include "look/textura_muro.hpp"
#include "look/textura_suelo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

void regenerar_nivel(EstadoJuego& juego, int nivel) {
  regenerar_mapa_nivel(juego, nivel);
  pintar_nivel(juego, nivel);
}

void regenerar_mapa_nivel(EstadoJuego& juego, int nivel) {
  poner_mapa_nivel(juego, construir_mapa_nivel(nivel, SEMILLA_USUARIO, juego.clave_mapa));
}

void poner_mapa_nivel(EstadoJuego& juego, MapaNivel n) {
  juego.MAPA = std::move(n.mapa);
  juego.FILAS = n.filas;
  juego.COLS = n.cols;
  juego.zanahoria_activa = n.zanahoria.has_value();
  juego.zanahoria_pos.reset();
  if (n.zanahoria)
    juego.zanahoria_pos = Punto{static_cast<double>(n.zanahoria->x), static_cast<double>(n.zanahoria->y)};
  juego.acc = std::move(n.acc);
}

std::vector<Celda> generar_camino_total(EstadoJuego& juego, const std::set<Celda>& accesibles) {
  try {
    return generar_camino_total(accesibles);
  } catch (const SinCeldasAccesibles&) {
    fallo_fatal(juego, "[ERROR] No hay celdas accesibles: el conejo no tiene camino.");
  }
}

void pintar_nivel(EstadoJuego& juego, int nivel) {
  const int64_t ancho = int64_t{juego.COLS} * TILE_SIZE;
  const int64_t alto = int64_t{juego.FILAS} * TILE_SIZE;
  // The old level goes first, so that only one level's pictures are ever
  // held. A surface of the very size and kind the new level needs is kept:
  // all of it is painted anew below, and keeping it spares making and
  // zeroing up to hundreds of megabytes whenever the map size is unchanged.
  SuperficiePtr* superficies[] = {&juego.surface_mapa, &juego.texture_suelo, &juego.texture_muro};
  for (SuperficiePtr* s : superficies) {
    if (*s && !((*s)->w == ancho && (*s)->h == alto && !dib::has_alpha(s->get()))) s->reset();
  }

  std::string fallo;
  try {
    if (ancho > INT_MAX || alto > INT_MAX) {
      throw dib::Error("a map of " + std::to_string(juego.COLS) + " x " + std::to_string(juego.FILAS) +
                       " cells is too large to draw");
    }
    for (SuperficiePtr* s : superficies) {
      if (!*s) *s = dib::new_opaque(static_cast<int>(ancho), static_cast<int>(alto));
    }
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
