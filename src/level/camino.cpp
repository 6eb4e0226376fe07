/*
 * Builds the rabbit's level data from a map: obtener_accesibles floods the floor from a start
 * cell, and generar_camino_total orders those cells into a walk. The walk steps to an unvisited
 * side neighbour while it can and otherwise jumps to the nearest unvisited cell. The fast walk
 * keeps its unvisited cells in a Pendientes bitmap and falls back to the scanning walk when the
 * bitmap would be too sparse. The route's tail is then cut into a stretch outside the relief zone
 * and filtered to a view window.
 */
#include "level/camino.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

#include "base/numeros.hpp"
#include "level/mapa.hpp"
#include "level/zona_alivio.hpp"

namespace brumelio {

namespace {

// Side neighbours in the fixed order: down, up, right, left.
constexpr int VECINOS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

int64_t distancia(int64_t f1, int64_t c1, int64_t f2, int64_t c2) {
  return std::abs(f1 - f2) + std::abs(c1 - c2);
}

// The unvisited cells of a route, one bit per cell of the set's bounding box,
// with a count per row so that empty rows cost nothing.
class Pendientes {
 public:
  // Empty optional when the box would be far larger than the set itself.
  static std::optional<Pendientes> para(const std::set<Celda>& celdas) {
    // The set is ordered by row first, so its first and last cells give the row range; the columns
    // need a full scan.
    int64_t f0 = celdas.begin()->f, f1 = celdas.rbegin()->f;
    int64_t c0 = std::numeric_limits<int>::max(), c1 = std::numeric_limits<int>::min();
    for (const Celda& k : celdas) {
      c0 = std::min<int64_t>(c0, k.c);
      c1 = std::max<int64_t>(c1, k.c);
    }
    const int64_t alto = f1 - f0 + 1;
    const int64_t palabras = (c1 - c0 + 1 + 63) / 64;
    // Caps the bitmap at the cell count plus 4096 words. For 100 cells over rows 0 to 9 and
    // columns 0 to 200, palabras is (201 + 63) / 64 = 4 against 4196 / 10 = 419, so the bitmap is
    // built.
    const int64_t limite = static_cast<int64_t>(celdas.size()) + 4096;  // words
    if (palabras > limite / alto) return std::nullopt;
    Pendientes p;
    p.f0_ = static_cast<int>(f0);
    p.f1_ = static_cast<int>(f1);
    p.c0_ = static_cast<int>(c0);
    p.c1_ = static_cast<int>(c1);
    p.palabras_ = static_cast<size_t>(palabras);
    p.bits_.assign(static_cast<size_t>(alto) * p.palabras_, 0);
    p.por_fila_.assign(static_cast<size_t>(alto), 0);
    for (const Celda& k : celdas) {
      const size_t i = static_cast<size_t>(k.c - p.c0_);
      p.bits_[p.fila(k.f) * p.palabras_ + i / 64] |= uint64_t{1} << (i % 64);
      ++p.por_fila_[p.fila(k.f)];
    }
    return p;
  }

  // Takes 64-bit coordinates so that the walk's neighbour probes past the int limits are simply
  // outside the box.
  bool contiene(int64_t f, int64_t c) const {
    if (f < f0_ || f > f1_ || c < c0_ || c > c1_) return false;
    const size_t i = static_cast<size_t>(c - c0_);
    return (bits_[fila(f) * palabras_ + i / 64] >> (i % 64)) & 1;
  }

  // Precondition: k is a cell of the box whose bit is still set; the row count drives the
  // empty-row skip in mas_cercana.
  void quitar(const Celda& k) {
    const size_t i = static_cast<size_t>(k.c - c0_);
    bits_[fila(k.f) * palabras_ + i / 64] &= ~(uint64_t{1} << (i % 64));
    --por_fila_[fila(k.f)];
  }

