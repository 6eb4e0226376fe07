// The title screen: its background, title wave and prompt, the top-ten
// overlay's cycle, its event rules, the frame's composition and the loop's
// ways out.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "audio/mezclador.hpp"
#include "render/render.hpp"
#include "title/comun.hpp"
#include "title/portada.hpp"
#include "title/titulo.hpp"

namespace brumelio {
namespace {

using prueba::iguales;
using prueba::soltar;

// ---- background ----

TEST(FondoPortada, ColoresYDerivaEnTresMomentos) {
  const struct {
    double t;
    Color relleno, linea;
    int dx;
  } casos[] = {
      {0, {128, 243, 31}, {42, 81, 10, 160}, 0},
      {1, {199, 182, 1}, {66, 60, 0, 160}, 60},
      {2.5, {254, 55, 92}, {84, 18, 30, 160}, 150},
      {3, {}, {}, 0},  // the lattice repeats every 3 s
  };
  for (const auto& k : casos) {
    const ColoresFondo c = colores_fondo(k.t);
    EXPECT_EQ(c.dx, k.dx) << k.t;
    if (k.t == 3) continue;
    EXPECT_EQ(c.relleno, k.relleno) << k.t;
    EXPECT_EQ(c.linea, k.linea) << k.t;
  }
}

// The background the slow way: a separate transparent layer, the lines drawn
// on it in the line colour with alpha 160, the layer blended over the fill.
SuperficiePtr fondo_lento(int w, int h, double t) {
  const int r = int(128 + 127 * std::sin(0.6 * t));
  const int g = int(128 + 127 * std::sin(0.7 * t + 2));
  const int b = int(128 + 127 * std::sin(0.8 * t + 4));
  auto dest = dib::new_opaque(w, h);
  dib::fill(dest.get(), {uint8_t(r), uint8_t(g), uint8_t(b)});
  auto capa = dib::new_alpha(w, h);
  const Color linea{uint8_t(r / 3), uint8_t(g / 3), uint8_t(b / 3), 160};
  const int dx = int(std::fmod(60 * t, 180.0));
  for (int x = -w; x < 2 * w; x += 180) {
    dib::line(capa.get(), linea, {double(x + dx), 0}, {double(x + dx + h), double(h)}, 3);
    dib::line(capa.get(), linea, {double(x - dx), double(h)}, {double(x - dx + h), 0}, 3);
  }
  dib::blit(capa.get(), dest.get(), {0, 0});
  return dest;
}

TEST(FondoPortada, IgualQueUnaCapaAparteMezcladaEncima) {
  FondoRejilla fondo;  // kept over the calls, as in the title
  for (const double t : {0.0, 1.0, 2.5, 7.3, 100.01}) {
    for (const auto& [w, h] : {std::pair{300, 200}, std::pair{200, 333}, std::pair{1008, 672}}) {
      auto rapido = dib::new_opaque(w, h);
      dib::fill(rapido.get(), {1, 2, 3});  // whatever the last frame left
      fondo.dibujar(rapido.get(), t);
      EXPECT_TRUE(iguales(rapido.get(), fondo_lento(w, h, t).get())) << t << " " << w << "x" << h;
    }
  }
}

TEST(FondoPortada, UnCruceNoOscureceMasQueUnaLinea) {
  // t = 0 on 400 x 300: lines fall from x = 140 and rise from x = 140 + 300,
  // crossing at (290, 150); at row 20 the falling line alone covers 159..161.
  auto s = dib::new_opaque(400, 300);
  FondoRejilla().dibujar(s.get(), 0);
  const Color fill{128, 243, 31};
  const Color una_linea = dib::get_pixel(s.get(), 160, 20);
  EXPECT_NE(una_linea, fill);
  EXPECT_EQ(dib::get_pixel(s.get(), 159, 20), una_linea);
  EXPECT_EQ(dib::get_pixel(s.get(), 161, 20), una_linea);
  EXPECT_EQ(dib::get_pixel(s.get(), 158, 20), fill);
  EXPECT_EQ(dib::get_pixel(s.get(), 162, 20), fill);
  EXPECT_EQ(dib::get_pixel(s.get(), 290, 150), una_linea);
}

// ---- title wave and prompt ----

TEST(TextosPortada, OndaDelTitulo) {
  const int esperado[14] = {0, 2, 4, 5, 5, 5, 4, 2, 0, -2, -4, -5, -5, -5};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(desplazamiento_letra(0, i), esperado[i]) << i;
  // The wave travels from the last letter to the first: letter i at t is
  // letter i + 1 a 0.4 / 3 s earlier.
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(desplazamiento_letra(0.4 / 3, i), desplazamiento_letra(0, i + 1)) << i;
}

TEST(TextosPortada, PulsoDelAviso) {
  const struct {
    double t;
    int alfa;
  } casos[] = {{0, 127}, {1, 145}, {2.5, 247}, {M_PI / 2, 0}, {M_PI / 6, 255}};
  for (const auto& k : casos) EXPECT_EQ(alfa_aviso(k.t), k.alfa) << k.t;
}

// ---- the top-ten overlay's cycle ----

TEST(CicloRecords, QuinceSegundosOcultoCincoVisible) {
  CicloRecords c;
  int fotograma = 0;
  std::vector<int> cambios;
  bool antes = false;
  while (fotograma < 200) {
    avanzar_ciclo_records(c, 0.5);
    ++fotograma;
    if (c.mostrar_hs != antes) cambios.push_back(fotograma);
    antes = c.mostrar_hs;
  }
  // Shown on the frame that reaches 15 s, hidden 5 s later, and so on.
  EXPECT_EQ(cambios, (std::vector<int>{30, 40, 70, 80, 110, 120, 150, 160, 190, 200}));

  // A switch restarts the timer at 0, dropping the rest of its frame.
  CicloRecords d;
  for (int i = 0; i < 38; ++i) avanzar_ciclo_records(d, 0.4);
  EXPECT_TRUE(d.mostrar_hs);
  EXPECT_EQ(d.hs_timer, 0.0);
}

TEST(CicloRecords, UnSoloCambioPorFotogramaAunqueDureTreintaSegundos) {
  CicloRecords c;
  avanzar_ciclo_records(c, 30);
  EXPECT_TRUE(c.mostrar_hs);
  EXPECT_EQ(c.hs_timer, 0.0);
  avanzar_ciclo_records(c, 30);
  EXPECT_FALSE(c.mostrar_hs);
  EXPECT_EQ(c.hs_timer, 0.0);
}

// ---- events ----

SDL_Event de_tipo(Uint32 tipo) {
  SDL_Event e{};
  e.type = tipo;
  return e;
}
TEST(EventosPortada, QueCuentaComoInicioYQueComoSalida) {
  const struct {
    const char* que;
    SDL_Event e;
    EventoPortada esperado;
  } casos[] = {
      {"quit", prueba::salida(), EventoPortada::salir},
      {"escape", prueba::tecla(SDLK_ESCAPE), EventoPortada::salir},
      {"space", prueba::tecla(SDLK_SPACE), EventoPortada::inicio},
      {"return", prueba::tecla(SDLK_RETURN), EventoPortada::inicio},
      {"keypad enter", prueba::tecla(SDLK_KP_ENTER), EventoPortada::inicio},
      {"another key", prueba::tecla(SDLK_a), EventoPortada::nada},
      {"an arrow", prueba::tecla(SDLK_UP), EventoPortada::nada},
      {"space released", soltar(SDLK_SPACE), EventoPortada::nada},
      {"controller button", prueba::boton(3), EventoPortada::inicio},
      {"hat up", prueba::hat(SDL_HAT_UP), EventoPortada::inicio},
      {"hat down-left", prueba::hat(SDL_HAT_LEFTDOWN), EventoPortada::inicio},
      {"hat back to centre", prueba::hat(SDL_HAT_CENTERED), EventoPortada::nada},
      {"axis at half, right", prueba::eje(0, 16383), EventoPortada::nada},
      {"axis at half, left", prueba::eje(1, -16383), EventoPortada::nada},
      {"axis at -0.51", prueba::eje(1, Sint16(-0.51 * 32767)), EventoPortada::inicio},
      {"axis full right", prueba::eje(0, 32767), EventoPortada::inicio},
      {"mouse button", de_tipo(SDL_MOUSEBUTTONDOWN), EventoPortada::inicio},
      {"mouse button released", de_tipo(SDL_MOUSEBUTTONUP), EventoPortada::nada},
      {"mouse motion", de_tipo(SDL_MOUSEMOTION), EventoPortada::nada},
      {"mouse wheel", de_tipo(SDL_MOUSEWHEEL), EventoPortada::nada},
      // Their game-controller twins never count: one press, one start.
      {"game-controller button", de_tipo(SDL_CONTROLLERBUTTONDOWN), EventoPortada::nada},
      {"game-controller axis", de_tipo(SDL_CONTROLLERAXISMOTION), EventoPortada::nada},
  };
  for (const auto& k : casos) EXPECT_EQ(clasificar_evento(k.e), k.esperado) << k.que;
}

// A menu that answers from a script and counts its openings.
struct MenuGuion {
  std::vector<std::optional<std::string>> respuestas;
  int abierto = 0;
  MenuDificultad funcion() {
    return [this](EstadoJuego&) { return respuestas.at(abierto++); };
  }
};

TEST(EventosPortada, CadaInicioAbreElMenuHastaQueEmpiezaUnaPartida) {
  const std::optional<std::string> escape, partida = "SEMBRANDO";
  const SDL_Event espacio = prueba::tecla(SDLK_SPACE), boton = prueba::boton(0), quit = prueba::salida();
  const SDL_Event movimiento = de_tipo(SDL_MOUSEMOTION), centro = prueba::hat(SDL_HAT_CENTERED);
  const struct {
    const char* que;
    std::vector<SDL_Event> lote;
    std::vector<std::optional<std::string>> menu;
    RespuestaPortada respuesta;
    int aperturas;
  } casos[] = {
      {"two starts, the first left with Escape",
       {espacio, boton},
       {escape, partida},
       RespuestaPortada::partida,
       2},
      {"two starts, both left", {espacio, boton}, {escape, escape}, RespuestaPortada::seguir, 2},
      {"a start, then a quit request, a game started",
       {espacio, quit},
       {partida},
       RespuestaPortada::partida,
       1},
      {"a start left, then a quit request", {espacio, quit}, {escape}, RespuestaPortada::salir, 1},
      {"Escape before a start", {prueba::tecla(SDLK_ESCAPE), espacio}, {}, RespuestaPortada::salir, 0},
      {"nothing that counts", {movimiento, centro, soltar(SDLK_RETURN)}, {}, RespuestaPortada::seguir, 0},
      {"an empty batch", {}, {}, RespuestaPortada::seguir, 0},
  };
  for (const auto& k : casos) {
    prueba::Sonidos s;
    auto juego = prueba::juego_de_prueba(s);
    MenuGuion menu{k.menu};
    EXPECT_EQ(atender_eventos(*juego, k.lote, menu.funcion()), k.respuesta) << k.que;
    EXPECT_EQ(menu.abierto, k.aperturas) << k.que;
    // DIFICULTAD holds the menu's last answer: the token or nothing.
    if (k.respuesta == RespuestaPortada::partida) {
      EXPECT_EQ(juego->DIFICULTAD, Dificultad(std::string("SEMBRANDO"))) << k.que;
    } else if (k.aperturas > 0) {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(juego->DIFICULTAD)) << k.que;
    } else {
      EXPECT_EQ(juego->DIFICULTAD, Dificultad(2)) << k.que;  // untouched
    }
  }
}

// ---- one run, on the dummy display with the audio output open ----

class ConPortada : public prueba::ConPantalla {
 protected:
  void SetUp() override {
    ConPantalla::SetUp();
    juego->altavoz.reproducir = [](const Sonido&) {};
    abrir_salida_audio(*juego);
  }
  void TearDown() override {
    int f = 0, c = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&f, &fmt, &c) != 0) {
      Mix_HaltMusic();
      Mix_HaltChannel(-1);
    }
    juego->musica.reset();
    while (Mix_QuerySpec(&f, &fmt, &c) != 0) Mix_CloseAudio();
    ConPantalla::TearDown();
  }
};

