#include "audio/wav.hpp"

#include <fstream>

namespace brumelio {

namespace {

// WAV is little-endian whatever the machine.
void le16(std::ofstream& f, uint32_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  f.write(b, 2);
}
void le32(std::ofstream& f, uint32_t v) {
  le16(f, v & 0xffff);
  le16(f, v >> 16);
}

}  // namespace

bool escribir_wav(const std::string& ruta, const std::vector<int16_t>& muestras, int canales,
                  int frecuencia) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const uint32_t datos = static_cast<uint32_t>(muestras.size() * 2);
  const uint32_t bloque = static_cast<uint32_t>(canales * 2);
  f.write("RIFF", 4);
  le32(f, 36 + datos);
  f.write("WAVEfmt ", 8);
  le32(f, 16);  // size of the format chunk
  le16(f, 1);   // PCM
  le16(f, static_cast<uint32_t>(canales));
  le32(f, static_cast<uint32_t>(frecuencia));
  le32(f, static_cast<uint32_t>(frecuencia) * bloque);
  le16(f, bloque);
  le16(f, 16);  // bits per sample
  f.write("data", 4);
  le32(f, datos);
  for (int16_t s : muestras) le16(f, static_cast<uint16_t>(s));
  f.flush();
  return static_cast<bool>(f);
}

}  // namespace brumelio
