#include "look/textura_muro.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/numeros.hpp"
#include "draw/pixeles.hpp"
#include "look/temas.hpp"
#include "record/estado.hpp"

namespace brumelio {

namespace {

constexpr int NIVELES_POR_SOMBRA = 5;
constexpr int NIVELES_POR_CICLO = 40;
constexpr int OSCURECER_POR_CICLO = 12;

constexpr int BISEL = 2;               // bevel lines are 2 pixels wide
constexpr int PIXELES_POR_MOTA = 250;  // "piedra": one speckle per 250 pixels
constexpr int TONO_MOTA = 25;
constexpr int PASO_LADRILLO = TILE_SIZE / 2;
constexpr int PASO_TRONCO = 6;
constexpr int TONO_TRONCO = 20;
constexpr int PASO_MADERA = 5;
constexpr int TONO_MADERA = 15;
constexpr int ANCHO_RAYA = 2;             // every course and stripe is a 2-pixel line
constexpr int PASO_CRUZ = TILE_SIZE * 5;  // one cross per block of 5 x 5 cells
constexpr Color ROJO_CRUZ{200, 0, 0};

// Word lookup for a colour moved by -tope..tope.
class Tonos {
 public:
  Tonos(const SDL_Surface* s, Color base, int tope) : tope_(tope), v_(2 * tope + 1) {
    for (int t = -tope; t <= tope; ++t) v_[t + tope] = dib::pixel_word(s, desplazar(base, t));
  }
  uint32_t operator[](int tono) const { return v_[tono + tope_]; }

 private:
  int tope_;
  std::vector<uint32_t> v_;
};

// A speckle: the circle of radius 1 about (x, y), the 2 x 2 block from (x - 1, y - 1).
struct Mota {
  int x, y, tono;
};

// "piedra": the speckles in drawing order, and for each pixel row the ones
// that touch it, still in drawing order, so that the texture is painted row by
// row yet every overlap ends as if they were drawn one after another.
class Motas {
 public:
  Motas(EstadoJuego& juego, int w, int h) : h_(h) {
    const int64_t n = int64_t{w} * h / PIXELES_POR_MOTA;
    motas_.resize(static_cast<size_t>(n));
    for (Mota& m : motas_) {
      m.x = static_cast<int>(juego.azar.entero(0, w - 1));
      m.y = static_cast<int>(juego.azar.entero(0, h - 1));
      m.tono = static_cast<int>(juego.azar.entero(-TONO_MOTA, TONO_MOTA));
    }
    // Stable counting sort by the speckle's lower row y.
    inicio_.assign(static_cast<size_t>(h) + 2, 0);
    for (const Mota& m : motas_) ++inicio_[static_cast<size_t>(m.y) + 1];
    for (size_t i = 1; i < inicio_.size(); ++i) inicio_[i] += inicio_[i - 1];
    orden_.resize(motas_.size());
    std::vector<uint32_t> lleno(inicio_.begin(), inicio_.end() - 1);
    for (uint32_t i = 0; i < motas_.size(); ++i) orden_[lleno[static_cast<size_t>(motas_[i].y)]++] = i;
  }

  // Writes the speckles of row y: those whose block has y as its upper row
  // (lower row y + 1) or its lower row, merged back into drawing order.
  void pintar_fila(uint32_t* p, int y, const Tonos& tonos) const {
    const uint32_t* a = lista(y);
    const uint32_t* a_fin = lista(y + 1);
    const uint32_t* b = a_fin;
    const uint32_t* b_fin = y + 1 < h_ ? lista(y + 2) : b;
    while (a != a_fin || b != b_fin) {
      const uint32_t i = (b == b_fin || (a != a_fin && *a < *b)) ? *a++ : *b++;
      const Mota& m = motas_[i];
      const uint32_t v = tonos[m.tono];
      if (m.x > 0) p[m.x - 1] = v;
      p[m.x] = v;
    }
  }

 private:
  const uint32_t* lista(int y) const { return orden_.data() + inicio_[static_cast<size_t>(y)]; }

