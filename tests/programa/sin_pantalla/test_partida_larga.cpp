// A long game in one run of the real game: 50 level advances through the
// game's own level end (its summary, the next level's build, its sowing) and
// 1000 deaths through its own death sequence, with a lost game every fifty
// deaths (the game-over screen, the initials, the title screen, a new game).
// No crash; under the sanitizers no leak and no bad access; and the memory
// held after each band of ten levels grows with nothing but the level itself.
//
// Time is scripted and runs twenty times faster than the frames ask, so a
// two-second death sequence takes six frames; every screen that waits for
// the player finds a Return waiting. The game runs in its 1008 x 672 window,
// from a fixed seed and maze key. The collector never moves, so it never
// reaches a carrot and no whistle thread runs beside the loop: the clock is
// the loop's alone.

#include <SDL.h>
#include <malloc.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "actors/rata.hpp"
#include "actors/recogedor.hpp"
#include "game/bucle.hpp"
#include "game/entrada.hpp"
#include "game/final.hpp"
#include "programa/sin_pantalla/juego_real.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes the program holds (its allocator
// replaces malloc's, whose counts then mean nothing).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace programa {
namespace {

using namespace brumelio;

constexpr int BANDAS = 5;
constexpr int NIVELES_POR_BANDA = 10;
constexpr int MUERTES_POR_NIVEL = 20;
constexpr int MUERTES_POR_PARTIDA = 50;  // then a game is lost
constexpr int FOTOGRAMAS_MAX = 20000;    // a bound on any one wait
// What one map cell may hold besides its pictures (the map, the reachable
// set, the route), generously: the allowance for a bigger level.
constexpr size_t BYTES_POR_CELDA = 256;
constexpr size_t CRECIMIENTO_PERMITIDO = 4u << 20;

// Scripted time, `factor` times faster than the waits ask; a wait that finds
// the event queue empty leaves a Return there, so every screen that waits
// for the player is answered (play ignores it).
class RelojLargo final : public Reloj {
 public:
  uint32_t ahora = 1000;
  uint32_t factor = 20;
  long pulsaciones = 0;
  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    ahora += ms * factor;
    if (SDL_WasInit(SDL_INIT_EVENTS) &&
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = SDLK_RETURN;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      SDL_PushEvent(&e);
      ++pulsaciones;
    }
  }
};

// The collector stands still: nothing is held.
class Quieto final : public Entrada {
 public:
  Teclas teclas() override { return {}; }
  std::optional<LecturaMando> mando() override { return std::nullopt; }
};

size_t memoria_viva() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

long campo_status_kb(const char* campo) {
  std::ifstream f("/proc/self/status");
  std::string linea;
  while (std::getline(f, linea))
    if (linea.rfind(campo, 0) == 0) return std::stol(linea.substr(std::string(campo).size()));
  return -1;
}

// The peak resident size counts again from now (where the kernel allows it).
bool reiniciar_pico() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  return bool(f);
}

size_t bytes(const SuperficiePtr& s) { return s ? size_t(s->pitch) * size_t(s->h) : 0; }

// What the level in play holds that a bigger level makes bigger.
size_t propio_del_nivel(const EstadoJuego& j) {
  return bytes(j.surface_mapa) + bytes(j.texture_suelo) + bytes(j.texture_muro) +
         size_t(j.FILAS) * size_t(j.COLS) * BYTES_POR_CELDA;
}

struct Banda {
  int desde, hasta;
  long pico_kb;
  size_t viva, nivel;
};

constexpr uint64_t SEMILLA = 20260;

