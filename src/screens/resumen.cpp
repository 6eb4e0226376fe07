#include "screens/resumen.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
void pantalla_resumen(EstadoJuego&, int, int, int) {
  throw std::logic_error("pantalla_resumen: not built yet");
}

}  // namespace brumelio
