#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/mensaje_flotante.hpp"
#include "actors/recogedor.hpp"
#include "audio/mezclador.hpp"
#include "audio/musica.hpp"
#include "base/azar.hpp"
#include "base/recursos.hpp"
#include "comun/pantalla_prueba.hpp"
#include "comun/presentados.hpp"
#include "comun/reloj_fino.hpp"
#include "record/salida.hpp"
#include "screens/muerte.hpp"

namespace brumelio {
namespace {

using namespace prueba;

// A level picture whose every pixel tells where it lies.
Color del_mapa(int x, int y) { return {uint8_t(x % 251), uint8_t(y % 241), uint8_t((x + y) % 239)}; }

SuperficiePtr mapa_de_prueba(int w, int h) {
  SuperficiePtr s = dib::new_opaque(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dib::set_pixel(s.get(), x, y, del_mapa(x, y));
  return s;
}

// A white layer of alpha 200 over an opaque colour, rounded.
Color con_destello(Color d) {
  auto c = [](int v) { return uint8_t(std::lround((255.0 * 200 + v * 55.0) / 255.0)); };
  return {c(d.r), c(d.g), c(d.b)};
}

// Scripted time that also moves when it is read, as slow work would: read
// n adds `salto[n]`, every read adds `por_lectura`. Every wait first runs
// `al_esperar` (a picture has just been composed, to be shown on the wait's
// deadline).
class RelojLento final : public Reloj {
 public:
  uint32_t ahora = 0;
  uint32_t por_lectura = 0;
  std::map<int, uint32_t> salto;
  int lecturas = 0;
  int esperas = 0;
  std::function<void(int)> al_esperar;

  uint32_t ticks() override {
    const uint32_t t = ahora;
    ++lecturas;
    ahora += por_lectura;
    if (auto it = salto.find(lecturas); it != salto.end()) ahora += it->second;
    return t;
  }
  void esperar(uint32_t ms) override {
    ++esperas;
    if (al_esperar) al_esperar(esperas);
    ahora += ms;
  }
};

// A record as play leaves it at a rat's touch: display, world view and score
// column, a level picture, the audio output; the camera away from the corner.
class Muerte : public ConPantalla {
 protected:
  void SetUp() override {
    ConPantalla::SetUp();
    preparar(true);
  }
  void preparar(bool con_audio, int w = 640, int h = 480) {
    if (con_audio) abrir_salida_audio(*juego);
    abrir_pantalla(w, h);
    juego->surface_game = dib::new_opaque(GAME_W, GAME_H);
    juego->surface_hud = dib::new_opaque(HUD_W, GAME_H);
    juego->surface_mapa = mapa_de_prueba(1200, 900);
    auto r = std::make_unique<RelojLento>();
    lento = r.get();
    juego->reloj = std::move(r);
    reloj = nullptr;
    // A clock with no lead, as a screen's: each frame then waits once, on
    // its deadline, after it was shown, so a wait marks a frame. The
    // sequence on play's own clock is tested with a clock of its own below.
    juego->clock = RelojFotogramas{};
    juego->clock.reiniciar(*lento);  // play ticked it on its last frame
    juego->off_x = 100.7;
    juego->off_y = 50.2;
    recogedor.x = 700;
    recogedor.y = 500;
    recogedor.score = 1230;
    recogedor.invulnerable = 0;
    lento->lecturas = 0;
  }
  void TearDown() override {
    try {
      terminar(*juego, 0);
    } catch (const Salida&) {
    }
    ConPantalla::TearDown();
  }
  int entradas_en_cola() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_CONTROLLERDEVICEREMAPPED) +
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
  }