  // The unvisited cell nearest to `desde` (a cell inside the box), first in
  // row, column order among equals. Rows are searched outward from desde's
  // row and the search stops once no farther row can tie.
  Celda mas_cercana(const Celda& desde) const {
    int64_t mejor_d = std::numeric_limits<int64_t>::max();
    Celda mejor{};
    auto probar = [&](int f, int c) {
      const int64_t d = distancia(f, c, desde.f, desde.c);
      if (std::tie(d, f, c) < std::tie(mejor_d, mejor.f, mejor.c)) {
        mejor_d = d;
        mejor = {f, c};
      }
    };
    // A cell dr rows away is at least dr steps off, so rows beyond the best distance cannot win.
    // Row dr == mejor_d is still scanned because a straight-below or straight-above cell there
    // could tie and win on row order.
    for (int64_t dr = 0; dr <= mejor_d; ++dr) {
      const int64_t arriba = desde.f - dr, abajo = desde.f + dr;
      // Both rows are past the box, so every farther row is past it too.
      if (arriba < f0_ && abajo > f1_) break;
      for (int64_t r : {arriba, abajo}) {
        if (r < f0_ || r > f1_ || por_fila_[fila(r)] == 0) continue;
        // In one row the nearest columns are the nearest ones at or left of and at or right of
        // desde's column, so two bitmap searches cover the row.
        if (const auto c = anterior(r, desde.c)) probar(static_cast<int>(r), *c);
        if (const auto c = siguiente(r, desde.c)) probar(static_cast<int>(r), *c);
        // At dr 0 arriba and abajo are the same row, which is searched once.
        if (dr == 0) break;
      }
    }
    return mejor;
  }

 private:
  size_t fila(int64_t f) const { return static_cast<size_t>(f - f0_); }

  // Column of the last unvisited cell of row r at or left of column c.
  std::optional<int> anterior(int64_t r, int c) const {
    if (c < c0_) return std::nullopt;
    const size_t i = static_cast<size_t>(std::min(c, c1_) - c0_);
    const uint64_t* w = &bits_[fila(r) * palabras_];
    size_t k = i / 64;
    // Keeps bits 0 to i of the word; bit 63 needs the all-ones mask because a shift by 64 is
    // undefined.
    uint64_t m = w[k] & (i % 64 == 63 ? ~uint64_t{0} : (uint64_t{1} << (i % 64 + 1)) - 1);
    while (true) {
      // The highest set bit of the word is 63 minus its leading zeros, the rightmost pending cell
      // at or left of c.
      if (m) return c0_ + static_cast<int>(k * 64 + 63 - static_cast<size_t>(std::countl_zero(m)));
      if (k == 0) return std::nullopt;
      m = w[--k];
    }
  }

  // Column of the first unvisited cell of row r at or right of column c.
  std::optional<int> siguiente(int64_t r, int c) const {
    if (c > c1_) return std::nullopt;
    const size_t i = static_cast<size_t>(std::max(c, c0_) - c0_);
    const uint64_t* w = &bits_[fila(r) * palabras_];
    size_t k = i / 64;
    uint64_t m = w[k] & (~uint64_t{0} << (i % 64));
    while (true) {
      // The lowest set bit at or after i is the first pending cell at or right of c.
      if (m) return c0_ + static_cast<int>(k * 64 + static_cast<size_t>(std::countr_zero(m)));
      if (++k == palabras_) return std::nullopt;
      m = w[k];
    }
  }

