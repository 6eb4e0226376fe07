// brumelio-nivel-png: a level's whole picture written to a PNG file.
#include <iostream>
#include <string>
#include <vector>

#include "look/herramienta_nivel_png.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  brumelio::EstadoJuego juego;
  const int estado = brumelio::herramienta_nivel_png(juego, args, std::cout, std::cerr);
  brumelio::terminar(juego, estado);
}