  Recogedor recogedor;
  RelojLento* lento = nullptr;
};

TEST(MuerteChispas, VeinteNacenCadaFrameYLasGastadasSeVan) {
  Azar azar(21);
  std::vector<Chispa> chispas;
  avanzar_chispas(azar, 300.0, 200.0, chispas);
  ASSERT_EQ(chispas.size(), 20u);
  for (const Chispa& c : chispas) {
    // Born within 5 pixels, moved once by at most 25, one frame spent.
    EXPECT_LE(std::abs(c.x - 300.0), 30.0);
    EXPECT_LE(std::abs(c.y - 200.0), 30.0);
    EXPECT_GE(c.vida, 5);
    EXPECT_LE(c.vida, 13);
  }
  for (int frame = 2; frame <= 40; ++frame) {
    const std::vector<Chispa> antes = chispas;
    avanzar_chispas(azar, 300.0, 200.0, chispas);
    // The survivors, in their order, each one frame on; then twenty new.
    std::vector<Chispa> esperadas;
    for (Chispa c : antes) {
      c.actualizar();
      if (c.vida > 0) esperadas.push_back(c);
    }
    ASSERT_EQ(chispas.size(), esperadas.size() + 20) << "frame " << frame;
    for (size_t i = 0; i < esperadas.size(); ++i) {
      EXPECT_EQ(chispas[i].x, esperadas[i].x);
      EXPECT_EQ(chispas[i].vida, esperadas[i].vida);
    }
    for (size_t i = esperadas.size(); i < chispas.size(); ++i) EXPECT_GE(chispas[i].vida, 5);
    EXPECT_LE(chispas.size(), 20u * 13) << "none outlives 13 drawn frames";
  }
}

TEST_F(Muerte, UnFrameEsElMapaQuietoConChispasYMarcadorEnBlanco) {
  std::vector<Chispa> chispas;
  Azar azar(1);
  chispas.emplace_back(azar, 300.9, 200.6);
  chispas.back().color = {0, 200, 255};
  dibujar_muerte(*juego, 100.5, 50.9, chispas, nullptr);
  SDL_Surface* g = juego->surface_game.get();
  // The window at the camera, truncated: level (100, 50) at the corner.
  EXPECT_EQ(dib::get_pixel(g, 0, 0), del_mapa(100, 50));
  EXPECT_EQ(dib::get_pixel(g, 895, 671), del_mapa(995, 721));
  // The spark at (300.9 - 100.5, 200.6 - 50.9) = (200, 149) after truncation:
  // a disc of radius 3 in its colour inside a white ring of radius 6.
  EXPECT_EQ(dib::get_pixel(g, 200, 149), (Color{0, 200, 255}));
  EXPECT_EQ(dib::get_pixel(g, 198, 147), (Color{0, 200, 255}));
  EXPECT_EQ(dib::get_pixel(g, 194, 149), (Color{255, 255, 255}));
  EXPECT_EQ(dib::get_pixel(g, 205, 148), (Color{255, 255, 255}));
  EXPECT_EQ(dib::get_pixel(g, 196, 148), del_mapa(296, 198)) << "between ring and disc";
  EXPECT_EQ(dib::get_pixel(g, 192, 149), del_mapa(292, 199)) << "outside the ring";
  for (int y : {0, 300, 671}) EXPECT_EQ(dib::get_pixel(juego->surface_hud.get(), 50, y), (Color{20, 20, 20}));

  // A level picture that ends inside the window leaves black beyond it.
  juego->surface_mapa = mapa_de_prueba(900, 680);
  dibujar_muerte(*juego, 10, 10, {}, nullptr);
  EXPECT_EQ(dib::get_pixel(g, 889, 669), del_mapa(899, 679));
  EXPECT_EQ(dib::get_pixel(g, 890, 670), (Color{0, 0, 0}));
}

TEST_F(Muerte, DosSegundosDeFramesConDestelloEnLosOchoPrimeros) {
  struct Frame {
    Color esquina;
    Color marcador;
    int temblor;
  };
  std::vector<Frame> frames;
  lento->al_esperar = [&](int) {
    frames.push_back({dib::get_pixel(juego->surface_game.get(), 5, 5),
                      dib::get_pixel(juego->surface_hud.get(), 50, 50), juego->TEMBLOR_FRAMES});
  };
  // Input is taken and dropped: it neither shortens the sequence nor stays queued.
  empujar(tecla(SDLK_RETURN));
  empujar(boton(0));
  empujar(hat(SDL_HAT_UP));
  empujar(eje(1, -30000));
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "continuar");

