#pragma once
// The level summary between two levels.

#include <SDL.h>

#include <array>
#include <string>

#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

// Blocks until a key or controller-button press; a quit request ends the
// program with status 0.
void pantalla_resumen(EstadoJuego& juego, int nivel, int score, int vidas);

// This screen sizes itself by the display height over a base of its own.
constexpr int ALTO_BASE_RESUMEN = 576;
constexpr int PASO_FUNDIDO_RESUMEN = 8;  // the black layer thins by 8 a pass: 32 passes
constexpr int DIGITOS_NIVEL_RESUMEN = 6;
constexpr Color COLOR_TITULO_RESUMEN{255, 255, 0};
constexpr Color COLOR_PANEL_RESUMEN{20, 20, 20, 180};
constexpr Color COLOR_ETIQUETA_RESUMEN{200, 200, 200};
constexpr Color COLOR_VALOR_RESUMEN{255, 255, 255};
constexpr Color COLOR_REGLA_RESUMEN{80, 80, 80};
constexpr Color COLOR_AVISO_RESUMEN{180, 180, 180};
constexpr int GROSOR_REGLA_RESUMEN = 2;

// Where everything of the summary goes on a W x H display, but the parts
// that hang on a text's width (the title's left edge, the values' left
// edges, the prompt's left edge).
struct DisposicionResumen {
  double scale = 1.0;  // H / 576
  int fuente_titulo = 0, fuente_digitos = 0, fuente_etiqueta = 0, fuente_valor = 0, fuente_aviso = 0;
  SDL_Rect panel{};  // px, py, pw, ph
  int titulo_y = 0;
  int label_x = 0;
  int num_x = 0;                // right edge of the values
  std::array<int, 2> filas{};   // tops of the two rows
  std::array<int, 2> reglas{};  // y of the rule under each row
  int aviso_y = 0;
};
DisposicionResumen disposicion_resumen(int W, int H);

// The level number with at least six digits, leading zeros filling.
std::string nivel_con_ceros(int nivel);

}  // namespace brumelio
