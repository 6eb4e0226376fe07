#include "base/reloj.hpp"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace brumelio {

namespace {

constexpr int64_t NS_POR_MS = 1000000;
constexpr int64_t NS_POR_S = 1000000000;
// A schedule this far behind starts afresh at the next tick.
constexpr int64_t ATRASADO = INT64_MIN / 2;
// Past the work of late, what the lead keeps in hand for a late wake and a
// frame a little heavier than those: a millisecond.
constexpr int64_t MARGEN_ADELANTO = int64_t{1} << 32;
// A frame's work is kept up to a second: past that it only says long.
constexpr uint64_t TOPE_MEDIDA = uint64_t{1000} << 32;
// How much of its picture's miss a frame that follows the last picture
// carries on to the next. Of a picture later than foretold, half a miss of
// up to 10 ms; the rest of a longer one is told at once. Of a picture
// sooner, less: the next frame may be foretold as wrongly, and then what it
// carries is all it tells over the interval its picture shows.
constexpr int64_t ACARREO_TARDE_MAX = int64_t{5} << 32;
constexpr int64_t ACARREO_PRONTO_MAX = int64_t{3} << 32;
// Time told too much is paid back up to a tenth of a second: what a stretch
// of heavy frames leaves when the work turns light again. More came from
// frames so long that play was a slideshow; paying it back would slow play
// for seconds once it is quick again, so it is let go, as a plain clock
// lets it go.
constexpr int64_t PAGAR_MAX = int64_t{100} << 32;
// How far ahead of now the last frame's moment can still be: its deadline
// a few intervals on, or its typical work, a second at most, and what is
// being paid back. One that looks farther ahead on the wrapping counter
// was left behind days ago.
constexpr uint64_t MOMENTO_ADELANTADO_MAX = uint64_t{10000} << 32;

// The whole milliseconds of a moment on the finer counter.
uint64_t ms_enteros(uint64_t fino) { return fino & ~uint64_t{0xFFFFFFFF}; }

uint64_t fino_de(const timespec& t) {
  const int64_t ns = int64_t{t.tv_sec} * NS_POR_S + t.tv_nsec;
  const uint64_t ms = uint64_t(ns / NS_POR_MS);
  const uint64_t fraccion = (uint64_t(ns % NS_POR_MS) << 32) / NS_POR_MS;
  return ms << 32 | fraccion;
}

// Whole nanoseconds of a positive span of the finer counter, rounded up so a
// deadline is never met early.
int64_t ns_de(uint64_t fino) {
  const int64_t ms = int64_t(fino >> 32);
  const uint64_t fraccion = fino & 0xFFFFFFFFu;
  return ms * NS_POR_MS + int64_t((fraccion * NS_POR_MS + 0xFFFFFFFFu) >> 32);
}

}  // namespace

void Reloj::esperar_hasta(uint64_t fin) {
  // Less than a millisecond is nothing to a counter of whole ones.
  const uint32_t ms = uint32_t(std::max<int64_t>(int64_t(fin - ticks_finos()), 0) >> 32);
  if (ms > 0) esperar(ms);
}

uint32_t RelojSDL::ticks() { return SDL_GetTicks(); }
void RelojSDL::esperar(uint32_t ms) { SDL_Delay(ms); }

uint64_t RelojSDL::ticks_finos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return fino_de(t);
}

void RelojSDL::esperar_hasta(uint64_t fin) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const int64_t falta = int64_t(fin - fino_de(t));
  if (falta <= 0) return;
  // The deadline is absolute: however late this thread runs from here, it
  // wakes when the deadline comes, not a whole wait after.
  const int64_t hasta = int64_t{t.tv_sec} * NS_POR_S + t.tv_nsec + ns_de(uint64_t(falta));
  const timespec plazo{time_t(hasta / NS_POR_S), long(hasta % NS_POR_S)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &plazo, nullptr) == EINTR) {
  }
}

RelojFotogramas::RelojFotogramas(uint32_t min_ms, uint32_t max_ms)
    : min_(int64_t{min_ms} << 32), max_(int64_t{max_ms} << 32) {}

