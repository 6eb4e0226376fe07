#pragma once
// The mixer as every layer reaches it: whether it is open and in which
// format, an effect played once, a channel halted. Once the mixer is closed
// its channels are gone, so nothing here touches one then.

#include <SDL.h>

#include <optional>

#include "base/sdl_ptr.hpp"

namespace brumelio {

struct FormatoAudio {
  int frecuencia = 0;  // samples per second
  Uint16 formato = 0;  // SDL's sample format
  int canales = 0;
};

// The audio output's format while it is open; nothing while it is closed.
std::optional<FormatoAudio> formato_mezclador();

inline bool mezclador_abierto() { return formato_mezclador().has_value(); }

// Plays an effect once on any free channel. A play that finds no free channel
// is dropped without a word, like a missing chunk.
void reproducir_efecto(const Sonido& s);

// Halts one mixer channel while the mixer is open; a negative number (which
// the mixer reads as "every channel") is ignored.
void callar_canal(int canal);

}  // namespace brumelio
