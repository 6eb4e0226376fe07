#include "screens/iniciales.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
std::string pedir_iniciales(EstadoJuego&, bool) { throw std::logic_error("pedir_iniciales: not built yet"); }

}  // namespace brumelio
