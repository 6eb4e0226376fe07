#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "audio/efectos.hpp"
#include "audio_abierto.hpp"
#include "base/azar.hpp"
#include "comun/limite.hpp"

namespace brumelio {
namespace {

// A noise source that gives r = 0.5 (u = 0) except where told.
FuenteAzar silencio_salvo(std::vector<std::pair<int, double>> excepciones = {}) {
  auto i = std::make_shared<int>(0);
  return [i, excepciones] {
    const int k = (*i)++;
    for (auto [donde, r] : excepciones) {
      if (donde == k) return r;
    }
    return 0.5;
  };
}

int pico(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(Efectos, LongitudesYSoloUnCanalDeSenal) {
  Azar azar(7);
  // One draw per noise sample, plus the burp's phase, and nothing else: the
  // effects made at start-up leave the shared generator where they should.
  struct Caso {
    const char* nombre;
    size_t muestras;
    int sorteos;
  } casos[] = {{"canica", 7938, 0},
               {"metal", 5292, 5292},
               {"eructo", 52920, 52921},
               {"pum", 7938, 7938},
               {"vida_extra", 7938, 0}};
  for (const Caso& c : casos) {
    int sorteos = 0;
    auto s = muestras_por_nombre(c.nombre, [&] {
      ++sorteos;
      return azar.real();
    });
    ASSERT_TRUE(s.has_value()) << c.nombre;
    EXPECT_EQ(s->size(), c.muestras) << c.nombre;
    EXPECT_EQ(sorteos, c.sorteos) << c.nombre;
  }
  EXPECT_FALSE(muestras_por_nombre("silbido", fuente_de(azar)).has_value());
}

TEST(Efectos, CanicaSinNormalizarYTruncada) {
  const std::vector<int16_t> s = muestras_canica();
  const std::vector<int16_t> primeras(s.begin(), s.begin() + 5);
  EXPECT_EQ(primeras, (std::vector<int16_t>{0, 6661, 12966, 18584, 23225}));
  const auto mayor =
      std::max_element(s.begin(), s.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_EQ(*mayor, 29374);
  EXPECT_EQ(mayor - s.begin(), 7);
  EXPECT_EQ(s.back(), -1393);  // -1393.78 toward zero, not rounded
  EXPECT_EQ(s, muestras_canica());
}

TEST(Efectos, VidaExtraNuncaLlegaA30000) {
  const std::vector<int16_t> s = muestras_vida_extra();
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 2992);
  EXPECT_EQ(s[2], 5954);
  EXPECT_EQ(pico(s), 29999);
  EXPECT_EQ(s, muestras_vida_extra());
}

TEST(Efectos, LosRuidososLleganJustoAFondoDeEscala) {
  const std::function<std::vector<int16_t>(const FuenteAzar&)> ruidosos[] = {muestras_metal, muestras_eructo,
                                                                             muestras_pum};
  // Whatever the noise: a few fixed seeds stand for the game's own.
  for (const uint64_t semilla : {1u, 7u, 2026u}) {
    SCOPED_TRACE("seed " + std::to_string(semilla));
    Azar azar(semilla);
    for (const auto& generar : ruidosos) {
      EXPECT_EQ(pico(generar(fuente_de(azar))), 32767);
      EXPECT_EQ(pico(generar(silencio_salvo())), 32767);
      // The noise makes two syntheses differ; their length stays.
      const auto a = generar(fuente_de(azar));
      const auto b = generar(fuente_de(azar));
      EXPECT_NE(a, b);
      EXPECT_EQ(a.size(), b.size());
    }
  }
}

// One noise value changed at sample k shows where the echo puts its copy.
// The change is too small to move the peak, so the two syntheses share their
// normalisation and differ only at k and k + delay.
struct Eco {
  const char* nombre;
  std::function<std::vector<int16_t>(const FuenteAzar&)> generar;
  int k;
  int retardo;
  double razon;  // of the difference at k + delay to that at k
};

TEST(Efectos, EcoEnSuSitioYConSuGanancia) {
  const Eco ecos[] = {
      {"pum", muestras_pum, 5000, 2646, 0.35},
      // The envelope comes after the echo: the copy is also damped by the
      // envelope's fall over the delay.
      {"eructo", muestras_eructo, 10000, 3969, 0.45 * std::exp(-1.8 * 3969 / 44100.0)},
  };
  for (const Eco& e : ecos) {
    const auto base = e.generar(silencio_salvo());
    const auto con = e.generar(silencio_salvo({{e.k, 0.0}}));
    ASSERT_EQ(base.size(), con.size());
    std::vector<int> cambios;
    for (size_t i = 0; i < base.size(); ++i) {
      if (std::abs(con[i] - base[i]) > 2) cambios.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(cambios, (std::vector<int>{e.k, e.k + e.retardo})) << e.nombre;
    const double d0 = con[e.k] - base[e.k];
    const double d1 = con[e.k + e.retardo] - base[e.k + e.retardo];
    EXPECT_NEAR(d1 / d0, e.razon, 0.01) << e.nombre;
  }
}

TEST(Efectos, ElEructoTomaLaFaseDespuesDelRuido) {
  // Only the draw after the 52920 noise values moves the tremolo.
  const auto base = muestras_eructo(silencio_salvo());
  const auto otra_fase = muestras_eructo(silencio_salvo({{MUESTRAS_ERUCTO, 0.9}}));
  EXPECT_NE(base, otra_fase);
  EXPECT_EQ(base, muestras_eructo(silencio_salvo({{MUESTRAS_ERUCTO + 1, 0.9}})));
}

// Without noise the clicked effects are a pure damped tone after the click:
// the click's last non-zero sample is the one before `fin`.
TEST(Efectos, ElClicAcabaDondeDebe) {
  constexpr double dos_pi = 2 * std::numbers::pi;
  struct Caso {
    const char* nombre;
    std::vector<int16_t> s;
    int fin;
    std::function<double(double)> tono;
  } casos[] = {
      {"metal", muestras_metal(silencio_salvo()), 199,
       [&](double t) { return std::sin(dos_pi * 2500 * t) * std::exp(-25 * t); }},
      {"pum", muestras_pum(silencio_salvo()), 149,
       [&](double t) { return std::sin(dos_pi * (180 - 120 * t) * t) * std::exp(-10 * t); }},
  };
  for (const Caso& c : casos) {
    // The scale of the tone part, fitted past the click.
    double st = 0, tt = 0;
    for (int i = c.fin + 10; i < 2000; ++i) {
      st += c.s[i] * c.tono(i / 44100.0);
      tt += c.tono(i / 44100.0) * c.tono(i / 44100.0);
    }
    const double k = st / tt;
    for (int i = c.fin; i < 2000; ++i) {
      EXPECT_NEAR(c.s[i], k * c.tono(i / 44100.0), 2.0) << c.nombre << " sample " << i;
    }
    EXPECT_GT(c.s[c.fin - 1] - k * c.tono((c.fin - 1) / 44100.0), 50.0) << c.nombre;
  }
}

TEST(Efectos, PiezasDeConstruccion) {
  const std::vector<double> r = rampa(200, 300);
  EXPECT_EQ(r[0], 1.0);
  EXPECT_NEAR(r[198], 1.0 / 199, 1e-15);
  EXPECT_EQ(r[199], 0.0);
  EXPECT_EQ(r[299], 0.0);

  std::vector<double> w(10, 0.0);
  w[0] = 1.0;
  w[8] = 1.0;
  aplicar_eco(w, 3, 0.5);
  EXPECT_EQ(w, (std::vector<double>{1, 0, 0, 0.5, 0, 0, 0, 0, 1, 0}));  // no feedback, tail dropped

  std::vector<double> v{0.25, -0.5, 0.1};
  normalizar_pico(v);
  EXPECT_EQ(v, (std::vector<double>{0.5, -1.0, 0.2}));
  EXPECT_EQ(a_16_bits({-2.7 / 100, 2.7 / 100, 1.0, -1.0}, 100.0), (std::vector<int16_t>{-2, 2, 100, -100}));
}

using EfectosConAudio = ConAudio;

TEST_F(EfectosConAudio, LosChunksLlevanLaMismaMuestraEnCadaCanal) {
  struct Caso {
    Sonido (*generar)(EstadoJuego&);
    Uint32 frames;
  } casos[] = {{generar_sonido_canica, 7938},
               {generar_sonido_metal, 5292},
               {generar_sonido_eructo, 52920},
               {generar_sonido_pum, 7938},
               {generar_sonido_vida_extra, 7938}};
  for (const Caso& c : casos) {
    Sonido s = c.generar(juego);
    ASSERT_TRUE(s);
    ASSERT_EQ(s.get()->alen, c.frames * 4);
    const auto* m = reinterpret_cast<const int16_t*>(s.get()->abuf);
    for (Uint32 i = 0; i < c.frames; ++i) ASSERT_EQ(m[2 * i], m[2 * i + 1]) << "frame " << i;
    EXPECT_EQ(s.get()->volume, MIX_MAX_VOLUME);
  }
  Sonido canica = generar_sonido_canica(juego);
  const auto* m = reinterpret_cast<const int16_t*>(canica.get()->abuf);
  EXPECT_EQ(std::vector<int16_t>(m, m + 2 * 7938), frames_estereo(muestras_canica()));
}

// The three noisy effects written out once more from their formulas, slowly
// and apart from the game's building blocks, drawing their noise (u = 2r - 1,
// one per sample, all first) and the burp's phase from `azar`.
namespace formula {

constexpr double DOS_PI = 2 * std::numbers::pi;
constexpr int TASA = 44100;

std::vector<double> ruido(Azar& azar, int n) {
  std::vector<double> u;
  for (int i = 0; i < n; ++i) u.push_back(2 * azar.real() - 1);
  return u;
}

// 1 at sample 0 down to exactly 0 at sample k - 1, then 0.
double rampa(int i, int k) { return i < k ? 1.0 - double(i) / (k - 1) : 0.0; }

// One repeat, `d` samples later, of the values from before it.
std::vector<double> eco(const std::vector<double>& w, int d, double g) {
  std::vector<double> r = w;
  for (size_t i = d; i < w.size(); ++i) r[i] = w[i] + g * w[i - d];
  return r;
}

// Loudest sample to +-1, times 32767, truncated toward zero.
std::vector<int16_t> a_muestras(const std::vector<double>& w) {
  double pico = 0;
  for (double v : w) pico = std::max(pico, std::abs(v));
  std::vector<int16_t> r;
  for (double v : w) r.push_back(static_cast<int16_t>(std::trunc(v / pico * 32767)));
  return r;
}

std::vector<int16_t> metal(Azar& azar) {
  const int n = 5292;
  const auto u = ruido(azar, n);
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / TASA;
    const double tone = std::sin(DOS_PI * 2500 * t) * std::exp(-25 * t);
    const double noise = u[i] * std::exp(-35 * t) * 0.4;
    const double click = 0.8 * rampa(i, 200);
    w[i] = 0.6 * tone + 0.5 * noise + click;
  }
  return a_muestras(w);
}

std::vector<int16_t> eructo(Azar& azar) {
  const int n = 52920;
  const auto u = ruido(azar, n);
  const double fase = azar.real();  // radians as drawn
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / TASA;
    const double freq = 60 + 20 * std::sin(DOS_PI * 3 * t) + 10 * std::sin(DOS_PI * 7 * t);
    const double dist = std::tanh(3.5 * std::sin(DOS_PI * freq * t));
    const double mod = 1 + 0.4 * std::sin(DOS_PI * 1.2 * t + fase);
    w[i] = dist * mod + 0.35 * u[i] * std::exp(-3 * t);
  }
  w = eco(w, 3969, 0.45);
  for (int i = 0; i < n; ++i) w[i] *= std::exp(-1.8 * i / TASA);
  return a_muestras(w);
}

std::vector<int16_t> pum(Azar& azar) {
  const int n = 7938;
  const auto u = ruido(azar, n);
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / TASA;
    const double boom = std::sin(DOS_PI * (180 - 120 * t) * t) * std::exp(-10 * t);
    w[i] = 0.55 * u[i] * std::exp(-8 * t) + 0.45 * boom + 0.35 * rampa(i, 150);
  }
  return a_muestras(eco(w, 2646, 0.35));
}

}  // namespace formula

// The chunks made from the shared generator, seeded, sample for sample as the
// formulas give them (a last-bit difference of the maths routines may move a
// truncated sample by one step), and the generator left where the formulas'
// draws leave it.
TEST_F(EfectosConAudio, LosRuidososMuestraAMuestraConElAzarSembrado) {
  struct Caso {
    const char* nombre;
    Sonido (*generar)(EstadoJuego&);
    std::vector<int16_t> (*esperar)(Azar&);
  } casos[] = {{"metal", generar_sonido_metal, formula::metal},
               {"eructo", generar_sonido_eructo, formula::eructo},
               {"pum", generar_sonido_pum, formula::pum}};
  for (const Caso& c : casos) {
    for (const uint64_t semilla : {1u, 2026u}) {
      SCOPED_TRACE(std::string(c.nombre) + ", seed " + std::to_string(semilla));
      juego.azar.sembrar(semilla);
      Azar gemelo(semilla);
      const Sonido s = c.generar(juego);
      const std::vector<int16_t> esperadas = c.esperar(gemelo);
      ASSERT_TRUE(s);
      ASSERT_EQ(s.get()->alen, esperadas.size() * 4);
      const auto* m = reinterpret_cast<const int16_t*>(s.get()->abuf);
      int un_paso = 0;
      for (size_t i = 0; i < esperadas.size(); ++i) {
        ASSERT_LE(std::abs(m[2 * i] - esperadas[i]), 1)
            << "sample " << i << ": " << m[2 * i] << " against " << esperadas[i];
        un_paso += m[2 * i] != esperadas[i];
      }
      EXPECT_LT(un_paso, 10) << "samples one step off";
      EXPECT_EQ(juego.azar.real(), gemelo.real());
    }
  }
}

TEST_F(EfectosConAudio, DosRecogidasSeSolapanYSinCanalLibreNoPasaNada) {
  Sonido canica = generar_sonido_canica(juego);
  reproducir_efecto(canica);
  reproducir_efecto(canica);
  EXPECT_EQ(Mix_Playing(-1), 2);
  for (int i = 0; i < 8; ++i) reproducir_efecto(canica);
  EXPECT_EQ(Mix_Playing(-1), 8);  // the extra plays were dropped without a word
}

// What the mixer sends to the output, watched after it has mixed each buffer,
// and the buffer in which a channel came to its end.
struct Oido {
  std::mutex m;
  std::condition_variable mas;  // more was mixed
  std::vector<int16_t> oido;    // the left samples sent out since it began to listen
  bool acabando = false;        // a channel ended in the buffer being mixed
  long fin_desde = -1;          // that buffer's first frame
  long fin_hasta = -1;          // one past its last frame

