/*
 * Tests the electrocution sounds: a boom synthesised from a noise source, a buzz of two noise
 * channels drawn from a generator, and how both are played through the mixer. The pure synthesis
 * tests fix the noise with Sorteos and count its draws. The ConAudio tests open the dummy output
 * and check the chunk layout, which channel plays, and what gets halted. A Zumbido carries its
 * chunk and its channel, and callar_zumbido stops that channel only while it still plays that
 * chunk. The last tests run without audio and check that each failure prints one line and leaves
 * the sounds empty.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/electrocucion.hpp"
#include "audio_abierto.hpp"
#include "base/azar.hpp"

namespace brumelio {
namespace {

// Noise draws r = 0.5 (u = 0) except at the given indices; counts its draws.
struct Sorteos {
  std::vector<std::pair<int, double>> excepciones;
  // The counter sits behind a shared_ptr so that every copy of the source, and the test after it,
  // sees the same count of draws.
  std::shared_ptr<int> hechos = std::make_shared<int>(0);
  FuenteAzar fuente() const {
    // The exceptions are captured by value, so a source made from a temporary Sorteos{...} keeps
    // working after the temporary is gone.
    return [h = hechos, e = excepciones] {
      const int k = (*h)++;
      for (auto [donde, r] : e)
        if (donde == k) return r;
      return 0.5;
    };
  }
};

// The boom's tone alone, written out from the rule in long double.
long double tono_boom(int i) {
  // With n = 15434 samples, t runs from 0 at sample 0 to exactly 1 at sample 15433.
  const long double n = 15434;
  const long double t = i / (n - 1);
  // The frequency falls exponentially from 120 to 20: at t = 0.5 it is 120 x sqrt(1/6), about 49.
  const long double f = 120.0L * std::pow(20.0L / 120.0L, t);
  return 0.7L * std::sin(2.0L * std::numbers::pi_v<long double> * f * t) * std::exp(-3.0L * t) * 30000.0L;
}

TEST(Boom, LongitudSorteosYTonoSinRuido) {
  Sorteos s;
  const std::vector<int16_t> b = muestras_boom(s.fuente());
  ASSERT_EQ(b.size(), 15434u);  // 44100 x 0.35 truncated in doubles, one short of the exact product
  EXPECT_EQ(*s.hechos, 15434) << "one noise draw per sample, nothing else";
  for (int i : {0, 1, 100, 2000, 7716, 15000, 15433}) {
    EXPECT_NEAR(b[i], tono_boom(i), 1.0) << "sample " << i;
  }
  // With u = 0 the first sample is sin(0), so it is silent.
  EXPECT_EQ(b[0], 0);
  // Truncated toward zero, never rounded away from it.
  for (int i = 0; i < 15434; ++i) ASSERT_LE(std::abs(b[i]), std::abs(tono_boom(i)) + 1e-6) << i;
}

TEST(Boom, ElRuidoSeSuavizaEnSuSitio) {
  const std::vector<int16_t> base = muestras_boom(Sorteos{}.fuente());
  // The first value stays as drawn: a draw of u = 1 there adds 0.3 x 30000.
  const std::vector<int16_t> en_0 = muestras_boom(Sorteos{{{0, 1.0}}}.fuente());
  EXPECT_EQ(en_0[0], 9000);
  // Later ones lean 98 % on the smoothed value before: the impulse at k
  // enters at 2 % and then fades by 0.98 a sample, under the envelope.
  const std::vector<int16_t> en_5 = muestras_boom(Sorteos{{{5, 1.0}}}.fuente());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(en_5[i], base[i]) << i;
  for (auto [k, v] : {std::pair{0, &en_0}, std::pair{5, &en_5}}) {
    // At k = 0 the drawn value goes in whole; at any later k only 2 % of it enters, because 98 %
    // comes from the smoothed value before.
    const double entrada = k == 0 ? 1.0 : 0.02;
    for (int i : {k, k + 1, k + 10, k + 100, k + 1000}) {
      const double t = i / 15433.0;
      // Example: ten samples after the impulse, 0.98^10 is about 0.817 of the impulse's first
      // effect, before the envelope is applied.
      const double esperado = 0.3 * entrada * std::pow(0.98, i - k) * std::exp(-3 * t) * 30000;
      // The tolerance of about one step allows for truncation in both syntheses.
      EXPECT_NEAR((*v)[i] - base[i], esperado, 1.01) << "impulse at " << k << ", sample " << i;
    }
  }
}

TEST(Boom, NuncaPasaDe30000) {
  Azar azar(11);
  // A constant draw of 0.0 gives u = -1, and the largest double below 1 gives u just under 1, so
  // noise at either extreme is tried alongside a real generator.
  const FuenteAzar extremos[] = {[] { return 0.0; }, [] { return std::nextafter(1.0, 0.0); },
                                 fuente_de(azar)};
  for (const auto& f : extremos) {
    const std::vector<int16_t> b = muestras_boom(f);
    int pico = 0;
    for (int16_t v : b) pico = std::max(pico, std::abs(int(v)));
    EXPECT_LE(pico, 30000);
    // The lower bound shows the tone is still there and was not scaled away.
    EXPECT_GT(pico, 20000);
  }
}

TEST(Zumbido, DosCanalesDeRuidoIndependiente) {
  Azar azar(5);
  const std::vector<int16_t> z = frames_zumbido(azar);
  ASSERT_EQ(z.size(), 2u * 44100);
  int menor = 0, mayor = 0, iguales = 0;
  double sl = 0, sr = 0, sll = 0, srr = 0, slr = 0;
  // The frames are interleaved, left then right.
  for (size_t i = 0; i < z.size(); i += 2) {
    const double l = z[i], r = z[i + 1];
    menor = std::min<int>(menor, std::min(z[i], z[i + 1]));
    mayor = std::max<int>(mayor, std::max(z[i], z[i + 1]));
    iguales += z[i] == z[i + 1];
    sl += l, sr += r, sll += l * l, srr += r * r, slr += l * r;
  }
  EXPECT_EQ(menor, -2000);
  EXPECT_EQ(mayor, 1999);   // 2000 itself is never drawn
  EXPECT_LT(iguales, 100);  // about 11 of 44100 by chance
  const double n = 44100;
  // The Pearson correlation is computed from the running sums.
  const double cov = slr / n - (sl / n) * (sr / n);
  const double corr = cov / std::sqrt((sll / n - (sl / n) * (sl / n)) * (srr / n - (sr / n) * (sr / n)));
  EXPECT_LT(std::abs(corr), 0.02);
  // Uniform over 4000 values: the mean is -0.5 and the variance (4000^2 - 1) / 12.
  EXPECT_NEAR(sl / n, -0.5, 20);
  EXPECT_NEAR(sll / n - (sl / n) * (sl / n), (4000.0 * 4000 - 1) / 12, 25000);
  // The generator has moved on, so a second buzz differs.
  EXPECT_NE(frames_zumbido(azar), z);
}

using Electrocucion = ConAudio;

// alen counts bytes, so there are half as many 16-bit samples, still interleaved.
std::vector<int16_t> muestras_del_chunk(const Mix_Chunk* c) {
  std::vector<int16_t> v(c->alen / 2);
  std::memcpy(v.data(), c->abuf, v.size() * 2);
  return v;
}

TEST_F(Electrocucion, ElBoomSuenaIgualEnAmbosCanalesYSeQuedaEnElRegistro) {
  juego.azar.sembrar(3);
  sonar_boom(juego);
  ASSERT_TRUE(juego.sonido_boom);
  const Mix_Chunk* c = juego.sonido_boom.get();
  EXPECT_EQ(c->volume, MIX_MAX_VOLUME);
  const std::vector<int16_t> s = muestras_del_chunk(c);
  ASSERT_EQ(s.size(), 2u * 15434);
  for (size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]) << "frame " << i / 2;
  // Reseeding replays the same draws, so the left channel must equal the mono boom made from the
  // shared generator.
  juego.azar.sembrar(3);
  const std::vector<int16_t> mono = muestras_boom(fuente_de(juego.azar));
  for (size_t i = 0; i < mono.size(); ++i) ASSERT_EQ(s[2 * i], mono[i]) << i;
  int canal = -1;
  for (int k = 0; k < 8; ++k)
    if (Mix_Playing(k) && Mix_GetChunk(k) == c) canal = k;
  EXPECT_GE(canal, 0) << "played once";
  // A second death frees the first boom and keeps its own.
  sonar_boom(juego);
  EXPECT_TRUE(juego.sonido_boom);
}

TEST_F(Electrocucion, ElZumbidoSeCallaSoloEnSuCanal) {
  // Five seconds of a constant level keep this channel busy for the whole test.
  Sonido otro = chunk_de_muestras(std::vector<int16_t>(44100 * 5, 100));
  const int canal_otro = Mix_PlayChannel(-1, otro.get(), 0);
  ASSERT_GE(canal_otro, 0);

  Zumbido z = sonar_zumbido(juego);
  ASSERT_TRUE(z.sonido);
  ASSERT_GE(z.canal, 0);
  EXPECT_NE(z.canal, canal_otro);
  // One second of stereo 16-bit sound: 44100 frames of 4 bytes each.
  EXPECT_EQ(z.sonido.get()->alen, 44100u * 4);
  EXPECT_EQ(z.sonido.get()->volume, MIX_MAX_VOLUME);
  EXPECT_TRUE(Mix_Playing(z.canal));
  const std::vector<int16_t> s = muestras_del_chunk(z.sonido.get());
  int distintos = 0;
  for (size_t i = 0; i < s.size(); i += 2) distintos += s[i] != s[i + 1];
  // Nearly every frame differs between left and right, which shows the noise is drawn apart for
  // each channel.
  EXPECT_GT(distintos, 44000);

  const int canal = z.canal;
  callar_zumbido(z);
  EXPECT_FALSE(Mix_Playing(canal));
  EXPECT_FALSE(z.sonido);
  EXPECT_TRUE(Mix_Playing(canal_otro)) << "every other channel plays on";
}

TEST_F(Electrocucion, UnCanalQueYaSuenaOtraCosaNoSeCalla) {
  Zumbido z = sonar_zumbido(juego);
  ASSERT_GE(z.canal, 0);
  // The buzz ended some other way, and its channel went to another sound.
  Mix_HaltChannel(z.canal);
  Sonido otro = chunk_de_muestras(std::vector<int16_t>(44100 * 5, 100));
  ASSERT_EQ(Mix_PlayChannel(z.canal, otro.get(), 0), z.canal);
  callar_zumbido(z);
  int sigue = 0;
  for (int k = 0; k < 8; ++k) sigue += Mix_Playing(k) && Mix_GetChunk(k) == otro.get();
  EXPECT_EQ(sigue, 1);
}

TEST_F(Electrocucion, SinCanalLibreNoSuenaNiAvisa) {
  Sonido relleno = chunk_de_muestras(std::vector<int16_t>(4410, 1));
  // Looping forever (-1) keeps all 8 channels taken for the whole test.
  for (int k = 0; k < 8; ++k) ASSERT_EQ(Mix_PlayChannel(k, relleno.get(), -1), k);
  testing::internal::CaptureStdout();
  sonar_boom(juego);
  Zumbido z = sonar_zumbido(juego);
  // With no free channel, nothing is printed, the boom chunk is still kept, and the buzz reports
  // channel -1.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(juego.sonido_boom);
  EXPECT_EQ(z.canal, -1);
  callar_zumbido(z);
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Mix_Playing(k)) << "nothing halted on channel " << k;
}

TEST(ElectrocucionSinAudio, CadaFalloDejaSuLinea) {
  // No output is opened here, so both sounds fail; the boom's line must come first.
  EstadoJuego juego;
  testing::internal::CaptureStdout();
  sonar_boom(juego);
  Zumbido z = sonar_zumbido(juego);
  callar_zumbido(z);
  const std::string salida = testing::internal::GetCapturedStdout();
  const std::string boom = "Error BOOM procedural: ";
  const std::string zumbido = "Error sonido eléctrico: ";
  const size_t fin_boom = salida.find('\n');
  ASSERT_NE(fin_boom, std::string::npos) << salida;
  // rfind with position 0 returns 0 only when the text starts with that prefix.
  EXPECT_EQ(salida.rfind(boom, 0), 0u) << salida;
  EXPECT_GT(fin_boom, boom.size());
  const std::string resto = salida.substr(fin_boom + 1);
  EXPECT_EQ(resto.rfind(zumbido, 0), 0u) << salida;
  EXPECT_GT(resto.size(), zumbido.size() + 1);
  EXPECT_EQ(resto.find('\n'), resto.size() - 1) << "one line each";
  EXPECT_FALSE(juego.sonido_boom);
  EXPECT_FALSE(z.sonido);
  EXPECT_EQ(z.canal, -1);
}

TEST_F(Electrocucion, UnaMuestraSueltaNoHaceFrames) {
  // An odd count of samples cannot be split into stereo frames.
  EXPECT_THROW(chunk_de_frames({1, 2, 3}), ErrorAudio);
  Sonido s = chunk_de_frames({1, -2, 3, -4});
  ASSERT_TRUE(s);
  EXPECT_EQ(muestras_del_chunk(s.get()), (std::vector<int16_t>{1, -2, 3, -4}));
}

}  // namespace
}  // namespace brumelio
