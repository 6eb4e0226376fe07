// The two frames of the sowing that do the most, far on in a game on the
// hardest grade, with the mixer open on the dummy device.
//
// BM_inicio_de_siembra/N: the level start of level N's first sowing frame:
// every dropping laid at once, the rabbit placed, the level's music started.
//
// BM_fin_de_siembra/N: what the frame that ends the sowing of level N adds
// to the rabbit's step: every rat drawn onto its cell and made (7 + N / 8
// rats; 19 on level 100, 44 on level 300, 69 on level 500).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "actors/conejo.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/mezclador.hpp"
#include "game/siembra.hpp"
#include "look/regenerar_nivel.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"

namespace brumelio {
namespace {

constexpr uint64_t SEMILLA = 21;
// A fixed maze key, so that every run measures the same mazes.
constexpr ClaveSip CLAVE{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
constexpr int RATAS_GRADO_MAS_DIFICIL = 7;

struct Fin {
  int codigo;
};

// Level `nivel` as its level end leaves it, without its pictures (no frame
// is drawn here): the maze, the route, the collector at its start, a rabbit
// not yet placed, no dropping.
class Nivel {
 public:
  explicit Nivel(int nivel) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return;
    juego = std::make_unique<EstadoJuego>();
    EstadoJuego& j = *juego;
    j.salir = [](int c) { throw Fin{c}; };
    j.altavoz = {[](const Sonido&) {}, [](int) {}};
    j.reloj = std::make_unique<RelojFalso>();
    j.azar.sembrar(SEMILLA);
    j.clave_mapa = CLAVE;
    abrir_salida_audio(j);
    j.ratas_iniciales = RATAS_GRADO_MAS_DIFICIL;
    j.nivel = nivel;
    j.ES_BONUS = nivel % CADA_NIVEL_BONUS == 0;
    regenerar_mapa_nivel(j, nivel);
    j.camino_total = generar_camino_total(j, j.acc);
    j.recogedor = std::make_unique<Recogedor>();
    j.conejo = std::make_unique<Conejo>(*j.camino_total, nivel);
    j.estado = Estado::SEMBRANDO;
  }
  ~Nivel() {
    juego.reset();
    Mix_CloseAudio();
    SDL_Quit();
  }
  bool listo() const { return juego != nullptr; }

  std::unique_ptr<EstadoJuego> juego;
};

void BM_inicio_de_siembra(benchmark::State& st) {
  Nivel n(int(st.range(0)));
  if (!n.listo()) return st.SkipWithError(SDL_GetError());
  EstadoJuego& j = *n.juego;
  for (auto _ : st) {
    st.PauseTiming();
    j.cagadas.clear();
    st.ResumeTiming();
    inicio_de_nivel(j);
  }
  st.counters["cagadas"] = double(j.cagadas.size());
}
BENCHMARK(BM_inicio_de_siembra)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_fin_de_siembra(benchmark::State& st) {
  Nivel n(int(st.range(0)));
  if (!n.listo()) return st.SkipWithError(SDL_GetError());
  EstadoJuego& j = *n.juego;
  inicio_de_nivel(j);
  for (auto _ : st) {
    j.estado = Estado::SEMBRANDO;
    fin_de_siembra(j);
  }
  st.counters["ratas"] = double(j.ratas.size());
  st.counters["celdas"] = double(j.acc.size());
}
BENCHMARK(BM_fin_de_siembra)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brumelio
