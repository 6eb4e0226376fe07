// brumelio-lamina: every actor's figure on one PNG sheet.
#include <iostream>
#include <string>
#include <vector>

#include "actors/herramienta_lamina.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return brumelio::herramienta_lamina(args, std::cout, std::cerr);
}
