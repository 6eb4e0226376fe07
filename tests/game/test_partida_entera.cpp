// A whole game, headless, with the real screens: a small bot steers the
// collector from the title's difficulty menu through levels 1 to 12 (the
// sowing, the pickups, the carrots of levels 5 and 10 with their berserk
// hunts, the bonus level 11), then walks into the rats until the game is
// lost, enters its initials and is back at the title screen, which starts
// the next game. A shorter game, the first carrot's level and the next, is
// the one the thread checker plays.
//
// Time is scripted and shared with the whistle thread: the test's own waits
// move it on, the whistle keeps in step with them, and after each wait a
// Return is queued from the test's thread, which the screens take as their
// key press (the title opens its menu, the menu confirms, the summary and
// the game-over screen close, the initials are confirmed) and play ignores.
// With the generator seeded and the maze key fixed, a game repeats draw for
// draw.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "game/final.hpp"
#include "level/a_star.hpp"
#include "level/mapa.hpp"
#include "partida_prueba.hpp"
#include "screens/iniciales.hpp"
#include "screens/muerte.hpp"
#include "screens/pausa.hpp"
#include "screens/resumen.hpp"
#include "title/titulo.hpp"

namespace brumelio {
namespace {

using prueba::ConJuego;
using prueba::RelojAcompasado;

// Goes for the carrot while there is one, else for the nearest dropping,
// along a path from a_star that keeps a cell away from every rat (or only off
// the rats' own cells, when that leaves nothing to go for), and follows that
// path cell centre by cell centre until a rat comes next to it. When a rat
// guards what is left it waits or goes round, and after a while goes for
// the droppings whatever the rats. Once told to, it goes straight
// at the rats instead.
class Bot final : public Entrada {
 public:
  explicit Bot(EstadoJuego& j) : juego_(j) {}
  bool a_por_las_ratas = false;

  std::optional<LecturaMando> mando() override { return std::nullopt; }

  Teclas teclas() override {
    const EstadoJuego& j = juego_;
    if (j.estado != Estado::LIMPIANDO || !j.recogedor) {
      ruta_.clear();
      return {};
    }
    sin_recoger_ = j.cagadas.size() == quedan_ ? sin_recoger_ + 1 : 0;
    quedan_ = j.cagadas.size();
    const Recogedor& r = *j.recogedor;
    const Celda aqui = celda_de_punto(r.x, r.y);
    ratas_.clear();
    for (const auto& rata : j.ratas) ratas_.push_back(celda_de_punto(rata->x, rata->y));

    // A cell centre reached: on to the next one.
    while (!ruta_.empty() && cerca_del_centro(ruta_.front())) ruta_.erase(ruta_.begin());
    if (ruta_.empty() || !vigente() || peligro() || ++edad_ > REPLANEAR) planear(aqui);
    if (a_por_las_ratas && !j.ratas.empty() && ruta_.size() <= 1) {
      const Rata* cerca = j.ratas.front().get();
      for (const auto& rata : j.ratas)
        if (std::hypot(rata->x - r.x, rata->y - r.y) < std::hypot(cerca->x - r.x, cerca->y - r.y))
          cerca = rata.get();
      return hacia_punto(cerca->x, cerca->y);
    }
    if (ruta_.empty()) return {};
    return hacia(ruta_.front());
  }

  // What the bot is after, for a failure's message.
  std::string plan() const {
    auto celda = [](Celda k) { return "(" + std::to_string(k.f) + ", " + std::to_string(k.c) + ")"; };
    return "goal " + (meta_ ? celda(*meta_) : "none") + ", next " +
           (ruta_.empty() ? "none" : celda(ruta_.front())) + ", " + std::to_string(sin_recoger_) +
           " frames without a dropping";
  }

 private:
  static constexpr int PACIENCIA = 600;  // frames before going past a rat
  static constexpr int REPLANEAR = 90;   // frames a plan is kept at most

  bool vigente() const {
    const EstadoJuego& j = juego_;
    if (!meta_ || a_por_las_ratas) return false;  // a rat moves: aim anew every frame
    if (j.cagadas.count(*meta_)) return true;
    return j.zanahoria_activa && j.zanahoria_pos &&
           celda_de_punto(j.zanahoria_pos->x, j.zanahoria_pos->y) == *meta_;
  }

  // A rat next to one of the next cells of the path.
  bool peligro() const {
    if (arriesgado_) return false;
    for (size_t i = 0; i < ruta_.size() && i < 2; ++i)
      for (const Celda& k : ratas_)
        if (std::abs(k.f - ruta_[i].f) <= 1 && std::abs(k.c - ruta_[i].c) <= 1) return true;
    return false;
  }

