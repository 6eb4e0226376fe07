// brumelio: the program only makes the game state and hands it to the start-up.

#include <exception>
#include <memory>

#include "game/arranque.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

int main(int, char**) {
  auto juego = std::make_unique<brumelio::EstadoJuego>();
  try {
    brumelio::arrancar(*juego);
  } catch (const std::exception& e) {
    // A failure no one handled nearer: reported, and the way out is status 1.
    brumelio::fallo_fatal(*juego, e.what());
  }
}
