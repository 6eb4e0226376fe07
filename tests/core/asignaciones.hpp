#pragma once
// Allocation counters for the core tests: every `new` of the test program
// (counted by the replaced operator new in test_render.cpp) and every
// allocation of the media layer while a ContadorSdl lives.

#include <SDL.h>

#include <atomic>
#include <cstddef>

namespace brumelio::prueba {

extern std::atomic<long> asignaciones_cpp;

// Counts the media layer's allocations, passing them on unchanged.
struct ContadorSdl {
  static inline std::atomic<long> n{0};
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static void* m(size_t s) { return ++n, malloc_(s); }
  static void* c(size_t a, size_t b) { return ++n, calloc_(a, b); }
  static void* r(void* p, size_t s) { return ++n, realloc_(p, s); }
  static void f(void* p) { free_(p); }
  ContadorSdl() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(m, c, r, f);
  }
  ~ContadorSdl() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
};

}  // namespace brumelio::prueba
