/*
 * Renders one note at a time into a float buffer. Each public instrument first sizes `out`, either
 * from the note's duration or from a fixed drum length, and then fills it sample by sample with
 * the pieces from dsp.hpp: phases, filters, envelopes, the sine table and an Rng seeded from the
 * note's `semilla`, so the same note always renders the same samples. The helpers in the anonymous
 * namespaces are shared by several instruments: sample counts, bend glide, vibrato, edge fades, a
 * plucked string, two-operator FM and a cymbal generator. Layered voices render two buffers and
 * mix only over their overlap, so the first buffer's length stands. No state survives between
 * calls.
 */
#include "instrumentos.hpp"

#include <cmath>

namespace musica {

namespace {

// Negative durations clamp to zero, and the +1 keeps at least one sample, so both 0 s and -2 s
// give a one-sample buffer.
size_t muestras(double segundos) { return static_cast<size_t>(std::max(0.0, segundos) * SR) + 1; }

// Pitch at time t: the glide of `bend` semitones over the held part.
double tono(const NotaSint& n, double t) {
  // With no bend, this returns the pitch unchanged and skips the pow.
  if (n.bend == 0.0) return n.hz;
  // x ramps from 0 to 1 over the held part and stays at 1 after release; the 1e-3 floor avoids
  // dividing by a zero duration. For example, bend 2 at t = dur/2 gives hz·2^(1/12) ≈ 1.0595·hz.
  const double x = std::min(1.0, t / std::max(n.dur, 1e-3));
  return n.hz * std::pow(2.0, n.bend * x / 12.0);
}

// A gentle vibrato that fades in after `retardo` seconds.
double vibrato(double t, double retardo, double hz, double hondo) {
  if (t < retardo) return 1.0;
  const double entrada = std::min(1.0, (t - retardo) / 0.25);
  // sen takes cycles, so hz·(t−retardo) is the vibrato's phase; `hondo` is a fraction of pitch,
  // e.g. 0.004 gives ±0.4%, and depth ramps in linearly over 0.25 s.
  return 1.0 + hondo * entrada * sen(hz * (t - retardo));
}

// A fade to zero over the last `r` seconds of a buffer, and a fade-in over
// the first `a`: no note starts or ends with a step.
void bordes(std::vector<float>& out, double a, double r) {
  // Both fade lengths are capped at the buffer size; sample i is scaled by i/na, so the first
  // sample becomes zero.
  const size_t na = std::min(out.size(), muestras(a));
  for (size_t i = 0; i < na; ++i) out[i] *= static_cast<float>(i) / na;
  const size_t nr = std::min(out.size(), muestras(r));
  // Counts from the end, so the last sample is multiplied by 0; on short buffers the fade-in and
  // fade-out can overlap and both apply.
  for (size_t i = 0; i < nr; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / nr;
}

// Karplus-Strong string: a noise burst circulating in a tuned, damped loop.
// `brillo` 0..1 shapes the burst, `t60` is the ring time in seconds.
void cuerda(const NotaSint& n, std::vector<float>& out, double brillo, double t60, double sostener) {
  Rng rng(n.semilla);
  // The loop period in samples; the integer part becomes the delay line and the fraction goes to
  // the all-pass below.
  const double periodo = SR / n.hz;
  // floor(periodo − 0.6) leaves d in [0.1, 1.1), with 0.5 left for the averaging filter's
  // half-sample delay. For example, periodo 100.3 gives largo 99, d 0.8 and c ≈ 0.111.
  const int largo = std::max(2, static_cast<int>(std::floor(periodo - 0.5 - 0.1)));
  const double d = periodo - 0.5 - largo;  // the rest, from the all-pass
  const double c = (1.0 - d) / (1.0 + d);
  // The string's shape when let go: a triangle peaking at the plucking
  // point, roughened with a little filtered noise.
  std::vector<double> linea(largo);
  UnPolo forma;
  // The burst's lowpass cutoff runs from 200 Hz at brillo 0 to 9200 Hz at brillo 1.
  forma.ajustar(200.0 + brillo * 9000.0);
  // The peak sits mid-string at brillo 0 and moves to a tenth of the way along at brillo 1, never
  // closer than 2 samples.
  const double punto = std::max(2.0, largo * (0.5 - 0.4 * brillo));
  double media = 0;
  for (int i = 0; i < largo; ++i) {
    const double tri = i < punto ? i / punto : (largo - i) / (largo - punto);
    linea[i] = tri + 0.35 * forma.lp(rng.ruido());
    media += linea[i];
  }
  // The mean is removed so no DC offset circulates in the loop, then the burst is normalised to a
  // peak of 1; pico starts at 1e-9 so an all-zero line cannot divide by zero.
  media /= largo;
  double pico = 1e-9;
  for (double& v : linea) {
    v -= media;
    pico = std::max(pico, std::fabs(v));
  }
  for (double& v : linea) v /= pico;
  // The per-pass loop gain that reaches −60 dB (10^−3) after t60 seconds, i.e. after t60·hz
  // passes. For example, t60 1.6 at 220 Hz gives 10^(−3/352) ≈ 0.9806.
  const double g = std::pow(10.0, -3.0 / (t60 * n.hz));
  const double apagado = std::pow(10.0, -3.0 / (0.08 * n.hz));  // once released
  const double fin = n.dur * sostener;
  // Runs 0.12 s past the release point but never beyond t60.
  out.assign(muestras(std::min(fin + 0.12, t60)), 0.0f);
  int idx = 0;
  double previo = 0, ap_x = 0, ap_y = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    // The output is the value read before its slot is rewritten. The two-sample average is the
    // string's damping, the all-pass adds the fractional delay d, and the gain switches to the
    // faster `apagado` once t reaches `fin`.
    const double x = linea[idx];
    const double avg = 0.5 * (x + previo);
    previo = x;
    const double y = c * avg + ap_x - c * ap_y;
    ap_x = avg;
    ap_y = y;
    linea[idx] = y * (t < fin ? g : apagado);
    if (++idx == largo) idx = 0;
    out[i] = static_cast<float>(x);
  }
  bordes(out, 0.0015, 0.02);  // a pluck, not a click
}

// Two-operator FM with a decaying index: bells, electric piano, steel drum.
struct Fm {
  // razon is the modulator/carrier frequency ratio; the index is indice_fijo plus indice decaying
  // with indice_tau; tau is the amplitude decay and ataque a linear attack in seconds; release
  // applies after dur only when sigue_la_tecla; largo_max caps the length.
  double razon, indice, indice_tau, indice_fijo, tau, ataque, release;
  bool sigue_la_tecla;  // stops with the key, or rings out
  double largo_max;
};

void fm(const NotaSint& n, std::vector<float>& out, const Fm& p) {
  // A key-following voice lasts dur + release, capped at largo_max; a ringing voice always lasts
  // largo_max.
  const double largo = p.sigue_la_tecla ? std::min(n.dur + p.release, p.largo_max) : p.largo_max;
  out.assign(muestras(largo), 0.0f);
  Fase pc, pm;
  double env = 1.0, ind = 1.0;
  // Per-sample multipliers that give exponential decays with time constants tau and indice_tau.
  const double caida = std::exp(-1.0 / (p.tau * SR));
  const double caida_ind = std::exp(-1.0 / (p.indice_tau * SR));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double f = tono(n, t);
    pc.avanzar(f);
    pm.avanzar(f * p.razon);
    // Velocity scales the index from 0.6 to 1.0, so softer notes are also duller.
    const double indice = (p.indice_fijo + p.indice * ind) * (0.6 + 0.4 * n.vel);
    double a = env * std::min(1.0, t / p.ataque);
    if (p.sigue_la_tecla && t > n.dur) a *= std::max(0.0, 1.0 - (t - n.dur) / p.release);
    // The modulator term is divided by 2π because sen takes cycles while an FM index is in
    // radians.
    out[i] = static_cast<float>(a * sen(pc.p + indice * sen(pm.p) / DOS_PI));
    env *= caida;
    ind *= caida_ind;
  }
  bordes(out, 0.0, 0.01);
}

// White noise through the filter's band-pass output.
double ruido_filtrado(Svf& f, Rng& rng) { return f.paso(rng.ruido()).bp; }

}  // namespace