void RelojFotogramas::reiniciar(Reloj& r) {
  ultimo_ = r.ticks_finos();
  momento_ = ultimo_;
  plazo_ = 0;
  mostrado_conocido_ = false;
  medir_ = false;
  medido_ = false;
}

int64_t RelojFotogramas::adelanto() const {
  if (max_ == 0) return 0;
  // The second longest: one frame's hitch (a level laid out, the machine
  // busy elsewhere for a moment) is not the work to come, and would hold
  // the lead at its ceiling for a second; heavy frames that come again
  // are.
  int64_t mayor = 0, segundo = 0;
  for (int64_t t : trabajo_) {
    t = std::min(t, max_);
    if (t > mayor) {
      segundo = mayor;
      mayor = t;
    } else if (t > segundo) {
      segundo = t;
    }
  }
  return std::clamp(segundo + MARGEN_ADELANTO, min_, max_);
}

int64_t RelojFotogramas::mediana(std::array<int64_t, MEDIDAS> v) {
  std::nth_element(v.begin(), v.begin() + MEDIDAS / 2, v.end());
  return v[MEDIDAS / 2];
}

uint32_t RelojFotogramas::tick(Reloj& r, int fps) {
  uint64_t ahora = r.ticks_finos();
  // How long a frame's work takes these days: the median of the last
  // second's frames.
  const int64_t tipico = max_ == 0 ? 0 : mediana(trabajo_);
  // Frames whose work typically outgrows the lead's ceiling cannot keep to
  // a grid of deadlines: each follows the last picture instead. That takes
  // a picture held to its deadline: a loop that only ticks (the intro) is
  // paced by its ticks, on the grid.
  const bool siguiendo = fps > 0 && max_ != 0 && mostrado_conocido_ && tipico + MARGEN_ADELANTO > max_;
  if (fps > 0) {
    // Rounded up, so that a whole number of milliseconds' worth of frames
    // never comes out a hair short.
    const int64_t intervalo = ((int64_t{1000} << 32) + fps - 1) / fps;
    const int64_t antes = siguiendo ? tipico + MARGEN_ADELANTO : adelanto();
    // Everything is measured from a moment already past, the previous tick
    // or this one: the counter wraps after about 49 days, and unsigned
    // differences stay right across the wrap. `pasado` may be days (after a
    // long wait elsewhere): it is only compared, unsigned, until it is known
    // to be short.
    const uint64_t pasado = ahora - ultimo_;
    const int64_t debido = plazo_ + intervalo;
    const int64_t limite = debido + intervalo;
    // From now to a whole interval after the last picture went up, none if
    // that is past. The picture went up on its deadline, which may still be
    // a hair ahead of now when the clock's wait ended short of it (a clock
    // that sleeps whole milliseconds).
    const uint64_t visto = ahora - mostrado_;
    int64_t tras_mostrado = 0;
    if (visto < uint64_t(intervalo))
      tras_mostrado = intervalo - int64_t(visto);
    else if (mostrado_ - ahora <= MOMENTO_ADELANTADO_MAX)
      tras_mostrado = intervalo + int64_t(mostrado_ - ahora);
    uint64_t desde;  // what the deadline is measured from
    int64_t hasta;   // this frame's deadline, from `desde`
    if (siguiendo) {
      // The picture an interval after the last one at the soonest, the
      // work started its typical length and a margin before: when that is
      // already past, at once, the picture as soon as it is ready.
      desde = ahora;
      hasta = tras_mostrado;
    } else if (limite < 0 || pasado > uint64_t(limite)) {
      // Afresh after a long frame, rather than racing to catch up: a whole
      // interval after the last picture went up, so that it stays up as
      // long as any other, or a lead from now if that is already past.
      // A frame that never went through the deadline's wait leaves no such
      // moment: afresh from now.
      desde = ahora;
      hasta = mostrado_conocido_ && tras_mostrado > antes ? tras_mostrado : antes;
    } else {
      // Each deadline one interval after the previous one, so the average
      // rate is exact.
      desde = ultimo_;
      hasta = debido;
    }
    const int64_t despertar = hasta - antes;
    uint64_t transcurrido = ahora - desde;
    if (despertar > 0 && transcurrido < uint64_t(despertar)) {
      r.esperar_hasta(desde + uint64_t(despertar));
      ahora = r.ticks_finos();
      transcurrido = ahora - desde;
    }
    // A wait that overslept by more than a frame more leaves the schedule
    // so far behind that the next tick starts afresh, whatever it measures.
    plazo_ = transcurrido <= uint64_t(hasta + 2 * intervalo) ? hasta - int64_t(transcurrido) : ATRASADO;
  } else {
    plazo_ = 0;
  }
  const uint32_t dt = contar(ahora, tipico, siguiendo, fps);
  mostrado_conocido_ = false;
  medido_ = false;
  ultimo_ = ahora;
  medir_ = true;
  return dt;
}