TEST_F(ConPortada, ElPrimerFotogramaCompuestoSegunSusReglas) {
  // A 1008 x 672 game on a window that is not full screen yet: the title
  // makes it full screen and keeps its canvas at the game's size.
  abrir_pantalla(1008, 672);
  Portada p;
  abrir_portada(*juego, p);
  EXPECT_TRUE(SDL_GetWindowFlags(juego->ventana.get()) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(juego->SCREEN_W, 1008);
  EXPECT_EQ(juego->SCREEN_H, 672);
  ASSERT_EQ(p.surface_portada->w, 1008);
  ASSERT_EQ(p.surface_portada->h, 672);
  ASSERT_EQ(p.letras.size(), 14u);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(juego->musica);

  // Scene time 0: every figure is beyond an edge, so the canvas is the
  // background and the four texts placed by hand.
  empezar_fotograma(p, 0);
  pintar_portada(*juego, p, p.surface_portada.get());
  auto ref = dib::new_opaque(1008, 672);
  FondoRejilla().dibujar(ref.get(), 0);
  const int titulo_y = 80;
  int ancho = 0;
  for (const auto& l : p.letras) ancho += l->w;
  int x = 504 - ancho / 2;
  const int onda[14] = {0, 2, 4, 5, 5, 5, 4, 2, 0, -2, -4, -5, -5, -5};
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(p.letras[i]->h, p.letras[0]->h);
    dib::blit(p.letras[i].get(), ref.get(), {double(x), double(titulo_y + onda[i])});
    x += p.letras[i]->w;
  }
  dib::blit(p.credito_1.get(), ref.get(),
            {504.0 - p.credito_1->w / 2, double(titulo_y + p.alto_fuente_titulo + 4)});
  auto aviso = dib::copy(p.aviso.get());
  dib::set_alpha(aviso.get(), 127);
  dib::blit(aviso.get(), ref.get(), {504.0 - aviso->w / 2, 483});
  dib::blit(p.credito_2.get(), ref.get(), {504.0 - p.credito_2->w / 2, 672.0 - p.credito_2->h - 20});
  EXPECT_TRUE(iguales(p.surface_portada.get(), ref.get()));

  // The same canvas stretched over the whole of a larger display, whatever
  // its shape, overlay hidden.
  auto pantalla = dib::new_opaque(1280, 1024);
  dib::fill(pantalla.get(), {9, 9, 9});
  fotograma_portada(*juego, p, pantalla.get());
  EXPECT_TRUE(iguales(p.surface_portada.get(), ref.get()));
  auto estirada = dib::scale(p.surface_portada.get(), 1280, 1024);
  EXPECT_TRUE(iguales(pantalla.get(), estirada.get()));
}