void marimba(const NotaSint& n, std::vector<float>& out) {
  // Decay shortens with pitch as 1/sqrt relative to 262 Hz, clamped to 0.12–0.7 s; for example,
  // 524 Hz gives 0.45·0.707 ≈ 0.32 s.
  const double tau = std::clamp(0.45 * std::sqrt(262.0 / n.hz), 0.12, 0.7);
  // Five time constants (about −43 dB) or 0.6 s past the key, whichever is shorter.
  out.assign(muestras(std::min(5.0 * tau, n.dur + 0.6)), 0.0f);
  Fase p1, p4, p10;
  double e1 = 1, e4 = 1, e10 = 1;
  // The modes at 3.99× and 9.2× decay in 0.22·tau and 12 ms, so the strike's overtones die first.
  const double k1 = std::exp(-1 / (tau * SR)), k4 = std::exp(-1 / (tau * 0.22 * SR)),
               k10 = std::exp(-1 / (0.012 * SR));
  const double brillo = 0.15 + 0.25 * n.vel;
  for (size_t i = 0; i < out.size(); ++i) {
    p1.avanzar(n.hz);
    p4.avanzar(n.hz * 3.99);
    p10.avanzar(n.hz * 9.2);
    const double s = e1 * sen(p1.p) + brillo * e4 * sen(p4.p) + 0.08 * e10 * sen(p10.p);
    out[i] = static_cast<float>(s * std::min(1.0, i / (0.0015 * SR)));
    e1 *= k1;
    e4 *= k4;
    e10 *= k10;
  }
  bordes(out, 0.0, 0.05);
}

