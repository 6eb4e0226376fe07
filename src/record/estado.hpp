#pragma once
// The one game-state record. Made once by the start-up and handed by
// reference to every procedure that reads or writes the game.
//
// The record sits under the actors, the level look, the sound and the
// screens: it names the actor classes but does not include them, and holds
// them in owners that carry their own way to be destroyed (base/propio.hpp),
// so it is made and ended here, in its own layer. What it must reach above
// itself, it reaches through a seam.

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "base/azar.hpp"
#include "base/propio.hpp"
#include "base/reloj.hpp"
#include "base/sdl_ptr.hpp"
#include "draw/color.hpp"
#include "draw/escala.hpp"
#include "level/celda.hpp"
#include "level/siphash.hpp"

namespace brumelio {

// ---- settings ----
// TILE_SIZE (28, the edge of a map cell) lives with the map, in level/celda.hpp.
constexpr int VIEW_W = 32;                  // world view width in cells
constexpr int VIEW_H = 24;                  // world view height in cells
constexpr int GAME_W = VIEW_W * TILE_SIZE;  // 896: world view surface width
constexpr int GAME_H = VIEW_H * TILE_SIZE;  // 672: world view and score column height
constexpr int HUD_W = 112;                  // score column width
constexpr int ANCHO_VISIBLE = GAME_W;       // level pixels the camera shows across
constexpr int ALTO_VISIBLE = GAME_H;        // and down
constexpr int RADIO_RECOGEDOR = 8;          // collector radius for the wall test
constexpr int RADIO_RATA = 8;               // rat radius for the wall test

// ---- colours ----
constexpr Color NEGRO{0, 0, 0};
constexpr Color GRIS{120, 120, 120};
constexpr Color MARRON{100, 60, 30};
constexpr Color ROJO{220, 50, 50};
constexpr Color GRIS_OSCURO{80, 80, 80};
constexpr Color GRIS_CLARO{180, 180, 180};

// The play state of the main loop. Exactly one of four; `nombre` gives its token.
enum class Estado { TITULO, SEMBRANDO, LIMPIANDO, BERSERKER };
std::string_view nombre(Estado e);

struct EstadoJuego;
class Recogedor;
class Conejo;
class Rata;
class NotaMusical;
class MensajeFlotante;

// A point in level pixels.
struct Punto {
  double x = 0.0;
  double y = 0.0;
};

// One entry of the top-ten table.
struct EntradaRecord {
  std::string iniciales;  // three capital letters
  int puntos = 0;
  int nivel = 0;
  std::string difi;  // the grade's label when it was registered
  friend bool operator==(const EntradaRecord&, const EntradaRecord&) = default;
};

// The difficulty menu's last answer, as the title screen keeps it: the index
// of the grade applied (0..5), the token of the game it started
// ("SEMBRANDO"), or nothing after an Escape. The menu highlights the grade
// only while it holds an index; otherwise it opens on "NORMAL".
using Dificultad = std::variant<std::monostate, int, std::string>;

// The top-ten panel as last drawn, with what it was drawn from: the title
// screen shows it every frame for seconds on end, and it changes only with
// the table or the scale.
struct PanelRecords {
  SuperficiePtr panel;
  int alto = 0;      // height of the surface it was drawn for
  int screen_h = 0;  // SCREEN_H then
  std::vector<EntradaRecord> tabla;
};

// The sound seam: what the actors ask of the mixer. A record starts on the
// real mixer; a test may count the calls instead and needs no audio device.
struct Altavoz {
  std::function<void(const Sonido&)> reproducir;  // once, on any free channel
  std::function<void(int)> callar;                // halts one channel
};

// A screen of play's called before the start-up plugged it in: ends the
// program through the fatal-failure path, naming the screen.
[[noreturn]] void pantalla_sin_enchufar(EstadoJuego& juego, std::string_view nombre);

// The blocking screens that play opens. A record starts with none of them:
// each ends the program, saying which one was missing, until the start-up
// plugs in the game's own (abrir_juego); a test may put scripted ones in
// their place.
struct Pantallas {
  // "continuar" or "menu"
  std::function<std::string(EstadoJuego&)> pausa = [](EstadoJuego& j) -> std::string {
    pantalla_sin_enchufar(j, "pausa");
  };
  // "continuar" or "menu"
  std::function<std::string(EstadoJuego&, Recogedor&)> muerte = [](EstadoJuego& j, Recogedor&) -> std::string {
    pantalla_sin_enchufar(j, "muerte");
  };
  // nivel, score, vidas
  std::function<void(EstadoJuego&, int, int, int)> resumen = [](EstadoJuego& j, int, int, int) {
    pantalla_sin_enchufar(j, "resumen");
  };
  // es_record: three letters
  std::function<std::string(EstadoJuego&, bool)> iniciales = [](EstadoJuego& j, bool) -> std::string {
    pantalla_sin_enchufar(j, "iniciales");
  };
  // returns with a new game built
  std::function<std::string(EstadoJuego&)> titulo = [](EstadoJuego& j) -> std::string {
    pantalla_sin_enchufar(j, "titulo");
  };
};

// What one frame of play keeps for the next, so that a frame makes nothing
// it made before: texts rendered once (again only when they change) and the
// rat pass's list.
struct MemoriaFotograma {
  SuperficiePtr siembra_linea1;  // the two sowing captions
  SuperficiePtr siembra_linea2;
  TTF_Font* font_peque = nullptr;          // score column labels and values: the fonts
  TTF_Font* font_num = nullptr;            // are the record's (`fuentes`), found once
  SuperficiePtr fondo_marcador;            // the score column without its texts
  std::array<SuperficiePtr, 4> etiquetas;  // "MEJOR", "PUNTOS", "NIVEL", "VIDAS"
  struct Valor {
    long long mostrado = -1;  // the number the picture shows; none yet
    SuperficiePtr imagen;
  };
  std::array<Valor, 4> valores;
  std::vector<Rata*> ratas;  // the rats as the rat pass found them
};

struct EstadoJuego {
  EstadoJuego();
  ~EstadoJuego();
  EstadoJuego(const EstadoJuego&) = delete;
  EstadoJuego& operator=(const EstadoJuego&) = delete;

