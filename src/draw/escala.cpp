// Bilinear scaling. Each target pixel centre maps back to the source
// position (i + 0.5) * sw / dw - 0.5, clamped to the picture; the weights are
// in 1/256 steps. The work runs in two passes: a source row is filtered
// across once into 16-bit channels (kept while the target rows need it), and
// each target row is the weighted sum of two such rows. At 1:1 every weight
// is 0, so the picture comes out exactly.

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
#include "draw/pixeles.hpp"

namespace brumelio::dib {

using namespace detalle;

// ---- the team of threads ----

Pool::Pool(int threads) : hilos_(std::max(1, threads)) {}

Pool::~Pool() {
  {
    std::lock_guard<std::mutex> l(m_);
    parar_ = true;
  }
  cv_orden_.notify_all();
  for (auto& t : equipo_) t.join();
}

void Pool::repartir(int indice) {
  for (int t; (t = siguiente_.fetch_add(1, std::memory_order_relaxed)) < tareas_;) fn_(ctx_, t, indice);
}

void Pool::trabajador(int indice) {
  uint64_t visto = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> l(m_);
      cv_orden_.wait(l, [&] { return parar_ || turno_ != visto; });
      if (parar_) return;
      visto = turno_;
    }
    repartir(indice);
    std::lock_guard<std::mutex> l(m_);
    if (--ocupados_ == 0) cv_fin_.notify_one();
  }
}

void Pool::run(int tasks, Tarea fn, void* ctx) {
  if (tasks <= 0) return;
  if (hilos_ == 1 || tasks == 1) {
    for (int t = 0; t < tasks; ++t) fn(ctx, t, 0);
    return;
  }
  if (equipo_.empty()) {
    for (int i = 1; i < hilos_; ++i) equipo_.emplace_back(&Pool::trabajador, this, i);
  }
  {
    std::lock_guard<std::mutex> l(m_);
    fn_ = fn;
    ctx_ = ctx;
    tareas_ = tasks;
    siguiente_.store(0, std::memory_order_relaxed);
    ocupados_ = int(equipo_.size());
    ++turno_;
  }
  cv_orden_.notify_all();
  repartir(0);
  std::unique_lock<std::mutex> l(m_);
  cv_fin_.wait(l, [&] { return ocupados_ == 0; });
}

namespace detalle {

void fila_horizontal(const uint32_t* s, const int32_t* x0, const int32_t* x1, const uint32_t* pesos,
                     int n, int16_t* h) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i cero = _mm_setzero_si128();
  for (; i + 2 <= n; i += 2) {
    __m128i p0 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[x0[i]])), _mm_cvtsi32_si128(int(s[x1[i]])));
    __m128i p1 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[x0[i + 1]])), _mm_cvtsi32_si128(int(s[x1[i + 1]])));
    p0 = _mm_madd_epi16(_mm_unpacklo_epi8(p0, cero), _mm_set1_epi32(int(pesos[i])));
    p1 = _mm_madd_epi16(_mm_unpacklo_epi8(p1, cero), _mm_set1_epi32(int(pesos[i + 1])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4 * i),
                     _mm_packs_epi32(_mm_srli_epi32(p0, 1), _mm_srli_epi32(p1, 1)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t a = s[x0[i]], b = s[x1[i]], wa = pesos[i] & 0xFFFF, wb = pesos[i] >> 16;
    for (int c = 0; c < 4; ++c)
      h[4 * i + c] = int16_t((((a >> (8 * c)) & 0xFF) * wa + ((b >> (8 * c)) & 0xFF) * wb) >> 1);
  }
}

namespace {

// Pixels i..n-1 of a target row; the vector kernels finish their rows here.
void vertical_desde(const int16_t* h0, const int16_t* h1, int f, int n, uint32_t* d, uint32_t y_and,
                    uint32_t y_or, int i) {
  for (; i < n; ++i) {
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) {
      const int32_t v = (h0[4 * i + c] * (256 - f) + h1[4 * i + c] * f + (1 << 14)) >> 15;
      p |= uint32_t(v) << (8 * c);
    }
    d[i] = (p & y_and) | y_or;
  }
}

