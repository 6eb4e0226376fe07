#include <gtest/gtest.h>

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

TEST(Azar, DosHilosALaVez) {
  Azar a(7);
  auto trabajo = [&a] {
    for (int i = 0; i < 20000; ++i) {
      double r = a.real();
      ASSERT_TRUE(r >= 0.0 && r < 1.0);
    }
  };
  std::thread t1(trabajo), t2(trabajo);
  t1.join();
  t2.join();
}

}  // namespace
}  // namespace brumelio