  void planear(Celda aqui) {
    const EstadoJuego& j = juego_;
    edad_ = 0;
    arriesgado_ = false;
    meta_.reset();
    ruta_.clear();
    if (a_por_las_ratas && !ratas_.empty()) {
      meta_ = ratas_.front();
      for (const Celda& k : ratas_)
        if (std::abs(k.f - aqui.f) + std::abs(k.c - aqui.c) <
            std::abs(meta_->f - aqui.f) + std::abs(meta_->c - aqui.c))
          meta_ = k;
      seguir(j.MAPA, aqui);
      return;
    }
    // Kept from what is left for too long: straight for it, whatever the rats.
    if (sin_recoger_ > PACIENCIA) {
      meta_ = mas_cercana(j.MAPA, aqui);
      arriesgado_ = true;
      if (meta_ && seguir(j.MAPA, aqui)) return;
    }
    for (int margen : {1, 0}) {
      const Mapa seguro = sin_ratas(margen, aqui);
      if (j.zanahoria_activa && j.zanahoria_pos) {
        meta_ = celda_de_punto(j.zanahoria_pos->x, j.zanahoria_pos->y);
        if (seguir(seguro, aqui)) return;
      }
      meta_ = mas_cercana(seguro, aqui);
      if (meta_ && seguir(seguro, aqui)) return;
    }
    meta_.reset();  // nothing to go for now: wait for the rats to move
  }

  bool seguir(const Mapa& mapa, Celda aqui) {
    auto ruta = a_star(mapa, aqui, *meta_);
    if (!ruta) return false;
    ruta_ = ruta->empty() ? std::vector<Celda>{*meta_} : std::move(*ruta);
    return true;
  }

  // The level's map with every cell within `margen` of a rat made wall (the
  // rat's own cell at 0), but the collector's own.
  Mapa sin_ratas(int margen, Celda aqui) const {
    Mapa m = juego_.MAPA;
    for (const Celda& k : ratas_)
      for (int f = k.f - margen; f <= k.f + margen; ++f)
        for (int c = k.c - margen; c <= k.c + margen; ++c)
          if (es_pasillo(m, f, c) && Celda{f, c} != aqui) m[f][c] = CELDA_PARED;
    return m;
  }

  // Breadth-first over the floor of `mapa` from `aqui`: every cell reached, nearest first.
  static std::vector<Celda> alcanzables(const Mapa& mapa, Celda aqui) {
    std::vector<std::vector<bool>> visto(mapa.size(), std::vector<bool>(mapa.front().size(), false));
    std::vector<Celda> cola{aqui};
    visto[aqui.f][aqui.c] = true;
    for (size_t i = 0; i < cola.size(); ++i) {
      const Celda k = cola[i];
      for (const Celda v : {Celda{k.f + 1, k.c}, {k.f - 1, k.c}, {k.f, k.c + 1}, {k.f, k.c - 1}}) {
        if (!es_pasillo(mapa, v.f, v.c) || visto[v.f][v.c]) continue;
        visto[v.f][v.c] = true;
        cola.push_back(v);
      }
    }
    return cola;
  }

  std::optional<Celda> mas_cercana(const Mapa& mapa, Celda aqui) const {
    for (const Celda& k : alcanzables(mapa, aqui))
      if (juego_.cagadas.count(k)) return k;
    return std::nullopt;
  }

  bool cerca_del_centro(Celda k) const {
    const Pixel p = centro_de_celda(k);
    return std::abs(p.x - juego_.recogedor->x) <= 2 && std::abs(p.y - juego_.recogedor->y) <= 2;
  }

  Teclas hacia(Celda paso) const {
    const Pixel p = centro_de_celda(paso);
    return hacia_punto(p.x, p.y);
  }

  Teclas hacia_punto(double x, double y) const {
    const Recogedor& r = *juego_.recogedor;
    const double dx = x - r.x, dy = y - r.y;
    Teclas t;
    t.derecha = dx > 2;
    t.izquierda = dx < -2;
    t.abajo = dy > 2;
    t.arriba = dy < -2;
    return t;
  }

