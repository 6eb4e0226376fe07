#include "title/conejo_gigante.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Where a turned piece lands with the middle of its top edge on (x, y).
SDL_Rect lugar_pieza(const SDL_Surface* pieza, double x, double y) {
  if (!pieza) return {0, 0, 0, 0};
  return dib::place(pieza->w, pieza->h, dib::Anchor::MidTop, {x, y});
}

// A box that grows to hold others.
struct Limites {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void incluir(double x, double y, double w, double h) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x + w);
    y1 = std::max(y1, y + h);
  }
  void incluir(const SDL_Rect& r) { incluir(r.x, r.y, r.w, r.h); }
};

// The shapes go onto a window of the figure's canvas, its corner at
// (ox, oy): every coordinate below is the canvas's, shifted here. The
// window holds every shape with room to spare, and all the figure's
// coordinates are positive, so each shifted number truncates as it would
// on the whole canvas: the pixels are the same, and the work is only the
// window's.
struct Ventana {
  SDL_Surface* s;
  int ox, oy;
  void elipse(Color c, dib::Box b) const { dib::ellipse(s, c, {b.x - ox, b.y - oy, b.w, b.h}); }
  void circulo(Color c, dib::Pt p, double r) const { dib::circle(s, c, {p.x - ox, p.y - oy}, r); }
  void linea(Color c, dib::Pt a, dib::Pt b, int ancho) const {
    dib::line(s, c, {a.x - ox, a.y - oy}, {b.x - ox, b.y - oy}, ancho);
  }
  void colgar(const SDL_Surface* pieza, double x, double y) const {
    if (!pieza) return;
    const SDL_Rect r = lugar_pieza(pieza, x, y);
    dib::blit(pieza, s, {double(r.x - ox), double(r.y - oy)});
  }
};

}  // namespace

MedidasConejo medidas_conejo(double esc) {
  const int w = a_entero(REJILLA_W * esc);
  const int h = a_entero(REJILLA_H * esc);
  return {w, h, int(div_suelo(w, 2)), a_entero(h * ANCLA_Y)};
}

// The figure's measures for a scale and a breath, in canvas pixels: each
// length is one of the 400 x 520 design grid times the scale, and only the
// finished number is made whole (by the drawing call, or here where marked).
struct ConejoGigante::Medidas {
  double esc, respiro;
  int cx, cy;
  double cuerpo_w, cuerpo_h, cabeza_w, cabeza_h, cabeza_y;
  double patita_y;
  int separacion;
  double anclaje_izq_x, anclaje_der_x, anclaje_izq_doblada_x, anclaje_der_doblada_x, anclaje_y;
  int oreja_abierta_w, oreja_abierta_h;

  Medidas(double e, double r) : esc(e), respiro(r) {
    const MedidasConejo m = medidas_conejo(esc);
    cx = m.cx;
    cy = m.cy;
    cuerpo_w = 190 * esc;
    cuerpo_h = 150 * esc;
    cabeza_w = 160 * esc;
    cabeza_h = 140 * esc;
    cabeza_y = cy - cuerpo_h * 0.8 - cabeza_h / 2 + respiro;
    patita_y = cabeza_y + cabeza_h * 0.9 + respiro;
    separacion = a_entero(50 * esc);
    anclaje_izq_x = cx - cabeza_w * 0.58;
    anclaje_der_x = cx + cabeza_w * 0.58;
    anclaje_izq_doblada_x = cx - cabeza_w * 0.44;
    anclaje_der_doblada_x = cx + cabeza_w * 0.44;
    anclaje_y = cabeza_y + cabeza_h * 0.28;
    oreja_abierta_w = a_entero(120 * esc);
    oreja_abierta_h = a_entero(45 * esc);
  }
  dib::Box cuerpo() const { return {cx - cuerpo_w / 2, cy - cuerpo_h / 2 + respiro, cuerpo_w, cuerpo_h}; }
  dib::Box sombra() const { return {cx - 80 * esc, cy - 120 * esc + respiro, 160 * esc, 70 * esc}; }
  dib::Box cabeza() const { return {cx - cabeza_w / 2, cabeza_y, cabeza_w, cabeza_h}; }
  dib::Box oreja_levantada(Direccion lado) const {
    const double x =
        lado == Direccion::izq ? anclaje_izq_doblada_x - oreja_abierta_w + esc : anclaje_der_doblada_x - esc;
    return {x, anclaje_y - oreja_abierta_h / 2.0, double(oreja_abierta_w), double(oreja_abierta_h)};
  }
};

