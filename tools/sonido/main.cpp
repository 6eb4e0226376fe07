// brumelio-sonido NOMBRE SALIDA.wav
// Writes one of the game's synthesised sounds, exactly as its chunk holds it
// (two channels, the same sample in both), as a 16-bit PCM WAV at 44100 Hz.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "audio/silbido.hpp"
#include "audio/wav.hpp"
#include "base/azar.hpp"
#include "base/herramienta.hpp"

namespace {

using namespace brumelio;

constexpr std::string_view USO = "usage: brumelio-sonido NOMBRE SALIDA.wav\n";
constexpr std::string_view AYUDA =
    "Writes one of the game's synthesised sounds to SALIDA.wav, a 16-bit PCM WAV\n"
    "at 44100 Hz, as the game's sound chunk holds it.\n"
    "  NOMBRE      canica, metal, eructo, pum, vida_extra, or silbido:FREQ for one\n"
    "              note of the whistle at FREQ Hz\n"
    "  -h, --help  this help\n";

// A whole text read as a positive, finite frequency.
std::optional<double> frecuencia(const std::string& texto) {
  if (texto.empty()) return std::nullopt;
  try {
    size_t leidos = 0;
    const double f = std::stod(texto, &leidos);
    // Leading whitespace is skipped by std::stod, but trailing text is refused by comparing the
    // count read with the length: "440Hz" reads 3 of 5 characters and is rejected, while "inf" and
    // "0" fail the finiteness and sign checks.
    if (leidos != texto.size() || !std::isfinite(f) || f <= 0.0) return std::nullopt;
    return f;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The mono samples of the sound NOMBRE.
std::vector<int16_t> muestras(const std::string& nombre) {
  const std::string silbido = "silbido:";
  // The whistle takes its pitch from the name itself, so "silbido:440" is tried before the fixed
  // names.
  if (nombre.starts_with(silbido)) {
    const auto f = frecuencia(nombre.substr(silbido.size()));
    if (!f) throw ArgumentoMalo("bad frequency in " + citar(nombre) + " (a number of Hz above 0)");
    return muestras_seno(*f);
  }
  Azar azar;
  auto mono = muestras_por_nombre(nombre, fuente_de(azar));
  // An unknown name yields an empty result rather than an exception, turned here into a usage
  // error.
  if (!mono) {
    throw ArgumentoMalo("unknown sound " + citar(nombre) +
                        " (canica, metal, eructo, pum, vida_extra or silbido:FREQ)");
  }
  return *mono;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Herramienta t{"brumelio-sonido", USO, AYUDA, std::cout, std::cerr};
  return t.correr(args, [&] {
    if (args.empty()) throw ArgumentoMalo("missing NOMBRE");
    // Checked before the count, so "-x out.wav" reports the option rather than a missing or extra
    // argument.
    if (args[0].starts_with('-')) throw ArgumentoMalo("unknown option " + citar(args[0]));
    if (args.size() < 2) throw ArgumentoMalo("missing SALIDA.wav");
    if (args.size() > 2) throw ArgumentoMalo("unexpected argument " + citar(args[2]));
    // The output name is checked before any samples are made.
    exigir_nombre_salida(args[1]);
    const std::vector<int16_t> mono = muestras(args[0]);
    // Only write failures are reported through fallo; argument errors thrown above propagate out
    // of the lambda into correr.
    try {
      escribir_wav(args[1], frames_estereo(mono), 2);
    } catch (const std::exception& e) {
      return t.fallo(e.what());
    }
    return ESTADO_HECHO;
  });
}