// Brightness follows velocity; with sostener 1 the string is damped from the moment the key is
// released.
void punteo(const NotaSint& n, std::vector<float>& out) { cuerda(n, out, 0.35 + 0.4 * n.vel, 1.6, 1.0); }

void clave(const NotaSint& n, std::vector<float>& out) {
  std::vector<float> octava;
  NotaSint alta = n;
  alta.hz *= 2.0;
  // A different seed gives the octave string its own burst instead of a copy of the lower one's.
  alta.semilla += 7;
  cuerda(n, out, 0.6, 2.2, 1.0);
  cuerda(alta, octava, 0.5, 1.6, 1.0);
  // Mixed only where both buffers exist; `out` keeps the lower string's length.
  for (size_t i = 0; i < out.size() && i < octava.size(); ++i) out[i] = 0.7f * out[i] + 0.35f * octava[i];
}

void campana(const NotaSint& n, std::vector<float>& out) {
  // Ratio 3.5 gives inharmonic bell partials; sigue_la_tecla false means it rings the full 2.5 s
  // whatever the key length.
  fm(n, out, {3.5, 2.2, 0.5, 0.2, 0.9, 0.002, 0.3, false, 2.5});
}

void piano_electrico(const NotaSint& n, std::vector<float>& out) {
  std::vector<float> campanita;
  fm(n, out, {1.0, 1.6, 0.35, 0.25, 1.4, 0.003, 0.12, true, 3.0});
  NotaSint tine = n;
  tine.hz *= 7.0;
  // A short tine at 7× the pitch; it copies the note, bend included, and is mixed in scaled by
  // velocity.
  fm(tine, campanita, {1.0, 0.5, 0.05, 0.0, 0.06, 0.001, 0.05, true, 0.4});
  for (size_t i = 0; i < out.size() && i < campanita.size(); ++i) out[i] += 0.12f * n.vel * campanita[i];
}