  EstadoJuego& juego_;
  size_t quedan_ = 0;
  int sin_recoger_ = 0;
  int edad_ = 0;
  bool arriesgado_ = false;
  std::vector<Celda> ratas_;
  std::optional<Celda> meta_;
  std::vector<Celda> ruta_;
};

// What a whole game comes to. The same on every run by construction: the
// generator is seeded, the maze key fixed, the bot has no randomness of its
// own, and the lockstep clock runs the whistle's draws in the same order
// against the game's. A change to the game's rules, its draws or the pacing
// of its frames on the scripted clock moves them: make sure the new figures
// are right, then write them in DEL_UNO_AL_DOCE and DEL_CINCO_AL_SEIS below.
struct Cifras {
  int fotogramas;          // frames from the title's menu back to the title
  int puntos;              // the score the game was lost with
  int64_t sorteo_despues;  // the generator's next draw after the game
};

// A game from the title's menu: moved on to level `primero` as level ends
// would leave it, the bot sweeps every level before `ultimo`, where it goes
// at the rats with as many lives as there are rats.
struct Recorrido {
  int primero, ultimo;
  Cifras cifras;
};

// Each game's figures, in one place.
constexpr Recorrido DEL_UNO_AL_DOCE{
    1, 12, {.fotogramas = 38352, .puntos = 45010, .sorteo_despues = 718384760}};
constexpr Recorrido DEL_CINCO_AL_SEIS{
    5, 6, {.fotogramas = 2320, .puntos = 2170, .sorteo_despues = 765721352}};

class PartidaEntera : public ConJuego {
 protected:
  // More than the rats of all the levels before the last can take: a rat
  // that kills is gone with its victim, so each takes one life at most.
  static constexpr int VIDAS_DE_SOBRA = 20;
  static constexpr int MAX_FOTOGRAMAS = 150000;

  void SetUp() override {
    ConJuego::SetUp();
    EstadoJuego& j = *juego;
    auto acompasado = std::make_unique<RelojAcompasado>(1000);
    prueba::al_paso_del_silbido(*acompasado, j);
    acompasado->al_esperar = [] {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_RETURN;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      SDL_PushEvent(&e);
    };
    acompasado_ = acompasado.get();
    j.reloj = std::move(acompasado);
    reloj = nullptr;  // the fixture's own clock is gone
    j.clock.reiniciar(*j.reloj);
    // The real screens, counted on their way.
    j.pantallas.pausa = pausa;
    j.pantallas.muerte = [this](EstadoJuego& jj, Recogedor& r) {
      const std::string respuesta = animacion_electrocutado(jj, r);
      (r.vidas > 0 ? muertes_con_vidas : muertes_sin_vidas)++;
      if (r.vidas <= 0) {
        score_perdida = r.score;
        nivel_perdido = jj.nivel;
        quedaban = int(jj.cagadas.size());
      }
      return respuesta;
    };
    j.pantallas.resumen = [this](EstadoJuego& jj, int nivel, int score, int vidas) {
      niveles_acabados.push_back(nivel);
      pantalla_resumen(jj, nivel, score, vidas);
    };
    j.pantallas.iniciales = [this](EstadoJuego& jj, bool es_record) {
      iniciales = pedir_iniciales(jj, es_record);
      return iniciales;
    };
    j.pantallas.titulo = [this](EstadoJuego& jj) {
      ++titulos;
      return pantalla_titulo(jj);
    };
  }

  // Where the game stands, for a failure's message.
  std::string situacion(const Bot& bot) const {
    const EstadoJuego& j = *juego;
    std::string t = "level " + std::to_string(j.nivel) + ", collector at (" + std::to_string(j.recogedor->x) +
                    ", " + std::to_string(j.recogedor->y) + "), " + std::to_string(j.cagadas.size()) +
                    " droppings left, rats at";
    for (const auto& r : j.ratas) t += " (" + std::to_string(r->x) + ", " + std::to_string(r->y) + ")";
    return t + "; " + bot.plan();
  }

  void jugar(Recorrido rec);

