#pragma once
// What every blocking screen shares: the event batch, the controller's stick
// and hat, the letterboxed canvas, a translucent layer over the display, the
// pace of the loop and the fonts.
//
// A screen's loop reads top to bottom:
//
//   Ritmo ritmo(juego);
//   for (;;) {
//     for (const SDL_Event& e : tomar_eventos()) {
//       if (e.type == SDL_QUIT) terminar(juego, 0);  // every quit, every screen
//       ...                                          // a return drops the rest
//     }
//     ...draw on pantalla_actual(juego)...
//     presentar_pantalla(juego);
//     ritmo.esperar();
//   }
//
// Time comes from the clock seam and events from the SDL queue, so a test
// drives any screen headless: it pushes events, and its clock's waits mark
// the passes.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/numeros.hpp"
#include "base/reloj.hpp"
#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// ---- events ----

// Every event waiting in the queue, in queue order, as one batch; the queue
// is left empty. Key-downs that SDL flags as repeats are left out, so a held
// key counts as one press on every screen.
std::vector<SDL_Event> tomar_eventos();

// ---- controller (joystick API: raw buttons, hats, axes) ----

// The menus' stick threshold, strict both ways.
inline constexpr double UMBRAL_STICK = 0.5;

// An axis position from its raw value: raw / 32767 (-32768 gives a bit below -1).
double valor_eje(Sint16 crudo);

// -1 when the position is below -UMBRAL_STICK, 1 when above it, else 0:
// raw 16384 passes, 16383 does not.
int paso_eje(Sint16 crudo);

// A hat position as its two parts, each -1, 0 or 1; y is 1 when pressed up.
struct PosicionHat {
  int x = 0;
  int y = 0;
  friend bool operator==(const PosicionHat&, const PosicionHat&) = default;
};
// The nine positions SDL reports; any other value counts as centred.
PosicionHat leer_hat(Uint8 valor);

// A controller's current state, for loops that poll it. An absent controller,
// or an axis or hat it does not have, reads as centred.
double eje_mando(SDL_Joystick* mando, int eje);
PosicionHat hat_mando(SDL_Joystick* mando, int hat);

// Controller 0 for the time of a screen, so its events reach the queue; none
// when no controller is connected or it cannot be opened (the screen goes on
// with the keyboard). Opening a controller already open shares the device.
MandoPtr abrir_primer_mando();

// ---- display ----

// Where a thing `ancho` long starts when centred on `total`: half of each,
// rounded down, the one taken from the other. Every screen centres so.
inline int centrado(int64_t total, int64_t ancho) { return int(div_suelo(total, 2) - div_suelo(ancho, 2)); }

// The dark rounded panel the top-ten table and the initials entry sit on:
// all of `s` filled with COLOR_FONDO_PANEL and ringed `borde` pixels wide
// with COLOR_BORDE_PANEL, its corners of radius `radio`.
inline constexpr Color COLOR_FONDO_PANEL{20, 20, 25, 230};
inline constexpr Color COLOR_BORDE_PANEL{255, 200, 50};
void pintar_panel(SDL_Surface* s, int radio, int borde);

// Where a canvas of lienzo_w x lienzo_h lands on a display of real_w x real_h:
// scaled by the smaller of the two ratios, each side truncated, centred with
// floor division. Nothing is left over on a display of the canvas's size.
struct Encuadre {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Encuadre&, const Encuadre&) = default;
};
Encuadre encuadre_lienzo(int real_w, int real_h, int lienzo_w, int lienzo_h);

// Puts a canvas on the display, letterboxed; the bars keep what they showed.
// A canvas with per-pixel alpha is smooth-scaled and then blended over the
// display (source over destination); an opaque one replaces what it covers.
// The scaled copy is kept between passes.
class Letterbox {
 public:
  // `usado`, when given, bounds everything on the canvas that is not fully
  // transparent; at 1:1 only that part is blended (the rest would change
  // nothing).
  void volcar(EstadoJuego& juego, SDL_Surface* pantalla, const SDL_Surface* lienzo,
              const SDL_Rect* usado = nullptr);

 private:
  SuperficiePtr escalada_;
};

// A layer of one translucent colour blended over a rectangle of a surface,
// the same pixels as blitting a surface filled with that colour. On an opaque
// surface each channel's result depends on that channel alone, so the blend
// is read once into a table per channel; on an alpha surface a row of the
// colour is blitted row by row. Both are kept between passes.
class CapaTranslucida {
 public:
  void mezclar(SDL_Surface* destino, Color color, SDL_Rect zona);
  // How many passes of `color` over an opaque picture bring every pixel to
  // where one more pass leaves it as it is; 0 when some value never settles.
  // After that many passes over a picture left alone, the layer is spent.
  int pasadas_hasta_asentar(Color color);

 private:
  void preparar(Color color, int ancho);

  SuperficiePtr fila_;
  Color color_{};
  uint8_t tabla_[3][256] = {};  // red, green, blue after the blend, by value before
};

// ---- pacing ----

// Screens present at most 60 times a second, so no screen loop spins a core.
inline constexpr int FPS_PANTALLAS = 60;

// The pace of one screen loop, on the clock seam `juego.reloj`. It keeps its
// own schedule: the shared frame clock of play is left alone.
class Ritmo {
 public:
  explicit Ritmo(EstadoJuego& juego);
  // Waits until 1/60 s has passed since the previous call (or since the
  // screen opened); at once when that time is already over.
  void esperar();

 private:
  Reloj& reloj_;
  RelojFotogramas fotogramas_;
};

// ---- fonts ----

// Opens `archivo` (an asset of the program's folder) at `px` pixels; a file
// that cannot be opened ends the program with status 1, naming the file.
FuentePtr abrir_fuente(EstadoJuego& juego, const std::string& archivo, int px);

// The same font from the record's cache, opened on first use for the run;
// the shutdown path closes it.
TTF_Font* fuente(EstadoJuego& juego, const std::string& archivo, int px);

}  // namespace brumelio
