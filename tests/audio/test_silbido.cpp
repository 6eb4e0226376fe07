#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/silbido.hpp"
#include "audio_abierto.hpp"
#include "base/azar.hpp"
#include "base/reloj.hpp"
#include "comun/limite.hpp"
#include "comun/relojes_al_paso.hpp"

namespace brumelio {
namespace {

using prueba::RelojGuiado;
using std::chrono::milliseconds;

TEST(SilbidoNota, CincoMilQuinientasDoceMuestrasSinEnvolvente) {
  const std::vector<int16_t> s = muestras_seno(440.0);
  ASSERT_EQ(s.size(), 5512u);  // 124.99 ms
  EXPECT_EQ(s[0], 0);
  int pico = 0;
  for (int16_t v : s) pico = std::max(pico, std::abs(static_cast<int>(v)));
  EXPECT_LE(pico, static_cast<int>(0.35 * 32767));
  EXPECT_GT(pico, static_cast<int>(0.35 * 32767) - 10);
  EXPECT_EQ(muestras_seno(440.0, 0.5).size(), 22050u);
  EXPECT_EQ(muestras_seno(440.0, 0.0).size(), 0u);
  // Too loud a note is held at full scale, never wrapped to the other sign.
  const std::vector<int16_t> fuerte = muestras_seno(440.0, DUR, 2.0);
  auto signo = [](int v) { return (v > 0) - (v < 0); };
  for (size_t i = 0; i < fuerte.size(); ++i) ASSERT_EQ(signo(fuerte[i]), signo(s[i])) << "sample " << i;
}

// The frequency heard near time t, from the spacing of rising zero crossings.
double frecuencia_cerca_de(const std::vector<int16_t>& s, double t) {
  std::vector<double> cruces;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      cruces.push_back((i - 1) + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1]));
    }
  }
  const double objetivo = t * 44100;
  auto it = std::lower_bound(cruces.begin(), cruces.end(), objetivo);
  return 44100.0 / (*it - *(it - 1));
}

TEST(SilbidoNota, CadaNotaSubeYLuegoCaeIgual) {
  // The phase is the momentary frequency times t: heard, it rises about 2 %
  // after 29 ms and falls about 5.5 % below by 97 ms.
  const std::vector<int16_t> s = muestras_seno(2000.0, DUR, 0.35);
  EXPECT_NEAR(frecuencia_cerca_de(s, 0.002) / 2000.0, 1.0, 0.004);
  EXPECT_NEAR(frecuencia_cerca_de(s, 0.029) / 2000.0, 1.0208, 0.004);
  EXPECT_NEAR(frecuencia_cerca_de(s, 0.097) / 2000.0, 0.9449, 0.004);
}

TEST(SilbidoNota, TablasDelSilbido) {
  EXPECT_EQ(PENTA_EXT[0], 261.63);
  EXPECT_EQ(PENTA_EXT[4], 440.0);
  EXPECT_EQ(PENTA_EXT[5], 523.26);
  EXPECT_EQ(PENTA_EXT[9], 880.0);
  EXPECT_TRUE(std::is_sorted(PENTA_EXT.begin(), PENTA_EXT.end()));
  EXPECT_EQ(TEMPO_DELAY, 125);
}

