#pragma once
// What every piece of sound code shares: the sample rate, pi, and the one way
// a real sample becomes signed 16-bit. Plain C++, free of the media layer and
// of the game, so the build-time music generator uses it too.

#include <cstdint>
#include <numbers>

namespace brumelio {

// Samples per second of every sound: the mixer's output, the effects, the
// whistle and the music.
constexpr int FRECUENCIA_AUDIO = 44100;
// The same as a real, for formulas in seconds.
constexpr double SR = FRECUENCIA_AUDIO;

constexpr double PI = std::numbers::pi;
constexpr double DOS_PI = 2.0 * PI;

// A sample already scaled to 16-bit full scale, truncated toward zero and
// held within -32768..32767 (never wrapped to the other sign); NaN gives 0.
constexpr int16_t muestra_16(double v) {
  if (!(v == v)) return 0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(v);
}

}  // namespace brumelio
