#pragma once
// SDL's allocator replaced while a MemoriaSdl lives, every call passed on to
// the allocator it replaced, so that a test can count what the media layer
// allocates and frees, follow its large blocks, or refuse blocks above a size.
// SDL has one allocator per process, so one MemoriaSdl at a time.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>

namespace brumelio::prueba {

class MemoriaSdl {
 public:
  // Blocks of this size and up are followed one by one.
  static constexpr size_t GRANDE = size_t{1} << 20;

  // A block above `tope` bytes is refused: SDL gets a null pointer.
  explicit MemoriaSdl(size_t tope = SIZE_MAX) {
    if (activa_.exchange(true)) throw std::logic_error("one MemoriaSdl at a time");
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    tope_ = tope;
    reservas_ = liberaciones_ = 0;
    {
      std::lock_guard<std::mutex> l(m_);
      grandes_.clear();
      vivos_ = pico_ = 0;
    }
    if (SDL_SetMemoryFunctions(reservar, reservar_ceros, redimensionar, liberar) != 0)
      throw std::runtime_error(SDL_GetError());
  }
  ~MemoriaSdl() {
    SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_);
    activa_ = false;
  }
  MemoriaSdl(const MemoriaSdl&) = delete;
  MemoriaSdl& operator=(const MemoriaSdl&) = delete;

  // Blocks handed out so far (malloc, calloc and realloc calls that gave one).
  long reservas() const { return reservas_; }
  // Blocks freed so far.
  long liberaciones() const { return liberaciones_; }
  // The most bytes of large blocks alive at once since the start or the last
  // empezar_pico().
  size_t pico_grandes() const {
    std::lock_guard<std::mutex> l(m_);
    return pico_;
  }
  void empezar_pico() {
    std::lock_guard<std::mutex> l(m_);
    pico_ = vivos_;
  }

 private:
  static void* anotar(void* p, size_t n) {
    if (!p) return p;
    ++reservas_;
    if (n >= GRANDE) {
      std::lock_guard<std::mutex> l(m_);
      grandes_[p] = n;
      vivos_ += n;
      pico_ = std::max(pico_, vivos_);
    }
    return p;
  }
  static void olvidar(void* p) {
    std::lock_guard<std::mutex> l(m_);
    const auto it = grandes_.find(p);
    if (it == grandes_.end()) return;
    vivos_ -= it->second;
    grandes_.erase(it);
  }
  static void* reservar(size_t n) { return n > tope_ ? nullptr : anotar(malloc_(n), n); }
  static void* reservar_ceros(size_t k, size_t n) {
    return n != 0 && k > tope_ / n ? nullptr : anotar(calloc_(k, n), k * n);
  }
  static void* redimensionar(void* p, size_t n) {
    if (n > tope_) return nullptr;  // the old block stays as it was
    void* q = realloc_(p, n);
    if (q || n == 0) olvidar(p);
    return anotar(q, n);
  }
  static void liberar(void* p) {
    if (p) {
      ++liberaciones_;
      olvidar(p);
    }
    free_(p);
  }

  static inline std::atomic<bool> activa_{false};
  static inline SDL_malloc_func malloc_;
  static inline SDL_calloc_func calloc_;
  static inline SDL_realloc_func realloc_;
  static inline SDL_free_func free_;
  static inline size_t tope_;
  static inline std::atomic<long> reservas_{0}, liberaciones_{0};
  static inline std::mutex m_;
  static inline std::map<void*, size_t> grandes_;
  static inline size_t vivos_, pico_;
};

}  // namespace brumelio::prueba
