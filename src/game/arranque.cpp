#include "game/arranque.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/mensaje_flotante.hpp"
#include "audio/efectos.hpp"
#include "audio/mezclador.hpp"
#include "base/fuente.hpp"
#include "base/recursos.hpp"
#include "game/bucle.hpp"
#include "new_game/partida.hpp"
#include "record/estado.hpp"
#include "record/salida.hpp"
#include "render/render.hpp"
#include "screens/iniciales.hpp"
#include "screens/muerte.hpp"
#include "screens/pausa.hpp"
#include "screens/resumen.hpp"
#include "title/intro.hpp"
#include "title/titulo.hpp"

namespace brumelio {

namespace {

constexpr int TAMANO_FONT_GRANDE = 32;
constexpr int TAMANO_FONT_MEDIANA = 24;
constexpr int CANAL_SILBIDO = 7;

[[noreturn]] void fallo_en_paso(EstadoJuego& juego, int paso, const std::string& que,
                                const std::string& razon) {
  fallo_fatal(juego, "[ERROR] Arranque, paso " + std::to_string(paso) + " (" + que + "): " + razon);
}

// Why a part of the media layer could not start: kept from step 3 for the
// step that first needs that part.
struct Arranque {
  std::string video, audio, fuentes;
};

std::string error_sdl() { return SDL_GetError(); }

// The video drivers that draw into memory and show nothing.
constexpr std::string_view DRIVERS_INVISIBLES[] = {"offscreen", "dummy"};

FuentePtr cargar_fuente(EstadoJuego& juego, const Arranque& a, const char* archivo, int px) {
  std::string por_que;
  FuentePtr f = a.fuentes.empty() ? abrir_fuente_entera(resource_path(archivo), px, por_que) : nullptr;
  if (!f) fallo_en_paso(juego, 8, std::string("fuente ") + archivo, a.fuentes.empty() ? por_que : a.fuentes);
  return f;
}

}  // namespace

bool pantalla_visible(const char* driver, const char* pedido) {
  if (!driver) return false;
  const std::string_view d(driver);
  if (std::find(std::begin(DRIVERS_INVISIBLES), std::end(DRIVERS_INVISIBLES), d) ==
      std::end(DRIVERS_INVISIBLES))
    return true;
  std::string_view resto = pedido ? pedido : "";
  while (!resto.empty()) {
    const auto coma = resto.find(',');
    if (resto.substr(0, coma) == d) return true;
    resto = coma == std::string_view::npos ? std::string_view() : resto.substr(coma + 1);
  }
  return false;
}

void abrir_juego(EstadoJuego& juego) {
  // 1. The record's seam to play's screens: the game's own.
  juego.pantallas = {pausa, animacion_electrocutado, pantalla_resumen, pedir_iniciales, pantalla_titulo};

  Arranque a;

  // 2 and 3. The media layer part by part: a part that cannot start stops
  // nothing here; the step that needs it reports why.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    a.video = error_sdl();
  } else if (!pantalla_visible(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    a.video = std::string("no hay pantalla: SDL solo ha encontrado su controlador \"") +
              SDL_GetCurrentVideoDriver() + "\", que no muestra nada";
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) a.audio = error_sdl();
  for (Uint32 parte : {SDL_INIT_JOYSTICK, SDL_INIT_TIMER, SDL_INIT_EVENTS}) SDL_InitSubSystem(parte);
  if (a.audio.empty() && Mix_OpenAudioDevice(FRECUENCIA_AUDIO, AUDIO_S16SYS, CANALES_AUDIO,
                                             MUESTRAS_BUFFER_AUDIO, nullptr, 0) != 0)
    a.audio = Mix_GetError();
  if (TTF_Init() != 0) a.fuentes = TTF_GetError();

  // 4. The first controller connected now; later ones are not opened.
  juego.joystick.reset();
  if (SDL_NumJoysticks() > 0) {
    juego.joystick.reset(SDL_JoystickOpen(0));
    if (!juego.joystick) fallo_en_paso(juego, 4, "mando", error_sdl());
  }

  // 5.
  juego.clock.reiniciar(*juego.reloj);

  // 6.
  juego.MENSAJES.clear();
  juego.silbido_activo = true;

  // 7. Channel 7 is addressed by number, not reserved.
  if (!a.audio.empty()) fallo_en_paso(juego, 7, "canal del silbido", "no hay salida de audio: " + a.audio);
  juego.canal_silbido = CANAL_SILBIDO;

  // 8.
  juego.font_grande = cargar_fuente(juego, a, ARCHIVO_NUNITO_BLACK, TAMANO_FONT_GRANDE);
  juego.font_mediana = cargar_fuente(juego, a, ARCHIVO_FIRA_MONO, TAMANO_FONT_MEDIANA);
  // The floating texts' font too, from the file just read: opened at the
  // first text of play instead, it would cost that frame its deadline (a
  // death's exclamation comes in the frame of the touch).
  fuente_mensajes(juego);

  // 9. Each generator reports its own failure and ends the program.
  juego.sonido_canica = generar_sonido_canica(juego);
  juego.sonido_metal = generar_sonido_metal(juego);
  juego.sonido_eructo = generar_sonido_eructo(juego);
  juego.sonido_pum = generar_sonido_pum(juego);
  juego.sonido_vida_extra = generar_sonido_vida_extra(juego);

  // 10. The level and the actors stay absent: the title screen's menu
  // builds the first game.
  juego.nivel = 1;
  juego.ratas_iniciales = 1;
  juego.modo_extremo = 0;
  juego.DIFICULTAD = 2;
  juego.ES_BONUS = juego.nivel % CADA_NIVEL_BONUS == 0;
  juego.cagadas.clear();
  juego.ratas.clear();
  juego.estado = Estado::TITULO;
  juego.TEMBLOR_FRAMES = 0;
  juego.jx = 0.0;
  juego.jy = 0.0;

  // 11 and 12. No caption and no icon.
  if (!a.video.empty()) fallo_en_paso(juego, 11, "ventana", a.video);
  init_render(juego);
  toggle_fullscreen(juego);
}

void arrancar(EstadoJuego& juego) {
  abrir_juego(juego);
  splash_screen(juego);
  pantalla_titulo(juego);
  juego.estado = Estado::SEMBRANDO;
  juego.t_parpadeo = 0.0;
  bucle_principal(juego);
}

}  // namespace brumelio
