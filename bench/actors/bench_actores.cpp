// One frame's figures on the world view: what each actor's draw costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"

namespace brumelio {
namespace {

// A fresh opaque surface the size of the world view, GAME_W x GAME_H, for each benchmark to draw
// on.
SuperficiePtr vista() { return dib::new_opaque(GAME_W, GAME_H); }

void BM_Recogedor(benchmark::State& st) {
  EstadoJuego juego;
  auto s = vista();
  Recogedor r;
  r.invulnerable = 0;
  r.x = 300.5, r.y = 200.5;
  // Arg 0 times the collector silent and Arg 1 times it whistling.
  r.silbando = st.range(0) != 0;
  for (auto _ : st) {
    r.draw(juego, s.get(), 0, 0);
    // The draw is given the game state, and NOTAS is emptied after each pass so every iteration
    // starts from the same empty list.
    juego.NOTAS.clear();
  }
}
BENCHMARK(BM_Recogedor)->Arg(0)->Arg(1);

void BM_Rata(benchmark::State& st) {
  EstadoJuego juego;
  auto s = vista();
  Rata r(juego, 1, std::vector<Celda>{{5, 5}});
  // Arg 1 faces the rat left and Arg 0 faces it right, so both facings are timed.
  r.direccion = st.range(0) ? Direccion::izq : Direccion::der;
  r.se_mueve = true;
  for (auto _ : st) r.draw(s.get(), 0, 0);
}
BENCHMARK(BM_Rata)->Arg(0)->Arg(1);

void BM_Conejo(benchmark::State& st) {
  auto s = vista();
  Conejo k(std::vector<Celda>{}, 1);
  k.x = 400, k.y = 300;
  k.direccion = st.range(0) ? Direccion::izq : Direccion::der;
  for (auto _ : st) k.draw(s.get(), 0, 0);
}
BENCHMARK(BM_Conejo)->Arg(0)->Arg(1);

// Every note a whistle keeps in the air at once, about 85 frames' worth.
void BM_Notas(benchmark::State& st) {
  Azar azar(1);
  auto s = vista();
  std::vector<NotaMusical> notas;
  // The notes are made once, before timing: note i starts at (300 + i, 200 - 5i), so i = 9 gives
  // (309, 155).
  for (int i = 0; i < 10; ++i) notas.emplace_back(azar, 300 + i, 200 - 5 * i);
  for (auto _ : st)
    for (const auto& n : notas) n.draw(s.get());
}
BENCHMARK(BM_Notas);

// Twenty rats steering toward the collector in a room.
void BM_RatasUpdate(benchmark::State& st) {
  EstadoJuego juego;
  // A 24-row by 32-column map in which every cell is CELDA_PASILLO.
  juego.MAPA.assign(24, std::vector<uint8_t>(32, CELDA_PASILLO));
  // Rat i starts at row 2 + i % 10 and column 2 + i, so rows 2 to 11 and columns 2 to 21 all fall
  // inside the map.
  for (int i = 0; i < 20; ++i)
    juego.ratas.push_back(std::make_unique<Rata>(juego, 1, std::vector<Celda>{{2 + i % 10, 2 + i}}));
  // Every rat is updated toward the fixed point (400, 300).
  for (auto _ : st)
    for (auto& r : juego.ratas) r->update(juego, 400, 300);
}
BENCHMARK(BM_RatasUpdate);

}  // namespace
}  // namespace brumelio
