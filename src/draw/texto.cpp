// Text through SDL2_ttf, antialiased, in one colour on a transparent ground.

#include <SDL_ttf.h>

#include <string>

#include "draw/dibujo.hpp"
#include "draw/interno.hpp"

namespace brumelio::dib {

SuperficiePtr text(TTF_Font* font, std::string_view utf8, Color c) {
  if (!font) throw Error("text without a font");
  // SDL_ttf refuses an empty text ("zero width"); it is a blank, 0 wide.
  if (utf8.empty()) return new_alpha(0, TTF_FontHeight(font));
  const std::string texto(utf8);  // SDL_ttf wants it terminated
  SuperficiePtr s(TTF_RenderUTF8_Blended(font, texto.c_str(), SDL_Color{c.r, c.g, c.b, c.a}));
  if (!s) throw Error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) detalle::fallo("SDL_ConvertSurfaceFormat");
  }
  if (SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND) != 0) detalle::fallo("SDL_SetSurfaceBlendMode");
  return s;
}

}  // namespace brumelio::dib
