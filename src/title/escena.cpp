/*
 * Steps the title scene's two acts over one `EscenaPortada`. `avanzar_escena` clamps the frame
 * time and runs the rabbit's state machine, the lid, then the collector and rat machine, each
 * selected by `fase`. The rabbit lays droppings into its deque while entering and leaving; when it
 * is far off an edge, `iniciar_acto_recogedor` starts the collector from the rabbit's entry side.
 * The collector sweeps the deque from the front and wakes the rat near the middle. Once the
 * collector is off and the rat is hidden, a fresh rabbit replaces the old record and the cycle
 * restarts.
 */
#include "title/escena.hpp"

#include <algorithm>
#include <cmath>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

// The rabbit act.
constexpr double DISTANCIA_ENTRADA = 200.0;  // where a new rabbit starts beyond its edge
constexpr double ALTURA_SUELO = 40.0;        // the ground line, below the canvas middle
constexpr double ESCALA_INICIAL = 0.3;
constexpr double ESCALA_MAX = 1.0;
constexpr double ESCALA_MIN = 0.2;
constexpr double CRECER = 0.5;        // scale per second while entering
constexpr double ENCOGER = 0.4;       // scale per second while leaving
constexpr double ACERCAMIENTO = 2.0;  // share of the gap closed per second
constexpr double LLEGADA = 10.0;      // pixels from the centre that count as there
constexpr double SALTOS_POR_SEGUNDO = 2.5;
constexpr double PROB_CACA_ENTRANDO = 0.1;        // per frame
constexpr double PROB_CACA_SALIENDO = 0.15;       // per frame
constexpr double CACA_MIN = 0.6, CACA_MAX = 1.0;  // a dropping's size against the rabbit's
constexpr double TIEMPO_FRENTE = 2.0;
constexpr double TIEMPO_GIRO = 0.3;
constexpr double PROB_GUINO = 0.7;
constexpr double PROB_OREJA = 0.4;
constexpr double OREJA_MIN = 0.4, OREJA_MAX = 1.2;  // next draw, ear lifted
constexpr double CALMA_MIN = 0.5, CALMA_MAX = 1.5;  // next draw, ears down
constexpr double VEL_SALIDA = 600.0;                // pixels per second
constexpr double FUERA_CONEJO = 300.0;              // past an edge: the act is over

// The collector and rat act.
constexpr double DISTANCIA_PROTA = 200.0;  // where the collector waits beyond an edge
constexpr double ALCANCE = 20.0;           // a dropping this close is swept up
constexpr double CENTRO_RATA = 20.0;       // this close to the middle wakes the rat
constexpr double RATA_DESLIZ = 0.8;        // seconds to slide in or back
constexpr double RATA_FUERA_T = 2.0;       // seconds fully out
constexpr double RITMO_TAPA = 16.0;        // radians of the lid's sine per second

// Drawing the droppings.
constexpr double RADIO_CACA = 12.0;
constexpr Color COLOR_CACA{120, 80, 40};
constexpr Color BORDE_CACA{0, 0, 0};

// Floor division keeps odd heights consistent: 600 gives 300 + 40 = 340, and 601 gives the same
// 340.
int suelo_y(int screen_h) { return int(div_suelo(screen_h, 2)) + int(ALTURA_SUELO); }

Direccion lado_al_azar(Azar& azar) { return azar.entero(0, 1) == 0 ? Direccion::izq : Direccion::der; }

