// brumelio: the program only makes the game state and hands it to the start-up.

#include <exception>

#include "core/estado.hpp"
#include "core/salida.hpp"

int main(int, char**) {
  auto juego = std::make_unique<brumelio::EstadoJuego>();
  try {
    brumelio::terminar(*juego, 0);
  } catch (const std::exception& e) {
    // A failure no one handled nearer: reported, and the way out is status 1.
    brumelio::fallo_fatal(*juego, e.what());
  }
}
