#pragma once
// Number conversions shared by every subsystem.

#include <cmath>
#include <cstdint>
#include <limits>

namespace brumelio {

// Real to integer by truncation toward zero, saturating at the int range;
// NaN gives 0. Every real that becomes a pixel or a count passes through here.
constexpr int a_entero(double v) {
  if (!(v == v)) return 0;  // NaN
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  if (v >= kMax) return std::numeric_limits<int>::max();
  if (v <= kMin) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Floor division toward minus infinity (cells of coordinates, centring offsets).
constexpr int64_t div_suelo(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Modulo with the sign of the divisor, to pair with div_suelo.
constexpr int64_t mod_suelo(int64_t a, int64_t b) { return a - div_suelo(a, b) * b; }

// Cell of a real coordinate: floor of v / tile, saturated like a_entero.
inline int celda_de(double v, int tile) { return a_entero(std::floor(v / tile)); }

}  // namespace brumelio