TEST_F(ConPortada, EnUnaPantallaDeSuTamanoPintaDirectamenteLoMismo) {
  // Two runs from one seed, frame after frame: one painted straight on a
  // display of the canvas's size, one on its canvas.
  abrir_pantalla(640, 400);
  juego->azar.sembrar(77);
  Portada directa;
  abrir_portada(*juego, directa);
  juego->azar.sembrar(77);
  Portada lienzo;
  abrir_portada(*juego, lienzo);
  auto pantalla = dib::new_opaque(640, 400);
  for (int i = 0; i < 45; ++i) {
    for (Portada* p : {&directa, &lienzo}) {
      empezar_fotograma(*p, 0.1);
      p->escena.conejo.t_frente = std::min(p->escena.conejo.t_frente, 1.0);  // stays in view
    }
    juego->azar.sembrar(1000 + i);
    fotograma_portada(*juego, directa, pantalla.get());
    juego->azar.sembrar(1000 + i);
    pintar_portada(*juego, lienzo, lienzo.surface_portada.get());
    if (i % 5 == 4) {
      ASSERT_TRUE(iguales(pantalla.get(), lienzo.surface_portada.get())) << i;
    }
  }
}

TEST_F(ConPortada, EnFaseDelRecogedorSinConejoPeroConSusCacas) {
  abrir_pantalla(1008, 672);
  Portada p;
  abrir_portada(*juego, p);
  p.escena.fase = Fase::RECOGEDOR_RATA;
  p.escena.conejo.x = 504;
  p.escena.conejo.escala = 1.0;
  p.escena.conejo.estado = CONEJO_SALIENDO;  // stands mid-canvas but is not drawn
  p.escena.conejo.lado_salida = Direccion::der;
  p.escena.conejo.cacas = {{300, 600, 1.0}};
  p.escena.prota = {PROTA_SALIENDO, 800, 376, 260, Direccion::der, true};  // not yet gone
  empezar_fotograma(p, 0);
  pintar_portada(*juego, p, p.surface_portada.get());
  auto ref = dib::new_opaque(1008, 672);
  FondoRejilla().dibujar(ref.get(), 0);
  for (const int y : {250, 300, 376})  // where the rabbit would stand: background
    EXPECT_EQ(dib::get_pixel(p.surface_portada.get(), 504, y), dib::get_pixel(ref.get(), 504, y)) << y;
  EXPECT_EQ(dib::get_pixel(p.surface_portada.get(), 300, 600), (Color{120, 80, 40}));
}

