/*
 * Shared services of the blocking screens. tomar_eventos drains the SDL queue into one batch per
 * pass, and the controller helpers turn raw axis and hat values into positions and steps.
 * Letterbox and CapaTranslucida draw on the display and reuse their scratch surface, plus the
 * blend tables, while size and colour stay the same. Ritmo paces the loop on juego.reloj, and
 * fuente caches opened fonts in juego.fuentes for the rest of the run.
 */
#include "screens/comun.hpp"

#include <algorithm>

#include "base/fuente.hpp"
#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

// ---- events ----

std::vector<SDL_Event> tomar_eventos() {
  // Pumping first moves pending system input into the queue. SDL_PeepEvents then removes at most
  // 64 at a time, and the loop ends at the first call returning 0 (queue empty) or less (an
  // error).
  SDL_PumpEvents();
  std::vector<SDL_Event> lote;
  // Only what is queued now: events that arrive while the batch is handled
  // wait for the next pass.
  SDL_Event trozo[64];
  for (;;) {
    const int n = SDL_PeepEvents(trozo, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (n <= 0) break;
    for (int i = 0; i < n; ++i) {
      if (trozo[i].type == SDL_KEYDOWN && trozo[i].key.repeat != 0) continue;
      lote.push_back(trozo[i]);
    }
  }
  return lote;
}

// ---- controller ----

namespace {
constexpr double EJE_MAXIMO = 32767.0;
}

double valor_eje(Sint16 crudo) { return crudo / EJE_MAXIMO; }

int paso_eje(Sint16 crudo) {
  const double v = valor_eje(crudo);
  if (v < -UMBRAL_STICK) return -1;
  if (v > UMBRAL_STICK) return 1;
  return 0;
}

PosicionHat leer_hat(Uint8 valor) {
  switch (valor) {
    case SDL_HAT_UP: return {0, 1};
    case SDL_HAT_DOWN: return {0, -1};
    case SDL_HAT_LEFT: return {-1, 0};
    case SDL_HAT_RIGHT: return {1, 0};
    case SDL_HAT_LEFTUP: return {-1, 1};
    case SDL_HAT_RIGHTUP: return {1, 1};
    case SDL_HAT_LEFTDOWN: return {-1, -1};
    case SDL_HAT_RIGHTDOWN: return {1, -1};
    default: return {};  // centred, or a position no hat can take
  }
}

double eje_mando(SDL_Joystick* mando, int eje) {
  // Checked before asking SDL, so a missing controller, axis or hat reads as centred without a
  // call.
  if (!mando || eje < 0 || eje >= SDL_JoystickNumAxes(mando)) return 0.0;
  return valor_eje(SDL_JoystickGetAxis(mando, eje));
}

PosicionHat hat_mando(SDL_Joystick* mando, int hat) {
  if (!mando || hat < 0 || hat >= SDL_JoystickNumHats(mando)) return {};
  return leer_hat(SDL_JoystickGetHat(mando, hat));
}

MandoPtr abrir_primer_mando() {
  if (SDL_NumJoysticks() <= 0) return nullptr;
  return MandoPtr(SDL_JoystickOpen(0));
}

// ---- display ----

void pintar_panel(SDL_Surface* s, int radio, int borde) {
  const dib::Box caja{0, 0, double(s->w), double(s->h)};
  dib::rect(s, COLOR_FONDO_PANEL, caja, 0, radio);
  dib::rect(s, COLOR_BORDE_PANEL, caja, borde, radio);
}

Encuadre encuadre_lienzo(int real_w, int real_h, int lienzo_w, int lienzo_h) {
  // Example: a 640 x 480 canvas on 1280 x 720 scales by min(2, 1.5) = 1.5 to 960 x 720 at (160,
  // 0). A canvas side of 0 or less yields an empty frame, which volcar skips.
  if (lienzo_w <= 0 || lienzo_h <= 0) return {};
  const double escala = std::min(double(real_w) / lienzo_w, double(real_h) / lienzo_h);
  const int w = a_entero(lienzo_w * escala);
  const int h = a_entero(lienzo_h * escala);
  return {int(div_suelo(real_w - w, 2)), int(div_suelo(real_h - h, 2)), w, h};
}

void Letterbox::volcar(EstadoJuego& juego, SDL_Surface* pantalla, const SDL_Surface* lienzo,
                       const SDL_Rect* usado) {
  const Encuadre e = encuadre_lienzo(pantalla->w, pantalla->h, lienzo->w, lienzo->h);
  if (e.w <= 0 || e.h <= 0) return;
  const SDL_Rect destino{e.x, e.y, e.w, e.h};
  if (!dib::has_alpha(lienzo)) {
    // Opaque: the scaled picture replaces what it covers, as its blit would.
    juego.escalador.scale_onto(lienzo, pantalla, destino);
    return;
  }
  if (e.w == lienzo->w && e.h == lienzo->h) {
    // 1:1 the scaler would copy the canvas as it is: blend it straight.
    if (usado) {
      // The point is where usado's corner lands, so it carries usado's own offset to keep the
      // canvas in place.
      dib::blit(lienzo, pantalla, {double(e.x + usado->x), double(e.y + usado->y)}, usado);
    } else {
      dib::blit(lienzo, pantalla, {double(e.x), double(e.y)});
    }
    return;
  }
  // Scaling goes through a kept alpha surface, rebuilt only when the frame size changes. It is
  // needed because scale_onto replaces pixels and would overwrite the display instead of blending
  // over it.
  if (!escalada_ || escalada_->w != e.w || escalada_->h != e.h) escalada_ = dib::new_alpha(e.w, e.h);
  juego.escalador.scale_onto(lienzo, escalada_.get(), {0, 0, e.w, e.h});
  dib::blit(escalada_.get(), pantalla, {double(e.x), double(e.y)});
}

void CapaTranslucida::preparar(Color color, int ancho) {
  if (fila_ && fila_->w >= ancho && color_ == color) return;
  // The row is at least 256 wide and never narrows, so later calls with the same colour and a zone
  // no wider return at the check above.
  fila_ = dib::new_alpha(std::max({ancho, 256, fila_ ? fila_->w : 0}), 1);
  dib::fill(fila_.get(), color);
  color_ = color;
  // The tables come from the blend itself: grey levels 0..255 blended once.
  auto grises = dib::new_opaque(256, 1);
  for (int v = 0; v < 256; ++v) dib::set_pixel(grises.get(), v, 0, {Uint8(v), Uint8(v), Uint8(v)});
  // Each grey pixel has all channels equal to v, so this one blit gives every channel's result for
  // v at once.
  dib::blit(fila_.get(), grises.get(), {0, 0});
  for (int v = 0; v < 256; ++v) {
    const Color c = dib::get_pixel(grises.get(), v, 0);
    tabla_[0][v] = c.r;
    tabla_[1][v] = c.g;
    tabla_[2][v] = c.b;
  }
}

void CapaTranslucida::mezclar(SDL_Surface* destino, Color color, SDL_Rect zona) {
  // Clipped here so that the row need never be wider than the target.
  const int x0 = std::max(zona.x, 0), y0 = std::max(zona.y, 0);
  // Summed in 64 bits so x + w cannot overflow. For example, x -10 and w 50 on a 30-wide target
  // clip to columns 0 to 29.
  const int x1 = int(std::min<int64_t>(int64_t(zona.x) + zona.w, destino->w));
  const int y1 = int(std::min<int64_t>(int64_t(zona.y) + zona.h, destino->h));
  if (x1 <= x0 || y1 <= y0) return;
  preparar(color, x1 - x0);
  if (dib::has_alpha(destino)) {
    const SDL_Rect area{0, 0, x1 - x0, 1};
    for (int y = y0; y < y1; ++y) dib::blit(fila_.get(), destino, {double(x0), double(y)}, &area);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    auto* p =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(destino->pixels) + int64_t(y) * destino->pitch);
    for (int x = x0; x < x1; ++x) {
      const uint32_t d = p[x];
      p[x] = (d & 0xFF000000u) | uint32_t(tabla_[0][(d >> 16) & 0xFF]) << 16 |
             uint32_t(tabla_[1][(d >> 8) & 0xFF]) << 8 | tabla_[2][d & 0xFF];
    }
  }
}

