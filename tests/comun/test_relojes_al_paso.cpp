#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "comun/limite.hpp"
#include "comun/relojes_al_paso.hpp"

namespace brumelio::prueba {
namespace {

// ---- the guided clock ----

// A sleeper wakes when the time reaches its end, not before, across the
// counter's wrap too; the test can tell when it sleeps.
TEST(RelojGuiado, LaEsperaDuraHastaQueElTiempoLlega) {
  for (uint32_t inicio : {0u, 0xFFFFFFFFu - 3}) {
    RelojGuiado r(inicio);
    EXPECT_EQ(r.ticks(), inicio);
    EXPECT_FALSE(r.hasta_que_duerma(std::chrono::milliseconds(1)));
    std::atomic<uint32_t> despierto{0};
    std::thread t([&] {
      r.esperar(10);
      despierto = r.ticks();
      r.esperar(0);  // no time: returns at once
      r.esperar(20);
    });
    ASSERT_TRUE(r.hasta_que_duerma());
    EXPECT_EQ(r.durmiendo(), 1);
    r.avanzar(9);
    EXPECT_EQ(r.durmiendo(), 1) << "woke before its end";
    r.avanzar(1);
    ASSERT_TRUE(r.hasta_que_duerma());  // now in its second wait
    EXPECT_EQ(despierto, inicio + 10);
    r.avanzar(25);  // past the end is fine
    t.join();
    EXPECT_EQ(r.durmiendo(), 0);
    EXPECT_EQ(r.ticks(), inicio + 35);
  }
}

// Let go, it wakes every sleeper at its end and then runs by itself.
TEST(RelojGuiado, SueltoNoDetieneANadie) {
  RelojGuiado r(100);
  std::thread t([&] { r.esperar(50); });
  ASSERT_TRUE(r.hasta_que_duerma());
  r.soltar();
  t.join();
  EXPECT_EQ(r.ticks(), 150u);
  r.esperar(7);
  EXPECT_EQ(r.ticks(), 157u);
  EXPECT_FALSE(r.hasta_que_duerma(std::chrono::milliseconds(1)));
}

// ---- the lockstep clock ----

// The guards these tests keep on real time. A thread the time woke, or one
// that saw the stop, goes as far as it can and sleeps or ends within
// milliseconds, even under the thread checker beside two busy loops on its
// cores (measured: at most 7 ms on two cores, 11 ms on one): a few seconds
// is far above that, and lets a broken guard fail in as much.
std::chrono::milliseconds poco() { return guarda(0.05); }
// A thread just started may take much longer on a busy machine: the loop
// waits this long for its first sleep.
std::chrono::milliseconds arranque() { return guarda(0.1); }

// Threads beside a lockstep clock's loop (the test's own thread), on one
// `Estado` they share with the test: the clock and all that they and its
// hooks touch. A fault must fail the test, neither hang it at a join nor
// crash it there. So a thread's end is waited for with a bound; and one
// still running when the test ends (a failure) is let go, its flags lowered
// by Estado::soltar() and the time moved on by the loop until it ends, and
// should even that not end it, left behind on the state it keeps a share of.
template <typename Estado>
class HilosAlPaso {
 public:
  HilosAlPaso() : e_(std::make_shared<Estado>()) {}  // the clock made on the loop's thread
  HilosAlPaso(const HilosAlPaso&) = delete;
  HilosAlPaso& operator=(const HilosAlPaso&) = delete;

  ~HilosAlPaso() {
    if (!todos_salieron()) {
      ADD_FAILURE() << "a thread beside the loop was still running at the test's end";
      e_->soltar();
      // One that will never sleep here again costs the loop one short wait.
      e_->r.plazo = std::chrono::milliseconds(10);
      for (const auto hasta = std::chrono::steady_clock::now() + poco();
           !todos_salieron() && std::chrono::steady_clock::now() < hasta;)
        e_->r.esperar(5);
    }
    for (auto& h : hilos_) {
      if (*h.salio)
        h.t.join();
      else
        h.t.detach();
    }
  }

  Estado& operator*() const { return *e_; }

  // Starts a thread running cuerpo(estado); the first is number 0.
  template <typename Cuerpo>
  void lanzar(Cuerpo cuerpo) {
    auto salio = std::make_shared<std::atomic<bool>>(false);
    std::thread t([e = e_, salio, cuerpo] {
      cuerpo(*e);
      *salio = true;
    });
    hilos_.push_back({std::move(t), std::move(salio)});
  }

  // Whether thread `i` has ended, having waited at most `plazo` of real time.
  bool salio(size_t i, std::chrono::milliseconds plazo) const {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (!*hilos_.at(i).salio && std::chrono::steady_clock::now() < hasta)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    return *hilos_.at(i).salio;
  }

 private:
  struct Hilo {
    std::thread t;
    std::shared_ptr<std::atomic<bool>> salio;
  };

  bool todos_salieron() const {
    return std::all_of(hilos_.begin(), hilos_.end(), [](const Hilo& h) { return h.salio->load(); });
  }