void acero(const NotaSint& n, std::vector<float>& out) {
  // Rings 0.5 s past the key, capped at 1.6 s.
  out.assign(muestras(std::min(n.dur + 0.5, 1.6)), 0.0f);
  Fase p1, p2, p3, p4;
  double e1 = 1, e2 = 1, e3 = 1, e4 = 1;
  const double k1 = std::exp(-1 / (0.55 * SR)), k2 = std::exp(-1 / (0.3 * SR)),
               k3 = std::exp(-1 / (0.15 * SR)), k4 = std::exp(-1 / (0.02 * SR));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    p1.avanzar(n.hz);
    p2.avanzar(n.hz * 2.0);
    p3.avanzar(n.hz * 3.0);
    p4.avanzar(n.hz * 4.3);
    double s = e1 * sen(p1.p) + 0.55 * e2 * sen(p2.p) + 0.25 * e3 * sen(p3.p) + 0.3 * n.vel * e4 * sen(p4.p);
    s *= std::min(1.0, t / 0.002);
    // A 0.2 s linear fade that starts 0.3 s after release, ending exactly at the buffer's end
    // unless the 1.6 s cap cut it shorter.
    if (t > n.dur + 0.3) s *= std::max(0.0, 1.0 - (t - n.dur - 0.3) / 0.2);
    out[i] = static_cast<float>(0.6 * s);
    e1 *= k1;
    e2 *= k2;
    e3 *= k3;
    e4 *= k4;
  }
  bordes(out, 0.0, 0.01);
}

void flauta(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.05, 0.15, 0.85, 0.09};
  std::vector<float> nivel;
  // llenar sizes `nivel` to dur plus release, and `out` takes the same size, so nivel[i] is valid
  // for every i.
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Rng rng(n.semilla);
  Fase p;
  Svf aire;
  // Breath noise is band-passed around twice the pitch.
  aire.ajustar(n.hz * 2.0, 2.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    p.avanzar(tono(n, t) * vibrato(t, 0.18, 5.0, 0.004));
    const double s = sen(p.p) + 0.12 * sen(2 * p.p) + 0.04 * sen(3 * p.p);
    // Breath starts at 0.75 and settles to 0.25 with a 60 ms constant: the chiff of the attack.
    const double soplo = ruido_filtrado(aire, rng) * (0.25 + 0.5 * std::exp(-t / 0.06));
    out[i] = static_cast<float>(nivel[i] * (0.8 * s + 0.5 * soplo));
  }
}

void sierra_lead(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.006, 0.25, 0.7, 0.08};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a, b, sub;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double hz = tono(n, t) * vibrato(t, 0.22, 5.5, 0.005);
    // Two saws ±0.35% apart beat against each other; the square sub is an octave down.
    const double da = a.avanzar(hz * 1.0035), db = b.avanzar(hz / 1.0035), ds = sub.avanzar(hz * 0.5);
    // The filter is retuned every 8 samples to spare the tan. At vel 1, the cutoff falls from 4410
    // Hz toward 1810 Hz with a 0.18 s constant.
    if (i % 8 == 0) f.ajustar(900.0 + 2600.0 * n.vel * (0.35 + std::exp(-t / 0.18)), 1.1);
    const double s = 0.5 * (sierra(a.p, da) + sierra(b.p, db)) + 0.25 * pulso(sub.p, ds, 0.5);
    out[i] = static_cast<float>(0.55 * nivel[i] * f.paso(s).lp);
  }
}

void chip_lead(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.004, 0.12, 0.75, 0.05};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase p;
  UnPolo suave;
  suave.ajustar(5000.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double hz = tono(n, t) * vibrato(t, 0.2, 6.0, 0.006);
    const double dt = p.avanzar(hz);
    // The pulse width goes from 0.25 to 0.40 over 0.3 s; the 5 kHz one-pole then softens its
    // edges.
    const double ancho = 0.25 + 0.15 * std::min(1.0, t / 0.3);  // opens as it sounds
    out[i] = static_cast<float>(0.4 * nivel[i] * suave.lp(pulso(p.p, dt, ancho)));
  }
}

