#include "title/titulo.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
std::string pantalla_titulo(EstadoJuego&) { throw std::logic_error("pantalla_titulo: not built yet"); }

}  // namespace brumelio
