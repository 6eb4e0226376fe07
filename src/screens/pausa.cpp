#include "screens/pausa.hpp"

#include <array>
#include <string_view>

#include "screens/panel_menu.hpp"

namespace brumelio {

namespace {

constexpr std::array<std::string_view, 2> OPCIONES{"CONTINUAR", "SALIR AL MENÚ"};
constexpr int CONTINUAR = 0;
// Escape does nothing here: it is the key that opened the pause.
constexpr MenuPanel MENU{"PAUSA", OPCIONES, 400, 220, 100, false};

}  // namespace

std::string pausa(EstadoJuego& juego) {
  const std::optional<int> sel = correr_menu(juego, MENU, CONTINUAR);
  return sel == CONTINUAR ? "continuar" : "menu";
}

}  // namespace brumelio
