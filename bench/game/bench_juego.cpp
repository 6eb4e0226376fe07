// One whole frame of play and the start-up, on the headless drivers.
//
// BM_fotograma_juego/N: a frame of level N with its sowing done, the
// collector idle, berserk off: the input, every actor's update, the world
// view, the score column and the render frame at 1920 x 1080 (the dummy
// driver presents nothing). Level 1 has one rat; level 100 is played on the
// hardest grade, 19 rats. The rats stand still, so none ends the game.
//
// BM_arranque: the start-up up to the full-screen window (steps 1 to 12):
// media layer, fonts, the five synthesised effects, the window.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "base/recursos.hpp"
#include "game/arranque.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "game/final.hpp"
#include "game/marcador.hpp"
#include "game/vista.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"

namespace brumelio {
namespace {

struct Fin {
  int codigo;
};

void sin_pantalla() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A game on level `nivel` in full screen at 1920 x 1080, its sowing done,
// the rats standing still, everything warm.
class Partida {
 public:
  explicit Partida(int nivel) {
    sin_pantalla();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return;
    juego = std::make_unique<EstadoJuego>();
    EstadoJuego& j = *juego;
    j.salir = [](int c) { throw Fin{c}; };
    j.altavoz = {[](const Sonido&) {}, [](int) {}};
    j.reloj = std::make_unique<RelojFalso>();  // no frame waits for real time
    j.font_grande.reset(TTF_OpenFont(resource_path("Nunito-Black.ttf").c_str(), 32));
    j.font_mediana.reset(TTF_OpenFont(resource_path("FiraMono-regular.ttf").c_str(), 24));
    init_render(j);
    SDL_SetWindowSize(j.ventana.get(), 1920, 1080);
    pantalla_actual(j);
    j.fullscreen = true;
    j.SCREEN_W = 1920;
    j.SCREEN_H = 1080;

    j.ratas_iniciales = nivel >= 100 ? 7 : 1;  // the hardest grade far on
    iniciar_partida(j);
    if (nivel > 1) {
      j.nivel = nivel - 1;
      siguiente_nivel(j);
    }
    j.estado = Estado::SEMBRANDO;
    entrada = std::make_unique<EntradaSDL>(j);
    while (j.estado == Estado::SEMBRANDO) fotograma(j, *entrada);
    for (auto& r : j.ratas) r->vel = 0.0;
    for (int i = 0; i < 60; ++i) fotograma(j, *entrada);  // protection over, caches made
  }
  ~Partida() {
    entrada.reset();
    juego.reset();
    TTF_Quit();
    SDL_Quit();
  }
  bool lista() const { return juego != nullptr; }

  std::unique_ptr<EstadoJuego> juego;
  std::unique_ptr<EntradaSDL> entrada;
};

void BM_fotograma_juego(benchmark::State& st) {
  Partida p(int(st.range(0)));
  if (!p.lista()) return st.SkipWithError(SDL_GetError());
  st.counters["ratas"] = double(p.juego->ratas.size());
  for (auto _ : st) fotograma(*p.juego, *p.entrada);
}
BENCHMARK(BM_fotograma_juego)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The parts of that frame: the world view, the score column.
void BM_vista_juego(benchmark::State& st) {
  Partida p(int(st.range(0)));
  if (!p.lista()) return st.SkipWithError(SDL_GetError());
  for (auto _ : st) dibujar_vista(*p.juego);
}
BENCHMARK(BM_vista_juego)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_marcador_juego(benchmark::State& st) {
  Partida p(1);
  if (!p.lista()) return st.SkipWithError(SDL_GetError());
  for (auto _ : st) dibujar_marcador(*p.juego);
}
BENCHMARK(BM_marcador_juego)->Unit(benchmark::kMicrosecond);

void BM_arranque(benchmark::State& st) {
  sin_pantalla();
  for (auto _ : st) {
    auto juego = std::make_unique<EstadoJuego>();
    juego->salir = [](int c) { throw Fin{c}; };
    abrir_juego(*juego);
    st.PauseTiming();
    try {
      terminar(*juego, 0);
    } catch (const Fin&) {
    }
    juego.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_arranque)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brumelio
