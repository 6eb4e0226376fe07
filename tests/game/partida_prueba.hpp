#pragma once
// A game ready to play headless: the media layer on its dummy drivers, a
// window of 1008 x 672, the caption fonts, scripted time, a seeded random
// generator and a fixed maze key, the sounds counted instead of played, and
// the screens of play replaced by scripted ones that count their calls. The
// exit throws Salida.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/conejo.hpp"
#include "actors/mensaje_flotante.hpp"
#include "actors/nota_musical.hpp"
#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "base/recursos.hpp"
#include "comun/juego_prueba.hpp"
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

// What the scripted screens saw.
struct Llamadas {
  int pausa = 0, muerte = 0, resumen = 0, iniciales = 0, titulo = 0;
  std::vector<int> niveles_resumen;  // the level each summary showed
  std::string respuesta_pausa = "continuar";
  std::string iniciales_dadas = "ABC";
};

class ConJuego : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    juego = std::make_unique<EstadoJuego>();
    EstadoJuego& j = *juego;
    reemplazar_salida(j);
    j.azar.sembrar(7);
    j.clave_mapa = CLAVE_PRUEBA;
    auto falso = std::make_unique<RelojFalso>();
    reloj = falso.get();
    reloj->ahora = 1000;
    j.reloj = std::move(falso);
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
  RelojFalso* reloj = nullptr;
  EntradaGuion entrada;
  Llamadas llamadas;
  std::vector<const Mix_Chunk*> sonidos;  // every effect played, in order
  std::vector<int> callados;              // every channel halted
};

}  // namespace brumelio::prueba