#if defined(__SSE2__)
void vertical_sse2(const int16_t* h0, const int16_t* h1, int f, int n, uint32_t* d, uint32_t y_and,
                        uint32_t y_or) {
  const __m128i w = _mm_set1_epi32((256 - f) | (f << 16));
  const __m128i redondeo = _mm_set1_epi32(1 << 14);
  const __m128i m_and = _mm_set1_epi32(int(y_and)), m_or = _mm_set1_epi32(int(y_or));
  auto dos = [&](int k) {  // two pixels: eight channels
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h0 + 8 * k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h1 + 8 * k));
    __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w);
    __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(a, b), w);
    lo = _mm_srai_epi32(_mm_add_epi32(lo, redondeo), 15);
    hi = _mm_srai_epi32(_mm_add_epi32(hi, redondeo), 15);
    return _mm_packs_epi32(lo, hi);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i v = _mm_packus_epi16(dos(i / 2), dos(i / 2 + 1));
    v = _mm_or_si128(_mm_and_si128(v, m_and), m_or);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
  }
  vertical_desde(h0, h1, f, n, d, y_and, y_or, i);
}
#endif

#if defined(BRUMELIO_AVX2)
__attribute__((target("avx2"))) void vertical_avx2(const int16_t* h0, const int16_t* h1, int f, int n,
                                                        uint32_t* d, uint32_t y_and, uint32_t y_or) {
  const __m256i w = _mm256_set1_epi32((256 - f) | (f << 16));
  const __m256i redondeo = _mm256_set1_epi32(1 << 14);
  const __m256i m_and = _mm256_set1_epi32(int(y_and)), m_or = _mm256_set1_epi32(int(y_or));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Eight pixels: 32 channels, in two halves of sixteen.
    __m256i mitad[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h0 + 4 * i + 16 * k));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h1 + 4 * i + 16 * k));
      __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w);
      __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w);
      lo = _mm256_srai_epi32(_mm256_add_epi32(lo, redondeo), 15);
      hi = _mm256_srai_epi32(_mm256_add_epi32(hi, redondeo), 15);
      mitad[k] = _mm256_packs_epi32(lo, hi);
    }
    // packus works within 128-bit lanes: put the four quarters back in order.
    __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(mitad[0], mitad[1]), 0xD8);
    v = _mm256_or_si256(_mm256_and_si256(v, m_and), m_or);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), v);
  }
  vertical_desde(h0, h1, f, n, d, y_and, y_or, i);
}
#endif

}  // namespace

void fila_vertical_escalar(const int16_t* h0, const int16_t* h1, int f, int n, uint32_t* d, uint32_t y_and,
                           uint32_t y_or) {
  vertical_desde(h0, h1, f, n, d, y_and, y_or, 0);
}

FilaVertical fila_vertical_sse2() {
#if defined(__SSE2__)
  return vertical_sse2;
#else
  return nullptr;
#endif
}

FilaVertical fila_vertical_avx2() {
#if defined(BRUMELIO_AVX2)
  if (__builtin_cpu_supports("avx2")) return vertical_avx2;
#endif
  return nullptr;
}

FilaVertical fila_vertical() {
  if (FilaVertical k = fila_vertical_avx2()) return k;
  if (FilaVertical k = fila_vertical_sse2()) return k;
  return fila_vertical_escalar;
}

}  // namespace detalle

// ---- the filter ----

// One scaled picture: where each visible target column and row comes from.
struct Scaler::Plan {
  const SDL_Surface* src = nullptr;
  SDL_Surface* dst = nullptr;
  SDL_Rect to{};
  int col0 = 0, cols = 0;            // visible columns of the scaled picture
  uint32_t y_and = 0, y_or = 0;      // what each written pixel keeps and gains
  bool directo = false;              // 1:1: rows are copied
  std::vector<int32_t> x0, x1;       // per visible column: the two source columns
  std::vector<uint32_t> pesos;       // and their weights, (256 - f) | f << 16
};