  int f0_ = 0, f1_ = 0, c0_ = 0, c1_ = 0;
  size_t palabras_ = 0;
  std::vector<uint64_t> bits_;
  std::vector<int> por_fila_;
};

}  // namespace

std::set<Celda> obtener_accesibles(const Mapa& mapa, int start_f, int start_c) {
  std::set<Celda> visitados;
  const int filas = filas_de(mapa);
  const int cols = cols_de(mapa);
  // A start that is not floor gives the empty set, and indexing the start's mark below relies on
  // es_pasillo having accepted it.
  if (!es_pasillo(mapa, start_f, start_c)) return visitados;

  // A visited mark per cell, then the set filled in its own order, which
  // makes each insertion constant time.
  std::vector<uint8_t> marca(static_cast<size_t>(filas) * static_cast<size_t>(cols), 0);
  const auto indice = [cols](int f, int c) { return static_cast<size_t>(f) * cols + c; };
  std::vector<Celda> pila{{start_f, start_c}};
  // Cells are marked when pushed, not when popped, so each cell enters the stack once.
  marca[indice(start_f, start_c)] = 1;
  while (!pila.empty()) {
    const Celda k = pila.back();
    pila.pop_back();
    for (const auto& v : VECINOS) {
      const int nf = k.f + v[0], nc = k.c + v[1];
      if (nf < 0 || nf >= filas || nc < 0 || nc >= cols) continue;
      if (marca[indice(nf, nc)] || !es_pasillo(mapa, nf, nc)) continue;
      marca[indice(nf, nc)] = 1;
      pila.push_back({nf, nc});
    }
  }
  for (int f = 0; f < filas; ++f) {
    for (int c = 0; c < cols; ++c) {
      // The row-major scan yields cells in the set's own order, so each insertion with the end
      // hint is constant time.
      if (marca[indice(f, c)]) visitados.insert(visitados.end(), Celda{f, c});
    }
  }
  return visitados;
}

std::vector<Celda> generar_camino_total(const std::set<Celda>& accesibles) {
  if (accesibles.empty()) throw SinCeldasAccesibles();
  // The bitmap is empty when its box is far larger than the cell set, and the scanning walk then
  // gives the same route.
  auto pendientes = Pendientes::para(accesibles);
  if (!pendientes) return generar_camino_total_por_barrido(accesibles);

  std::vector<Celda> camino;
  camino.reserve(accesibles.size());
  // The route starts at the set's first cell, the lowest row and then the lowest column.
  Celda actual = *accesibles.begin();
  camino.push_back(actual);
  pendientes->quitar(actual);
  // Each pass visits one cell, so mas_cercana is only called while a pending cell remains.
  while (camino.size() < accesibles.size()) {
    std::optional<Celda> siguiente;
    for (const auto& v : VECINOS) {
      const int64_t nf = int64_t{actual.f} + v[0], nc = int64_t{actual.c} + v[1];
      if (pendientes->contiene(nf, nc)) {
        siguiente = Celda{static_cast<int>(nf), static_cast<int>(nc)};
        break;
      }
    }
    actual = siguiente ? *siguiente : pendientes->mas_cercana(actual);
    camino.push_back(actual);
    pendientes->quitar(actual);
  }
  return camino;
}

std::vector<Celda> generar_camino_total_por_barrido(const std::set<Celda>& accesibles) {
  if (accesibles.empty()) throw SinCeldasAccesibles();
  std::set<Celda> copia = accesibles;
  Celda actual = *copia.begin();
  std::vector<Celda> camino{actual};
  copia.erase(copia.begin());
  while (!copia.empty()) {
    auto it = copia.end();
    for (const auto& v : VECINOS) {
      const int64_t nf = int64_t{actual.f} + v[0], nc = int64_t{actual.c} + v[1];
      // A neighbour past the int range cannot be in the set and is skipped before the narrowing
      // cast.
      if (nf < std::numeric_limits<int>::min() || nf > std::numeric_limits<int>::max() ||
          nc < std::numeric_limits<int>::min() || nc > std::numeric_limits<int>::max()) {
        continue;
      }
      it = copia.find(Celda{static_cast<int>(nf), static_cast<int>(nc)});
      if (it != copia.end()) break;
    }
    if (it == copia.end()) {
      int64_t mejor = std::numeric_limits<int64_t>::max();
      for (auto j = copia.begin(); j != copia.end(); ++j) {
        const int64_t d = distancia(j->f, j->c, actual.f, actual.c);
        // The strict less-than keeps the first of equal distances in set order, row then column,
        // the same tie rule as mas_cercana.
        if (d < mejor) {
          mejor = d;
          it = j;
        }
      }
    }
    actual = *it;
    camino.push_back(actual);
    copia.erase(it);
  }
  return camino;
}

std::vector<Celda> ultimos_consecutivos_sin_alivio(const std::vector<Celda>& camino, int N, int nivel,
                                                   int FILAS, int COLS) {
  std::vector<Celda> tramo;
  // Walks back from the last index and stops before index 0, so the route's first cell is never
  // taken; an empty route or N of 0 or less gives an empty stretch.
  for (size_t i = camino.size() - (camino.empty() ? 0 : 1); i > 0 && static_cast<int64_t>(tramo.size()) < N;
       --i) {
    const Celda& k = camino[i];
    if (es_zona_alivio(k.f, k.c, nivel, FILAS, COLS)) continue;
    // tramo.back() is the cell later in the route, so a gap left by skipped zone cells must still
    // join side neighbours. For a route ending B, Z, C with only Z in the zone, B is kept only if
    // it touches C.
    if (!tramo.empty() && distancia(k.f, k.c, tramo.back().f, tramo.back().c) != 1) break;
    tramo.push_back(k);
  }
  std::reverse(tramo.begin(), tramo.end());
  return tramo;
}

std::vector<Celda> filtrar_visible(const std::vector<Celda>& tramo, int start_f, int start_c, int VIEW_W,
                                   int VIEW_H) {
  // Floor halves, so a view 15 rows high reaches 7 rows either side of start_f; 64 bits keep
  // start_f plus or minus the half from overflowing.
  const int64_t medio_alto = div_suelo(VIEW_H, 2);
  const int64_t medio_ancho = div_suelo(VIEW_W, 2);
  std::vector<Celda> visibles;
  for (const Celda& k : tramo) {
    if (k.f >= start_f - medio_alto && k.f <= start_f + medio_alto && k.c >= start_c - medio_ancho &&
        k.c <= start_c + medio_ancho) {
      visibles.push_back(k);
    }
  }
  return visibles;
}

}  // namespace brumelio