TEST(SilbidoMelodia, PasosVecinosDentroDeLaEscala) {
  Azar azar(2026);
  std::set<int> primeras, pasos;
  int repeticiones_en_borde = 0, pasos_en_borde = 0;
  for (int m = 0; m < 500; ++m) {
    const std::vector<double> mel = generar_melodia(azar);
    ASSERT_EQ(mel.size(), 10u);
    std::vector<int> idx;
    for (double f : mel) {
      auto it = std::find(PENTA_EXT.begin(), PENTA_EXT.end(), f);
      ASSERT_NE(it, PENTA_EXT.end()) << f;
      idx.push_back(static_cast<int>(it - PENTA_EXT.begin()));
    }
    primeras.insert(idx[0]);
    for (size_t k = 1; k < idx.size(); ++k) {
      ASSERT_LE(std::abs(idx[k] - idx[k - 1]), 1);
      pasos.insert(idx[k] - idx[k - 1]);
      if (idx[k - 1] == 0 || idx[k - 1] == 9) {
        ++pasos_en_borde;
        repeticiones_en_borde += idx[k] == idx[k - 1];
      }
    }
  }
  EXPECT_EQ(primeras.size(), 10u);
  EXPECT_EQ(pasos, (std::set<int>{-1, 0, 1}));
  // At either end a step outwards keeps the note: it repeats two times in three.
  ASSERT_GT(pasos_en_borde, 100);
  EXPECT_NEAR(static_cast<double>(repeticiones_en_borde) / pasos_en_borde, 2.0 / 3.0, 0.1);
  EXPECT_EQ(generar_melodia(azar, 3).size(), 3u);
}

// A tune of ten notes walked by hand from `azar`, as indices into the
// scale: the first index, then one step after every note (the last one's
// too), in that order.
std::vector<int> melodia_a_mano(Azar& azar) {
  int idx = static_cast<int>(azar.entero(0, 9));
  std::vector<int> melodia;
  for (int k = 0; k < 10; ++k) {
    melodia.push_back(idx);
    idx = std::clamp(idx + static_cast<int>(azar.entero(-1, 1)), 0, 9);
  }
  return melodia;
}

TEST(SilbidoMelodia, UnSorteoParaEmpezarYUnoPorNota) {
  // The same seed walked by hand gives the same melody and leaves the
  // generator at the same place.
  for (uint64_t semilla : {1u, 99u, 2026u}) {
    Azar a(semilla), b(semilla);
    const std::vector<double> mel = generar_melodia(a);
    std::vector<double> esperada;
    for (int idx : melodia_a_mano(b)) esperada.push_back(PENTA_EXT[idx]);
    EXPECT_EQ(mel, esperada);
    EXPECT_EQ(a.real(), b.real());
  }
}

// ---- the thread, on scripted time ----
//
// The whistle sleeps on a RelojGuiado: it runs exactly as far as the test
// moves the time, however fast or slow the machine. The audio device is
// paused, so a note never runs out by itself in real time: each ends when
// the next replaces it or the channel is halted, at a scripted moment.

// Every end of a sound on a channel (replaced or halted), in order, with the
// scripted time it came at.
struct Fin {
  int canal;
  uint32_t cuando;
};
std::mutex fines_m;
std::vector<Fin> fines;
RelojGuiado* reloj_de_los_fines = nullptr;

void al_acabar(int canal) {
  std::lock_guard<std::mutex> l(fines_m);
  fines.push_back({canal, reloj_de_los_fines->ticks()});
}

std::vector<Fin> fines_de(int canal) {
  std::lock_guard<std::mutex> l(fines_m);
  std::vector<Fin> r;
  for (const Fin& f : fines) {
    if (f.canal == canal) r.push_back(f);
  }
  return r;
}

// Real time enters only as a guard against a hang, far beyond what a step
// takes on any machine, however busy: no passing run waits that long. A
// share of the test's limit: a test gives up at the first guard that runs
// out, and at most three run out one after the other (a stop on scripted
// time, the same stop on free time, the stop at the test's end), so it fails
// with its own message well before the limit.
const milliseconds PLAZO = prueba::guarda(0.2);

