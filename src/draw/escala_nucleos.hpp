#pragma once
// Inside the scaler: the row kernels, open to the tests so that every
// instruction-set variant is held to the plain one.
//
// Weights are in 1/64 steps: mixing a and b by f (0..64) gives, per channel,
// (a * (64 - f) + b * f + 32) >> 6, so f = 0 is a exactly and f = 64 is b.

#include <cstdint>

namespace brumelio::dib::detalle {

// The mix of two pixel words by f, channel by channel.
constexpr uint32_t mezclar(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t r = 0;
  for (int c = 0; c < 32; c += 8)
    r |= ((((a >> c) & 0xFF) * (64 - f) + ((b >> c) & 0xFF) * f + 32) >> 6) << c;
  return r;
}

// One source row filtered across: out[i] = mezclar(s[x0[i]], s[x0[i] + 1], f)
// with pesos[i] = (64 - f) | f << 8. s[x0[i] + 1] must lie in the row.
using FilaHorizontal = void (*)(const uint32_t* s, const int32_t* x0, const uint16_t* pesos, int n,
                                uint32_t* out);

// One target row: d[i] = mezclar(r0[i], r1[i], f) & y_and | y_or.
using FilaVertical = void (*)(const uint32_t* r0, const uint32_t* r1, int f, int n, uint32_t* d,
                              uint32_t y_and, uint32_t y_or);

struct Nucleos {
  FilaHorizontal horizontal;
  FilaVertical vertical;
};

// The plain kernels, the SSE2 ones and the AVX2 ones; a variant not built
// or not supported by this processor has null members.
Nucleos nucleos_escalares();
Nucleos nucleos_sse2();
Nucleos nucleos_avx2();
// The fastest variant this processor runs.
Nucleos nucleos();

}  // namespace brumelio::dib::detalle
