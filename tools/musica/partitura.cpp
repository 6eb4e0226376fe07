/*
 * Turns the grid notation into note events on a piece's tracks, then renders those tracks to a
 * mastered stereo mix. The melodic writers (notas, bajo, arpegio, acordes) all go through
 * escribir, which walks a grid bar by bar with recorrer and asks a per-notation callback for each
 * step's pitches. bajo, arpegio and acordes read the chord sounding at that beat from a
 * Progresion; ritmo writes drum hits straight from a sixteenth-note pattern. renderizar
 * synthesises every event through its track's instrument and sums the dry signal with the reverb
 * and echo sends. It runs those effects and passes the result to dominar for loudness and peak
 * limiting.
 */
#include "partitura.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <stdexcept>

namespace musica {

namespace {

// Error messages quote at most 60 characters of the offending text.
[[noreturn]] void error(const std::string& que, std::string_view donde) {
  throw std::runtime_error(que + " in \"" + std::string(donde.substr(0, 60)) + "\"");
}

// Keeps empty pieces: "a||b" gives "a", "", "b", and an empty string gives one empty piece.
// Callers skip pieces that hold no words.
std::vector<std::string_view> trozos(std::string_view s, char sep) {
  std::vector<std::string_view> r;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find(sep, i);
    if (j == std::string_view::npos) j = s.size();
    r.push_back(s.substr(i, j - i));
    i = j + 1;
  }
  return r;
}

// Splits on any run of whitespace and never returns an empty word.
std::vector<std::string_view> palabras(std::string_view s) {
  std::vector<std::string_view> r;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    if (j > i) r.push_back(s.substr(i, j - i));
    i = j;
  }
  return r;
}

// "C", "F#", "Bb": the pitch class and how many characters it took.
int clase(std::string_view s, size_t& usados) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') error("not a note name", s);
  int pc = base[s[0] - 'A'];
  usados = 1;
  if (s.size() > 1 && s[1] == '#') {
    ++pc;
    usados = 2;
  } else if (s.size() > 1 && s[1] == 'b') {
    --pc;
    usados = 2;
  }
  return (pc + 12) % 12;
}

// "C#4" -> 61.
int altura(std::string_view s) {
  size_t u = 0;
  const int pc = clase(s, u);
  if (u >= s.size() || !std::isdigit(static_cast<unsigned char>(s[u]))) error("pitch without octave", s);
  // Octave digit d puts the pitch at 12*(d+1) plus the pitch class, so "Bb3" gives 12*4+10 = 58.
  // Only one digit is read.
  return 12 * (s[u] - '0' + 1) + pc;
}

// One step token with its marks taken off.
struct Paso {
  std::string_view cuerpo;
  double vel = 1.0;
  double bend = 0.0;
};

// The glide after "~" is split off first, then marks are stripped from the end, so accents go
// before the glide. "E4>~2" gives bend 2 and vel 1.25. Each ">" multiplies by 1.25 and each "<" by
// 0.65.
Paso leer_paso(std::string_view t) {
  Paso p;
  const size_t ola = t.find('~');
  if (ola != std::string_view::npos) {
    p.bend = std::stod(std::string(t.substr(ola + 1)));
    t = t.substr(0, ola);
  }
  while (!t.empty() && (t.back() == '>' || t.back() == '<')) {
    p.vel *= t.back() == '>' ? 1.25 : 0.65;
    t.remove_suffix(1);
  }
  p.cuerpo = t;
  return p;
}

// Walks a grid, checking its bar lines, and calls `tocar(step, token)` for
// each step; returns nothing, the caller keeps the notes it started.
template <typename F>
void recorrer(const Pieza& p, double paso, std::string_view grid, F tocar) {
  // Steps per bar must come out whole: 4 beats at steps of 0.5 give 8, while 0.3 gives 13.33 and
  // is rejected. Bars with no words are skipped and do not advance the step count.
  const double por_compas = p.tiempos_compas / paso;
  const int pasos_compas = static_cast<int>(std::lround(por_compas));
  if (std::fabs(por_compas - pasos_compas) > 1e-9) error("step does not divide the bar", grid);
  int paso_n = 0;
  for (std::string_view compas : trozos(grid, '|')) {
    const auto ps = palabras(compas);
    if (ps.empty()) continue;
    if (static_cast<int>(ps.size()) != pasos_compas) {
      error("bar of " + std::to_string(ps.size()) + " steps, not " + std::to_string(pasos_compas), compas);
    }
    for (std::string_view t : ps) tocar(paso_n++, t);
  }
}

