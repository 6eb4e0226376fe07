#pragma once
// The audio output and the chunks made from synthesised samples.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/senal.hpp"
#include "base/canales.hpp"  // reproducir_efecto, callar_canal
#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;

// The one format the game synthesises in and opens the mixer with, at
// FRECUENCIA_AUDIO samples per second.
constexpr int CANALES_AUDIO = 2;
constexpr int MUESTRAS_BUFFER_AUDIO = 512;

// A media-layer failure while making or playing a sound; carries its reason.
struct ErrorAudio : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Opens the audio output at 44100 Hz, signed 16-bit, two channels, 512-sample
// buffer, refusing any change of format: when the device differs, SDL
// converts, so raw chunks always play at their own pitch and length. Without
// an audio device it reports the error and ends with status 1.
void abrir_salida_audio(EstadoJuego& juego);

// The mixer's two-channel frames for a one-channel signal: every sample
// written to the left and to the right channel.
std::vector<int16_t> frames_estereo(const std::vector<int16_t>& mono);

// A chunk holding `mono` in both channels of each frame. The chunk owns a copy
// of the frames. Throws ErrorAudio when the output is not open in the game's
// format (the samples would play at a wrong pitch) or the mixer refuses.
Sonido chunk_de_muestras(const std::vector<int16_t>& mono);

// The same for two-channel frames already interleaved (left, right, left,
// ...), so each channel may carry its own signal. An odd count of samples is
// refused with ErrorAudio.
Sonido chunk_de_frames(const std::vector<int16_t>& frames);

// Halts `canal` only while it still plays `s`: once a sound has ended, the
// mixer may have handed its channel to another one, which must play on.
void callar_canal_si_suena(int canal, const Sonido& s);

}  // namespace brumelio
