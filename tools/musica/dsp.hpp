#pragma once
// Small signal-processing pieces of the music generator: a seeded random
// sequence, band-limited oscillators, filters, envelopes, echo and reverb.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/senal.hpp"

namespace musica {

// The game's own sample rate and pi.
using brumelio::DOS_PI;
using brumelio::PI;
using brumelio::SR;

// Its own random sequence (xorshift64*), so every build writes the same files.
class Rng {
 public:
  explicit Rng(uint64_t semilla) : s_(semilla * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t siguiente() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
  }
  double real() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }  // [0, 1)
  double ruido() { return 2.0 * real() - 1.0; }                                 // [-1, 1)

 private:
  uint64_t s_;
};

// sin(2 pi x) from a table: the synthesiser's sines, much cheaper than
// std::sin and within 1e-6 of it.
class TablaSeno {
 public:
  static constexpr int N = 4096;
  TablaSeno() {
    for (int i = 0; i <= N; ++i) t_[i] = std::sin(DOS_PI * i / N);
  }
  double operator()(double ciclos) const {
    double x = (ciclos - std::floor(ciclos)) * N;
    const int i = static_cast<int>(x);
    x -= i;
    return t_[i] + (t_[i + 1] - t_[i]) * x;
  }

 private:
  double t_[N + 1];
};
inline const TablaSeno sen;

inline double midi_a_hz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

// Removes most of the aliasing of a naive step at phase 0 (t, dt in cycles).
inline double polyblep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A phase in cycles, advanced by a frequency per sample.
struct Fase {
  double p = 0.0;
  double avanzar(double hz) {
    const double dt = hz / SR;
    p += dt;
    p -= std::floor(p);
    return dt;
  }
};

inline double sierra(double p, double dt) { return 2.0 * p - 1.0 - polyblep(p, dt); }

inline double pulso(double p, double dt, double ancho) {
  double q = p + 1.0 - ancho;
  q -= std::floor(q);
  return (p < ancho ? 1.0 : -1.0) + polyblep(p, dt) - polyblep(q, dt);
}

inline double triangulo(double p) { return 4.0 * std::fabs(p - 0.5) - 1.0; }

// State-variable filter (trapezoidal), stable under fast cutoff changes.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void ajustar(double fc, double q) {
    fc = std::clamp(fc, 10.0, SR * 0.45);
    const double g = std::tan(PI * fc / SR);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  struct Salida {
    double lp, bp, hp;
  };
  Salida paso(double v0) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, v0 - k * v1 - v2};
  }
};

struct UnPolo {
  double z = 0, a = 0;
  void ajustar(double fc) { a = std::exp(-DOS_PI * fc / SR); }
  double lp(double x) { return z = x * (1.0 - a) + z * a; }
  double hp(double x) { return x - lp(x); }
};

// Attack, decay to a sustain level, release once the gate closes. The
// release is a straight line to exactly zero, so a note never ends in a step.
struct Adsr {
  double a, d, s, r;  // seconds, seconds (time constant), level, seconds

  double largo(double gate) const { return gate + r; }

  // The whole envelope of a note, sample by sample, without an exp per sample.
  void llenar(std::vector<float>& env, double gate) const {
    const size_t n = static_cast<size_t>(largo(gate) * SR) + 1;
    env.resize(n);
    const size_t ng = static_cast<size_t>(gate * SR);
    const double k = std::exp(-1.0 / (d * SR));
    double e = 1.0, v = 0.0, al_soltar = 0.0;
    for (size_t i = 0; i < n; ++i) {
      if (i < ng) {
        if (i < a * SR) {
          v = i / (a * SR);
        } else {
          v = s + (1.0 - s) * e;
          e *= k;
        }
        al_soltar = v;
      } else {
        v = al_soltar * std::max(0.0, 1.0 - (i - ng) / (r * SR));
      }
      env[i] = static_cast<float>(v);
    }
  }
};

// The classic reverberator: eight damped combs and four all-passes per side.
class Reverb {
 public:
  Reverb(double sala, double amortiguado) {
    const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int pasos[4] = {556, 441, 341, 225};
    for (int lado = 0; lado < 2; ++lado) {
      const int extra = lado * 23;  // the right side a little longer: width
      for (int i = 0; i < 8; ++i) comb_[lado][i].b.assign(combs[i] + extra, 0.0f);
      for (int i = 0; i < 4; ++i) ap_[lado][i].b.assign(pasos[i] + extra, 0.0f);
    }
    fb_ = static_cast<float>(0.7 + 0.28 * sala);
    amort_ = static_cast<float>(amortiguado);
  }
  void paso(float x, float& l, float& r) {
    x *= 0.015f;
    l = lado(0, x);
    r = lado(1, x);
  }

 private:
  struct Comb {
    std::vector<float> b;
    size_t i = 0;
    float f = 0;
  };
  struct Ap {
    std::vector<float> b;
    size_t i = 0;
  };
  float lado(int s, float x) {
    float out = 0;
    for (Comb& c : comb_[s]) {
      const float y = c.b[c.i];
      c.f = y * (1 - amort_) + c.f * amort_;
      c.b[c.i] = x + c.f * fb_;
      if (++c.i == c.b.size()) c.i = 0;
      out += y;
    }
    for (Ap& a : ap_[s]) {
      const float y = a.b[a.i];
      a.b[a.i] = out + y * 0.5f;
      if (++a.i == a.b.size()) a.i = 0;
      out = y - out;
    }
    return out;
  }
  Comb comb_[2][8];
  Ap ap_[2][4];
  float fb_, amort_;
};

}  // namespace musica
