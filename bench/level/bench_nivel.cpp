// The map part of a level rebuild, as a new level pays for it: the maze, the
// relief zone and border, the reachable cells, then the rabbit's route.
#include <benchmark/benchmark.h>

#include "level/a_star.hpp"
#include "level/camino.hpp"
#include "level/generador.hpp"
#include "level/nivel.hpp"

namespace {

const brumelio::ClaveSip CLAVE{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

void BM_mapa_de_nivel(benchmark::State& st) {
  const int nivel = static_cast<int>(st.range(0));
  for (auto _ : st) {
    brumelio::MapaNivel n = brumelio::construir_mapa_nivel(nivel, "BRUMELIO2026", CLAVE);
    auto ruta = brumelio::generar_camino_total(n.acc);
    benchmark::DoNotOptimize(ruta.data());
  }
}
BENCHMARK(BM_mapa_de_nivel)->Arg(1)->Arg(6)->Arg(25)->Arg(75)->Arg(150)->Unit(benchmark::kMillisecond);

// The parts on their own, at the largest level measured.
void BM_generar_mapa(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(brumelio::generar_mapa(150, "BRUMELIO2026", CLAVE));
}
BENCHMARK(BM_generar_mapa)->Unit(benchmark::kMillisecond);

void BM_obtener_accesibles(benchmark::State& st) {
  const auto n = brumelio::construir_mapa_nivel(150, "BRUMELIO2026", CLAVE);
  for (auto _ : st) benchmark::DoNotOptimize(brumelio::obtener_accesibles(n.mapa, 1, 1));
}
BENCHMARK(BM_obtener_accesibles)->Unit(benchmark::kMillisecond);

void BM_generar_camino_total(benchmark::State& st) {
  const auto n = brumelio::construir_mapa_nivel(150, "BRUMELIO2026", CLAVE);
  for (auto _ : st) benchmark::DoNotOptimize(brumelio::generar_camino_total(n.acc));
}
BENCHMARK(BM_generar_camino_total)->Unit(benchmark::kMillisecond);

// The rabbit asks for paths while it sows: corner to corner is the worst case.
void BM_a_star_esquina_a_esquina(benchmark::State& st) {
  const auto n = brumelio::construir_mapa_nivel(150, "BRUMELIO2026", CLAVE);
  const brumelio::Celda meta{n.filas - 2, n.cols - 2};
  for (auto _ : st) benchmark::DoNotOptimize(brumelio::a_star(n.mapa, {1, 1}, meta));
}
BENCHMARK(BM_a_star_esquina_a_esquina)->Unit(benchmark::kMillisecond);

}  // namespace
