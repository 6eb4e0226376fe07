// The result screens' work per frame or per death: the sounds made at every
// death and one frame of the death sequence. (The full-display layer of the
// game-over screen and the summary's fade is the toolkit's, measured there.)
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "actors/chispa.hpp"
#include "audio/electrocucion.hpp"
#include "base/azar.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "screens/comun.hpp"
#include "screens/muerte.hpp"

namespace {

using namespace brumelio;

void BM_boom(benchmark::State& st) {
  Azar azar(1);
  for (auto _ : st) benchmark::DoNotOptimize(muestras_boom(fuente_de(azar)).data());
}
BENCHMARK(BM_boom)->Unit(benchmark::kMillisecond);

void BM_zumbido(benchmark::State& st) {
  Azar azar(1);
  for (auto _ : st) benchmark::DoNotOptimize(frames_zumbido(azar).data());
}
BENCHMARK(BM_zumbido)->Unit(benchmark::kMillisecond);

// A frame in the thick of the burst (about 180 sparks), with and without
// the white flash; the presentation is the render frame's own.
void BM_fotograma_muerte(benchmark::State& st) {
  EstadoJuego juego;
  juego.surface_game = dib::new_opaque(GAME_W, GAME_H);
  juego.surface_hud = dib::new_opaque(HUD_W, GAME_H);
  juego.surface_mapa = dib::new_opaque(1400, 1000);
  dib::fill(juego.surface_mapa.get(), {60, 140, 60});
  Azar azar(3);
  std::vector<Chispa> chispas;
  for (int i = 0; i < 12; ++i) avanzar_chispas(azar, 700, 500, chispas);
  CapaTranslucida capa;
  CapaTranslucida* destello = st.range(0) == 1 ? &capa : nullptr;
  for (auto _ : st) {
    dibujar_muerte(juego, 300, 200, chispas, destello);
    benchmark::ClobberMemory();
  }
  st.counters["chispas"] = double(chispas.size());
}
BENCHMARK(BM_fotograma_muerte)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
