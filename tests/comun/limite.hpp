#pragma once
// The time a test may take, and the guards it keeps on real time.
//
// CTest stops a test at its limit without a word: no message, no artefacts.
// So every wait on real time inside a test is bounded by a fraction of that
// limit, which CTest hands the test in BRUMELIO_LIMITE_PRUEBA (seconds):
// a hang then fails with the test's own message, well before CTest's stop.

#include <chrono>
#include <cstdlib>
#include <string>

namespace brumelio::prueba {

// A test run by hand, outside CTest, has the default limit.
inline constexpr std::chrono::seconds LIMITE_POR_OMISION{60};

// This test's limit.
inline std::chrono::milliseconds limite_prueba() {
  const char* v = std::getenv("BRUMELIO_LIMITE_PRUEBA");
  if (!v || !*v) return LIMITE_POR_OMISION;
  char* fin = nullptr;
  const long s = std::strtol(v, &fin, 10);
  if (*fin != '\0' || s <= 0) return LIMITE_POR_OMISION;
  return std::chrono::seconds(s);
}

// A guard of `fraccion` of the limit (0 < fraccion < 1).
inline std::chrono::milliseconds guarda(double fraccion) {
  return std::chrono::milliseconds(static_cast<long long>(double(limite_prueba().count()) * fraccion));
}

}  // namespace brumelio::prueba