namespace {

// The end of the piece of rows that starts at f.
int f1_de(int f, int por_trozo, int fin) { return int(std::min<int64_t>(fin, int64_t{f} + por_trozo)); }

// Source position of target pixel i of n over a source of m: the first of the
// two source indices, the second, and the weight of the second (0..256).
struct Muestra {
  int32_t a, b;
  int32_t f;
};
Muestra muestra(int64_t i, int64_t n, int64_t m) {
  // In 1/65536 of a pixel: (2i + 1) * m / (2n) - 1/2.
  const int64_t pos = int64_t((__int128(2 * i + 1) * m * 65536) / (2 * n)) - 32768;
  if (pos <= 0 || m == 1) return {0, 0, 0};
  int64_t a = pos >> 16;
  int32_t f = int32_t((pos >> 8) & 0xFF);
  if (a >= m - 1) return {int32_t(m - 1), int32_t(m - 1), 0};
  return {int32_t(a), int32_t(a + 1), f};
}

// Fills the plan of one job; false when nothing of it shows.
bool planear(Scaler::Plan& p, const Scaler::Job& j) {
  const bool alfa_src = con_alfa(j.src), alfa_dst = con_alfa(j.dst);
  if (j.src == j.dst) throw Error("scaling a surface onto itself");
  p.src = j.src;
  p.dst = j.dst;
  p.to = j.to;
  if (j.to.w <= 0 || j.to.h <= 0 || j.src->w <= 0 || j.src->h <= 0) return false;
  const int64_t c0 = std::max<int64_t>(0, -int64_t{j.to.x});
  const int64_t c1 = std::min<int64_t>(j.to.w, int64_t{j.dst->w} - j.to.x);
  const int64_t f0 = std::max<int64_t>(0, -int64_t{j.to.y});
  const int64_t f1 = std::min<int64_t>(j.to.h, int64_t{j.dst->h} - j.to.y);
  if (c0 >= c1 || f0 >= f1) return false;
  p.col0 = int(c0);
  p.cols = int(c1 - c0);
  p.y_and = alfa_dst && alfa_src ? 0xFFFFFFFFu : 0x00FFFFFFu;
  p.y_or = alfa_dst && !alfa_src ? ALFA : 0;
  p.directo = j.to.w == j.src->w && j.to.h == j.src->h;
  if (!p.directo) {
    // Room for every width this picture can show, so that a shaken frame
    // showing a few more columns than the last one does not reallocate.
    const size_t cabida = size_t(std::min(j.to.w, j.dst->w));
    p.x0.reserve(cabida);
    p.x1.reserve(cabida);
    p.pesos.reserve(cabida);
    p.x0.resize(p.cols);
    p.x1.resize(p.cols);
    p.pesos.resize(p.cols);
    for (int i = 0; i < p.cols; ++i) {
      const Muestra m = muestra(p.col0 + i, j.to.w, j.src->w);
      p.x0[i] = m.a;
      p.x1[i] = m.b;
      p.pesos[i] = uint32_t(256 - m.f) | (uint32_t(m.f) << 16);
    }
  }
  return true;
}

}  // namespace

Scaler::Scaler(int threads)
    : pool_(threads > 0 ? threads : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u))) {}

Scaler::~Scaler() = default;

