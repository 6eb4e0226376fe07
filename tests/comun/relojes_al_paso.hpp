#pragma once
// Scripted clocks that other threads sleep on: the whistle's tests and the
// whole games with their whistle thread. They run a thread exactly as far as
// the test lets it, however fast or slow the machine.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "base/reloj.hpp"

namespace brumelio::prueba {

// Scripted time that another thread sleeps on, for tests of a thread that
// waits: a wait returns only once the test has moved the time to its end,
// so the thread runs exactly as far as the test lets it, however fast or
// slow the machine. Safe from any thread.
class RelojGuiado final : public Reloj {
 public:
  explicit RelojGuiado(uint32_t inicio = 0) : ahora_(inicio) {}

  uint32_t ticks() override;
  // Sleeps until the time has moved `ms` on from now.
  void esperar(uint32_t ms) override;

  // Moves the time on, waking every sleeper whose end it reaches.
  void avanzar(uint32_t ms);
  // Threads asleep on this clock whose end is still ahead.
  int durmiendo();
  // Waits, at most `plazo` of real time, until some thread sleeps here with
  // its end still ahead; false if none did. After `avanzar` wakes a thread,
  // this tells when it has gone as far as it can and sleeps again.
  bool hasta_que_duerma(std::chrono::milliseconds plazo = std::chrono::seconds(10));
  // Lets go: the sleepers wake at their ends and from now on a wait moves the
  // time itself, as on RelojFalso. Ends a test that must not hang.
  void soltar();

 private:
  int durmiendo_ya() const;  // with m_ held

  std::mutex m_;
  std::condition_variable movido_;   // the time moved, or the clock was let go
  std::condition_variable dormido_;  // a thread began to sleep
  uint64_t ahora_;                   // never wraps; ticks() gives its low 32 bits
  std::multiset<uint64_t> fines_;    // when each sleeper is due
  bool suelto_ = false;
};

// Scripted time for a whole game with its whistle thread: the thread that
// made the clock (the game's loop) moves the time on with its own waits, and
// every other thread keeps in step with it. Another thread's wait returns
// only when the time reaches its end; the loop's wait moves the time, then
// returns only once every thread it woke has gone as far as it can and sleeps
// again. So after any wait of the loop the two never run at once, and a game
// from the same seeds repeats draw for draw. Safe from any thread.
class RelojAcompasado final : public Reloj {
 public:
  explicit RelojAcompasado(uint32_t inicio = 0);

  uint32_t ticks() override;
  void esperar(uint32_t ms) override;

  // Read from any thread: while it holds, other threads sleep here in step.
  // Once the loop sees it fail, every other thread then asleep or awake
  // here is let go: the loop waits for none of them again, even one that
  // the time woke before it looked and that never sees the stop itself (a
  // thread told to stop will not sleep here again). A thread that sees it
  // fail returns from its wait at once: it must not sleep on while the loop
  // joins it. Unset, it always holds.
  std::function<bool()> en_marcha;
  // Read on the loop's thread only: another thread is due to sleep here
  // (just started, it has not slept yet); the loop's wait waits for it too.
  std::function<bool()> acompanado;
  // Run on the loop's thread after each of its waits: a test's input.
  std::function<void()> al_esperar;

  // Times the loop gave up waiting for another thread (after `plazo` of
  // real time): a thread that stopped without being told to. Having given
  // up once, the loop waits for no other thread again, so a game with such
  // a thread runs on to its end, at real speed, and fails on this count.
  int atascos();
  std::chrono::milliseconds plazo{10000};

 private:
  bool en_marcha_() const { return !en_marcha || en_marcha(); }
  bool quietos() const;  // with m_ held: nobody due is awake or about to wake

