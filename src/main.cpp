// brumelio: the program only makes the game state and hands it to the start-up.

#include "core/estado.hpp"
#include "core/salida.hpp"

int main(int, char**) {
  auto juego = std::make_unique<brumelio::EstadoJuego>();
  brumelio::terminar(*juego, 0);
}
