#pragma once
// A plain 16-bit PCM WAV file at 44100 Hz, for looking at the effects.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/senal.hpp"

namespace brumelio {

// Writes interleaved signed 16-bit frames of `canales` channels. Throws
// std::system_error reading "cannot write RUTA: reason" when the file cannot
// be written.
void escribir_wav(const std::string& ruta, const std::vector<int16_t>& muestras, int canales,
                  int frecuencia = FRECUENCIA_AUDIO);

}  // namespace brumelio
