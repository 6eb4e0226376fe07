#pragma once
// Command-line pieces shared by the developer tools that build a level:
// whole numbers, the level number, and how the maze generator starts. A bad
// argument throws ArgumentoMalo naming it.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/herramienta.hpp"
#include "level/siphash.hpp"

namespace brumelio {

// A whole decimal number of type T, with a leading '-' only if T is signed.
template <typename T>
std::optional<T> leer_entero(std::string_view s) {
  if (s.empty() || s.front() == '+') return std::nullopt;
  T v{};
  const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
  return v;
}

// The argument NIVEL: a whole number from 1 whose map has a size.
int leer_nivel(std::string_view s);

// "--clave HEX32" or "--inicio N", at most one of the two.
struct SemillaMapa {
  std::optional<ClaveSip> clave;
  std::optional<uint32_t> inicio;

  // Reads the option at args[i] if it is one of the two, advancing i past
  // its value; false when it is neither. Throws ArgumentoMalo when its value
  // is missing or bad, or when one of the two was already given.
  bool leer(const std::vector<std::string>& args, size_t& i);

  // The generator's start for `nivel`: the given start, or the hash under
  // the given key, or under a random key when neither was given.
  uint32_t inicio_para(std::string_view semilla_usuario, int nivel) const;
};

}  // namespace brumelio
