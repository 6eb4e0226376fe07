/*
 * Builds the whole file in memory: a 44-byte RIFF/WAVE header, then the samples. One
 * escribir_archivo call then writes it, and that call removes a half-written file.
 */
#include "audio/wav.hpp"

#include "base/herramienta.hpp"

namespace brumelio {

namespace {

// WAV is little-endian whatever the machine.
void le16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>((v >> 8) & 0xff);
}
void le32(std::string& b, uint32_t v) {
  le16(b, v & 0xffff);
  le16(b, v >> 16);
}

}  // namespace

void escribir_wav(const std::string& ruta, const std::vector<int16_t>& muestras, int canales,
                  int frecuencia) {
  // Two bytes per sample; bloque is bytes per frame, so 2 channels give 4 and a byte rate of 44100
  // * 4 = 176400.
  const uint32_t datos = static_cast<uint32_t>(muestras.size() * 2);
  const uint32_t bloque = static_cast<uint32_t>(canales * 2);
  std::string b;
  b.reserve(44 + datos);
  b += "RIFF";
  // Counts all that follows this field: 36 more header bytes plus the data.
  le32(b, 36 + datos);
  b += "WAVEfmt ";
  le32(b, 16);  // size of the format chunk
  le16(b, 1);   // PCM
  le16(b, static_cast<uint32_t>(canales));
  le32(b, static_cast<uint32_t>(frecuencia));
  le32(b, static_cast<uint32_t>(frecuencia) * bloque);
  le16(b, bloque);
  le16(b, 16);  // bits per sample
  b += "data";
  le32(b, datos);
  // The cast keeps the two's-complement bits, so -1 goes out as 0xff 0xff.
  for (int16_t s : muestras) le16(b, static_cast<uint16_t>(s));
  escribir_archivo(ruta, b.data(), b.size());
}

}  // namespace brumelio
