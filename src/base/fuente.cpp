/*
 * Opens a TTF font, then probes each printable ASCII character from '!' to '~' and then each
 * listed code point. It rejects the font when a glyph the font says it provides has an empty box.
 * The space before '!' is left out, as it has no ink anyway.
 */
#include "base/fuente.hpp"

#include <cstdio>

namespace brumelio {

namespace {
// Letters beyond ASCII that the game's texts write.
constexpr Uint32 LETRAS_ESPANOLAS[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xD1, 0xDC, 0xE1,
                                       0xE9, 0xED, 0xF3, 0xFA, 0xF1, 0xFC, 0xA1, 0xBF};
}  // namespace

FuentePtr abrir_fuente_entera(const std::string& ruta, int px, std::string& por_que) {
  FuentePtr f(TTF_OpenFont(ruta.c_str(), px));
  if (!f) {
    por_que = TTF_GetError();
    return f;
  }
  auto con_tinta = [&](Uint32 c) {
    // A glyph the font lacks passes, so a font without the extra letters still opens.
    if (!TTF_GlyphIsProvided32(f.get(), c)) return true;  // the font's own choice
    int minx = 0, maxx = 0, miny = 0, maxy = 0, avance = 0;
    return TTF_GlyphMetrics32(f.get(), c, &minx, &maxx, &miny, &maxy, &avance) == 0 && maxx > minx &&
           maxy > miny;
  };
  for (Uint32 c = '!'; c <= '~'; ++c)
    if (!con_tinta(c)) {
      por_que = "la letra '" + std::string(1, char(c)) + "' no tiene trazo: el archivo está dañado";
      return nullptr;
    }
  for (Uint32 c : LETRAS_ESPANOLAS)
    if (!con_tinta(c)) {
      char cp[16];
      // Code points are printed in hex because they may not fit one char; a value of 0x100 would
      // read U+0100.
      std::snprintf(cp, sizeof cp, "U+%04X", unsigned(c));
      por_que = std::string("la letra ") + cp + " no tiene trazo: el archivo está dañado";
      return nullptr;
    }
  return f;
}

}  // namespace brumelio
