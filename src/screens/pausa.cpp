#include "screens/pausa.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
std::string pausa(EstadoJuego&) { throw std::logic_error("pausa: not built yet"); }

}  // namespace brumelio
