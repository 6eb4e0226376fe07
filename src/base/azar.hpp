#pragma once
// The general random generator: rat places, textures, effects, title scenes,
// melodies. Not the maze generator, which has its own seeded sequence.
// Safe to use from the whistle thread and the main thread at once.

#include <cstdint>
#include <iterator>
#include <mutex>
#include <random>
#include <stdexcept>
#include <type_traits>

namespace brumelio {

class Azar {
 public:
  // Seeded from the operating system's random source.
  Azar();
  explicit Azar(uint64_t semilla) : motor_(semilla) {}

  void sembrar(uint64_t semilla);

  // Uniform real in [0, 1).
  double real();
  // Uniform real between a and b.
  double uniforme(double a, double b);
  // Uniform integer between a and b, both included (b < a is an error).
  int64_t entero(int64_t a, int64_t b);
  // One such integer for each element of [primero, ultimo), in order: the
  // values as many calls of entero would give, drawn under one lock (a
  // sound of many thousand random samples is made at once).
  template <typename It>
  void enteros(int64_t a, int64_t b, It primero, It ultimo) {
    if (b < a) throw std::invalid_argument("Azar::enteros with an empty range");
    std::lock_guard<std::mutex> l(m_);
    for (; primero != ultimo; ++primero) {
      std::uniform_int_distribution<int64_t> d(a, b);
      *primero = static_cast<std::remove_reference_t<decltype(*primero)>>(d(motor_));
    }
  }

  // Uniform choice of one element of a non-empty container.
  template <typename C>
  auto& elegir(C& c) {
    if (std::size(c) == 0) throw std::invalid_argument("Azar::elegir on an empty sequence");
    auto it = std::begin(c);
    std::advance(it, entero(0, static_cast<int64_t>(std::size(c)) - 1));
    return *it;
  }

 private:
  std::mutex m_;
  std::mt19937_64 motor_;
};

}  // namespace brumelio