void metales(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.02, 0.3, 0.75, 0.12};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a, b, c;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double subida = 1.0 - 0.02 * std::exp(-t / 0.03);  // a small scoop up to pitch
    const double hz = tono(n, t) * subida * vibrato(t, 0.3, 5.0, 0.004);
    // Three saws at 0 and ±0.4% make a section rather than one player.
    const double da = a.avanzar(hz), db = b.avanzar(hz * 1.004), dc = c.avanzar(hz * 0.996);
    if (i % 8 == 0) {
      // The filter opens over 40 ms and then relaxes to 0.55 of its peak opening.
      const double abre = std::min(1.0, t / 0.04) * (0.55 + 0.45 * std::exp(-t / 0.25));
      f.ajustar(300.0 + 3200.0 * n.vel * abre, 0.9);
    }
    const double s = (sierra(a.p, da) + sierra(b.p, db) + sierra(c.p, dc)) / 3.0;
    out[i] = static_cast<float>(0.6 * nivel[i] * f.paso(s).lp);
  }
}

void organo(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.006, 0.1, 1.0, 0.05};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase p;
  // Pairs of {pitch multiple, weight}, as organ drawbars.
  const double tiradores[5][2] = {{0.5, 0.45}, {1.0, 1.0}, {2.0, 0.55}, {3.0, 0.3}, {4.0, 0.22}};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    p.avanzar(n.hz);
    double s = 0;
    for (const auto& tr : tiradores) s += tr[1] * sen(p.p * tr[0]);
    // A ±10% level wobble at 5.8 Hz; t in seconds passed to sen gives cycles, so 5.8 Hz.
    const double giro = 1.0 + 0.1 * sen(5.8 * t);  // a slow rotating speaker
    // A 2200 Hz key click that dies in about 4 ms.
    const double clic = 0.15 * std::exp(-t / 0.004) * sen(2200 * t);
    out[i] = static_cast<float>(0.33 * nivel[i] * (s * giro + clic));
  }
}

void colchon(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.45, 0.6, 0.8, 0.9};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a, b, c;
  Svf f;
  f.ajustar(1100.0, 0.7);
  // No call to tono, so a bend has no effect; dividing by 2.7 normalises the weights 1 + 1 + 0.7.
  for (size_t i = 0; i < out.size(); ++i) {
    const double da = a.avanzar(n.hz * 1.006), db = b.avanzar(n.hz / 1.006), dc = c.avanzar(n.hz);
    const double s = (sierra(a.p, da) + sierra(b.p, db) + 0.7 * pulso(c.p, dc, 0.5)) / 2.7;
    out[i] = static_cast<float>(0.6 * nivel[i] * f.paso(s).lp);
  }
}

void trompeta_sorda(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.025, 0.2, 0.8, 0.07};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a;
  Svf cuerpo, sordina;
  cuerpo.ajustar(1400.0, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double hz = tono(n, t) * (1.0 - 0.015 * std::exp(-t / 0.04)) * vibrato(t, 0.25, 5.2, 0.006);
    const double da = a.avanzar(hz);
    // A narrow (q 2.5) band-pass whose centre rises from 900 Hz to 900 + 900·vel over 60 ms, after
    // a fixed 1400 Hz body lowpass.
    if (i % 8 == 0) sordina.ajustar(900.0 + 900.0 * n.vel * std::min(1.0, t / 0.06), 2.5);
    const double s = cuerpo.paso(sierra(a.p, da)).lp;
    out[i] = static_cast<float>(0.9 * nivel[i] * sordina.paso(s).bp);
  }
}

