/*
 * Draws the high-score panel: a backing painted by pintar_panel, a centred title, then either a
 * notice for an empty table or one row per entry (position, initials, points, level, difficulty
 * label), with sizes following the ratio of the target surface's height to SCREEN_H. The finished
 * panel is kept in juego.panel_records together with the surface height, SCREEN_H and a copy of
 * the table it was drawn for. It is redrawn only when one of these differs, and any drawing error
 * ends the program through fallo_fatal.
 */
#include "screens/overlay_records.hpp"

#include <cstdio>
#include <string>

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "record/tabla_records.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

// Sizes that follow the scale...
constexpr int PANEL_W = 600;
constexpr int PANEL_H = 420;
constexpr int PX_TITULO = 38;
constexpr int PX_LINEA = 28;
constexpr int X_POS = 30;
constexpr int X_INI = 100;
constexpr int X_PUNTOS = 150;
constexpr int X_NIVEL = 290;
constexpr int X_DIFI = 410;
constexpr int PASO_FILA = 32;
// ...and those that do not.
constexpr int RADIO = 20;
constexpr int BORDE = 4;
constexpr int TITULO_Y = 20;
constexpr int PRIMERA_FILA_Y = 100;

constexpr const char* FUENTE_TITULO = ARCHIVO_FIRA_MONO;
constexpr const char* FUENTE_LINEA = ARCHIVO_SHARE_TECH_MONO;
constexpr Color COLOR_TITULO{255, 200, 50};
constexpr Color COLOR_VACIA{180, 180, 180};
constexpr Color COLOR_FILA{230, 230, 230};

// Used for every scaled size, e.g. at scale 1.5 the level column X_NIVEL of 290 becomes
// a_entero(435.0).
int escalar(int v, double scale) { return a_entero(v * scale); }

// The formats used here print at most 11 characters for any int, well inside the 32-byte buffer.
std::string formato(const char* f, int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

void poner(SDL_Surface* panel, TTF_Font* f, const std::string& texto, Color c, int x, int y) {
  dib::blit(dib::text(f, texto, c).get(), panel, {double(x), double(y)});
}

SuperficiePtr dibujar_panel(EstadoJuego& juego, double scale) {
  const int w = escalar(PANEL_W, scale), h = escalar(PANEL_H, scale);
  TTF_Font* font_menu = fuente(juego, FUENTE_TITULO, escalar(PX_TITULO, scale));
  TTF_Font* font_linea = fuente(juego, FUENTE_LINEA, escalar(PX_LINEA, scale));

  auto panel = dib::new_alpha(w, h);
  pintar_panel(panel.get(), RADIO, BORDE);

  auto titulo = dib::text(font_menu, "MEJORES PUNTUACIONES", COLOR_TITULO);
  dib::blit(titulo.get(), panel.get(), {double(centrado(w, titulo->w)), TITULO_Y});

  if (juego.HIGHSCORES.empty()) {
    auto vacia = dib::text(font_linea, "No hay registros aún", COLOR_VACIA);
    dib::blit(vacia.get(), panel.get(), {double(centrado(w, vacia->w)), PRIMERA_FILA_Y});
    return panel;
  }
  // Rows start at an unscaled top but step by a scaled pitch, so at scale 1.5 the second row's top
  // is 100 + 48 = 148.
  int y = PRIMERA_FILA_Y;
  int n = 1;
  for (const EntradaRecord& r : juego.HIGHSCORES) {
    if (n > MAX_HIGHSCORES) break;  // the table never holds more
    // The width of 2 right-aligns positions: " 3." and "10." take the same columns.
    poner(panel.get(), font_linea, formato("%2d.", n), COLOR_FILA, escalar(X_POS, scale), y);
    poner(panel.get(), font_linea, r.iniciales, COLOR_FILA, escalar(X_INI, scale), y);
    poner(panel.get(), font_linea, formato("%8d", r.puntos), COLOR_FILA, escalar(X_PUNTOS, scale), y);
    poner(panel.get(), font_linea, "NVL " + formato("%3d", r.nivel), COLOR_FILA, escalar(X_NIVEL, scale), y);
    poner(panel.get(), font_linea, r.difi, COLOR_FILA, escalar(X_DIFI, scale), y);
    y += escalar(PASO_FILA, scale);
    ++n;
  }
  return panel;
}

}  // namespace

void dibujar_highscores_overlay(EstadoJuego& juego, SDL_Surface* surface) {
  // For a 720-high surface and a SCREEN_H of 480 the scale is 1.5, giving a 900 by 630 panel.
  const double scale = double(surface->h) / juego.SCREEN_H;
  PanelRecords& cache = juego.panel_records;
  try {
    // The same table at the same scale gives the same panel: draw it once.
    if (!cache.panel || cache.alto != surface->h || cache.screen_h != juego.SCREEN_H ||
        cache.tabla != juego.HIGHSCORES) {
      cache.panel = dibujar_panel(juego, scale);
      cache.alto = surface->h;
      cache.screen_h = juego.SCREEN_H;
      cache.tabla = juego.HIGHSCORES;
    }
    const SDL_Surface* panel = cache.panel.get();
    dib::blit(panel, surface,
              {double(centrado(surface->w, panel->w)), double(centrado(surface->h, panel->h))});
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }
}

}  // namespace brumelio
