// The top-ten table: who enters, where, and the one-line text of an entry.

#include "record/tabla_records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/azar.hpp"
#include "record/estado.hpp"

namespace brumelio {
namespace {

// A full table whose points run 1400, 1300, ..., 500.
void llenar(EstadoJuego& juego) {
  for (int i = 0; i < 10; ++i) juego.HIGHSCORES.push_back({"AAA", 1400 - 100 * i, 3, "NORMAL"});
}

std::vector<int> puntos_de(const EstadoJuego& juego) {
  std::vector<int> v;
  for (const auto& e : juego.HIGHSCORES) v.push_back(e.puntos);
  return v;
}

TEST(TablaRecords, QuienEntra) {
  EstadoJuego juego;
  EXPECT_EQ(MAX_HIGHSCORES, 10);
  EXPECT_TRUE(es_record_top10(juego, 0)) << "the first lost game of a run always enters";
  llenar(juego);
  juego.HIGHSCORES.pop_back();  // nine entries: anything enters
  EXPECT_TRUE(es_record_top10(juego, 0));
  juego.HIGHSCORES.push_back({"ZZZ", 500, 1, "FÁCIL"});  // full, the tenth at 500
  EXPECT_FALSE(es_record_top10(juego, 500)) << "a tie with the tenth is no record";
  EXPECT_FALSE(es_record_top10(juego, 0));
  EXPECT_TRUE(es_record_top10(juego, 501));
}

TEST(TablaRecords, UnRecordEchaAlDecimo) {
  EstadoJuego juego;
  llenar(juego);
  registrar_highscore(juego, "NEW", 501, 4);
  ASSERT_EQ(juego.HIGHSCORES.size(), 10u);
  EXPECT_EQ(puntos_de(juego), (std::vector<int>{1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 501}));
  EXPECT_EQ(juego.HIGHSCORES.back(), (EntradaRecord{"NEW", 501, 4, "NORMAL"}));

  // Registration tests nothing: an entry below the tenth comes and goes.
  const auto antes = juego.HIGHSCORES;
  registrar_highscore(juego, "LOW", 501, 9);  // equal to the tenth: sorted behind it
  EXPECT_EQ(juego.HIGHSCORES, antes);
}

TEST(TablaRecords, LosEmpatesGuardanElOrdenDeLlegada) {
  EstadoJuego juego;
  registrar_highscore(juego, "AAA", 800, 1);
  registrar_highscore(juego, "BBB", 700, 1);
  registrar_highscore(juego, "CCC", 800, 2);
  registrar_highscore(juego, "DDD", 900, 3);
  registrar_highscore(juego, "EEE", 800, 4);
  std::string orden;
  for (const auto& e : juego.HIGHSCORES) orden += e.iniciales[0];
  EXPECT_EQ(orden, "DACEB");
}

// Many registrations against a slow table kept by hand: each newcomer goes
// in front of the first entry with fewer points, the table cut at ten.
TEST(TablaRecords, DiezComoMucho) {
  EstadoJuego juego;
  std::vector<EntradaRecord> lenta;
  Azar azar(7);
  for (int i = 0; i < 200; ++i) {
    const int p = int(azar.entero(0, 30)) * 10;  // many ties
    const std::string ini(3, char('A' + i % 26));
    registrar_highscore(juego, ini, p, i + 1);
    size_t k = 0;
    while (k < lenta.size() && lenta[k].puntos >= p) ++k;
    lenta.insert(lenta.begin() + long(k), {ini, p, i + 1, "NORMAL"});
    if (lenta.size() > 10) lenta.pop_back();
    ASSERT_EQ(juego.HIGHSCORES, lenta) << "registration " << i;
  }
}

TEST(TablaRecords, LaEtiquetaSeCopiaAlRegistrar) {
  EstadoJuego juego;
  juego.MODO_RECORD = "MUY DIFÍCIL";
  registrar_highscore(juego, "ABC", 1234, 7);
  juego.MODO_RECORD = "EXTREMO";  // a later choice
  ASSERT_EQ(juego.HIGHSCORES.size(), 1u);
  EXPECT_EQ(juego.HIGHSCORES[0], (EntradaRecord{"ABC", 1234, 7, "MUY DIFÍCIL"}));
}

TEST(TablaRecords, TextoDeUnaEntrada) {
  const struct {
    int pos;
    const char* ini;
    int puntos, nivel;
    const char* texto;
  } casos[] = {
      //                   pos ini          points         level
      {1, "ABC", 1234, 7, "01. ABC                  1234  00007"},
      {10, "ZZZ", 0, 1, "10. ZZZ                     0  00001"},
      {3, "ÑÁÉ", 5, 12, "03. ÑÁÉ                     5  00012"},  // columns count letters
      {100, "ABC", 1, 1, "100. ABC                     1  00001"},
      {2, "ABCDEFGHIJKL", 1, 1, "02. ABCDEFGHIJKL              1  00001"},
      {4, "ABC", 2147483647, 123456, "04. ABC            2147483647 123456"},
      {5, "ABC", 1, 1234567, "05. ABC                     11234567"},
  };
  for (const auto& c : casos) EXPECT_EQ(formatear_highscore(c.pos, c.ini, c.puntos, c.nivel), c.texto);
  EXPECT_EQ(formatear_highscore(1, "ABC", 1234, 7).size(), 36u);
}

}  // namespace
}  // namespace brumelio
