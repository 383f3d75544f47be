/*
 * Makes the game's music and effects out of synthesised voices. The table kRecipes gives each
 * sound a name, a length, a loop flag, a loudness trim and a function that adds its voices to a
 * SoundSynth. Render looks a name up with Find, runs the recipe on a fresh synth seeded from the
 * name, and passes the result through Level, which brings it to the common loudness. The other
 * lookups read the same table, so the length and rate they report are those Render uses. An
 * unknown name gives an empty, zero or false answer, and MakeClip alone logs a warning for it.
 */
#include "content/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace content {

namespace {

using rt::SoundSynth;
using W = SoundSynth::Wave;

// Noise at this rate (or above) takes a new value every sample: white noise. Low-passed
// noise is much quieter than its gain says (a 300 Hz one-pole keeps about a tenth), hence
// the big gains of the rumbles below.
constexpr float kWhite = static_cast<float>(SoundRecipes::kSampleRate);

// Equal temperament from A at 440 Hz, which is note 69: twelve steps double the frequency, so 81
// gives 880 and 57 gives 220.
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// The voices are laid out by hand, several fields to a line, so a recipe reads as a
// whole; the formatter would give every field a line of its own.
// clang-format off

// ---- Music -------------------------------------------------------------------------------

struct Chord {
  int bass;      // midi
  // Written from low to high. The arpeggio climbs through them in this order and then repeats the
  // first two an octave up, and the lead takes the last and the middle one.
  int tones[3];  // midi, close voicing around middle C
};

struct MusicStyle {
  float beat;         // seconds
  // Even, because the bass plays on every second beat and the lead has one note for each two
  // beats; with an odd number the lead would stop a beat short of the chord's end.
  int beatsPerChord;  // even
  bool drums;
  bool lead;          // a slow tune over the second half
};

// A plucked arpeggio over a soft pad, a bass on the strong beats and, for the level, a
// light beat. Only chord tones sound, so any progression stays consonant.
void RenderMusic(SoundSynth& s, const std::vector<Chord>& chords, const MusicStyle& m) {
  // Indexes into the five arpeggio notes, up and back down without sounding either end twice.
  // Eight eighths fill a chord of four beats, and a longer chord starts the pattern again.
  constexpr int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  const float eighth = m.beat / 2.0f;
  // MusicLength works out the same product, so a change to one must be made to the other, or the
  // piece would no longer end on a chord's edge.
  const float chordLength = m.beat * static_cast<float>(m.beatsPerChord);
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord& ch = chords[c];
    const float t0 = chordLength * static_cast<float>(c);
    // Three chord tones and the lower two an octave up: A minor's 57, 60, 64 become 57, 60, 64,
    // 69, 72.
    const int arpeggio[5] = {ch.tones[0], ch.tones[1], ch.tones[2], ch.tones[0] + 12, ch.tones[1] + 12};
    // Two notes to a beat. Each lasts 2.2 eighths, so it rings on under the next: in the level's
    // music the notes start 0.25 s apart and last 0.55 s.
    for (int i = 0; i < m.beatsPerChord * 2; ++i)
      s.Add({.wave = W::Triangle, .start = t0 + eighth * static_cast<float>(i), .duration = eighth * 2.2f,
             .frequency = Note(arpeggio[kPattern[i % 8]]), .gain = 0.3f, .attack = 0.004f, .decay = 0.16f,
             .release = 0.05f, .lowPass = 2800.0f});
    // The pad holds every chord tone 0.25 s past the chord's end, and its slow attack and release
    // blend one chord into the next instead of leaving a gap.
    for (int tone : ch.tones)
      s.Add({.wave = W::Sine, .start = t0, .duration = chordLength + 0.25f, .frequency = Note(tone), .gain = 0.09f,
             .attack = 0.35f, .release = 0.5f});
    // On beats 0 and 2 of a four-beat chord. A note lasts 1.9 beats, so at 0.5 s a beat it ends
    // 0.05 s before the next begins and the two low notes do not blur.
    for (int b = 0; b < m.beatsPerChord; b += 2)
      s.Add({.wave = W::Triangle, .start = t0 + m.beat * static_cast<float>(b), .duration = m.beat * 1.9f,
             .frequency = Note(ch.bass), .gain = 0.4f, .attack = 0.01f, .decay = 0.6f, .release = 0.1f,
             .lowPass = 600.0f});
    if (m.drums) {
      for (int b = 0; b < m.beatsPerChord; ++b) {
        const float beat = t0 + m.beat * static_cast<float>(b);
        // A kick on the even beats: a sine dropping quickly from 130 to 45 Hz.
        if (b % 2 == 0)
          s.Add({.wave = W::Sine, .start = beat, .duration = 0.2f, .frequency = 130.0f, .endFrequency = 45.0f,
                 .gain = 0.5f, .attack = 0.002f, .decay = 0.07f});
        // A short tick of noise half a beat after every beat, at 0.25, 0.75, 1.25 and 1.75 s of
        // the level's two-second chord, so it falls between the kicks.
        s.Add({.wave = W::Noise, .start = beat + eighth, .duration = 0.05f, .frequency = kWhite, .gain = 0.07f,
               .attack = 0.001f, .decay = 0.012f});
      }
    }
    // The tune waits for the second half, so the loop has a plain part and a fuller one. With
    // eight chords it enters at index 4, which is 8 s into the level's music.
    if (m.lead && c >= chords.size() / 2) {
      const float half = m.beat * 2.0f;
      // One note for each two beats, alternating the chord's top and middle tones an octave up:
      // over A minor, 64 + 12 = 76 and then 60 + 12 = 72.
      for (int h = 0; h < m.beatsPerChord / 2; ++h)
        s.Add({.wave = W::Square, .start = t0 + half * static_cast<float>(h), .duration = half,
               .frequency = Note(ch.tones[h % 2 == 0 ? 2 : 1] + 12), .gain = 0.12f, .attack = 0.02f,
               .decay = 0.6f, .release = 0.08f, .duty = 0.25f, .lowPass = 2000.0f, .vibratoRate = 5.0f,
               .vibratoDepth = 0.004f});
    }
  }
}