  // 60 frames a second for 2000 ms of the tick counter.
  EXPECT_EQ(frames.size(), 120u);
  EXPECT_EQ(lento->ahora, 2000u);
  EXPECT_EQ(entradas_en_cola(), 0);
  const Color mapa = del_mapa(105, 55);  // camera truncated to (100, 50)
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].esquina, i < 8 ? con_destello(mapa) : mapa) << "frame " << i + 1;
    EXPECT_EQ(frames[i].marcador, (Color{20, 20, 20})) << "frame " << i + 1;
    EXPECT_EQ(frames[i].temblor, 1) << "every frame shaken, frame " << i + 1;
  }
  // One shaken frame of play follows.
  EXPECT_EQ(juego->TEMBLOR_FRAMES, 1);
  // One life less, back at the start and protected; the points stay.
  EXPECT_EQ(recogedor.vidas, 2);
  EXPECT_EQ(recogedor.x, 42.0);
  EXPECT_EQ(recogedor.y, 42.0);
  EXPECT_EQ(recogedor.invulnerable, 60);
  EXPECT_EQ(recogedor.score, 1230);
  // The exclamation waits for play: centred on the view, in level coordinates.
  ASSERT_EQ(juego->MENSAJES.size(), 1u);
  const MensajeFlotante& m = juego->MENSAJES.front();
  EXPECT_NE(std::find(MENSAJES_BOOM.begin(), MENSAJES_BOOM.end(), m.texto), MENSAJES_BOOM.end()) << m.texto;
  EXPECT_EQ(m.x, 448.0);
  EXPECT_EQ(m.y, 336.0);
  EXPECT_EQ(m.color, (Color{255, 200, 50}));
  EXPECT_EQ(m.modo, ModoTexto::mundo);
  EXPECT_EQ(m.tiempo, 0);
  // The buzz is gone; the boom may still be playing, its chunk kept.
  EXPECT_TRUE(juego->sonido_boom);
  for (int k = 0; k < 8; ++k) {
    if (Mix_Playing(k)) {
      EXPECT_EQ(Mix_GetChunk(k), juego->sonido_boom.get()) << "channel " << k;
    }
  }
}

// On play's clock each frame is shown on its deadline, the first on that of
// the frame the touch came in, and stays up until the next: the sequence ends
// with a tick, so play's next picture comes on the deadline after its last.
TEST_F(Muerte, CadaFrameSeMuestraEnSuPlazo) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy") << "the frames shown are counted by the dummy driver";
  juego->clock = RelojFotogramas{ADELANTO_MIN_MS, ADELANTO_MAX_MS};
  const uint64_t inicio = 7000 * RelojFino::UN_MS + 99;
  RelojFino& r = poner_reloj_fino(*juego, inicio);
  lento = nullptr;
  const uint64_t intervalo = INTERVALO_60, adelanto = ADELANTO_SUELO;
  juego->clock.tick(r, 60);  // the frame of the touch, a lead before its deadline
  ASSERT_EQ(r.ahora, inicio + intervalo - adelanto);
  MomentosPresentados momentos(r);
  r.al_esperar = [&] {
    momentos.anotar();
    if (momentos.presentados().cuantos() == 3) r.ahora += 2000 * RelojFino::UN_MS;  // three are enough
  };
  animacion_electrocutado(*juego, recogedor);
  std::vector<uint64_t> plazos;
  for (uint64_t k = 1; k <= 3; ++k) plazos.push_back(inicio + k * intervalo);
  EXPECT_EQ(momentos.momentos(), plazos);
  EXPECT_EQ(r.plazos.back(), inicio + 4 * intervalo - adelanto)
      << "the last picture was not followed by a tick to the next frame";
}

