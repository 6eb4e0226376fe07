#pragma once
// The rabbit. While the level is sown it walks from waypoint to waypoint,
// cell centre to cell centre, leaving a dropping on each waypoint; after the
// carrot it flies straight through walls at the nearest rat and eats every
// rat it comes close to, until none is left.

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "actors/direccion.hpp"
#include "actors/lienzo.hpp"
#include "base/propio.hpp"
#include "level/celda.hpp"

namespace brumelio {

struct EstadoJuego;
class Rata;

enum class ModoConejo { siembra, berserker };

// The token of a rabbit's behaviour: "siembra" or "berserker".
constexpr std::string_view nombre(ModoConejo m) {
  return m == ModoConejo::berserker ? "berserker" : "siembra";
}

class Conejo {
 public:
  static constexpr int LIENZO = 60;                   // the sprite canvas is 60 x 60
  static constexpr double VEL_CAZA = 600.0;           // pixels per second while berserk
  static constexpr double DISTANCIA_MORDISCO = 30.0;  // a rat strictly closer is eaten

  // A new rabbit, not yet placed: the arguments (the level's route and
  // number) do not shape it; the main loop places it when the sowing starts.
  Conejo(std::span<const Celda> accesibles, int nivel);

  // One frame: the sowing walk on `mapa` in "siembra", the hunt on `ratas`
  // in "berserker".
  void update(EstadoJuego& juego, const Mapa& mapa, std::vector<Propio<Rata>>& ratas);

  // One frame of the sowing walk; a dropping goes into juego.cagadas. A walk
  // with waypoints left but no start cell is a caller's fault: it throws
  // std::logic_error rather than searching from nowhere.
  void update_siembra(EstadoJuego& juego, const Mapa& mapa);

  // One frame of the hunt over `ratas` (changed in place): each eaten rat
  // leaves a "¡PUM!" in juego.MENSAJES and plays juego.sonido_pum. With no
  // rat left the hunt ends, and with it the whistle.
  void update_berserker(EstadoJuego& juego, std::vector<Propio<Rata>>& ratas);

  // Paints the rabbit onto `surf` with its centre at (x - ox, y - oy - bounce).
  void draw(SDL_Surface* surf, double ox, double oy) const;

  std::vector<Celda> camino;       // waypoints of the sowing run
  std::size_t idx = 0;             // next waypoint in camino
  std::vector<Celda> ruta_actual;  // cells still to walk to it, the waypoint last
  std::optional<int> f;            // the cell it stands on; none until placed
  std::optional<int> c;
  double x = 0.0;
  double y = 0.0;
  double escala = 0.75;
  int vel = 4;     // sowing step, pixels per frame
  int bounce = 0;  // hop height in pixels
  Direccion direccion = Direccion::der;
  ModoConejo modo = ModoConejo::siembra;
  double vx = 0.0;  // hunting velocity, pixels per second
  double vy = 0.0;
  int anim_frame = 0;            // pose of the figure
  double berserker_timer = 0.0;  // kept by play

 private:
  mutable Lienzo temp_;
  std::vector<Rata*> vistas_;  // the hunt's snapshot of the rats
};

}  // namespace brumelio
