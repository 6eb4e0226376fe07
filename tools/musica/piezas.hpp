#pragma once
// The game's ten pieces of music, each composed by its own procedure.

#include <vector>

#include "partitura.hpp"

namespace musica {

using Compositor = Pieza (*)();

// A piece's file name and the procedure that composes it. The names can be
// known without composing anything.
struct Obra {
  const char* archivo;
  Compositor componer;
};

// In the order the files are listed: the title, the eight level tracks and
// the game-over sting.
const std::vector<Obra>& piezas();

// The piece of `o`, named after its file.
Pieza componer(const Obra& o);

}  // namespace musica
