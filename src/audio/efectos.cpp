/*
 * Synthesises the five effects as real-valued waveforms at one sample per 1/44100 s, then converts
 * them to signed 16-bit. Each generator mixes sines, exponential decays and, for three of them,
 * noise from a `FuenteAzar`. Most then pass through the shared steps in this order: echo, peak
 * normalisation, scaling with clamping. The `generar_sonido_*` wrappers hand the samples to the
 * mixer through `efecto`, which turns a refused chunk into the fatal exit. Click and chirp take no
 * randomness, so they come out the same on every call.
 */
#include "audio/efectos.hpp"

#include <algorithm>
#include <cmath>

#include "audio/mezclador.hpp"
#include "audio/senal.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

namespace {

constexpr double ESCALA = 32767.0;
constexpr double ESCALA_VIDA_EXTRA = 30000.0;

// Sample index to seconds: sample 4410 is 0.1 s.
double t_de(int i) { return i / SR; }

// One independent noise value per sample, uniform in [-1, 1).
std::vector<double> ruido(const FuenteAzar& azar, int n) {
  std::vector<double> u(n);
  for (double& v : u) v = 2.0 * azar() - 1.0;
  return u;
}

// A mixer failure becomes a fatal message naming the reason.
Sonido efecto(EstadoJuego& juego, const std::vector<int16_t>& mono) {
  try {
    return chunk_de_muestras(mono);
  } catch (const ErrorAudio& e) {
    fallo_fatal(juego, std::string("No se pudo crear un efecto de sonido: ") + e.what());
  }
}

}  // namespace

FuenteAzar fuente_de(Azar& azar) {
  // Captures `azar` by reference, so the source must not outlive it, and every call advances that
  // generator.
  return [&azar] { return azar.real(); };
}

std::vector<double> rampa(int k, int n) {
  std::vector<double> r(std::max(n, 0), 0.0);
  // For k = 200, r[0] = 1, each step drops by 1/199 and r[199] = 0. k = 1 gives a single 1; k ≤ 0
  // gives all zeros; n < k cuts the ramp short.
  for (int i = 0; i < k && i < n; ++i) r[i] = k > 1 ? 1.0 - static_cast<double>(i) / (k - 1) : 1.0;
  return r;
}

void aplicar_eco(std::vector<double>& w, int retardo, double ganancia) {
  // A delay at or beyond the buffer length leaves the loop with nothing to do.
  if (retardo <= 0) return;
  // Downward, so w[i - retardo] is still the value from before the echo.
  for (size_t i = w.size(); i-- > static_cast<size_t>(retardo);) w[i] += ganancia * w[i - retardo];
}

void normalizar_pico(std::vector<double>& w) {
  double pico = 0.0;
  for (double v : w) pico = std::max(pico, std::fabs(v));
  // A silent buffer is left unchanged rather than divided by zero.
  if (pico > 0.0) {
    for (double& v : w) v /= pico;
  }
}

std::vector<int16_t> a_16_bits(const std::vector<double>& w, double escala) {
  std::vector<int16_t> s(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    // Clamps rather than wraps: 1.0 becomes 32767 and -1.0 becomes -32767.
    s[i] = muestra_16(w[i] * escala);
  }
  return s;
}

std::vector<int16_t> muestras_canica() {
  std::vector<double> w(MUESTRAS_CANICA);
  for (int i = 0; i < MUESTRAS_CANICA; ++i) {
    const double t = t_de(i);
    // The two partials peak at most at 0.6 + 0.4 = 1, so clamping never kicks in. By 0.18 s they
    // have decayed to about 0.17 and 0.34 of their start.
    const double wave1 = 0.6 * std::sin(DOS_PI * 1800.0 * t) * std::exp(-10.0 * t);
    const double wave2 = 0.4 * std::sin(DOS_PI * 900.0 * t) * std::exp(-6.0 * t);
    w[i] = wave1 + wave2;
  }
  return a_16_bits(w, ESCALA);  // loud enough as it is: not normalised
}

