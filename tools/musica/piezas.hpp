#pragma once
// The game's ten pieces of music, each composed by its own procedure.

#include <vector>

#include "partitura.hpp"

namespace musica {

using Compositor = Pieza (*)();
// In the order the files are listed: the title, the eight level tracks and
// the game-over sting.
const std::vector<Compositor>& piezas();

}  // namespace musica
