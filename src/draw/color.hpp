#pragma once

#include <cstdint>

namespace brumelio {

// A colour, red, green, blue and opacity, each 0 to 255.
struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace brumelio
