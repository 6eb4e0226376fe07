// Bilinear scaling. Each target pixel centre maps back to the source
// position (i + 0.5) * sw / dw - 0.5, clamped to the picture, and mixes its
// two neighbours across and then down, with weights in 1/64 steps. A source
// row is filtered across once into a row of pixel words (kept while the
// target rows need it), and each target row mixes two such rows. A target
// pixel that falls on a source pixel takes it exactly, so 1:1 is a copy.

#include "draw/escala.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRUMELIO_AVX2 1
#endif

#include "draw/dibujo.hpp"
#include "draw/escala_nucleos.hpp"
#include "draw/interno.hpp"

namespace brumelio::dib {

using namespace detalle;

// ---- the team of threads ----

Pool::Pool(int threads) : hilos_(std::max(1, threads)) {}

Pool::~Pool() { stop(); }

void Pool::stop() {
  {
    std::lock_guard<std::mutex> l(m_);
    parar_ = true;
  }
  cv_orden_.notify_all();
  for (auto& t : equipo_) t.join();
  equipo_.clear();
  std::lock_guard<std::mutex> l(m_);
  parar_ = false;
}

void Pool::repartir(uint32_t turno, Tarea fn, void* ctx, int tareas, int indice) {
  uint64_t v = siguiente_.load();
  for (;;) {
    if (uint32_t(v >> 32) != turno || int(uint32_t(v)) >= tareas) return;
    if (!siguiente_.compare_exchange_weak(v, v + 1)) continue;
    fn(ctx, int(uint32_t(v)), indice);
    if (hechas_.fetch_add(1) + 1 == tareas) {
      std::lock_guard<std::mutex> l(m_);
      cv_fin_.notify_all();
    }
    v = siguiente_.load();
  }
}

void Pool::trabajador(int indice, uint32_t visto) {
  for (;;) {
    Tarea fn;
    void* ctx;
    int tareas;
    {
      std::unique_lock<std::mutex> l(m_);
      cv_orden_.wait(l, [&] { return parar_ || turno_ != visto; });
      if (parar_) return;
      visto = turno_;
      fn = fn_;
      ctx = ctx_;
      tareas = tareas_;
    }
    // Wake the next worker while tasks remain: waking them one by one from
    // the threads already up spreads the cost of waking (dear on virtual
    // machines) instead of holding the caller in one broadcast.
    if (int(uint32_t(siguiente_.load())) < tareas) cv_orden_.notify_one();
    repartir(visto, fn, ctx, tareas, indice);
  }
}

void Pool::run(int tasks, Tarea fn, void* ctx) {
  if (tasks <= 0) return;
  if (hilos_ == 1 || tasks == 1) {
    for (int t = 0; t < tasks; ++t) fn(ctx, t, 0);
    return;
  }
  uint32_t turno;
  {
    std::lock_guard<std::mutex> l(m_);
    // A new team starts having seen every run so far.
    if (equipo_.empty()) {
      for (int i = 1; i < hilos_; ++i) equipo_.emplace_back(&Pool::trabajador, this, i, turno_);
    }
    turno = ++turno_;
    fn_ = fn;
    ctx_ = ctx;
    tareas_ = tasks;
    hechas_.store(0);
    siguiente_.store(uint64_t{turno} << 32);
  }
  cv_orden_.notify_one();
  repartir(turno, fn, ctx, tasks, 0);
  std::unique_lock<std::mutex> l(m_);
  cv_fin_.wait(l, [&] { return hechas_.load() == tasks; });
}

namespace detalle {

namespace {

// Pixels i..n-1 of a row; the vector kernels finish their rows here.
void horizontal_desde(const uint32_t* s, const int32_t* x0, const uint16_t* pesos, int n, uint32_t* out,
                      int i) {
  for (; i < n; ++i) out[i] = mezclar(s[x0[i]], s[x0[i] + 1], pesos[i] >> 8);
}
void vertical_desde(const uint32_t* r0, const uint32_t* r1, int f, int n, uint32_t* d, uint32_t y_and,
                    uint32_t y_or, int i) {
  for (; i < n; ++i) d[i] = (mezclar(r0[i], r1[i], uint32_t(f)) & y_and) | y_or;
}

void horizontal_escalar(const uint32_t* s, const int32_t* x0, const uint16_t* pesos, int n, uint32_t* out) {
  horizontal_desde(s, x0, pesos, n, out, 0);
}
void vertical_escalar(const uint32_t* r0, const uint32_t* r1, int f, int n, uint32_t* d, uint32_t y_and,
                      uint32_t y_or) {
  vertical_desde(r0, r1, f, n, d, y_and, y_or, 0);
}

#if defined(__SSE2__)
void horizontal_sse2(const uint32_t* s, const int32_t* x0, const uint16_t* pesos, int n, uint32_t* out) {
  const __m128i cero = _mm_setzero_si128(), redondeo = _mm_set1_epi32(32);
  // One target pixel: its two neighbours as one 8-byte load, channels
  // interleaved, times the weights as 16-bit pairs.
  auto pixel = [&](int i) {
    const __m128i q = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x0[i]));
    const __m128i ab = _mm_unpacklo_epi8(_mm_unpacklo_epi8(q, _mm_srli_si128(q, 4)), cero);
    const __m128i w = _mm_set1_epi32(int((pesos[i] & 0xFF) | uint32_t(pesos[i] >> 8) << 16));
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(ab, w), redondeo), 6);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_packus_epi16(_mm_packs_epi32(pixel(i), pixel(i + 1)),
                                       _mm_packs_epi32(pixel(i + 2), pixel(i + 3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
  }
  horizontal_desde(s, x0, pesos, n, out, i);
}

void vertical_sse2(const uint32_t* r0, const uint32_t* r1, int f, int n, uint32_t* d, uint32_t y_and,
                   uint32_t y_or) {
  const __m128i cero = _mm_setzero_si128(), redondeo = _mm_set1_epi16(32);
  const __m128i wa = _mm_set1_epi16(int16_t(64 - f)), wb = _mm_set1_epi16(int16_t(f));
  const __m128i m_and = _mm_set1_epi32(int(y_and)), m_or = _mm_set1_epi32(int(y_or));
  auto mitad = [&](__m128i a, __m128i b) {  // eight channels in 16 bits
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), redondeo), 6);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + i));
    __m128i v = _mm_packus_epi16(mitad(_mm_unpacklo_epi8(a, cero), _mm_unpacklo_epi8(b, cero)),
                                 mitad(_mm_unpackhi_epi8(a, cero), _mm_unpackhi_epi8(b, cero)));
    v = _mm_or_si128(_mm_and_si128(v, m_and), m_or);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
  }
  vertical_desde(r0, r1, f, n, d, y_and, y_or, i);
}
#endif

