#pragma once
// The title scene, an endless play in two acts over three plain records:
// a big rabbit hops in, faces the viewer, turns and hops off laying
// droppings; then the collector walks in and sweeps them up, oldest first,
// while a rat peeks in from a side; then a new rabbit comes.
//
// Everything moves in seconds of frame time, draws its chances from the
// record's random generator and plays its two effects through the record's
// sound seam, so a test steps it without a display.

#include <SDL.h>

#include <deque>
#include <optional>

#include "actors/direccion.hpp"

namespace brumelio {

struct EstadoJuego;

// The rabbit's states.
constexpr int CONEJO_ENTRANDO = 0;  // hopping in towards the centre, growing
constexpr int CONEJO_FRENTE = 1;    // standing at the centre, facing the viewer
constexpr int CONEJO_GIRANDO = 2;   // turning
constexpr int CONEJO_SALIENDO = 3;  // hopping off, shrinking

// The collector's states (10 up, apart from the others).
constexpr int PROTA_ENTRANDO = 10;
constexpr int PROTA_RECOGIENDO = 11;
constexpr int PROTA_SALIENDO = 12;

// The rat's states.
constexpr int RATA_ESCONDIDA = 0;
constexpr int RATA_ASOMANDO = 1;   // sliding in
constexpr int RATA_FUERA = 2;      // fully out
constexpr int RATA_VOLVIENDO = 3;  // sliding back

// Longest frame time the scene takes in one step. After a long stay in the
// difficulty menu the next frame covers the whole stay: taken whole, it
// would fling the figures far off the canvas and leave the scene empty for
// minutes while the collector walked back.
constexpr double DT_ESCENA_MAX = 0.1;

// One dropping, fixed where it was laid.
struct CacaPortada {
  double x = 0.0;
  double y = 0.0;
  double esc = 0.0;  // size factor
};

struct ConejoPortada {
  int estado = CONEJO_ENTRANDO;
  Direccion lado_entrada = Direccion::izq;
  std::optional<Direccion> lado_salida;  // chosen when it turns
  double x = 0.0;                        // the figure's anchor
  double y = 0.0;
  double escala = 0.3;                     // 1 is full size
  std::optional<Direccion> oreja_doblada;  // the lifted ear, if any
  double oreja_timer = 0.0;                // seconds to the next wink and ear draw
  double t_frente = 0.0;                   // seconds facing the viewer
  std::deque<CacaPortada> cacas;           // oldest first
  double salto_t = 0.0;                    // hops done, one per unit
  std::optional<Direccion> guino;          // the shut eye, if any
  double t_giro = 0.0;                     // seconds turning
};

struct RataPortada {
  int estado = RATA_ESCONDIDA;
  Direccion lado = Direccion::izq;  // the canvas edge it peeks in at
  double timer = 0.0;               // seconds in the current state
};

struct ProtaPortada {
  int estado = PROTA_ENTRANDO;
  double x = -200.0;  // the figure's anchor
  int y = 0;
  int vel = 260;  // pixels per second
  Direccion dir = Direccion::der;
  bool boca_abierta = true;  // the lid
};

enum class Fase { CONEJO, RECOGEDOR_RATA };

struct EscenaPortada {
  ConejoPortada conejo;
  RataPortada rata;
  ProtaPortada prota;
  Fase fase = Fase::CONEJO;
};

// A fresh rabbit beyond a random side edge of the SCREEN_W x SCREEN_H canvas.
ConejoPortada nuevo_conejo(EstadoJuego& juego);

// The scene as the title opens: a new rabbit, the rat hidden at the left,
// the collector waiting beyond the left edge with its lid open.
EscenaPortada nueva_escena(EstadoJuego& juego);

// The rabbit act's step (phase CONEJO). When the rabbit is well past an
// edge it hands over: the phase changes and the collector act starts.
void actualizar_conejo(EstadoJuego& juego, EscenaPortada& escena, double dt);

// The collector act's start: the collector beyond the side the rabbit came
// in by, the rat hidden.
void iniciar_acto_recogedor(EscenaPortada& escena, int screen_w);

// The lid snaps on a fixed rhythm in every frame; it clicks as it shuts
// while the collector's anchor is over the canvas.
void paso_tapa(EstadoJuego& juego, ProtaPortada& prota, double t_global);

// The collector and rat act's step (phase RECOGEDOR_RATA). When the
// collector is well past the far edge and the rat is hidden, a new rabbit
// comes and the phase returns to CONEJO.
void actualizar_recogedor_rata(EstadoJuego& juego, EscenaPortada& escena, double dt);

// One frame of the scene: the rabbit act while its phase runs, the lid step,
// then the collector act while its phase runs (so the frame of the switch
// runs both). The acts take at most DT_ESCENA_MAX of `dt`; the lid follows
// the scene time `t_global`.
void avanzar_escena(EstadoJuego& juego, EscenaPortada& escena, double dt, double t_global);

// The rabbit's droppings, oldest first: brown discs with a black rim.
void dibujar_cacas(SDL_Surface* surf, const ConejoPortada& conejo);

}  // namespace brumelio
