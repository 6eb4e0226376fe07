#include "screens/panel_menu.hpp"

#include <algorithm>
#include <vector>

#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/comun.hpp"

namespace brumelio {

namespace {

constexpr const char* FUENTE_TITULO = ARCHIVO_NUNITO_BLACK;
constexpr const char* FUENTE_OPCION = ARCHIVO_FIRA_MONO;
constexpr int PX_TITULO = 60;
constexpr int PX_OPCION = 26;
constexpr int TITULO_DY = 16;  // the title's top below the panel's top
constexpr int PASO_OPCION = 40;
constexpr Color COLOR_PANEL{0, 0, 0, 180};
constexpr Color COLOR_TITULO{255, 255, 0};
constexpr Color COLOR_ELEGIDA{255, 255, 0};
constexpr Color COLOR_OPCION{220, 220, 220};
constexpr Color TRANSPARENTE{0, 0, 0, 0};

// The smallest rectangle holding both (an empty one holds nothing).
SDL_Rect unir(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect recortar(const SDL_Rect& r, int w, int h) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// One call of a menu: what it draws with, made once and reused pass after
// pass (the texts never change, only which one is highlighted).
struct Pintor {
  Pintor(EstadoJuego& j, const MenuPanel& m, double s)
      : juego(j), menu(m), scale(s), normal(m.opciones.size()), elegida(m.opciones.size()) {
    const GeometriaMenu g = geometria_menu(menu, scale, juego.SCREEN_W, juego.SCREEN_H);
    font_titulo = fuente(juego, FUENTE_TITULO, g.px_titulo);
    font_menu = fuente(juego, FUENTE_OPCION, g.px_opcion);
  }

  EstadoJuego& juego;
  const MenuPanel& menu;
  const double scale;
  TTF_Font* font_titulo = nullptr;
  TTF_Font* font_menu = nullptr;
  SuperficiePtr titulo;
  std::vector<SuperficiePtr> normal, elegida;  // per option, rendered on first use
  SuperficiePtr lienzo;
  SDL_Rect usado{0, 0, 0, 0};  // what the last pass drew on the canvas
  Letterbox letterbox;

  SDL_Surface* texto_opcion(size_t i, bool resaltada) {
    SuperficiePtr& s = resaltada ? elegida[i] : normal[i];
    if (!s) s = dib::text(font_menu, menu.opciones[i], resaltada ? COLOR_ELEGIDA : COLOR_OPCION);
    return s.get();
  }

  SDL_Rect poner(const SDL_Surface* txt, int x, int y) {
    dib::blit(txt, lienzo.get(), {double(x), double(y)});
    return {x, y, txt->w, txt->h};
  }

  // One pass: the canvas drawn afresh, blended over the display, presented.
  void pasada(int seleccion) {
    const int sw = juego.SCREEN_W, sh = juego.SCREEN_H;
    if (!lienzo || lienzo->w != sw || lienzo->h != sh) {
      lienzo = dib::new_alpha(sw, sh);
    } else {
      // A canvas made anew would be transparent: clear what the last pass drew.
      dib::rect(lienzo.get(), TRANSPARENTE,
                {double(usado.x), double(usado.y), double(usado.w), double(usado.h)});
    }
    const GeometriaMenu g = geometria_menu(menu, scale, sw, sh);
    SDL_Rect dibujado{g.panel_x, g.panel_y, g.panel_w, g.panel_h};
    // The panel on a transparent canvas: what blending it there would leave.
    dib::rect(lienzo.get(), COLOR_PANEL,
              {double(g.panel_x), double(g.panel_y), double(g.panel_w), double(g.panel_h)});
    dibujado = unir(dibujado, poner(titulo.get(), centrado(sw, titulo->w), g.titulo_y));
    for (size_t i = 0; i < menu.opciones.size(); ++i) {
      const SDL_Surface* txt = texto_opcion(i, int(i) == seleccion);
      dibujado = unir(dibujado, poner(txt, centrado(sw, txt->w), g.opcion_y + int(i) * g.paso));
    }
    usado = recortar(dibujado, sw, sh);

    letterbox.volcar(juego, pantalla_actual(juego), lienzo.get(), &usado);
    presentar_pantalla(juego);
  }
};

}  // namespace

GeometriaMenu geometria_menu(const MenuPanel& menu, double scale, int sw, int sh) {
  GeometriaMenu g;
  g.panel_w = a_entero(menu.panel_w * scale);
  g.panel_h = a_entero(menu.panel_h * scale);
  g.panel_x = centrado(sw, g.panel_w);
  g.panel_y = centrado(sh, g.panel_h);
  g.titulo_y = g.panel_y + a_entero(TITULO_DY * scale);
  g.opcion_y = g.panel_y + a_entero(menu.y0 * scale);
  g.paso = a_entero(PASO_OPCION * scale);
  g.px_titulo = a_entero(PX_TITULO * scale);
  g.px_opcion = a_entero(PX_OPCION * scale);
  return g;
}

std::optional<int> correr_menu(EstadoJuego& juego, const MenuPanel& menu, int seleccion) {
  const int n = int(menu.opciones.size());
  const double scale = double(pantalla_actual(juego)->h) / juego.SCREEN_H;
  Pintor pintor(juego, menu, scale);  // opens the two fonts
  // Held for the call so that the controller's events reach the queue.
  const MandoPtr mando = abrir_primer_mando();
  Ritmo ritmo(juego);

  const auto mover = [&](int paso) { seleccion = int(mod_suelo(seleccion + paso, n)); };
  try {
    pintor.titulo = dib::text(pintor.font_titulo, menu.titulo, COLOR_TITULO);
    for (;;) {
      for (const SDL_Event& e : tomar_eventos()) {
        switch (e.type) {
          case SDL_QUIT: terminar(juego, 0);
          case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
              case SDLK_UP:
              case SDLK_w: mover(-1); break;
              case SDLK_DOWN:
              case SDLK_s: mover(1); break;
              case SDLK_RETURN:
              case SDLK_SPACE: return seleccion;
              case SDLK_ESCAPE:
                if (menu.escape_sale) return std::nullopt;
                break;
              default: break;  // keypad Enter among them
            }
            break;
          case SDL_JOYBUTTONDOWN: return seleccion;  // any button of any controller
          case SDL_JOYHATMOTION: {
            const PosicionHat h = leer_hat(e.jhat.value);
            if (h.y == 1) {
              mover(-1);
            } else if (h.y == -1) {
              mover(1);
            }
            break;
          }
          case SDL_JOYAXISMOTION:
            if (e.jaxis.axis == 1) mover(paso_eje(e.jaxis.value));  // the stick's vertical axis
            break;
          default: break;
        }
      }
      pintor.pasada(seleccion);
      ritmo.esperar();
    }
  } catch (const dib::Error& e) {
    fallo_fatal(juego, e.what());
  }
}

}  // namespace brumelio
