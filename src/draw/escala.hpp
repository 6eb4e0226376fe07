#pragma once
// Smooth scaling of whole frames, shared among a team of worker threads.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace brumelio::dib {

// A fixed team of worker threads. The workers start on the first `run` that
// needs them and wait, asleep, until the team is destroyed.
class Pool {
 public:
  // `threads` counts the caller too: 1 runs everything on the caller.
  explicit Pool(int threads);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  int size() const { return hilos_; }

  // Runs fn(ctx, task, thread) for every task 0..tasks-1 on the caller and
  // the workers (thread 0 is the caller); returns when all are done.
  using Tarea = void (*)(void* ctx, int task, int thread);
  void run(int tasks, Tarea fn, void* ctx);

 private:
  void trabajador(int indice);
  void repartir(int indice);

  int hilos_;
  std::vector<std::thread> equipo_;
  std::mutex m_;
  std::condition_variable cv_orden_, cv_fin_;
  uint64_t turno_ = 0;  // bumped for every run
  bool parar_ = false;
  int ocupados_ = 0;  // workers still inside the current run
  Tarea fn_ = nullptr;
  void* ctx_ = nullptr;
  int tareas_ = 0;
  std::atomic<int> siguiente_{0};
};

// Bilinear scaler for frames: the same filter as dib::scale, with the rows
// shared among a Pool and every buffer kept between calls, so a frame of a
// size already seen allocates nothing.
class Scaler {
 public:
  // threads 0: the machine's cores, at most 8.
  explicit Scaler(int threads = 0);
  ~Scaler();

  // Smooth-scale `src` to to.w x to.h and write it with its top-left corner
  // at (to.x, to.y) on `dst`, clipped, replacing the pixels there: alpha is
  // kept when both surfaces have it, made 255 on an alpha target of an opaque
  // source, dropped on an opaque target. Both surfaces are of the layer's
  // two kinds and distinct.
  struct Job {
    const SDL_Surface* src;
    SDL_Surface* dst;
    SDL_Rect to;
  };
  void run(std::span<const Job> jobs);
  void scale_onto(const SDL_Surface* src, SDL_Surface* dst, SDL_Rect to) {
    const Job j{src, dst, to};
    run({&j, 1});
  }

  struct Plan;  // inside escala.cpp

 private:
  Pool pool_;
  std::vector<Plan> planes_;
  struct Trozo {
    int plan, fila0, fila1;
  };
  std::vector<Trozo> enteros_;  // the visible rows of each picture
  std::vector<Trozo> trozos_;   // the same rows cut into pieces for the threads
  std::vector<std::vector<int16_t>> memoria_;  // per thread: two filtered rows
  static void tarea(void* ctx, int trozo, int hilo);
};

}  // namespace brumelio::dib