#if defined(BRUMELIO_AVX2)
__attribute__((target("avx2"))) void horizontal_avx2(const uint32_t* s, const int32_t* x0,
                                                     const uint16_t* pesos, int n, uint32_t* out) {
  // Within each 128-bit lane, two target pixels' neighbour pairs with their
  // channels interleaved, and each pixel's weight pair repeated four times.
  const __m256i orden = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,  //
                                         0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  const __m256i reparto = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3,  //
                                           4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7);
  const __m256i redondeo = _mm256_set1_epi16(32);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Two groups of four target pixels, each as 16 channels in 16 bits:
    // pixels j, j + 1 in lane 0 and j + 2, j + 3 in lane 1.
    __m256i grupo[2];
    for (int g = 0; g < 2; ++g) {
      const int j = i + 4 * g;
      const __m128i q01 =
          _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x0[j])),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x0[j + 1])));
      const __m128i q23 =
          _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x0[j + 2])),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x0[j + 3])));
      const __m256i v =
          _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(q01), q23, 1), orden);
      int64_t w4;
      std::memcpy(&w4, pesos + j, 8);
      const __m256i w = _mm256_shuffle_epi8(_mm256_set1_epi64x(w4), reparto);
      grupo[g] = _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(v, w), redondeo), 6);
    }
    // packus works within lanes: put the four quarters back in order.
    const __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(grupo[0], grupo[1]), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
  }
  horizontal_desde(s, x0, pesos, n, out, i);
  // Leave the upper register halves clean, or every older SSE instruction
  // afterwards (in this thread, anywhere in the program) pays for them.
  _mm256_zeroupper();
}

