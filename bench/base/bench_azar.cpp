// The general random generator is drawn from per pixel by the texture
// painters, so its cost per draw matters.
#include <benchmark/benchmark.h>

#include "base/azar.hpp"

namespace {

void BM_azar_real(benchmark::State& st) {
  brumelio::Azar a(1);
  for (auto _ : st) benchmark::DoNotOptimize(a.real());
}
BENCHMARK(BM_azar_real);

void BM_azar_entero(benchmark::State& st) {
  brumelio::Azar a(1);
  for (auto _ : st) benchmark::DoNotOptimize(a.entero(-20, 20));
}
BENCHMARK(BM_azar_entero);

}  // namespace
