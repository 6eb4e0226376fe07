// One frame of the title screen as a player sees it most: the big rabbit at
// full size facing the viewer and the top-ten panel shown (the scene's step,
// the canvas, its stretch to the display and the panel; presenting left
// out). And one frame of the intro's light sweep. The Time column is
// wall-clock time; the names stay bare.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "audio/mezclador.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "render/render.hpp"
#include "title/intro.hpp"
#include "title/portada.hpp"

namespace {

using namespace brumelio;

// The media layer on its dummy drivers, a window and the audio output open,
// as the game has them when the title starts; closed in reverse at the end.
struct Medio {
  std::unique_ptr<EstadoJuego> juego = std::make_unique<EstadoJuego>();
  bool listo = false;

  Medio(int w, int h) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
    juego->salir = [](int) { std::abort(); };
    juego->altavoz.reproducir = [](const Sonido&) {};
    abrir_salida_audio(*juego);
    juego->ventana.reset(SDL_CreateWindow("", 0, 0, 640, 480, SDL_WINDOW_HIDDEN));
    if (!juego->ventana) return;
    juego->SCREEN_W = w;
    juego->SCREEN_H = h;
    for (int i = 0; i < 10; ++i) juego->HIGHSCORES.push_back({"ABC", 99000 - 7000 * i, 30 - i, "NORMAL"});
    listo = true;
  }
  ~Medio() {
    Mix_HaltMusic();
    juego->musica.reset();
    Mix_CloseAudio();
    juego->fuentes.clear();
    juego->ventana.reset();
    juego->escalador.stop();
    juego.reset();
    TTF_Quit();
    SDL_Quit();
  }
};

void BM_fotograma_titulo(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1));
  Medio m(w, h);
  if (!m.listo) {
    st.SkipWithError(SDL_GetError());
    return;
  }
  EstadoJuego& juego = *m.juego;
  auto p = std::make_unique<Portada>();
  abrir_portada(juego, *p);
  auto pantalla = dib::new_opaque(w, h);
  ConejoPortada& c = p->escena.conejo;
  c.estado = CONEJO_FRENTE;
  c.x = w / 2;
  c.y = h / 2 + 40;
  c.escala = 1.0;
  for (auto _ : st) {
    c.t_frente = 0;  // facing for good
    p->records = {true, 0};
    empezar_fotograma(*p, 1.0 / 60);
    fotograma_portada(juego, *p, pantalla.get());
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
  p.reset();
}
BENCHMARK(BM_fotograma_titulo)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_fotograma_intro(benchmark::State& st) {
  const int w = int(st.range(0)), h = int(st.range(1));
  Medio m(w, h);
  if (!m.listo) {
    st.SkipWithError(SDL_GetError());
    return;
  }
  RecursosIntro r = cargar_intro(*m.juego);
  auto pantalla = dib::new_opaque(w, h);
  bool lanzado = true;
  for (auto _ : st) {
    fotograma_intro(*m.juego, pantalla.get(), r, 400, lanzado);
    benchmark::DoNotOptimize(pantalla->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_fotograma_intro)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