__attribute__((target("avx2"))) void vertical_avx2(const uint32_t* r0, const uint32_t* r1, int f, int n,
                                                   uint32_t* d, uint32_t y_and, uint32_t y_or) {
  const __m256i w = _mm256_set1_epi16(int16_t((64 - f) | (f << 8)));
  const __m256i redondeo = _mm256_set1_epi16(32);
  const __m256i m_and = _mm256_set1_epi32(int(y_and)), m_or = _mm256_set1_epi32(int(y_or));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + i));
    // Channels of the two rows side by side, times (64 - f, f).
    const __m256i lo =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), w), redondeo), 6);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), w), redondeo), 6);
    __m256i v = _mm256_packus_epi16(lo, hi);
    v = _mm256_or_si256(_mm256_and_si256(v, m_and), m_or);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), v);
  }
  vertical_desde(r0, r1, f, n, d, y_and, y_or, i);
  _mm256_zeroupper();
}
#endif

}  // namespace

Nucleos nucleos_escalares() { return {horizontal_escalar, vertical_escalar}; }

Nucleos nucleos_sse2() {
#if defined(__SSE2__)
  return {horizontal_sse2, vertical_sse2};
#else
  return {nullptr, nullptr};
#endif
}

Nucleos nucleos_avx2() {
#if defined(BRUMELIO_AVX2)
  if (__builtin_cpu_supports("avx2")) return {horizontal_avx2, vertical_avx2};
#endif
  return {nullptr, nullptr};
}

Nucleos nucleos() {
  if (const Nucleos n = nucleos_avx2(); n.horizontal) return n;
  if (const Nucleos n = nucleos_sse2(); n.horizontal) return n;
  return nucleos_escalares();
}

}  // namespace detalle

// ---- the filter ----

// Where target pixel i of n takes its colour over a source of m pixels: the
// neighbours a and a + 1 (both in the source when m > 1) and the weight f
// (0..64) of the second.
struct Muestra {
  int32_t a, f;
};

namespace {

Muestra muestra(int64_t i, int64_t n, int64_t m) {
  if (m == 1) return {0, 0};
  // In 1/65536 of a pixel: (2i + 1) * m / (2n) - 1/2.
  const int64_t pos = int64_t((__int128(2 * i + 1) * m * 65536) / (2 * n)) - 32768;
  if (pos <= 0) return {0, 0};
  const int64_t a = pos >> 16;
  if (a >= m - 1) return {int32_t(m - 2), 64};
  return {int32_t(a), int32_t((pos >> 10) & 63)};
}

}  // namespace

// One scaled picture: where each visible target column and row comes from.
// Kept from run to run and remade only when the picture's geometry changes.
struct Scaler::Plan {
  SDL_Rect to{};
  // Visible part of the scaled picture, in its own coordinates.
  int col0 = 0, cols = 0, fila0 = 0, filas = 0;
  // What the tables below were made for.
  int sw = -1, sh = -1, tabla_w = -1, tabla_h = -1, tabla_col0 = -1, tabla_cols = -1, tabla_fila0 = -1,
      tabla_filas = -1;
  std::vector<int32_t> x0;      // per visible column: the left neighbour
  std::vector<uint16_t> pesos;  // and the weights, (64 - f) | f << 8
  std::vector<Muestra> y;       // per visible row: the upper neighbour and weight
  bool directo = false;         // 1:1: rows are copied
  const SDL_Surface* src = nullptr;
  SDL_Surface* dst = nullptr;
  uint32_t y_and = 0, y_or = 0;  // what each written pixel keeps and gains

  // Fills the plan for a job; false when nothing of it shows.
  bool preparar(const Job& j);
};