uint32_t RelojFotogramas::contar(uint64_t ahora, int64_t tipico, bool siguiendo, int fps) {
  const uint64_t previo = momento_;
  // The frame's moment is when its picture goes up: its deadline, or, when
  // its typical work takes it past that, the end of that work.
  momento_ = ahora + uint64_t(std::max<int64_t>({plazo_, tipico, 0}));
  if (siguiendo && medido_) {
    // Frames that follow one another are shown when their work is done,
    // sooner or later than their moments foretold. Half of the last one's
    // miss is told now, half carried on, so that the time told keeps close
    // to the pictures without a jolt and still adds up to the time passed.
    // Only a few milliseconds are carried, though. The rest of a longer
    // miss (a stall) is told at once, as a plain clock tells it. And a
    // picture sooner than foretold may mean the work turned light while the
    // last second's median still says heavy. What a screen held its frame
    // is told at once.
    const int64_t fallo = int64_t(previo - mostrado_);  // > 0: shown sooner than foretold
    momento_ += uint64_t(std::clamp(fallo / 2, -ACARREO_TARDE_MAX, ACARREO_PRONTO_MAX));
  }
  // The last frame's moment may still be ahead of now: a tick soon after
  // the last one, before its deadline, or time told too much. One that
  // looks farther ahead than that was left behind days ago on the
  // wrapping counter: nothing holds between the two.
  const uint64_t delante = previo - ahora;
  uint64_t desde = previo;
  if (int64_t(delante) <= 0 || delante <= MOMENTO_ADELANTADO_MAX) {
    if (fps <= 0) {
      // Never before the last one.
      if (int64_t(momento_ - previo) < 0) momento_ = previo;
    } else {
      // A frame tells at least half an interval, in whole milliseconds: what
      // was told too much (pictures came sooner than foretold, as when heavy
      // frames turn light) is paid back no faster, so that play slows down
      // for a moment rather than freezes. Past PAGAR_MAX it is let go.
      const uint64_t minimo = uint64_t((1000 + 2 * fps - 1) / (2 * fps)) << 32;
      const int64_t sobra = int64_t(ms_enteros(previo) + minimo - momento_);
      if (sobra > 0) {
        if (sobra > PAGAR_MAX) desde -= uint64_t(sobra - PAGAR_MAX);
        momento_ = ms_enteros(desde) + minimo;
      }
    }
  }
  return uint32_t(momento_ >> 32) - uint32_t(desde >> 32);
}

void RelojFotogramas::esperar_plazo(Reloj& r) {
  const uint64_t ahora = r.ticks_finos();
  const uint64_t trabajo = ahora - ultimo_;
  medido_ = medir_;
  if (medir_) {
    trabajo_[siguiente_] = int64_t(std::min<uint64_t>(trabajo, TOPE_MEDIDA));
    siguiente_ = (siguiente_ + 1) % MEDIDAS;
    medir_ = false;
  }
  if (plazo_ > 0 && trabajo < uint64_t(plazo_)) {
    r.esperar_hasta(ultimo_ + uint64_t(plazo_));
    mostrado_ = ultimo_ + uint64_t(plazo_);
  } else {
    mostrado_ = ahora;  // late: shown as soon as it is ready
  }
  mostrado_conocido_ = true;
}

}  // namespace brumelio
