#pragma once
// Opening a font file so that a broken one is known at once: a file cut
// short still opens, its lost letters drawing nothing.

#include <string>

#include "base/sdl_ptr.hpp"

namespace brumelio {

// The font at `ruta` in `px` pixels, or empty with the reason in `por_que`
// when it cannot be opened or when a letter the game writes (printable
// ASCII and the Spanish accented letters, as far as the font has them) has
// no ink.
FuentePtr abrir_fuente_entera(const std::string& ruta, int px, std::string& por_que);

}  // namespace brumelio
