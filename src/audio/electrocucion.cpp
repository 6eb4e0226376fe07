#include "audio/electrocucion.hpp"

#include <SDL_mixer.h>

#include <cmath>
#include <exception>
#include <iostream>

#include "audio/senal.hpp"
#include "base/azar.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr double FREC_INICIAL_BOOM = 120.0;
constexpr double FREC_FINAL_BOOM = 20.0;
constexpr double PESO_TONO_BOOM = 0.7;
constexpr double PESO_RUIDO_BOOM = 0.3;
constexpr double SUAVIZADO_BOOM = 0.98;  // weight of the previous smoothed value
constexpr double CAIDA_BOOM = 3.0;       // envelope e^(-3t) over the normalised time

// The failure lines: the sequence goes on without the sound.
constexpr const char* ERROR_BOOM = "Error BOOM procedural:";
constexpr const char* ERROR_ZUMBIDO = "Error sonido eléctrico:";

void avisar(const char* prefijo, const std::exception& e) {
  std::cout << prefijo << ' ' << e.what() << std::endl;  // endl: flushed at once
}

}  // namespace

std::vector<int16_t> muestras_boom(const FuenteAzar& azar) {
  const int n = FRAMES_BOOM;
  std::vector<double> ruido(n);
  for (double& v : ruido) v = 2.0 * azar() - 1.0;
  // A one-pole low-pass, in place: each value leans on the smoothed one before.
  for (int i = 1; i < n; ++i) ruido[i] = SUAVIZADO_BOOM * ruido[i - 1] + (1.0 - SUAVIZADO_BOOM) * ruido[i];

  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    // Time runs 0..1 over the whole sound, both ends included; the phase is
    // the curve times that time, which is what gives the boom its sweep.
    const double t = static_cast<double>(i) / (n - 1);
    const double freq = FREC_INICIAL_BOOM * std::pow(FREC_FINAL_BOOM / FREC_INICIAL_BOOM, t);
    const double seno = std::sin(DOS_PI * freq * t);
    const double mezcla = PESO_TONO_BOOM * seno + PESO_RUIDO_BOOM * ruido[i];
    w[i] = mezcla * std::exp(-CAIDA_BOOM * t);
  }
  return a_16_bits(w, AMPLITUD_BOOM);
}

std::vector<int16_t> frames_zumbido(Azar& azar) {
  std::vector<int16_t> frames(static_cast<size_t>(FRAMES_ZUMBIDO) * CANALES_AUDIO);
  // Made in the frame of the touch, before the sequence's first picture:
  // one lock for the whole second of noise.
  azar.enteros(-AMPLITUD_ZUMBIDO, AMPLITUD_ZUMBIDO - 1, frames.begin(), frames.end());
  return frames;
}

void sonar_boom(EstadoJuego& juego) {
  juego.sonido_boom.liberar();
  try {
    juego.sonido_boom = chunk_de_muestras(muestras_boom(fuente_de(juego.azar)));
  } catch (const std::exception& e) {
    avisar(ERROR_BOOM, e);
    return;
  }
  Mix_VolumeChunk(juego.sonido_boom.get(), MIX_MAX_VOLUME);
  reproducir_efecto(juego.sonido_boom);
}

Zumbido sonar_zumbido(EstadoJuego& juego) {
  Zumbido z;
  try {
    z.sonido = chunk_de_frames(frames_zumbido(juego.azar));
  } catch (const std::exception& e) {
    avisar(ERROR_ZUMBIDO, e);
    return z;
  }
  Mix_VolumeChunk(z.sonido.get(), MIX_MAX_VOLUME);
  z.canal = Mix_PlayChannel(-1, z.sonido.get(), -1);  // -1: no free channel, no buzz
  return z;
}

void callar_zumbido(Zumbido& z) {
  callar_canal_si_suena(z.canal, z.sonido);
  z.canal = -1;
  z.sonido.liberar();
}

}  // namespace brumelio
