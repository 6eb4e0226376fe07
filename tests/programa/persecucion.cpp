#include "programa/persecucion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <sstream>

namespace programa {

namespace {

// The level's measures: cells of 28 pixels, a world view of 32 x 24 cells.
constexpr int CELDA = 28;
constexpr int VISTA_W = 896, VISTA_H = 672;
constexpr int FILAS = 24, COLS = 40;
constexpr int CAMARA_MAX = COLS * CELDA - VISTA_W;  // 224: the camera moves across only

// The tutorial maps of levels 1 and 2 as the game builds them, their open
// middle included: drawn by no number, the same whatever the maze key.
using Mapa = std::array<const char*, FILAS>;
constexpr Mapa MAPA_1{
    "########################################", "#......................................#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#.##################.#################.#", "#.###############.......##############.#",
    "#.###############.......##############.#", "#.###############.......##############.#",
    "#......................................#", "#.###############.......##############.#",
    "#.###############.......##############.#", "#.###############.......##############.#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#.##################.#################.#", "#.##################.#################.#",
    "#......................................#", "########################################",
};
constexpr Mapa MAPA_2{
    "########################################", "#......................................#",
    "#.#.################.#################.#", "#.#.################.#################.#",
    "#.#.################.#################.#", "#.#.################.#################.#",
    "#.#.################.#################.#", "#.#.################.#################.#",
    "#.#.############.........#############.#", "#.#.############.........#############.#",
    "#.#.############.........#############.#", "#.#.############.........#############.#",
    "#......................................#", "#.#.############.........#############.#",
    "#.#.############.........#############.#", "#.#.############.........#############.#",
    "#.#.############.........#############.#", "#.#.################.#################.#",
    "#.#.################.#################.#", "#.#.################.#################.#",
    "#.#.################.#################.#", "#.#.################.#################.#",
    "#......................................#", "########################################",
};

const Mapa& mapa_de(int nivel) { return nivel == 2 ? MAPA_2 : MAPA_1; }

bool suelo(int nivel, int f, int c) {
  return f >= 0 && f < FILAS && c >= 0 && c < COLS && mapa_de(nivel)[size_t(f)][size_t(c)] == '.';
}

// The colours of the first levels' look, as the game paints them: a flat
// green floor (its dots darker), walls of a paler green; the collector's
// body and the rats' fur.
bool es_suelo(Rgb v) { return v.r < 100 && v.g >= 100 && v.g - v.r >= 55; }
bool cerca(Rgb v, Rgb c, int tol) {
  return std::abs(v.r - c.r) <= tol && std::abs(v.g - c.g) <= tol && std::abs(v.b - c.b) <= tol;
}
constexpr Rgb CUERPO_RECOGEDOR{180, 180, 200};
constexpr Rgb PELO_RATA{120, 120, 120};
// Where each figure stands, from the box of those pixels: the collector's
// body is centred across and reaches from 8 above to 2 below; the rat's fur
// (body, head and ears) from 10 above to 5 below.
constexpr double RECOGEDOR_BAJO_CENTRO = 3;
constexpr double RATA_BAJO_CENTRO = 2.5;
constexpr int PIXELES_MINIMOS = 12;  // fewer are a stray blend, not a figure
constexpr double DESVIO_TOLERADO = 3;

// The world view at its own size, one sample of the screen per level pixel.
class Vista {
 public:
  Vista(const Captura& c, const Juego& g) : px_(size_t(VISTA_W) * VISTA_H) {
    for (int y = 0; y < VISTA_H; ++y) {
      const int sy = g.vista.y + int((y + 0.5) * g.vista.h / VISTA_H);
      for (int x = 0; x < VISTA_W; ++x) {
        const int sx = g.vista.x + int((x + 0.5) * g.vista.w / VISTA_W);
        px_[size_t(y) * VISTA_W + x] = c.en(sx, sy);
      }
    }
  }
  Rgb en(int x, int y) const { return px_[size_t(y) * VISTA_W + x]; }