TEST(PartidaLarga, CincuentaNivelesYMilMuertesSinFugasNiCrecimiento) {
  auto reloj = std::make_unique<RelojLargo>();
  RelojLargo* r = reloj.get();
  std::cout << "[ semilla  ] " << SEMILLA << "\n";
  auto juego = abrir_juego_real(std::move(reloj), SEMILLA);
  EstadoJuego& j = *juego;
  // Back to the 1008 x 672 window, where no frame is scaled: scaling is
  // what an unoptimised build spends most of its time on, and it holds no
  // memory that grows.
  toggle_fullscreen(j);
  ASSERT_FALSE(j.fullscreen);
  Quieto quieto;

  // Every death and every summary, counted on the way to the real screens.
  int muertes = 0, resumenes = 0, titulos = 0;
  auto muerte = j.pantallas.muerte;
  j.pantallas.muerte = [&](EstadoJuego& jj, Recogedor& rec) {
    ++muertes;
    return muerte(jj, rec);
  };
  auto resumen = j.pantallas.resumen;
  j.pantallas.resumen = [&](EstadoJuego& jj, int n, int s, int v) {
    ++resumenes;
    resumen(jj, n, s, v);
  };
  auto titulo = j.pantallas.titulo;
  j.pantallas.titulo = [&](EstadoJuego& jj) {
    ++titulos;
    return titulo(jj);
  };

  try {
    j.pantallas.titulo(j);  // a Return starts the menu, another the game
    j.estado = Estado::SEMBRANDO;
    j.t_parpadeo = 0;
    const bool pico_propio = reiniciar_pico();

    auto fotogramas_hasta = [&](auto cond) {
      for (int i = 0; i < FOTOGRAMAS_MAX; ++i) {
        if (cond()) return true;
        fotograma(j, quieto);
      }
      return cond();
    };
    auto sembrado = [&] { return j.estado == Estado::LIMPIANDO || j.estado == Estado::BERSERKER; };

    int nivel_objetivo = 1, avances = 0;
    std::vector<Banda> bandas;
    for (int b = 0; b < BANDAS; ++b) {
      if (pico_propio) reiniciar_pico();
      long pico_kb = 0;
      for (int n = 0; n < NIVELES_POR_BANDA; ++n) {
        ASSERT_TRUE(fotogramas_hasta(sembrado)) << "level " << j.nivel << " never finished sowing";
        ASSERT_FALSE(j.hilo_silbido.joinable()) << "a whistle runs beside the loop at level " << j.nivel;
        for (int m = 0; m < MUERTES_POR_NIVEL; ++m) {
          // A rat on the collector, which is not protected: a death.
          const bool ultima_vida = (muertes + 1) % MUERTES_POR_PARTIDA == 0;
          j.recogedor->vidas = ultima_vida ? 1 : 3;
          j.recogedor->invulnerable = 0;
          if (j.ratas.empty()) j.ratas.push_back(std::make_unique<Rata>(j, j.nivel, j.acc));
          j.ratas.front()->x = j.recogedor->x;
          j.ratas.front()->y = j.recogedor->y;
          const int antes = muertes;
          fotograma(j, quieto);
          ASSERT_EQ(muertes, antes + 1) << "the rat on the collector did not kill it";
          if (ultima_vida) {
            // The game was lost: a new one is at level 1; back to this level.
            ASSERT_EQ(j.nivel, 1);
            j.nivel = nivel_objetivo - 1;
            siguiente_nivel(j);
          }
          ASSERT_TRUE(fotogramas_hasta(sembrado)) << "no play after death " << muertes;
        }
        pico_kb = std::max(pico_kb, campo_status_kb("VmRSS:"));
        // The level is cleared: its own end builds the next one.
        j.cagadas.clear();
        const int antes = j.nivel;
        fotograma(j, quieto);
        ASSERT_EQ(j.nivel, antes + 1) << "the level did not end";
        ++avances;
        nivel_objetivo = j.nivel;
      }
      ASSERT_TRUE(fotogramas_hasta(sembrado));
      if (pico_propio) pico_kb = std::max(pico_kb, campo_status_kb("VmHWM:"));
      bandas.push_back({b * NIVELES_POR_BANDA + 1, (b + 1) * NIVELES_POR_BANDA, pico_kb, memoria_viva(),
                        propio_del_nivel(j)});
    }

    EXPECT_EQ(avances, BANDAS * NIVELES_POR_BANDA);
    EXPECT_GE(muertes, BANDAS * NIVELES_POR_BANDA * MUERTES_POR_NIVEL);
    EXPECT_EQ(resumenes, avances);
    std::cout << "[ cifra    ] long play: " << avances << " level advances, " << muertes << " deaths, "
              << titulos - 1 << " lost games, " << r->pulsaciones << " Returns\n";
    const long base = long(bandas[0].viva) - long(bandas[0].nivel);
    for (const Banda& b : bandas) {
      const long propio = long(b.viva) - long(b.nivel);
      std::cout << "[ cifra    ]   levels " << b.desde << "-" << b.hasta << ": peak " << b.pico_kb / 1024
                << " MiB resident, " << b.viva / 1024 << " KiB held (" << b.nivel / 1024
                << " KiB of them the level's)\n";
      RecordProperty("niveles_" + std::to_string(b.desde) + "_" + std::to_string(b.hasta) + "_pico_kb",
                     std::to_string(b.pico_kb));
      EXPECT_LE(propio - base, long(CRECIMIENTO_PERMITIDO))
          << "levels " << b.desde << "-" << b.hasta << " hold " << (propio - base) / 1024
          << " KiB more than the first band, beyond what their level holds";
    }
    terminar(j, 0);  // the real way out, which throws here
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
    return;
  }
}

}  // namespace
}  // namespace programa
