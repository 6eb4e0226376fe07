// A program linked to the record's library alone: no actor, sound, screen,
// title or start-up code. That it links is the main check; the case says
// what a record made without the start-up is.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "comun/juego_prueba.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "record/tabla_records.hpp"

namespace brumelio {
namespace {

TEST(RecordSolo, SeHaceYSeAcabaSinNadaDeArriba) {
  auto juego = prueba::juego_de_prueba();
  EstadoJuego* j = juego.get();

  // Play's screens are the start-up's to plug in; the sound seam is the
  // mixer's own, and with the mixer closed it plays and halts nothing.
  const Pantallas& p = j->pantallas;
  EXPECT_FALSE(p.pausa || p.muerte || p.resumen || p.iniciales || p.titulo);
  ASSERT_TRUE(j->altavoz.reproducir && j->altavoz.callar);
  j->altavoz.reproducir(j->sonido_canica);
  j->altavoz.callar(j->canal_silbido);

  // The way out and the top-ten table belong to the record too.
  registrar_highscore(*j, "ABC", 100, 2);
  EXPECT_TRUE(es_record_top10(*j, 1)) << "nine places left";
  testing::internal::CaptureStderr();
  int codigo = -1;
  try {
    fallo_fatal(*j, "sin pantalla");
  } catch (const prueba::Salida& s) {
    codigo = s.codigo;
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, 1);

  // A whistle still playing is stopped by the record's end, before anything
  // it reads is gone.
  std::atomic<bool> acabado{false};
  j->silbido_activo = true;
  j->hilo_silbido = std::thread([j, &acabado] {
    while (j->silbido_activo) std::this_thread::yield();
    acabado = true;
  });
  juego.reset();
  EXPECT_TRUE(acabado);
}

}  // namespace
}  // namespace brumelio
