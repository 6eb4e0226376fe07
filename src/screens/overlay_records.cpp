#include "screens/overlay_records.hpp"

#include <stdexcept>

namespace brumelio {

// Not built yet: the screen replaces this.
void dibujar_highscores_overlay(EstadoJuego&, SDL_Surface*) {
  throw std::logic_error("dibujar_highscores_overlay: not built yet");
}

}  // namespace brumelio
