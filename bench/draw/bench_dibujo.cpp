// Drawing-layer hot spots: the silhouette behind every outlined figure and
// the small circles drawn many times a frame.
#include <benchmark/benchmark.h>

#include "draw/dibujo.hpp"

namespace {

using namespace brumelio;

// The title's big figure: 400 x 520, opaque shapes on a transparent canvas.
SuperficiePtr figura_grande() {
  auto f = dib::new_alpha(400, 520);
  dib::ellipse(f.get(), {240, 240, 240}, {60, 180, 280, 300});
  dib::ellipse(f.get(), {240, 240, 240}, {90, 40, 220, 200});
  dib::ellipse(f.get(), {80, 80, 80}, {120, 150, 160, 70});
  dib::circle(f.get(), {20, 20, 20}, {160, 120}, 18);
  dib::circle(f.get(), {20, 20, 20}, {240, 120}, 18);
  return f;
}

void BM_silueta_400x520(benchmark::State& st) {
  auto f = figura_grande();
  const bool ocho = st.range(0) == 8;
  for (auto _ : st) {
    auto s = ocho ? dib::silhouette(f.get(), dib::OFFSETS_8) : dib::silhouette(f.get(), dib::OFFSETS_4);
    benchmark::DoNotOptimize(s->pixels);
  }
}
BENCHMARK(BM_silueta_400x520)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_circulo_radio_4(benchmark::State& st) {
  auto s = dib::new_opaque(64, 64);
  double x = 10;
  for (auto _ : st) {
    dib::circle(s.get(), {255, 255, 255}, {x, 20}, 4);
    x = x > 50 ? 10 : x + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_circulo_radio_4);

}  // namespace
