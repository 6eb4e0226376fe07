/*
 * Encodes a surface to PNG in memory by handing SDL_image an SDL_RWops whose callbacks append to a
 * byte vector, then writes that vector with escribir_archivo so file errors carry the system's
 * reason. The stream only grows and reports its size: reads give nothing and any seek other than
 * asking for the position fails.
 */
#include "base/png.hpp"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "base/herramienta.hpp"

namespace brumelio {

namespace {

struct BorrarRW {
  void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

using Bytes = std::vector<unsigned char>;

// data1 is set by png_de to its local vector, so this is valid only inside IMG_SavePNG_RW.
Bytes& bytes_de(SDL_RWops* rw) { return *static_cast<Bytes*>(rw->hidden.unknown.data1); }

// A stream that only grows a byte vector: all the encoder needs.
size_t SDLCALL anadir(SDL_RWops* rw, const void* p, size_t tam, size_t num) {
  const auto* b = static_cast<const unsigned char*>(p);
  bytes_de(rw).insert(bytes_de(rw).end(), b, b + tam * num);
  // Returns num, the count of objects written; the bytes appended are tam * num.
  return num;
}
Sint64 SDLCALL tamano(SDL_RWops* rw) { return static_cast<Sint64>(bytes_de(rw).size()); }
Sint64 SDLCALL buscar(SDL_RWops* rw, Sint64 desplazamiento, int desde) {
  // A zero offset from here or from the end only asks the position, which is always the end.
  if (desplazamiento == 0 && (desde == RW_SEEK_CUR || desde == RW_SEEK_END)) return tamano(rw);
  return SDL_SetError("a PNG in memory is written straight through");
}
size_t SDLCALL leer(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL cerrar(SDL_RWops*) { return 0; }

}  // namespace

Bytes png_de(SDL_Surface* s) {
  Bytes bytes;
  // The close callback does nothing; BorrarRW frees the struct, and the vector stays owned by
  // png_de.
  std::unique_ptr<SDL_RWops, BorrarRW> rw(SDL_AllocRW());
  if (!rw) throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = tamano;
  rw->seek = buscar;
  rw->read = leer;
  rw->write = anadir;
  rw->close = cerrar;
  if (IMG_SavePNG_RW(s, rw.get(), 0) != 0)
    throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
  return bytes;
}

void guardar_png(SDL_Surface* s, const std::string& ruta) {
  const Bytes bytes = png_de(s);
  escribir_archivo(ruta, bytes.data(), bytes.size());
}

}  // namespace brumelio