void Scaler::run(std::span<const Job> jobs) {
  if (planes_.size() < jobs.size()) planes_.resize(jobs.size());
  // The visible target rows of every picture.
  enteros_.clear();
  int64_t pixeles = 0;
  for (size_t k = 0; k < jobs.size(); ++k) {
    if (!planear(planes_[k], jobs[k])) continue;
    const Plan& p = planes_[k];
    const int f0 = std::max(0, -p.to.y), f1 = int(std::min<int64_t>(p.to.h, int64_t{p.dst->h} - p.to.y));
    pixeles += int64_t(f1 - f0) * p.cols;
    enteros_.push_back({int(k), f0, f1});
  }
  if (enteros_.empty()) return;

  // Cut them into pieces, a few per thread; small pictures stay on the caller.
  constexpr int64_t POCOS_PIXELES = 1 << 17;
  const int hilos = pixeles < POCOS_PIXELES ? 1 : pool_.size();
  int64_t filas = 0;
  for (const Trozo& t : enteros_) filas += t.fila1 - t.fila0;
  const int por_trozo = hilos == 1 ? INT32_MAX : int(std::max<int64_t>(8, filas / (hilos * 4)));
  trozos_.clear();
  trozos_.reserve(enteros_.size() + 8 * size_t(hilos) + 32);  // the most pieces the cut below makes
  for (const Trozo& t : enteros_)
    for (int f = t.fila0; f < t.fila1; f = f1_de(f, por_trozo, t.fila1))
      trozos_.push_back({t.plan, f, f1_de(f, por_trozo, t.fila1)});

  // Two filtered rows per thread, made large enough before the threads start.
  int ancho = 0;
  for (const Trozo& t : trozos_) ancho = std::max(ancho, std::min(planes_[t.plan].to.w, planes_[t.plan].dst->w));
  if (int(memoria_.size()) < pool_.size()) memoria_.resize(pool_.size());
  for (auto& m : memoria_)
    if (m.size() < size_t(ancho) * 8 + 16) m.resize(size_t(ancho) * 8 + 16);

  if (hilos == 1) {
    for (int t = 0; t < int(trozos_.size()); ++t) tarea(this, t, 0);
  } else {
    pool_.run(int(trozos_.size()), &Scaler::tarea, this);
  }
}

void Scaler::tarea(void* ctx, int indice, int hilo) {
  static const FilaVertical vertical = fila_vertical();
  auto* self = static_cast<Scaler*>(ctx);
  const Trozo t = self->trozos_[indice];
  const Plan& p = self->planes_[t.plan];
  const int sh = p.src->h;

  if (p.directo) {
    for (int f = t.fila0; f < t.fila1; ++f) {
      const uint32_t* s = fila(p.src, f) + p.col0;
      uint32_t* d = fila(p.dst, p.to.y + f) + p.to.x + p.col0;
      if (p.y_and == 0xFFFFFFFFu && p.y_or == 0) {
        std::memcpy(d, s, size_t(p.cols) * 4);
      } else {
        for (int i = 0; i < p.cols; ++i) d[i] = (s[i] & p.y_and) | p.y_or;
      }
    }
    return;
  }

  // Two filtered source rows, reused while consecutive target rows need them.
  int16_t* buf[2] = {self->memoria_[hilo].data(), self->memoria_[hilo].data() + size_t(p.cols) * 4 + 8};
  int cargada[2] = {-1, -1};
  auto filtrada = [&](int fila_src, int otra) -> const int16_t* {
    for (int k = 0; k < 2; ++k)
      if (cargada[k] == fila_src) return buf[k];
    const int k = cargada[0] == otra ? 1 : 0;  // never evict the other row in use
    fila_horizontal(fila(p.src, fila_src), p.x0.data(), p.x1.data(), p.pesos.data(), p.cols, buf[k]);
    cargada[k] = fila_src;
    return buf[k];
  };
  for (int f = t.fila0; f < t.fila1; ++f) {
    const Muestra m = muestra(f, p.to.h, sh);
    const int16_t* h0 = filtrada(m.a, m.b);
    const int16_t* h1 = filtrada(m.b, m.a);
    vertical(h0, h1, m.f, p.cols, fila(p.dst, p.to.y + f) + p.to.x + p.col0, p.y_and, p.y_or);
  }
}

// ---- the plain entry ----

SuperficiePtr scale(const SDL_Surface* src, int w, int h) {
  auto r = con_alfa(src) ? new_alpha(std::max(w, 0), std::max(h, 0)) : new_opaque(std::max(w, 0), std::max(h, 0));
  Scaler solo(1);
  solo.scale_onto(src, r.get(), {0, 0, w, h});
  return r;
}

}  // namespace brumelio::dib
