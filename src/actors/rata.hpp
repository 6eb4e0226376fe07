#pragma once
// A rat: the collector's enemy. Every frame it steers from scratch toward
// its target, turning aside when a wall lies just ahead, keeping clear of the
// other rats and of walls close by, and slides along a wall when blocked.

#include <SDL.h>

#include <algorithm>
#include <set>
#include <vector>

#include "actors/direccion.hpp"
#include "actors/lienzo.hpp"
#include "base/propio.hpp"
#include "level/celda.hpp"

namespace brumelio {

struct EstadoJuego;

class Rata {
 public:
  static constexpr int LIENZO = 40;  // the sprite canvas is 40 x 40

  // A rat on the centre of one cell of `accesibles`, chosen uniformly with
  // juego.azar; its speed comes from `nivel` and juego.modo_extremo, fixed
  // for its life. An empty `accesibles` throws std::invalid_argument.
  Rata(EstadoJuego& juego, int nivel, const std::vector<Celda>& accesibles);
  Rata(EstadoJuego& juego, int nivel, const std::set<Celda>& accesibles);

  // Speed in pixels per frame: 1.0 plus 0.16 for every eight levels, at
  // most 12.0, then times modo_extremo / 2 + 1 when modo_extremo is above 0.
  static double velocidad(int nivel, int modo_extremo);

  // One frame toward the target (tx, ty): reads juego.MAPA through the wall
  // test and the other rats of juego.ratas (this very rat is skipped).
  void update(const EstadoJuego& juego, double tx, double ty);

  // Paints the rat onto `surf` with its centre at (x - ox, y - oy).
  void draw(SDL_Surface* surf, double ox, double oy) const;

  int f = 0;
  int c = 0;
  double x = 0.0;
  double y = 0.0;
  double vel = 1.0;
  int frame = 0;
  Direccion direccion = Direccion::der;
  bool se_mueve = false;
  bool alerta = false;

 private:
  Rata(const EstadoJuego& juego, int nivel, Celda inicio);

  mutable Lienzo temp_;
  mutable Lienzo outline_;
};

// Calls `paso(rata, quitar)` for every rat `ratas` holds now, in order, each
// looked up again by identity first: a rat removed on the way, by `quitar()`
// (which takes this rat out of `ratas`, wherever the step has left it) or by
// anything `paso` calls, is neither visited after nor missed, and none is
// visited twice. The walk ends early when `paso` returns false. `vistas`
// holds the snapshot; its buffer is kept by the caller, so a walk allocates
// nothing once it has grown.
template <class Paso>
void por_cada_rata(std::vector<Propio<Rata>>& ratas, std::vector<Rata*>& vistas, Paso paso) {
  vistas.clear();
  for (const auto& p : ratas) vistas.push_back(p.get());
  for (Rata* rata : vistas) {
    auto esta = [rata](const auto& p) { return p.get() == rata; };
    if (std::find_if(ratas.begin(), ratas.end(), esta) == ratas.end()) continue;  // already gone
    if (!paso(*rata, [&ratas, esta] { std::erase_if(ratas, esta); })) break;
  }
  vistas.clear();
}

}  // namespace brumelio
