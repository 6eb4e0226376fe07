#include "game/siembra.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/musica.hpp"
#include "base/azar.hpp"
#include "level/camino.hpp"
#include "level/mapa.hpp"
#include "level/zona_alivio.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr int NIVELES_POR_RATA = 8;  // one more rat every eight levels
constexpr Color COLOR_INVITACION{255, 255, 0};

int distancia(int f1, int c1, int f2, int c2) { return std::abs(f1 - f2) + std::abs(c1 - c2); }

// The collector's cell, from its pixel position.
Celda celda_del_recogedor(const EstadoJuego& juego) {
  return celda_de_punto(juego.recogedor->x, juego.recogedor->y);
}

}  // namespace

VentanaVisible ventana_visible(int jug_f, int jug_c) {
  return {jug_f - VIEW_H / 2, jug_f + VIEW_H / 2, jug_c - VIEW_W / 2, jug_c + VIEW_W / 2};
}

std::vector<Celda> tramo_de_siembra(const std::vector<Celda>& camino_total, int nivel, int FILAS, int COLS,
                                    const VentanaVisible& ventana) {
  std::vector<Celda> tramo = ultimos_consecutivos_sin_alivio(camino_total, LARGO_TRAMO, nivel, FILAS, COLS);
  const bool todo_visible =
      std::all_of(tramo.begin(), tramo.end(), [&](Celda k) { return ventana.dentro_visible(k.f, k.c); });
  if (tramo.size() == LARGO_TRAMO && todo_visible) return tramo;

  // Rebuilt from the whole route: its last window cells outside the zone.
  tramo.clear();
  for (auto it = camino_total.rbegin(); it != camino_total.rend() && tramo.size() < LARGO_TRAMO; ++it) {
    if (ventana.dentro_visible(it->f, it->c) && !es_zona_alivio(it->f, it->c, nivel, FILAS, COLS))
      tramo.push_back(*it);
  }
  std::reverse(tramo.begin(), tramo.end());
  return tramo;
}

int ratas_del_nivel(int nivel, int ratas_iniciales) {
  if (nivel % CADA_NIVEL_BONUS == 0) return 0;
  return ratas_iniciales + nivel / NIVELES_POR_RATA;
}

SalidasDeRata salidas_de_rata(const std::set<Celda>& accesibles, int jugador_f, int jugador_c) {
  SalidasDeRata s;
  s.lejanas.reserve(accesibles.size());
  int mayor = -1;
  for (const Celda& k : accesibles) {
    const int d = distancia(k.f, k.c, jugador_f, jugador_c);
    if (d >= DISTANCIA_MINIMA_RATA) s.lejanas.push_back(k);
    if (d > mayor) {
      mayor = d;
      s.mas_lejana = k;
    }
  }
  return s;
}

std::optional<Celda> spawn_rata(const SalidasDeRata& salidas, Azar& azar) {
  if (!salidas.lejanas.empty())
    return salidas.lejanas[size_t(azar.entero(0, int64_t(salidas.lejanas.size()) - 1))];
  // No cell far enough (no generated level comes to this): the farthest.
  return salidas.mas_lejana;
}

std::optional<Celda> spawn_rata(const std::set<Celda>& accesibles, int jugador_f, int jugador_c, Azar& azar) {
  return spawn_rata(salidas_de_rata(accesibles, jugador_f, jugador_c), azar);
}

void paso_siembra(EstadoJuego& juego) {
  if (juego.cagadas.empty()) inicio_de_nivel(juego);
  Conejo& conejo = *juego.conejo;
  conejo.update(juego, juego.MAPA, juego.ratas);
  if (conejo.idx >= conejo.camino.size()) fin_de_siembra(juego);
}

void inicio_de_nivel(EstadoJuego& juego) {
  if (!juego.camino_total) throw std::logic_error("a level starts without a route");
  const std::vector<Celda>& camino = *juego.camino_total;
  const Celda jugador = celda_del_recogedor(juego);
  const VentanaVisible ventana = ventana_visible(jugador.f, jugador.c);
  std::vector<Celda> tramo = tramo_de_siembra(camino, juego.nivel, juego.FILAS, juego.COLS, ventana);
  // Never empty on a level that can be played: the collector's own cell
  // lies in the window and outside the zone.
  if (tramo.empty()) throw std::logic_error("the sowing stretch is empty");

  // acc is walked in order: the stretch, sorted, is passed alongside it, and
  // each dropping goes in at the end of the set.
  std::vector<Celda> en_tramo = tramo;
  std::sort(en_tramo.begin(), en_tramo.end());
  auto siguiente_del_tramo = en_tramo.begin();
  const GeometriaZona zona = geometria_zona(juego.nivel, juego.FILAS, juego.COLS);
  const FormaZona forma = forma_probada(juego.nivel);
  const std::set<Celda>& acc = juego.acc;
  int fila = -1;
  std::optional<ColumnasDeFila> en_zona;  // the zone's columns on `fila`
  for (auto it = acc.begin(); it != acc.end();) {
    const Celda k = *it;
    if (!juego.ES_BONUS) {
      if (k.f != fila) {
        fila = k.f;
        en_zona = columnas_de_forma(forma, zona, fila);
      }
      // Far on, most reachable cells lie in the zone: its run of columns on
      // this row is passed at once instead of cell by cell.
      if (en_zona && k.c >= en_zona->desde && k.c <= en_zona->hasta) {
        it = acc.lower_bound({k.f, en_zona->hasta + 1});
        continue;
      }
    }
    while (siguiente_del_tramo != en_tramo.end() && *siguiente_del_tramo < k) ++siguiente_del_tramo;
    if (siguiente_del_tramo == en_tramo.end() || *siguiente_del_tramo != k)
      juego.cagadas.insert(juego.cagadas.end(), k);
    ++it;
  }

  const auto primera = std::find(camino.begin(), camino.end(), tramo.front());
  const Celda inicio = primera != camino.begin() ? *(primera - 1) : tramo.front();
  Conejo& conejo = *juego.conejo;
  conejo.f = inicio.f;
  conejo.c = inicio.c;
  const Pixel centro = centro_de_celda(inicio);
  conejo.x = centro.x;
  conejo.y = centro.y;
  conejo.camino = std::move(tramo);
  conejo.idx = 0;
  conejo.ruta_actual.clear();

  reproducir_musica_para_nivel(juego, juego.nivel);
}

void fin_de_siembra(EstadoJuego& juego) {
  juego.estado = Estado::LIMPIANDO;
  juego.ratas.clear();
  if (juego.nivel % CADA_NIVEL_BONUS == 0) {
    juego.MENSAJES.emplace_back(juego, "¡Come hasta hartarte!", GAME_W / 2, GAME_H / 2, COLOR_INVITACION,
                                ModoTexto::central);
    return;
  }
  const Celda jugador = celda_del_recogedor(juego);
  const int num_ratas = ratas_del_nivel(juego.nivel, juego.ratas_iniciales);
  // The collector stays put while they come out: one walk serves them all.
  const SalidasDeRata salidas = salidas_de_rata(juego.acc, jugador.f, jugador.c);
  for (int i = 0; i < num_ratas; ++i) {
    // Each rat's cell is drawn anew: two may share one.
    const std::optional<Celda> k = spawn_rata(salidas, juego.azar);
    if (!k) break;  // nowhere to stand
    juego.ratas.push_back(std::make_unique<Rata>(juego, juego.nivel, std::vector<Celda>{*k}));
  }
}

}  // namespace brumelio
