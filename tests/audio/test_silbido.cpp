#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "audio/silbido.hpp"
#include "audio_abierto.hpp"
#include "base/azar.hpp"

namespace brumelio {
namespace {

using Reloj = std::chrono::steady_clock;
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

TEST(SilbidoMelodia, UnSorteoParaEmpezarYUnoPorNota) {
  // The first index, then one step after every note (the last one's too), in
  // that order: the same seed walked by hand gives the same melody and leaves
  // the generator at the same place.
  for (uint64_t semilla : {1u, 99u, 2026u}) {
    Azar a(semilla), b(semilla);
    const std::vector<double> mel = generar_melodia(a);
    int idx = static_cast<int>(b.entero(0, 9));
    std::vector<double> esperada;
    for (int k = 0; k < 10; ++k) {
      esperada.push_back(PENTA_EXT[idx]);
      idx = std::clamp(idx + static_cast<int>(b.entero(-1, 1)), 0, 9);
    }
    EXPECT_EQ(mel, esperada);
    EXPECT_EQ(a.real(), b.real());
  }
}

// Every end of a sound on a channel (natural, replaced or halted), in order.
struct Fin {
  int canal;
  Reloj::time_point cuando;
};
std::mutex fines_m;
std::vector<Fin> fines;

void al_acabar(int canal) {
  std::lock_guard<std::mutex> l(fines_m);
  fines.push_back({canal, Reloj::now()});
}

std::vector<Fin> fines_de(int canal) {
  std::lock_guard<std::mutex> l(fines_m);
  std::vector<Fin> r;
  for (const Fin& f : fines) {
    if (f.canal == canal) r.push_back(f);
  }
  return r;
}

// Whether `cond` comes true within `plazo`. Between two notes channel 7 is
// silent for a moment, so "a note is sounding" is waited for, not sampled.
template <typename F>
bool llega(F cond, milliseconds plazo = milliseconds(500)) {
  const auto fin = Reloj::now() + plazo;
  while (!cond()) {
    if (Reloj::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

bool suena_el_silbido() { return Mix_Playing(7) == 1; }

class SilbidoHilo : public ConAudio {
 protected:
  void SetUp() override {
    ConAudio::SetUp();
    {
      std::lock_guard<std::mutex> l(fines_m);
      fines.clear();
    }
    Mix_ChannelFinished(al_acabar);
    // A long sound on channel 0 that nothing of the whistle may stop.
    silencio.assign(44100 * 4, 0);
    Sonido s(Mix_QuickLoad_RAW(silencio.data(), static_cast<Uint32>(silencio.size())));
    ASSERT_TRUE(s);
    fondo = std::move(s);
    ASSERT_EQ(Mix_PlayChannel(0, fondo.get(), -1), 0);
  }
  void TearDown() override {
    ConAudio::TearDown();
    Mix_ChannelFinished(nullptr);
  }

  // Notes played so far: each ends once on channel 7 (by itself, replaced by
  // the next note or halted).
  size_t notas() { return fines_de(7).size(); }

  std::vector<Uint8> silencio;
  Sonido fondo;
};

TEST_F(SilbidoHilo, ConLaBanderaBajadaNoArrancaNada) {
  juego.silbido_activo = false;
  reproducir_silbido_async(juego);
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  std::this_thread::sleep_for(milliseconds(150));
  EXPECT_EQ(Mix_Playing(7), 0);
}

TEST_F(SilbidoHilo, NotasCadaCientoVeinticincoMsYSilencioAlBajarLaBandera) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  ASSERT_TRUE(juego.hilo_silbido.joinable());
  EXPECT_TRUE(llega(suena_el_silbido));
  // Each note ends when the next replaces it: ten ends, nine intervals. The
  // thread keeps its rhythm from the notes' starts, so a busy machine makes
  // it late only now and then, never faster.
  ASSERT_TRUE(llega([&] { return notas() >= 10; }, milliseconds(5000)));
  const std::vector<Fin> f = fines_de(7);
  const double ms_por_nota =
      std::chrono::duration<double, std::milli>(f[9].cuando - f[0].cuando).count() / 9.0;
  EXPECT_GT(ms_por_nota, 118.0);
  EXPECT_LT(ms_por_nota, 175.0);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(Mix_Playing(c), 0) << "the whistle plays on channel 7 only";

  // The thread looks at the flag before every 5 ms sleep: cleared 20 ms into
  // a note, it stops the channel and ends within one step (and the making
  // of at most one note), long before that note would have ended.
  const size_t hasta_ahora = notas();
  ASSERT_TRUE(llega([&] { return notas() > hasta_ahora; }));  // a note just ended, the next begins
  std::this_thread::sleep_for(milliseconds(20));
  const auto bajada = Reloj::now();
  juego.silbido_activo = false;
  juego.hilo_silbido.join();
  // Looking only before each note would take the ~105 ms left of it.
  EXPECT_LT(Reloj::now() - bajada, milliseconds(95));
  EXPECT_EQ(Mix_Playing(7), 0);
  const size_t al_acabar_hilo = notas();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(notas(), al_acabar_hilo) << "a note after the flag was cleared";
  EXPECT_EQ(Mix_Playing(7), 0);
  EXPECT_EQ(Mix_Playing(0), 1) << "the whistle stopped more than its own channel";
  EXPECT_FALSE(juego.silbido_activo);
}

TEST_F(SilbidoHilo, UnSegundoSilbidoTrasAcabarElPrimero) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  std::this_thread::sleep_for(milliseconds(200));
  juego.silbido_activo = false;
  callar_canal(juego.canal_silbido);  // as the rabbit does at the end of its run
  // The thread ends by itself; a note it started just before the clear is
  // cut at its next look at the flag.
  EXPECT_TRUE(llega([] { return !suena_el_silbido(); }, milliseconds(1000)));
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(Mix_Playing(7), 0);

  juego.silbido_activo = true;
  reproducir_silbido_async(juego);  // joins the ended one
  const size_t antes = notas();
  EXPECT_TRUE(llega([&] { return notas() >= antes + 3; }, milliseconds(3000)));
  EXPECT_TRUE(llega(suena_el_silbido));
  detener_hilo_silbido(juego);
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_EQ(Mix_Playing(7), 0);
}

TEST_F(SilbidoHilo, NuncaDosSilbidosAlaVez) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  std::this_thread::sleep_for(milliseconds(100));
  // The flag clears and comes back before the thread could see it.
  juego.silbido_activo = false;
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  // Two whistles at once would end notes twice as fast. A busy machine can
  // only slow the notes down, so the time for eight of them is a safe floor.
  const size_t antes = notas();
  const auto desde = Reloj::now();
  ASSERT_TRUE(llega([&] { return notas() >= antes + 8; }, milliseconds(5000)));
  EXPECT_GT(Reloj::now() - desde, milliseconds(7 * 110)) << "two whistles at once";
}

TEST_F(SilbidoHilo, ElCierreEnMitadDeUnaMelodiaEsperaAlHilo) {
  juego.silbido_activo = true;
  reproducir_silbido_async(juego);
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_TRUE(llega(suena_el_silbido));
  testing::internal::CaptureStderr();
  try {
    terminar(juego, 0);
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  // A note made after the mixer closed would have failed and said so.
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(juego.hilo_silbido.joinable());
  EXPECT_FALSE(audio_abierto());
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
    juego.hilo_silbido.join();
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
  juego.hilo_silbido.join();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error en el silbido"), std::string::npos);
}

}  // namespace
}  // namespace brumelio