  static void mezcla(void* u, Uint8* flujo, int len) {
    auto* o = static_cast<Oido*>(u);
    const auto* m = reinterpret_cast<const int16_t*>(flujo);
    {
      std::lock_guard<std::mutex> l(o->m);
      const long desde = static_cast<long>(o->oido.size());
      for (int i = 0; i + 1 < len / 2; i += 2) o->oido.push_back(m[i]);
      if (o->acabando) {
        o->acabando = false;
        o->fin_desde = desde;
        o->fin_hasta = static_cast<long>(o->oido.size());
      }
    }
    o->mas.notify_all();
  }
  // Waits until `listo` holds; the bound, a share of the test's limit, only
  // keeps a stalled mixer from hanging the test.
  template <typename F>
  bool hasta(F listo) {
    std::unique_lock<std::mutex> l(m);
    return mas.wait_for(l, prueba::guarda(0.25), listo);
  }
};
Oido* oido_de_los_canales = nullptr;  // the channels' end has no data of its own

// Called while the mixer mixes the buffer in which the channel ends, before
// the buffer is sent out.
void canal_acabado(int) {
  std::lock_guard<std::mutex> l(oido_de_los_canales->m);
  oido_de_los_canales->acabando = true;
}

// An effect played once is heard once: its samples, then silence, and its
// channel is free again in the buffer that holds its last sample. Played
// twice over it would hold the channel for two lengths of the sound. The
// mixer runs on its own thread at the output's pace.
TEST_F(EfectosConAudio, UnEfectoSuenaUnaSolaVezYLiberaSuCanal) {
  const Sonido canica = generar_sonido_canica(juego);
  const std::vector<int16_t> muestras = muestras_canica();
  const long largo = static_cast<long>(muestras.size());
  Oido o;
  oido_de_los_canales = &o;
  Mix_ChannelFinished(canal_acabado);
  Mix_SetPostMix(Oido::mezcla, &o);
  reproducir_efecto(canica);
  // Until the channel has ended and a whole length of the sound more has
  // been sent out: a second play could not hide in it.
  const bool oido_entero =
      o.hasta([&] { return o.fin_hasta >= 0 && static_cast<long>(o.oido.size()) >= o.fin_hasta + largo; });
  Mix_SetPostMix(nullptr, nullptr);  // under the mixer's lock: no callback after this
  Mix_ChannelFinished(nullptr);
  oido_de_los_canales = nullptr;
  ASSERT_TRUE(oido_entero) << "the mixer sent out only " << o.oido.size() << " frames; the channel "
                           << (o.fin_hasta >= 0 ? "ended" : "did not end");

  // Where the effect begins: its first sound, less the silent samples it
  // starts with.
  const auto primera = [](const std::vector<int16_t>& v) {
    return static_cast<long>(std::find_if(v.begin(), v.end(), [](int16_t x) { return x != 0; }) - v.begin());
  };
  const long inicio = primera(o.oido) - primera(muestras);
  ASSERT_GE(inicio, 0) << "nothing heard";
  ASSERT_GE(static_cast<long>(o.oido.size()), inicio + largo);
  for (long i = 0; i < largo; ++i) {
    ASSERT_EQ(o.oido[inicio + i], muestras[i]) << "sample " << i << " of the effect";
  }
  long sonando_despues = 0;
  for (size_t i = inicio + largo; i < o.oido.size(); ++i) sonando_despues += o.oido[i] != 0;
  EXPECT_EQ(sonando_despues, 0) << "samples heard after the effect's " << largo << ": it played again";
  const long ultima = inicio + largo - 1;
  EXPECT_TRUE(o.fin_desde <= ultima && ultima < o.fin_hasta)
      << "the effect's last sample went out at frame " << ultima << ", its channel ended in frames "
      << o.fin_desde << " to " << o.fin_hasta - 1 << ": it held the channel about " << o.fin_hasta - inicio
      << " frames for a sound of " << largo;
}

TEST(EfectosSinAudio, SinSalidaNoHayChunkYElProgramaAcabaConUno) {
  EstadoJuego juego;
  prueba::reemplazar_salida(juego);
  testing::internal::CaptureStderr();
  try {
    generar_sonido_canica(juego);
    FAIL() << "a chunk without an audio output";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("efecto"), std::string::npos);
}

TEST(EfectosSinAudio, OtroFormatoDeSalidaSeRechaza) {
  ASSERT_EQ(Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, 512, nullptr, 0), 0) << Mix_GetError();
  EXPECT_THROW(chunk_de_muestras(muestras_canica()), ErrorAudio);
  cerrar_audio();
}

TEST(SalidaAudio, SinDispositivoInformaYAcabaConUno) {
  setenv("SDL_AUDIODRIVER", "ninguno", 1);
  EstadoJuego juego;
  prueba::reemplazar_salida(juego);
  testing::internal::CaptureStderr();
  try {
    abrir_salida_audio(juego);
    FAIL() << "opened without a device";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("audio"), std::string::npos);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(ConAudio, LaSalidaSeAbreEnElFormatoDelJuego) {
  int f = 0, c = 0;
  Uint16 fmt = 0;
  ASSERT_NE(Mix_QuerySpec(&f, &fmt, &c), 0);
  EXPECT_EQ(f, 44100);
  EXPECT_EQ(fmt, AUDIO_S16SYS);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

}  // namespace
}  // namespace brumelio
