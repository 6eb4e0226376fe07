#include "audio/silbido.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <thread>

#include "audio/mezclador.hpp"
#include "audio/senal.hpp"
#include "base/numeros.hpp"
#include "base/reloj.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr double VIBRATO_FREQ = 6.0;
constexpr double VIBRATO_DEPTH = 0.015;
constexpr uint32_t PASO_ESPERA_MS = 5;
// The flag is looked at before each of these short sleeps, so a cleared flag
// silences the whistle within one of them.
constexpr int PASOS_POR_NOTA = TEMPO_DELAY / PASO_ESPERA_MS;

}  // namespace

std::vector<int16_t> muestras_seno(double freq, double dur, double vol) {
  const int n = std::max(0, a_entero(SR * dur));
  std::vector<int16_t> s(n);
  for (int i = 0; i < n; ++i) {
    const double t = i / SR;
    // The phase is the momentary frequency times t, computed afresh for every
    // sample: every note bends the same way.
    const double freq_mod = freq * (1.0 + VIBRATO_DEPTH * std::sin(DOS_PI * VIBRATO_FREQ * t));
    s[i] = muestra_16(vol * std::sin(DOS_PI * freq_mod * t) * 32767.0);
  }
  return s;
}

Sonido generar_seno(double freq, double dur, double vol) {
  return chunk_de_muestras(muestras_seno(freq, dur, vol));
}

std::vector<double> generar_melodia(Azar& azar, int n_notas) {
  const int ultimo = static_cast<int>(PENTA_EXT.size()) - 1;
  int idx = static_cast<int>(azar.entero(0, ultimo));
  std::vector<double> melodia;
  melodia.reserve(std::max(n_notas, 0));
  for (int k = 0; k < n_notas; ++k) {
    melodia.push_back(PENTA_EXT[idx]);
    idx = std::clamp(idx + static_cast<int>(azar.entero(-1, 1)), 0, ultimo);
  }
  return melodia;
}

namespace {

// The thread body. It touches only the flag, the random generator, the clock
// and the mixer; the shutdown path clears the flag and joins this thread
// before it closes the mixer, so no mixer call comes after that.
void loop(EstadoJuego& juego, std::vector<double> melodia) {
  const int canal = juego.canal_silbido;
  Reloj& reloj = *juego.reloj;
  Sonido sonando;  // the note on the channel, kept alive until replaced there
  try {
    while (juego.silbido_activo) {
      for (double freq : melodia) {
        if (!juego.silbido_activo) break;
        Sonido snd = generar_seno(freq);
        if (canal < 0) throw ErrorAudio("no hay canal para el silbido");
        if (Mix_PlayChannel(canal, snd.get(), 0) == -1) {
          throw ErrorAudio(std::string("no se pudo tocar una nota: ") + Mix_GetError());
        }
        sonando = std::move(snd);  // the previous note is no longer on the channel
        // Each step wakes at its own 5-ms mark from the note's start, so a
        // late wake-up on a busy machine does not stretch the rhythm.
        const uint32_t inicio = reloj.ticks();
        for (int paso = 1; paso <= PASOS_POR_NOTA && juego.silbido_activo; ++paso) {
          // Signed difference: right across the counter's wrap.
          const int32_t falta = static_cast<int32_t>(inicio + paso * PASO_ESPERA_MS - reloj.ticks());
          if (falta > 0) reloj.esperar(static_cast<uint32_t>(falta));
        }
      }
      if (juego.silbido_activo) melodia = generar_melodia(juego.azar);
    }
  } catch (const std::exception& e) {
    std::cerr << "Error en el silbido: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Error en el silbido" << std::endl;
  }
  callar_canal(canal);  // cuts the last note; only this channel
  sonando.liberar();    // no longer on the channel
  // Not a thread of the media layer's own making: free what its error
  // messages left in this thread's storage.
  SDL_TLSCleanup();
}

}  // namespace

void reproducir_silbido_async(EstadoJuego& juego) {
  if (!juego.silbido_activo) return;
  if (juego.hilo_silbido.joinable()) {
    // The previous whistle has normally ended long ago. If the flag came back
    // before it could see it clear, it is told to stop now, so two whistles
    // never play at once.
    juego.silbido_activo = false;
    juego.hilo_silbido.join();
    juego.silbido_activo = true;
  }
  // The first tune is drawn here, on the caller's thread: the frame that
  // starts the whistle goes on drawing from the same generator, and the
  // order of the draws must not depend on which thread runs first.
  juego.hilo_silbido = std::thread(loop, std::ref(juego), generar_melodia(juego.azar));
}

}  // namespace brumelio