// Whether `cond` comes true within `plazo` of real time.
template <typename F>
bool llega(F cond, milliseconds plazo = PLAZO) {
  const auto fin = std::chrono::steady_clock::now() + plazo;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// Waits up to PLAZO for a call run on a thread of its own. One that does
// not return cannot be left behind (its thread would hold the test at its
// end, silent until the limit): the failure names it, and the test ends here.
void a_tiempo(std::future<void>& hecho, const std::string& que) {
  if (hecho.wait_for(PLAZO) == std::future_status::ready) return;
  ADD_FAILURE() << que << " did not return within " << PLAZO.count() << " ms";
  std::fflush(stdout);
  std::_Exit(1);
}

// Joins the whistle thread, which is due to end by itself.
void unir(EstadoJuego& juego, const std::string& que) {
  auto hecho = std::async(std::launch::async, [&juego] { juego.hilo_silbido.join(); });
  a_tiempo(hecho, que);
}

// Pauses the one open output device, the mixer's.
void pausar_la_salida() {
  int pausados = 0;
  for (SDL_AudioDeviceID id = 1; id < 32; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
      SDL_PauseAudioDevice(id, 1);
      ++pausados;
    }
  }
  ASSERT_EQ(pausados, 1);
}

class SilbidoHilo : public ConAudio {
 protected:
  // The whistles cross the tick counter's wrap in their first 300 ms.
  static constexpr uint32_t INICIO = 0xFFFFFFFFu - 299;

  void SetUp() override {
    ConAudio::SetUp();
    auto r = std::make_unique<RelojGuiado>(INICIO);
    reloj = r.get();
    juego.reloj = std::move(r);
    {
      std::lock_guard<std::mutex> l(fines_m);
      fines.clear();
      reloj_de_los_fines = reloj;
    }
    Mix_ChannelFinished(al_acabar);
    ASSERT_NO_FATAL_FAILURE(pausar_la_salida());
    // A long sound on channel 0 that nothing of the whistle may stop.
    silencio.assign(44100 * 4, 0);
    Sonido s(Mix_QuickLoad_RAW(silencio.data(), static_cast<Uint32>(silencio.size())));
    ASSERT_TRUE(s);
    fondo = std::move(s);
    ASSERT_EQ(Mix_PlayChannel(0, fondo.get(), -1), 0);
  }
  void TearDown() override {
    reloj->soltar();  // a whistle still running ends at its next look at the flag
    auto parado = std::async(std::launch::async, [this] { detener_hilo_silbido(juego); });
    a_tiempo(parado, "the whistle's stop at the end of the test");
    ConAudio::TearDown();
    Mix_ChannelFinished(nullptr);
    std::lock_guard<std::mutex> l(fines_m);
    reloj_de_los_fines = nullptr;
  }

  // Notes played so far: each ends once on channel 7.
  size_t notas() { return fines_de(7).size(); }

  // Moves the time on `ms` milliseconds, one at a time, letting the whistle
  // go as far as it can after each; false if it stopped sleeping.
  bool pasar(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      reloj->avanzar(1);
      if (!reloj->hasta_que_duerma(PLAZO)) return false;
    }
    return true;
  }

  // Runs `parar` (a call that lowers the flag and waits for the whistle) on
  // another thread, and once the flag is down moves the time on to the
  // whistle's next look, 5 ms at most. True when `parar` then returns with
  // no more time; otherwise the clock is let go, so the test fails instead
  // of hanging.
  template <typename F>
  bool parar_con(F parar) {
    auto hecho = std::async(std::launch::async, parar);
    const bool bajada = llega([&] { return !juego.silbido_activo; });
    reloj->avanzar(5);
    if (bajada && hecho.wait_for(PLAZO) == std::future_status::ready) return true;
    reloj->soltar();
    a_tiempo(hecho, "the stop, with the clock let go,");
    return false;
  }

  RelojGuiado* reloj = nullptr;
  std::vector<Uint8> silencio;
  Sonido fondo;
};

TEST_F(SilbidoHilo, ConLaBanderaBajadaNoArrancaNada) {
  juego.silbido_activo = false;
  reproducir_silbido_async(juego);
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  reloj->avanzar(150);
  EXPECT_EQ(reloj->durmiendo(), 0);
  EXPECT_EQ(Mix_Playing(7), 0);
}