// The hop: a slow lift, a fast rise and a fall, 40 units high at its top.
void saltar(ConejoPortada& c, double dt, int screen_h) {
  // At 2.5 hops per second, one hop lasts 0.4 s; `fase` is the fraction of the current hop.
  c.salto_t += dt * SALTOS_POR_SEGUNDO;
  const double fase = std::fmod(c.salto_t, 1.0);
  double offset_y;
  // Negative offsets lift the figure, since screen y grows downwards. At scale 1 the offset is -10
  // at fase 0.3, -40 at 0.6, back to 0 at 1.0; fase 0.45 gives -10 - 15 = -25.
  if (fase < 0.3) {
    offset_y = -10 * (fase / 0.3) * c.escala;
  } else if (fase < 0.6) {
    offset_y = -10 * c.escala - 30 * ((fase - 0.3) / 0.3) * c.escala;
  } else {
    offset_y = -40 * c.escala + 40 * ((fase - 0.6) / 0.4) * c.escala;
  }
  // The height is rebuilt from the ground on every step rather than accumulated, so it cannot
  // drift.
  c.y = suelo_y(screen_h) + offset_y;
}

void quizas_caca(EstadoJuego& juego, ConejoPortada& c, double prob) {
  // The size draw and the sound only happen when the first draw passes.
  if (juego.azar.real() >= prob) return;
  // The dropping stays at the rabbit's current anchor, sized by the rabbit's present scale times a
  // factor from 0.6 to 1.0.
  c.cacas.push_back({c.x, c.y, c.escala * juego.azar.uniforme(CACA_MIN, CACA_MAX)});
  if (juego.altavoz.reproducir) juego.altavoz.reproducir(juego.sonido_canica);
}

void entrar(EstadoJuego& juego, ConejoPortada& c, double dt) {
  const int objetivo_x = int(div_suelo(juego.SCREEN_W, 2));
  // Each step closes a share of the gap: gap 400 with dt 0.1 moves 80 px. Since dt is clamped to
  // 0.1, the share is at most 0.2, so the rabbit never overshoots.
  c.x += (objetivo_x - c.x) * dt * ACERCAMIENTO;
  saltar(c, dt, juego.SCREEN_H);
  quizas_caca(juego, c, PROB_CACA_ENTRANDO);
  // Growing from 0.3 at 0.5 per second reaches the 1.0 cap after 1.4 s; arrival may come earlier,
  // at a smaller scale.
  c.escala = std::min(ESCALA_MAX, c.escala + dt * CRECER);
  if (std::abs(c.x - objetivo_x) < LLEGADA) {
    c.estado = CONEJO_FRENTE;
    // `oreja_timer` is still 0 or below here, so the first facing step draws a wink and an ear at
    // once.
    c.t_frente = 0;
  }
}

void mirar(EstadoJuego& juego, ConejoPortada& c, double dt) {
  c.t_frente += dt;
  c.oreja_timer -= dt;
  if (c.oreja_timer <= 0) {
    c.guino.reset();
    if (juego.azar.real() < PROB_GUINO) {
      // Zero keeps the wink cleared, so either eye shuts with chance 0.7 × 2/3 per draw.
      const int64_t k = juego.azar.entero(0, 2);  // no wink, left, right
      if (k == 1) c.guino = Direccion::izq;
      if (k == 2) c.guino = Direccion::der;
    }
    if (juego.azar.real() < PROB_OREJA) {
      c.oreja_doblada = lado_al_azar(juego.azar);
      c.oreja_timer = juego.azar.uniforme(OREJA_MIN, OREJA_MAX);
    } else {
      c.oreja_doblada.reset();
      c.oreja_timer = juego.azar.uniforme(CALMA_MIN, CALMA_MAX);
    }
  }
  // The exit side is drawn on its own, so it may equal the entry side.
  if (c.t_frente > TIEMPO_FRENTE) {
    c.lado_salida = lado_al_azar(juego.azar);
    c.estado = CONEJO_GIRANDO;
    c.t_giro = 0;
  }
}

void girar(ConejoPortada& c, double dt) {
  // The wink is cleared every turning step, and nothing sets it again while leaving.
  c.guino.reset();
  c.t_giro += dt;
  if (c.t_giro > TIEMPO_GIRO) c.estado = CONEJO_SALIENDO;
}

