#include "programa/vista.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "programa/comun.hpp"

namespace programa {

// ---- colours ----

bool negro(Rgb v) { return v.r <= 6 && v.g <= 6 && v.b <= 6; }
bool oscuro(Rgb v) { return v.r <= 40 && v.g <= 40 && v.b <= 40; }
bool amarillo(Rgb v) { return v.r >= 150 && v.g >= 150 && v.b <= 80; }
bool gris_claro(Rgb v) {
  return v.r >= 130 && v.g >= 130 && v.b >= 130 &&
         std::max({v.r, v.g, v.b}) - std::min({v.r, v.g, v.b}) <= 25;
}
bool blanco(Rgb v) { return v.r >= 200 && v.g >= 200 && v.b >= 200; }
bool rojo(Rgb v) { return v.r >= 150 && v.g <= 70 && v.b <= 70; }
bool dorado(Rgb v) { return v.r >= 200 && v.g >= 150 && v.g <= 230 && v.b <= 110; }

// ---- texts ----

namespace {
struct CerrarFuente {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
}  // namespace

Tinta medir_texto(const std::string& fuente, int tamano, const std::string& texto, double umbral) {
  static std::map<std::tuple<std::string, int, std::string, double>, Tinta> medidas;
  const auto clave = std::make_tuple(fuente, tamano, texto, umbral);
  if (auto it = medidas.find(clave); it != medidas.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  std::unique_ptr<TTF_Font, CerrarFuente> f(TTF_OpenFont((DIR_JUEGO + "/" + fuente).c_str(), tamano));
  if (!f) throw std::runtime_error("cannot open " + fuente + ": " + TTF_GetError());
  SDL_Surface* s = TTF_RenderUTF8_Blended(f.get(), texto.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) throw std::runtime_error(std::string("cannot render: ") + TTF_GetError());
  SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!a) throw std::runtime_error(SDL_GetError());
  Tinta t{a->w, a->h, {}};
  int x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
  for (int y = 0; y < a->h; ++y) {
    const auto* fila = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    for (int x = 0; x < a->w; ++x)
      if ((fila[x] >> 24) >= umbral * 255) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  }
  SDL_FreeSurface(a);
  if (x1 >= 0) t.caja = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  medidas[clave] = t;
  return t;
}

bool casi_igual(Caja a, Caja b, int tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol &&
         std::abs(a.derecha() - b.derecha()) <= tol && std::abs(a.abajo() - b.abajo()) <= tol;
}

std::string texto(Caja c) {
  std::ostringstream s;
  s << "(" << c.x << ", " << c.y << ", " << c.w << " x " << c.h << ")";
  return s.str();
}

// ---- places ----

namespace {
int mitad(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }  // floor division by 2
}  // namespace

Intro intro_en(int sw, int sh) {
  // The logo's centre 40 pixels above the display's; the caption's top at
  // the display's middle plus half the logo, less 10.
  return {mitad(sw) - 150, mitad(sh) - 150 - 40, mitad(sh) + 150 - 10};
}

Panel panel_dificultad(int sw, int sh) {
  const Caja c{mitad(sw) - 225, mitad(sh) - 180, 450, 360};
  return {c, c.y + 16, c.y + 110, 40};
}

Panel panel_pausa(int sw, int sh) {
  const Caja c{mitad(sw) - 200, mitad(sh) - 110, 400, 220};
  return {c, c.y + 16, c.y + 100, 40};
}

Juego juego_en(int sw, int sh) {
  // Worked by hand. 1920 x 1080: the world view scaled by 1080 / 672 to
  // 1440 x 1080 and the column to 180 x 1080, the pair (1620 wide) centred
  // across. 1280 x 1024 is too narrow for that pair (1168 + 170 > 1280), so
  // the whole 1008 x 672 frame is fitted to the width: scale 1280 / 1008,
  // view 1137 x 853 and column 142 x 853 from x = 0, centred down
  // ((1024 - 853) / 2 = 85).
  if (sw == 1920 && sh == 1080) return {{150, 0, 1440, 1080}, {1590, 0, 180, 1080}};
  if (sw == 1280 && sh == 1024) return {{0, 85, 1137, 853}, {1137, 85, 142, 853}};
  // 3840 x 2160: scale 2160 / 672, the view 2880 x 2160 and the column
  // 360 x 2160, the pair (3240 wide) centred across.
  if (sw == 3840 && sh == 2160) return {{300, 0, 2880, 2160}, {3180, 0, 360, 2160}};
  throw std::runtime_error("no worked layout for this display size");
}

// ---- recognising screens ----

bool es_intro(const Captura& c) {
  // The blue ground at the four corners and in the middle of each edge.
  const int w = c.w(), h = c.h();
  const int xs[] = {2, w / 2, w - 3}, ys[] = {2, h / 2, h - 3};
  int azules = 0;
  for (int x : xs)
    for (int y : ys)
      if (!(x == w / 2 && y == h / 2)) azules += c.en(x, y) == FONDO_INTRO;
  return azules == 8;
}

namespace {
// The share of pixels of `z` for which `cumple` holds.
double parte(const Captura& c, Caja z, const std::function<bool(Rgb)>& cumple) {
  return z.vacia() ? 0 : double(c.contar(z, cumple)) / double(z.w * z.h);
}

bool falla(std::string* por_que, const std::string& que) {
  if (por_que) *por_que = que;
  return false;
}
}  // namespace

bool columna_visible(const Captura& c, const Juego& j) {
  // The 3-pixel frame of the 112 x 672 column, sampled along the middle of
  // each side (corners left out), scaled as the column is.
  const Caja& k = j.columna;
  const double s = k.h / 672.0;
  const int izq = k.x + int(1.5 * s), der = k.x + int(110.5 * s);
  const int arriba = k.y + int(1.5 * s), abajo = k.y + int(670.5 * s);
  const Caja lados[] = {{izq, k.y + int(20 * s), 1, int(632 * s)},
                        {der, k.y + int(20 * s), 1, int(632 * s)},
                        {k.x + int(20 * s), arriba, int(72 * s), 1},
                        {k.x + int(20 * s), abajo, int(72 * s), 1}};
  for (const Caja& l : lados)
    if (parte(c, l, amarillo) < 0.98) return false;
  return true;
}

bool vista_en_su_sitio(const Captura& c, const Juego& j, std::string* por_que) {
  const Caja& v = j.vista;
  // The bars around the pair are black.
  const Caja fuera[] = {
      {0, 0, v.x, c.h()},
      {j.columna.derecha(), 0, c.w() - j.columna.derecha(), c.h()},
      {0, 0, c.w(), std::min(v.y, j.columna.y)},
      {0, std::max(v.abajo(), j.columna.abajo()), c.w(), c.h() - std::max(v.abajo(), j.columna.abajo())}};
  for (const Caja& f : fuera)
    if (!f.vacia() && parte(c, f, negro) < 0.999)
      return falla(por_que, "the bar " + texto(f) + " is not black");
  // The level picture reaches every edge of the view: its border is wall.
  auto pintado = [](Rgb p) { return std::max({p.r, p.g, p.b}) > 24; };
  const Caja bordes[] = {{v.x, v.y + 40, 3, v.h - 80},
                         {v.derecha() - 3, v.y + 40, 3, v.h - 80},
                         {v.x + 40, v.y, v.w - 80, 3},
                         {v.x + 40, v.abajo() - 3, v.w - 80, 3}};
  for (const Caja& b : bordes)
    if (parte(c, b, pintado) < 0.3)
      return falla(por_que, "the world view does not reach its edge " + texto(b));
  if (!columna_visible(c, j))
    return falla(por_que, "the score column's frame is not whole at " + texto(j.columna));
  return true;
}

bool panel_en_su_sitio(const Captura& c, const Panel& p, const std::string& titulo,
                       const std::vector<std::string>& opciones, int marcada, std::string* por_que) {
  const Caja& k = p.caja;
  // Settled: the panel's margins, where no text lies, are black.
  const Caja margenes[] = {
      {k.x, k.y, 12, k.h}, {k.derecha() - 12, k.y, 12, k.h}, {k.x, k.abajo() - 8, k.w, 8}};
  for (const Caja& m : margenes)
    if (parte(c, m, negro) < 0.995) return falla(por_que, "the panel's margin " + texto(m) + " is not black");
  const int cx = mitad(c.w());
  auto busca = [&](const std::string& fuente, int tam, const std::string& t, int y,
                   const std::function<bool(Rgb)>& color) -> bool {
    const Tinta ti = medir_texto(fuente, tam, t);
    const Caja esperada = tinta_en(ti, cx - mitad(ti.w), y);
    const Caja zona{esperada.x - 12, esperada.y - 12, esperada.w + 24, esperada.h + 24};
    const Caja vista = c.caja_de(zona, color);
    if (!casi_igual(vista, esperada, 1))
      return falla(por_que, "\"" + t + "\" inked at " + texto(vista) + ", expected " + texto(esperada));
    return true;
  };
  if (!busca("Nunito-Black.ttf", 60, titulo, p.titulo_y, amarillo)) return false;
  for (int i = 0; i < int(opciones.size()); ++i)
    if (!busca("FiraMono-regular.ttf", 26, opciones[i], p.opcion_y0 + i * p.paso,
               i == marcada ? std::function<bool(Rgb)>(amarillo) : std::function<bool(Rgb)>(gris_claro)))
      return false;
  return true;
}

bool es_game_over(const Captura& c) {
  const Tinta t = medir_texto("FiraMono-regular.ttf", 72, "GAME OVER");
  const Caja esperada = tinta_en(t, mitad(c.w()) - mitad(t.w), mitad(c.h()) - mitad(t.h));
  const Caja zona{esperada.x - 12, esperada.y - 12, esperada.w + 24, esperada.h + 24};
  return casi_igual(c.caja_de(zona, rojo), esperada, 1);
}

bool es_iniciales(const Captura& c) {
  // The 500 x 300 window's gold border, centred, on black.
  const int x = mitad(c.w()) - 250, y = mitad(c.h()) - 150;
  const Caja borde[] = {{x + 1, y + 30, 1, 240}, {x + 498, y + 30, 1, 240}, {x + 30, y + 1, 440, 1}};
  for (const Caja& b : borde)
    if (parte(c, b, dorado) < 0.98) return false;
  return parte(c, {x - 20, y, 10, 300}, negro) > 0.999;
}

}  // namespace programa
