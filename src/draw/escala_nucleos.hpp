#pragma once
// Inside the scaler: the row kernels, open to the tests so that every
// instruction-set variant is held to the plain one.

#include <cstdint>

namespace brumelio::dib::detalle {

// Filters one source row across into 16-bit channels:
// h[4i + c] = (channel c of s[x0[i]] * (256 - f) + of s[x1[i]] * f) / 2,
// with pesos[i] = (256 - f) | f << 16.
void fila_horizontal(const uint32_t* s, const int32_t* x0, const int32_t* x1, const uint32_t* pesos, int n,
                     int16_t* h);

// One target row of n pixels from two filtered rows:
// (h0 * (256 - f) + h1 * f + 2^14) >> 15 per channel, then & y_and | y_or.
using FilaVertical = void (*)(const int16_t* h0, const int16_t* h1, int f, int n, uint32_t* d, uint32_t y_and,
                              uint32_t y_or);
void fila_vertical_escalar(const int16_t* h0, const int16_t* h1, int f, int n, uint32_t* d, uint32_t y_and,
                           uint32_t y_or);
// The SSE2 and AVX2 variants; null where not built or not supported here.
FilaVertical fila_vertical_sse2();
FilaVertical fila_vertical_avx2();
// The fastest variant this processor runs.
FilaVertical fila_vertical();

}  // namespace brumelio::dib::detalle
