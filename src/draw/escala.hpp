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

#include "draw/color.hpp"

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

  // Ends and joins the workers; the next run that needs them starts them
  // again. Not while a run is going on.
  void stop();

  // Runs fn(ctx, task, thread) for every task 0..tasks-1 on the caller and
  // the workers (thread 0 is the caller); returns when all are done. A
  // worker that wakes late finds the tasks taken and goes back to sleep: the
  // caller waits for the tasks, never for a worker.
  using Tarea = void (*)(void* ctx, int task, int thread);
  void run(int tasks, Tarea fn, void* ctx);

 private:
  void trabajador(int indice, uint32_t visto);
  // Takes and runs the tasks of run `turno` until none are left.
  void repartir(uint32_t turno, Tarea fn, void* ctx, int tareas, int indice);

  int hilos_;
  std::vector<std::thread> equipo_;
  std::mutex m_;
  std::condition_variable cv_orden_, cv_fin_;
  bool parar_ = false;
  uint32_t turno_ = 0;  // the current run, bumped by each one
  Tarea fn_ = nullptr;
  void* ctx_ = nullptr;
  int tareas_ = 0;
  // The current run in the high half, its next task in the low half, so a
  // worker still holding an old run cannot take a task of a new one.
  std::atomic<uint64_t> siguiente_{0};
  std::atomic<int> hechas_{0};  // tasks of the current run finished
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
  // source, dropped on an opaque target. Surfaces of the layer's two kinds;
  // a job's source is not its target.
  struct Job {
    const SDL_Surface* src;
    SDL_Surface* dst;
    SDL_Rect to;
  };
  void run(std::span<const Job> jobs);
  // As run, and every pixel of the jobs' one common target that no job
  // covers becomes `fondo` (at most 8 jobs): a letterboxed frame in one pass.
  void run(std::span<const Job> jobs, Color fondo);

  // Ends the worker threads (the shutdown path does, before the media layer
  // closes); the next run starts them again.
  void stop() { pool_.stop(); }

  void scale_onto(const SDL_Surface* src, SDL_Surface* dst, SDL_Rect to) {
    const Job j{src, dst, to};
    run({&j, 1});
  }

  struct Plan;  // inside escala.cpp

 private:
  void ejecutar(std::span<const Job> jobs, const Color* fondo);
  static void tarea(void* ctx, int trozo, int hilo);

  Pool pool_;
  std::vector<Plan> planes_;
  // A piece of work: rows fila0..fila1-1 of a plan's picture, or of the
  // target's background when plan is -1.
  struct Trozo {
    int plan, fila0, fila1;
  };
  std::vector<Trozo> trozos_;
  int n_planes_ = 0;  // plans in use by the current run
  SDL_Surface* fondo_dst_ = nullptr;
  uint32_t fondo_ = 0;                          // the background pixel word, if any
  std::vector<std::vector<uint32_t>> memoria_;  // per thread: two filtered rows
};

}  // namespace brumelio::dib
