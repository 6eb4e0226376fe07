#pragma once
// The five synthesised sound effects: a bright click for a dropping, a
// metallic clank, a long distorted burp, a noisy thump and a rising chirp for
// an extra life. Each is computed once from its formula at 44100 samples per
// second and kept as a chunk with the same sample in both channels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/sdl_ptr.hpp"

namespace brumelio {

struct EstadoJuego;
class Azar;

// Uniform reals in [0, 1): the noise (u = 2r - 1) and the burp's phase.
using FuenteAzar = std::function<double()>;
FuenteAzar fuente_de(Azar& azar);

// Samples of each effect (frames are n, 0.18 s / 0.12 s / 1.2 s long).
constexpr int MUESTRAS_CANICA = 7938;
constexpr int MUESTRAS_METAL = 5292;
constexpr int MUESTRAS_ERUCTO = 52920;
constexpr int MUESTRAS_PUM = 7938;
constexpr int MUESTRAS_VIDA_EXTRA = 7938;

// The pure generators: one-channel signed 16-bit samples, as the chunk holds
// them in each channel.
std::vector<int16_t> muestras_canica();
std::vector<int16_t> muestras_metal(const FuenteAzar& azar);
std::vector<int16_t> muestras_eructo(const FuenteAzar& azar);
std::vector<int16_t> muestras_pum(const FuenteAzar& azar);
std::vector<int16_t> muestras_vida_extra();

// The samples of an effect by its short name ("canica", "metal", "eructo",
// "pum", "vida_extra"); none for any other name.
std::optional<std::vector<int16_t>> muestras_por_nombre(const std::string& nombre, const FuenteAzar& azar);

// The chunks, made once by the start-up after the audio output is open. A
// chunk that cannot be made ends the program with status 1.
Sonido generar_sonido_canica(EstadoJuego& juego);
Sonido generar_sonido_metal(EstadoJuego& juego);
Sonido generar_sonido_eructo(EstadoJuego& juego);
Sonido generar_sonido_pum(EstadoJuego& juego);
Sonido generar_sonido_vida_extra(EstadoJuego& juego);

// Building blocks, shared with the tests.
// A ramp of k samples over a buffer of n: 1 at the first, exactly 0 at k - 1
// and after.
std::vector<double> rampa(int k, int n);
// Adds one repeat of the buffer, `retardo` samples later and scaled by
// `ganancia`, to itself (no feedback); the tail past the end is dropped.
void aplicar_eco(std::vector<double>& w, int retardo, double ganancia);
// Divides by the largest magnitude, so the loudest sample becomes +1 or -1.
void normalizar_pico(std::vector<double>& w);
// Scales and truncates toward zero to signed 16-bit.
std::vector<int16_t> a_16_bits(const std::vector<double>& w, double escala);

}  // namespace brumelio
