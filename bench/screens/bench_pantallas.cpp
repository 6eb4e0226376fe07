// What a screen does per pass at full-screen sizes: the menus' canvas put on
// the display (only the panel's part, the whole canvas, or scaled), the
// translucent layer the game-over screen blends over the whole display, and
// the top-ten overlay with its panel kept or drawn afresh every frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "screens/comun.hpp"
#include "screens/overlay_records.hpp"

namespace {

using namespace brumelio;

// A menu canvas: transparent but for a panel with some text-like marks.
SuperficiePtr lienzo_menu(int w, int h, SDL_Rect* usado) {
  auto s = dib::new_alpha(w, h);
  *usado = {w / 2 - 225, h / 2 - 180, 450, 360};
  dib::rect(s.get(), {0, 0, 0, 180}, {double(usado->x), double(usado->y), 450, 360});
  for (int i = 0; i < 7; ++i)
    dib::rect(s.get(), {255, 255, 0}, {double(w / 2 - 100), double(usado->y + 20 + 45 * i), 200, 26});
  return s;
}

// range(0) x range(1): the display; range(2): 0 the whole canvas, 1 only
// the panel's part; a canvas of 1008 x 672 when range(3) is 1 (scaled).
void BM_volcar_lienzo(benchmark::State& st) {
  const int sw = int(st.range(0)), sh = int(st.range(1));
  const bool escalado = st.range(3) != 0;
  EstadoJuego juego;
  SDL_Rect usado;
  auto lienzo = escalado ? lienzo_menu(1008, 672, &usado) : lienzo_menu(sw, sh, &usado);
  auto pantalla = dib::new_opaque(sw, sh);
  Letterbox lb;
  for (auto _ : st) {
    lb.volcar(juego, pantalla.get(), lienzo.get(), st.range(2) ? &usado : nullptr);
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_volcar_lienzo)
    ->Args({1920, 1080, 0, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({3840, 2160, 0, 0})
    ->Args({3840, 2160, 1, 0})
    ->Args({1920, 1080, 0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_capa_translucida(benchmark::State& st) {
  const int sw = int(st.range(0)), sh = int(st.range(1));
  auto pantalla = dib::new_opaque(sw, sh);
  dib::fill(pantalla.get(), {200, 120, 60});
  CapaTranslucida capa;
  for (auto _ : st) {
    capa.mezclar(pantalla.get(), {0, 0, 0, 180}, {0, 0, sw, sh});
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_capa_translucida)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// range(0): 1 keeps the panel between frames, 0 draws it afresh every frame.
void BM_overlay_records(benchmark::State& st) {
  if (TTF_Init() != 0) {
    st.SkipWithError(TTF_GetError());
    return;
  }
  {
    EstadoJuego juego;
    juego.SCREEN_W = 1920;
    juego.SCREEN_H = 1080;
    for (int i = 0; i < 10; ++i)
      juego.HIGHSCORES.push_back({"ABC", 100000 - i * 1000, 20 - i, "MUY DIFÍCIL"});
    // The fonts lie in the program folder beside this one: put them in the
    // cache by hand, so the overlay never looks for them.
    const std::pair<const char*, int> fuentes[] = {{"FiraMono-regular.ttf", 38},
                                                   {"ShareTechMono-regular.ttf", 28}};
    for (const auto& [archivo, px] : fuentes) {
      FuentePtr f(TTF_OpenFont(resource_path(std::string("juego/") + archivo).c_str(), px));
      if (!f) {
        st.SkipWithError(TTF_GetError());
        juego.fuentes.clear();
        TTF_Quit();
        return;
      }
      juego.fuentes[{archivo, px}] = std::move(f);
    }
    auto pantalla = dib::new_opaque(1920, 1080);
    for (auto _ : st) {
      if (st.range(0) == 0) juego.panel_records.panel.reset();
      dibujar_highscores_overlay(juego, pantalla.get());
      benchmark::DoNotOptimize(pantalla->pixels);
      benchmark::ClobberMemory();
    }
    juego.fuentes.clear();
  }
  TTF_Quit();
}
BENCHMARK(BM_overlay_records)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
