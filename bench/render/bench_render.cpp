// The render frame's work at full-screen sizes, against the plain SDL way of
// doing the same and against copying one display-size frame (the floor).
// Presenting is left out of all three. The Time column is wall-clock time
// whatever the timing mode, so the names stay bare (UseRealTime would add
// "/real_time" to each).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "draw/dibujo.hpp"
#include "draw/escala.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"

namespace {

using namespace brumelio;

// A world view and a score column with something on them.
struct Fuentes {
  SuperficiePtr game = dib::new_opaque(GAME_W, GAME_H);
  SuperficiePtr hud = dib::new_opaque(HUD_W, GAME_H);
  Fuentes() {
    for (int y = 0; y < GAME_H; ++y)
      for (int x = 0; x < GAME_W; ++x)
        dib::set_pixel(game.get(), x, y, {uint8_t(x * 7), uint8_t(y * 3), uint8_t((x ^ y) * 5)});
    dib::fill(hud.get(), {0, 0, 40});
    dib::rect(hud.get(), {255, 255, 0}, {0, 0, HUD_W, GAME_H}, 3, 8);
  }
};

void BM_render_final(benchmark::State& st) {
  const int sw = int(st.range(0)), sh = int(st.range(1));
  Fuentes f;
  auto pantalla = dib::new_opaque(sw, sh);
  dib::Scaler escalador;
  const Disposicion d = disposicion_pantalla(sw, sh);
  for (auto _ : st) {
    componer_pantalla(pantalla.get(), f.game.get(), f.hud.get(), d, 0, 0, escalador);
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * sw * sh * 4);
}
BENCHMARK(BM_render_final)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// Black fill, SDL_SoftStretchLinear into fresh surfaces, SDL_BlitSurface.
void BM_render_sdl(benchmark::State& st) {
  const int sw = int(st.range(0)), sh = int(st.range(1));
  Fuentes f;
  auto pantalla = dib::new_opaque(sw, sh);
  const Disposicion d = disposicion_pantalla(sw, sh);
  for (auto _ : st) {
    SDL_FillRect(pantalla.get(), nullptr, SDL_MapRGB(pantalla->format, 0, 0, 0));
    SuperficiePtr g(SDL_CreateRGBSurfaceWithFormat(0, d.game.w, d.game.h, 32, SDL_PIXELFORMAT_RGB888));
    SuperficiePtr h(SDL_CreateRGBSurfaceWithFormat(0, d.hud.w, d.hud.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!g || !h || SDL_SoftStretchLinear(f.game.get(), nullptr, g.get(), nullptr) != 0 ||
        SDL_SoftStretchLinear(f.hud.get(), nullptr, h.get(), nullptr) != 0) {
      st.SkipWithError(SDL_GetError());
      break;
    }
    SDL_Rect rg = d.game, rh = d.hud;
    SDL_BlitSurface(g.get(), nullptr, pantalla.get(), &rg);
    SDL_BlitSurface(h.get(), nullptr, pantalla.get(), &rh);
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * sw * sh * 4);
}
BENCHMARK(BM_render_sdl)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The floor: one display-size frame copied.
void BM_memcpy_pantalla(benchmark::State& st) {
  const size_t n = size_t(st.range(0)) * size_t(st.range(1)) * 4;
  std::vector<uint8_t> a(n, 1), b(n, 2);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(n));
}
BENCHMARK(BM_memcpy_pantalla)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
