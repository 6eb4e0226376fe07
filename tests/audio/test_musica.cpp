#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "audio/musica.hpp"
#include "comun/limite.hpp"
#include "audio_abierto.hpp"

namespace brumelio {
namespace {

TEST(MusicaNivel, ElDivisorMayorDeLaTabla) {
  const int primeros[] = {1, 2, 3, 4, 5, 3, 7, 4, 3, 5, 11, 4, 13, 7, 5, 4, 1, 3, 1, 5};
  for (int nivel = 1; nivel <= 20; ++nivel) {
    EXPECT_EQ(tema_para_nivel(nivel), primeros[nivel - 1]) << "level " << nivel;
  }
  const std::pair<int, int> mas[] = {{21, 7}, {22, 11}, {26, 13}, {33, 11},  {34, 2},
                                     {35, 7}, {55, 11}, {65, 13}, {143, 13}, {23, 1},
                                     {29, 1}, {31, 1},  {37, 1},  {60, 5},   {1001, 13}};
  for (auto [nivel, tema] : mas) EXPECT_EQ(tema_para_nivel(nivel), tema) << "level " << nivel;
  EXPECT_EQ(archivo_musica_para_nivel(6), "tema3.mp3");
  EXPECT_EQ(archivo_musica_para_nivel(22), "tema11.mp3");
  EXPECT_EQ(archivo_musica_para_nivel(17), "tema1.mp3");
}

using Musica = ConAudio;

TEST_F(Musica, CadaNivelSuenaEnBucleATodoVolumen) {
  reproducir_musica_para_nivel(juego, 1);
  ASSERT_NE(juego.musica, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  Mix_Music* primera = juego.musica.get();
  Mix_HaltMusic();
  reproducir_musica_para_nivel(juego, 26);
  EXPECT_NE(juego.musica.get(), primera);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  detener_musica(juego);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(juego.musica, nullptr);
}

// A track of 147 frames (3 ms) of one steady sample value, as a WAV file.
constexpr int16_t NIVEL_PISTA = 12000;
constexpr int FRAMES_PISTA = 147;
void escribir_pista_corta(const std::string& ruta) {
  std::ofstream f(ruta, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t datos = FRAMES_PISTA * 4;
  f.write("RIFF", 4);
  u32(36 + datos);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(datos);
  for (int i = 0; i < 2 * FRAMES_PISTA; ++i) u16(static_cast<uint16_t>(NIVEL_PISTA));
}

// What the mixer sends to the output, watched after it has mixed each buffer.
struct Escucha {
  std::mutex m;
  std::condition_variable mas;  // more frames were mixed
  long frames = 0;              // frames mixed since the track started
  long frames_callados = 0;     // of those, after the first 20 track lengths, without the track
  static void mezcla(void* u, Uint8* flujo, int len) {
    auto* e = static_cast<Escucha*>(u);
    const auto* m = reinterpret_cast<const int16_t*>(flujo);
    {
      std::lock_guard<std::mutex> l(e->m);
      for (int i = 0; i + 1 < len / 2; i += 2) {
        if (e->frames++ >= 20 * FRAMES_PISTA && m[i] != NIVEL_PISTA) ++e->frames_callados;
      }
    }
    e->mas.notify_all();
  }
  // Waits until `n` frames have been mixed; the bound, a share of the
  // test's limit, only keeps a stalled mixer from hanging the test.
  bool hasta(long n) {
    std::unique_lock<std::mutex> l(m);
    return mas.wait_for(l, prueba::guarda(0.25), [&] { return frames >= n; });
  }
};
std::atomic<bool> musica_acabada{false};

// The level music loops: a track of 3 ms still sounds, unbroken, after the
// mixer has played it sixty times over, where a track handed to the mixer
// for a count of plays (two, thirty) has ended and fallen silent.
TEST_F(Musica, LaPistaVuelveAEmpezarSinFin) {
  const std::string ruta = testing::TempDir() + "pista_corta.wav";
  escribir_pista_corta(ruta);
  Escucha escucha;
  musica_acabada = false;
  Mix_HookMusicFinished([] { musica_acabada = true; });
  reproducir_musica_desde(juego, "pista_corta.wav", ruta);
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  Mix_SetPostMix(Escucha::mezcla, &escucha);
  // The mixer runs on its own thread at the output's pace.
  const bool mezclado = escucha.hasta(60 * FRAMES_PISTA);
  Mix_SetPostMix(nullptr, nullptr);  // under the mixer's lock: no callback after this
  Mix_HookMusicFinished(nullptr);
  std::remove(ruta.c_str());
  ASSERT_TRUE(mezclado) << "the mixer mixed only " << escucha.frames << " frames";
  EXPECT_FALSE(musica_acabada) << "the track ended";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(escucha.frames_callados, 0) << "the track fell silent";
}

TEST_F(Musica, UnTemaQueFaltaDejaDosLineasYElNivelSiguienteSuena) {
  testing::internal::CaptureStdout();
  reproducir_musica_desde(juego, "tema7.mp3", "/no/existe/tema7.mp3");
  const std::string salida = testing::internal::GetCapturedStdout();
  const std::string primera = "[ERROR] No se pudo cargar la música: tema7.mp3\n";
  ASSERT_EQ(salida.rfind(primera, 0), 0u) << salida;
  const std::string razon = salida.substr(primera.size());
  EXPECT_GT(razon.size(), 1u);
  EXPECT_EQ(razon.find('\n'), razon.size() - 1) << "the reason is one line";
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  reproducir_musica_para_nivel(juego, 8);  // tema4.mp3
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Musica, UnArchivoQueNoSeDecodificaTambien) {
  const std::string ruta = testing::TempDir() + "tema_roto.mp3";
  std::ofstream(ruta) << "esto no es audio";
  testing::internal::CaptureStdout();
  reproducir_musica_desde(juego, "tema13.mp3", ruta);
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(salida.rfind("[ERROR] No se pudo cargar la música: tema13.mp3\n", 0), 0u) << salida;
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  std::remove(ruta.c_str());
}

TEST_F(Musica, ElSonidoDeFinDePartidaSigueSonandoTrasLaLlamada) {
  reproducir_sonido_game_over(juego);
  ASSERT_TRUE(juego.sonido_game_over);
  EXPECT_EQ(Mix_Playing(-1), 1);
  reproducir_sonido_game_over(juego);  // a second lost game replaces it
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(MusicaSinAudio, SinSalidaNoHaySonidoDeFinDePartidaNiMensaje) {
  EstadoJuego juego;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  reproducir_sonido_game_over(juego);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(juego.sonido_game_over);
}

}  // namespace
}  // namespace brumelio