std::vector<int16_t> muestras_metal(const FuenteAzar& azar) {
  const int n = MUESTRAS_METAL;
  const std::vector<double> u = ruido(azar, n);
  // A 200-sample click, about 4.5 ms, for the attack.
  const std::vector<double> click = rampa(200, n);
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = t_de(i);
    const double tone = std::sin(DOS_PI * 2500.0 * t) * std::exp(-25.0 * t);
    const double noise = u[i] * std::exp(-35.0 * t) * 0.4;
    // The weighted sum can exceed 1, hence the normalisation after.
    w[i] = 0.6 * tone + 0.5 * noise + 0.8 * click[i];
  }
  normalizar_pico(w);
  return a_16_bits(w, ESCALA);
}

std::vector<int16_t> muestras_eructo(const FuenteAzar& azar) {
  const int n = MUESTRAS_ERUCTO;
  const std::vector<double> u = ruido(azar, n);
  const double fase = azar();  // in radians as drawn, not times 2 pi
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = t_de(i);
    // The pitch wobbles within 30..90 Hz (60 ± 20 ± 10).
    const double freq = 60.0 + 20.0 * std::sin(DOS_PI * 3.0 * t) + 10.0 * std::sin(DOS_PI * 7.0 * t);
    const double base = std::sin(DOS_PI * freq * t);
    // tanh(3.5x) flattens the sine toward a square, giving the rasp.
    const double dist = std::tanh(3.5 * base);
    const double ruido_i = 0.35 * u[i] * std::exp(-3.0 * t);
    const double mod = 1.0 + 0.4 * std::sin(DOS_PI * 1.2 * t + fase);
    w[i] = dist * mod + ruido_i;
  }
  // 3969 samples is a 0.09 s echo.
  aplicar_eco(w, 3969, 0.45);
  for (int i = 0; i < n; ++i) w[i] *= std::exp(-1.8 * t_de(i));  // after the echo
  normalizar_pico(w);
  return a_16_bits(w, ESCALA);
}

std::vector<int16_t> muestras_pum(const FuenteAzar& azar) {
  const int n = MUESTRAS_PUM;
  const std::vector<double> u = ruido(azar, n);
  const std::vector<double> click = rampa(150, n);
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = t_de(i);
    const double ruido_i = u[i] * std::exp(-8.0 * t);
    // The pitch slides from 180 to about 158 Hz over the 0.18 s.
    const double freq = 180.0 - 120.0 * t;
    const double boom = std::sin(DOS_PI * freq * t) * std::exp(-10.0 * t);
    w[i] = 0.55 * ruido_i + 0.45 * boom + 0.35 * click[i];
  }
  // 2646 samples is a 0.06 s echo.
  aplicar_eco(w, 2646, 0.35);
  normalizar_pico(w);
  return a_16_bits(w, ESCALA);
}

std::vector<int16_t> muestras_vida_extra() {
  const int n = MUESTRAS_VIDA_EXTRA;
  std::vector<double> w(n);
  double pico = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = t_de(i);
    // The chirp rises from 700 to about 790 Hz.
    const double frec = 700.0 + 500.0 * t;
    w[i] = std::sin(DOS_PI * frec * t) * std::exp(-4.0 * t);
    pico = std::max(pico, std::fabs(w[i]));
  }
  // The tiny extra keeps every scaled value just below 30000.
  for (double& v : w) v /= pico + 1e-9;
  return a_16_bits(w, ESCALA_VIDA_EXTRA);
}

// `canica` and `vida_extra` ignore `azar`; the other three consume it in their own order.
std::optional<std::vector<int16_t>> muestras_por_nombre(const std::string& nombre, const FuenteAzar& azar) {
  if (nombre == "canica") return muestras_canica();
  if (nombre == "metal") return muestras_metal(azar);
  if (nombre == "eructo") return muestras_eructo(azar);
  if (nombre == "pum") return muestras_pum(azar);
  if (nombre == "vida_extra") return muestras_vida_extra();
  return std::nullopt;
}

Sonido generar_sonido_canica(EstadoJuego& juego) { return efecto(juego, muestras_canica()); }
Sonido generar_sonido_metal(EstadoJuego& juego) {
  return efecto(juego, muestras_metal(fuente_de(juego.azar)));
}
Sonido generar_sonido_eructo(EstadoJuego& juego) {
  return efecto(juego, muestras_eructo(fuente_de(juego.azar)));
}
Sonido generar_sonido_pum(EstadoJuego& juego) { return efecto(juego, muestras_pum(fuente_de(juego.azar))); }
Sonido generar_sonido_vida_extra(EstadoJuego& juego) { return efecto(juego, muestras_vida_extra()); }

}  // namespace brumelio