bool Scaler::Plan::preparar(const Job& j) {
  const bool alfa_src = con_alfa(j.src), alfa_dst = con_alfa(j.dst);
  if (j.src == j.dst) throw Error("scaling a surface onto itself");
  src = j.src;
  dst = j.dst;
  to = j.to;
  y_and = alfa_dst && alfa_src ? 0xFFFFFFFFu : 0x00FFFFFFu;
  y_or = alfa_dst && !alfa_src ? ALPHA_MASK : 0;
  cols = filas = 0;
  if (to.w <= 0 || to.h <= 0 || src->w <= 0 || src->h <= 0) return false;
  const int64_t c0 = std::max<int64_t>(0, -int64_t{to.x}),
                c1 = std::min<int64_t>(to.w, int64_t{dst->w} - to.x);
  const int64_t f0 = std::max<int64_t>(0, -int64_t{to.y}),
                f1 = std::min<int64_t>(to.h, int64_t{dst->h} - to.y);
  if (c0 >= c1 || f0 >= f1) return false;
  col0 = int(c0);
  cols = int(c1 - c0);
  fila0 = int(f0);
  filas = int(f1 - f0);
  directo = to.w == src->w && to.h == src->h;
  if (directo) return true;
  // The tables depend on the sizes and the visible part, not on where the
  // picture stands, so a shaken frame mostly keeps them.
  if (sw == src->w && sh == src->h && tabla_w == to.w && tabla_h == to.h && tabla_col0 == col0 &&
      tabla_cols == cols && tabla_fila0 == fila0 && tabla_filas == filas)
    return true;
  sw = src->w;
  sh = src->h;
  tabla_w = to.w;
  tabla_h = to.h;
  tabla_col0 = col0;
  tabla_cols = cols;
  tabla_fila0 = fila0;
  tabla_filas = filas;
  // Room for all this picture can show, so that a frame showing a little
  // more of it than the last one does not reallocate.
  x0.reserve(size_t(std::min(to.w, dst->w)));
  pesos.reserve(size_t(std::min(to.w, dst->w)));
  y.reserve(size_t(std::min(to.h, dst->h)));
  x0.resize(size_t(cols));
  pesos.resize(size_t(cols));
  for (int i = 0; i < cols; ++i) {
    const Muestra m = muestra(col0 + i, to.w, sw);
    x0[size_t(i)] = m.a;
    pesos[size_t(i)] = uint16_t((64 - m.f) | (m.f << 8));
  }
  y.resize(size_t(filas));
  for (int i = 0; i < filas; ++i) y[size_t(i)] = muestra(fila0 + i, to.h, sh);
  return true;
}

Scaler::Scaler(int threads)
    : pool_(threads > 0 ? threads : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u))) {}

Scaler::~Scaler() = default;

void Scaler::run(std::span<const Job> jobs) { ejecutar(jobs, nullptr); }

void Scaler::run(std::span<const Job> jobs, Color fondo) { ejecutar(jobs, &fondo); }

void Scaler::ejecutar(std::span<const Job> jobs, const Color* fondo) {
  constexpr size_t MAX_CON_FONDO = 8;
  if (fondo) {
    if (jobs.empty() || jobs.size() > MAX_CON_FONDO) throw Error("a letterboxed frame takes 1 to 8 pictures");
    for (const Job& j : jobs)
      if (j.dst != jobs[0].dst) throw Error("a letterboxed frame has one target");
  }
  if (planes_.size() < jobs.size()) planes_.resize(jobs.size());
  n_planes_ = int(jobs.size());
  int64_t pixeles = 0;
  int ancho = 0;  // the widest row a thread may have to filter
  for (size_t k = 0; k < jobs.size(); ++k) {
    Plan& p = planes_[k];
    if (!p.preparar(jobs[k])) continue;
    pixeles += int64_t(p.cols) * p.filas;
    ancho = std::max(ancho, std::min(p.to.w, p.dst->w));
  }
  fondo_dst_ = fondo ? jobs[0].dst : nullptr;
  if (fondo) {
    fondo_ = pixel_word(*fondo, con_alfa(fondo_dst_));
    pixeles += int64_t(fondo_dst_->w) * fondo_dst_->h / 4;  // cheap per pixel
  }

  // Cut the rows into pieces, a few per thread; small work stays on the caller.
  constexpr int64_t POCOS_PIXELES = 1 << 17;
  const int hilos = pixeles < POCOS_PIXELES ? 1 : pool_.size();
  const int piezas = hilos == 1 ? 1 : 4 * hilos;
  trozos_.clear();
  trozos_.reserve(size_t(piezas + 1) * (jobs.size() + 1));
  auto cortar = [&](int plan, int f0, int f1) {
    const int paso = std::max(8, (f1 - f0 + piezas - 1) / piezas);
    for (int f = f0; f < f1; f += paso) trozos_.push_back({plan, f, std::min(f1, f + paso)});
  };
  for (int k = 0; k < n_planes_; ++k) {
    const Plan& p = planes_[size_t(k)];
    if (p.cols > 0 && p.filas > 0) cortar(k, p.fila0, p.fila0 + p.filas);
  }
  if (fondo) cortar(-1, 0, fondo_dst_->h);
  if (trozos_.empty()) return;

  // Two filtered rows per thread, made large enough before the threads start.
  if (int(memoria_.size()) < pool_.size()) memoria_.resize(size_t(pool_.size()));
  for (auto& m : memoria_)
    if (m.size() < size_t(ancho) * 2) m.resize(size_t(ancho) * 2);

  if (hilos == 1) {
    for (int t = 0; t < int(trozos_.size()); ++t) tarea(this, t, 0);
  } else {
    pool_.run(int(trozos_.size()), &Scaler::tarea, this);
  }
}

