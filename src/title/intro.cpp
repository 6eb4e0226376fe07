#include "title/intro.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
void splash_screen(EstadoJuego&) { throw std::logic_error("splash_screen: not built yet"); }

}  // namespace brumelio
