#include "screens/menu_dificultad.hpp"

#include <array>
#include <string_view>
#include <variant>

#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "screens/panel_menu.hpp"

namespace brumelio {

namespace {

// The grades in menu order. The table is the game's as it stands:
// "DIFÍCIL" runs its three rats at 1.5, slower than "NORMAL" at 2.
struct Grado {
  std::string_view texto;
  int ratas_iniciales;
  int modo_extremo;  // rat speed factor 1 + modo_extremo / 2 when above 0
};
constexpr std::array<Grado, 6> GRADOS{{
    {"MUY FÁCIL", 1, 0},
    {"FÁCIL", 1, 1},
    {"NORMAL", 1, 2},
    {"DIFÍCIL", 3, 1},
    {"MUY DIFÍCIL", 5, 2},
    {"EXTREMO", 7, 3},
}};
constexpr int GRADO_NORMAL = 2;

constexpr std::array<std::string_view, GRADOS.size()> OPCIONES{
    GRADOS[0].texto, GRADOS[1].texto, GRADOS[2].texto, GRADOS[3].texto, GRADOS[4].texto, GRADOS[5].texto};

constexpr MenuPanel MENU{"DIFICULTAD", OPCIONES, 450, 360, 110, true};

// The first highlight: the grade last applied while the answer still holds
// it. After a game has started it holds the game's token, and after an
// Escape nothing, so from then on the menu opens on "NORMAL".
int primera_seleccion(const Dificultad& d) {
  const int* i = std::get_if<int>(&d);
  // Only a grade index is a highlight: the menu never stores anything else.
  if (i && *i >= 0 && *i < int(GRADOS.size())) return *i;
  return GRADO_NORMAL;
}

}  // namespace

void aplicar_dificultad(EstadoJuego& juego, int sel) {
  juego.DIFICULTAD = sel;
  if (sel < 0 || sel >= int(GRADOS.size())) return;
  juego.ratas_iniciales = GRADOS[sel].ratas_iniciales;
  juego.modo_extremo = GRADOS[sel].modo_extremo;
}

std::optional<std::string> menu_dificultad(EstadoJuego& juego) {
  const std::optional<int> sel = correr_menu(juego, MENU, primera_seleccion(juego.DIFICULTAD));
  if (!sel) return std::nullopt;  // Escape: nothing changes
  aplicar_dificultad(juego, *sel);
  juego.MODO_RECORD = std::string(GRADOS[*sel].texto);
  return iniciar_partida(juego);
}

}  // namespace brumelio
