/*
 * Builds a new game at level 1 on the shared record, and clears the per-game part of that record
 * between games.
 */
#include "new_game/partida.hpp"

#include "actors/conejo.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "look/regenerar_nivel.hpp"
#include "record/estado.hpp"

namespace brumelio {

std::string iniciar_partida(EstadoJuego& juego) {
  juego.cagadas.clear();
  juego.ratas.clear();
  juego.nivel = 1;
  // 1 % 11 is 1, so level 1 is never a bonus level.
  juego.ES_BONUS = juego.nivel % CADA_NIVEL_BONUS == 0;
  regenerar_nivel(juego, juego.nivel);
  // Order matters: the route is drawn over acc, which regenerar_nivel has just filled, and the
  // rabbit below is built on this route.
  juego.camino_total = generar_camino_total(juego, juego.acc);
  juego.recogedor = std::make_unique<Recogedor>();
  juego.conejo = std::make_unique<Conejo>(*juego.camino_total, juego.nivel);
  return "SEMBRANDO";
}

void reset_estado_global_brumelio(EstadoJuego& juego) {
  vaciar_actores(juego);
  juego.camino_total.reset();
  juego.MAPA.clear();
  juego.cagadas.clear();
  juego.zanahoria_activa = false;
  juego.zanahoria_pos.reset();
  juego.silbido_activo = false;
  juego.off_x = 0.0;
  juego.off_y = 0.0;
  juego.TEMBLOR_FRAMES = 0;
}

}  // namespace brumelio
