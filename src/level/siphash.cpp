/*
 * Computes SipHash with caller-chosen round counts over any byte buffer, and makes keys either
 * from the operating system's random source or from hex text. Message bytes and key bytes are both
 * read little-endian through leer_le64.
 */
#include "level/siphash.hpp"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <random>

namespace brumelio {

namespace {

struct Estado {
  uint64_t v0, v1, v2, v3;

  void ronda() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
};

// The little-endian value of the first n bytes at p, for n from 0 to 8. It is zero when n is 0.
uint64_t leer_le64(const unsigned char* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

uint64_t siphash(int rondas_c, int rondas_d, const ClaveSip& clave, const void* datos, size_t n) {
  Estado s{clave.k0 ^ 0x736f6d6570736575ULL, clave.k1 ^ 0x646f72616e646f6dULL,
           clave.k0 ^ 0x6c7967656e657261ULL, clave.k1 ^ 0x7465646279746573ULL};
  const auto* p = static_cast<const unsigned char*>(datos);
  // The bytes in whole 8-byte words. For n = 11 this is 8, which leaves 3 bytes and the length 11
  // for the last word. Only the low byte of n survives the shift to bit 56.
  const size_t enteras = n / 8 * 8;

  auto comprimir = [&](uint64_t m) {
    s.v3 ^= m;
    for (int i = 0; i < rondas_c; ++i) s.ronda();
    s.v0 ^= m;
  };
  for (size_t i = 0; i < enteras; i += 8) comprimir(leer_le64(p + i, 8));
  // The last word carries the leftover bytes and the length in its top byte.
  comprimir(leer_le64(p + enteras, n - enteras) | (static_cast<uint64_t>(n) << 56));

  s.v2 ^= 0xff;
  for (int i = 0; i < rondas_d; ++i) s.ronda();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

ClaveSip clave_sip_aleatoria() {
  unsigned char bytes[16];
  size_t leidos = 0;
  while (leidos < sizeof bytes) {
    // Short reads add up across turns. EINTR retries, while any other failure or a zero-byte read
    // stops the loop.
    const ssize_t r = getrandom(bytes + leidos, sizeof bytes - leidos, 0);
    if (r > 0) {
      leidos += static_cast<size_t>(r);
    } else if (r == 0 || errno != EINTR) {
      break;  // never spin on a source that gives nothing
    }
  }
  if (leidos < sizeof bytes) {
    // No getrandom (very old kernel): the library's device still reads the OS.
    std::random_device rd("/dev/urandom");
    // Only the low byte of each rd() result is kept, and it fills only the bytes getrandom did not
    // supply.
    for (; leidos < sizeof bytes; ++leidos) bytes[leidos] = static_cast<unsigned char>(rd());
  }
  return {leer_le64(bytes, 8), leer_le64(bytes + 8, 8)};
}

std::optional<ClaveSip> leer_clave_hex(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  unsigned char bytes[16];
  for (size_t i = 0; i < 16; ++i) {
    int v = 0;
    for (size_t j = 0; j < 2; ++j) {
      const char ch = hex[2 * i + j];
      int d;
      if (ch >= '0' && ch <= '9') {
        d = ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        d = ch - 'a' + 10;
      } else if (ch >= 'A' && ch <= 'F') {
        d = ch - 'A' + 10;
      } else {
        return std::nullopt;
      }
      v = v * 16 + d;
    }
    bytes[i] = static_cast<unsigned char>(v);
  }
  // Pairs of digits become bytes in text order, so "01" followed by 30 zeros gives k0 = 1 and k1 =
  // 0.
  return ClaveSip{leer_le64(bytes, 8), leer_le64(bytes + 8, 8)};
}

}  // namespace brumelio