  std::shared_ptr<Estado> e_;
  std::vector<Hilo> hilos_;
};

// The loop moves the time; a thread beside it keeps in step: after each of
// the loop's waits the other thread has done exactly what the time allows,
// and sleeps.
TEST(RelojAcompasado, ElOtroHiloVaAlPasoDelBucle) {
  struct Estado {
    RelojAcompasado r{1000};
    std::atomic<bool> sigue{true};
    std::atomic<int> pasos{0}, esperas_del_bucle{0};
    bool recien = true;  // read on the loop's thread only
    void soltar() { sigue = false; }
  };
  HilosAlPaso<Estado> hilos;
  Estado& e = *hilos;
  RelojAcompasado& r = e.r;
  r.plazo = arranque();
  r.en_marcha = [&e] { return e.sigue.load(); };
  r.al_esperar = [&e] { ++e.esperas_del_bucle; };
  hilos.lanzar([](Estado& c) {
    while (c.sigue) {
      c.r.esperar(5);
      if (c.sigue) ++c.pasos;
    }
  });
  // Just started, the thread is due to sleep here before the loop goes on.
  r.acompanado = [&e] { return e.recien; };
  r.esperar(0);
  e.recien = false;
  r.plazo = poco();
  EXPECT_EQ(e.pasos, 0);
  EXPECT_EQ(r.ticks(), 1000u);
  r.esperar(16);  // wakes at 1005, 1010 and 1015; sleeps until 1020
  EXPECT_EQ(e.pasos, 3);
  r.esperar(4);  // 1020: one more
  EXPECT_EQ(e.pasos, 4);
  r.esperar(3);
  EXPECT_EQ(e.pasos, 4);
  EXPECT_EQ(e.esperas_del_bucle, 4);
  // Told to stop while asleep, it is let go without the time moving.
  e.sigue = false;
  ASSERT_TRUE(hilos.salio(0, poco()))
      << "told to stop while asleep, the thread slept on: joining it would hang";
  EXPECT_EQ(r.ticks(), 1023u);
  EXPECT_EQ(r.atascos(), 0);
}

// A thread that stops with the flag, that the time wakes before it has seen
// the stop or that the stop finds awake, is let go: it will not sleep here
// again, and the loop must not wait for it, then or later. It misses the
// stop in one of three ways: it sees it only from the loop's first look on
// (acompanado, where a whistle would read its flag), or never on this clock
// at all, or the stop falls while it is awake, woken by the time, and the
// loop waits for it to sleep again. The step that matters comes after: the
// flag raised again, the loop must wait for nobody, then for a second thread
// alone. The first is joined only at the end, so that the second cannot
// take its id and hide it, left behind as awake.
TEST(RelojAcompasado, UnHiloParadoQueDespiertaPorLaHoraNoDetieneAlBucle) {
  enum class Ve { desde_la_mirada, nunca, despierto };
  for (const Ve ve : {Ve::desde_la_mirada, Ve::nunca, Ve::despierto}) {
    SCOPED_TRACE(ve == Ve::nunca       ? "never sees the stop"
                 : ve == Ve::despierto ? "the stop falls while it is awake"
                                       : "sees the stop from the loop's look on");
    struct Paso {
      std::atomic<bool> sigue{true};  // the thread's own flag
      std::atomic<int> pasos{0};
    };
    struct Estado {
      RelojAcompasado r{1000};
      const std::thread::id bucle = std::this_thread::get_id();
      std::atomic<bool> sigue{true}, mirado{false};  // the clock reads `sigue`
      std::atomic<bool> parar_al_despertar{false};
      bool recien = true;  // read on the loop's thread only
      std::array<Paso, 2> hilo;
      void soltar() {
        sigue = false;
        mirado = true;
        for (Paso& p : hilo) p.sigue = false;
      }
    };
    HilosAlPaso<Estado> hilos;
    Estado& e = *hilos;
    RelojAcompasado& r = e.r;
    r.en_marcha = [&e, ve] {
      if (ve == Ve::nunca) return std::this_thread::get_id() != e.bucle || e.sigue.load();
      if (ve == Ve::despierto) return e.sigue.load();
      return e.sigue || !e.mirado;
    };
    // Each thread steps until its own flag falls. Told to, one lowers both
    // flags itself once the time has woken it.
    auto lanzar = [&hilos](size_t n) {
      hilos.lanzar([n](Estado& c) {
        Paso& p = c.hilo[n];
        while (p.sigue) {
          c.r.esperar(5);
          ++p.pasos;
          if (c.parar_al_despertar.exchange(false)) {
            c.sigue = false;
            p.sigue = false;
          }
        }
      });
    };
    lanzar(0);
    r.plazo = arranque();
    r.acompanado = [&e] { return e.recien; };
    r.esperar(0);  // until it sleeps, due at 1005
    e.recien = false;
    r.plazo = poco();
    if (ve == Ve::despierto) {
      e.parar_al_despertar = true;
    } else {
      e.sigue = false;
      e.hilo[0].sigue = false;
    }
    r.acompanado = [&e] {
      e.mirado = true;
      return false;
    };
    r.esperar(10);  // the time wakes it at 1005; it stops, beside the loop
    ASSERT_TRUE(hilos.salio(0, poco())) << "the first thread never ended";
    EXPECT_EQ(e.hilo[0].pasos, 1);

    // The flag raised again: nobody sleeps here or is awake.
    e.sigue = true;
    e.mirado = false;
    r.acompanado = nullptr;
    r.esperar(0);
    EXPECT_EQ(r.atascos(), 0) << "the loop waited for the first thread, which had stopped";
    lanzar(1);
    e.recien = true;
    r.plazo = arranque();
    r.acompanado = [&e] { return e.recien; };
    r.esperar(0);  // until the second sleeps, due at 1015
    e.recien = false;
    r.plazo = poco();
    r.acompanado = nullptr;
    r.esperar(10);  // wakes it at 1015 and 1020, each time until it sleeps again
    EXPECT_EQ(e.hilo[1].pasos, 2);
    EXPECT_EQ(r.ticks(), 1020u);
    EXPECT_EQ(r.atascos(), 0) << "the loop gave up on the second thread";
    // Told to stop in turn, the second is let go and ends when the time
    // wakes it.
    e.sigue = false;
    e.mirado = true;
    e.hilo[1].sigue = false;
    r.esperar(10);
    EXPECT_TRUE(hilos.salio(1, poco())) << "the second thread never ended";
  }
}

// A thread that sees the stop itself while it sleeps leaves at once, and is
// nobody the loop waits for: not even when the flag is raised again before
// the loop's next wait, as the whistle's restart does (flag down, the thread
// joined, flag up, all within one frame). The loop's next wait must then go
// through at once, rather than wait out its give-up time for a thread that
// has ended and run unsynchronised from then on; and a new thread keeps in
// step as the first did.
TEST(RelojAcompasado, UnHiloQueVeLaParadaDormidoNoCuentaCuandoSeVuelveAMarchar) {
  struct Estado {
    RelojAcompasado r{1000};
    std::atomic<bool> sigue{true};
    std::atomic<int> pasos{0};
    bool recien = true;  // read on the loop's thread only
    void soltar() { sigue = false; }
  };
  HilosAlPaso<Estado> hilos;
  Estado& e = *hilos;
  RelojAcompasado& r = e.r;
  r.en_marcha = [&e] { return e.sigue.load(); };
  // Started, a thread is waited for until it first sleeps here.
  auto lanzar = [&] {
    hilos.lanzar([](Estado& c) {
      while (c.sigue) {
        c.r.esperar(5);
        if (c.sigue) ++c.pasos;
      }
    });
    e.recien = true;
    r.plazo = arranque();
    r.acompanado = [&e] { return e.recien; };
    r.esperar(0);
    e.recien = false;
    r.acompanado = nullptr;
    r.plazo = poco();
  };
  lanzar();  // asleep until 1005
  e.sigue = false;
  ASSERT_TRUE(hilos.salio(0, poco())) << "told to stop while asleep, the thread slept on";
  e.sigue = true;
  r.esperar(16);
  EXPECT_EQ(r.atascos(), 0) << "the loop waited for a thread that had seen the stop and ended";
  EXPECT_EQ(r.ticks(), 1016u);
  EXPECT_EQ(e.pasos, 0);

  lanzar();       // asleep until 1021
  r.esperar(10);  // wakes it at 1021 and 1026, each time until it sleeps again
  EXPECT_EQ(e.pasos, 2);
  EXPECT_EQ(r.atascos(), 0) << "the loop gave up on the new thread";
  e.sigue = false;
  EXPECT_TRUE(hilos.salio(1, poco())) << "the new thread never ended";
}

// A thread that wakes and never sleeps again holds the loop only so long.
// The thread is first waited for until it sleeps, however long a busy
// machine takes to start it (given up on there, it would sleep after the
// time had moved, on an end nobody brings); only then is the bound made
// short, for the wait whose giving up is the point.
TEST(RelojAcompasado, UnHiloQueNoVuelveADormirNoCuelgaElBucle) {
  struct Estado {
    RelojAcompasado r;
    std::atomic<bool> salio{false};
    void soltar() {}
  };
  HilosAlPaso<Estado> hilos;
  Estado& e = *hilos;
  RelojAcompasado& r = e.r;
  r.plazo = arranque();
  hilos.lanzar([](Estado& c) {
    c.r.esperar(10);
    c.salio = true;
  });
  r.acompanado = [&e] { return !e.salio; };
  r.esperar(0);  // until it sleeps
  EXPECT_EQ(r.atascos(), 0) << "the thread never slept";
  r.acompanado = nullptr;
  r.plazo = std::chrono::milliseconds(20);
  r.esperar(10);
  ASSERT_TRUE(hilos.salio(0, poco())) << "the thread the time woke never ended";
  EXPECT_EQ(r.atascos(), 1);
}

}  // namespace
}  // namespace brumelio::prueba
