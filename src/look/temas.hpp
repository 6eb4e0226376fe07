#pragma once
// The nine colour themes of the levels and the rule that picks one.

#include <array>
#include <string_view>

#include "draw/color.hpp"

namespace brumelio {

// One theme: base colours (the textures shift them by level) and the style
// of its walls, one of "piedra", "ladrillo", "tronco", "madera", "hospital",
// "neon". The floor is drawn the same way in every style.
struct Tema {
  Color suelo;   // floor; the suelo of TEMA_RIO is also the river's water
  Color muro;    // wall ground colour
  Color sombra;  // dark wall colour (brick courses)
  Color brillo;  // light wall colour (the bevel)
  std::string_view tipo;
};

inline constexpr std::array<Tema, 9> TEMAS = {{
    {{70, 150, 70}, {120, 160, 120}, {80, 110, 80}, {170, 210, 170}, "piedra"},
    {{200, 180, 120}, {180, 180, 190}, {130, 130, 140}, {230, 230, 240}, "piedra"},
    {{90, 90, 90}, {140, 100, 80}, {90, 60, 50}, {200, 150, 120}, "ladrillo"},
    {{70, 110, 60}, {80, 55, 35}, {50, 35, 20}, {150, 110, 70}, "tronco"},
    {{60, 120, 200}, {230, 230, 240}, {180, 180, 190}, {255, 255, 255}, "piedra"},
    {{200, 180, 80}, {150, 110, 70}, {100, 70, 40}, {200, 150, 100}, "madera"},
    {{200, 200, 200}, {240, 240, 240}, {180, 180, 180}, {255, 255, 255}, "hospital"},
    {{20, 20, 30}, {40, 60, 80}, {20, 30, 40}, {80, 120, 160}, "neon"},
    {{95, 110, 125}, {235, 250, 235}, {180, 200, 180}, {255, 255, 255}, "piedra"},
}};

// The river theme: its walls are water with stones, tested by index since
// its style is the same "piedra" as three other themes.
constexpr int TEMA_RIO = 4;
// The theme of every bonus level (a multiple of 11).
constexpr int TEMA_BONUS = 8;

// Index into TEMAS of level `nivel`: bonus levels take TEMA_BONUS, the others
// themes 0 to 7 in blocks of five levels, repeating every 40 levels.
int obtener_tema(int nivel);

// The colour with `d` added to each of its three channels, each clamped to
// 0..255; alpha unchanged. Every shade of the level look is made this way.
constexpr Color desplazar(Color c, int d) {
  auto canal = [d](int v) {
    v += d;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  return {canal(c.r), canal(c.g), canal(c.b), c.a};
}

}  // namespace brumelio