TEST_F(SilbidoHilo, NotasCadaCientoVeinticincoMsYSilencioAlBajarLaBandera) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(juego.hilo_silbido.joinable());
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  EXPECT_EQ(Mix_Playing(7), 1) << "the first note plays at once";
  // Each note is replaced by the next exactly 125 ms after it began, not a
  // millisecond sooner, also across the counter's wrap: ten notes, ten ends.
  ASSERT_TRUE(pasar(124));
  EXPECT_EQ(notas(), 0u);
  ASSERT_TRUE(pasar(1));
  ASSERT_TRUE(pasar(9 * 125));
  std::vector<Fin> f = fines_de(7);
  ASSERT_EQ(f.size(), 10u);
  for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(f[k].cuando, INICIO + 125 * (k + 1)) << "note " << k;
  EXPECT_EQ(Mix_Playing(7), 1);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(Mix_Playing(c), 0) << "the whistle plays on channel 7 only";

  // Each step sleeps to its own 5-ms mark from the note's start: woken 60 ms
  // late, the thread catches up and the note still ends on time.
  const uint32_t nota = reloj->ticks();
  reloj->avanzar(60);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  EXPECT_EQ(notas(), 10u);
  ASSERT_TRUE(pasar(64));
  EXPECT_EQ(notas(), 10u);
  ASSERT_TRUE(pasar(1));
  f = fines_de(7);
  ASSERT_EQ(f.size(), 11u);
  EXPECT_EQ(f[10].cuando, nota + 125);

  // The thread looks at the flag before every 5 ms sleep: cleared 20 ms into
  // a note, it halts the channel at its next look and ends there, long
  // before the note would have ended.
  ASSERT_TRUE(pasar(20));
  const uint32_t bajada = reloj->ticks();
  juego.silbido_activo = false;
  reloj->avanzar(5);
  // The mixer calls the channel's end before it marks the channel idle:
  // wait for both.
  ASSERT_TRUE(llega([&] { return notas() == 12 && Mix_Playing(7) == 0; }))
      << "not halted at the first look after the clear";
  EXPECT_EQ(fines_de(7)[11].cuando, bajada + 5);
  EXPECT_EQ(Mix_Playing(7), 0);
  unir(juego, "the whistle thread, halted by its flag,");  // it sleeps no more
  reloj->avanzar(300);
  EXPECT_EQ(notas(), 12u) << "a note after the flag was cleared";
  EXPECT_EQ(Mix_Playing(7), 0);
  EXPECT_EQ(Mix_Playing(0), 1) << "the whistle stopped more than its own channel";
  EXPECT_FALSE(juego.silbido_activo);
}

TEST_F(SilbidoHilo, UnSegundoSilbidoTrasAcabarElPrimero) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  ASSERT_TRUE(pasar(200));
  // The flag clears: the thread ends by itself at its next look, cutting the
  // note it began at 125 ms.
  const size_t antes = notas();
  juego.silbido_activo = false;
  reloj->avanzar(5);
  ASSERT_TRUE(llega([&] { return notas() == antes + 1 && Mix_Playing(7) == 0; }));
  EXPECT_EQ(fines_de(7).back().cuando, INICIO + 205);
  EXPECT_EQ(Mix_Playing(7), 0);
  callar_canal(juego.canal_silbido);  // as the rabbit does at the end of its run: nothing left to cut
  EXPECT_EQ(notas(), antes + 1);

  // The next whistle joins the ended thread and starts afresh.
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  EXPECT_EQ(Mix_Playing(7), 1);
  EXPECT_EQ(reloj->durmiendo(), 1);
  ASSERT_TRUE(pasar(3 * 125));
  EXPECT_EQ(notas(), antes + 4);
  EXPECT_EQ(Mix_Playing(7), 1);
  ASSERT_TRUE(parar_con([&] { detener_hilo_silbido(juego); }));
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_EQ(Mix_Playing(7), 0);
}