void trombon(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.04, 0.4, 0.85, 0.25};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a, b;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double hz = tono(n, t) * vibrato(t, 0.3, 4.5, 0.012);
    const double da = a.avanzar(hz), db = b.avanzar(hz * 1.003);
    const double e = nivel[i];
    // The cutoff follows the envelope level, so the tone darkens as the note fades in release.
    if (i % 8 == 0) f.ajustar(250.0 + 1800.0 * e * n.vel, 1.3);  // brighter when louder
    const double s = 0.5 * (sierra(a.p, da) + sierra(b.p, db));
    out[i] = static_cast<float>(0.8 * e * f.paso(s).lp);
  }
}

void bajo_sintetico(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.004, 0.2, 0.65, 0.05};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase a, sub;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double da = a.avanzar(n.hz);
    sub.avanzar(n.hz);
    // A 70 ms filter sweep gives the pluck; the sine adds weight at the same pitch, and bend is
    // ignored.
    if (i % 8 == 0) f.ajustar(220.0 + 1300.0 * n.vel * std::exp(-t / 0.07), 1.2);
    const double s = 0.6 * sierra(a.p, da) + 0.6 * sen(sub.p);
    out[i] = static_cast<float>(0.75 * nivel[i] * f.paso(s).lp);
  }
}

void contrabajo(const NotaSint& n, std::vector<float>& out) {
  // The held part is capped at 1.2 s; the extra 0.06 s holds the linear fade below, which ends at
  // the buffer's end.
  out.assign(muestras(std::min(n.dur, 1.2) + 0.06), 0.0f);
  Fase p;
  const double tau = 0.55;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    // Starts 1% sharp and settles within about 20 ms.
    const double hz = n.hz * (1.0 + 0.01 * std::exp(-t / 0.02));  // the pluck pulls sharp
    p.avanzar(hz);
    const double s =
        sen(p.p) + 0.45 * std::exp(-t / 0.12) * sen(2 * p.p) + 0.18 * std::exp(-t / 0.05) * sen(3 * p.p);
    double a = std::min(1.0, t / 0.004) * std::exp(-t / tau);
    const double suelta = std::min(n.dur, 1.2);
    if (t > suelta) a *= std::max(0.0, 1.0 - (t - suelta) / 0.06);
    out[i] = static_cast<float>(0.8 * a * s);
  }
}

void bajo_chip(const NotaSint& n, std::vector<float>& out) {
  const Adsr env{0.003, 0.3, 0.85, 0.03};
  std::vector<float> nivel;
  env.llenar(nivel, n.dur);
  out.assign(nivel.size(), 0.0f);
  Fase p;
  for (size_t i = 0; i < out.size(); ++i) {
    p.avanzar(n.hz);
    // A triangle has no steps, so it needs no polyblep.
    out[i] = static_cast<float>(0.8 * nivel[i] * triangulo(p.p));
  }
}

// ---- drums ----

void bombo(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.45), 0.0f);
  Rng rng(n.semilla);
  Fase p;
  UnPolo golpe;
  golpe.ajustar(3000);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    // The pitch sweeps from 158 Hz down to 48 Hz with a 35 ms constant.
    p.avanzar(48.0 + 110.0 * std::exp(-t / 0.035));
    const double cuerpo = sen(p.p) * std::exp(-t / 0.28);
    // The click is noise lowpassed at 3 kHz that dies in 4 ms; the attack ramp is 0.8 ms.
    const double clic = golpe.lp(rng.ruido()) * std::exp(-t / 0.004);
    out[i] = static_cast<float>(std::min(1.0, t / 0.0008) * (cuerpo + 0.5 * clic));
  }
  bordes(out, 0.0, 0.05);
}

void caja(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.3), 0.0f);
  Rng rng(n.semilla);
  Fase a, b;
  Svf f;
  f.ajustar(3500, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    a.avanzar(185.0);
    b.avanzar(330.0);
    const double tono_caja = (0.6 * sen(a.p) + 0.35 * sen(b.p)) * std::exp(-t / 0.05);
    const auto r = f.paso(rng.ruido());
    // Band-pass plus high-pass noise at 3.5 kHz makes the snare wires, lasting longer than the
    // 185/330 Hz shell tones.
    const double bordon = (0.7 * r.bp + 0.4 * r.hp) * std::exp(-t / 0.11);
    out[i] = static_cast<float>(std::min(1.0, t / 0.0008) * (tono_caja + bordon));
  }
  bordes(out, 0.0, 0.04);
}

