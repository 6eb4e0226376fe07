#include "title/conejo_gigante.hpp"

#include <cmath>

#include "base/numeros.hpp"
#include "draw/dibujo.hpp"

namespace brumelio {

namespace {

// The figure's own palette.
constexpr Color BLANCO{255, 255, 255};
constexpr Color GRIS_ANTIFAZ{190, 190, 190};
constexpr Color GRIS_SOMBRA{110, 110, 110};
constexpr Color NEGRO_CONEJO{30, 30, 30};
constexpr Color GRIS_LUNA{150, 150, 150};
constexpr Color ROSA{255, 180, 180};

// The design grid and where the anchor sits on it.
constexpr double REJILLA_W = 400, REJILLA_H = 520;
constexpr double ANCLA_Y = 0.62;

constexpr double ANGULO_PATITA = 20;  // degrees; lower ends lean inwards
constexpr double ANGULO_OREJA = 15;   // degrees; lower ends swing outwards

// A paw: a white ellipse with a grey rim (all grey when the rim is 0 wide),
// turned by `angulo` degrees.
SuperficiePtr patita(int w, int h, int borde, double angulo) {
  if (w <= 0 || h <= 0) return nullptr;
  auto s = dib::new_alpha(w, h);
  dib::ellipse(s.get(), BLANCO, {0, 0, double(w), double(h)});
  dib::ellipse(s.get(), GRIS_ANTIFAZ, {0, 0, double(w), double(h)}, borde);
  return dib::rotate(s.get(), angulo);
}

// A hanging ear: a grey ellipse turned by `angulo` degrees.
SuperficiePtr oreja(int w, int h, double angulo) {
  if (w <= 0 || h <= 0) return nullptr;
  auto s = dib::new_alpha(w, h);
  dib::ellipse(s.get(), GRIS_LUNA, {0, 0, double(w), double(h)});
  return dib::rotate(s.get(), angulo);
}

// A turned piece blended on with the middle of its top edge on (x, y).
void colgar(SDL_Surface* temp, const SDL_Surface* pieza, double x, double y) {
  if (!pieza) return;
  const SDL_Rect r = dib::place(pieza->w, pieza->h, dib::Anchor::MidTop, {x, y});
  dib::blit(pieza, temp, {double(r.x), double(r.y)});
}

}  // namespace

MedidasConejo medidas_conejo(double esc) {
  const int w = a_entero(REJILLA_W * esc);
  const int h = a_entero(REJILLA_H * esc);
  return {w, h, int(div_suelo(w, 2)), a_entero(h * ANCLA_Y)};
}

void ConejoGigante::dibujar(SDL_Surface* surf, double x, double y, double esc, double t,
                            std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino) {
  const auto [w, h, cx, cy] = medidas_conejo(esc);
  if (w <= 0 || h <= 0) return;
  const dib::Pt en{x - cx, y - cy};
  if (fuera_de(surf, a_entero(en.x), a_entero(en.y), w, h)) return;

  const double respiro = std::sin(2.0 * t) * (8 * esc);
  const double cuerpo_w = 190 * esc, cuerpo_h = 150 * esc;
  const double cabeza_w = 160 * esc, cabeza_h = 140 * esc;
  const double cabeza_y = cy - cuerpo_h * 0.8 - cabeza_h / 2 + respiro;
  const int patita_w = a_entero(40 * esc), patita_h = a_entero(85 * esc);
  const double patita_y = cabeza_y + cabeza_h * 0.9 + respiro;
  const int separacion = a_entero(50 * esc);
  const int borde = a_entero(2 * esc);
  const double mancha_r = 32 * esc;
  const double mancha_izq_x = cx - 34 * esc, mancha_der_x = cx + 34 * esc;
  const double mancha_y = cabeza_y + 50 * esc;
  const double ojo_r = 10 * esc, brillo_r = 3 * esc;
  const int ojo_izq_x = a_entero(mancha_izq_x), ojo_der_x = a_entero(mancha_der_x);
  const int ojo_y = a_entero(cabeza_y + 55 * esc);

  const double anclaje_izq_x = cx - cabeza_w * 0.58, anclaje_der_x = cx + cabeza_w * 0.58;
  const double anclaje_izq_doblada_x = cx - cabeza_w * 0.44, anclaje_der_doblada_x = cx + cabeza_w * 0.44;
  const double anclaje_y = cabeza_y + cabeza_h * 0.28;
  const int oreja_w = a_entero(40 * esc), oreja_h = a_entero(165 * esc);
  const int oreja_abierta_w = a_entero(120 * esc), oreja_abierta_h = a_entero(45 * esc);

  // The turned pieces depend on the scale alone.
  if (esc != esc_piezas_) {
    patita_izq_ = patita(patita_w, patita_h, borde, ANGULO_PATITA);
    patita_der_ = patita(patita_w, patita_h, borde, -ANGULO_PATITA);
    oreja_izq_ = oreja(oreja_w, oreja_h, -ANGULO_OREJA);
    oreja_der_ = oreja(oreja_w, oreja_h, ANGULO_OREJA);
    esc_piezas_ = esc;
  }

  SDL_Surface* temp = temp_.limpio(w, h);

  // Body, the shadow under the head, the paws, the head.
  dib::ellipse(temp, BLANCO, {cx - cuerpo_w / 2, cy - cuerpo_h / 2 + respiro, cuerpo_w, cuerpo_h});
  dib::ellipse(temp, GRIS_SOMBRA, {cx - 80 * esc, cy - 120 * esc + respiro, 160 * esc, 70 * esc});
  colgar(temp, patita_izq_.get(), cx - separacion, patita_y);
  colgar(temp, patita_der_.get(), cx + separacion, patita_y);
  dib::ellipse(temp, BLANCO, {cx - cabeza_w / 2, cabeza_y, cabeza_w, cabeza_h});

  // Eye patches and eyes: a shut eye is a line, an open one a pupil with a
  // highlight up to its left.
  dib::circle(temp, GRIS_ANTIFAZ, {double(a_entero(mancha_izq_x)), double(a_entero(mancha_y))},
              a_entero(mancha_r));
  dib::circle(temp, GRIS_ANTIFAZ, {double(a_entero(mancha_der_x)), double(a_entero(mancha_y))},
              a_entero(mancha_r));
  for (const auto& [lado, ojo_x] :
       {std::pair{Direccion::izq, ojo_izq_x}, std::pair{Direccion::der, ojo_der_x}}) {
    if (guino == lado) {
      dib::line(temp, NEGRO_CONEJO, {ojo_x - ojo_r, double(ojo_y)}, {ojo_x + ojo_r, double(ojo_y)},
                a_entero(4 * esc));
    } else {
      dib::circle(temp, NEGRO_CONEJO, {double(ojo_x), double(ojo_y)}, a_entero(ojo_r));
      dib::circle(temp, BLANCO, {ojo_x - 3 * esc, ojo_y - 3 * esc}, a_entero(brillo_r));
    }
  }

  // Ears: hanging from the sides of the head, or one lifted out sideways.
  if (oreja_doblada == Direccion::izq) {
    dib::ellipse(temp, GRIS_LUNA,
                 {anclaje_izq_doblada_x - oreja_abierta_w + esc, anclaje_y - oreja_abierta_h / 2.0,
                  double(oreja_abierta_w), double(oreja_abierta_h)});
  } else {
    colgar(temp, oreja_izq_.get(), anclaje_izq_x, anclaje_y);
  }
  if (oreja_doblada == Direccion::der) {
    dib::ellipse(temp, GRIS_LUNA,
                 {anclaje_der_doblada_x - esc, anclaje_y - oreja_abierta_h / 2.0, double(oreja_abierta_w),
                  double(oreja_abierta_h)});
  } else {
    colgar(temp, oreja_der_.get(), anclaje_der_x, anclaje_y);
  }

  // Nose and whiskers; the whiskers' outer ends twitch.
  dib::ellipse(temp, ROSA, {cx - 8 * esc, cabeza_y + 85 * esc, 16 * esc, 12 * esc});
  const double wiggle = std::sin(t * 12.0) * (6 * esc);
  const int bigote = a_entero(3 * esc);
  const double arriba = cabeza_y + 85 * esc, abajo = cabeza_y + 95 * esc;
  dib::line(temp, NEGRO_CONEJO, {cx - 25 * esc, arriba}, {cx - 95 * esc, arriba + wiggle}, bigote);
  dib::line(temp, NEGRO_CONEJO, {cx - 25 * esc, abajo}, {cx - 95 * esc, abajo - wiggle}, bigote);
  dib::line(temp, NEGRO_CONEJO, {cx + 25 * esc, arriba}, {cx + 95 * esc, arriba - wiggle}, bigote);
  dib::line(temp, NEGRO_CONEJO, {cx + 25 * esc, abajo}, {cx + 95 * esc, abajo + wiggle}, bigote);

  // The black rim all round, diagonals included, then the figure on it.
  if (!outline_ || outline_->w != w || outline_->h != h) outline_ = dib::new_alpha(w, h);
  dib::silhouette(temp, dib::OFFSETS_8, outline_.get());  // writes every pixel
  dib::blit(outline_.get(), surf, en);
  dib::blit(temp, surf, en);
}

void dibujar_conejo_gigante(SDL_Surface* surf, double x, double y, double esc, double t,
                            std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino) {
  ConejoGigante().dibujar(surf, x, y, esc, t, oreja_doblada, guino);
}

}  // namespace brumelio
