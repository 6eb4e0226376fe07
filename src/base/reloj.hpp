#pragma once
// Time seam: the millisecond tick counter and the frame clock. The game reads
// time only through a Reloj, so tests can hand it scripted milliseconds.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace brumelio {

class Reloj {
 public:
  virtual ~Reloj() = default;
  // Milliseconds of the tick counter (monotonic, from the media layer's start).
  virtual uint32_t ticks() = 0;
  // Sleeps for about `ms` milliseconds.
  virtual void esperar(uint32_t ms) = 0;

  // The frame clock's counter: milliseconds in 32.32 fixed point, the whole
  // ones in the upper half, so it wraps with them and differences stay right
  // across the wrap. Its origin is its own. By default the tick counter,
  // with no fraction.
  virtual uint64_t ticks_finos() { return uint64_t{ticks()} << 32; }
  // Sleeps until ticks_finos() reaches `fin`; back at once if it has. By
  // default with esperar(), for the whole milliseconds left, if any.
  virtual void esperar_hasta(uint64_t fin);
};

// The media layer's tick counter and sleep; the frame clock's counter and
// its waits on the system's monotonic clock, to the nanosecond, each wait
// to an absolute deadline.
class RelojSDL final : public Reloj {
 public:
  uint32_t ticks() override;
  void esperar(uint32_t ms) override;
  uint64_t ticks_finos() override;
  void esperar_hasta(uint64_t fin) override;
};

// Scripted time for tests: nothing moves unless the test or a wait moves it.
// A wait returns at once, having moved the time itself. Safe from any thread.
class RelojFalso final : public Reloj {
 public:
  std::atomic<uint32_t> ahora{0};
  std::atomic<uint32_t> esperado_total{0};  // all the milliseconds slept so far

  uint32_t ticks() override { return ahora; }
  void esperar(uint32_t ms) override {
    ahora += ms;
    esperado_total += ms;
  }
  void avanzar(uint32_t ms) { ahora += ms; }
};

// Play's frames start their work a lead before their deadlines, at least and
// at most these milliseconds: between the two, the lead follows the work of
// the last second's frames.
inline constexpr uint32_t ADELANTO_MIN_MS = 2;
inline constexpr uint32_t ADELANTO_MAX_MS = 12;

// Paces a loop at a frame rate and tells the milliseconds between two
// frames. It keeps a schedule of deadlines 1/fps apart on the clock's finer
// counter, so frames keep an even pace with no drift.
//
// A frame shows its picture on its deadline and reads its input as late as
// its work allows: the tick wakes a lead before the deadline, the frame does
// its work and composes its picture, then waits for the deadline itself
// before it presents. The lead is the second longest work of the last
// second's frames plus a margin, within the clock's bounds; a clock made
// without bounds (a screen's) has none, and its tick wakes on the deadline.
//
// Frames whose typical work (the median of the last second's) outgrows the
// lead's ceiling cannot keep to a schedule: each frame after one that
// waited for its deadline then follows that one's picture, its deadline an
// interval after it and its work started the typical length and a margin
// before; when that is already past, as when the frames cannot fit in an
// interval, at once, with its picture shown as soon as it is ready.
//
// The time a tick tells runs from the previous frame's moment to this
// one's, when their pictures are due: the deadline, or the end of the
// typical work when that comes later. How early the lead wakes a frame
// never changes it, and over many frames it adds up to the time passed.
// A picture later than foretold is told in the next frame, a little of it
// spread over a few when frames follow one another; what a picture sooner
// than foretold leaves told too much is paid back no faster than half an
// interval a frame, up to a tenth of a second, and let go past that.
class RelojFotogramas {
 public:
  RelojFotogramas() = default;
  // A clock whose frames start between `min_ms` and `max_ms` before their
  // deadlines.
  RelojFotogramas(uint32_t min_ms, uint32_t max_ms);

  // Starts counting from now: the next tick measures from this moment.
  void reiniciar(Reloj& r);
  // Waits until a lead before the next deadline, 1/fps seconds after the
  // previous one (no wait when fps <= 0 or the frame already took longer),
  // and returns the milliseconds from the previous frame's moment to this
  // one's: never fewer than none, nor, with fps, than half an interval. A
  // tick more than a frame past its deadline starts the schedule afresh:
  // the deadline a whole interval after the last frame's picture was
  // shown, when that frame went through the deadline's wait (or a lead
  // from now, if that is past or unknown), the wait a lead before it.
  uint32_t tick(Reloj& r, int fps = 0);
  // Waits for the deadline of the frame the last tick started (at once when
  // it has passed), and counts the frame's work so far toward the lead. The
  // picture is shown next: on the deadline, or now when the work overran it.
  void esperar_plazo(Reloj& r);
  // The frame under way opened a blocking screen: its work does not count
  // toward the lead or the typical work, and the time the screen held its
  // picture is told in the next frame.
  void sin_medir() { medir_ = false; }
  // The lead now, in the finer counter's units.
  int64_t adelanto() const;

 private:
  static constexpr size_t MEDIDAS = 60;  // a second of frames
  static int64_t mediana(std::array<int64_t, MEDIDAS> v);
  // Sets the frame's moment and returns the milliseconds from the last one's.
  uint32_t contar(uint64_t ahora, int64_t tipico, bool siguiendo, int fps);

  int64_t min_ = 0, max_ = 0;  // the lead's bounds, finer counter units
  uint64_t ultimo_ = 0;        // the finer counter at the previous tick
  int64_t plazo_ = 0;          // the deadline of the frame under way, from ultimo_
  uint64_t momento_ = 0;       // when the frame under way's picture is due
  uint64_t mostrado_ = 0;      // when its picture was shown: its deadline, or later if its work overran
  bool mostrado_conocido_ = false;  // it went through the deadline's wait, so mostrado_ holds
  bool medir_ = false;         // the frame under way counts toward the lead
  bool medido_ = false;        // it counted, and went through the deadline's wait
  std::array<int64_t, MEDIDAS> trabajo_{};  // the last frames' work
  size_t siguiente_ = 0;                    // where the next one goes
};

}  // namespace brumelio