void escobilla(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.22), 0.0f);
  Rng rng(n.semilla);
  Svf f;
  f.ajustar(4500, 0.5);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.07);
    out[i] = static_cast<float>(0.7 * env * f.paso(rng.ruido()).bp);
  }
  bordes(out, 0.0, 0.03);
}

namespace {
// Six square waves at unrelated pitches: the metal of cymbals.
void metal(const NotaSint& n, std::vector<float>& out, double segundos, double tau, double corte,
           double ruido) {
  out.assign(muestras(segundos), 0.0f);
  Rng rng(n.semilla);
  const double f[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double p[6] = {0, 0.13, 0.31, 0.47, 0.61, 0.83};
  Svf hp;
  hp.ajustar(corte, 0.7);
  Svf hp2;
  hp2.ajustar(corte * 0.9, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    double s = 0;
    for (int k = 0; k < 6; ++k) {
      // Frequencies are scaled by 1.7, so the squares span about 349 to 1360 Hz; their start
      // phases differ so their edges do not line up.
      p[k] += f[k] * 1.7 / SR;
      p[k] -= std::floor(p[k]);
      s += p[k] < 0.5 ? 1.0 : -1.0;
    }
    // `ruido` is the fraction of white noise mixed in place of the squares.
    s = s / 6.0 * (1.0 - ruido) + rng.ruido() * ruido;
    const double env = std::min(1.0, t / 0.0008) * std::exp(-t / tau);
    // Two high-passes in cascade, at corte and 0.9·corte, steepen the cut below the metal.
    out[i] = static_cast<float>(env * hp2.paso(hp.paso(s).hp).hp);
  }
  // The tail fade is at most 0.05 s or 30% of the length; the 0.09 s hi-hat gets 0.027 s.
  bordes(out, 0.0, std::min(0.05, segundos * 0.3));
}
}  // namespace

void charles(const NotaSint& n, std::vector<float>& out) { metal(n, out, 0.09, 0.022, 7500, 0.4); }
void charles_abierto(const NotaSint& n, std::vector<float>& out) { metal(n, out, 0.5, 0.16, 6500, 0.4); }
void ride(const NotaSint& n, std::vector<float>& out) {
  metal(n, out, 0.9, 0.35, 5500, 0.25);
  std::vector<float> campana_ride;
  NotaSint c = n;
  // The bell is pinned at 2400 Hz, so the note's pitch is ignored.
  c.hz = 2400;
  fm(c, campana_ride, {1.41, 1.2, 0.1, 0.1, 0.25, 0.001, 0.05, false, 0.6});
  for (size_t i = 0; i < out.size() && i < campana_ride.size(); ++i)
    out[i] = 0.8f * out[i] + 0.18f * campana_ride[i];
}
void platillo(const NotaSint& n, std::vector<float>& out) { metal(n, out, 2.0, 0.55, 4500, 0.55); }

void palmas(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.3), 0.0f);
  Rng rng(n.semilla);
  Svf f;
  f.ajustar(1300, 1.4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    // Three quick hands, then the room.
    double env = 0;
    // Three claps 11 ms apart, each decaying in 4 ms; max rather than sum keeps overlaps from
    // stacking.
    for (double d : {0.0, 0.011, 0.022}) {
      if (t >= d) env = std::max(env, std::exp(-(t - d) / 0.004));
    }
    // From 30 ms on, a longer 90 ms tail at 0.8 stands in for the room.
    if (t >= 0.03) env = std::max(env, 0.8 * std::exp(-(t - 0.03) / 0.09));
    out[i] = static_cast<float>(1.6 * std::min(1.0, t / 0.0005) * env * f.paso(rng.ruido()).bp);
  }
  bordes(out, 0.0, 0.04);
}