// Holds and rests shared by every melodic notation: "." lengthens what
// sounds, "-" stops it, anything else starts new notes from `alturas`.
template <typename Alturas>
void escribir(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, double vel,
              Alturas alturas) {
  // Holds indices into eventos rather than references, because push_back may move the vector's
  // storage.
  std::vector<size_t> sonando;
  const double inicio = static_cast<double>(compas) * p.tiempos_compas;
  recorrer(p, paso, grid, [&](int k, std::string_view t) {
    const double tiempo = inicio + k * paso;
    if (t == ".") {
      // A hold right after a rest extends nothing, because the rest cleared sonando.
      for (size_t i : sonando) pista.eventos[i].tiempos += paso;
      return;
    }
    sonando.clear();
    if (t == "-") return;
    const Paso ps = leer_paso(t);
    for (int m : alturas(ps.cuerpo, tiempo)) {
      sonando.push_back(pista.eventos.size());
      // Accents can push velocity over 1, so it is capped: 0.8 with ">" gives 1.0.
      pista.eventos.push_back({tiempo, paso, static_cast<double>(m), std::min(1.0, vel * ps.vel), ps.bend});
    }
  });
}

// Gives the lowest note of class pc at or above grave: pc 2 with grave 40 gives 40 + 10 = 50. The
// double modulo keeps a negative difference within 0..11.
int en_octava(int pc, int grave) { return grave + ((pc - grave) % 12 + 12) % 12; }

