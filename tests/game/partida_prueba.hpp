#pragma once
// A game ready to play headless: the media layer on its dummy drivers, a
// window of 1008 x 672, the caption fonts, scripted time that a whistle
// keeps in step with, a seeded random generator and a fixed maze key, the
// sounds counted instead of played, and the screens of play replaced by
// scripted ones that count their calls. The exit throws Salida.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "base/recursos.hpp"
#include "base/reloj.hpp"
#include "comun/juego_prueba.hpp"
#include "comun/relojes_al_paso.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "game/final.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"

namespace brumelio::prueba {

// Input as a test sets it: held keys and, when present, a controller.
class EntradaGuion final : public Entrada {
 public:
  Teclas teclas() override { return teclas_; }
  std::optional<LecturaMando> mando() override { return mando_; }
  Teclas teclas_;
  std::optional<LecturaMando> mando_;
};

// Hooks `reloj` to the record's whistle: a whistle told to stop must not
// sleep on while it is joined, and one just started is waited for until it
// sleeps.
inline void al_paso_del_silbido(RelojAcompasado& reloj, EstadoJuego& j) {
  reloj.en_marcha = [&j] { return j.silbido_activo.load(); };
  reloj.acompanado = [&j] { return j.silbido_activo && j.hilo_silbido.joinable(); };
}

// The play fixture's time. The test's own thread reads and moves `falso`,
// as it would a RelojFalso alone. The whistle thread sleeps on a clock of
// its own that each of the test thread's waits moves on by as much, in
// step: so a whistle never moves the test's time, and plays (and draws its
// melodies from the shared generator) only inside those waits, however fast
// or slow the machine.
class RelojJugada final : public Reloj {
 public:
  explicit RelojJugada(EstadoJuego& j) { al_paso_del_silbido(silbido_, j); }
  uint32_t ticks() override { return del_test() ? falso.ticks() : silbido_.ticks(); }
  void esperar(uint32_t ms) override {
    silbido_.esperar(ms);
    if (del_test()) falso.esperar(ms);
  }
  // Times the test thread gave up waiting for a whistle that stopped
  // sleeping without being told to.
  int atascos() { return silbido_.atascos(); }
  // How long the test thread waits for a whistle before it gives up.
  void plazo(std::chrono::milliseconds p) { silbido_.plazo = p; }

  RelojFalso falso;

 private:
  bool del_test() const { return std::this_thread::get_id() == test_; }

  const std::thread::id test_ = std::this_thread::get_id();
  RelojAcompasado silbido_;  // made on the test's thread: its waits move it
};

// What the scripted screens saw.
struct Llamadas {
  int pausa = 0, muerte = 0, resumen = 0, iniciales = 0, titulo = 0;
  std::vector<int> niveles_resumen;  // the level each summary showed
  std::string respuesta_pausa = "continuar";
  std::string iniciales_dadas = "ABC";
};

class ConJuego : public ::testing::Test {
 protected:
  static constexpr uint64_t SEMILLA = 7;  // of the general generator

  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    juego = std::make_unique<EstadoJuego>();
    EstadoJuego& j = *juego;
    reemplazar_salida(j);
    j.azar.sembrar(SEMILLA);
    j.clave_mapa = CLAVE_PRUEBA;
    auto jugada = std::make_unique<RelojJugada>(j);
    reloj = &jugada->falso;
    reloj->ahora = 1000;
    j.reloj = std::move(jugada);
    j.clock.reiniciar(*j.reloj);
    j.altavoz = {[this](const Sonido& s) { sonidos.push_back(s.get()); },
                 [this](int c) { callados.push_back(c); }};
    j.font_grande.reset(TTF_OpenFont(resource_path("Nunito-Black.ttf").c_str(), 32));
    j.font_mediana.reset(TTF_OpenFont(resource_path("FiraMono-regular.ttf").c_str(), 24));
    ASSERT_TRUE(j.font_grande && j.font_mediana) << TTF_GetError();
    abrir_salida_audio(j);  // the dummy device: music and the whistle run for real, silent
    j.sonido_canica = generar_sonido_canica(j);
    j.sonido_metal = generar_sonido_metal(j);
    j.sonido_eructo = generar_sonido_eructo(j);
    j.sonido_pum = generar_sonido_pum(j);
    j.sonido_vida_extra = generar_sonido_vida_extra(j);
    init_render(j);

    Llamadas& ll = llamadas;
    j.pantallas.pausa = [&ll](EstadoJuego&) {
      ++ll.pausa;
      return ll.respuesta_pausa;
    };
    // As the death sequence: one life less, then back to the start or "menu".
    j.pantallas.muerte = [&ll](EstadoJuego&, Recogedor& r) -> std::string {
      ++ll.muerte;
      --r.vidas;
      if (r.vidas <= 0) return "menu";
      r.reset();
      return "continuar";
    };
    j.pantallas.resumen = [&ll](EstadoJuego&, int nivel, int, int) {
      ++ll.resumen;
      ll.niveles_resumen.push_back(nivel);
    };
    j.pantallas.iniciales = [&ll](EstadoJuego&, bool) {
      ++ll.iniciales;
      return ll.iniciales_dadas;
    };
    // As the title screen: its difficulty menu starts a new game.
    j.pantallas.titulo = [&ll](EstadoJuego& jj) {
      ++ll.titulo;
      return iniciar_partida(jj);
    };
  }

  void TearDown() override {
    juego.reset();  // joins a whistle thread, frees sounds and music
    int f = 0, c = 0;
    Uint16 fmt = 0;
    while (Mix_QuerySpec(&f, &fmt, &c) != 0) Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
  }

  // A new game at level 1, in "SEMBRANDO", as the title screen leaves it.
  void nueva_partida() {
    iniciar_partida(*juego);
    juego->estado = Estado::SEMBRANDO;
  }

  // A new game moved on to level `nivel` as level ends would leave it.
  void ir_a_nivel(int nivel) {
    nueva_partida();
    juego->nivel = nivel - 1;
    siguiente_nivel(*juego);
  }

  // Level `nivel` with its sowing done, no rats, the collector's protection over.
  void jugando(int nivel) {
    ir_a_nivel(nivel);
    ASSERT_TRUE(sembrar());
    juego->ratas.clear();
    juego->recogedor->invulnerable = 0;
  }

  // A rat that stays where it is put.
  Rata& rata_en(double x, double y) {
    auto r = std::make_unique<Rata>(*juego, juego->nivel, std::vector<Celda>{{1, 1}});
    r->x = x;
    r->y = y;
    r->vel = 0.0;
    juego->ratas.push_back(std::move(r));
    return *juego->ratas.back();
  }

  void poner_recogedor(double x, double y) {
    juego->recogedor->x = x;
    juego->recogedor->y = y;
  }

  // Frames until the sowing is over ("LIMPIANDO"); false if it never ends.
  bool sembrar(int max_fotogramas = 2000) {
    for (int i = 0; i < max_fotogramas && juego->estado == Estado::SEMBRANDO; ++i) fotograma(*juego, entrada);
    return juego->estado != Estado::SEMBRANDO;
  }

  int contar(const Sonido& s) const {
    int n = 0;
    for (const Mix_Chunk* c : sonidos) n += c == s.get();
    return n;
  }

  std::unique_ptr<EstadoJuego> juego;
  RelojFalso* reloj = nullptr;  // the test's time, as the game's loop reads it
  EntradaGuion entrada;
  Llamadas llamadas;
  std::vector<const Mix_Chunk*> sonidos;  // every effect played, in order
  std::vector<int> callados;              // every channel halted
};

}  // namespace brumelio::prueba
