#pragma once
// The form both in-game menus share: a dark panel with a title and a short
// list of options over the picture the display already shows, a highlight
// moved by keyboard, hat and stick, and a confirmation.

#include <optional>
#include <span>
#include <string_view>

namespace brumelio {

struct EstadoJuego;

// What differs from one menu to the other. Sizes are before scaling.
struct MenuPanel {
  std::string_view titulo;
  std::span<const std::string_view> opciones;  // top to bottom
  int panel_w = 0;
  int panel_h = 0;
  int y0 = 0;                // the first option's top below the panel's top
  bool escape_sale = false;  // whether Escape leaves the menu without a choice
};

// Where one pass draws, on a canvas of sw x sh, for a menu whose scale is
// `scale` (every product truncated by itself, halves floored).
struct GeometriaMenu {
  int panel_x = 0, panel_y = 0, panel_w = 0, panel_h = 0;
  int titulo_y = 0;   // the title's top
  int opcion_y = 0;   // the first option's top
  int paso = 0;       // from one option's top to the next
  int px_titulo = 0;  // font sizes
  int px_opcion = 0;
};
GeometriaMenu geometria_menu(const MenuPanel& menu, double scale, int sw, int sh);

// Runs the menu from the highlight `seleccion` until a confirmation (Return,
// Space or any controller button), which answers the highlighted index, or
// Escape when the menu lets it, which answers nothing. The rest of the batch
// holding the answer is dropped. A quit request ends the program (status 0).
std::optional<int> correr_menu(EstadoJuego& juego, const MenuPanel& menu, int seleccion);

}  // namespace brumelio