TEST_F(SilbidoHilo, NuncaDosSilbidosAlaVez) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  ASSERT_TRUE(pasar(100));
  // The flag clears and comes back before the thread could see it.
  juego.silbido_activo = false;
  juego.silbido_activo = true;
  // Starting again stops the first whistle at its next look, then starts one.
  ASSERT_TRUE(parar_con([&] { reproducir_silbido_async(juego); }));
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  EXPECT_EQ(reloj->durmiendo(), 1) << "two whistles at once";
  // One whistle's rhythm: eight notes, 125 ms apart.
  const uint32_t desde = reloj->ticks();
  const size_t antes = notas();
  ASSERT_TRUE(pasar(8 * 125));
  const std::vector<Fin> f = fines_de(7);
  ASSERT_EQ(f.size(), antes + 8);
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(f[antes + k].cuando, desde + 125 * (k + 1)) << "note " << k;
  EXPECT_EQ(reloj->durmiendo(), 1);
}

// What the mixer's closing found: a post-mix effect is let go when the mixer
// closes, and its end is called then, before the output goes.
struct AlCerrar {
  const EstadoJuego* juego = nullptr;
  bool cerrado = false;         // the mixer closed
  bool silbido_en_pie = false;  // the whistle thread was still there then
};

void sin_efecto(int, void*, int, void*) {}

void al_cerrar_el_mezclador(int, void* datos) {
  auto* c = static_cast<AlCerrar*>(datos);
  c->cerrado = true;
  c->silbido_en_pie = c->juego->hilo_silbido.joinable();
}

TEST_F(SilbidoHilo, ElCierreEnMitadDeUnaMelodiaEsperaAlHilo) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  ASSERT_TRUE(pasar(300));
  ASSERT_EQ(Mix_Playing(7), 1);
  // The whistle sleeps between two steps of a note: a quit now must stop and
  // join it before the mixer closes, or its next look could play a note on
  // a closed mixer.
  // Kept past the test: should the quit leave the mixer open, the fixture's
  // own close still calls its end.
  static AlCerrar cierre;
  cierre = AlCerrar{&juego};
  ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, sin_efecto, al_cerrar_el_mezclador, &cierre), 0)
      << Mix_GetError();
  testing::internal::CaptureStderr();
  int codigo = -1;
  const bool parado = parar_con([&] {
    try {
      terminar(juego, 0);
    } catch (const Salida& s) {
      codigo = s.codigo;
    }
  });
  // A note made after the mixer closed would have failed and said so.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(parado);
  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(cierre.cerrado) << "the quit did not close the mixer";
  EXPECT_FALSE(cierre.silbido_en_pie) << "the mixer closed while the whistle thread was still running";
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_FALSE(audio_abierto());
}

