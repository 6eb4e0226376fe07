#include "screens/menu_dificultad.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
std::optional<std::string> menu_dificultad(EstadoJuego&) {
  throw std::logic_error("menu_dificultad: not built yet");
}

}  // namespace brumelio
