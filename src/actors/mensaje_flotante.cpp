/*
 * Opens the shared message font lazily and renders each floating text's picture once, when it is
 * built; actualizar then only ages the text and lifts it, and dibujar copies the cached picture
 * centred on x, taking off the camera offset only in "mundo".
 */
#include "actors/mensaje_flotante.hpp"

#include <utility>

#include "base/fuente.hpp"
#include "base/numeros.hpp"
#include "base/recursos.hpp"
#include "draw/dibujo.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"

namespace brumelio {

namespace {
constexpr const char* FUENTE = ARCHIVO_NUNITO_BLACK;
}

TTF_Font* fuente_mensajes(EstadoJuego& juego) {
  // The font is opened once and kept in juego, so every later message reuses it.
  if (!juego.font_mensajes) {
    std::string por_que;
    juego.font_mensajes = abrir_fuente_entera(resource_path(FUENTE), MensajeFlotante::TAMANO_FUENTE, por_que);
    if (!juego.font_mensajes)
      fallo_fatal(juego, std::string("No se pudo abrir la fuente ") + FUENTE + ": " + por_que);
  }
  return juego.font_mensajes.get();
}

MensajeFlotante::MensajeFlotante(EstadoJuego& juego, std::string texto_, double x_, double y_, Color color_,
                                 ModoTexto modo_)
    : texto(std::move(texto_)), x(x_), y(y_), color(color_), modo(modo_) {
  // The picture never changes, so it is rendered once for the whole life.
  txt_ = dib::text(fuente_mensajes(juego), texto, color);
}

void MensajeFlotante::actualizar() {
  tiempo += 1;
  y -= SUBIDA;
  // With VIDA 40, the 41st update is the first where tiempo exceeds it.
  if (tiempo > VIDA) vivo = false;
}

void MensajeFlotante::dibujar(SDL_Surface* surface, double off_x, double off_y) const {
  // Integer halving: a 61-pixel-wide text gives media 30, so it lands centred on x to within a
  // pixel.
  const int media = txt_->w / 2;
  int px, py;
  if (modo == ModoTexto::mundo) {
    px = a_entero(x - off_x - media);
    py = a_entero(y - off_y);
  } else {
    px = a_entero(x - media);
    py = a_entero(y);
  }
  dib::blit(txt_.get(), surface, {double(px), double(py)});
}

}  // namespace brumelio