// A minor, 120 beats a minute: Am F C G | Am F G E, two seconds a chord.
constexpr MusicStyle kBattle{0.5f, 4, true, true};
// Eight chords of 0.5 * 4 = 2 s each make a loop of 16 s.
const std::vector<Chord> kBattleChords = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
};
// C major, 90 beats a minute, calmer: C Am F G.
constexpr MusicStyle kMenu{2.0f / 3.0f, 4, false, false};
// Four chords of 2/3 * 4 s, about 2.67 s each, make a loop of about 10.7 s.
const std::vector<Chord> kMenuChords = {
    {48, {55, 60, 64}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
};

// D dorian, 100 beats a minute, for the world map: a tune over a walking arpeggio, no beat,
// so it sits between the calm menu and the driving level.
constexpr MusicStyle kMap{0.6f, 4, false, true};
// Four chords of 0.6 * 4 = 2.4 s make a loop of 9.6 s, and the tune enters with the third chord at
// 4.8 s.
const std::vector<Chord> kMapChords = {
    {50, {57, 62, 65}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {48, {55, 60, 64}},
};

// The length of a piece in seconds, which the recipe table needs before anything is rendered. The
// pad of the last chord runs a quarter of a second beyond it.
float MusicLength(const std::vector<Chord>& chords, const MusicStyle& m) {
  return m.beat * static_cast<float>(m.beatsPerChord) * static_cast<float>(chords.size());
}

// ---- Effects -----------------------------------------------------------------------------

// A short bright bell: the fundamental, its octave and an inharmonic partial.
void Bell(SoundSynth& s, float start, int midi, float duration, float gain) {
  // For note 69 the three voices are at 440, 880 and about 1214 Hz. The higher a voice, the
  // quieter it is and the faster it decays, so the strike is bright and the tail is left to the
  // fundamental.
  const float f = Note(midi);
  s.Add({.start = start, .duration = duration, .frequency = f, .gain = gain, .attack = 0.002f, .decay = 0.18f});
  s.Add({.start = start, .duration = duration, .frequency = f * 2.0f, .gain = gain * 0.3f, .attack = 0.002f,
         .decay = 0.08f});
  // 2.76 is not a whole multiple, and that is what makes the tone sound like metal rather than
  // like a plucked string.
  s.Add({.start = start, .duration = duration * 0.5f, .frequency = f * 2.76f, .gain = gain * 0.15f,
         .attack = 0.002f, .decay = 0.05f});
}

// A chiptune note: a narrow square softened by a triangle an octave below.
void Chip(SoundSynth& s, float start, int midi, float duration, float gain, float decay) {
  // Both voices share the start, duration, gain and envelope, so they are heard as one note.
  // Twelve steps down halve the triangle's frequency.
  s.Add({.wave = W::Square, .start = start, .duration = duration, .frequency = Note(midi), .gain = gain,
         .attack = 0.003f, .decay = decay, .release = 0.02f, .duty = 0.25f, .lowPass = 4000.0f});
  s.Add({.wave = W::Triangle, .start = start, .duration = duration, .frequency = Note(midi - 12), .gain = gain,
         .attack = 0.003f, .decay = decay, .release = 0.02f});
}

// A square and a second voice glide together between the same two pitches. "time_up" and
// "time_down" differ only in having the ends swapped: 440 to 1320 Hz and back.
void Sweep(SoundSynth& s, float from, float to) {
  s.Add({.wave = W::Square, .duration = 0.3f, .frequency = from, .endFrequency = to, .gain = 0.3f, .decay = 0.15f,
         .duty = 0.25f, .lowPass = 4000.0f});
  s.Add({.duration = 0.3f, .frequency = from, .endFrequency = to, .gain = 0.3f, .decay = 0.15f});
}

// The breath of noise is the same for every call; the quiet tone gliding from `from` to `to` tells
// a panel opening from one closing.
void Swish(SoundSynth& s, float from, float to) {
  s.Add({.wave = W::Noise, .duration = 0.2f, .frequency = kWhite, .gain = 0.8f, .attack = 0.08f, .decay = 0.05f,
         .lowPass = 2000.0f});
  s.Add({.duration = 0.2f, .frequency = from, .endFrequency = to, .gain = 0.25f, .attack = 0.02f, .decay = 0.08f});
}

// The bow's string: a low twang that drops a little in pitch, with a bright edge.
void BowString(SoundSynth& s) {
  // The fall from 196 to 165 Hz is about three semitones. The saw below starts and ends an octave
  // higher, so the two drop in step.
  s.Add({.wave = W::Triangle, .duration = 0.35f, .frequency = 196.0f, .endFrequency = 165.0f, .gain = 0.8f,
         .attack = 0.002f, .decay = 0.09f});
  s.Add({.wave = W::Saw, .duration = 0.2f, .frequency = 392.0f, .endFrequency = 330.0f, .gain = 0.25f,
         .attack = 0.002f, .decay = 0.04f, .lowPass = 2500.0f});
  // The rush of air at the release. The longest of the three voices lasts 0.35 s, so a recipe that
  // adds its own sound after the string needs a greater length than that.
  s.Add({.wave = W::Noise, .duration = 0.12f, .frequency = kWhite, .gain = 0.25f, .attack = 0.01f,
         .decay = 0.03f, .lowPass = 3500.0f});
}

// A row of the table. The drawing function only adds voices; the synth, the rate, the seed and the
// levelling are supplied by Render.
struct Recipe {
  // The key for every lookup, and also the source of the noise seed, so renaming a sound changes
  // its noise as well.
  const char* name;
  // The length of the rendered clip. Voices are placed to end within it, apart from the
  // overlapping tails of the music, so it must grow when a later voice is added.
  float length;  // seconds
  // Also handed to the synth, which is told this way that the end must meet the start.
  bool loops;    // a music bed: rendered at kMusicRate
  // Added to the common loudness before it is turned into a gain: -1 dB scales the sound by about
  // 0.89 and -2 dB by about 0.79.
  float trim;    // dB from the common loudness (a click a touch softer than a blow, say)
  // A plain function pointer, so the lambdas in the table cannot capture anything; what they need
  // must be constants or made inside them.
  void (*render)(SoundSynth&);
};

// The lengths of the music are computed from the chord lists when this table is initialised, so
// those lists must stay above it in the file. Find returns the first match, which means a second
// entry with the same name would not be reached.
const Recipe kRecipes[] = {
    {"music", MusicLength(kBattleChords, kBattle), true, 0.0f,
     [](SoundSynth& s) { RenderMusic(s, kBattleChords, kBattle); }},
    {"music_menu", MusicLength(kMenuChords, kMenu), true, 0.0f,
     [](SoundSynth& s) { RenderMusic(s, kMenuChords, kMenu); }},
    {"music_map", MusicLength(kMapChords, kMap), true, 0.0f,
     [](SoundSynth& s) { RenderMusic(s, kMapChords, kMap); }},
    {"click", 0.06f, false, -1.0f,
     [](SoundSynth& s) {
       // The square falls from 1500 to 900 Hz and dies within hundredths of a second, which is
       // heard as a tap rather than a note; the higher tone below is shorter still and gives it an
       // edge.
       s.Add({.wave = W::Square, .duration = 0.05f, .frequency = 1500.0f, .endFrequency = 900.0f, .gain = 0.5f,
              .attack = 0.001f, .decay = 0.012f, .lowPass = 5000.0f});
       s.Add({.duration = 0.03f, .frequency = 2400.0f, .gain = 0.3f, .attack = 0.001f, .decay = 0.008f});
     }},
    {"bow_shot", 0.35f, false, 0.0f, [](SoundSynth& s) { BowString(s); }},
    // The archer types' shots: the plain bow's string under a sound of their own, so a
    // placed archer is told by ear as well as by colour.
    {"bow_shot_poison", 0.4f, false, 0.0f,
     [](SoundSynth& s) {
       BowString(s);
       // Each bubble slides up and starts higher than the one before: at 0.06, 0.13 and 0.20 s,
       // from 520, 700 and 880 Hz.
       for (int i = 0; i < 3; ++i)  // bubbles rising
         s.Add({.start = 0.06f + 0.07f * static_cast<float>(i), .duration = 0.09f, .frequency = 520.0f + 180.0f * static_cast<float>(i),
                .endFrequency = 900.0f + 220.0f * static_cast<float>(i), .gain = 0.22f, .attack = 0.004f, .decay = 0.03f});
     }},
    {"bow_shot_freeze", 0.45f, false, 0.0f,
     [](SoundSynth& s) {
       BowString(s);
       // Note 96 is about 2093 Hz, far above the string, so the chime stays clear of it. The
       // second bell is a fifth higher and begins while the first still rings.
       Bell(s, 0.04f, 96, 0.4f, 0.18f);  // a glassy chime
       Bell(s, 0.1f, 103, 0.3f, 0.12f);
     }},
    {"bow_shot_double", 0.4f, false, 0.0f,
     [](SoundSynth& s) {
       BowString(s);
       // 247 Hz is about a major third above the first string's 196, and it falls by the same
       // ratio. The 0.07 s delay is what makes two shots of it.
       s.Add({.wave = W::Triangle, .start = 0.07f, .duration = 0.3f, .frequency = 247.0f, .endFrequency = 208.0f,
              .gain = 0.6f, .attack = 0.002f, .decay = 0.08f});  // the second string, higher
     }},
    {"arrow_hit", 0.25f, false, 0.0f,
     [](SoundSynth& s) {
       // Three layers: a falling thump for the weight, muffled noise for the impact and a very
       // short square for the click of the tip.
       s.Add({.duration = 0.2f, .frequency = 160.0f, .endFrequency = 55.0f, .gain = 0.9f, .attack = 0.001f,
              .decay = 0.05f});
       s.Add({.wave = W::Noise, .duration = 0.08f, .frequency = kWhite, .gain = 1.0f, .attack = 0.001f,
              .decay = 0.015f, .lowPass = 1200.0f});
       s.Add({.wave = W::Square, .duration = 0.03f, .frequency = 900.0f, .endFrequency = 400.0f, .gain = 0.1f,
              .attack = 0.001f, .decay = 0.006f});
     }},
    {"arrow_miss", 0.3f, false, -2.0f,
     [](SoundSynth& s) {
       // A dull thud into earth, with a short swish before it.
       s.Add({.wave = W::Noise, .duration = 0.1f, .frequency = kWhite, .gain = 0.35f, .attack = 0.02f,
              .decay = 0.04f, .lowPass = 2500.0f});
       s.Add({.duration = 0.22f, .frequency = 110.0f, .endFrequency = 60.0f, .gain = 0.6f, .attack = 0.002f,
              .decay = 0.06f});
     }},
    {"enemy_hit", 0.2f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.12f, .frequency = kWhite, .gain = 1.0f, .attack = 0.001f,
              .decay = 0.025f, .lowPass = 2200.0f});
       s.Add({.wave = W::Square, .duration = 0.12f, .frequency = 260.0f, .endFrequency = 150.0f, .gain = 0.25f,
              .attack = 0.001f, .decay = 0.03f, .lowPass = 1500.0f});
     }},
    {"enemy_death", 0.7f, false, 0.0f,
     [](SoundSynth& s) {
       // A falling groan with a wobble.
       s.Add({.wave = W::Saw, .duration = 0.6f, .frequency = 330.0f, .endFrequency = 70.0f, .gain = 0.5f,
              .attack = 0.01f, .decay = 0.22f, .lowPass = 1800.0f, .vibratoRate = 9.0f, .vibratoDepth = 0.03f});
       // Begins a fifth below the saw, 220 against 330 Hz, and thickens the groan without adding
       // brightness because its low-pass is at 900 Hz.
       s.Add({.wave = W::Square, .duration = 0.5f, .frequency = 220.0f, .endFrequency = 50.0f, .gain = 0.2f,
              .decay = 0.18f, .duty = 0.3f, .lowPass = 900.0f});
       s.Add({.wave = W::Noise, .duration = 0.25f, .frequency = kWhite, .gain = 0.25f, .decay = 0.06f,
              .lowPass = 1500.0f});
     }},
    {"fortress_hit", 0.5f, false, 0.0f,
     [](SoundSynth& s) {
       // A heavy thud and the crunch of stone.
       s.Add({.duration = 0.45f, .frequency = 95.0f, .endFrequency = 40.0f, .gain = 0.9f, .attack = 0.001f,
              .decay = 0.13f});
       // The low-pass at 700 Hz takes away most of the noise, so a gain of 2 is needed for the
       // crunch to be heard beside the thud.
       s.Add({.wave = W::Noise, .duration = 0.35f, .frequency = kWhite, .gain = 2.0f, .attack = 0.001f,
              .decay = 0.07f, .lowPass = 700.0f});
       // With 3000 new values a second instead of one per sample, the noise is coarser and sounds
       // like grit.
       s.Add({.wave = W::Noise, .duration = 0.15f, .frequency = 3000.0f, .gain = 0.25f, .attack = 0.001f,
              .decay = 0.03f, .lowPass = 2500.0f});
     }},
    {"victory", 1.8f, false, 0.0f,
     [](SoundSynth& s) {
       // C, E and G, 0.12 s apart and 0.16 s long, so they overlap a little. The full chord with
       // the C above them follows at 0.4 s and ends at 1.75 s, inside the 1.8 s of the clip.
       const int rise[3] = {72, 76, 79};
       for (int i = 0; i < 3; ++i) Chip(s, 0.12f * static_cast<float>(i), rise[i], 0.16f, 0.3f, 0.1f);
       for (int midi : {72, 76, 79, 84})
         s.Add({.wave = W::Triangle, .start = 0.4f, .duration = 1.35f, .frequency = Note(midi), .gain = 0.25f,
                .attack = 0.01f, .decay = 0.6f, .release = 0.3f});
       // Doubles the chord's top note with a slight vibrato, so the melody stands out from the
       // held chord.
       s.Add({.wave = W::Square, .start = 0.4f, .duration = 1.35f, .frequency = Note(84), .gain = 0.12f,
              .attack = 0.01f, .decay = 0.6f, .release = 0.3f, .duty = 0.25f, .lowPass = 3000.0f,
              .vibratoRate = 5.0f, .vibratoDepth = 0.005f});
     }},
    {"game_over", 2.0f, false, 0.0f,
     [](SoundSynth& s) {
       // Three falling steps and a long sagging note.
       const int fall[3] = {67, 66, 65};
       // Steps of a semitone at 0, 0.35 and 0.7 s. The long note comes in at 1.05 s, where a
       // fourth step would fall, and continues the descent at 64.
       for (int i = 0; i < 3; ++i) Chip(s, 0.35f * static_cast<float>(i), fall[i], 0.4f, 0.3f, 0.3f);
       // Sags a further semitone, from 64 to 63, and lasts to the clip's end at 2.0 s. The square
       // below makes the same glide, so both must be changed together.
       s.Add({.wave = W::Triangle, .start = 1.05f, .duration = 0.95f, .frequency = Note(64),
              .endFrequency = Note(63), .gain = 0.35f, .attack = 0.01f, .decay = 0.5f, .release = 0.2f,
              .vibratoRate = 5.0f, .vibratoDepth = 0.01f});
       s.Add({.wave = W::Square, .start = 1.05f, .duration = 0.95f, .frequency = Note(64), .endFrequency = Note(63),
              .gain = 0.12f, .attack = 0.01f, .decay = 0.5f, .release = 0.2f, .lowPass = 1200.0f,
              .vibratoRate = 5.0f, .vibratoDepth = 0.01f});
     }},
    {"coin", 0.4f, false, 0.0f,
     [](SoundSynth& s) {
       // Two notes, B and the E a fourth above. The second starts at 0.07 s, before the first ends
       // at 0.08 s, so there is no gap between them.
       s.Add({.wave = W::Square, .duration = 0.08f, .frequency = Note(83), .gain = 0.35f, .lowPass = 6000.0f});
       s.Add({.wave = W::Square, .start = 0.07f, .duration = 0.33f, .frequency = Note(88), .gain = 0.35f,
              .decay = 0.12f, .lowPass = 6000.0f});
     }},
    {"lightning", 1.2f, false, 0.0f,
     [](SoundSynth& s) {
       // Cracks, a zap, then thunder rolling off.
       const float cracks[3][2] = {{0.0f, 0.9f}, {0.06f, 0.7f}, {0.15f, 0.6f}};
       // Each pair is a start in seconds and a gain: the later cracks are weaker, and the uneven
       // spacing keeps them from sounding like a drum.
       for (const auto& c : cracks)
         s.Add({.wave = W::Noise, .start = c[0], .duration = 0.09f, .frequency = kWhite, .gain = c[1],
                .attack = 0.001f, .decay = 0.018f});
       s.Add({.wave = W::Saw, .duration = 0.25f, .frequency = 1400.0f, .endFrequency = 200.0f, .gain = 0.25f,
              .attack = 0.001f, .decay = 0.06f, .lowPass = 5000.0f});
       // The thunder: noise cut at 250 Hz loses nearly all its strength, hence the gain of 4. It
       // ends at 1.15 s, just inside the clip.
       s.Add({.wave = W::Noise, .start = 0.05f, .duration = 1.1f, .frequency = kWhite, .gain = 4.0f,
              .attack = 0.05f, .decay = 0.35f, .release = 0.3f, .lowPass = 250.0f});
     }},
    {"frost", 1.0f, false, 0.0f,
     [](SoundSynth& s) {
       // Icy wind and falling crystal chimes.
       s.Add({.wave = W::Noise, .duration = 1.0f, .frequency = kWhite, .gain = 0.6f, .attack = 0.25f,
              .hold = 0.2f, .decay = 0.2f, .release = 0.3f, .lowPass = 5000.0f});
       const int chimes[6] = {96, 100, 103, 108, 101, 105};
       // The chimes start 0.08 s apart and last 0.45 s, so they ring over one another. The last
       // starts at 0.4 s and is over at 0.85 s, before the wind is.
       for (int i = 0; i < 6; ++i) Bell(s, 0.08f * static_cast<float>(i), chimes[i], 0.45f, 0.25f);
     }},
    {"poison", 1.0f, false, 0.0f,
     [](SoundSynth& s) {
       // Bubbles rising out of a low, sickly drone.
       const float bubbles[9][2] = {{0.0f, 300.0f},  {0.09f, 420.0f}, {0.2f, 260.0f},
                                    {0.27f, 500.0f}, {0.38f, 340.0f}, {0.5f, 450.0f},
                                    {0.58f, 280.0f}, {0.7f, 390.0f},  {0.8f, 310.0f}};
       // Each pair is a start and a pitch. A bubble rises to 1.8 times its pitch, from 300 to 540
       // Hz for the first, and the uneven starts and pitches make it a simmer instead of a scale.
       for (const auto& b : bubbles)
         s.Add({.start = b[0], .duration = 0.08f, .frequency = b[1], .endFrequency = b[1] * 1.8f, .gain = 0.4f,
                .attack = 0.005f, .decay = 0.03f});
       s.Add({.wave = W::Noise, .duration = 1.0f, .frequency = kWhite, .gain = 0.8f, .attack = 0.1f,
              .decay = 0.4f, .release = 0.2f, .lowPass = 900.0f});
       // The drone: a saw at 90 Hz with what lies above 400 Hz damped, wavering slowly under the
       // bubbles.
       s.Add({.wave = W::Saw, .duration = 1.0f, .frequency = 90.0f, .gain = 0.12f, .attack = 0.1f, .decay = 0.5f,
              .release = 0.2f, .lowPass = 400.0f, .vibratoRate = 6.0f, .vibratoDepth = 0.02f});
     }},
    {"freeze_crack", 0.4f, false, 0.0f,
     [](SoundSynth& s) {
       const float cracks[3][2] = {{0.0f, 0.8f}, {0.035f, 0.6f}, {0.09f, 0.5f}};
       // Starts and gains as in "lightning", but the cracks are closer together and shorter, so
       // they sound like ice and not like a strike.
       for (const auto& c : cracks)
         s.Add({.wave = W::Noise, .start = c[0], .duration = 0.05f, .frequency = kWhite, .gain = c[1],
                .attack = 0.0005f, .decay = 0.008f});
       s.Add({.duration = 0.15f, .frequency = 3200.0f, .endFrequency = 1600.0f, .gain = 0.25f, .attack = 0.001f,
              .decay = 0.03f});
       s.Add({.wave = W::Triangle, .start = 0.02f, .duration = 0.3f, .frequency = 1800.0f, .endFrequency = 1200.0f,
              .gain = 0.15f, .decay = 0.08f});
     }},
    {"explosion", 1.4f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.3f, .frequency = kWhite, .gain = 0.7f, .attack = 0.001f,
              .decay = 0.06f, .lowPass = 3000.0f});
       // The body of the blast, which carries on after the first burst has died. As with the
       // thunder, the low-pass explains the large gain.
       s.Add({.wave = W::Noise, .duration = 1.35f, .frequency = kWhite, .gain = 5.0f, .attack = 0.005f,
              .decay = 0.4f, .release = 0.4f, .lowPass = 350.0f});
       s.Add({.duration = 0.9f, .frequency = 70.0f, .endFrequency = 28.0f, .gain = 0.8f, .attack = 0.002f,
              .decay = 0.25f});
       // The noise rate itself falls from 800 to 200 new values a second, so the grain gets
       // coarser as the debris settles.
       s.Add({.wave = W::Noise, .duration = 0.6f, .frequency = 800.0f, .endFrequency = 200.0f, .gain = 0.3f,
              .decay = 0.15f});
     }},
    {"star1", 0.6f, false, 0.0f, [](SoundSynth& s) { Bell(s, 0.0f, 76, 0.55f, 0.5f); }},
    {"star2", 0.6f, false, 0.0f, [](SoundSynth& s) { Bell(s, 0.0f, 79, 0.55f, 0.5f); }},
    {"star3", 0.6f, false, 0.0f, [](SoundSynth& s) { Bell(s, 0.0f, 84, 0.55f, 0.5f); }},
    {"upgrade", 0.6f, false, 0.0f,
     [](SoundSynth& s) {
       const int rise[4] = {72, 76, 79, 84};
       // Four rising notes 0.07 s apart. The last starts at 0.21 s, and the bell below joins it at
       // that moment on the same note, 84.
       for (int i = 0; i < 4; ++i) Chip(s, 0.07f * static_cast<float>(i), rise[i], 0.15f, 0.3f, 0.07f);
       Bell(s, 0.21f, 84, 0.38f, 0.25f);
     }},
    {"purchase", 0.7f, false, 0.0f,
     [](SoundSynth& s) {
       // G and C, then a bell on the E above: a rising chord that ends at 0.65 s. The first note
       // is cut short so the second seems to be the one arrived at.
       Chip(s, 0.0f, 79, 0.08f, 0.3f, 0.0f);
       Chip(s, 0.07f, 84, 0.25f, 0.3f, 0.1f);
       Bell(s, 0.15f, 88, 0.5f, 0.35f);
     }},
    {"not_enough_coin", 0.4f, false, -1.0f,
     [](SoundSynth& s) {
       // The second buzz is a fourth lower, 147 against 196 Hz, and starts 0.03 s after the first
       // has ended; the silence keeps them two separate refusals.
       s.Add({.wave = W::Square, .duration = 0.14f, .frequency = 196.0f, .gain = 0.4f, .decay = 0.15f,
              .release = 0.02f, .lowPass = 1200.0f});
       s.Add({.wave = W::Square, .start = 0.17f, .duration = 0.2f, .frequency = 147.0f, .gain = 0.4f,
              .decay = 0.15f, .release = 0.04f, .lowPass = 1200.0f});
     }},
    {"boost", 0.7f, false, 0.0f,
     [](SoundSynth& s) {
       // Climbs two octaves in half a second while the voice below does the same an octave higher.
       // Both are held for 0.3 s so the climb stays loud to near its top.
       s.Add({.wave = W::Saw, .duration = 0.5f, .frequency = 220.0f, .endFrequency = 880.0f, .gain = 0.35f,
              .attack = 0.02f, .hold = 0.3f, .decay = 0.1f, .lowPass = 3000.0f});
       s.Add({.duration = 0.5f, .frequency = 440.0f, .endFrequency = 1760.0f, .gain = 0.25f, .attack = 0.02f,
              .hold = 0.3f, .decay = 0.1f});
       // Starts just before the climb ends at 0.5 s, so it caps it, and stops at 0.7 s, exactly
       // the clip's length.
       Bell(s, 0.45f, 96, 0.25f, 0.2f);
     }},
    {"time_up", 0.35f, false, 0.0f, [](SoundSynth& s) { Sweep(s, 440.0f, 1320.0f); }},
    {"time_down", 0.35f, false, 0.0f, [](SoundSynth& s) { Sweep(s, 1320.0f, 440.0f); }},
    {"pause", 0.2f, false, 0.0f,
     [](SoundSynth& s) {
       // Two short tones, the second a fourth lower and starting as the first ends; the fall is
       // what reads as a stop.
       s.Add({.duration = 0.08f, .frequency = 880.0f, .gain = 0.4f, .decay = 0.03f});
       s.Add({.start = 0.08f, .duration = 0.1f, .frequency = 660.0f, .gain = 0.4f, .decay = 0.04f});
     }},
    {"panel_open", 0.25f, false, -1.5f, [](SoundSynth& s) { Swish(s, 500.0f, 900.0f); }},
    {"panel_hide", 0.25f, false, -1.5f, [](SoundSynth& s) { Swish(s, 900.0f, 500.0f); }},
    {"melee", 0.3f, false, 0.0f,
     [](SoundSynth& s) {
       // A swing, then the blow landing.
       s.Add({.wave = W::Noise, .duration = 0.14f, .frequency = kWhite, .gain = 1.0f, .attack = 0.06f,
              .decay = 0.03f, .lowPass = 1800.0f});
       // The blow starts at 0.1 s, while the swing's noise lasts until 0.14 s, so the two run into
       // each other as one movement.
       s.Add({.start = 0.1f, .duration = 0.18f, .frequency = 130.0f, .endFrequency = 60.0f, .gain = 0.7f,
              .attack = 0.001f, .decay = 0.05f});
       s.Add({.wave = W::Noise, .start = 0.1f, .duration = 0.06f, .frequency = kWhite, .gain = 0.4f,
              .attack = 0.001f, .decay = 0.015f, .lowPass = 1500.0f});
     }},
    {"throw", 0.35f, false, 0.0f,
     [](SoundSynth& s) {
       // The slow attack of 0.1 s makes the noise swell and fade like something passing. No impact
       // is added, since the landing is a sound of its own.
       s.Add({.wave = W::Noise, .duration = 0.3f, .frequency = kWhite, .gain = 0.5f, .attack = 0.1f,
              .decay = 0.08f, .lowPass = 1200.0f});
       s.Add({.duration = 0.25f, .frequency = 500.0f, .endFrequency = 250.0f, .gain = 0.12f, .attack = 0.05f,
              .decay = 0.08f});
     }},
    {"menu_jingle", 1.6f, false, 0.0f,
     [](SoundSynth& s) {
       const int tune[5] = {67, 72, 76, 79, 76};
       // The five notes start 0.12 s apart and the last is over at 0.63 s, so the held note at
       // 0.62 s follows on without a break.
       for (int i = 0; i < 5; ++i) Chip(s, 0.12f * static_cast<float>(i), tune[i], 0.15f, 0.3f, 0.1f);
       Chip(s, 0.62f, 79, 0.95f, 0.3f, 0.45f);
       // An octave above the held note, 91 against 79, so it brightens it without changing the
       // harmony.
       Bell(s, 0.62f, 91, 0.6f, 0.15f);
     }},

    // ---- The enemy roster: each kind is told apart by ear, by its hit, its death and its
    // attack ("enemy_<art>_hit", "_death", "_attack"), the bigger the body the lower the voice.

    // The soldier: armour that clanks, a sword that swings and rings.
    {"enemy_soldier_hit", 0.2f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.08f, .frequency = kWhite, .gain = 0.8f, .attack = 0.001f,
              .decay = 0.015f, .lowPass = 3000.0f});
       s.Add({.wave = W::Square, .duration = 0.1f, .frequency = 520.0f, .endFrequency = 470.0f, .gain = 0.2f,
              .attack = 0.001f, .decay = 0.025f, .lowPass = 3000.0f});
       // A high tone without a glide, ringing longer than the noise and the square: this is the
       // part heard as metal.
       s.Add({.duration = 0.18f, .frequency = 1250.0f, .gain = 0.2f, .attack = 0.001f, .decay = 0.05f});
     }},
    {"enemy_soldier_death", 0.6f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Saw, .duration = 0.55f, .frequency = 300.0f, .endFrequency = 80.0f, .gain = 0.5f,
              .attack = 0.01f, .decay = 0.2f, .lowPass = 1800.0f, .vibratoRate = 9.0f, .vibratoDepth = 0.03f});
       // The armour lands at 0.35 s, while the groan is still sounding, and both end at 0.55 s.
       // The tone below rings with it.
       s.Add({.wave = W::Noise, .start = 0.35f, .duration = 0.2f, .frequency = kWhite, .gain = 0.5f,
              .attack = 0.002f, .decay = 0.04f, .lowPass = 2500.0f});
       s.Add({.start = 0.35f, .duration = 0.2f, .frequency = 900.0f, .gain = 0.12f, .decay = 0.05f});
     }},
    {"enemy_soldier_attack", 0.28f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.12f, .frequency = kWhite, .gain = 0.9f, .attack = 0.05f,
              .decay = 0.03f, .lowPass = 2500.0f});
       // The blade: 2200 and 3100 Hz together have no simple ratio, so they ring like metal. They
       // start at 0.1 s, as the swing dies away, and end with the clip at 0.28 s.
       s.Add({.start = 0.1f, .duration = 0.18f, .frequency = 2200.0f, .gain = 0.25f, .attack = 0.001f,
              .decay = 0.04f});
       s.Add({.start = 0.1f, .duration = 0.18f, .frequency = 3100.0f, .gain = 0.12f, .attack = 0.001f,
              .decay = 0.03f});
     }},

    // The giant: a deep thud and grunt, a long sinking groan and a fall, a slow club.
    {"enemy_giant_hit", 0.35f, false, 0.0f,
     [](SoundSynth& s) {
       // Starts at 80 Hz, half the 160 Hz at which the thump of "arrow_hit" starts, to give the
       // bigger body a lower voice.
       s.Add({.duration = 0.3f, .frequency = 80.0f, .endFrequency = 45.0f, .gain = 1.0f, .attack = 0.001f,
              .decay = 0.08f});
       s.Add({.wave = W::Saw, .start = 0.02f, .duration = 0.22f, .frequency = 110.0f, .endFrequency = 85.0f,
              .gain = 0.5f, .attack = 0.01f, .decay = 0.08f, .lowPass = 700.0f});
       s.Add({.wave = W::Noise, .duration = 0.1f, .frequency = kWhite, .gain = 1.5f, .attack = 0.001f,
              .decay = 0.03f, .lowPass = 400.0f});
     }},
    {"enemy_giant_death", 1.2f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Saw, .duration = 0.9f, .frequency = 140.0f, .endFrequency = 40.0f, .gain = 0.6f,
              .attack = 0.02f, .decay = 0.4f, .lowPass = 700.0f, .vibratoRate = 4.0f, .vibratoDepth = 0.04f});
       // The body hits the ground at 0.75 s, before the groan ends at 0.9 s. This voice reaches
       // the clip's end exactly, so a later start needs a longer clip.
       s.Add({.start = 0.75f, .duration = 0.45f, .frequency = 65.0f, .endFrequency = 28.0f, .gain = 1.0f,
              .attack = 0.002f, .decay = 0.12f});
       s.Add({.wave = W::Noise, .start = 0.75f, .duration = 0.4f, .frequency = kWhite, .gain = 2.5f,
              .attack = 0.002f, .decay = 0.1f, .lowPass = 450.0f});
     }},
    {"enemy_giant_attack", 0.55f, false, 0.0f,
     [](SoundSynth& s) {
       // An attack of 0.14 s makes the club slow to gather; the soldier's swing takes 0.05 s. The
       // impact follows at 0.18 s.
       s.Add({.wave = W::Noise, .duration = 0.22f, .frequency = kWhite, .gain = 1.2f, .attack = 0.14f,
              .decay = 0.04f, .lowPass = 900.0f});
       s.Add({.start = 0.18f, .duration = 0.35f, .frequency = 70.0f, .endFrequency = 30.0f, .gain = 1.0f,
              .attack = 0.001f, .decay = 0.1f});
       s.Add({.wave = W::Noise, .start = 0.18f, .duration = 0.2f, .frequency = kWhite, .gain = 1.5f,
              .attack = 0.001f, .decay = 0.05f, .lowPass = 500.0f});
     }},

    // The axe thrower: a leather slap, a yelp, and the axe biting into wood.
    {"enemy_axethrower_hit", 0.18f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.07f, .frequency = kWhite, .gain = 1.0f, .attack = 0.001f,
              .decay = 0.02f, .lowPass = 1600.0f});
       // The yelp falls from 330 to 220 Hz, a fifth, and is higher than the giant's grunt, as
       // befits a lighter body.
       s.Add({.wave = W::Triangle, .duration = 0.12f, .frequency = 330.0f, .endFrequency = 220.0f, .gain = 0.4f,
              .attack = 0.002f, .decay = 0.04f});
     }},
    {"enemy_axethrower_death", 0.5f, false, 0.0f,
     [](SoundSynth& s) {
       // The vibrato and the narrow duty give the cry a nasal waver, while the low-pass at 2000 Hz
       // keeps it from sounding like a game beep.
       s.Add({.wave = W::Square, .duration = 0.45f, .frequency = 440.0f, .endFrequency = 150.0f, .gain = 0.35f,
              .attack = 0.005f, .decay = 0.16f, .duty = 0.3f, .lowPass = 2000.0f, .vibratoRate = 7.0f,
              .vibratoDepth = 0.02f});
       s.Add({.wave = W::Noise, .duration = 0.15f, .frequency = kWhite, .gain = 0.4f, .decay = 0.04f,
              .lowPass = 1400.0f});
     }},
    {"enemy_axethrower_attack", 0.3f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.duration = 0.2f, .frequency = 180.0f, .endFrequency = 120.0f, .gain = 0.9f, .attack = 0.001f,
              .decay = 0.04f});
       // The steady 700 Hz tone is the wood ringing; it outlasts the thud above and the short bite
       // of noise below.
       s.Add({.wave = W::Triangle, .duration = 0.25f, .frequency = 700.0f, .gain = 0.2f, .attack = 0.001f,
              .decay = 0.06f});
       s.Add({.wave = W::Noise, .duration = 0.04f, .frequency = kWhite, .gain = 0.8f, .attack = 0.0005f,
              .decay = 0.008f, .lowPass = 2500.0f});
     }},

    // The archer: a light tick, a high cry, a short snap and the zip of the shot.
    {"enemy_archer_hit", 0.12f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.05f, .frequency = kWhite, .gain = 0.8f, .attack = 0.0005f,
              .decay = 0.01f});
       s.Add({.duration = 0.1f, .frequency = 900.0f, .endFrequency = 600.0f, .gain = 0.35f, .attack = 0.001f,
              .decay = 0.03f});
     }},
    {"enemy_archer_death", 0.5f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Triangle, .duration = 0.45f, .frequency = 620.0f, .endFrequency = 210.0f, .gain = 0.5f,
              .attack = 0.005f, .decay = 0.18f, .vibratoRate = 8.0f, .vibratoDepth = 0.03f});
       // A faint double of the cry an octave up, 1240 to 420 Hz, with the same ratio of fall, so
       // it adds sharpness and not a second voice.
       s.Add({.wave = W::Saw, .duration = 0.35f, .frequency = 1240.0f, .endFrequency = 420.0f, .gain = 0.1f,
              .attack = 0.005f, .decay = 0.1f, .lowPass = 3000.0f});
     }},
    {"enemy_archer_attack", 0.25f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Square, .duration = 0.06f, .frequency = 260.0f, .endFrequency = 200.0f, .gain = 0.4f,
              .attack = 0.001f, .decay = 0.02f, .lowPass = 2500.0f});
       s.Add({.wave = W::Noise, .start = 0.02f, .duration = 0.15f, .frequency = kWhite, .gain = 0.3f,
              .attack = 0.01f, .decay = 0.04f, .lowPass = 6000.0f});
       // The zip rises while the other shots' strings fall, which sets the enemy's arrow apart
       // from the player's.
       s.Add({.wave = W::Triangle, .start = 0.02f, .duration = 0.18f, .frequency = 1040.0f, .endFrequency = 1400.0f,
              .gain = 0.15f, .attack = 0.01f, .decay = 0.06f});
     }},

    // The shaman: a shimmer when struck, a beating wail, a staff that zaps.
    {"enemy_shaman_hit", 0.3f, false, 0.0f,
     [](SoundSynth& s) {
       // This voice and the next are a fifth apart, and their vibratos run at 11 and 13 a second,
       // so they drift in and out of step: that is the shimmer.
       s.Add({.duration = 0.28f, .frequency = 880.0f, .gain = 0.35f, .attack = 0.002f, .decay = 0.08f,
              .vibratoRate = 11.0f, .vibratoDepth = 0.01f});
       s.Add({.duration = 0.28f, .frequency = 1320.0f, .gain = 0.2f, .attack = 0.002f, .decay = 0.06f,
              .vibratoRate = 13.0f, .vibratoDepth = 0.01f});
       s.Add({.wave = W::Noise, .duration = 0.06f, .frequency = kWhite, .gain = 0.4f, .attack = 0.001f,
              .decay = 0.015f, .lowPass = 2000.0f});
     }},
    {"enemy_shaman_death", 0.9f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.duration = 0.85f, .frequency = 700.0f, .endFrequency = 250.0f, .gain = 0.4f, .attack = 0.02f,
              .decay = 0.35f, .vibratoRate = 5.0f, .vibratoDepth = 0.02f});
       // Slightly off the voice above, so the two beat against each other: 707 against 700 Hz
       // gives 7 beats a second, slowing to 3 as they reach 253 and 250. Equal pitches would lose
       // the wail.
       s.Add({.duration = 0.85f, .frequency = 707.0f, .endFrequency = 253.0f, .gain = 0.4f, .attack = 0.02f,
              .decay = 0.35f, .vibratoRate = 5.0f, .vibratoDepth = 0.02f});
       // A low bell at 220 Hz tolls while the wail fades, and ends with the clip at 0.9 s.
       Bell(s, 0.5f, 57, 0.4f, 0.25f);
     }},
    {"enemy_shaman_attack", 0.35f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Noise, .duration = 0.15f, .frequency = kWhite, .gain = 0.7f, .attack = 0.06f,
              .decay = 0.04f, .lowPass = 1500.0f});
       // The zap rises two octaves, from 300 to 1200 Hz, and comes in at 0.1 s out of the staff's
       // swing.
       s.Add({.wave = W::Saw, .start = 0.1f, .duration = 0.22f, .frequency = 300.0f, .endFrequency = 1200.0f,
              .gain = 0.25f, .attack = 0.005f, .decay = 0.08f, .lowPass = 3000.0f});
     }},

    // The burrower: a crunch of shell, a squeal, three scratches of its claws, and the earth
    // rumbling as it digs up.
    {"enemy_burrower_hit", 0.15f, false, 0.0f,
     [](SoundSynth& s) {
       // Two bursts 0.03 s apart, each 0.05 s long: they overlap and are heard as one crunch with
       // a rough edge.
       for (float at : {0.0f, 0.03f})
         s.Add({.wave = W::Noise, .start = at, .duration = 0.05f, .frequency = kWhite, .gain = 0.8f,
                .attack = 0.0005f, .decay = 0.012f, .lowPass = 3500.0f});
       s.Add({.wave = W::Square, .duration = 0.06f, .frequency = 180.0f, .gain = 0.2f, .attack = 0.001f,
              .decay = 0.02f, .lowPass = 1200.0f});
     }},
    {"enemy_burrower_death", 0.5f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.wave = W::Square, .duration = 0.28f, .frequency = 1200.0f, .endFrequency = 500.0f, .gain = 0.25f,
              .attack = 0.003f, .decay = 0.1f, .duty = 0.2f, .lowPass = 4000.0f, .vibratoRate = 12.0f,
              .vibratoDepth = 0.05f});
       // The earth falling in under the squeal, cut at 800 Hz and so given a gain above 1.
       s.Add({.wave = W::Noise, .start = 0.15f, .duration = 0.35f, .frequency = kWhite, .gain = 1.5f,
              .attack = 0.01f, .decay = 0.1f, .lowPass = 800.0f});
     }},
    {"enemy_burrower_attack", 0.25f, false, 0.0f,
     [](SoundSynth& s) {
       // Spaced 0.05 s apart, the length of one burst, so the scratches follow one another without
       // overlapping and can be told apart.
       for (float at : {0.0f, 0.05f, 0.1f})
         s.Add({.wave = W::Noise, .start = at, .duration = 0.05f, .frequency = kWhite, .gain = 0.6f,
                .attack = 0.003f, .decay = 0.012f, .lowPass = 4500.0f});
       s.Add({.wave = W::Saw, .duration = 0.15f, .frequency = 400.0f, .endFrequency = 300.0f, .gain = 0.12f,
              .attack = 0.002f, .decay = 0.04f, .lowPass = 2000.0f});
     }},
    {"enemy_burrower_spawn", 0.9f, false, 0.0f,
     [](SoundSynth& s) {
       // The attack of 0.2 s and the hold of 0.3 s let the rumble swell and stay. It lasts the
       // whole clip and needs a gain of 4 because little noise is left below 300 Hz.
       s.Add({.wave = W::Noise, .duration = 0.9f, .frequency = kWhite, .gain = 4.0f, .attack = 0.2f,
              .hold = 0.3f, .decay = 0.15f, .release = 0.1f, .lowPass = 300.0f});
       // Clods falling at uneven times on top of the rumble, brighter than it so that they are
       // heard through it.
       for (float at : {0.3f, 0.45f, 0.55f, 0.7f})
         s.Add({.wave = W::Noise, .start = at, .duration = 0.04f, .frequency = kWhite, .gain = 0.3f,
                .attack = 0.001f, .decay = 0.01f, .lowPass = 1500.0f});
     }},

    // The bomber: a hollow barrel knock, a fuse that hisses before the bang, and the spark
    // of its fuse as it strikes.
    {"enemy_bomber_hit", 0.2f, false, 0.0f,
     [](SoundSynth& s) {
       s.Add({.duration = 0.18f, .frequency = 220.0f, .endFrequency = 200.0f, .gain = 0.7f, .attack = 0.001f,
              .decay = 0.05f});
       s.Add({.wave = W::Triangle, .duration = 0.12f, .frequency = 440.0f, .gain = 0.3f, .attack = 0.001f,
              .decay = 0.03f});
       s.Add({.wave = W::Noise, .duration = 0.04f, .frequency = kWhite, .gain = 0.5f, .attack = 0.001f,
              .decay = 0.01f, .lowPass = 1200.0f});
     }},
    {"enemy_bomber_death", 1.3f, false, 0.0f,
     [](SoundSynth& s) {
       // The fuse burns for the first 0.25 s, the moment at which the two voices of the blast
       // start. It is kept very quiet because levelling sets the gain by the loudest stretch,
       // which is the blast.
       s.Add({.wave = W::Noise, .duration = 0.25f, .frequency = kWhite, .gain = 0.15f, .attack = 0.02f,
              .hold = 0.2f});
       s.Add({.wave = W::Noise, .start = 0.25f, .duration = 1.05f, .frequency = kWhite, .gain = 5.0f,
              .attack = 0.003f, .decay = 0.3f, .release = 0.3f, .lowPass = 400.0f});
       s.Add({.start = 0.25f, .duration = 0.8f, .frequency = 60.0f, .endFrequency = 25.0f, .gain = 0.8f,
              .attack = 0.002f, .decay = 0.22f});
     }},
    {"enemy_bomber_attack", 0.3f, false, 0.0f,
     [](SoundSynth& s) {
       // The crackles come at uneven times, and the last one at 0.12 s coincides with the start of
       // the blow below.
       for (float at : {0.0f, 0.04f, 0.07f, 0.12f})
         s.Add({.wave = W::Noise, .start = at, .duration = 0.03f, .frequency = kWhite, .gain = 0.4f,
                .attack = 0.0005f, .decay = 0.006f});
       s.Add({.start = 0.12f, .duration = 0.18f, .frequency = 150.0f, .endFrequency = 90.0f, .gain = 0.8f,
              .attack = 0.001f, .decay = 0.05f});
     }},
    // The shaman's minion: small, so it squeaks, chitters and nips.
    {"enemy_minion_hit", 0.12f, false, 0.0f,
     [](SoundSynth& s) {
       // Starting at 1400 Hz, it is the highest of the square voices in the roster's hits, for the
       // smallest body.
       s.Add({.wave = W::Square, .duration = 0.1f, .frequency = 1400.0f, .endFrequency = 1000.0f, .gain = 0.3f,
              .attack = 0.001f, .decay = 0.025f, .duty = 0.3f, .lowPass = 5000.0f});
       s.Add({.wave = W::Noise, .duration = 0.03f, .frequency = kWhite, .gain = 0.5f, .attack = 0.0005f,
              .decay = 0.008f, .lowPass = 4000.0f});
     }},
    {"enemy_minion_death", 0.4f, false, 0.0f,
     [](SoundSynth& s) {
       // A fast, deep vibrato, 16 a second, turns the falling tone into a squeak.
       s.Add({.wave = W::Triangle, .duration = 0.35f, .frequency = 1600.0f, .endFrequency = 420.0f, .gain = 0.5f,
              .attack = 0.003f, .decay = 0.12f, .vibratoRate = 16.0f, .vibratoDepth = 0.06f});
       Bell(s, 0.2f, 88, 0.2f, 0.15f);
     }},
    {"enemy_minion_attack", 0.2f, false, 0.0f,
     [](SoundSynth& s) {
       // Two rising chirps 0.06 s apart, and at 0.1 s the nip itself, a burst of noise that
       // overlaps the second.
       for (float at : {0.0f, 0.06f})
         s.Add({.wave = W::Square, .start = at, .duration = 0.05f, .frequency = 1100.0f, .endFrequency = 1500.0f,
                .gain = 0.25f, .attack = 0.001f, .decay = 0.015f, .duty = 0.25f, .lowPass = 4500.0f});
       s.Add({.wave = W::Noise, .start = 0.1f, .duration = 0.06f, .frequency = kWhite, .gain = 0.5f,
              .attack = 0.001f, .decay = 0.012f, .lowPass = 2500.0f});
     }},
};

