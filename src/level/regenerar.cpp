/*
 * Moves a freshly built level map into the game record, and wraps the route builder so that a
 * level with no reachable cell ends the game.
 */
#include "level/regenerar.hpp"

#include "core/estado.hpp"
#include "core/salida.hpp"
#include "level/camino.hpp"
#include "level/nivel.hpp"

namespace brumelio {

void regenerar_mapa_nivel(EstadoJuego& juego, int nivel) {
  poner_mapa_nivel(juego, construir_mapa_nivel(nivel, SEMILLA_USUARIO, juego.clave_mapa));
}

void poner_mapa_nivel(EstadoJuego& juego, MapaNivel n) {
  juego.MAPA = std::move(n.mapa);
  juego.FILAS = n.filas;
  juego.COLS = n.cols;
  juego.zanahoria_activa = n.zanahoria.has_value();
  // Cleared first, so a level without a carrot does not keep the previous level's position.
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

}  // namespace brumelio
