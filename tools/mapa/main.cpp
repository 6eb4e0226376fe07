// brumelio-mapa: a level's map, route and paths on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "level/herramienta_mapa.hpp"
#include "level/nivel.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return brumelio::herramienta_mapa(args, brumelio::SEMILLA_USUARIO, std::cout, std::cerr);
}