 private:
  std::vector<Rgb> px_;
};

// The map and camera that agree best with the floor seen, sampled above
// and below the droppings of every row.
void encontrar_camara(const Vista& v, Escena& e) {
  struct Muestra {
    int x, y;
    bool suelo;
  };
  std::vector<Muestra> muestras;
  for (int f = 0; f < FILAS; ++f)
    for (const int dy : {4, 24})
      for (int x = 0; x < VISTA_W; x += 3)
        muestras.push_back({x, f * CELDA + dy, es_suelo(v.en(x, f * CELDA + dy))});
  int mejor = -1;
  for (const int nivel : {1, 2})
    for (int cam = 0; cam <= CAMARA_MAX; ++cam) {
      int acuerdo = 0;
      for (const Muestra& m : muestras) acuerdo += m.suelo == suelo(nivel, m.y / CELDA, (m.x + cam) / CELDA);
      if (acuerdo > mejor) {
        mejor = acuerdo;
        e.nivel = nivel;
        e.camara_x = cam;
      }
    }
}

struct Recuadro {
  int x0 = VISTA_W, y0 = VISTA_H, x1 = -1, y1 = -1, n = 0;
  void poner(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ++n;
  }
  double centro_x() const { return (x0 + x1) / 2.0; }
  double centro_y() const { return (y0 + y1) / 2.0; }
};

struct Celda {
  int f, c;
  bool operator==(const Celda&) const = default;
};

Celda celda_de(Punto p) { return {int(std::floor(p.y / CELDA)), int(std::floor(p.x / CELDA))}; }
Punto centro(Celda k) { return {k.c * CELDA + CELDA / 2.0, k.f * CELDA + CELDA / 2.0}; }

// The floor cell a figure stands on: its own, else the nearest next to it.
Celda en_el_suelo(int nivel, Punto p) {
  const Celda k = celda_de(p);
  if (suelo(nivel, k.f, k.c)) return k;
  Celda mejor = k;
  double d_mejor = std::numeric_limits<double>::max();
  for (int df = -1; df <= 1; ++df)
    for (int dc = -1; dc <= 1; ++dc) {
      const Celda o{k.f + df, k.c + dc};
      if (!suelo(nivel, o.f, o.c)) continue;
      const Punto m = centro(o);
      const double d = std::hypot(m.x - p.x, m.y - p.y);
      if (d < d_mejor) d_mejor = d, mejor = o;
    }
  return mejor;
}

}  // namespace

Escena leer_escena(const Captura& c, const Juego& g) {
  const Vista v(c, g);
  Escena e;
  encontrar_camara(v, e);

  Recuadro cuerpo;
  std::vector<uint8_t> pelo(size_t(VISTA_W) * VISTA_H, 0);
  for (int y = 0; y < VISTA_H; ++y)
    for (int x = 0; x < VISTA_W; ++x) {
      const Rgb p = v.en(x, y);
      if (cerca(p, CUERPO_RECOGEDOR, 6)) cuerpo.poner(x, y);
      if (cerca(p, PELO_RATA, 4)) pelo[size_t(y) * VISTA_W + x] = 1;
    }
  if (cuerpo.n >= PIXELES_MINIMOS)
    e.recogedor = Punto{cuerpo.centro_x() + e.camara_x, cuerpo.centro_y() + RECOGEDOR_BAJO_CENTRO};

  // Each patch of fur is a rat (two in one patch count once: the nearest
  // is all the hunt needs).
  std::vector<std::pair<int, int>> pila;
  for (int y = 0; y < VISTA_H; ++y)
    for (int x = 0; x < VISTA_W; ++x) {
      if (pelo[size_t(y) * VISTA_W + x] != 1) continue;
      Recuadro rata;
      pila.assign(1, {x, y});
      pelo[size_t(y) * VISTA_W + x] = 2;
      while (!pila.empty()) {
        const auto [px, py] = pila.back();
        pila.pop_back();
        rata.poner(px, py);
        const std::pair<int, int> vecinos[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : vecinos) {
          if (nx < 0 || ny < 0 || nx >= VISTA_W || ny >= VISTA_H) continue;
          uint8_t& m = pelo[size_t(ny) * VISTA_W + nx];
          if (m == 1) {
            m = 2;
            pila.push_back({nx, ny});
          }
        }
      }
      if (rata.n >= PIXELES_MINIMOS)
        e.ratas.push_back({rata.centro_x() + e.camara_x, rata.centro_y() + RATA_BAJO_CENTRO});
    }
  return e;
}

Teclas teclas_de_caza(const Escena& e) {
  Teclas t;
  if (!e.recogedor || e.nivel == 0) return t;
  const Punto yo = *e.recogedor;
  const Celda desde = en_el_suelo(e.nivel, yo);

  // Steps from the collector's cell along the corridors.
  std::array<std::array<int, COLS>, FILAS> dist;
  std::array<std::array<Celda, COLS>, FILAS> previa;
  for (auto& fila : dist) fila.fill(-1);
  std::deque<Celda> cola{desde};
  dist[size_t(desde.f)][size_t(desde.c)] = 0;
  while (!cola.empty()) {
    const Celda k = cola.front();
    cola.pop_front();
    const Celda vecinas[] = {{k.f - 1, k.c}, {k.f + 1, k.c}, {k.f, k.c - 1}, {k.f, k.c + 1}};
    for (const Celda& o : vecinas) {
      if (!suelo(e.nivel, o.f, o.c) || dist[size_t(o.f)][size_t(o.c)] >= 0) continue;
      dist[size_t(o.f)][size_t(o.c)] = dist[size_t(k.f)][size_t(k.c)] + 1;
      previa[size_t(o.f)][size_t(o.c)] = k;
      cola.push_back(o);
    }
  }

  // The nearest rat; with none in view, the nearest cell out of view.
  std::optional<Celda> meta;
  std::optional<Punto> presa;
  auto tomar = [&](Celda k, std::optional<Punto> p) {
    const int d = dist[size_t(k.f)][size_t(k.c)];
    if (d < 0 || (meta && d >= dist[size_t(meta->f)][size_t(meta->c)])) return;
    meta = k;
    presa = p;
  };
  for (const Punto& r : e.ratas) tomar(en_el_suelo(e.nivel, r), r);
  if (!meta) {
    const int primera = e.camara_x / CELDA, ultima = (e.camara_x + VISTA_W - 1) / CELDA;
    for (int f = 0; f < FILAS; ++f)
      for (int c = 0; c < COLS; ++c)
        if ((c < primera || c > ultima) && suelo(e.nivel, f, c)) tomar({f, c}, std::nullopt);
  }
  if (!meta) return t;

  std::vector<Celda> camino{*meta};
  while (!(camino.back() == desde))
    camino.push_back(previa[size_t(camino.back().f)][size_t(camino.back().c)]);
  std::reverse(camino.begin(), camino.end());

  auto hacia = [&t](double dx, double dy, double holgura) {
    if (dx > holgura) t.derecha = true;
    if (dx < -holgura) t.izquierda = true;
    if (dy > holgura) t.abajo = true;
    if (dy < -holgura) t.arriba = true;
  };
  if (camino.size() == 1) {
    // In the same cell: straight at it.
    const Punto p = presa ? *presa : centro(*meta);
    hacia(p.x - yo.x, p.y - yo.y, 1);
    return t;
  }
  // The first straight stretch, to the cell where the path turns (or ends),
  // and the way it turns there.
  auto paso = [&](size_t i) { return Celda{camino[i + 1].f - camino[i].f, camino[i + 1].c - camino[i].c}; };
  const Celda d1 = paso(0);
  size_t giro = 1;
  while (giro + 1 < camino.size() && paso(giro) == d1) ++giro;
  const bool gira = giro + 1 < camino.size();
  const Celda d2 = gira ? paso(giro) : Celda{0, 0};
  const Punto esquina = centro(camino[giro]);
  const double falta = (esquina.x - yo.x) * d1.c + (esquina.y - yo.y) * d1.f;
  hacia(d1.c * 2.0, d1.f * 2.0, 1);
  // Within two cells of the turn the turn is held too: the collector takes
  // it as soon as it lines up with the corridor ahead.
  const bool girando = gira && falta <= 2 * CELDA;
  if (girando) hacia(d2.c * 2.0, d2.f * 2.0, 1);
  // Otherwise, a collector off the middle of its corridor by more than the
  // wall test lets it pass (6 pixels) is stuck: back towards the middle. A
  // margin covers what the picture tells of its place.
  if (!girando) {
    const Punto aqui = centro(desde);
    if (d1.c != 0) hacia(0, aqui.y - yo.y, DESVIO_TOLERADO);
    if (d1.f != 0) hacia(aqui.x - yo.x, 0, DESVIO_TOLERADO);
  }
  return t;
}

std::string texto(const Escena& e) {
  std::ostringstream s;
  s << "level " << e.nivel << ", camera at " << e.camara_x << ", collector ";
  if (e.recogedor)
    s << "(" << int(e.recogedor->x) << ", " << int(e.recogedor->y) << ")";
  else
    s << "not seen";
  s << ", " << e.ratas.size() << " rats";
  for (const Punto& r : e.ratas) s << " (" << int(r.x) << ", " << int(r.y) << ")";
  return s.str();
}

}  // namespace programa
