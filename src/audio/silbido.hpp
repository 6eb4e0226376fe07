#pragma once
// The collector's whistle while the rabbit runs berserk: a thread of its own
// plays an endless random pentatonic melody, one short vibrato note at a time,
// on mixer channel 7 for as long as `silbido_activo` stays set. It keeps time
// by the record's clock, so a test can run it on scripted time.

#include <array>
#include <cstdint>
#include <vector>

#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;
class Azar;

// C, D, E, G, A from middle C: the major pentatonic scale on C.
inline constexpr std::array<double, 5> PENTA{261.63, 293.66, 329.63, 392.0, 440.0};
// The ten notes of the whistle, over two octaves, ascending.
inline constexpr std::array<double, 10> PENTA_EXT{PENTA[0],     PENTA[1],     PENTA[2],     PENTA[3],
                                                  PENTA[4],     2 * PENTA[0], 2 * PENTA[1], 2 * PENTA[2],
                                                  2 * PENTA[3], 2 * PENTA[4]};
inline constexpr double DUR = 0.125;                              // seconds a note lasts
inline constexpr int TEMPO_DELAY = static_cast<int>(DUR * 1000);  // ms from note to note
inline constexpr double VOLUMEN_SILBIDO = 0.35;
inline constexpr int NOTAS_MELODIA = 10;

// One note's samples: a sine with a 6 Hz vibrato, no envelope, truncated
// toward zero to signed 16-bit; the integer part of 44100 * dur of them.
std::vector<int16_t> muestras_seno(double freq, double dur = DUR, double vol = VOLUMEN_SILBIDO);

// The note as a chunk, the same sample in both channels. Throws ErrorAudio.
Sonido generar_seno(double freq, double dur = DUR, double vol = VOLUMEN_SILBIDO);

// A random walk over PENTA_EXT: any first note, then each one the same, the
// next lower or the next higher, equally likely, kept inside the scale.
std::vector<double> generar_melodia(Azar& azar, int n_notas = NOTAS_MELODIA);

// With `silbido_activo` set, starts the whistle thread and returns at once;
// with it clear, does nothing. A previous whistle thread is joined first (it
// has normally long ended), so there is never more than one.
void reproducir_silbido_async(EstadoJuego& juego);

}  // namespace brumelio
