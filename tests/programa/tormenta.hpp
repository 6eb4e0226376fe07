#pragma once
// What the two input storms share: the seed they run from and how long.
//
// A storm runs from a fixed seed, and BRUMELIO_TORMENTA_SEMILLA=N runs it
// from seed N, BRUMELIO_TORMENTA_SEMILLA=azar from a fresh one; the seed is
// printed either way. What a seed gives back differs between the two:
// - The storm with a controller replays from its seed: the game runs in the
//   test's process on a scripted clock, its generator and its mazes taken
//   from the seed, and the storm acts after each of the loop's waits. The
//   same seed gives the same storm pass for pass, so a failure is replayed
//   by setting the variable to the seed it printed.
// - The storm under X does not: the seed starts its own draws, but it draws
//   its next input after seeing which screen shows, which depends on how
//   fast the game answered, and the game it drives is a program of its own
//   that seeds its own generator and draws its own mazes. The same seed
//   gives the same first inputs and then another storm; what a failure
//   leaves is the screenshots and the game's output it keeps.
// BRUMELIO_TORMENTA_VECES=N makes a storm N times longer (`make tormenta`
// runs both ten times longer from fresh seeds).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace programa {

inline constexpr uint32_t SEMILLA_FIJA_TORMENTA = 20261217;

struct SemillaTormenta {
  uint32_t valor = SEMILLA_FIJA_TORMENTA;
  std::string origen = "fixed";
  std::string error;  // the variable held something else than a seed
};

inline SemillaTormenta semilla_de_tormenta() {
  SemillaTormenta s;
  const char* v = std::getenv("BRUMELIO_TORMENTA_SEMILLA");
  if (!v || !*v) return s;
  const std::string texto = v;
  if (texto == "azar") {
    s.valor = std::random_device{}();
    s.origen = "drawn at random";
    return s;
  }
  const unsigned long long n = std::strtoull(v, nullptr, 10);  // saturates past its range
  if (texto.find_first_not_of("0123456789") != std::string::npos || n > UINT32_MAX) {
    s.error = "BRUMELIO_TORMENTA_SEMILLA must be a number up to " + std::to_string(UINT32_MAX) +
              " or \"azar\", not \"" + texto + "\"";
    return s;
  }
  s.valor = uint32_t(n);
  s.origen = "from BRUMELIO_TORMENTA_SEMILLA";
  return s;
}

// How many times longer than in `make test`: BRUMELIO_TORMENTA_VECES, or 1;
// nothing when it was not asked for.
inline std::optional<int> veces_pedidas() {
  const char* v = std::getenv("BRUMELIO_TORMENTA_VECES");
  if (!v || !*v) return std::nullopt;
  const int n = std::atoi(v);
  return n > 0 ? n : 1;
}

// Prints the seed (and how to run from it again) and keeps it in the test's
// record.
inline void anunciar_semilla(const std::string& tormenta, const SemillaTormenta& s) {
  std::cout << "[ semilla  ] " << tormenta << ": seed " << s.valor << " (" << s.origen
            << "); BRUMELIO_TORMENTA_SEMILLA=" << s.valor << " runs from it again" << std::endl;
  ::testing::Test::RecordProperty("semilla", std::to_string(s.valor));
}

// The n-th key of a seed (SplitMix64's mixing), for what the storm derives
// from its seed besides its own generator.
inline uint64_t derivada(uint32_t semilla, uint64_t n) {
  uint64_t z = (uint64_t(semilla) << 32 | n) + 0x9e3779b97f4a7c15ULL * (n + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace programa