// The title run until `e` arrives after its third frame: the program ends
// with status 0 at once, without confirmation, the media layer shut down.
void sale_con_cero(prueba::ConPantalla& f, prueba::RelojPasos& reloj, EstadoJuego& juego, SDL_Event e) {
  reloj.al_esperar[3] = [e] { prueba::empujar(e); };
  try {
    pantalla_titulo(juego);
    FAIL() << "the title returned";
  } catch (const prueba::Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  EXPECT_EQ(reloj.esperas, 3);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(juego.musica);
}

TEST_F(ConPortada, EscapeTerminaConCero) {
  abrir_pantalla(1920, 1080);
  sale_con_cero(*this, *reloj, *juego, prueba::tecla(SDLK_ESCAPE));
}

TEST_F(ConPortada, UnaPeticionDeSalidaTerminaConCero) {
  abrir_pantalla(1920, 1080);
  sale_con_cero(*this, *reloj, *juego, prueba::salida());
}

TEST_F(ConPortada, LaPantallaMuestraElLienzoEstiradoCadaFotograma) {
  abrir_pantalla(1920, 1080);
  uint32_t t4 = 0;
  std::vector<Color> fila;
  tras_pasada(4, [&] { t4 = reloj->ahora; });
  tras_pasada(5, [&] {
    // The picture of frame 4: its background fills most of a row.
    for (int x = 0; x < 1920; ++x) fila.push_back(dib::get_pixel(juego->screen, x, 1000));
    prueba::empujar(prueba::tecla(SDLK_ESCAPE));
  });
  EXPECT_THROW(pantalla_titulo(*juego), prueba::Salida);
  const Color fill = colores_fondo(t4 / 1000.0).relleno;
  int iguales_al_fondo = 0;
  for (const Color& c : fila) iguales_al_fondo += c == fill;
  EXPECT_GT(iguales_al_fondo, 1920 * 3 / 4);
}

// ---- with the real difficulty menu and top-ten panel ----

TEST_F(ConPortada, DosIniciosYUnEscapeEnElMenuLoReabren) {
  abrir_pantalla(640, 400);
  // Title frame 3 takes both starts; the menu's first pass ends at wait 4
  // and reads Escape; the second start opens it again, and its first pass
  // ends at wait 5 and reads Return.
  tras_pasada(3, [] {
    prueba::empujar(prueba::tecla(SDLK_SPACE));
    prueba::empujar(prueba::boton(1));
  });
  tras_pasada(4, [] { prueba::empujar(prueba::tecla(SDLK_ESCAPE)); });
  tras_pasada(5, [] { prueba::empujar(prueba::tecla(SDLK_RETURN)); });
  EXPECT_EQ(pantalla_titulo(*juego), "SEMBRANDO");
  EXPECT_EQ(reloj->esperas, 5);
  EXPECT_EQ(juego->DIFICULTAD, Dificultad(std::string("SEMBRANDO")));
  EXPECT_EQ(juego->MODO_RECORD, "NORMAL");
  EXPECT_TRUE(juego->recogedor);  // a new game was built
  // The title's music is stopped and freed: play begins without it.
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(juego->musica);
}

TEST_F(ConPortada, UnInicioYUnaSalidaEnElMismoLoteConPartidaEmpezada) {
  abrir_pantalla(640, 400);
  tras_pasada(3, [] {
    prueba::empujar(prueba::tecla(SDLK_KP_ENTER));
    prueba::empujar(prueba::salida());
  });
  tras_pasada(4, [] { prueba::empujar(prueba::tecla(SDLK_RETURN)); });
  EXPECT_EQ(pantalla_titulo(*juego), "SEMBRANDO");  // the quit request is never handled
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO));
}