void Scaler::tarea(void* ctx, int indice, int hilo) {
  static const Nucleos nucleo = nucleos();
  auto* self = static_cast<Scaler*>(ctx);
  const Trozo t = self->trozos_[size_t(indice)];

  if (t.plan < 0) {
    // Background: each row's columns outside every picture that covers it.
    SDL_Surface* d = self->fondo_dst_;
    for (int y = t.fila0; y < t.fila1; ++y) {
      struct Tramo {
        int a, b;
      } tapados[8];
      int n = 0;
      for (int k = 0; k < std::min(self->n_planes_, 8); ++k) {
        const Plan& p = self->planes_[size_t(k)];
        const int fy = y - p.to.y;
        if (p.cols > 0 && fy >= p.fila0 && fy < p.fila0 + p.filas)
          tapados[n++] = {p.to.x + p.col0, p.to.x + p.col0 + p.cols};
      }
      for (int k = 1; k < n; ++k)  // a handful: insertion by left edge
        for (int m = k; m > 0 && tapados[m].a < tapados[m - 1].a; --m) std::swap(tapados[m], tapados[m - 1]);
      uint32_t* f = row(d, y);
      int x = 0;
      for (int k = 0; k < n; ++k) {
        if (tapados[k].a > x) std::fill(f + x, f + tapados[k].a, self->fondo_);
        x = std::max(x, tapados[k].b);
      }
      if (x < d->w) std::fill(f + x, f + d->w, self->fondo_);
    }
    return;
  }

  const Plan& p = self->planes_[size_t(t.plan)];
  auto destino = [&](int f) { return row(p.dst, p.to.y + f) + p.to.x + p.col0; };
  if (p.directo) {
    for (int f = t.fila0; f < t.fila1; ++f) {
      const uint32_t* s = row(p.src, f) + p.col0;
      if (p.y_and == 0xFFFFFFFFu && p.y_or == 0) {
        std::memcpy(destino(f), s, size_t(p.cols) * 4);
      } else {
        uint32_t* d = destino(f);
        for (int i = 0; i < p.cols; ++i) d[i] = (s[i] & p.y_and) | p.y_or;
      }
    }
    return;
  }

  // Two filtered source rows, reused while consecutive target rows need them.
  uint32_t* buf[2] = {self->memoria_[size_t(hilo)].data(), self->memoria_[size_t(hilo)].data() + p.cols};
  int cargada[2] = {-1, -1};
  auto filtrada = [&](int fila_src, int otra) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (cargada[k] == fila_src) return buf[k];
    const int k = cargada[0] == otra ? 1 : 0;  // never evict the other row in use
    const uint32_t* s = row(p.src, fila_src);
    if (p.src->w == 1) {
      std::fill(buf[k], buf[k] + p.cols, s[0]);
    } else {
      nucleo.horizontal(s, p.x0.data(), p.pesos.data(), p.cols, buf[k]);
    }
    cargada[k] = fila_src;
    return buf[k];
  };
  for (int f = t.fila0; f < t.fila1; ++f) {
    const Muestra m = p.y[size_t(f - p.fila0)];
    const int abajo = p.src->h == 1 ? m.a : m.a + 1;
    const uint32_t* r0 = filtrada(m.a, abajo);
    const uint32_t* r1 = m.f == 0 ? r0 : filtrada(abajo, m.a);
    nucleo.vertical(r0, r1, m.f, p.cols, destino(f), p.y_and, p.y_or);
  }
}

// ---- the plain entry ----

SuperficiePtr scale(const SDL_Surface* src, int w, int h) {
  auto r =
      con_alfa(src) ? new_alpha(std::max(w, 0), std::max(h, 0)) : new_opaque(std::max(w, 0), std::max(h, 0));
  Scaler solo(1);
  solo.scale_onto(src, r.get(), {0, 0, w, h});
  return r;
}

}  // namespace brumelio::dib