// Which of the ten notes of the scale the whistle's channel holds: the one
// whose samples it carries, or -1.
int nota_en_el_canal(int canal) {
  static const std::vector<std::vector<int16_t>> notas = [] {
    std::vector<std::vector<int16_t>> n;
    for (double f : PENTA_EXT) n.push_back(muestras_seno(f));
    return n;
  }();
  const Mix_Chunk* c = Mix_GetChunk(canal);
  if (c == nullptr) return -1;
  const auto* m = reinterpret_cast<const int16_t*>(c->abuf);
  const size_t frames = c->alen / 4;
  for (size_t i = 0; i < notas.size(); ++i) {
    if (notas[i].size() != frames) continue;
    size_t k = 0;
    while (k < frames && m[2 * k] == notas[i][k]) ++k;
    if (k == frames) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(SilbidoHilo, CadaDiezNotasUnaMelodiaNueva) {
  // The fixture seeds the generator with 1, and nothing but the whistle draws
  // from it here: the tunes it plays are those walked by hand from seed 1,
  // one after another.
  Azar gemelo(1);
  const std::vector<int> primera = melodia_a_mano(gemelo);
  const std::vector<int> segunda = melodia_a_mano(gemelo);
  const std::vector<int> tercera = melodia_a_mano(gemelo);
  ASSERT_NE(primera, segunda) << "seed 1 draws the same tune twice: no way to tell a new one";
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
  std::vector<int> oidas;
  oidas.push_back(nota_en_el_canal(7));
  for (int k = 1; k < 30; ++k) {
    ASSERT_TRUE(pasar(TEMPO_DELAY));
    oidas.push_back(nota_en_el_canal(7));
  }
  auto tramo = [&](int desde) { return std::vector<int>(oidas.begin() + desde, oidas.begin() + desde + 10); };
  EXPECT_EQ(tramo(0), primera) << "seed 1: the first tune";
  EXPECT_EQ(tramo(10), segunda) << "seed 1: after its first ten notes the whistle does not play a new tune";
  EXPECT_EQ(tramo(20), tercera) << "seed 1: the third tune";
}

TEST_F(SilbidoHilo, LaPrimeraMelodiaSeSorteaAntesDeVolver) {
  // The frame that starts the whistle goes on drawing from the same
  // generator: by the time the start returns, the first tune's draws must
  // all be made, or the frame's next draws would race with the thread's.
  // The thread cannot be held back from outside, so the generator is read
  // right at the return of many starts, from fixed seeds: a thread that drew
  // its own first tune would have to outrun its maker on every one of them.
  constexpr int VECES = 200;
  int movidos_mal = 0;
  uint64_t primera_semilla_mal = 0;
  for (int vez = 0; vez < VECES; ++vez) {
    const uint64_t semilla = 5000 + vez;
    juego.azar.sembrar(semilla);
    Azar gemelo(semilla);
    melodia_a_mano(gemelo);  // one tune's draws, and no more
    juego.silbido_activo = true;
    reproducir_silbido_async(juego);
    const double siguiente = juego.azar.real();  // the frame's next draw
    if (siguiente != gemelo.real()) {
      if (movidos_mal++ == 0) primera_semilla_mal = semilla;
    }
    ASSERT_TRUE(reloj->hasta_que_duerma(PLAZO));
    ASSERT_TRUE(parar_con([&] { detener_hilo_silbido(juego); }));
  }
  EXPECT_EQ(movidos_mal, 0)
      << "of the starts from seeds 5000 to " << 5000 + VECES - 1
      << ", returned before the generator had moved by one tune's draws (the first: seed "
      << primera_semilla_mal << ")";
}

TEST(SilbidoFallo, UnFalloAcabaSoloConElHiloYSuCanal) {
  // In a foreign output format no note can be made.
  ASSERT_EQ(Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, 512, nullptr, 0), 0) << Mix_GetError();
  std::vector<Uint8> silencio(22050 * 4, 0);
  Mix_Chunk* largo = Mix_QuickLoad_RAW(silencio.data(), static_cast<Uint32>(silencio.size()));
  ASSERT_NE(largo, nullptr);
  ASSERT_EQ(Mix_PlayChannel(0, largo, -1), 0);
  ASSERT_EQ(Mix_PlayChannel(7, largo, -1), 7);
  {
    EstadoJuego juego;
    juego.silbido_activo = true;
    testing::internal::CaptureStderr();
    reproducir_silbido_async(juego);
    unir(juego, "the whistle thread, whose notes cannot be made,");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error en el silbido"), std::string::npos);
    EXPECT_TRUE(juego.silbido_activo) << "the flag keeps its value";
    EXPECT_EQ(Mix_Playing(7), 0);
    EXPECT_EQ(Mix_Playing(0), 1);
  }
  Mix_HaltChannel(-1);
  Mix_FreeChunk(largo);
  cerrar_audio();
}

TEST(SilbidoFallo, SinSalidaDeAudioElHiloLoDiceYAcaba) {
  EstadoJuego juego;
  juego.silbido_activo = true;
  testing::internal::CaptureStderr();
  reproducir_silbido_async(juego);
  unir(juego, "the whistle thread, with no output to play on,");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error en el silbido"), std::string::npos);
}

}  // namespace
}  // namespace brumelio
