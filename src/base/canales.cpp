/*
 * Thin calls into SDL_mixer, where Mix_QuerySpec returning 0 is read as a closed mixer.
 */
#include "base/canales.hpp"

#include <SDL_mixer.h>

namespace brumelio {

std::optional<FormatoAudio> formato_mezclador() {
  FormatoAudio f;
  if (Mix_QuerySpec(&f.frecuencia, &f.formato, &f.canales) == 0) return std::nullopt;
  return f;
}

void reproducir_efecto(const Sonido& s) {
  // Channel -1 asks for any free one; 0 extra loops plays it once.
  if (s) Mix_PlayChannel(-1, s.get(), 0);
}

void callar_canal(int canal) {
  if (canal >= 0 && mezclador_abierto()) Mix_HaltChannel(canal);
}

}  // namespace brumelio
