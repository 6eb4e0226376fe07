#pragma once
// The counting operator new behind prueba::asignaciones_cpp.
//
// It replaces the program's global operator new, which a program may do only
// once: include this header from exactly one .cpp of a test program. A second
// one in the same program fails to link ("multiple definition of operator
// new"); programs that do not include it keep the library's operator new.

#include <cstdlib>
#include <new>

#include "comun/asignaciones.hpp"

// The pair is malloc and free underneath; GCC, seeing both inlined, would
// take the free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++brumelio::prueba::asignaciones_cpp;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow form too: the library's own would pair with our free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++brumelio::prueba::asignaciones_cpp;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