// True once the rabbit is well past an edge.
bool salir(EstadoJuego& juego, ConejoPortada& c, double dt) {
  // Leaving moves at a fixed 600 px/s, at most 60 px per clamped step.
  c.x += (c.lado_salida == Direccion::izq ? -VEL_SALIDA : VEL_SALIDA) * dt;
  saltar(c, dt, juego.SCREEN_H);
  c.escala = std::max(ESCALA_MIN, c.escala - dt * ENCOGER);
  quizas_caca(juego, c, PROB_CACA_SALIENDO);
  // With the 300 px margin, a rabbit leaving a 800-wide canvas rightwards ends past x 1100.
  return c.x < -FUERA_CONEJO || c.x > juego.SCREEN_W + FUERA_CONEJO;
}

}  // namespace

ConejoPortada nuevo_conejo(EstadoJuego& juego) {
  ConejoPortada c;
  c.lado_entrada = lado_al_azar(juego.azar);
  c.x = c.lado_entrada == Direccion::izq ? -DISTANCIA_ENTRADA : juego.SCREEN_W + DISTANCIA_ENTRADA;
  c.y = suelo_y(juego.SCREEN_H);
  c.escala = ESCALA_INICIAL;
  return c;
}

EscenaPortada nueva_escena(EstadoJuego& juego) {
  EscenaPortada e;
  e.conejo = nuevo_conejo(juego);
  e.prota.y = suelo_y(juego.SCREEN_H);
  return e;
}

void actualizar_conejo(EstadoJuego& juego, EscenaPortada& escena, double dt) {
  ConejoPortada& c = escena.conejo;
  switch (c.estado) {
    case CONEJO_ENTRANDO: entrar(juego, c, dt); break;
    case CONEJO_FRENTE: mirar(juego, c, dt); break;
    case CONEJO_GIRANDO: girar(c, dt); break;
    case CONEJO_SALIENDO:
      if (salir(juego, c, dt)) {
        // The phase switches first, so `avanzar_escena` runs the collector step in this same
        // frame.
        escena.fase = Fase::RECOGEDOR_RATA;
        iniciar_acto_recogedor(escena, juego.SCREEN_W);
      }
      break;
    default: break;
  }
}

void iniciar_acto_recogedor(EscenaPortada& escena, int screen_w) {
  ProtaPortada& p = escena.prota;
  // The collector waits 200 px beyond the rabbit's entry edge and faces inwards.
  if (escena.conejo.lado_entrada == Direccion::izq) {
    p.x = -DISTANCIA_PROTA;
    p.dir = Direccion::der;
  } else {
    p.x = screen_w + DISTANCIA_PROTA;
    p.dir = Direccion::izq;
  }
  p.estado = PROTA_ENTRANDO;
  escena.rata.estado = RATA_ESCONDIDA;
  escena.rata.timer = 0;
}

void paso_tapa(EstadoJuego& juego, ProtaPortada& prota, double t_global) {
  const bool antes = prota.boca_abierta;
  // At 16 radians per second the lid cycles about every 0.39 s. The click sounds on the
  // open-to-shut change only, and the anchor check keeps it silent while the collector waits
  // off-canvas during the rabbit act.
  prota.boca_abierta = std::sin(RITMO_TAPA * t_global) > 0;
  if (antes && !prota.boca_abierta && prota.x >= 0 && prota.x <= juego.SCREEN_W && juego.altavoz.reproducir)
    juego.altavoz.reproducir(juego.sonido_metal);
}

