#pragma once
// One owner for every SDL resource: unique_ptr with the matching free call.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace brumelio {

struct BorrarSuperficie {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct BorrarFuente {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct BorrarMusica {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
struct BorrarVentana {
  void operator()(SDL_Window* v) const { SDL_DestroyWindow(v); }
};
struct BorrarMando {
  void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

using SuperficiePtr = std::unique_ptr<SDL_Surface, BorrarSuperficie>;
using FuentePtr = std::unique_ptr<TTF_Font, BorrarFuente>;
using MusicaPtr = std::unique_ptr<Mix_Music, BorrarMusica>;
using VentanaPtr = std::unique_ptr<SDL_Window, BorrarVentana>;
using MandoPtr = std::unique_ptr<SDL_Joystick, BorrarMando>;

// A sound chunk. When its samples were made in memory the chunk does not own
// them, so the buffer lives here and is released only after Mix_FreeChunk.
class Sonido {
 public:
  Sonido() = default;
  // Takes a chunk that owns its own samples (as Mix_LoadWAV makes them).
  explicit Sonido(Mix_Chunk* chunk) : chunk_(chunk) {}
  // Takes a chunk whose samples live in `muestras`.
  Sonido(Mix_Chunk* chunk, std::unique_ptr<Uint8[]> muestras)
      : chunk_(chunk), muestras_(std::move(muestras)) {}
  Sonido(Sonido&& o) noexcept : chunk_(o.chunk_), muestras_(std::move(o.muestras_)) { o.chunk_ = nullptr; }
  Sonido& operator=(Sonido&& o) noexcept {
    if (this != &o) {
      liberar();
      chunk_ = o.chunk_;
      muestras_ = std::move(o.muestras_);
      o.chunk_ = nullptr;
    }
    return *this;
  }
  Sonido(const Sonido&) = delete;
  Sonido& operator=(const Sonido&) = delete;
  ~Sonido() { liberar(); }

  Mix_Chunk* get() const { return chunk_; }
  explicit operator bool() const { return chunk_ != nullptr; }

  void liberar() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    muestras_.reset();  // after the chunk: the mixer may read it until freed
  }

 private:
  Mix_Chunk* chunk_ = nullptr;
  std::unique_ptr<Uint8[]> muestras_;
};

}  // namespace brumelio
