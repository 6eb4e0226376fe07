/*
 * Opens the mixer in the game's one format and turns synthesised samples into playable chunks.
 * Mono samples are duplicated into interleaved stereo frames. `chunk_de_frames` checks the sample
 * count and the open mixer's format, copies the bytes into a buffer that the `Sonido` owns
 * together with the chunk, and throws `ErrorAudio` on any refusal. `callar_canal_si_suena` stops a
 * channel only when it still holds the given chunk.
 */
#include "audio/mezclador.hpp"

#include <SDL_mixer.h>

#include <cstring>
#include <memory>
#include <optional>

#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

void abrir_salida_audio(EstadoJuego& juego) {
  // No format change allowed: the mixer's format is then exactly ours.
  if (Mix_OpenAudioDevice(FRECUENCIA_AUDIO, AUDIO_S16SYS, CANALES_AUDIO, MUESTRAS_BUFFER_AUDIO, nullptr, 0) !=
      0) {
    fallo_sdl(juego, "No se pudo abrir la salida de audio");
  }
}

std::vector<int16_t> frames_estereo(const std::vector<int16_t>& mono) {
  // Two samples a, b become frames a, a, b, b.
  std::vector<int16_t> frames(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    frames[2 * i] = mono[i];
    frames[2 * i + 1] = mono[i];
  }
  return frames;
}

Sonido chunk_de_muestras(const std::vector<int16_t>& mono) { return chunk_de_frames(frames_estereo(mono)); }

Sonido chunk_de_frames(const std::vector<int16_t>& frames) {
  if (frames.size() % CANALES_AUDIO != 0) throw ErrorAudio("un sonido de dos canales con una muestra suelta");
  const std::optional<FormatoAudio> f = formato_mezclador();
  if (!f) throw ErrorAudio(std::string("la salida de audio no está abierta: ") + Mix_GetError());
  if (f->frecuencia != FRECUENCIA_AUDIO || f->formato != AUDIO_S16SYS || f->canales != CANALES_AUDIO) {
    // Raw frames are not converted: in another format they would play wrong.
    throw ErrorAudio("la salida de audio no es de 44100 Hz, 16 bits y dos canales");
  }
  const size_t bytes = frames.size() * sizeof(int16_t);
  // At least one byte, so an empty sound still has a buffer. `Mix_QuickLoad_RAW` does not copy, so
  // the buffer travels with the chunk into the `Sonido`.
  auto muestras = std::make_unique<Uint8[]>(bytes == 0 ? 1 : bytes);
  if (bytes > 0) std::memcpy(muestras.get(), frames.data(), bytes);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(muestras.get(), static_cast<Uint32>(bytes));
  if (chunk == nullptr) throw ErrorAudio(std::string("no se pudo crear el sonido: ") + Mix_GetError());
  return Sonido(chunk, std::move(muestras));
}

void callar_canal_si_suena(int canal, const Sonido& s) {
  if (!s || canal < 0 || !mezclador_abierto()) return;
  // `Mix_AllocateChannels(-1)` reports the current channel count; a higher index is never queried.
  if (canal >= Mix_AllocateChannels(-1)) return;
  if (Mix_Playing(canal) && Mix_GetChunk(canal) == s.get()) Mix_HaltChannel(canal);
}

}  // namespace brumelio
