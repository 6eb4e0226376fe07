#pragma once
// Counts the test program's C++ allocations, to hold a path that runs every
// frame to "nothing allocated once warm". The counting operator new lives in
// comun/reemplazo_new.hpp; any file of the program may read the count.

#include <atomic>

namespace brumelio::prueba {
// C++ allocations made so far, on every thread.
inline std::atomic<long> asignaciones_cpp{0};
}  // namespace brumelio::prueba