// clang-format on

const Recipe* Find(std::string_view name) {
  // A plain walk through the table, comparing whole names. The pointer stays valid for the
  // program's life because the table is static; callers must handle the null of an unknown name.
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

// Each sound has its own noise stream, so adding or reordering recipes leaves the others
// as they were.
std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // The cast to unsigned char keeps a negative char from spreading its sign over the upper bits.
  // The product may overflow, which for an unsigned type simply wraps, so a name gives the same
  // seed on every run.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Every sound is brought to one loudness, so no effect jumps out of the mix or hides in it,
// and none clips: the gain sets the loudest stretch of the sound to the common level (plus
// the recipe's trim); transients that would then rise past the ceiling are rounded off
// smoothly (a soft knee acting sample by sample, so a seamless loop stays seamless) instead
// of the whole sound being turned down.
std::vector<float> Level(std::vector<float> samples, int rate, float trimDb) {
  const float loudness = SoundRecipes::Loudness(samples, rate);
  // Silence has no loudness to scale, and dividing by it below would fail, so it is returned as it
  // is.
  if (loudness <= 0.0f) return samples;
  // Decibels become a factor through 10^(dB / 20): if the level plus trim came to -20 dB the
  // target would be 0.1, and a sound measured at 0.05 would get a gain of 2.
  const float gain = std::pow(10.0f, (SoundRecipes::kLoudnessDb + trimDb) / 20.0f) / loudness;
  constexpr float kKnee = 0.5f;  // below this the samples pass unchanged
  // The range the rounded peaks have to share. It must be positive, so the ceiling has to stay
  // above the knee.
  const float room = SoundRecipes::kCeiling - kKnee;
  for (float& x : samples) {
    const float y = x * gain;
    const float a = std::abs(y);
    // At the knee the curve has the same value and slope as the straight line, so there is no
    // corner to hear; beyond it the result closes in on the ceiling without passing it. A peak at
    // kKnee + room comes out at kKnee + 0.76 * room. The sign is put back from y.
    if (a > kKnee) x = std::copysign(kKnee + room * std::tanh((a - kKnee) / room), y);
    else x = y;
  }
  return samples;
}

}  // namespace