void aro(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.06), 0.0f);
  Rng rng(n.semilla);
  Svf f;
  f.ajustar(2500, 3.0);
  Fase p;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    p.avanzar(1700);
    // A 1.7 kHz sine plus narrow (q 3) band-passed noise, all gone within about 60 ms.
    const double s = 0.6 * sen(p.p) + 0.8 * f.paso(rng.ruido()).bp;
    out[i] = static_cast<float>(std::min(1.0, t / 0.0005) * std::exp(-t / 0.009) * s);
  }
  bordes(out, 0.0, 0.01);
}

void maraca(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.09), 0.0f);
  Rng rng(n.semilla);
  Svf f;
  f.ajustar(6500, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.025);
    out[i] = static_cast<float>(0.9 * env * f.paso(rng.ruido()).bp);
  }
  bordes(out, 0.0, 0.02);
}

void tambor(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.5), 0.0f);
  Rng rng(n.semilla);
  Fase p;
  UnPolo golpe;
  golpe.ajustar(2000);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    // The pitch starts 1.5× high and falls to n.hz with a 40 ms constant.
    p.avanzar(n.hz * (1.0 + 0.5 * std::exp(-t / 0.04)));
    const double s = sen(p.p) * std::exp(-t / 0.2) + 0.3 * golpe.lp(rng.ruido()) * std::exp(-t / 0.01);
    out[i] = static_cast<float>(std::min(1.0, t / 0.001) * s);
  }
  bordes(out, 0.0, 0.05);
}

void bongo(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.25), 0.0f);
  Fase p;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    p.avanzar(n.hz * (1.0 + 0.12 * std::exp(-t / 0.015)));
    // The 2.7× overtone is inharmonic and fades in 20 ms, leaving the fundamental.
    const double s = sen(p.p) + 0.25 * sen(2.7 * p.p) * std::exp(-t / 0.02);
    out[i] = static_cast<float>(0.9 * std::min(1.0, t / 0.0007) * std::exp(-t / 0.07) * s);
  }
  bordes(out, 0.0, 0.03);
}

void cencerro(const NotaSint& n, std::vector<float>& out) {
  out.assign(muestras(0.35), 0.0f);
  Fase a, b;
  Svf f;
  f.ajustar(2600, 1.5);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double da = a.avanzar(587), db = b.avanzar(845);
    // Two squares at 587 and 845 Hz through a 2.6 kHz band-pass, with a fast and a slow decay
    // blended 0.7/0.3.
    const double s = pulso(a.p, da, 0.5) + pulso(b.p, db, 0.5);
    const double env = std::min(1.0, t / 0.0007) * (0.7 * std::exp(-t / 0.02) + 0.3 * std::exp(-t / 0.12));
    out[i] = static_cast<float>(0.5 * env * f.paso(s).bp);
  }
  bordes(out, 0.0, 0.04);
}

void timbal(const NotaSint& n, std::vector<float>& out) {
  // At least 1.2 s, longer for held notes; the pitch follows the bend through tono.
  out.assign(muestras(std::max(1.2, n.dur + 0.6)), 0.0f);
  Rng rng(n.semilla);
  Fase p1, p2, p3;
  UnPolo golpe;
  golpe.ajustar(900);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / SR;
    const double hz = tono(n, t);
    p1.avanzar(hz);
    p2.avanzar(hz * 1.5);
    p3.avanzar(hz * 1.98);
    const double s = sen(p1.p) * std::exp(-t / 0.6) + 0.5 * sen(p2.p) * std::exp(-t / 0.35) +
                     0.3 * sen(p3.p) * std::exp(-t / 0.25) +
                     0.4 * golpe.lp(rng.ruido()) * std::exp(-t / 0.03);
    out[i] = static_cast<float>(0.8 * std::min(1.0, t / 0.002) * s);
  }
  // A long 0.3 s fade so the low partials never stop abruptly.
  bordes(out, 0.0, 0.3);
}

}  // namespace musica