  // ---- seams: time, randomness, sound, exit ----
  std::unique_ptr<Reloj> reloj;  // the tick counter (the media layer's, or a test's)
  Azar azar;                     // the general random generator
  Altavoz altavoz;               // the mixer, as the actors reach it
  // Ends the process with a status; tests replace it with one that throws.
  std::function<void(int)> salir;

  // ---- resources: made once by the start-up ----
  // 60-frames-per-second pacing, each frame's work started a lead before
  // its deadline
  RelojFotogramas clock{ADELANTO_MIN_MS, ADELANTO_MAX_MS};
  MandoPtr joystick;      // the first controller, when one was connected
  int canal_silbido = 7;  // mixer channel of the whistle notes
  Sonido sonido_canica;
  Sonido sonido_metal;
  Sonido sonido_eructo;
  Sonido sonido_pum;
  Sonido sonido_vida_extra;
  Sonido sonido_game_over;  // read when a game is lost; plays on over the screens after
  Sonido sonido_boom;       // the last death's boom, kept until the next: never cut short
  FuentePtr font_grande;    // "Nunito-Black.ttf", 32 px
  FuentePtr font_mediana;   // "FiraMono-regular.ttf", 24 px
  FuentePtr font_mensajes;  // "Nunito-Black.ttf", 28 px: every floating text shares it
  MusicaPtr musica;         // the music stream playing now, if any
  // The screens' fonts by file and pixel size, opened once for the run.
  std::map<std::pair<std::string, int>, FuentePtr> fuentes;
  std::thread hilo_silbido;  // the whistle player, while one runs

  // ---- display ----
  VentanaPtr ventana;
  SDL_Surface* screen = nullptr;  // the display surface; see the render frame
  SuperficiePtr surface_game;     // GAME_W x GAME_H world view
  SuperficiePtr surface_hud;      // HUD_W x GAME_H score column
  bool fullscreen = false;
  int SCREEN_W = GAME_W + HUD_W;
  int SCREEN_H = GAME_H;
  dib::Scaler escalador;  // frame scaling, threads started on first use

  // ---- level: rewritten for every level ----
  int nivel = 1;
  bool ES_BONUS = false;  // nivel divisible by 11
  Mapa MAPA;              // empty: no level
  int FILAS = 0;
  int COLS = 0;
  std::set<Celda> acc;                             // floor cells reachable from (1, 1)
  std::optional<std::vector<Celda>> camino_total;  // the rabbit's route over acc
  SuperficiePtr surface_mapa;                      // the level picture
  SuperficiePtr texture_suelo;
  SuperficiePtr texture_muro;
  bool zanahoria_activa = false;
  std::optional<Punto> zanahoria_pos;
  std::set<Celda> cagadas;  // droppings
  // The maze hash key, drawn once per run; tests and tools may set their own.
  ClaveSip clave_mapa = clave_sip_aleatoria();

  // ---- actors: the collector, rabbit, rats, notes and floating texts ----
  // (their headers are in src/actors/; include them to use these fields)
  Propio<Recogedor> recogedor;      // none until a game is set up
  Propio<Conejo> conejo;            // none until a level is built
  std::vector<Propio<Rata>> ratas;  // by pointer: a rat keeps its identity
  Lista<NotaMusical> NOTAS;         // view coordinates
  Lista<MensajeFlotante> MENSAJES;

  // ---- game set-up: kept from game to game ----
  int ratas_iniciales = 1;
  int modo_extremo = 0;
  Dificultad DIFICULTAD = 2;  // the difficulty menu's last answer ("NORMAL")
  std::string MODO_RECORD = "NORMAL";
  std::vector<EntradaRecord> HIGHSCORES;
  PanelRecords panel_records;  // the top-ten overlay's last picture

  // ---- play state ----
  Estado estado = Estado::TITULO;

  // ---- effects ----
  int TEMBLOR_FRAMES = 0;
  std::atomic<bool> silbido_activo{true};  // read by the whistle thread

  // ---- controller, camera, timing ----
  double jx = 0.0;  // -1..1, positive to the right
  double jy = 0.0;  // -1..1, positive downward
  double off_x = 0.0;
  double off_y = 0.0;
  double dt = 0.0;          // seconds of the last frame
  double t_parpadeo = 0.0;  // seconds since the main loop started

  // ---- play's screens and what frames keep ----
  Pantallas pantallas;
  MemoriaFotograma memoria;
};

// Ends every actor the record holds: the collector, the rabbit, the rats,
// the notes and the floating texts (their canvases and texts are surfaces).
void vaciar_actores(EstadoJuego& juego);

}  // namespace brumelio
