// The level build as a new level pays for it, beside the least it could cost:
// writing every pixel of its three map-size surfaces once (the floor). Also
// the parts on their own and the bonus wave's cost per frame.
#include <benchmark/benchmark.h>

#include "draw/dibujo.hpp"
#include "look/barrido_bonus.hpp"
#include "look/escenario.hpp"
#include "look/regenerar_nivel.hpp"
#include "look/temas.hpp"
#include "look/textura_muro.hpp"
#include "look/textura_suelo.hpp"
#include "record/estado.hpp"

namespace {

using namespace brumelio;

const ClaveSip CLAVE{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

void niveles(benchmark::internal::Benchmark* b) {
  for (int n : {1, 21, 36, 75, 123}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::unique_ptr<EstadoJuego> juego_de(int nivel) {
  auto j = std::make_unique<EstadoJuego>();
  j->azar.sembrar(1);
  j->clave_mapa = CLAVE;
  regenerar_mapa_nivel(*j, nivel);
  return j;
}

// The complete build after a level of the same map size (most level
// advances): map, the kept surfaces, both textures, the picture.
void BM_regenerar_nivel(benchmark::State& st) {
  auto juego = juego_de(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    regenerar_nivel(*juego, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(juego->surface_mapa->pixels);
  }
}
BENCHMARK(BM_regenerar_nivel)->Apply(niveles);

// The complete build when the map size changes: three new surfaces as well.
void BM_regenerar_nivel_tamano_nuevo(benchmark::State& st) {
  auto juego = juego_de(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    st.PauseTiming();
    juego->surface_mapa.reset();
    juego->texture_suelo.reset();
    juego->texture_muro.reset();
    st.ResumeTiming();
    regenerar_nivel(*juego, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(juego->surface_mapa->pixels);
  }
}
BENCHMARK(BM_regenerar_nivel_tamano_nuevo)->Apply(niveles);

// The floor: the same three surfaces, already made, each filled once.
void BM_suelo_rellenar(benchmark::State& st) {
  auto juego = juego_de(static_cast<int>(st.range(0)));
  const int w = juego->COLS * TILE_SIZE, h = juego->FILAS * TILE_SIZE;
  SuperficiePtr s[] = {dib::new_opaque(w, h), dib::new_opaque(w, h), dib::new_opaque(w, h)};
  for (auto _ : st) {
    for (auto& x : s) dib::fill(x.get(), {1, 2, 3});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_suelo_rellenar)->Apply(niveles);

// The floor with the making of the surfaces: the previous three freed, three
// new ones made, each filled once, as a build has to.
void BM_suelo_crear_y_rellenar(benchmark::State& st) {
  auto juego = juego_de(static_cast<int>(st.range(0)));
  const int w = juego->COLS * TILE_SIZE, h = juego->FILAS * TILE_SIZE;
  SuperficiePtr s[3];
  for (auto _ : st) {
    for (auto& x : s) x.reset();
    for (auto& x : s) {
      x = dib::new_opaque(w, h);
      dib::fill(x.get(), {1, 2, 3});
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_suelo_crear_y_rellenar)->Apply(niveles);

// Painting alone, on surfaces made beforehand: both textures and the picture.
void BM_pintar_sin_crear(benchmark::State& st) {
  const int nivel = static_cast<int>(st.range(0));
  auto juego = juego_de(nivel);
  const int w = juego->COLS * TILE_SIZE, h = juego->FILAS * TILE_SIZE;
  juego->surface_mapa = dib::new_opaque(w, h);
  juego->texture_suelo = dib::new_opaque(w, h);
  // Neon and river levels swap the wall texture out unread: any will do there.
  const int tema = obtener_tema(nivel);
  const bool muro_de_textura = TEMAS[tema].tipo != "neon" && tema != TEMA_RIO;
  auto muro = muro_de_textura ? dib::new_opaque(w, h) : dib::new_opaque(1, 1);
  for (auto _ : st) {
    juego->texture_muro = std::move(muro);
    generar_textura_suelo(*juego, nivel);
    generar_textura_muro(*juego, nivel);
    dibujar_escenario(*juego, juego->MAPA, nivel);
    muro = std::move(juego->texture_muro);
    benchmark::DoNotOptimize(juego->surface_mapa->pixels);
  }
}
BENCHMARK(BM_pintar_sin_crear)->Apply(niveles);

// The map part of the build alone.
void BM_mapa_de_la_construccion(benchmark::State& st) {
  auto juego = juego_de(1);
  for (auto _ : st) regenerar_mapa_nivel(*juego, static_cast<int>(st.range(0)));
}
BENCHMARK(BM_mapa_de_la_construccion)->Apply(niveles);

// One frame of the bonus wave near the corner of level 110 (its middle is
// the open relief zone, without walls).
void BM_barrido_bonus(benchmark::State& st) {
  auto juego = juego_de(110);
  auto vista = dib::new_opaque(ANCHO_VISIBLE, ALTO_VISIBLE);
  const double off_x = 100.5, off_y = 50.25;
  for (auto _ : st) {
    dibujar_barrido_bonus(*juego, vista.get(), off_x, off_y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_barrido_bonus)->Unit(benchmark::kMicrosecond);

}  // namespace