TEST_F(Muerte, LosDosSegundosCuentanDesdeLaLlamada) {
  // A set-up that takes 1000 ms leaves 1000 ms of frames: the first at
  // once, then one every 1/60 s.
  lento->salto[1] = 1000;
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "continuar");
  EXPECT_EQ(lento->esperas, 60);
  EXPECT_EQ(lento->ahora, 2000u);
  // A set-up of 2000 ms or more draws no frame at all.
  lento->esperas = 0;
  lento->lecturas = 0;
  lento->ahora = 0;
  lento->salto[1] = 2000;
  juego->TEMBLOR_FRAMES = 0;
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "continuar");
  EXPECT_EQ(lento->esperas, 0);
  EXPECT_EQ(juego->TEMBLOR_FRAMES, 0) << "no frame shown";
  EXPECT_EQ(recogedor.vidas, 1);
}

TEST_F(Muerte, LaUltimaVidaParaLaMusicaYMuestraElFinDePartida) {
  reproducir_musica_para_nivel(*juego, 1);
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  recogedor.vidas = 1;
  // Input given during the sequence does not end the game-over screen.
  empujar(tecla(SDLK_SPACE));
  empujar(boton(2));
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "menu");
  EXPECT_EQ(recogedor.vidas, 0);
  EXPECT_EQ(recogedor.x, 700.0) << "no reset after the last life";
  EXPECT_EQ(recogedor.invulnerable, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // 2000 ms of sequence, then the whole 2500 ms of the game-over screen.
  EXPECT_GE(lento->ahora, 4500u);
  EXPECT_LT(lento->ahora, 4500u + 20);
  // The game-over sound was read and started; the record keeps it playing on.
  EXPECT_TRUE(juego->sonido_game_over);
}

TEST_F(Muerte, ElSonidoDeFinDePartidaSigueTrasLaLlamada) {
  recogedor.vidas = 1;
  lento->por_lectura = 700;  // a few frames only: the sound must still be on
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "menu");
  ASSERT_TRUE(juego->sonido_game_over);
  int sonando = 0;
  for (int k = 0; k < 8; ++k) sonando += Mix_Playing(k) && Mix_GetChunk(k) == juego->sonido_game_over.get();
  EXPECT_EQ(sonando, 1);
}

TEST_F(Muerte, UnaPeticionDeSalidaTerminaConCero) {
  lento->al_esperar = [&](int n) {
    if (n == 10) empujar(salida());
  };
  try {
    animacion_electrocutado(*juego, recogedor);
    FAIL() << "returned";
  } catch (const Salida& s) {
    EXPECT_EQ(s.codigo, 0);
  }
  EXPECT_EQ(lento->esperas, 10);
  EXPECT_EQ(recogedor.vidas, 3) << "no life taken";
}

// A hundred deaths in a row, a lost game every tenth: every chunk, surface
// and font made for one is freed by the next or kept in the record, so
// nothing grows (the sanitizer pass also sees each freed once). The count
// is taken once the first game is lost and every exclamation has been
// rendered, as the font keeps the glyphs it has drawn.
TEST_F(Muerte, CienMuertesSeguidasNoDejanNadaAtras) {
  juego->azar.sembrar(2024);
  lento->por_lectura = 1000;  // one frame per death
  std::set<std::string> vistas;
  int antes = -1, desde = -1;
  for (int i = 0; i < 100; ++i) {
    Recogedor r;
    r.vidas = i % 10 == 9 ? 1 : 2;
    r.x = 500;
    r.y = 400;
    EXPECT_EQ(animacion_electrocutado(*juego, r), i % 10 == 9 ? "menu" : "continuar");
    ASSERT_EQ(juego->MENSAJES.size(), 1u);
    vistas.insert(juego->MENSAJES.front().texto);
    juego->MENSAJES.clear();  // play drops each after its 41 frames
    if (desde < 0 && i >= 9 && vistas.size() == MENSAJES_BOOM.size()) {
      desde = i;
      antes = SDL_GetNumAllocations();
    }
  }
  ASSERT_GE(desde, 0) << "each exclamation turns up";
  ASSERT_LT(desde, 50);
  EXPECT_EQ(SDL_GetNumAllocations(), antes) << "from death " << desde + 1;
  EXPECT_TRUE(juego->sonido_boom);
}

