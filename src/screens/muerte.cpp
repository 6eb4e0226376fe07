#include "screens/muerte.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
std::string animacion_electrocutado(EstadoJuego&, Recogedor&) {
  throw std::logic_error("animacion_electrocutado: not built yet");
}

}  // namespace brumelio
