#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "audio/musica.hpp"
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
