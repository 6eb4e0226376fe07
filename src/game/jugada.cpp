#include "game/jugada.hpp"

#include <algorithm>
#include <cmath>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/rata.hpp"
#include "audio/silbido.hpp"
#include "base/numeros.hpp"
#include "game/final.hpp"
#include "level/mapa.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr Color COLOR_VIDA_EXTRA{255, 255, 0};

double distancia(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void paso_berserker(EstadoJuego& juego, const Teclas& teclas) {
  Conejo& conejo = *juego.conejo;
  // The hunt alone takes the frame time capped; the rest of the frame keeps it.
  const double dt = juego.dt;
  juego.dt = std::min(dt, DT_MAXIMO_CAZA);
  conejo.update(juego, juego.MAPA, juego.ratas);
  juego.dt = dt;
  juego.recogedor->update(juego, teclas, juego.jx, juego.jy);
  if (conejo.modo != ModoConejo::berserker) juego.estado = Estado::LIMPIANDO;
}

bool paso_limpieza(EstadoJuego& juego, const Teclas& teclas) {
  juego.recogedor->update(juego, teclas, juego.jx, juego.jy);
  recoger_cagada(juego);
  comer_zanahoria(juego);
  return pasada_ratas(juego);
}

void recoger_cagada(EstadoJuego& juego) {
  Recogedor& r = *juego.recogedor;
  // Only the cells around the collector can hold a centre within reach; they
  // are walked in the set's own order, so the first found is the first the
  // whole set would give.
  const int margen = a_entero(std::ceil(ALCANCE_CAGADA / TILE_SIZE));
  const Celda aqui = celda_de_punto(r.x, r.y);
  for (int f = aqui.f - margen; f <= aqui.f + margen; ++f) {
    for (auto it = juego.cagadas.lower_bound({f, aqui.c - margen});
         it != juego.cagadas.end() && it->f == f && it->c <= aqui.c + margen; ++it) {
      const Pixel centro = centro_de_celda(*it);
      if (distancia(r.x, r.y, centro.x, centro.y) < ALCANCE_CAGADA) {
        juego.cagadas.erase(it);
        r.score += PUNTOS_CAGADA;
        detectar_si_vida_extra(juego, r);
        juego.altavoz.reproducir(juego.sonido_canica);
        return;
      }
    }
  }
}

void detectar_si_vida_extra(EstadoJuego& juego, Recogedor& recogedor) {
  if (recogedor.score < recogedor.siguiente_vida) return;
  ++recogedor.vidas;
  juego.altavoz.reproducir(juego.sonido_vida_extra);
  juego.MENSAJES.emplace_back(juego, "VIDA EXTRA", GAME_W / 2, GAME_H / 2, COLOR_VIDA_EXTRA,
                              ModoTexto::central);
  recogedor.siguiente_vida = recogedor.siguiente_vida == PRIMERA_VIDA_EXTRA
                                 ? SEGUNDA_VIDA_EXTRA
                                 : recogedor.siguiente_vida + CADA_VIDA_EXTRA;
}

void comer_zanahoria(EstadoJuego& juego) {
  Recogedor& r = *juego.recogedor;
  if (!juego.zanahoria_activa || !juego.zanahoria_pos) return;
  if (distancia(r.x, r.y, juego.zanahoria_pos->x, juego.zanahoria_pos->y) >= ALCANCE_ZANAHORIA) return;
  juego.zanahoria_activa = false;
  activar_berserker(juego, r, *juego.conejo);
  juego.estado = Estado::BERSERKER;
  r.silbando = true;
  r.mirando_lado = true;
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
}

void activar_berserker(EstadoJuego& juego, Recogedor& recogedor, Conejo& conejo) {
  conejo.modo = ModoConejo::berserker;
  conejo.berserker_timer = 0.0;
  const int columna = celda_de(recogedor.x, TILE_SIZE);
  if (columna < juego.COLS / 2) {
    conejo.x = double(juego.COLS) * TILE_SIZE + ENTRADA_CONEJO;
    conejo.vx = -VELOCIDAD_ENTRADA;
  } else {
    conejo.x = -ENTRADA_CONEJO;
    conejo.vx = VELOCIDAD_ENTRADA;
  }
  conejo.y = double(juego.FILAS / 2) * TILE_SIZE + TILE_SIZE / 2;
  conejo.vy = 0.0;
}

bool pasada_ratas(EstadoJuego& juego) {
  bool terminada = false;
  por_cada_rata(juego.ratas, juego.memoria.ratas, [&](Rata& rata, auto quitar) {
    Recogedor& r = *juego.recogedor;
    rata.update(juego, r.x, r.y);
    if (r.invulnerable != 0 || distancia(rata.x, rata.y, r.x, r.y) >= ALCANCE_RATA) return true;

    quitar();
    juego.clock.sin_medir();  // the death sequence is no frame's work
    const std::string resultado = juego.pantallas.muerte(juego, r);
    if (gestionar_resultado(juego, resultado)) {
      terminada = true;  // the rats left belonged to the game just ended
      return false;
    }
    juego.estado = Estado::LIMPIANDO;
    // A run cut short by a death ends here with its whistle; the rabbit
    // would otherwise be left berserk and never updated again.
    if (juego.conejo && juego.conejo->modo == ModoConejo::berserker) cortar_silbido(juego);
    return true;
  });
  return terminada;
}

void cortar_silbido(EstadoJuego& juego) {
  juego.silbido_activo = false;
  if (juego.conejo && juego.conejo->modo == ModoConejo::berserker) {
    // Only a run in progress has a whistle on channel 7; otherwise the
    // channel may be carrying some other effect.
    juego.altavoz.callar(juego.canal_silbido);
    juego.conejo->modo = ModoConejo::siembra;
    juego.conejo->berserker_timer = 0.0;
  }
  if (juego.recogedor) {
    juego.recogedor->silbando = false;
    juego.recogedor->mirando_lado = false;
  }
}

}  // namespace brumelio