// The chord in close position, lowest tone at or above `grave`.
std::vector<int> voces(const Acorde& a, int grave) {
  std::vector<int> v;
  for (int i : a.intervalos) v.push_back(en_octava((a.raiz + i) % 12, grave));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

// The new track is a copy added at the back of the deque. The returned reference stays valid while
// later tracks are added.
Pista& Pieza::pista(Instrumento i, double ganancia, double pan, double reverb, double eco) {
  Pista p;
  p.instrumento = i;
  p.ganancia = ganancia;
  p.pan = pan;
  p.reverb = reverb;
  p.eco = eco;
  pistas.push_back(p);
  return pistas.back();
}

Acorde acorde(std::string_view nombre) {
  // std::less<> lets find take the string_view suffix directly. "F#m7" reads F# as class 6 using
  // two characters, then looks up "m7"; a bare root looks up "" and gives a major triad.
  static const std::map<std::string, std::vector<int>, std::less<>> tipos = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},     {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},   {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},      {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
      {"add9", {0, 4, 7, 14}},  {"9", {0, 4, 7, 10, 14}},  {"aug", {0, 4, 8}},
      {"7sus4", {0, 5, 7, 10}}, {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
      {"mmaj7", {0, 3, 7, 11}}, {"7b9", {0, 4, 7, 10, 13}}};
  size_t u = 0;
  Acorde a;
  a.raiz = clase(nombre, u);
  auto it = tipos.find(nombre.substr(u));
  if (it == tipos.end()) error("unknown chord", nombre);
  a.intervalos = it->second;
  return a;
}

// Returns the last change at or before tiempo, within 1e-9 beats, or the first change for an
// earlier beat. cambios must be non-empty and in ascending beat order, as progresion builds it.
const Acorde& Progresion::en(double tiempo) const {
  const std::pair<double, Acorde>* r = &cambios.front();
  for (const auto& c : cambios) {
    if (c.first <= tiempo + 1e-9) r = &c;
  }
  return r->second;
}

// Returns null past the last change, and bajo then falls back to the first chord, which leads a
// loop back into its start.
const Acorde* Progresion::siguiente(double tiempo) const {
  for (const auto& c : cambios) {
    if (c.first > tiempo + 1e-9) return &c.second;
  }
  return nullptr;
}

Progresion progresion(const Pieza& p, int compas, std::string_view cifrado) {
  Progresion prog;
  int n = 0;
  for (std::string_view c : trozos(cifrado, '|')) {
    const auto nombres = palabras(c);
    if (nombres.empty()) continue;
    // Chords share their bar evenly: "Bb C" in a 4-beat bar puts Bb at beat 0 and C at beat 2.
    // Empty bars are skipped and not counted.
    const double largo = static_cast<double>(p.tiempos_compas) / nombres.size();
    for (size_t i = 0; i < nombres.size(); ++i) {
      prog.cambios.push_back(
          {(compas + n) * static_cast<double>(p.tiempos_compas) + i * largo, acorde(nombres[i])});
    }
    ++n;
  }
  if (prog.cambios.empty()) error("no chords", cifrado);
  return prog;
}

void notas(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, double vel,
           int transporte) {
  escribir(p, pista, compas, paso, grid, vel, [&](std::string_view t, double) {
    std::vector<int> r;
    // "C4+E4+G4" becomes 60, 64 and 67, each shifted by transporte.
    for (std::string_view a : trozos(t, '+')) r.push_back(altura(a) + transporte);
    return r;
  });
}

void bajo(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
          int grave, double vel) {
  escribir(p, pista, compas, paso, grid, vel, [&](std::string_view t, double tiempo) {
    // A token beginning with a note name is an explicit pitch and ignores the chord.
    if (!t.empty() && t[0] >= 'A' && t[0] <= 'G') return std::vector<int>{altura(t)};
    const Acorde& a = prog.en(tiempo);
    const int raiz = en_octava(a.raiz, grave);
    // A missing chord tone falls back to the octave, so "7" on a triad sounds root + 12. With a C
    // chord and grave 40 the root is 48, "5" is 55 and "L" is 43.
    auto tono = [&](size_t i) { return raiz + (i < a.intervalos.size() ? a.intervalos[i] : 12); };
    if (t == "R") return std::vector<int>{raiz};
    if (t == "3") return std::vector<int>{tono(1)};
    if (t == "5") return std::vector<int>{tono(2)};
    if (t == "7") return std::vector<int>{tono(3)};
    if (t == "O") return std::vector<int>{raiz + 12};
    if (t == "L") return std::vector<int>{tono(2) - 12};
    // The approach note targets the next chord's root placed from grave. Before a change to F with
    // grave 40, that root is 41, so "^" gives 42 and "v" gives 40.
    if (t == "^" || t == "v") {
      const Acorde* s = prog.siguiente(tiempo);
      const int destino = en_octava((s ? *s : prog.cambios.front().second).raiz, grave);
      return std::vector<int>{destino + (t == "^" ? 1 : -1)};
    }
    error("unknown bass step", t);
  });
}

void arpegio(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
             int grave, double vel) {
  escribir(p, pista, compas, paso, grid, vel, [&](std::string_view t, double tiempo) {
    const std::vector<int> v = voces(prog.en(tiempo), grave);
    std::vector<int> r;
    for (char c : t) {
      if (c < '0' || c > '9') error("arpeggio steps are digits", t);
      const int d = c - '0';
      // Digits past the chord's size climb by octaves: with C major from 60, "3" gives 72 and "4"
      // gives 76. Several digits in one token sound together.
      r.push_back(v[d % v.size()] + 12 * (d / static_cast<int>(v.size())));
    }
    return r;
  });
}

void acordes(Pieza& p, Pista& pista, int compas, double paso, std::string_view grid, const Progresion& prog,
             int grave, double vel, double rasgueo) {
  const size_t antes = pista.eventos.size();
  escribir(p, pista, compas, paso, grid, vel, [&](std::string_view t, double tiempo) {
    const Acorde& a = prog.en(tiempo);
    std::vector<int> v = voces(a, grave);
    // "/" drops every tone whose pitch class is the root's.
    if (t == "/") {
      std::erase_if(v, [&](int m) { return m % 12 == a.raiz; });
    } else if (t != "x") {
      error("chord steps are x or /", t);
    }
    return v;
  });
  // Only events added by this call are strummed. A group is a run of consecutive events with
  // exactly equal start beats, already in ascending pitch as voces returns them. With rasgueo
  // 0.02, three notes start at +0, +0.02 and +0.04, and none is held shorter than 0.05 beats.
  if (rasgueo > 0) {
    // Notes that start together are spread upward, each a little later and
    // held that much less.
    for (size_t i = antes; i < pista.eventos.size();) {
      size_t j = i;
      while (j < pista.eventos.size() && pista.eventos[j].tiempo == pista.eventos[i].tiempo) ++j;
      for (size_t k = i; k < j; ++k) {
        const double d = rasgueo * static_cast<double>(k - i);
        pista.eventos[k].tiempo += d;
        pista.eventos[k].tiempos = std::max(0.05, pista.eventos[k].tiempos - d);
      }
      i = j;
    }
  }
}

void ritmo(Pieza& p, Pista& pista, int compas, int compases, std::string_view patron, double midi,
           double vel) {
  // Spaces and bar lines only group the pattern. A bar is tiempos_compas * 4 sixteenths, which is
  // 16 characters in 4/4.
  std::string pasos;
  for (char c : patron) {
    if (c != ' ' && c != '|') pasos += c;
  }
  const int por_compas = p.tiempos_compas * 4;
  if (pasos.empty() || pasos.size() % por_compas != 0) error("pattern is not whole bars", patron);
  // The pattern repeats modulo its length, so one 4/4 bar over 2 bars gives 32 steps, each 0.25
  // beats, counted from bar compas.
  for (int s = 0; s < compases * por_compas; ++s) {
    const char c = pasos[s % pasos.size()];
    double v = 0;
    switch (c) {
      case 'X': v = vel * 1.25; break;
      case 'x': v = vel; break;
      case 'o': v = vel * 0.65; break;
      case 'g': v = vel * 0.38; break;
      // A dot writes nothing; every other step is a hit one sixteenth long.
      case '.': continue;
      default: error("unknown drum step", patron);
    }
    pista.eventos.push_back(
        {compas * static_cast<double>(p.tiempos_compas) + s * 0.25, 0.25, midi, std::min(1.0, v)});
  }
}

// ("a", 3) gives "a | a | a", and a count of zero or less gives an empty string.
std::string repetir(std::string_view compas, int veces) {
  std::string r;
  for (int i = 0; i < veces; ++i) {
    if (i) r += " | ";
    r += compas;
  }
  return r;
}

namespace {

// Seeds the random timing and every note's synthesis from the file name, so the same piece renders
// identically on every run.
uint64_t fnv(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Mastering: every piece brought to the same loudness, then a look-ahead
// limiter holds the rare peaks (drum hits) below full scale with a smooth
// gain, so nothing is clipped or distorted. A loop's gain wraps around too.
// Last, the whole piece goes down to the level of a bed under the effects.
void dominar(std::vector<float>& l, std::vector<float>& r, bool bucle) {
  constexpr double RMS_OBJETIVO = 0.15;  // about -16.5 dB of full scale
  constexpr float TECHO = 0.79f;         // about -2 dB: room for the encoder's overshoot
  // The game's effects play at full scale over the music at full volume; the
  // mixer clamps their sum, so the music leaves them 6 dB of room.
  constexpr float NIVEL_BAJO_EFECTOS = 0.5f;
  const size_t n = l.size();
  double suma = 0;
  // Mean power over both channels: a mix with RMS 0.3 gets g = 0.5. The tiny constant and the max
  // keep a silent or empty mix from dividing by zero.
  for (size_t i = 0; i < n; ++i) suma += 0.5 * (double(l[i]) * l[i] + double(r[i]) * r[i]);
  const float g = static_cast<float>(RMS_OBJETIVO / std::sqrt(suma / std::max<size_t>(n, 1) + 1e-18));
  std::vector<float> ganancia(n);
  for (size_t i = 0; i < n; ++i) {
    l[i] *= g;
    r[i] *= g;
    const float pico = std::max(std::fabs(l[i]), std::fabs(r[i]));
    // ganancia holds, for each sample, the gain that would bring its louder channel down to TECHO.
    ganancia[i] = pico > TECHO ? TECHO / pico : 1.0f;
  }
  // Look ahead 2 ms: the gain starts falling before the peak arrives...
  constexpr size_t W = 88;
  // The gains with W more on either side: the loop's own, or unity.
  std::vector<float> ext(n + 2 * W, 1.0f);
  for (size_t i = 0; i < n + 2 * W; ++i) {
    const int64_t j = static_cast<int64_t>(i) - static_cast<int64_t>(W);
    if (j >= 0 && j < static_cast<int64_t>(n))
      ext[i] = ganancia[j];
    else if (bucle)
      ext[i] = ganancia[(j + static_cast<int64_t>(n)) % static_cast<int64_t>(n)];
  }
  // Minimum over the next W + 1 samples, by a monotonic queue.
  std::vector<float> bajada(n + W);
  std::deque<size_t> cola;
  // Scanned backwards, so the deque's front is the smallest gain in ext[i..i+W]. Because ext is
  // offset by W, bajada[m] covers samples m-W..m.
  for (size_t i = n + 2 * W; i-- > 0;) {
    while (!cola.empty() && ext[cola.back()] >= ext[i]) cola.pop_back();
    cola.push_back(i);
    while (cola.front() > i + W) cola.pop_front();
    if (i < n + W) bajada[i] = ext[cola.front()];
  }
  // Averaged over the previous W + 1 samples, it becomes a smooth ramp.
  std::vector<float> suave(n);
  double suma_v = 0;
  for (size_t i = 0; i < W; ++i) suma_v += bajada[i];
  for (size_t i = 0; i < n; ++i) {
    suma_v += bajada[i + W];
    // Every bajada averaged here covers sample i, so the average never exceeds the gain sample i
    // needs. The min with bajada[i+W] holds the gain at or below what the next W samples need.
    suave[i] = std::min(bajada[i + W], static_cast<float>(suma_v / (W + 1)));
    suma_v -= bajada[i];
  }
  // ...and recovers over about 80 ms after it.
  const float vuelta = static_cast<float>(1.0 - std::exp(-1.0 / (0.08 * SR)));
  float actual = 1.0f;
  for (int v = 0; v < (bucle ? 2 : 1); ++v) {
    for (size_t i = 0; i < n; ++i) {
      // The gain drops at once and recovers toward 1 exponentially. For a loop the first lap only
      // runs the recovery, so the state at the end carries into the second lap's start, where the
      // gain is applied.
      actual = std::min(suave[i], actual + (1.0f - actual) * vuelta);
      l[i] *= v == (bucle ? 1 : 0) ? actual : 1.0f;
      r[i] *= v == (bucle ? 1 : 0) ? actual : 1.0f;
    }
  }
  // The limiter's smoothing can leave a hair above the ceiling; never more.
  float pico = 1e-9f;
  for (size_t i = 0; i < n; ++i) pico = std::max({pico, std::fabs(l[i]), std::fabs(r[i])});
  // Any peak left over is pulled down to TECHO, then the whole mix is scaled by
  // NIVEL_BAJO_EFECTOS.
  const float ajuste = NIVEL_BAJO_EFECTOS * (pico > TECHO ? TECHO / pico : 1.0f);
  for (size_t i = 0; i < n; ++i) {
    l[i] *= ajuste;
    r[i] *= ajuste;
  }
}

}  // namespace

Mezcla renderizar(const Pieza& p) {
  const double spb = p.segundos_por_tiempo();
  const double total_tiempos = static_cast<double>(p.compases) * p.tiempos_compas;
  // 32 bars of 4 beats at 120 bpm give 128 beats of 0.5 s, 64 seconds of samples. A piece that
  // does not loop adds cola seconds for its tail.
  const size_t n_bucle = static_cast<size_t>(std::llround(total_tiempos * spb * SR));
  const size_t n = p.bucle ? n_bucle : n_bucle + static_cast<size_t>(p.cola * SR);

  // Off-beat eighths move to `swing` of the beat; the steps between follow.
  auto segundos = [&](double tiempo) {
    const double entero = std::floor(tiempo + 1e-9);
    const double f = std::max(0.0, tiempo - entero);
    const double s = p.swing;
    // With swing 2/3, beat 2.5 lands at 2.667 and beat 2.25 at 2.333; with 0.5 every time is
    // unchanged. The 1e-9 keeps 2.9999999 from flooring to 2.
    const double g = f < 0.5 ? f / 0.5 * s : s + (f - 0.5) / 0.5 * (1.0 - s);
    return (entero + g) * spb;
  };

  std::vector<float> l(n, 0.0f), r(n, 0.0f), envio_reverb(n, 0.0f), envio_eco(n, 0.0f);

  std::vector<float> nota;
  const uint64_t base = fnv(p.archivo);
  for (size_t pi = 0; pi < p.pistas.size(); ++pi) {
    const Pista& pista = p.pistas[pi];
    // Each track has its own random stream from the file hash and its index, and each note its own
    // seed. The result therefore depends only on the piece.
    Rng rng(base ^ (pi * 0x51ED27A3ull + 17));
    // Constant-power pan: -1 is all left, 0 gives 0.707 to each side, and 1 is all right.
    const double angulo = (pista.pan + 1.0) * PI / 4.0;
    const double pan_l = std::cos(angulo), pan_r = std::sin(angulo);
    for (size_t ei = 0; ei < pista.eventos.size(); ++ei) {
      const Evento& e = pista.eventos[ei];
      const double t0 = segundos(e.tiempo);
      const double t1 = segundos(e.tiempo + e.tiempos);
      double desliz = pista.humano * rng.ruido();
      // A piece that does not loop never starts a note before time zero.
      if (!p.bucle) desliz = std::max(desliz, -t0);
      NotaSint ns{midi_a_hz(e.midi), std::max(0.01, t1 - t0), e.vel, e.bend, base + pi * 1000003ull + ei};
      pista.instrumento(ns, nota);
      // Velocity scales loudness from 25% of the track's gain at 0 to all of it at 1, and the
      // sends use the same level.
      const double a = pista.ganancia * (0.25 + 0.75 * e.vel);
      const float gl = static_cast<float>(a * pan_l), gr = static_cast<float>(a * pan_r);
      const float grev = static_cast<float>(a * pista.reverb), geco = static_cast<float>(a * pista.eco);
      // Where the note starts; a loop wraps what passes its end to its start.
      int64_t i = std::llround((t0 + desliz) * SR);
      size_t k = 0;
      if (p.bucle) {
        // A loop's start wraps into 0..n-1, and samples that run past the end continue from 0. A
        // one-shot start below zero instead skips that many samples of the note, and its tail
        // beyond n is dropped.
        i %= static_cast<int64_t>(n);
        if (i < 0) i += static_cast<int64_t>(n);
      } else if (i < 0) {
        k = static_cast<size_t>(-i);
        i = 0;
      }
      for (; k < nota.size(); ++k) {
        if (static_cast<size_t>(i) >= n) {
          if (!p.bucle) break;
          i = 0;
        }
        const float v = nota[k];
        l[i] += v * gl;
        r[i] += v * gr;
        envio_reverb[i] += v * grev;
        envio_eco[i] += v * geco;
        ++i;
      }
    }
  }

  // Echo and reverb. A loop goes round twice and keeps the second lap, so the
  // tails of its end ring on into its start.
  Reverb reverb(p.sala, p.amortiguado);
  // The echo line is eco_tiempos beats long and at least one sample.
  const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(p.eco_tiempos * spb * SR)));
  std::vector<float> eco_l(d, 0.0f), eco_r(d, 0.0f);
  UnPolo oscuro_l, oscuro_r;
  oscuro_l.ajustar(3500);
  oscuro_r.ajustar(3500);
  UnPolo dc_l, dc_r;
  dc_l.ajustar(18);
  dc_r.ajustar(18);
  size_t j = 0;
  const int vueltas = p.bucle ? 2 : 1;
  std::vector<float> sal_l(n), sal_r(n);
  const float fb = static_cast<float>(p.eco_realimentacion);
  const float mezcla = static_cast<float>(3.0 * p.reverb_mezcla);
  // For a loop, the first lap fills the echo, reverb and filter states, and the second lap
  // overwrites its output.
  for (int v = 0; v < vueltas; ++v) {
    for (size_t i = 0; i < n; ++i) {
      const float el = eco_l[j], er = eco_r[j];
      // Ping-pong: the left line takes the send plus the filtered right output, and the right
      // takes only the filtered left, so repeats alternate sides. Some of the echo also feeds the
      // reverb.
      eco_l[j] = envio_eco[i] + fb * static_cast<float>(oscuro_r.lp(er));  // ping-pong
      eco_r[j] = fb * static_cast<float>(oscuro_l.lp(el));
      if (++j == d) j = 0;
      float wl, wr;
      reverb.paso(envio_reverb[i] + 0.25f * (el + er), wl, wr);
      const double ml = l[i] + 0.7f * el + mezcla * wl;
      const double mr = r[i] + 0.7f * er + mezcla * wr;
      sal_l[i] = static_cast<float>(dc_l.hp(ml));
      sal_r[i] = static_cast<float>(dc_r.hp(mr));
    }
  }

  if (!p.bucle) {
    // A piece that does not loop fades out linearly over its last 0.05 * SR samples, and its very
    // last sample becomes zero.
    const size_t fundido = std::min(n, static_cast<size_t>(0.05 * SR));
    for (size_t i = 0; i < fundido; ++i) {
      const float g = static_cast<float>(i) / fundido;
      sal_l[n - 1 - i] *= g;
      sal_r[n - 1 - i] *= g;
    }
  }

  dominar(sal_l, sal_r, p.bucle);
  return {std::move(sal_l), std::move(sal_r)};
}

}  // namespace musica
