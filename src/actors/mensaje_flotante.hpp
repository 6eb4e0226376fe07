#pragma once
// A floating text: a short message that rises 1.2 pixels a frame and is
// done after 41 frames. Placed in level coordinates ("mundo"), so it stays
// over a spot of the level, or on the view itself ("central").

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"

namespace brumelio {

struct EstadoJuego;

enum class ModoTexto { mundo, central };

// The token of a placement: "mundo" or "central".
constexpr std::string_view nombre(ModoTexto m) { return m == ModoTexto::mundo ? "mundo" : "central"; }

// Every floating text's font, "Nunito-Black.ttf" at 28 pixels, kept in
// juego.font_mensajes and opened on first use (the font system must be up).
// A font that cannot be opened is fatal: reported, and the game ends with 1.
TTF_Font* fuente_mensajes(EstadoJuego& juego);

class MensajeFlotante {
 public:
  static constexpr int TAMANO_FUENTE = 28;
  static constexpr int VIDA = 40;        // frames; the next update ends it
  static constexpr double SUBIDA = 1.2;  // pixels per frame

  // `x` is the text's horizontal centre and `y` its top. The text is
  // rendered here, once, with the shared font.
  MensajeFlotante(EstadoJuego& juego, std::string texto, double x, double y, Color color = {255, 255, 0},
                  ModoTexto modo = ModoTexto::mundo);

  // One frame older and 1.2 pixels higher; not `vivo` once past 40 frames.
  void actualizar();

  // Copies the text onto `surface`; in "mundo" the camera offset is taken
  // off, in "central" it is ignored.
  void dibujar(SDL_Surface* surface, double off_x = 0.0, double off_y = 0.0) const;

  // The rendered text, as wide as the letters.
  const SDL_Surface* imagen() const { return txt_.get(); }

  std::string texto;
  double x = 0.0;
  double y = 0.0;
  Color color;
  int tiempo = 0;
  bool vivo = true;
  ModoTexto modo = ModoTexto::mundo;

 private:
  SuperficiePtr txt_;
};

}  // namespace brumelio
