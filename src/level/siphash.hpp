#pragma once
// SipHash, the keyed 64-bit hash that turns a level into its maze's start
// value. The game uses SipHash-1-3; SipHash-2-4 is here so that the code can be
// checked against the published reference vectors.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brumelio {

// A 128-bit key as two 64-bit halves; k0 is the little-endian reading of the
// key's first eight bytes, k1 of the last eight.
struct ClaveSip {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
  friend constexpr bool operator==(const ClaveSip&, const ClaveSip&) = default;
};

// SipHash-c-d of `n` bytes: c compression rounds per word, d finalisation rounds.
uint64_t siphash(int rondas_c, int rondas_d, const ClaveSip& clave, const void* datos, size_t n);

inline uint64_t siphash_1_3(const ClaveSip& clave, std::string_view texto) {
  return siphash(1, 3, clave, texto.data(), texto.size());
}
inline uint64_t siphash_2_4(const ClaveSip& clave, std::string_view texto) {
  return siphash(2, 4, clave, texto.data(), texto.size());
}

// A fresh key from the operating system's random source.
ClaveSip clave_sip_aleatoria();

// A key from exactly 32 hexadecimal digits, first byte first; nothing when
// the text is anything else.
std::optional<ClaveSip> leer_clave_hex(std::string_view hex);

}  // namespace brumelio
