// brumelio-sonido NOMBRE SALIDA.wav
// Writes one of the game's synthesised sounds, exactly as its chunk holds it
// (two channels, the same sample in both), as a 16-bit PCM WAV at 44100 Hz.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "audio/silbido.hpp"
#include "audio/wav.hpp"
#include "base/azar.hpp"

namespace {

constexpr const char* USO =
    "uso: brumelio-sonido NOMBRE SALIDA.wav\n"
    "  NOMBRE: canica, metal, eructo, pum, vida_extra o silbido:FREQ (una nota del\n"
    "          silbido a FREQ Hz)\n";

// A whole text read as a positive, finite frequency.
std::optional<double> frecuencia(const std::string& texto) {
  if (texto.empty()) return std::nullopt;
  try {
    size_t leidos = 0;
    const double f = std::stod(texto, &leidos);
    if (leidos != texto.size() || !std::isfinite(f) || f <= 0.0) return std::nullopt;
    return f;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << USO;
    return 2;
  }
  const std::string nombre = argv[1];
  const std::string salida = argv[2];
  brumelio::Azar azar;
  std::optional<std::vector<int16_t>> mono;
  const std::string prefijo = "silbido:";
  if (nombre.rfind(prefijo, 0) == 0) {
    if (auto f = frecuencia(nombre.substr(prefijo.size()))) mono = brumelio::muestras_seno(*f);
  } else {
    mono = brumelio::muestras_por_nombre(nombre, brumelio::fuente_de(azar));
  }
  if (!mono) {
    std::cerr << USO;
    return 2;
  }
  if (!brumelio::escribir_wav(salida, brumelio::frames_estereo(*mono), 2)) {
    std::cerr << "brumelio-sonido: no se pudo escribir " << salida << '\n';
    return 1;
  }
  return 0;
}
