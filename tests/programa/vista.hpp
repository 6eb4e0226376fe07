#pragma once
// What a player of the game sees, as the whole-program tests check it: where
// each screen puts its pieces on a display of a given size, worked out by
// hand from the game's rules, and how to tell from a picture of the screen
// which screen shows.

#include <functional>
#include <string>
#include <vector>

#include "programa/arnes.hpp"

namespace programa {

using arnes::Caja;
using arnes::Captura;
using arnes::Rgb;

// ---- colours ----

constexpr Rgb FONDO_INTRO{0, 80, 200};

bool negro(Rgb v);       // the black of the bars and the panels, within a step or two
bool oscuro(Rgb v);      // no brighter than a dark grey
bool amarillo(Rgb v);    // the yellow of titles, highlights and the score column's frame
bool gris_claro(Rgb v);  // the light grey of options that are not highlighted
bool blanco(Rgb v);      // the white of the intro's caption
bool rojo(Rgb v);        // the red of "GAME OVER"
bool dorado(Rgb v);      // the gold of the initials entry

// ---- texts as the game's fonts draw them ----

// The box of a text's well-inked pixels inside the picture that SDL_ttf
// renders for it (as the game renders it), and that picture's size. A pixel
// counts when it shows at least `umbral` of its colour on the screen.
struct Tinta {
  int w = 0, h = 0;  // the rendered picture
  Caja caja;         // its inked pixels
};
Tinta medir_texto(const std::string& fuente, int tamano, const std::string& texto, double umbral = 0.6);

// Where a text drawn with its picture's top-left corner at (x, y) shows its
// inked pixels on the screen.
inline Caja tinta_en(const Tinta& t, int x, int y) {
  return {x + t.caja.x, y + t.caja.y, t.caja.w, t.caja.h};
}

// Whether `a` and `b` agree within `tol` pixels on every edge.
bool casi_igual(Caja a, Caja b, int tol);
std::string texto(Caja c);

// ---- where things are, per display size ----

// The intro: the 300 x 300 logo's corner and the caption's top.
struct Intro {
  int logo_x, logo_y, texto_y;
};
Intro intro_en(int sw, int sh);

// The two menu panels (at the display's own size, so unscaled).
struct Panel {
  Caja caja;
  int titulo_y;         // top of the title's picture
  int opcion_y0, paso;  // top of the first option's picture, and the step
};
Panel panel_dificultad(int sw, int sh);
Panel panel_pausa(int sw, int sh);

// Where the world view and the score column land in play.
struct Juego {
  Caja vista, columna;
};
Juego juego_en(int sw, int sh);

// ---- which screen shows ----

// All of these look at the picture alone.
bool es_intro(const Captura& c);                         // the blue ground, logo and caption
bool columna_visible(const Captura& c, const Juego& j);  // the score column's yellow frame whole
bool vista_en_su_sitio(const Captura& c, const Juego& j, std::string* por_que = nullptr);
// The panel settled (dark inside) with its title and option texts where
// they belong; `marcada` is the highlighted option.
bool panel_en_su_sitio(const Captura& c, const Panel& p, const std::string& titulo,
                       const std::vector<std::string>& opciones, int marcada, std::string* por_que = nullptr);
bool es_game_over(const Captura& c);
bool es_iniciales(const Captura& c);

}  // namespace programa