TEST_F(ConPortada, ElPanelDeRecordsQuinceSegundosDespuesYCincoMas) {
  abrir_pantalla(640, 400);
  juego->HIGHSCORES = {{"ABC", 1230, 3, "NORMAL"}};
  // The panel's gold border, 4 pixels wide from column 20 (600 wide, centred).
  const Color oro{255, 200, 50};
  std::vector<bool> panel;
  auto mirar = [&] { panel.push_back(dib::get_pixel(juego->screen, 21, 200) == oro); };
  // Wait n starts frame n, whose time then includes what the wait adds;
  // the display then still shows frame n - 1.
  tras_pasada(3, [&] {
    mirar();
    reloj->ahora += 14900;  // frame 3 ends near 14.95 s: still hidden
  });
  tras_pasada(4, [&] {
    mirar();
    reloj->ahora += 40;  // frame 4 reaches 15 s: shown
  });
  tras_pasada(5, [&] {
    mirar();
    reloj->ahora += 4900;  // frame 5: 4.9 s and a bit shown
  });
  tras_pasada(6, [&] {
    mirar();
    reloj->ahora += 100;  // frame 6: past 5 s, hidden again
  });
  tras_pasada(7, [&] {
    mirar();
    prueba::empujar(prueba::tecla(SDLK_ESCAPE));
  });
  EXPECT_THROW(pantalla_titulo(*juego), prueba::Salida);
  EXPECT_EQ(panel, (std::vector<bool>{false, false, true, true, false}));
}

}  // namespace
}  // namespace brumelio