void actualizar_recogedor_rata(EstadoJuego& juego, EscenaPortada& escena, double dt) {
  ProtaPortada& p = escena.prota;
  RataPortada& r = escena.rata;
  ConejoPortada& c = escena.conejo;
  const int mitad = int(div_suelo(juego.SCREEN_W, 2));

  switch (p.estado) {
    case PROTA_ENTRANDO:
      if (p.dir == Direccion::der) {
        p.x += p.vel * dt;
        // Walking right, collecting begins as the anchor reaches x 0; walking left, at `SCREEN_W`.
        if (p.x >= 0) p.estado = PROTA_RECOGIENDO;
      } else {
        p.x -= p.vel * dt;
        if (p.x <= juego.SCREEN_W) p.estado = PROTA_RECOGIENDO;
      }
      break;
    case PROTA_RECOGIENDO:
      if (!c.cacas.empty()) {
        // The distance is taken before the move, so the sweep test uses the pre-step gap; at most
        // one dropping goes per step.
        const double dx = c.cacas.front().x - p.x;
        p.dir = dx > 0 ? Direccion::der : Direccion::izq;
        p.x += dx >= 0 ? p.vel * dt : -p.vel * dt;
        if (std::abs(dx) < ALCANCE) c.cacas.pop_front();
      } else {
        // The collector keeps the direction of its last dropping, so it leaves by whichever edge
        // that faced.
        p.estado = PROTA_SALIENDO;
      }
      // The rat wakes only while collecting and hidden, on the side opposite the rabbit's exit.
      if (std::abs(p.x - mitad) < CENTRO_RATA && r.estado == RATA_ESCONDIDA) {
        r.estado = RATA_ASOMANDO;
        r.lado = c.lado_salida == Direccion::der ? Direccion::izq : Direccion::der;
        r.timer = 0;
      }
      break;
    case PROTA_SALIENDO: p.x += p.dir == Direccion::der ? p.vel * dt : -p.vel * dt; break;
    default: break;
  }

  if (r.estado == RATA_ASOMANDO || r.estado == RATA_FUERA || r.estado == RATA_VOLVIENDO) {
    // The rat slides in for 0.8 s, stays 2 s and slides back 0.8 s; each change restarts the
    // timer, dropping any overshoot.
    r.timer += dt;
    if (r.estado == RATA_ASOMANDO && r.timer > RATA_DESLIZ) {
      r.estado = RATA_FUERA;
      r.timer = 0;
    } else if (r.estado == RATA_FUERA && r.timer > RATA_FUERA_T) {
      r.estado = RATA_VOLVIENDO;
      r.timer = 0;
    } else if (r.estado == RATA_VOLVIENDO && r.timer > RATA_DESLIZ) {
      r.estado = RATA_ESCONDIDA;
      r.timer = 0;
    }
  }

  const bool prota_fuera = (p.dir == Direccion::der && p.x > juego.SCREEN_W + DISTANCIA_PROTA) ||
                           (p.dir == Direccion::izq && p.x < -DISTANCIA_PROTA);
  // All three conditions must hold, so a rat still out delays the new rabbit even with the
  // collector gone.
  if (p.estado == PROTA_SALIENDO && r.estado == RATA_ESCONDIDA && prota_fuera) {
    escena.conejo = nuevo_conejo(juego);
    escena.fase = Fase::CONEJO;
  }
}

void avanzar_escena(EstadoJuego& juego, EscenaPortada& escena, double dt, double t_global) {
  // Negative times become zero, and long stalls count as 0.1 s.
  const double paso = std::clamp(dt, 0.0, DT_ESCENA_MAX);
  if (escena.fase == Fase::CONEJO) actualizar_conejo(juego, escena, paso);
  paso_tapa(juego, escena.prota, t_global);
  if (escena.fase == Fase::RECOGEDOR_RATA) actualizar_recogedor_rata(juego, escena, paso);
}

void dibujar_cacas(SDL_Surface* surf, const ConejoPortada& conejo) {
  for (const CacaPortada& c : conejo.cacas) {
    // Each centre is rounded to a whole pixel; the black disc one unit wider is drawn first, so
    // the brown fill leaves a one-pixel rim.
    const dib::Pt centro{double(a_entero(c.x)), double(a_entero(c.y))};
    const int rad = a_entero(RADIO_CACA * c.esc);
    dib::circle(surf, BORDE_CACA, centro, rad + 1.0);
    dib::circle(surf, COLOR_CACA, centro, rad);
  }
}

}  // namespace brumelio
