#pragma once
// The two sounds of an electrocution, made anew at every death: a falling
// boom with a rumble of smoothed noise, and a one-second loop of electric
// buzz whose left and right channels carry different noise.

#include <cstdint>
#include <vector>

#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;
class Azar;

// 0.35 s at 44100 Hz: the double product lands just below 15435, and the
// truncation keeps 15434 frames.
constexpr double DURACION_BOOM = 0.35;
constexpr int FRAMES_BOOM = static_cast<int>(FRECUENCIA_AUDIO * DURACION_BOOM);
static_assert(FRAMES_BOOM == 15434);
constexpr int FRAMES_ZUMBIDO = FRECUENCIA_AUDIO;  // one second, looped
constexpr int AMPLITUD_BOOM = 30000;
constexpr int AMPLITUD_ZUMBIDO = 2000;  // samples in [-2000, 2000)

// The boom's samples, one per frame (the chunk puts each in both channels):
// a tone falling from 120 to 20 over a normalised time, mixed with noise
// drawn from `azar` (one draw per sample, in order) and smoothed, under a
// falling envelope.
std::vector<int16_t> muestras_boom(const FuenteAzar& azar);

// The buzz as interleaved frames (left, right, left, ...): every sample
// drawn by itself, so the two channels differ.
std::vector<int16_t> frames_zumbido(Azar& azar);

// Makes the boom and plays it once on any free channel. The chunk is kept in
// the record (the previous one, long finished, is freed first), so it is
// never cut short when the death sequence returns. A failure to make it
// leaves one line on standard output and no boom.
void sonar_boom(EstadoJuego& juego);

// The buzz while it loops: its chunk and the channel the mixer gave it
// (-1 when none was free).
struct Zumbido {
  Sonido sonido;
  int canal = -1;
};

// Makes the buzz and loops it on any free channel. A failure to make it
// leaves one line on standard output and an empty Zumbido.
Zumbido sonar_zumbido(EstadoJuego& juego);

// Halts the buzz on its own channel, only while that channel still plays it,
// and frees it.
void callar_zumbido(Zumbido& z);

}  // namespace brumelio