void ConejoGigante::preparar(double esc) {
  patita_izq_ = patita(a_entero(40 * esc), a_entero(85 * esc), a_entero(2 * esc), ANGULO_PATITA);
  patita_der_ = patita(a_entero(40 * esc), a_entero(85 * esc), a_entero(2 * esc), -ANGULO_PATITA);
  oreja_izq_ = oreja(a_entero(40 * esc), a_entero(165 * esc), -ANGULO_OREJA);
  oreja_der_ = oreja(a_entero(40 * esc), a_entero(165 * esc), ANGULO_OREJA);
  esc_piezas_ = esc;

  const MedidasConejo c = medidas_conejo(esc);
  if (!recortar_) {
    ventana_ = {0, 0, c.w, c.h};
    return;
  }
  // Every shape at both ends of the breath and of the whiskers' twitch, with
  // both ears down and both lifted: each coordinate moves with these in one
  // direction only, so the ends bound every frame.
  Limites l;
  const double bigote = a_entero(3 * esc);
  for (const double respiro : {-8 * esc, 8 * esc}) {
    const Medidas m(esc, respiro);
    for (const dib::Box& b : {m.cuerpo(), m.sombra(), m.cabeza(), m.oreja_levantada(Direccion::izq),
                              m.oreja_levantada(Direccion::der)})
      l.incluir(b.x, b.y, b.w, b.h);
    l.incluir(lugar_pieza(patita_izq_.get(), m.cx - m.separacion, m.patita_y));
    l.incluir(lugar_pieza(patita_der_.get(), m.cx + m.separacion, m.patita_y));
    l.incluir(lugar_pieza(oreja_izq_.get(), m.anclaje_izq_x, m.anclaje_y));
    l.incluir(lugar_pieza(oreja_der_.get(), m.anclaje_der_x, m.anclaje_y));
    const double arriba = m.cabeza_y + 85 * esc, abajo = m.cabeza_y + 95 * esc, wiggle = 6 * esc;
    l.incluir(m.cx - 95 * esc, arriba - wiggle - bigote, 190 * esc, abajo - arriba + 2 * (wiggle + bigote));
  }
  constexpr int HOLGURA = 2;  // the outline's pixel and a pixel of rounding
  const int x0 = std::max(0, a_entero(std::floor(l.x0)) - HOLGURA);
  const int y0 = std::max(0, a_entero(std::floor(l.y0)) - HOLGURA);
  const int x1 = std::min(c.w, a_entero(std::ceil(l.x1)) + HOLGURA);
  const int y1 = std::min(c.h, a_entero(std::ceil(l.y1)) + HOLGURA);
  ventana_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void ConejoGigante::dibujar(SDL_Surface* surf, double x, double y, double esc, double t,
                            std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino) {
  const auto [w, h, cx, cy] = medidas_conejo(esc);
  if (w <= 0 || h <= 0) return;
  const int64_t esquina_x = a_entero(x - cx), esquina_y = a_entero(y - cy);
  if (fuera_de(surf, esquina_x, esquina_y, w, h)) return;
  if (esc != esc_piezas_) preparar(esc);
  if (ventana_.w <= 0 || ventana_.h <= 0) return;

  const Medidas m(esc, std::sin(2.0 * t) * (8 * esc));
  const Ventana v{temp_.limpio(ventana_.w, ventana_.h), ventana_.x, ventana_.y};

  // Body, the shadow under the head, the paws, the head.
  v.elipse(BLANCO, m.cuerpo());
  v.elipse(GRIS_SOMBRA, m.sombra());
  v.colgar(patita_izq_.get(), m.cx - m.separacion, m.patita_y);
  v.colgar(patita_der_.get(), m.cx + m.separacion, m.patita_y);
  v.elipse(BLANCO, m.cabeza());

  // Eye patches and eyes: a shut eye is a line, an open one a pupil with a
  // highlight up to its left.
  const double mancha_izq_x = cx - 34 * esc, mancha_der_x = cx + 34 * esc;
  const double mancha_y = m.cabeza_y + 50 * esc;
  const int mancha_r = a_entero(32 * esc);
  v.circulo(GRIS_ANTIFAZ, {double(a_entero(mancha_izq_x)), double(a_entero(mancha_y))}, mancha_r);
  v.circulo(GRIS_ANTIFAZ, {double(a_entero(mancha_der_x)), double(a_entero(mancha_y))}, mancha_r);
  const double ojo_r = 10 * esc;
  const int ojo_y = a_entero(m.cabeza_y + 55 * esc);
  for (const auto& [lado, ojo_x] : {std::pair{Direccion::izq, a_entero(mancha_izq_x)},
                                    std::pair{Direccion::der, a_entero(mancha_der_x)}}) {
    if (guino == lado) {
      v.linea(NEGRO_CONEJO, {ojo_x - ojo_r, double(ojo_y)}, {ojo_x + ojo_r, double(ojo_y)},
              a_entero(4 * esc));
    } else {
      v.circulo(NEGRO_CONEJO, {double(ojo_x), double(ojo_y)}, a_entero(ojo_r));
      v.circulo(BLANCO, {ojo_x - 3 * esc, ojo_y - 3 * esc}, a_entero(3 * esc));
    }
  }

  // Ears: hanging from the sides of the head, or one lifted out sideways.
  if (oreja_doblada == Direccion::izq) {
    v.elipse(GRIS_LUNA, m.oreja_levantada(Direccion::izq));
  } else {
    v.colgar(oreja_izq_.get(), m.anclaje_izq_x, m.anclaje_y);
  }
  if (oreja_doblada == Direccion::der) {
    v.elipse(GRIS_LUNA, m.oreja_levantada(Direccion::der));
  } else {
    v.colgar(oreja_der_.get(), m.anclaje_der_x, m.anclaje_y);
  }

  // Nose and whiskers; the whiskers' outer ends twitch.
  v.elipse(ROSA, {cx - 8 * esc, m.cabeza_y + 85 * esc, 16 * esc, 12 * esc});
  const double wiggle = std::sin(t * 12.0) * (6 * esc);
  const int bigote = a_entero(3 * esc);
  const double arriba = m.cabeza_y + 85 * esc, abajo = m.cabeza_y + 95 * esc;
  v.linea(NEGRO_CONEJO, {cx - 25 * esc, arriba}, {cx - 95 * esc, arriba + wiggle}, bigote);
  v.linea(NEGRO_CONEJO, {cx - 25 * esc, abajo}, {cx - 95 * esc, abajo - wiggle}, bigote);
  v.linea(NEGRO_CONEJO, {cx + 25 * esc, arriba}, {cx + 95 * esc, arriba - wiggle}, bigote);
  v.linea(NEGRO_CONEJO, {cx + 25 * esc, abajo}, {cx + 95 * esc, abajo + wiggle}, bigote);

  // The black rim all round, diagonals included, then the figure on it.
  if (!outline_ || outline_->w != ventana_.w || outline_->h != ventana_.h)
    outline_ = dib::new_alpha(ventana_.w, ventana_.h);
  dib::silhouette(v.s, dib::OFFSETS_8, outline_.get());  // writes every pixel
  const dib::Pt en{double(esquina_x + ventana_.x), double(esquina_y + ventana_.y)};
  dib::blit(outline_.get(), surf, en);
  dib::blit(v.s, surf, en);
}

void dibujar_conejo_gigante(SDL_Surface* surf, double x, double y, double esc, double t,
                            std::optional<Direccion> oreja_doblada, std::optional<Direccion> guino) {
  ConejoGigante().dibujar(surf, x, y, esc, t, oreja_doblada, guino);
}

}  // namespace brumelio
