// A whole game, headless, with the real screens: a small bot steers the
// collector from the title's difficulty menu through levels 1 to 12 (the
// sowing, the pickups, the carrots of levels 5 and 10 with their berserk
// hunts, the bonus level 11), then walks into the rats until the game is
// lost, enters its initials and is back at the title screen, which starts
// the next game.
//
// Time is scripted: every wait of any loop moves the fake clock on and
// queues a Return, which the screens take as their key press (the title
// opens its menu, the menu confirms, the summary and the game-over screen
// close, the initials are confirmed) and play ignores.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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

class RelojGuion final : public Reloj {
 public:
  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    ahora += ms;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
  }
  uint32_t ahora = 1000;
};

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

class PartidaEntera : public ConJuego {
 protected:
  static constexpr int VIDAS_DE_SOBRA = 20;

  void SetUp() override {
    ConJuego::SetUp();
    EstadoJuego& j = *juego;
    auto reloj_guion = std::make_unique<RelojGuion>();
    j.reloj = std::move(reloj_guion);
    j.clock.reiniciar(*j.reloj);
    // The real screens, counted on their way.
    j.pantallas.pausa = pausa;
    j.pantallas.muerte = [this](EstadoJuego& jj, Recogedor& r) {
      const std::string respuesta = animacion_electrocutado(jj, r);
      (r.vidas > 0 ? muertes_con_vidas : muertes_sin_vidas)++;
      if (r.vidas <= 0) score_perdida = r.score, nivel_perdido = jj.nivel;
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

  int muertes_con_vidas = 0, muertes_sin_vidas = 0, titulos = 0, score_perdida = -1, nivel_perdido = 0;
  std::vector<int> niveles_acabados;
  std::string iniciales;
};

TEST_F(PartidaEntera, DelTituloAlNivelDoceYVueltaAlTitulo) {
  EstadoJuego& j = *juego;
  j.DIFICULTAD = 0;  // the menu opens on the easiest grade
  j.pantallas.titulo(j);
  ASSERT_EQ(j.nivel, 1);
  ASSERT_EQ(j.ratas_iniciales, 1);
  const std::string grado = j.MODO_RECORD;
  j.estado = Estado::SEMBRANDO;
  j.t_parpadeo = 0.0;
  // The rats start on random cells and the whistle thread draws from the
  // same generator, so no two runs are alike: the bot gets spare lives until
  // the twelfth level, where it plays its last two.
  j.recogedor->vidas = VIDAS_DE_SOBRA;

  Bot bot(j);
  std::set<int> sembrados, con_caza, con_ratas_comidas;
  bool invitacion = false;
  constexpr int MAX_FOTOGRAMAS = 150000;
  int n = 0;
  size_t quedan = 0;
  int sin_cambio = 0;
  for (; n < MAX_FOTOGRAMAS && titulos < 2; ++n) {
    // A bot that makes no headway is a fault of the bot or of the game.
    sin_cambio = j.cagadas.size() == quedan && j.estado == Estado::LIMPIANDO ? sin_cambio + 1 : 0;
    quedan = j.cagadas.size();
    ASSERT_LT(sin_cambio, 3000) << "no dropping taken for 3000 frames: " << situacion(bot);
    if (j.estado == Estado::SEMBRANDO) sembrados.insert(j.nivel);
    if (j.nivel == 12 && j.estado == Estado::LIMPIANDO && !bot.a_por_las_ratas) {
      bot.a_por_las_ratas = true;
      j.recogedor->vidas = 2;
    }
    const int nivel = j.nivel;
    const size_t ratas = j.ratas.size();
    const Estado antes = j.estado;
    fotograma(j, bot);
    if (titulos >= 2) break;
    if (j.estado == Estado::BERSERKER) con_caza.insert(nivel);
    if (antes == Estado::BERSERKER && j.ratas.size() < ratas) con_ratas_comidas.insert(nivel);
    for (const MensajeFlotante& m : j.MENSAJES)
      invitacion |= m.texto == "¡Come hasta hartarte!" && nivel == 11;
  }
  ASSERT_LT(n, MAX_FOTOGRAMAS) << "stuck on level " << j.nivel;

  // A rat that kills is gone with its victim: with two lives left on the
  // twelfth level (two rats) the game is lost there or on the next.
  ASSERT_GE(niveles_acabados.size(), 11u);
  for (int i = 0; i < int(niveles_acabados.size()); ++i) EXPECT_EQ(niveles_acabados[i], i + 1);
  EXPECT_GE(nivel_perdido, 12);
  EXPECT_LE(nivel_perdido, 13);
  EXPECT_EQ(nivel_perdido, int(niveles_acabados.size()) + 1);
  for (int nivel = 1; nivel <= 12; ++nivel) EXPECT_TRUE(sembrados.count(nivel)) << nivel;
  EXPECT_TRUE(con_caza.count(5));
  EXPECT_TRUE(con_caza.count(10));
  EXPECT_TRUE(con_ratas_comidas.count(5) || con_ratas_comidas.count(10));
  EXPECT_TRUE(invitacion);
  EXPECT_EQ(contar(j.sonido_eructo), 1);  // the bonus level's burp
  EXPECT_GE(muertes_con_vidas, 1);
  EXPECT_EQ(muertes_sin_vidas, 1);

  // The lost game is in the top ten, on the level where it was lost.
  EXPECT_EQ(iniciales, "AAA");
  ASSERT_EQ(j.HIGHSCORES.size(), 1u);
  EXPECT_EQ(j.HIGHSCORES[0], (EntradaRecord{"AAA", score_perdida, nivel_perdido, grado}));
  EXPECT_GT(score_perdida, 10 * 1000);

  // And the title screen has started the next game.
  EXPECT_EQ(j.estado, Estado::SEMBRANDO);
  EXPECT_EQ(j.nivel, 1);
  EXPECT_EQ(j.recogedor->score, 0);
  EXPECT_EQ(j.recogedor->vidas, 3);
  EXPECT_TRUE(j.cagadas.empty());
  EXPECT_FALSE(j.silbido_activo);
  fotograma(j, bot);
  EXPECT_FALSE(j.cagadas.empty());
}

}  // namespace
}  // namespace brumelio
