// The owners the record holds the actors in: every object they are handed is
// destroyed exactly once, whether emptied or ended in a file that only names
// its class (opaco.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "opaco.hpp"

namespace brumelio::prueba {

// Counts the live copies of itself in `*vivos`.
struct Contado {
  Contado(int* v, int n) : vivos(v), valor(n) { ++*vivos; }
  Contado(const Contado& o) : vivos(o.vivos), valor(o.valor) { ++*vivos; }
  Contado& operator=(const Contado&) = default;
  ~Contado() { --*vivos; }
  int* vivos;
  int valor;
};

namespace {

// Only what carries its deleter goes in: an owner made, assigned or reset
// from a bare pointer would crash where it ends, so none of that compiles
// (this file stops compiling the day one does). std::unique_ptr, which
// takes a bare pointer every way, shows the checks can see it.
template <class P, class T>
concept SeReiniciaCon = requires(P& p, T* t) { p.reset(t); };
static_assert(std::is_constructible_v<std::unique_ptr<Contado>, Contado*> &&
              SeReiniciaCon<std::unique_ptr<Contado>, Contado>);
static_assert(!std::is_constructible_v<Propio<Contado>, Contado*>, "Propio<T>(new T)");
static_assert(!std::is_assignable_v<Propio<Contado>&, Contado*>, "propio = new T");
static_assert(!SeReiniciaCon<Propio<Contado>, Contado>, "propio.reset(new T)");
static_assert(std::is_constructible_v<Propio<Contado>, std::unique_ptr<Contado>> &&
                  std::is_assignable_v<Propio<Contado>&, std::unique_ptr<Contado>> &&
                  std::is_nothrow_move_constructible_v<Propio<Contado>>,
              "what std::make_unique gives goes in, and the owner moves");

TEST(Propio, CadaObjetoSeDestruyeUnaVezDondeSoloSeNombra) {
  int vivos = 0;
  auto d = std::make_unique<Dueno>();
  EXPECT_EQ(d->uno, nullptr);
  EXPECT_TRUE(d->varios.empty());
  EXPECT_EQ(d->varios.begin(), d->varios.end());

  d->uno = std::make_unique<Contado>(&vivos, 0);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(d->varios.emplace_back(&vivos, i).valor, i);  // it grows
  ASSERT_EQ(vivos, 41);
  EXPECT_EQ(d->varios.size(), 40u);
  EXPECT_EQ(d->varios.front().valor, 1);
  EXPECT_EQ(d->varios.back().valor, 40);
  EXPECT_EQ(d->varios[9].valor, 10);

  EXPECT_EQ(erase_if(d->varios, [](const Contado& c) { return c.valor % 2 == 0; }), 20u);
  EXPECT_EQ(vivos, 21);
  int suma = 0;
  for (const Contado& c : d->varios) suma += c.valor;
  EXPECT_EQ(suma, 20 * 20);  // the odd ones, 1 to 39

  d->vaciar();
  EXPECT_EQ(vivos, 0);
  EXPECT_TRUE(d->varios.empty());

  // Filled again after emptying, then ended with the owner.
  d->uno = std::make_unique<Contado>(&vivos, 1);
  d->varios.emplace_back(&vivos, 2);
  auto otro = std::make_unique<Contado>(&vivos, 3);
  d->uno = std::move(otro);  // the first one goes
  EXPECT_EQ(vivos, 2);
  EXPECT_EQ(d->uno->valor, 3);
  d.reset();
  EXPECT_EQ(vivos, 0);
}

}  // namespace
}  // namespace brumelio::prueba