// The root mean square of the loudest window, not of the whole sound, so a long quiet tail does
// not make a sharp effect seem soft. For samples 0, 1, 1, 0 and a window of 2 the sums are 1, 2
// and 1, which gives sqrt(2 / 2) = 1.
float SoundRecipes::Loudness(const std::vector<float>& samples, int rate) {
  if (samples.empty() || rate <= 0) return 0.0f;
  // At least one sample, so the division at the end holds, and at most the whole sound, so one
  // shorter than the window is measured in full. The clamp needs a sound that is not empty, which
  // the line above ensures.
  const size_t window = std::clamp<size_t>(static_cast<size_t>(rate * kLoudnessWindow), 1, samples.size());
  // Kept in double because the running sum is added to and subtracted from once per sample, and in
  // float the rounding errors would build up over a long piece.
  double sum = 0.0;
  for (size_t i = 0; i < window; ++i) sum += double(samples[i]) * samples[i];
  double loudest = sum;
  for (size_t i = window; i < samples.size(); ++i) {
    // Slides the window by one: the new sample's square comes in and the oldest one's goes out, so
    // the cost does not depend on the window's length.
    sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

rt::AudioClipRef SoundRecipes::MakeClip(const std::string& name) {
  // Checked before rendering, since Render gives an empty list for an unknown name and that would
  // make a clip without sound instead of a null.
  if (!Find(name)) {
    rt::Log::Warning("Audio: no sound recipe named \"" + name + "\"");
    return nullptr;
  }
  // Renders on the calling thread, so the caller waits until the sound is done.
  return std::make_shared<const rt::AudioClip>(name, Render(name), SampleRate(name));
}

// Reads the constant table and works on a synth of its own, so SoundBank::Get can hand it over to
// be run later. The same name gives the same samples, as the seed comes from the name.
std::vector<float> SoundRecipes::Render(const std::string& name) {
  const Recipe* recipe = Find(name);
  if (!recipe) return {};
  const int rate = SampleRate(name);
  SoundSynth synth(recipe->length, rate, SeedOf(name), recipe->loops);
  recipe->render(synth);
  // Levelling comes last, on the finished mix: the loudness depends on how the voices add up, so
  // it cannot be set voice by voice.
  return Level(synth.Finish(1.0f), rate, recipe->trim);
}

// Known without rendering, so a clip can be set up before its samples exist. It uses the same
// length and rate as Render, and the two must agree. 0 tells SoundBank::Get that the name is
// unknown.
size_t SoundRecipes::SampleCount(const std::string& name) {
  const Recipe* recipe = Find(name);
  return recipe ? SoundSynth::SampleCount(recipe->length, SampleRate(name)) : 0;
}

// The loop flag alone decides the rate; an unknown name gets the rate of the effects.
int SoundRecipes::SampleRate(const std::string& name) {
  const Recipe* recipe = Find(name);
  return recipe && recipe->loops ? kMusicRate : kSampleRate;
}

// In the order of the table, which is therefore the order in which SoundBank::RenderAhead asks for
// the sounds after the menu's music.
std::vector<std::string> SoundRecipes::Names() {
  std::vector<std::string> names;
  for (const Recipe& r : kRecipes) names.emplace_back(r.name);
  return names;
}

// In seconds as written in the recipe, and 0 for an unknown name.
float SoundRecipes::Length(const std::string& name) {
  const Recipe* recipe = Find(name);
  return recipe ? recipe->length : 0.0f;
}

// An unknown name counts as a sound that does not loop.
bool SoundRecipes::Loops(const std::string& name) {
  const Recipe* recipe = Find(name);
  return recipe && recipe->loops;
}

}  // namespace content