  const std::thread::id bucle_;
  std::mutex m_;
  std::condition_variable movido_;  // the time moved
  std::condition_variable cambio_;  // another thread slept or woke
  uint64_t ahora_;
  std::multiset<uint64_t> fines_;         // when each sleeper is due
  std::set<std::thread::id> despiertos_;  // woken by the time, not asleep again yet
  uint64_t paradas_ = 0;                  // times the loop saw the stop: a sleeper's wake counts only
                                          // when none came while it slept
  bool solo_ = false;                     // given up on the others: the loop waits for none again
  int atascos_ = 0;
};

inline uint32_t RelojGuiado::ticks() {
  std::lock_guard<std::mutex> l(m_);
  return static_cast<uint32_t>(ahora_);
}

inline void RelojGuiado::esperar(uint32_t ms) {
  std::unique_lock<std::mutex> l(m_);
  if (suelto_) {
    ahora_ += ms;
    return;
  }
  const uint64_t fin = ahora_ + ms;
  const auto yo = fines_.insert(fin);
  dormido_.notify_all();
  movido_.wait(l, [&] { return ahora_ >= fin || suelto_; });
  fines_.erase(yo);
}

inline void RelojGuiado::avanzar(uint32_t ms) {
  std::lock_guard<std::mutex> l(m_);
  ahora_ += ms;
  movido_.notify_all();
}

inline int RelojGuiado::durmiendo_ya() const {
  return static_cast<int>(std::distance(fines_.upper_bound(ahora_), fines_.end()));
}

inline int RelojGuiado::durmiendo() {
  std::lock_guard<std::mutex> l(m_);
  return durmiendo_ya();
}

inline bool RelojGuiado::hasta_que_duerma(std::chrono::milliseconds plazo) {
  std::unique_lock<std::mutex> l(m_);
  return dormido_.wait_for(l, plazo, [&] { return durmiendo_ya() > 0; });
}

inline void RelojGuiado::soltar() {
  std::lock_guard<std::mutex> l(m_);
  if (!fines_.empty()) ahora_ = std::max(ahora_, *fines_.rbegin());
  suelto_ = true;
  movido_.notify_all();
}

inline RelojAcompasado::RelojAcompasado(uint32_t inicio)
    : bucle_(std::this_thread::get_id()), ahora_(inicio) {}

inline uint32_t RelojAcompasado::ticks() {
  std::lock_guard<std::mutex> l(m_);
  return static_cast<uint32_t>(ahora_);
}

inline bool RelojAcompasado::quietos() const {
  return despiertos_.empty() && (fines_.empty() || *fines_.begin() > ahora_);
}

inline void RelojAcompasado::esperar(uint32_t ms) {
  const auto yo = std::this_thread::get_id();
  if (yo == bucle_) {
    std::unique_lock<std::mutex> l(m_);
    auto listo = [&] {
      if (solo_) return true;
      // Told to stop, the others are on their way out and run beside the
      // loop, even one the time woke before it saw it was told: let go,
      // those awake now and those asleep alike.
      if (!en_marcha_()) {
        despiertos_.clear();  // those awake now: they may never sleep here again
        ++paradas_;           // those asleep, once the time wakes them
        return true;
      }
      if (!quietos()) return false;
      if (!acompanado || !acompanado()) return true;
      return !fines_.empty();  // the thread due here sleeps
    };
    // Wait for the others to be still, then move the time on to the next end
    // a sleeper is due at, as a real clock would pass it, and so on to the
    // end of this wait: each sleeper wakes at its own end, not later.
    const uint64_t fin = ahora_ + ms;
    for (;;) {
      const auto limite = std::chrono::steady_clock::now() + plazo;
      // The other thread's flag is not ours to be told of: look at it often.
      while (!listo()) {
        if (std::chrono::steady_clock::now() >= limite) {
          // Given up on for good: one thread that stopped keeping step is
          // a fault the count reports; waiting for it at every wait after
          // would only turn that failure into a hang.
          ++atascos_;
          solo_ = true;
          despiertos_.clear();
          break;
        }
        cambio_.wait_for(l, std::chrono::milliseconds(1));
      }
      if (ahora_ >= fin) break;
      // Past the ends already reached: a thread let go may not have left yet.
      const auto siguiente = fines_.upper_bound(ahora_);
      ahora_ = siguiente == fines_.end() ? fin : std::min(fin, *siguiente);
      movido_.notify_all();
    }
    l.unlock();
    if (al_esperar) al_esperar();
    return;
  }
  std::unique_lock<std::mutex> l(m_);
  despiertos_.erase(yo);
  const uint64_t fin = ahora_ + ms;
  const auto marca = fines_.insert(fin);
  const uint64_t paradas = paradas_;
  cambio_.notify_all();
  bool soltado = false;
  while (ahora_ < fin) {
    if (!en_marcha_()) {
      soltado = true;
      break;
    }
    movido_.wait_for(l, std::chrono::milliseconds(1));
  }
  fines_.erase(marca);
  // Woken by the time, it runs until its next wait and the loop waits for
  // it; let go (it saw the stop, or the loop saw it while it slept), it is
  // on its way out and runs beside the loop.
  if (!soltado && paradas == paradas_) despiertos_.insert(yo);
  cambio_.notify_all();
}

inline int RelojAcompasado::atascos() {
  std::lock_guard<std::mutex> l(m_);
  return atascos_;
}

}  // namespace brumelio::prueba
