// The maze key hash: our SipHash against the published reference vectors,
// and how a hash becomes the generator's start value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "level/generador.hpp"
#include "level/siphash.hpp"

namespace brumelio {
namespace {

// The two words hold the sixteen key bytes little-endian: the low byte of the first word is the
// first byte, which is the order the hex-parsing test below expects.
const ClaveSip CLAVE_REFERENCIA{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};  // bytes 00..0f

// Message i is the bytes 00, 01, ..., i-1.
std::string mensaje(size_t n) {
  std::string s;
  // Every length used here is under 64, so each byte value fits in a char without wrapping.
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// Lengths 0 to 63 pass through every remainder modulo the 8-byte block, so both the whole-block
// loop and the tail handling are checked.
TEST(SipHash, DosCuatroDaLosVectoresDeReferencia) {
  // SipHash-2-4, key 00..0f, messages of 0 to 63 bytes.
  const uint64_t esperado[64] = {
      0x726fdb47dd0e0e31, 0x74f839c593dc67fd, 0x0d6c8009d9a94f5a, 0x85676696d7fb7e2d, 0xcf2794e0277187b7,
      0x18765564cd99a68d, 0xcbc9466e58fee3ce, 0xab0200f58b01d137, 0x93f5f5799a932462, 0x9e0082df0ba9e4b0,
      0x7a5dbbc594ddb9f3, 0xf4b32f46226bada7, 0x751e8fbc860ee5fb, 0x14ea5627c0843d90, 0xf723ca908e7af2ee,
      0xa129ca6149be45e5, 0x3f2acc7f57c29bdb, 0x699ae9f52cbe4794, 0x4bc1b3f0968dd39c, 0xbb6dc91da77961bd,
      0xbed65cf21aa2ee98, 0xd0f2cbb02e3b67c7, 0x93536795e3a33e88, 0xa80c038ccd5ccec8, 0xb8ad50c6f649af94,
      0xbce192de8a85b8ea, 0x17d835b85bbb15f3, 0x2f2e6163076bcfad, 0xde4daaaca71dc9a5, 0xa6a2506687956571,
      0xad87a3535c49ef28, 0x32d892fad841c342, 0x7127512f72f27cce, 0xa7f32346f95978e3, 0x12e0b01abb051238,
      0x15e034d40fa197ae, 0x314dffbe0815a3b4, 0x027990f029623981, 0xcadcd4e59ef40c4d, 0x9abfd8766a33735c,
      0x0e3ea96b5304a7d0, 0xad0c42d6fc585992, 0x187306c89bc215a9, 0xd4a60abcf3792b95, 0xf935451de4f21df2,
      0xa9538f0419755787, 0xdb9acddff56ca510, 0xd06c98cd5c0975eb, 0xe612a3cb9ecba951, 0xc766e62cfcadaf96,
      0xee64435a9752fe72, 0xa192d576b245165a, 0x0a8787bf8ecb74b2, 0x81b3e73d20b49b6f, 0x7fa8220ba3b2ecea,
      0x245731c13ca42499, 0xb78dbfaf3a8d83bd, 0xea1ad565322a1a0b, 0x60e61c23a3795013, 0x6606d7e446282b93,
      0x6ca4ecb15c5f91e1, 0x9f626da15c9625f3, 0xe51b38608ef25f57, 0x958a324ceb064572,
  };
  for (size_t n = 0; n < 64; ++n) {
    // The length is streamed so that a failure names the prefix whose hash diverged.
    EXPECT_EQ(siphash_2_4(CLAVE_REFERENCIA, mensaje(n)), esperado[n]) << "length " << n;
  }
}

// All eight messages are shorter than one 8-byte block, so this variant is checked only on its
// tail path.
TEST(SipHash, UnoTresDaLosVectoresPublicados) {
  // SipHash-1-3 under the all-zero key, messages 00, 00 01, ...
  const uint64_t esperado[8] = {
      0xd1fba762150c532c, 0x68a914128e01e473, 0x010bac45c41e3669, 0x4d4c9a4a8ef6e0ad,
      0x7cc43f98813e4dbd, 0x5abe2169dff36275, 0xe3c25f87624f1cdb, 0x2f098ab0c751325a,
  };
  for (size_t n = 0; n < 8; ++n) {
    EXPECT_EQ(siphash_1_3(ClaveSip{}, mensaje(n)), esperado[n]) << "length " << n;
  }
}

// The parser takes upper or lower case and needs exactly 32 hex digits.
TEST(SipHash, LaClaveHexLeeElPrimerByteAlPrincipio) {
  EXPECT_EQ(leer_clave_hex("000102030405060708090a0b0c0d0e0f"), CLAVE_REFERENCIA);
  EXPECT_EQ(leer_clave_hex("000102030405060708090A0B0C0D0E0F"), CLAVE_REFERENCIA);
  // Each bad input fails for one reason: empty, too short, 31 digits, 33 digits, a non-hex digit,
  // and a space where the first digit should be.
  for (const char* malo : {"", "00", "000102030405060708090a0b0c0d0e0", "000102030405060708090a0b0c0d0e0f0",
                           "000102030405060708090a0b0c0d0e0g", " 00102030405060708090a0b0c0d0e0f"}) {
    // Failure is an empty optional, not an exception.
    EXPECT_FALSE(leer_clave_hex(malo).has_value()) << '"' << malo << '"';
  }
}

// Two 128-bit draws that are equal point to keys that are not fresh per call, since a chance
// collision is negligible.
TEST(SipHash, DosClavesAleatoriasDifieren) { EXPECT_NE(clave_sip_aleatoria(), clave_sip_aleatoria()); }

// The hash is read as a signed 64-bit value, its magnitude taken, and the low 32 bits kept. For
// example, 0xfffffffeffffffff is -(2^32 + 1), whose magnitude has low bits 1. The most negative
// value has magnitude 2^63, whose low 32 bits are all zero.
TEST(InicioGenerador, MagnitudConSignoYBajos32Bits) {
  struct Caso {
    uint64_t hash;
    uint32_t inicio;
  } casos[] = {
      {0, 0},
      {5, 5},
      {0x123456789abcdef0, 0x9abcdef0},
      {0xffffffffffffffff, 1},           // -1
      {0xfffffffffffffffe, 2},           // -2
      {0x8000000000000000, 0},           // the most negative value: 2^63
      {0x8000000000000001, 0xffffffff},  // -(2^63 - 1)
      {0xffffffff00000000, 0},           // -2^32
      {0xfffffffeffffffff, 1},           // -(2^32 + 1)
  };
  // std::hex prints a failing hash in the same form as the table.
  for (const auto& k : casos) EXPECT_EQ(inicio_desde_hash(k.hash), k.inicio) << std::hex << k.hash;
}

// The hashed text is the seed, the level's word and the decimal level number joined with no
// separator. Levels 1 to 5 share one word, so only the number tells them apart.
TEST(InicioGenerador, HasheaSemillaPalabraYNivelJuntos) {
  EXPECT_EQ(palabra_de_nivel(1), "TUTORIAL");
  EXPECT_EQ(palabra_de_nivel(5), "TUTORIAL");
  EXPECT_EQ(palabra_de_nivel(6), "MAP");
  for (int nivel : {1, 5, 6, 12, 150}) {
    const std::string texto =
        std::string("BRUMELIO2026") + std::string(palabra_de_nivel(nivel)) + std::to_string(nivel);
    EXPECT_EQ(inicio_de_nivel(CLAVE_REFERENCIA, "BRUMELIO2026", nivel),
              inicio_desde_hash(siphash_1_3(CLAVE_REFERENCIA, texto)))
        << nivel;
  }
  // Another key gives another maze.
  EXPECT_NE(inicio_de_nivel(CLAVE_REFERENCIA, "BRUMELIO2026", 6),
            inicio_de_nivel(ClaveSip{}, "BRUMELIO2026", 6));
}

}  // namespace
}  // namespace brumelio