  int h_;
  std::vector<Mota> motas_;
  std::vector<uint32_t> inicio_;  // orden_ from inicio_[y] holds the speckles of lower row y
  std::vector<uint32_t> orden_;
};

// One random shade per stripe, stripes every `paso` pixels below `largo`.
std::vector<uint32_t> rayas(EstadoJuego& juego, const SDL_Surface* s, Color fondo, int largo, int paso,
                            int tope) {
  const Tonos tonos(s, fondo, tope);
  std::vector<uint32_t> v;
  for (int i = 0; i < largo; i += paso) v.push_back(tonos[static_cast<int>(juego.azar.entero(-tope, tope))]);
  return v;
}

}  // namespace

ColoresMuro colores_muro(int nivel) {
  const Tema& tema = TEMAS[obtener_tema(nivel)];
  // Floor division and a non-negative remainder, as the theme's own rule.
  const int desplazamiento = static_cast<int>(mod_suelo(nivel, NIVELES_POR_SOMBRA)) * 6 - 12;
  const int osc = static_cast<int>(div_suelo(nivel, NIVELES_POR_CICLO) * OSCURECER_POR_CICLO);
  auto sombrear = [&](Color c) { return desplazar(desplazar(c, desplazamiento), -osc); };
  return {sombrear(tema.muro), sombrear(tema.sombra), sombrear(tema.brillo)};
}

void generar_textura_muro(EstadoJuego& juego, int nivel) {
  const int tema_id = obtener_tema(nivel);
  const std::string_view tipo = TEMAS[tema_id].tipo;
  if (tipo == "neon" || tema_id == TEMA_RIO) {
    // These walls are not taken from the texture: only a stand-in is kept.
    juego.texture_muro = dib::new_alpha(1, 1);
    return;
  }

  SDL_Surface* s = juego.texture_muro.get();
  const ColoresMuro k = colores_muro(nivel);
  const uint32_t fondo = dib::pixel_word(s, k.fondo);
  const uint32_t sombra = dib::pixel_word(s, k.sombra);
  const uint32_t brillo = dib::pixel_word(s, k.brillo);
  const int w = s->w, h = s->h;

  // The pattern's random shades, drawn in the pattern's own order.
  std::optional<Motas> motas;
  std::vector<uint32_t> troncos, maderas;
  if (tipo == "piedra") motas.emplace(juego, w, h);
  if (tipo == "tronco") troncos = rayas(juego, s, k.fondo, w, PASO_TRONCO, TONO_TRONCO);
  if (tipo == "madera") maderas = rayas(juego, s, k.fondo, h, PASO_MADERA, TONO_MADERA);
  const Tonos tonos_mota(s, k.fondo, TONO_MOTA);

  // "tronco" stripes run the whole height: every row is the same.
  std::vector<uint32_t> fila_tronco;
  if (tipo == "tronco") {
    fila_tronco.assign(static_cast<size_t>(w), fondo);
    for (size_t i = 0; i < troncos.size(); ++i)
      for (int d = 0; d < ANCHO_RAYA; ++d)
        if (const size_t x = i * PASO_TRONCO + d; x < fila_tronco.size()) fila_tronco[x] = troncos[i];
  }

  // Row by row: the ground, the pattern, then the bevel. Its top line of 2
  // rows runs across every cell, its left line of 2 columns down every cell,
  // so the bevel is every row and column that lies 0 or 1 into a cell.
  for (int y = 0; y < h; ++y) {
    uint32_t* p = dib::row(s, y);
    if (y % TILE_SIZE < BISEL) {
      std::fill_n(p, w, brillo);
      continue;
    }
    if (motas) {
      std::fill_n(p, w, fondo);
      motas->pintar_fila(p, y, tonos_mota);
    } else if (tipo == "ladrillo") {
      std::fill_n(p, w, y % PASO_LADRILLO < ANCHO_RAYA ? sombra : fondo);
    } else if (tipo == "tronco") {
      std::copy(fila_tronco.begin(), fila_tronco.end(), p);
    } else if (tipo == "madera") {
      std::fill_n(p, w, y % PASO_MADERA < ANCHO_RAYA ? maderas[static_cast<size_t>(y / PASO_MADERA)] : fondo);
    } else {
      std::fill_n(p, w, fondo);
    }
    for (int x = 0; x < w; x += TILE_SIZE) {
      p[x] = brillo;
      if (x + 1 < w) p[x + 1] = brillo;
    }
  }

  // "hospital": a red cross filling the second cell across and down of every
  // block of 5 x 5 cells; that cell's bevel is laid over it again.
  if (tipo == "hospital") {
    constexpr int grosor = TILE_SIZE / 3;
    for (int x = 0; x < w; x += PASO_CRUZ) {
      for (int y = 0; y < h; y += PASO_CRUZ) {
        const double cx = x + TILE_SIZE * 1.5, cy = y + TILE_SIZE * 1.5;
        dib::rect(s, ROJO_CRUZ, {cx - grosor / 2, cy - TILE_SIZE / 2, grosor, TILE_SIZE});
        dib::rect(s, ROJO_CRUZ, {cx - TILE_SIZE / 2, cy - grosor / 2, TILE_SIZE, grosor});
        dib::rect(s, k.brillo, {double(x + TILE_SIZE), double(y + TILE_SIZE), TILE_SIZE, BISEL});
        dib::rect(s, k.brillo, {double(x + TILE_SIZE), double(y + TILE_SIZE), BISEL, TILE_SIZE});
      }
    }
  }
}

}  // namespace brumelio
