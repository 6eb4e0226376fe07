// Deliberately without Contado's definition: this file compiles only while
// the owners need no more than its name.
#include "opaco.hpp"

namespace brumelio::prueba {

Dueno::Dueno() = default;
Dueno::~Dueno() = default;

void Dueno::vaciar() {
  uno.reset();
  varios.clear();
}

}  // namespace brumelio::prueba