  RelojAcompasado* acompasado_ = nullptr;
  int muertes_con_vidas = 0, muertes_sin_vidas = 0, titulos = 0, score_perdida = -1, nivel_perdido = 0,
      quedaban = 0;
  std::vector<int> niveles_acabados;
  std::string iniciales;
};

void PartidaEntera::jugar(Recorrido rec) {
  EstadoJuego& j = *juego;
  std::cout << "[ cifra    ] seed " << SEMILLA << " and the test maze key, levels " << rec.primero << " to "
            << rec.ultimo << std::endl;
  j.DIFICULTAD = 0;  // the menu opens on the easiest grade
  j.pantallas.titulo(j);
  ASSERT_EQ(j.nivel, 1);
  ASSERT_EQ(j.ratas_iniciales, 1);
  const std::string grado = j.MODO_RECORD;
  if (rec.primero > 1) {
    j.nivel = rec.primero - 1;
    siguiente_nivel(j);
  }
  j.estado = Estado::SEMBRANDO;
  j.t_parpadeo = 0.0;
  j.recogedor->vidas = VIDAS_DE_SOBRA;

  Bot bot(j);
  std::set<int> sembrados, con_caza;
  std::map<int, int> puestas, ratas_del_nivel, ratas_comidas;  // by level
  bool invitacion = false;
  int n = 0;
  size_t quedan = 0;
  int sin_cambio = 0;
  for (; n < MAX_FOTOGRAMAS && titulos < 2; ++n) {
    // A bot that makes no headway is a fault of the bot or of the game.
    sin_cambio = j.cagadas.size() == quedan && j.estado == Estado::LIMPIANDO ? sin_cambio + 1 : 0;
    quedan = j.cagadas.size();
    ASSERT_LT(sin_cambio, 3000) << "no dropping taken for 3000 frames: " << situacion(bot);
    if (j.estado == Estado::SEMBRANDO) sembrados.insert(j.nivel);
    // Until the carrot is eaten the rats cannot hurt the collector: the
    // hunt has every rat of the level to eat, and no death comes in the
    // carrot's own frame, where the death sequence would draw from the
    // generator while the new whistle draws its first melody.
    if (j.estado == Estado::LIMPIANDO && j.zanahoria_activa)
      j.recogedor->invulnerable = std::max(j.recogedor->invulnerable, 2);
    // The last level: a life for each rat and no extra life to come.
    if (j.nivel == rec.ultimo && j.estado == Estado::LIMPIANDO && !bot.a_por_las_ratas) {
      bot.a_por_las_ratas = true;
      j.recogedor->vidas = int(j.ratas.size());
      j.recogedor->siguiente_vida = std::numeric_limits<int>::max();
    }
    const int nivel = j.nivel;
    const size_t ratas = j.ratas.size();
    const Estado antes = j.estado;
    fotograma(j, bot);
    if (titulos >= 2) break;
    if (j.nivel != nivel) continue;  // a level end: the new one is still to be sown
    if (antes == Estado::SEMBRANDO && j.estado == Estado::LIMPIANDO) {
      puestas[nivel] = int(j.cagadas.size());
      ratas_del_nivel[nivel] = int(j.ratas.size());
    }
    if (j.estado == Estado::BERSERKER) con_caza.insert(nivel);
    if (antes == Estado::BERSERKER) ratas_comidas[nivel] += int(ratas - j.ratas.size());
    for (const MensajeFlotante& m : j.MENSAJES) invitacion |= m.texto == "¡Come hasta hartarte!" && nivel == 11;
  }
  ASSERT_LT(n, MAX_FOTOGRAMAS) << "stuck on level " << j.nivel;
  std::cout << "[ cifra    ] " << n << " frames, " << muertes_con_vidas << " deaths with a life left and "
            << muertes_sin_vidas << " with none, lost on level " << nivel_perdido << " with " << score_perdida
            << " points" << std::endl;
  const int64_t sorteo = j.azar.entero(0, 999999999);  // after every draw of the game
  EXPECT_EQ(n, rec.cifras.fotogramas) << "frames of the whole game";
  EXPECT_EQ(score_perdida, rec.cifras.puntos) << "points the game was lost with";
  EXPECT_EQ(sorteo, rec.cifras.sorteo_despues) << "the generator's next draw after the game";

  int ratas_antes_del_ultimo = 0;
  for (const auto& [nivel, ratas] : ratas_del_nivel) ratas_antes_del_ultimo += nivel < rec.ultimo ? ratas : 0;
  EXPECT_LT(ratas_antes_del_ultimo, VIDAS_DE_SOBRA) << "the spare lives could run out before the last level";
  EXPECT_EQ(acompasado_->atascos(), 0) << "the whistle stopped keeping step with the game";

  // Every level swept in turn, the game lost on the last one where both its
  // lives went to its rats.
  std::vector<int> esperados;
  for (int nivel = rec.primero; nivel < rec.ultimo; ++nivel) esperados.push_back(nivel);
  EXPECT_EQ(niveles_acabados, esperados);
  for (int nivel = rec.primero; nivel <= rec.ultimo; ++nivel) EXPECT_TRUE(sembrados.count(nivel)) << nivel;
  EXPECT_EQ(nivel_perdido, rec.ultimo);
  EXPECT_EQ(muertes_sin_vidas, 1);
  EXPECT_GE(muertes_con_vidas, ratas_del_nivel[rec.ultimo] - 1);
  // A carrot's hunt eats every rat of its level.
  for (int nivel : {5, 10}) {
    if (nivel < rec.primero || nivel >= rec.ultimo) continue;
    EXPECT_TRUE(con_caza.count(nivel)) << nivel;
    EXPECT_GE(ratas_del_nivel[nivel], 1) << nivel;
    EXPECT_EQ(ratas_comidas[nivel], ratas_del_nivel[nivel]) << nivel;
  }
  if (rec.primero <= 11 && 11 < rec.ultimo) {
    EXPECT_TRUE(invitacion);
    EXPECT_EQ(contar(j.sonido_eructo), 1);  // the bonus level's burp
  }

  // Ten points a dropping and nothing else: the score lost with is every
  // dropping laid but those the last level still held. It is in the top
  // ten, on the level where it was lost.
  int tomadas = -quedaban;
  for (const auto& [nivel, puestas_en_el] : puestas) tomadas += puestas_en_el;
  EXPECT_EQ(score_perdida, 10 * tomadas);
  EXPECT_EQ(iniciales, "AAA");
  ASSERT_EQ(j.HIGHSCORES.size(), 1u);
  EXPECT_EQ(j.HIGHSCORES[0], (EntradaRecord{"AAA", score_perdida, nivel_perdido, grado}));

  // And the title screen has started the next game.
  EXPECT_EQ(j.estado, Estado::SEMBRANDO);
  EXPECT_EQ(j.nivel, 1);
  EXPECT_EQ(j.recogedor->score, 0);
  EXPECT_EQ(j.recogedor->vidas, 3);
  EXPECT_TRUE(j.cagadas.empty());
  EXPECT_FALSE(j.silbido_activo);
  fotograma(j, bot);
  EXPECT_FALSE(j.cagadas.empty());
  std::cout << "[ cifra    ] the generator's next draw after the game: " << sorteo << std::endl;
}

TEST_F(PartidaEntera, DelTituloAlNivelDoceYVueltaAlTitulo) { jugar(DEL_UNO_AL_DOCE); }

// The thread checker's game: the carrot's hunt with its whistle, a level
// end, a death and the way back to the title, at a fraction of the cost.
TEST_F(PartidaEntera, DelTituloAlNivelCincoYSeisYVueltaAlTitulo) { jugar(DEL_CINCO_AL_SEIS); }

// ---- the play fixture's whistle ----

using ConSilbido = ConJuego;

// A play test's whistle keeps in step with the test's own waits and never
// moves the test's time, however long it plays.
TEST_F(ConSilbido, ElSilbidoNoMueveElTiempoDelTest) {
  jugando(5);
  const Punto z = *juego->zanahoria_pos;
  rata_en(z.x + 3 * 28, z.y);  // out of reach, and far from where the rabbit comes in: the hunt goes on
  poner_recogedor(z.x, z.y);
  const uint32_t t0 = reloj->ahora;
  constexpr uint32_t FOTOGRAMAS = 20;
  for (uint32_t i = 0; i < FOTOGRAMAS; ++i) fotograma(*juego, entrada);
  ASSERT_EQ(juego->estado, Estado::BERSERKER);
  ASSERT_TRUE(juego->silbido_activo);
  EXPECT_GE(reloj->ahora - t0, 16 * FOTOGRAMAS);
  EXPECT_LE(reloj->ahora - t0, 17 * FOTOGRAMAS);
  EXPECT_EQ(dynamic_cast<prueba::RelojJugada&>(*juego->reloj).atascos(), 0);
}

// A whistle that ends by itself with its flag still set (here the mixer has
// no channel for it) stops keeping step. The test's time gives up on it once,
// after its guard, and from then on waits for no whistle: the fault fails the
// count within seconds instead of holding every wait after it.
TEST_F(ConSilbido, UnSilbidoQueAcabaSoloSeCuentaUnaVezSinColgarLaPrueba) {
  jugando(5);
  auto& tiempo = dynamic_cast<prueba::RelojJugada&>(*juego->reloj);
  tiempo.plazo(std::chrono::milliseconds(300));  // the whistle is gone: nothing to wait for
  juego->canal_silbido = -1;
  const Punto z = *juego->zanahoria_pos;
  rata_en(z.x + 3 * 28, z.y);  // the hunt goes on
  poner_recogedor(z.x, z.y);
  for (int i = 0; i < 20; ++i) fotograma(*juego, entrada);
  ASSERT_EQ(juego->estado, Estado::BERSERKER);
  ASSERT_TRUE(juego->silbido_activo) << "the flag was cleared: the whistle did not end by itself";
  EXPECT_EQ(tiempo.atascos(), 1);
}

}  // namespace
}  // namespace brumelio
