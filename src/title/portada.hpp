#pragma once
// One run of the title screen: its canvas, its pictures made once, the scene,
// the scene time and the top-ten overlay cycle; and the frame drawn from
// them. The loop that reads input and presents lives in titulo.cpp.

#include <SDL.h>

#include <vector>

#include "base/reloj.hpp"
#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"
#include "title/conejo_gigante.hpp"
#include "title/escena.hpp"
#include "title/prota_portada.hpp"

namespace brumelio {

struct EstadoJuego;

// ---- the background: a colour cycle crossed by a drifting lattice ----

struct ColoresFondo {
  Color relleno;  // the fill
  Color linea;    // the lattice lines, alpha 160
  int dx;         // the lattice's drift, 0..179
};
ColoresFondo colores_fondo(double t);

// Paints the background of scene time `t` over all of `dest`. Every lattice
// pixel is the same line colour laid once over the same fill, so the lines
// are drawn straight in that blend: the picture of a separate lattice layer
// blended on, without the layer. The one-pixel probes that work out the
// blend are kept between frames.
class FondoRejilla {
 public:
  void dibujar(SDL_Surface* dest, double t);

 private:
  SuperficiePtr linea_, bajo_;
};

// ---- the texts ----

constexpr const char* TITULO = "BRUMELIO MURPO";
constexpr const char* AVISO = "PULSA CUALQUIER BOTÓN PARA JUGAR";
constexpr const char* CREDITO_1 = "brumelio · un juego de 2026";
constexpr const char* CREDITO_2 = "© 2026 brumelio";

// The wave of title letter `i` at scene time `t`, pixels down.
int desplazamiento_letra(double t, int i);
// The prompt's pulsing surface alpha at scene time `t`.
int alfa_aviso(double t);

// ---- the top-ten overlay: hidden 15 s, shown 5 s ----

constexpr double HS_INTERVALO_ESPERA = 15.0;
constexpr double HS_INTERVALO_VISIBLE = 5.0;

struct CicloRecords {
  bool mostrar_hs = false;
  double hs_timer = 0.0;
};
// Adds the frame time; switches at most once, and the timer then restarts
// at 0, dropping the rest of the frame.
void avanzar_ciclo_records(CicloRecords& ciclo, double dt);

// ---- one run ----

struct Portada {
  SuperficiePtr surface_portada;       // SCREEN_W x SCREEN_H, opaque
  std::vector<SuperficiePtr> letras;   // the title, one outlined letter each
  int ancho_titulo = 0;                // their widths added up
  int alto_fuente_titulo = 0;          // the title font's line height
  SuperficiePtr credito_1, credito_2;  // under the title, and at the bottom
  SuperficiePtr aviso;                 // the prompt, its alpha set each frame
  FondoRejilla fondo;
  ConejoGigante conejo_gigante;
  FiguraProta figura_prota;

  EscenaPortada escena;
  double dt = 0.0;        // this frame's time, seconds
  double t_global = 0.0;  // the scene time: every frame time added up
  CicloRecords records;
  RelojFotogramas reloj;
};

// The set-up: full screen if the display is not, the canvas, the fonts and
// every text picture, the title music from its start at full volume, looping,
// a new scene and a new frame clock. A missing font or music file ends the
// program with status 1.
void abrir_portada(EstadoJuego& juego, Portada& p);

// The head of a frame: frame time, scene time, the overlay cycle.
void empezar_fotograma(Portada& p, double dt);

// This frame's picture on `lienzo`, a surface of the canvas's size:
// background, the scene's step, the droppings, the figures and the texts.
void pintar_portada(EstadoJuego& juego, Portada& p, SDL_Surface* lienzo);

// The frame on the display `pantalla`: the canvas painted and stretched over
// the whole display, then the top-ten panel while the cycle shows it.
// Nothing is presented. On an opaque display of the canvas's own size the
// stretch would be a copy, so the picture is painted straight onto it.
void fotograma_portada(EstadoJuego& juego, Portada& p, SDL_Surface* pantalla);

}  // namespace brumelio
