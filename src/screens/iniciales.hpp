#pragma once
// The initials entry of a new top-ten score.

#include <SDL.h>

#include <array>
#include <string>

#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// Blocks until confirmed; three capital letters A to Z. A quit request ends
// the program with status 0.
std::string pedir_iniciales(EstadoJuego& juego, bool es_record = false);

// The letters being spelled and the cursor. Both only move by wrapping
// steps, so the letters stay A to Z and the cursor 0 to 2.
struct Iniciales {
  std::array<char, 3> letras{'A', 'A', 'A'};
  int pos = 0;
  bool esperando = true;

  void mover_cursor(int paso);   // -1 left, +1 right, wrapping round
  void cambiar_letra(int paso);  // +1 forward (Z then A), -1 back
  std::string texto() const { return std::string(letras.begin(), letras.end()); }
};

// One input event of the table: arrows and the four controller buttons
// 11 to 14 move, Return, Space and any other button confirm, hat and stick
// move. A quit request is not handled here; nor are key repeats acted on.
void aplicar_evento_iniciales(Iniciales& ini, const SDL_Event& e);

constexpr Color COLOR_INICIALES{255, 200, 50};  // headline, prompt, current letter
constexpr Color COLOR_LETRA_INICIALES{200, 200, 200};
constexpr int RADIO_VENTANA_INICIALES = 20;  // not scaled; the window is the screens' dark panel
constexpr int BORDE_VENTANA_INICIALES = 3;
constexpr int Y_AVISO_INICIALES = 30;    // in the window, not scaled
constexpr int Y_LETRAS_INICIALES = 140;  // in the window, not scaled
// Controller buttons with a meaning of their own; any other confirms.
constexpr int BOTON_INICIALES_ADELANTE = 11;
constexpr int BOTON_INICIALES_ATRAS = 12;
constexpr int BOTON_INICIALES_IZQUIERDA = 13;
constexpr int BOTON_INICIALES_DERECHA = 14;

// Where the entry goes on a sw x sh display, scaled by sh / SCREEN_H.
struct DisposicionIniciales {
  double scale = 1.0;
  int fuente_letras = 0, fuente_aviso = 0, fuente_titular = 0;
  int y_titular = 0;
  int ancho = 0, alto = 0;  // the window
  SDL_Point ventana{};      // its top-left corner on the display
  int separacion = 0;       // between the letters' left edges
  int x_base = 0;           // the first letter's left edge, in the window
};
DisposicionIniciales disposicion_iniciales(int sw, int sh, int screen_h);

}  // namespace brumelio
