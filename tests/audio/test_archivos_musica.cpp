#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio_abierto.hpp"
#include "base/recursos.hpp"

namespace brumelio {
namespace {

struct Archivo {
  const char* nombre;
  double min_s, max_s;
  bool bucle;
};

void PrintTo(const Archivo& a, std::ostream* os) { *os << a.nombre; }

class ArchivosMusica : public ConAudio, public ::testing::WithParamInterface<Archivo> {};

// Decoded through the mixer, as the game hears it: long enough, never
// silent for a stretch, below full scale, and a loop without a click where
// its end meets its start.
TEST_P(ArchivosMusica, SeDecodificaYSuenaEntero) {
  const Archivo a = GetParam();
  Sonido s(Mix_LoadWAV(resource_path(a.nombre).c_str()));
  ASSERT_TRUE(s) << a.nombre << ": " << Mix_GetError();
  const size_t frames = s.get()->alen / 4;
  const auto* m = reinterpret_cast<const int16_t*>(s.get()->abuf);
  const double segundos = frames / 44100.0;
  EXPECT_GE(segundos, a.min_s);
  EXPECT_LE(segundos, a.max_s);

  int pico = 0;
  for (size_t i = 0; i < 2 * frames; ++i) pico = std::max(pico, std::abs(static_cast<int>(m[i])));
  EXPECT_LT(pico, 32000) << "peaks stay below full scale";

  // Every second of a track is heard (the sting: all of it but its fade).
  const size_t paso = 44100;
  for (size_t desde = 0; desde + paso <= frames; desde += paso) {
    double suma = 0;
    for (size_t i = desde; i < desde + paso; ++i) suma += static_cast<double>(m[2 * i]) * m[2 * i];
    EXPECT_GT(std::sqrt(suma / paso), 300.0) << "second " << desde / paso << " is silent";
  }

  if (a.bucle) {
    // The jump from the last frame to the first is an ordinary step of the
    // music, not one of its rare largest.
    std::vector<int> pasos;
    pasos.reserve(2 * frames);
    for (size_t i = 2; i < 2 * frames; ++i) pasos.push_back(std::abs(m[i] - m[i - 2]));
    const size_t k = pasos.size() * 999 / 1000;
    std::nth_element(pasos.begin(), pasos.begin() + k, pasos.end());
    const int raro = pasos[k];
    EXPECT_LE(std::abs(m[0] - m[2 * (frames - 1)]), raro) << "left channel clicks at the loop";
    EXPECT_LE(std::abs(m[1] - m[2 * (frames - 1) + 1]), raro) << "right channel clicks at the loop";
  } else {
    // A one-off sting starts and ends in silence.
    EXPECT_LT(std::abs(m[0]), 1000);
    EXPECT_LT(std::abs(m[2 * (frames - 1)]), 100);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Diez, ArchivosMusica,
    ::testing::Values(Archivo{"musica_portada.mp3", 45, 90, true}, Archivo{"tema1.mp3", 45, 90, true},
                      Archivo{"tema2.mp3", 45, 90, true}, Archivo{"tema3.mp3", 45, 90, true},
                      Archivo{"tema4.mp3", 45, 90, true}, Archivo{"tema5.mp3", 45, 90, true},
                      Archivo{"tema7.mp3", 45, 90, true}, Archivo{"tema11.mp3", 45, 90, true},
                      Archivo{"tema13.mp3", 45, 90, true}, Archivo{"game_over.mp3", 2, 4, false}),
    [](const ::testing::TestParamInfo<Archivo>& i) {
      std::string n = i.param.nombre;
      return n.substr(0, n.find('.'));
    });

}  // namespace
}  // namespace brumelio
