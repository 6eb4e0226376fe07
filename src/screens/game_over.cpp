#include "screens/game_over.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
void pantalla_game_over(EstadoJuego&) { throw std::logic_error("pantalla_game_over: not built yet"); }

}  // namespace brumelio
