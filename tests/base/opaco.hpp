#pragma once
// An owner of objects whose class it only names: made, emptied and ended in
// opaco.cpp, which never sees that class, as the record holds the actors.

#include "base/propio.hpp"

namespace brumelio::prueba {

struct Contado;  // defined by the test alone

struct Dueno {
  Dueno();
  ~Dueno();
  void vaciar();  // `uno` and `varios` emptied

  Propio<Contado> uno;
  Lista<Contado> varios;
};

}  // namespace brumelio::prueba