// Without the audio output neither sound can be made: one line each, and the
// sequence keeps its length and its pictures; the game-over sound fails
// without a word.
class MuerteSinAudio : public Muerte {
 protected:
  void SetUp() override {
    ConPantalla::SetUp();
    preparar(false);
  }
};

TEST_F(MuerteSinAudio, UnaLineaPorSonidoYLaSecuenciaSigue) {
  recogedor.vidas = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "menu");
  const std::string salida = testing::internal::GetCapturedStdout();
  const size_t fin = salida.find('\n');
  ASSERT_NE(fin, std::string::npos) << salida;
  EXPECT_EQ(salida.rfind("Error BOOM procedural: ", 0), 0u) << salida;
  EXPECT_GT(fin, std::string("Error BOOM procedural: ").size()) << "a reason follows";
  const std::string resto = salida.substr(fin + 1);
  EXPECT_EQ(resto.rfind("Error sonido eléctrico: ", 0), 0u) << salida;
  EXPECT_EQ(std::count(salida.begin(), salida.end(), '\n'), 2) << "nothing about the game-over sound";
  EXPECT_EQ(lento->esperas, 120 + 150);  // the sequence's frames, then the game-over screen's passes
  EXPECT_FALSE(juego->sonido_game_over);
}

// The game-over sound missing from the program's folder. The folder is the
// one this test program runs from, so a copy of the program runs from a
// folder that holds every other asset.
constexpr const char* HIJA = "BRUMELIO_PRUEBA_SIN_GAME_OVER";

class MuerteSinArchivo : public Muerte {
 protected:
  void SetUp() override {
    ConPantalla::SetUp();
    preparar(true, 640, 480);
  }
};

TEST_F(MuerteSinArchivo, FinDePartidaEnSilencioYSinMensaje) {
  namespace fs = std::filesystem;
  if (std::getenv(HIJA)) {
    ASSERT_FALSE(fs::exists(resource_path("game_over.mp3")));
    recogedor.vidas = 1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(animacion_electrocutado(*juego, recogedor), "menu");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(juego->sonido_game_over);
    EXPECT_GE(lento->ahora, 4500u) << "the game-over screen still shows";
    return;
  }
  const fs::path programa = fs::read_symlink("/proc/self/exe");
  const fs::path carpeta = fs::temp_directory_path() / ("brumelio_sin_game_over_" + std::to_string(getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  const fs::path copia = carpeta / programa.filename();
  std::error_code ec;
  fs::create_hard_link(programa, copia, ec);
  if (ec) fs::copy_file(programa, copia);
  for (const auto& e : fs::directory_iterator(programa.parent_path())) {
    const std::string nombre = e.path().filename().string();
    const std::string ext = e.path().extension().string();
    if ((ext == ".ttf" || ext == ".mp3" || ext == ".png") && nombre != "game_over.mp3")
      fs::create_symlink(fs::canonical(e.path()), carpeta / nombre);
  }
  const fs::path informe = carpeta / "salida.txt";
  const std::string orden = std::string(HIJA) + "=1 '" + copia.string() +
                            "' --gtest_filter=MuerteSinArchivo.FinDePartidaEnSilencioYSinMensaje > '" +
                            informe.string() + "' 2>&1";
  const int rc = std::system(orden.c_str());
  std::stringstream texto;
  texto << std::ifstream(informe).rdbuf();
  fs::remove_all(carpeta);
  EXPECT_EQ(rc, 0) << texto.str();
  EXPECT_NE(texto.str().find("[  PASSED  ] 1 test"), std::string::npos) << texto.str();
}

}  // namespace
}  // namespace brumelio
