#pragma once
// Seeded maze generation. A level's maze comes from a small linear
// congruential generator whose start value is a keyed hash of the seed text,
// a word ("MAP", or "TUTORIAL" for levels 1 to 5) and the level number; the
// key is drawn once per run, so a level repeats within a run and not across
// runs. Every function here also comes in a form that takes the start value
// itself, so that a test or a tool can rebuild any maze.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "level/celda.hpp"
#include "level/siphash.hpp"

namespace brumelio {

// The maze generator: state = (state x 1103515245 + 12345) kept to 31 bits;
// a draw returns the new state, never the start value.
class GeneradorMapa {
 public:
  static constexpr uint32_t MULTIPLICADOR = 1103515245u;
  static constexpr uint32_t INCREMENTO = 12345u;
  static constexpr uint32_t MASCARA_31_BITS = 0x7fffffffu;

  explicit GeneradorMapa(uint32_t inicio) : estado_(inicio) {}
  uint32_t operator()() {
    ++sorteos_;
    estado_ = (estado_ * MULTIPLICADOR + INCREMENTO) & MASCARA_31_BITS;
    return estado_;
  }
  // Draws made so far: the order and number of draws fix the maze.
  int sorteos() const { return sorteos_; }

 private:
  uint32_t estado_;
  int sorteos_ = 0;
};

// The word that goes into the hash for a level: "TUTORIAL" up to level 5.
std::string_view palabra_de_nivel(int nivel);

// The start value from a 64-bit hash: its magnitude read as signed (the most
// negative value gives 2^63), kept to the low 32 bits.
constexpr uint32_t inicio_desde_hash(uint64_t h) { return static_cast<uint32_t>((h >> 63) ? ~h + 1 : h); }

// The generator's start value: SipHash-1-3 of seed text + word + level in
// decimal, read as a signed number, its magnitude kept to the low 32 bits.
uint32_t inicio_generador(const ClaveSip& clave, std::string_view semilla_usuario, std::string_view palabra,
                          int nivel);
// The same for the level's own word.
uint32_t inicio_de_nivel(const ClaveSip& clave, std::string_view semilla_usuario, int nivel);

// A block of the left half: corner cells (x1, y1) and (x2, y2), both included;
// x is a column, y a row.
struct Bloque {
  int x1, y1, x2, y2;
  friend constexpr bool operator==(const Bloque&, const Bloque&) = default;
};

// The eight carving patterns, in draw order (a draw modulo 8 picks one).
constexpr std::array<std::string_view, 8> PATRONES = {"hab", "hab2", "H", "Ih", "Iv", "L", "U", "plaza"};

// The blocks of a left half `half` columns wide, band by band from the left,
// top to bottom within a band.
std::vector<Bloque> dividir_en_bloques(int rows, int half);

// Carves one block with the pattern picked by one draw. Writes only floor.
void abrir_bloque_solido(Mapa& mapa, int x1, int y1, int x2, int y2, GeneradorMapa& rnd);

// Carves a block with a given pattern (0 to 7, as in PATRONES).
void carvar_patron(Mapa& mapa, const Bloque& b, int patron);

// `cantidad` tries at 3 x 3 openings that join two corridors across a wall.
// A map under 7 rows or columns has no room for a try and is left alone.
void abrir_loops(Mapa& mapa, GeneradorMapa& rnd, int cantidad = 10);

// The map of a level: the tutorial maps up to level 5, then the mirrored
// patterned maze. The caller owns it.
Mapa generar_mapa(int nivel, std::string_view semilla_usuario, const ClaveSip& clave);
// As generar_mapa, with the generator started from `inicio` instead of the hash.
Mapa generar_mapa_con_inicio(int nivel, uint32_t inicio);
// The patterned maze of a level from 6 on, drawing from `rnd`.
Mapa generar_laberinto(int nivel, GeneradorMapa& rnd);

// The open tutorial maps of levels 1 to 5.
Mapa generar_mapa_tutorial(int nivel, std::string_view semilla_usuario, const ClaveSip& clave);
Mapa generar_mapa_tutorial_con_inicio(int nivel, uint32_t inicio);
Mapa generar_tutorial(int nivel, GeneradorMapa& rnd);

}  // namespace brumelio
