/*
 * Wraps one mt19937_64 behind a mutex; each drawing method locks it, except uniforme, which draws
 * through real.
 */
#include "base/azar.hpp"

namespace brumelio {

namespace {
uint64_t semilla_del_sistema() {
  std::random_device rd;
  // Two draws of rd(), each an unsigned int, fill both halves of the 64-bit seed.
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}
}  // namespace

Azar::Azar() : motor_(semilla_del_sistema()) {}

void Azar::sembrar(uint64_t semilla) {
  std::lock_guard<std::mutex> l(m_);
  motor_.seed(semilla);
}

double Azar::real() {
  std::lock_guard<std::mutex> l(m_);
  // 53 random bits make every double in [0, 1) of that spacing equally likely.
  return static_cast<double>(motor_() >> 11) * 0x1.0p-53;
}

// Takes no lock itself, since real does. With a = 2, b = 4 and real 0.5 it gives 3.
double Azar::uniforme(double a, double b) { return a + (b - a) * real(); }

int64_t Azar::entero(int64_t a, int64_t b) {
  if (b < a) throw std::invalid_argument("Azar::entero with an empty range");
  std::lock_guard<std::mutex> l(m_);
  std::uniform_int_distribution<int64_t> d(a, b);
  return d(motor_);
}

}  // namespace brumelio
