/*
 * Builds each of the game's pieces of music as data. Every procedure sets tempo, length and mix
 * fields on a fresh Pieza, turns a text chord chart into a Progresion, then adds tracks with
 * p.pista and fills them through the pattern helpers (notas, arpegio, acordes, bajo, ritmo), each
 * given a start bar and a step size. Some tracks are copied from another track's events (bells,
 * celesta, the armonia voices), so they must be built after that track's notas call. piezas()
 * exposes a fixed table pairing file names with these procedures, and componer runs one and stamps
 * the file name on the result.
 */
#include "piezas.hpp"

#include <algorithm>

namespace musica {

namespace {

// A second voice under the notes of `origen` that start within bars
// [desde, hasta): for each, the highest tone of the chord sounding then that
// lies at least a minor third below it. Always consonant with the harmony.
void armonia(const Pieza& p, const Pista& origen, Pista& destino, int desde, int hasta,
             const Progresion& prog, double vel = 0.7) {
  // origen is read while destino grows, so the two must be different tracks; appending to the
  // vector being iterated could invalidate the loop.
  for (const Evento& e : origen.eventos) {
    // Bar bounds become beats through tiempos_compas. In 4/4 with desde 24 and hasta 32, only
    // events starting at beats 96 up to but not including 128 are harmonised.
    if (e.tiempo < desde * p.tiempos_compas || e.tiempo >= hasta * p.tiempos_compas) continue;
    // The chord used is the one sounding at the note's start, so a note held across a chord change
    // is harmonised against the earlier chord.
    const Acorde& a = prog.en(e.tiempo);
    int mejor = -1;
    // The search runs downward from three semitones below the note to fourteen below, and stops at
    // the first match, which is the highest chord tone in that window. For example, with e.midi 72
    // and chord tones reducing mod 12 to 5, 9 and 0, m = 69 gives 9 and matches at once. The inner
    // loop has no break, but every match in one pass sets the same m.
    for (int m = static_cast<int>(e.midi) - 3; m > e.midi - 15 && mejor < 0; --m) {
      for (int i : a.intervalos) {
        if ((a.raiz + i) % 12 == m % 12) mejor = m;
      }
    }
    // The window holds twelve consecutive pitches, so it reaches every pitch class once. For
    // ordinary pitches and a chord with intervals, a tone is always found, and this guard covers
    // the remaining cases.
    if (mejor < 0) continue;
    // Copying the event keeps its start, length and any other fields. Only pitch and velocity
    // change, so with the default vel 0.7 a note of velocity 0.8 becomes 0.56.
    Evento h = e;
    h.midi = mejor;
    h.vel = e.vel * vel;
    destino.eventos.push_back(h);
  }
}

// ---------------------------------------------------------------------------
// Title: F major, 128 bpm, 32 bars. A bouncy square-wave hook over plucked
// eighths, synth bass and a pop beat; a lyrical bridge in D minor; bells
// double the hook on its return.
Pieza portada() {
  // Only the fields set below are overridden; everything else keeps Pieza's defaults.
  Pieza p;
  p.bpm = 128;
  p.compases = 32;
  p.eco_tiempos = 0.75;
  p.eco_realimentacion = 0.3;

  // The chart has 32 bar fields separated by '|', one per bar of compases, starting at bar 0. Bar
  // 15 ("Bb C") holds two chord names in one bar.
  const Progresion prog = progresion(p, 0,
                                     "F | C | Dm | Bb | F | C | Bb | C | "
                                     "F | C | Dm | Bb | F | C | Bb C | F | "
                                     "Dm | Bb | F | C | Dm | Bb | Gm7 | C7 | "
                                     "F | C | Dm | Bb | F | C | Bb | C7");

  Pista& lead = p.pista(chip_lead, 0.42, 0.0, 0.18, 0.22);
  // The hook ends in "| ", so it can be concatenated between other bars without merging them. It
  // opens bars 0, 8 and 24, and each time four bars of continuation follow.
  const char* gancho =
      "C5 . A4 C5 . F5 . . | E5 . D5 C5 . G4 . . | A4 . D5 F5 . A5 . G5 | F5 . D5 . Bb4 . C5 . | ";
  // Each bar holds eight tokens at a step of 0.5, four beats in all. Hook plus four bars (0–7),
  // hook plus four (8–15), eight bridge bars (16–23) and hook plus four (24–31) give the 32 bars.
  notas(p, lead, 0, 0.5,
        std::string(gancho) +
            "C5 . A4 C5 . F5 . . | E5 . D5 C5 . E5 G5 . | F5 . D5 Bb4 . D5 F5 . | G5 . . . E5 . D5 . | " +
            gancho +
            "A5 . G5 F5 . C5 . A4 | G4 . C5 E5 . G5 . E5 | F5 . D5 . E5 . G5 . | F5 . . . . . - - | "
            "D5 . . . F5 . E5 . | D5 . . . Bb4 . C5 . | C5 . . . A4 . F4 . | G4 . . . C5 . . . | "
            "D5 . . . F5 . A5 . | Bb5 . . . A5 . G5 . | Bb4 . D5 . F5 . A5 . | Bb5 . . . G5 . E5 D5 | " +
            gancho +
            "A5 . G5 F5 . C5 . A4 | G4 . C5 E5 . G5 . E5 | F5 . D5 . Bb4 . D5 . | E5 . . . G5 . E5 D5");

  // Bells an octave up on the hook's returns; a third below in the last one.
  Pista& campanas = p.pista(campana, 0.16, 0.35, 0.3, 0.2);
  // Times here are beats, and the bounds hard-code four beats per bar, so beats 32 up to 64 are
  // bars 8–15. A lead note of 72 at beat 32 is copied as 84 at 0.8 of its velocity. This must run
  // after notas has filled lead.
  for (const Evento& e : lead.eventos) {
    if (e.tiempo >= 8 * 4 && e.tiempo < 16 * 4)
      campanas.eventos.push_back({e.tiempo, e.tiempos, e.midi + 12, e.vel * 0.8});
  }
  Pista& segunda = p.pista(chip_lead, 0.22, -0.4, 0.2, 0.1);
  // The second voice harmonises only the last hook, bars 24–31, and uses the same instrument as
  // the lead at a lower level and panned the other way.
  armonia(p, lead, segunda, 24, 32, prog);

  Pista& punteos = p.pista(punteo, 0.3, -0.3, 0.15);
  // One eight-token pattern at 0.5 fills one bar, so 16 repeats cover bars 0–15. The two later
  // calls start at bars 16 and 24 and cover eight bars each, all three adding to the same track.
  arpegio(p, punteos, 0, 0.5, repetir("0 1 2 1 3 1 2 1", 16), prog, 53, 0.6);
  arpegio(p, punteos, 16, 0.5, repetir("0 2 1 2 0 2 1 2", 8), prog, 53, 0.5);
  arpegio(p, punteos, 24, 0.5, repetir("0 1 2 1 3 1 2 1", 8), prog, 53, 0.6);

  Pista& colchon_ = p.pista(colchon, 0.2, 0.2, 0.5);
  // The pad enters at bar 16. Its 16 repeats of a single hit per bar run it through bar 31.
  acordes(p, colchon_, 16, 0.5, repetir("x . . . . . . .", 16), prog, 57, 0.6);

  Pista& bajo_ = p.pista(bajo_sintetico, 0.5, 0.0, 0.05);
  // Each section has seven repeated bass bars plus one turnaround bar, and four sections make the
  // 32 bars. The string pieces are joined with " | " so bar boundaries survive the concatenation.
  bajo(p, bajo_, 0, 0.5,
       repetir("R . . R . . 5 .", 7) + " | R . 5 . O . v . | " + repetir("R . . R . . 5 .", 7) +
           " | R . 5 . O . 5 . | " + repetir("R . . . R . 5 .", 7) + " | R . 5 . 7 . v . | " +
           repetir("R . . R . . 5 .", 7) + " | R . 5 . O . v .",
       prog, 36, 0.8);

  Pista& bombo_ = p.pista(bombo, 0.6, 0.0, 0.0);
  Pista& caja_ = p.pista(caja, 0.42, 0.05, 0.15);
  Pista& palmas_ = p.pista(palmas, 0.25, -0.1, 0.2);
  Pista& charles_ = p.pista(charles, 0.16, 0.3, 0.0);
  Pista& abierto = p.pista(charles_abierto, 0.1, 0.3, 0.05);
  Pista& platillo_ = p.pista(platillo, 0.2, -0.3, 0.1);
  Pista& toms = p.pista(tambor, 0.3, 0.0, 0.15);

  // Drum patterns use sixteen characters per bar, and the two integers are the start bar and the
  // bar count. Bars 0–15 get the full groove, 16–23 a sparser bridge, and 24–31 add claps. Snare
  // and claps stop at bar 30 so bar 31 can carry its own fill.
  ritmo(p, bombo_, 0, 16, "x.....x.x.......");
  ritmo(p, caja_, 0, 16, "....x.......x...");
  ritmo(p, charles_, 0, 16, "x.x.x.x.x.x.x.x.");
  ritmo(p, bombo_, 16, 8, "x.......x..x....");
  ritmo(p, caja_, 16, 8, "........x.......");
  ritmo(p, charles_, 16, 8, "x.o.x.o.x.o.x.o.");
  ritmo(p, bombo_, 24, 8, "x.....x.x.......");
  ritmo(p, caja_, 24, 7, "....x.......x...");
  ritmo(p, palmas_, 24, 7, "....x.......x...");
  ritmo(p, caja_, 31, 1, "....x.......x.xx");
  ritmo(p, charles_, 24, 8, "x.x.x.x.x.x.x.x.");
  ritmo(p, abierto, 24, 8, "..x...x...x...x.", 60, 0.5);
  // A crash on the downbeat marks the start of each eight-bar section.
  for (int c : {0, 8, 16, 24}) ritmo(p, platillo_, c, 1, "x...............");
  // The two tom calls at bar 15 interleave their hits on alternate sixteenths, and each passes its
  // own value (50, 45).
  ritmo(p, toms, 15, 1, "............x.x.", 50);
  ritmo(p, toms, 15, 1, ".............x.x", 45);
  ritmo(p, toms, 23, 1, "........x.x.x.x.", 52);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 1: G major, 112 bpm, 32 bars. A light, cheerful stroll: marimba
// tune, ukulele-like plucks on the off-beats, upright bass, rim, shaker and
// bongos; a flute sings the bridge.
Pieza tema1() {
  Pieza p;
  p.bpm = 112;
  p.compases = 32;
  p.sala = 0.6;

  const Progresion prog = progresion(p, 0,
                                     "G | Em | C | D | G | Em | Am D | G | "
                                     "G | Em | C | D | G | B7 | Em A7 | D7 | "
                                     "C | D | Bm Em | Am | C | D | Em C | D | "
                                     "G | Em | C | D | G | Em | Am D7 | G D7");

  Pista& lead = p.pista(marimba, 0.55, 0.1, 0.2);
  // The tune opens bars 0, 8 and 24. Bars 16–23 of the lead are rests ('-'), which leaves the
  // bridge to the flute entering at bar 16.
  const char* tema =
      "G4 A4 B4 . D5 . B4 . | E5 . D5 . B4 . G4 . | C5 D5 E5 . G5 . E5 . | D5 . C5 B4 A4 . . . | ";
  notas(p, lead, 0, 0.5,
        std::string(tema) +
            "G4 A4 B4 . D5 . B4 . | E5 . G5 . F#5 . E5 . | C5 . E5 . D5 . F#5 . | G5 . . . D5 . B4 . | " +
            tema +
            "B4 C5 D5 . G5 . D5 . | D#5 . F#5 . A5 . F#5 . | G5 . E5 . C#5 . E5 . | F#5 . E5 . D5 . C5 . | "
            "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - - | "
            "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - - | " +
            tema + "B4 C5 D5 . G5 . D5 . | E5 . G5 . B5 . G5 . | A5 . E5 . F#5 . C5 . | B4 . . . D5 . - -");

  Pista& flauta_ = p.pista(flauta, 0.38, -0.2, 0.35, 0.15);
  // Two lines of four bars run the flute over bars 16–23, exactly the lead's silent bridge.
  notas(p, flauta_, 16, 0.5,
        "E5 . . . D5 . C5 . | D5 . . . . . A4 . | B4 . D5 . E5 . G5 . | A5 . . . G5 . E5 . | "
        "G5 . . . E5 . C5 . | F#5 . . . A5 . D5 . | G5 . . . E5 . . . | F#5 . . . . . - -");

  Pista& uke = p.pista(punteo, 0.3, -0.35, 0.15);
  // The strums run in three sections (bars 0–15, 16–23, 24–31) at the same step. The middle
  // section uses a denser pattern and a slightly lower velocity.
  acordes(p, uke, 0, 0.5, repetir("- - x - - - x x", 16), prog, 55, 0.55, 0.03);
  acordes(p, uke, 16, 0.5, repetir("x . - x - - x -", 8), prog, 55, 0.5, 0.03);
  acordes(p, uke, 24, 0.5, repetir("- - x - - - x x", 8), prog, 55, 0.55, 0.03);
  Pista& arpa = p.pista(marimba, 0.22, 0.4, 0.2);
  arpegio(p, arpa, 16, 0.5, repetir("0 1 2 3 2 1 2 1", 8), prog, 55, 0.4);

  Pista& bajo_ = p.pista(contrabajo, 0.6, 0.0, 0.05);
  // a is six repeated bars plus two closing bars, eight bars in all, and ends in "| " so it joins
  // what follows. It is used for bars 0–7 and again for 24–31, and the 16 bars written out between
  // them complete the 32.
  const std::string a = repetir("R . . 5 R . 5 .", 6) + " | R . . . R . . . | R . 5 . O . v . | ";
  bajo(p, bajo_, 0, 0.5,
       a + repetir("R . . 5 R . 5 .", 5) + " | R . 3 . 5 . v . | R . . . R . . . | R . 3 . 5 . v . | " +
           "R . 3 . 5 . v . | R . 3 . 5 . v . | R . . . R . . . | R . 3 . 5 . v . | "
           "R . 3 . 5 . v . | R . 3 . 5 . v . | R . . . R . . . | R . 3 . 5 . O . | " +
           a,
       prog, 36, 0.8);

  Pista& bombo_ = p.pista(bombo, 0.5, 0.0, 0.0);
  Pista& aro_ = p.pista(aro, 0.3, 0.15, 0.15);
  Pista& maraca_ = p.pista(maraca, 0.12, 0.45, 0.05);
  Pista& bongo_ = p.pista(bongo, 0.22, -0.3, 0.1);
  ritmo(p, bombo_, 0, 32, "x.......x.....x.");
  ritmo(p, aro_, 0, 32, "....x.......x...");
  // The shaker plays every sixteenth ('x' and 'o' alternate) for the whole piece. The bongos only
  // enter at bar 16, preceded by the fill at bar 15.
  ritmo(p, maraca_, 0, 32, "xoxoxoxoxoxoxoxo", 60, 0.6);
  ritmo(p, bongo_, 16, 16, "..x.x..x..x.x..x", 67, 0.6);
  ritmo(p, bongo_, 16, 16, "x.......x.......", 61, 0.6);
  ritmo(p, bongo_, 15, 1, "........x.x.xxxx", 64, 0.7);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 2: D dorian, 96 bpm, lightly swung, 32 bars. Sneaking about:
// a breathy flute tiptoes over short electric-piano chords, a walking
// upright bass and brushes.
Pieza tema2() {
  Pieza p;
  p.bpm = 96;
  p.compases = 32;
  p.swing = 0.58;
  p.sala = 0.55;
  p.eco_tiempos = 1.5;
  p.eco_realimentacion = 0.25;

  // The eight-bar A section is used three times around an eight-bar bridge at bars 16–23, giving
  // the 32 bars of compases.
  const std::string a_acordes = "Dm7 | G7 | Dm7 | G7 | Bbmaj7 | A7 | Dm7 | A7 | ";
  const Progresion prog = progresion(
      p, 0, a_acordes + a_acordes + "Gm7 | C7 | Fmaj7 | Bbmaj7 | Em7b5 | A7 | Dm7 | A7 | " + a_acordes);

  Pista& lead = p.pista(flauta, 0.45, 0.15, 0.3, 0.2);
  // The phrase starts with two rests and opens bars 0, 8 and 24. The bars between are written out
  // so the lead still totals 32 bars.
  const char* pasos = "- - A4 B4 C5 - A4 - | - - B4 C5 D5 - B4 - | - - A4 B4 C5 . E5 . | D5 . . . - - - - | ";
  notas(p, lead, 0, 0.5,
        std::string(pasos) +
            "- - D5 E5 F5 - D5 - | - - C#5 D5 E5 - C#5 - | F5 . E5 . D5 . A4 . | C#5 . . . E5 . - - | " +
            pasos +
            "F5 . A5 . F5 . D5 . | E5 . G5 . E5 . C#5 . | D5 . F5 . A5 . C6 . | A5 . . . G5 . E5 . | "
            "D5 . . . F5 . Bb5 . | A5 . . . G5 . E5 . | F5 . . . A5 . C6 . | D6 . . . A5 . F5 . | "
            "G5 . . . Bb5 . G5 . | E5 . . . C#5 . A4 . | D5 . F5 . E5 . D5 . | C#5 . . . - - - - | " +
            pasos + "- - D5 E5 F5 - D5 - | - - C#5 D5 E5 - C#5 - | F5 . E5 . D5 . A4 . | C#5 . . . E5 . - -");

  Pista& piano = p.pista(piano_electrico, 0.2, -0.3, 0.25);
  // The chord stabs use the same section split as the tune, 16 bars, 8 and 8, with longer held
  // chords in the bridge.
  acordes(p, piano, 0, 0.5, repetir("- x - - - x - -", 16), prog, 53, 0.55);
  acordes(p, piano, 16, 0.5, repetir("x . . . - x . .", 8), prog, 53, 0.5);
  acordes(p, piano, 24, 0.5, repetir("- x - - - x - -", 8), prog, 53, 0.55);

  Pista& bajo_ = p.pista(contrabajo, 0.65, 0.0, 0.05);
  // A step of 1.0 with four tokens gives one bar per repeat, so 32 repeats walk quarter notes
  // through all 32 bars.
  bajo(p, bajo_, 0, 1.0, repetir("R 3 5 v", 32), prog, 38, 0.75);

  Pista& esc = p.pista(escobilla, 0.35, 0.1, 0.2);
  Pista& charles_ = p.pista(charles, 0.1, 0.35, 0.05);
  Pista& bombo_ = p.pista(bombo, 0.35, 0.0, 0.0);
  Pista& aro_ = p.pista(aro, 0.16, -0.25, 0.2);
  ritmo(p, esc, 0, 32, "..g.x.g...g.x.g.");
  ritmo(p, charles_, 0, 32, "x.o.x.o.x.o.x.o.", 60, 0.6);
  ritmo(p, bombo_, 0, 32, "x.........x.....");
  // The rim only plays during the bridge, bars 16–23.
  ritmo(p, aro_, 16, 8, "......x.......x.");
  return p;
}

// ---------------------------------------------------------------------------
// Level track 3: E minor, 144 bpm, 40 bars. The chase: a detuned saw lead
// over racing square arpeggios, pumping octave bass, brass stabs and a rock
// beat; a breakdown that builds back up.
Pieza tema3() {
  Pieza p;
  p.bpm = 144;
  p.compases = 40;
  p.sala = 0.5;
  p.eco_tiempos = 0.75;

  // The 40 bar fields match compases = 40.
  const Progresion prog = progresion(p, 0,
                                     "Em | C | D | Em | Em | C | D | B7 | "
                                     "Em | C | D | Em | Am | C | B7 | B7 | "
                                     "C | D | Bm | Em | C | D | B7 | B7 | "
                                     "Am | Em | Am | B7 | Am | Em | C | B7 | "
                                     "Em | C | D | Em | Am | C | B7 | B7");

  Pista& lead = p.pista(sierra_lead, 0.5, 0.0, 0.15, 0.25);
  const char* riff = "B4 . E5 . F#5 . G5 . | A5 . G5 . E5 . C5 . | F#5 . . . D5 . A4 . | E5 . . . . . - - | ";
  const char* alto =
      "C6 . . . B5 . A5 . | G5 . . . E5 . C5 . | D#5 . F#5 . A5 . B5 . | A5 . . . F#5 . D#5 . | ";
  // Bars run as riff plus four (0–7), riff then alto (8–15), eight written bars (16–23), four bars
  // of rests for the breakdown (24–27), four build bars (28–31), and riff then alto (32–39).
  notas(p, lead, 0, 0.5,
        std::string(riff) +
            "B4 . E5 . F#5 . G5 . | C6 . B5 . A5 . G5 . | A5 . G5 . F#5 . D5 . | D#5 . . . F#5 . B5 . | " +
            riff + alto +
            "E5 . . . G5 . . . | F#5 . . . A5 . . . | B5 . . . . . A5 . | G5 . . . E5 . . . | "
            "E5 . G5 . C6 . . . | D6 . C6 . A5 . . . | B5 . A5 . F#5 . D#5 . | B4 . . . . . - - | "
            "- - - - - - - - | - - - - - - - - | - - - - - - - - | - - - - - - - - | "
            "E5 . A5 . C6 . A5 . | B5 . G5 . E5 . B4 . | C5 . E5 . G5 . C6 . | B5 . . . D#5 . F#5 . | " +
            riff + alto);

  Pista& arp = p.pista(chip_lead, 0.16, -0.35, 0.1, 0.1);
  // At a step of 0.25 the sixteen-token pattern fills one bar, so 40 repeats run the arpeggio
  // through the breakdown as well.
  arpegio(p, arp, 0, 0.25, repetir("0 1 2 3 4 3 2 1 0 1 2 3 4 3 2 1", 40), prog, 52, 0.5);

  Pista& stabs = p.pista(metales, 0.22, 0.3, 0.2);
  acordes(p, stabs, 16, 0.5, repetir("x . - x - - x .", 8), prog, 55, 0.7);
  acordes(p, stabs, 28, 0.5, repetir("x . . . x . . .", 4), prog, 55, 0.6);

  Pista& bajo_ = p.pista(bajo_sintetico, 0.5, 0.0, 0.0);
  // 24 bars of pumping bass, then four sparse bars (24–27), then 12 more bars from 28. These add
  // up to the 40 bars with no overlap.
  bajo(p, bajo_, 0, 0.5, repetir("R R O R R R O R", 24), prog, 36, 0.75);
  bajo(p, bajo_, 24, 0.5, repetir("R . . . R . . .", 4), prog, 36, 0.7);
  bajo(p, bajo_, 28, 0.5, repetir("R R O R R R O R", 12), prog, 36, 0.75);

  Pista& bombo_ = p.pista(bombo, 0.6, 0.0, 0.0);
  Pista& caja_ = p.pista(caja, 0.4, 0.05, 0.15);
  Pista& charles_ = p.pista(charles, 0.15, 0.3, 0.0);
  Pista& platillo_ = p.pista(platillo, 0.2, -0.3, 0.1);
  Pista& toms = p.pista(tambor, 0.4, 0.0, 0.15);
  ritmo(p, bombo_, 0, 24, "x.......x.x.....");
  ritmo(p, caja_, 0, 24, "....x.......x...");
  ritmo(p, charles_, 0, 24, "x.x.x.x.x.x.x.x.");
  // The breakdown (24–27) halves the kick and thins the hats. Bars 28–30 build with a
  // four-on-the-floor kick, and bar 31 is a snare roll alone, so the caja call above stops at 30.
  ritmo(p, bombo_, 24, 4, "x.......x.......");
  ritmo(p, charles_, 24, 4, "x...x...x...x...");
  ritmo(p, bombo_, 28, 3, "x...x...x...x...");
  ritmo(p, caja_, 28, 3, "....x.......x...");
  ritmo(p, charles_, 28, 4, "x.x.x.x.x.x.x.x.");
  ritmo(p, caja_, 31, 1, "x.x.x.x.xxxxXXXX", 60, 0.6);
  ritmo(p, bombo_, 32, 8, "x.......x.x.....");
  ritmo(p, caja_, 32, 8, "....x.......x...");
  ritmo(p, charles_, 32, 8, "x.x.x.x.x.x.x.x.");
  // No crash at bar 24, so the breakdown starts without one; the full groove returns with the
  // crash at bar 32.
  for (int c : {0, 8, 16, 32}) ritmo(p, platillo_, c, 1, "x...............");
  ritmo(p, toms, 15, 1, "........x.x.....", 52);
  ritmo(p, toms, 15, 1, "............x.x.", 47);
  ritmo(p, toms, 39, 1, "........x.x.x.x.", 50);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 4: A, a twelve-bar blues shuffle, 110 bpm, three choruses (36
// bars). A muted trumpet states the riff, the electric piano takes a chorus,
// the organ comps, the upright walks, brushes and ride swing.
Pieza tema4() {
  Pieza p;
  p.bpm = 110;
  p.compases = 36;
  p.swing = 0.66;
  p.sala = 0.55;

  const std::string coro = "A7 | D7 | A7 | A7 | D7 | D7 | A7 | A7 | E7 | D7 | A7 | E7";
  // Three copies of the twelve-bar chorus, joined with " | ", give the 36 bars of compases.
  const Progresion prog = progresion(p, 0, coro + " | " + coro + " | " + coro);

  Pista& trompeta = p.pista(trompeta_sorda, 0.55, 0.15, 0.25, 0.1);
  const std::string estribillo =
      "- - A4 C5 C#5 . E5 . | F#5 . D5 . C5 . A4 . | A4 . C5 . C#5 . E5 . | A4 . . . - - - - | "
      "- - D5 F5 F#5 . A5 . | C6 . A5 . F#5 . D5 . | E5 . . . C#5 . A4 . | - - - - - - - - | "
      "B4 . D5 . E5 . G#5 . | A5 . F#5 . D5 . C5 . | C#5 . A4 . E5 . C#5 . | B4 . . . G#4 . - - | ";
  // The riff chorus ends in "| " and is followed by twelve bars of rests, leaving bars 12–23 to
  // the electric piano, then the riff again for bars 24–35.
  notas(p, trompeta, 0, 0.5, estribillo + repetir("- - - - - - - -", 12) + " | " + estribillo);

  Pista& piano = p.pista(piano_electrico, 0.3, -0.2, 0.2, 0.1);
  notas(p, piano, 12, 0.5,
        "A4 C5 C#5 E5 G5 . E5 C#5 | D5 F#5 A5 C6 A5 . F#5 D5 | E5 . C#5 . A4 . C5 C#5 | E5 . . . - - A5 G5 | "
        "F#5 . A5 . C6 . A5 F#5 | D5 . C5 . A4 . F#4 A4 | C#5 . E5 . A5 . G5 E5 | C#5 . . . - - - - | "
        "B4 D5 E5 G#5 B5 . G#5 E5 | A5 . F#5 . D5 . C5 A4 | C#5 . E5 . G5 . E5 C#5 | B4 . . . D5 . G#5 .");

  Pista& organo_ = p.pista(organo, 0.16, -0.35, 0.25);
  // The organ switches to a sparser pattern during the piano chorus (12–23) and goes back to the
  // first pattern for the last chorus.
  acordes(p, organo_, 0, 0.5, repetir("x . . x - - x .", 12), prog, 55, 0.6);
  acordes(p, organo_, 12, 0.5, repetir("- - x - - - x -", 12), prog, 55, 0.55);
  acordes(p, organo_, 24, 0.5, repetir("x . . x - - x .", 12), prog, 55, 0.6);

  Pista& bajo_ = p.pista(contrabajo, 0.65, 0.0, 0.05);
  // Quarter-note walk at a step of 1.0 and four tokens per bar; 36 repeats cover all three
  // choruses.
  bajo(p, bajo_, 0, 1.0, repetir("R 3 5 v", 36), prog, 33, 0.8);

  Pista& ride_ = p.pista(ride, 0.14, 0.35, 0.1);
  Pista& pie = p.pista(charles, 0.12, 0.25, 0.0);
  Pista& esc = p.pista(escobilla, 0.22, 0.0, 0.15);
  Pista& bombo_ = p.pista(bombo, 0.3, 0.0, 0.0);
  ritmo(p, ride_, 0, 36, "x...x.x.x...x.x.", 60, 0.6);
  ritmo(p, pie, 0, 36, "....x.......x...");
  ritmo(p, esc, 0, 36, "....x.g.....x..g");
  ritmo(p, bombo_, 0, 36, "x.......x.......", 60, 0.6);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 5 (the carrot levels, under the whistle): C major, 150 bpm, 40
// bars. Heroic and bright: a brass fanfare, a bouncy square-wave middle,
// racing arpeggios, four-on-the-floor with claps and timpani.
Pieza tema5() {
  Pieza p;
  p.bpm = 150;
  p.compases = 40;
  p.sala = 0.6;

  const std::string a = "C | G | Am | F | C | G | F | G | ";
  // The A section (8 bars) opens, repeats, and closes around two eight-bar sections, 40 bars in
  // total.
  const Progresion prog = progresion(p, 0,
                                     a + a +
                                         "Am | F | C | G | Am | F | Dm | G | "
                                         "F | G | Em | Am | F | G | C | C | " +
                                         a);

  Pista& brass = p.pista(metales, 0.7, 0.0, 0.25, 0.1);
  const char* fanfarria =
      "G4 . C5 . E5 . G5 . | G5 . . . D5 . B4 . | C5 . E5 . A5 . G5 . | F5 . . . C5 . A4 . | "
      "G4 . C5 . E5 . G5 . | B5 . . . A5 . G5 . | ";
  // The fanfare is six bars and takes a two-bar ending each time: bars 0–7, 8–15 and 32–39. Bars
  // 16–23 are rests, which the square-wave lead fills, and bars 24–31 are written out.
  notas(p, brass, 0, 0.5,
        std::string(fanfarria) + "A5 . G5 . F5 . C5 . | D5 . . . B4 . - - | " + fanfarria +
            "A5 . C6 . A5 . F5 . | G5 . . . - - - - | " + repetir("- - - - - - - -", 8) +
            " | "
            "A5 . . . C6 . . . | B5 . . . D6 . . . | G5 . . . B5 . . . | C6 . . . E6 . . . | "
            "F5 . A5 . C6 . A5 . | G5 . B5 . D6 . B5 . | C6 . . . . . G5 . | C6 . . . - - - - | " +
            fanfarria + "A5 . G5 . F5 . C5 . | D5 . . . B4 . - -");

  Pista& chip = p.pista(chip_lead, 0.35, 0.25, 0.2, 0.2);
  notas(p, chip, 16, 0.5,
        "A5 . . E5 A5 . C6 . | A5 . . F5 A5 . C6 . | G5 . . E5 G5 . C6 . | B5 . . . D6 . . . | "
        "A5 . . E5 A5 . C6 . | C6 . . A5 C6 . F6 . | D6 . C6 . A5 . F5 . | G5 . . . B5 . D6 .");

  Pista& arp = p.pista(punteo, 0.22, -0.35, 0.15);
  // The arpeggio stops after bar 23 and resumes at bar 32. The pad added below sustains bars 24–31
  // instead.
  arpegio(p, arp, 0, 0.25, repetir("0 1 2 3 0 1 2 3 0 1 2 3 0 1 2 3", 24), prog, 60, 0.5);
  arpegio(p, arp, 32, 0.25, repetir("0 1 2 3 0 1 2 3 0 1 2 3 0 1 2 3", 8), prog, 60, 0.5);
  Pista& colchon_ = p.pista(colchon, 0.2, 0.0, 0.4);
  acordes(p, colchon_, 24, 0.5, repetir("x . . . . . . .", 8), prog, 55, 0.7);

  Pista& bajo_ = p.pista(bajo_sintetico, 0.4, 0.0, 0.0);
  bajo(p, bajo_, 0, 0.5, repetir("R R O R R R O R", 40), prog, 36, 0.75);

  Pista& bombo_ = p.pista(bombo, 0.6, 0.0, 0.0);
  Pista& palmas_ = p.pista(palmas, 0.25, -0.1, 0.2);
  Pista& abierto = p.pista(charles_abierto, 0.12, 0.3, 0.05);
  Pista& charles_ = p.pista(charles, 0.1, 0.35, 0.0);
  Pista& caja_ = p.pista(caja, 0.4, 0.05, 0.15);
  Pista& platillo_ = p.pista(platillo, 0.2, -0.3, 0.1);
  Pista& timbales = p.pista(timbal, 0.45, -0.15, 0.3);
  ritmo(p, bombo_, 0, 40, "x...x...x...x...");
  ritmo(p, palmas_, 0, 40, "....x.......x...");
  ritmo(p, abierto, 0, 40, "..x...x...x...x.", 60, 0.6);
  ritmo(p, charles_, 0, 40, "x.xxx.xxx.xxx.xx", 60, 0.5);
  ritmo(p, caja_, 15, 1, "........x.x.xxxx", 60, 0.6);
  ritmo(p, caja_, 31, 1, "x.x.x.x.xxxxXXXX", 60, 0.6);
  ritmo(p, caja_, 39, 1, "........x.x.xxxx", 60, 0.6);
  for (int c : {0, 8, 16, 24, 32}) ritmo(p, platillo_, c, 1, "x...............");
  // Timpani hit bars 24, 26 and 28 with the same pattern and value; bar 30 has a busier pattern
  // with its own value.
  for (int c : {24, 26, 28}) ritmo(p, timbales, c, 1, "x.......x.......", 43);
  ritmo(p, timbales, 30, 1, "x...x...x.x.x.x.", 48);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 7: E-flat major, 84 bpm, 24 bars. A daydream: FM bells with a
// long echo, a harp rippling in sixteenths, a warm pad and a soft triangle
// bass; hardly any drums.
Pieza tema7() {
  Pieza p;
  p.bpm = 84;
  p.compases = 24;
  p.sala = 0.9;
  p.amortiguado = 0.25;
  p.reverb_mezcla = 1.2;
  p.eco_tiempos = 0.75;
  p.eco_realimentacion = 0.45;

  const std::string a = "Ebmaj7 | Cm7 | Abmaj7 | Bb7sus4 Bb7 | Ebmaj7 | Gm7 | Abmaj7 | Fm7 Bb7 | ";
  // A, an eight-bar middle section, and A again give the 24 bars. Bars 4, 8 and their repeats hold
  // two chords each.
  const Progresion prog =
      progresion(p, 0, a + "Abmaj7 | Bb | Gm7 | Cm7 | Fm7 | Bb | Ebmaj7 | Bb7sus4 | " + a);

  Pista& bells = p.pista(campana, 0.3, 0.15, 0.35, 0.35);
  const char* frase =
      "- - Bb4 . G5 . F5 . | Eb5 . . . . . C5 . | Eb5 . . . G5 . Ab5 . | F5 . . . D5 . . . | "
      "- - Bb4 . G5 . F5 . | D5 . . . . . Bb4 . | C5 . Eb5 . G5 . Bb5 . | Ab5 . . . F5 . D5 . | ";
  // The eight-bar phrase frames an eight-bar middle whose last bar is a full rest, and returns for
  // bars 16–23.
  notas(p, bells, 0, 0.5,
        std::string(frase) +
            "C6 . . . Bb5 . G5 . | F5 . . . D5 . Bb4 . | D5 . F5 . Bb5 . . . | G5 . . . Eb5 . . . | "
            "Ab5 . . . C6 . Ab5 . | F5 . . . D5 . F5 . | G5 . . . . . . . | - - - - - - - - | " +
            frase);

  Pista& arpa = p.pista(punteo, 0.2, -0.3, 0.4, 0.1);
  // Sixteen tokens at 0.25 fill one bar, so 24 repeats ripple through the whole piece.
  arpegio(p, arpa, 0, 0.25, repetir("0 1 2 3 4 5 4 3 2 1 2 3 4 3 2 1", 24), prog, 51, 0.4);

  Pista& colchon_ = p.pista(colchon, 0.28, 0.0, 0.6);
  acordes(p, colchon_, 0, 0.5, repetir("x . . . . . . .", 24), prog, 51, 0.6);

  Pista& bajo_ = p.pista(bajo_chip, 0.4, 0.0, 0.05);
  // Four-bar groups repeated twice, eight single bars, then the four-bar groups twice again: 8 + 8
  // + 8 = 24 bars.
  bajo(p, bajo_, 0, 0.5,
       repetir("R . . . . . 5 . | R . . . . . 5 . | R . . . . . 5 . | R . . . R . . .", 2) + " | " +
           repetir("R . . . . . 5 .", 8) + " | " +
           repetir("R . . . . . 5 . | R . . . . . 5 . | R . . . . . 5 . | R . . . R . . .", 2),
       prog, 34, 0.7);

  Pista& bombo_ = p.pista(bombo, 0.35, 0.0, 0.1);
  Pista& maraca_ = p.pista(maraca, 0.08, 0.4, 0.2);
  Pista& aro_ = p.pista(aro, 0.12, -0.2, 0.4);
  ritmo(p, bombo_, 0, 24, "x.......x.......", 60, 0.6);
  // The shaker and rim wait until bar 8, so the opening phrase has only the soft kick under it.
  ritmo(p, maraca_, 8, 16, "..x...x...x...x.", 60, 0.6);
  ritmo(p, aro_, 8, 16, "............x...", 60, 0.6);
  return p;
}

// ---------------------------------------------------------------------------
// Level track 11 (the bonus levels): F major, 124 bpm, 32 bars. A calypso
// party: steel drum tune, strummed plucks, a tresillo bass, bongos, cowbell
// and shaker.
Pieza tema11() {
  Pieza p;
  p.bpm = 124;
  p.compases = 32;
  p.sala = 0.5;

  const std::string a = "F | Bb | C7 | F | F | Bb | C7 | F | ";
  const Progresion prog = progresion(p, 0,
                                     a + a +
                                         "Bb | F | C7 | F | Bb | F | G7 | C7 | "
                                         "F | Bb | C7 | F | F | Bb | C7 | C7");

  Pista& lead = p.pista(acero, 0.55, 0.1, 0.25, 0.15);
  const char* canto =
      "A5 . . C6 . . A5 . | Bb5 . . D6 . . Bb5 . | G5 . . Bb5 . . E5 . | F5 . . . A5 . C6 . | "
      "A5 . . C6 . . A5 . | D6 . C6 Bb5 . . F5 . | ";
  // The six-bar melody opens bars 0, 8 and 24, each time closed by two bars, and the eight bars
  // from 16 are written out.
  notas(p, lead, 0, 0.5,
        std::string(canto) + "E5 . G5 . Bb5 . C6 . | A5 . . . - - - - | " + canto +
            "G5 . E5 . C5 . E5 . | F5 . . . - - C5 . | "
            "D5 . F5 . Bb5 . . . | A5 . . . F5 . . . | G5 . E5 . C5 . E5 . | F5 . . . . . - - | "
            "D6 . . D6 . . Bb5 . | C6 . . A5 . . F5 . | B5 . . G5 . . D5 . | E5 . G5 . Bb5 . . . | " +
            canto + "E5 . G5 . Bb5 . C6 . | E5 . G5 . C6 . . .");
  Pista& eco = p.pista(acero, 0.25, -0.45, 0.25);
  // Harmony on the same steel-drum sound, only over the last statement (bars 24–31), panned
  // opposite the lead.
  armonia(p, lead, eco, 24, 32, prog);

  Pista& rasgueo = p.pista(punteo, 0.3, -0.3, 0.15);
  acordes(p, rasgueo, 0, 0.5, repetir("- x - x x - x -", 32), prog, 57, 0.5, 0.03);

  Pista& bajo_ = p.pista(bajo_sintetico, 0.5, 0.0, 0.0);
  bajo(p, bajo_, 0, 0.5, repetir("R . . 5 . . O .", 32), prog, 36, 0.75);

  Pista& bombo_ = p.pista(bombo, 0.5, 0.0, 0.0);
  Pista& hi = p.pista(bongo, 0.17, 0.3, 0.1);
  Pista& lo = p.pista(bongo, 0.2, -0.2, 0.1);
  Pista& vaca = p.pista(cencerro, 0.14, 0.4, 0.15);
  Pista& maraca_ = p.pista(maraca, 0.12, -0.4, 0.05);
  Pista& platillo_ = p.pista(platillo, 0.15, -0.3, 0.1);
  ritmo(p, bombo_, 0, 32, "x.....x.x.......");
  ritmo(p, hi, 0, 32, "x.x...x.x.x...x.", 71, 0.6);
  ritmo(p, lo, 0, 32, "....x.......x..x", 64, 0.7);
  ritmo(p, vaca, 0, 32, "x...x...x...x...", 60, 0.6);
  ritmo(p, maraca_, 0, 32, "xoxoxoxoxoxoxoxo", 60, 0.6);
  for (int c : {0, 16}) ritmo(p, platillo_, c, 1, "x...............");
  return p;
}

// ---------------------------------------------------------------------------
// Level track 13 (the unlucky levels): B minor, a waltz at 150 bpm (3/4), 48
// bars. Eerie and a little grand: harpsichord tune, celesta shadowing it,
// plucked "oom" bass and harpsichord "pah-pah", timpani at each phrase.
Pieza tema13() {
  Pieza p;
  p.bpm = 150;
  // Three beats per bar change every bar-to-beat conversion done through tiempos_compas, including
  // armonia's. Patterns below use six tokens per bar at 0.5 and twelve characters for drums.
  p.tiempos_compas = 3;
  p.compases = 48;
  p.sala = 0.8;
  p.eco_tiempos = 1.0;

  const std::string a =
      "Bm | Bm | Em | Em | F#7 | F#7 | Bm | Bm | G | G | Em | Em | C#dim7 | F#7 | Bm | F#7 | ";
  // The sixteen-bar A, heard twice, plus a sixteen-bar second section give the 48 bars.
  const Progresion prog = progresion(
      p, 0, a + a + "G | G | D | D | Em | Em | Bm | Bm | G | Em | C#m7b5 | F#7 | Bm | G | C#m7b5 | F#7");

  Pista& lead = p.pista(clave, 0.85, 0.1, 0.3, 0.1);
  const char* mitad =
      "F#5 . . . B5 . | A#5 . B5 . C#6 . | D6 . . . B5 . | G5 . . . . . | "
      "F#5 . . . A#5 . | C#6 . B5 . A#5 . | B5 . . . F#5 . | D5 . . . . . | "
      "G5 . . . B5 . | D6 . C#6 . B5 . | E6 . . . B5 . | G5 . . . . . | ";
  // The twelve-bar half plus four bars forms each of the first two sixteen-bar sections. The last
  // sixteen bars (32–47) are written out.
  notas(p, lead, 0, 0.5,
        std::string(mitad) + "E5 . G5 . A#5 . | C#6 . . . A#5 . | B5 . . . . . | C#6 . B5 . A#5 . | " +
            mitad +
            "A#5 . G5 . E5 . | F#5 . C#5 . A#4 . | B4 . . . . . | C#5 . . . . . | "
            "B5 . . . D6 . | B5 . A5 . G5 . | F#5 . . . A5 . | D6 . . . . . | "
            "E5 . . . G5 . | B5 . A5 . G5 . | F#5 . . . D5 . | B4 . . . . . | "
            "D5 . G5 . B5 . | E6 . . . B5 . | G5 . . . E5 . | A#5 . . . C#6 . | "
            "D6 . . . B5 . | G5 . . . D5 . | E5 . G5 . B5 . | A#5 . . . C#6 .");

  Pista& celesta = p.pista(campana, 0.09, -0.35, 0.4, 0.2);
  // The bounds hard-code three beats per bar, matching tiempos_compas here, so beats 48 up to 96
  // are bars 16–31. Copies are an octave up at 0.7 of the lead's velocity, and must be taken after
  // the lead is filled.
  for (const Evento& e : lead.eventos) {
    if (e.tiempo >= 16 * 3 && e.tiempo < 32 * 3)
      celesta.eventos.push_back({e.tiempo, e.tiempos, e.midi + 12, e.vel * 0.7});
  }

  Pista& pah = p.pista(clave, 0.22, -0.25, 0.2);
  acordes(p, pah, 0, 0.5, repetir("- - x - x -", 48), prog, 54, 0.45, 0.02);
  Pista& bajo_ = p.pista(contrabajo, 0.6, 0.0, 0.1);
  // The repeated unit is two bars, so 24 repeats give 48 bars.
  bajo(p, bajo_, 0, 0.5, repetir("R . . . - - | L . . . - -", 24), prog, 35, 0.8);

  Pista& timbales = p.pista(timbal, 0.4, 0.0, 0.35);
  // The timpani hit on the first beat of each sixteen-bar section. The last bar (47) gets a
  // separate pattern.
  for (int c : {0, 16, 32}) ritmo(p, timbales, c, 1, "x...........", 47);
  ritmo(p, timbales, 47, 1, "....x...x.x.", 42, 0.6);
  Pista& aro_ = p.pista(aro, 0.08, 0.3, 0.4);
  ritmo(p, aro_, 32, 16, "....x...x...", 60, 0.5);
  return p;
}

// ---------------------------------------------------------------------------
// Game over: a short falling sting, about 3 s. A muted trombone slides down
// in semitones, G, F#, F, to a long E that sags, over a last falling harp
// chord and a low timpani.
Pieza game_over() {
  Pieza p;
  p.bpm = 132;
  p.compases = 1;
  // A single non-looping bar at 132 bpm. The longest notes end at beat 5.3, past the bar's four
  // beats; at about 0.455 s per beat that is roughly 2.4 s.
  p.bucle = false;
  p.cola = 1.2;
  p.sala = 0.7;

  Pista& trombon_ = p.pista(trombon, 0.6, 0.0, 0.3);
  // Here events are assigned directly as {start beat, length in beats, MIDI note, velocity}, with
  // an optional fifth value on the last trombone note and the timpani note. Each track's humano is
  // set to 0 first.
  trombon_.humano = 0;
  // MIDI 67, 66, 65 and 64 are G4, F#4, F4 and E4, one beat apart. The E starts at beat 3 and
  // lasts 2.3 beats.
  trombon_.eventos = {
      {0.0, 0.9, 67, 0.8}, {1.0, 0.9, 66, 0.75}, {2.0, 0.9, 65, 0.7}, {3.0, 2.3, 64, 0.75, -1.5}};
  Pista& arpa = p.pista(punteo, 0.3, 0.3, 0.35);
  arpa.humano = 0;
  // The harp notes enter a quarter beat apart, from 76 down to 64, and their lengths shrink by the
  // same amount, so all four end together at beat 5.0.
  arpa.eventos = {{3.0, 2.0, 76, 0.6}, {3.25, 1.75, 71, 0.55}, {3.5, 1.5, 67, 0.5}, {3.75, 1.25, 64, 0.5}};
  Pista& grave = p.pista(contrabajo, 0.5, 0.0, 0.1);
  grave.humano = 0;
  // A low G (43) under the first note, then a low E (40) under the final chord from beat 3.
  grave.eventos = {{0.0, 0.5, 43, 0.7}, {3.0, 2.0, 40, 0.8}};
  Pista& timbales = p.pista(timbal, 0.4, -0.1, 0.3);
  timbales.humano = 0;
  timbales.eventos = {{3.0, 2.0, 40, 0.7, -1.0}};
  return p;
}

}  // namespace

const std::vector<Obra>& piezas() {
  // The function-local static is built on first call and reused afterwards, so the returned
  // reference stays valid for the rest of the program. The ten entries follow the order stated in
  // the header.
  static const std::vector<Obra> todas{{"musica_portada.mp3", portada},
                                       {"tema1.mp3", tema1},
                                       {"tema2.mp3", tema2},
                                       {"tema3.mp3", tema3},
                                       {"tema4.mp3", tema4},
                                       {"tema5.mp3", tema5},
                                       {"tema7.mp3", tema7},
                                       {"tema11.mp3", tema11},
                                       {"tema13.mp3", tema13},
                                       {"game_over.mp3", game_over}};
  return todas;
}

Pieza componer(const Obra& o) {
  // None of the procedures above set archivo. Calling o.componer() directly leaves it at Pieza's
  // default, so callers should go through this function.
  Pieza p = o.componer();
  p.archivo = o.archivo;  // also seeds the players' timing
  return p;
}

}  // namespace musica
