#pragma once
// Surfaces written as PNG files, with the system's reason when a file cannot
// be written (SDL_image's own file writer gives none).

#include <SDL.h>

#include <string>
#include <vector>

namespace brumelio {

// The bytes of a PNG file of `s`. Throws std::runtime_error with SDL_image's
// reason when it cannot be encoded.
std::vector<unsigned char> png_de(SDL_Surface* s);

// Writes `s` as the PNG file `ruta`. Throws std::system_error reading
// "cannot write RUTA: reason" (see escribir_archivo), or as png_de.
void guardar_png(SDL_Surface* s, const std::string& ruta);

}  // namespace brumelio
