#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "base/azar.hpp"

namespace brumelio {
namespace {

TEST(Azar, EnteroIncluyeAmbosExtremos) {
  Azar a(12345);
  std::set<int64_t> vistos;
  for (int i = 0; i < 2000; ++i) {
    int64_t v = a.entero(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    vistos.insert(v);
  }
  EXPECT_EQ(vistos, (std::set<int64_t>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(a.entero(7, 7), 7);
  EXPECT_THROW(a.entero(3, 2), std::invalid_argument);
}

TEST(Azar, RealesEnSuRango) {
  Azar a(1);
  for (int i = 0; i < 10000; ++i) {
    double r = a.real();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    double u = a.uniforme(-3.0, 5.0);
    ASSERT_GE(u, -3.0);
    ASSERT_LE(u, 5.0);
  }
}

TEST(Azar, MismaSemillaMismaSecuencia) {
  Azar a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.entero(0, 1000000), b.entero(0, 1000000));
  a.sembrar(5);
  b.sembrar(5);
  EXPECT_EQ(a.real(), b.real());
}

// Many integers at once are the ones as many single draws give, and leave
// the generator where those would.
TEST(Azar, EnterosDeUnaVezComoUnoAUno) {
  Azar a(314), b(314);
  std::vector<int16_t> juntos(5000);
  a.enteros(-2000, 1999, juntos.begin(), juntos.end());
  for (size_t i = 0; i < juntos.size(); ++i) ASSERT_EQ(juntos[i], b.entero(-2000, 1999)) << "draw " << i;
  EXPECT_EQ(a.entero(0, 1000000), b.entero(0, 1000000));
  EXPECT_THROW(a.enteros(3, 2, juntos.begin(), juntos.end()), std::invalid_argument);
}

TEST(Azar, EligeDeLaSecuenciaYRechazaVacia) {
  Azar a(3);
  std::vector<int> v{10, 20, 30};
  std::set<int> vistos;
  for (int i = 0; i < 300; ++i) vistos.insert(a.elegir(v));
  EXPECT_EQ(vistos, (std::set<int>{10, 20, 30}));
  std::vector<int> vacia;
  EXPECT_THROW(a.elegir(vacia), std::invalid_argument);
}

// Every kind of draw, by two threads at once. Under its lock each draw takes
// a run of the generator's output of its own, so the two threads' draws
// together are the draws one thread makes from the same seed, whole and in
// some order, however the two interleave. A kind that lost its lock is a
// race the thread checker reports, whether or not the draws come out wrong.
TEST(Azar, DosHilosALaVez) {
  constexpr uint64_t SEMILLA = 7;
  constexpr int SACAS = 3000;        // draws per thread
  using Saca = std::vector<double>;  // what one draw gave
  const std::vector<int> bolsa = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};
  const struct {
    const char* clase;
    std::function<Saca(Azar&)> sacar;
  } clases[] = {
      {"real", [](Azar& a) { return Saca{a.real()}; }},
      {"uniforme", [](Azar& a) { return Saca{a.uniforme(-3.0, 5.0)}; }},
      {"entero", [](Azar& a) { return Saca{double(a.entero(-1000000000, 1000000000))}; }},
      {"enteros",
       [](Azar& a) {
         std::vector<int16_t> muestras(32);  // a buffer, as the buzz fills
         a.enteros(-2000, 1999, muestras.begin(), muestras.end());
         return Saca(muestras.begin(), muestras.end());
       }},
      {"elegir", [&bolsa](Azar& a) { return Saca{double(a.elegir(bolsa))}; }},
  };
  for (const auto& k : clases) {
    SCOPED_TRACE(k.clase);
    Azar solo(SEMILLA);
    std::vector<Saca> esperadas(2 * SACAS);
    for (Saca& s : esperadas) s = k.sacar(solo);

    Azar a(SEMILLA);
    std::vector<Saca> de[2];
    std::atomic<int> listos{0};
    auto hilo = [&](std::vector<Saca>& mias) {
      // Both start drawing together, so that the draws overlap.
      ++listos;
      while (listos < 2) std::this_thread::yield();
      for (int i = 0; i < SACAS; ++i) mias.push_back(k.sacar(a));
    };
    std::thread t1(hilo, std::ref(de[0])), t2(hilo, std::ref(de[1]));
    t1.join();
    t2.join();

    std::vector<Saca> juntas = de[0];
    juntas.insert(juntas.end(), de[1].begin(), de[1].end());
    std::sort(juntas.begin(), juntas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_TRUE(juntas == esperadas) << "the two threads' draws are not one thread's draws from seed "
                                     << SEMILLA;
  }
}

}  // namespace
}  // namespace brumelio
