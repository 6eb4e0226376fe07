#pragma once
// Counts the test program's C++ allocations, to hold a path that runs every
// frame to "nothing allocated once warm".
//
// It replaces the program's global operator new, which a program may do only
// once: include this header from exactly one .cpp of a test program. A second
// one in the same program fails to link ("multiple definition of operator
// new"); programs that do not include it keep the library's operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace brumelio::prueba {
// C++ allocations made so far, on every thread.
inline std::atomic<long> asignaciones_cpp{0};
}  // namespace brumelio::prueba

// The pair is malloc and free underneath; GCC, seeing both inlined, would
// take the free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++brumelio::prueba::asignaciones_cpp;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