int CapaTranslucida::pasadas_hasta_asentar(Color color) {
  preparar(color, 1);
  constexpr int LIMITE = 256;
  uint8_t valor[3][256];
  for (auto& canal : valor)
    for (int v = 0; v < 256; ++v) canal[v] = uint8_t(v);
  // Each value follows its channel's table pass by pass. If a table took 100 to 28, 28 to 8 and 8
  // to 8, value 100 is 28 after pass 1, not settled because 28 still moves. After pass 2 it is 8
  // and settled. n is the first pass at which every value of every channel has settled.
  for (int n = 1; n <= LIMITE; ++n) {
    bool quietos = true;
    for (int c = 0; c < 3; ++c)
      for (int v = 0; v < 256; ++v) {
        valor[c][v] = tabla_[c][valor[c][v]];
        quietos = quietos && tabla_[c][valor[c][v]] == valor[c][v];
      }
    if (quietos) return n;
  }
  return 0;
}

// ---- pacing ----

Ritmo::Ritmo(EstadoJuego& juego) : reloj_(*juego.reloj) { fotogramas_.reiniciar(reloj_); }

void Ritmo::esperar() { fotogramas_.tick(reloj_, FPS_PANTALLAS); }

// ---- fonts ----

FuentePtr abrir_fuente(EstadoJuego& juego, const std::string& archivo, int px) {
  const std::string ruta = resource_path(archivo);
  std::string por_que;
  FuentePtr f = abrir_fuente_entera(ruta, px, por_que);
  if (!f) fallo_fatal(juego, "No se pudo abrir la fuente " + ruta + ": " + por_que);
  return f;
}

TTF_Font* fuente(EstadoJuego& juego, const std::string& archivo, int px) {
  const std::pair<std::string, int> clave{archivo, px};
  auto it = juego.fuentes.find(clave);
  // abrir_fuente runs only on a miss and does not return without a font, so no empty entry is
  // stored; each size of a file is its own entry.
  if (it == juego.fuentes.end()) it = juego.fuentes.emplace(clave, abrir_fuente(juego, archivo, px)).first;
  return it->second.get();
}

}  // namespace brumelio
