/*
 * Draws each effect into a fresh mono one-shot canvas: tones and noise are added at offsets in
 * seconds, and Finish then scales the sum to a set peak. Amplitudes inside an effect therefore
 * only balance its layers against one another, while the peak handed to Finish sets the level. A
 * canvas must last at least as long as the latest start plus length plus release, because whatever
 * runs past its end is cut.
 */
#include "content/sounds/sound_effects.h"

#include <array>

namespace content::sounds {
namespace {

// The second argument becomes the release time, not the tone's length; with sustain 0 the sound is
// already falling towards silence when the release begins.
Envelope Pluck(float decay, float length) { return {0.002f, decay, 0.0f, length}; }

// A clear bell: the upper partials fade before the fundamental.
Timbre Bell(float decay = 0.45f) {
  // Partials are ratio, amplitude and extra decay in seconds. The extra fade multiplies the
  // envelope's, so with the default 0.45 s the partial at ratio 2 falls with a time constant of
  // 0.45 * 0.35 / 0.80, about 0.2 s.
  return {{{1, 1, 0}, {2.0f, 0.32f, 0.35f}, {3.0f, 0.12f, 0.2f}, {4.2f, 0.05f, 0.1f}}, {0.003f, decay, 0, 0.25f}};
}

// A soft electric-piano tone for the jingles.
Timbre Keys(float decay = 0.6f) {
  return {{{1, 1, 0}, {2, 0.4f, 0.4f}, {3, 0.18f, 0.25f}, {4, 0.08f, 0.15f}}, {0.008f, decay, 0.15f, 0.3f}};
}

// `gap` runs from one start to the next and is independent of `length`, so a gap shorter than
// length plus release lets notes ring over each other.
void Arpeggio(Canvas& c, const Timbre& t, std::initializer_list<float> notes, double start, double gap,
              double length, float amp) {
  double at = start;
  for (float n : notes) {
    AddTone(c, t, {at, length, Midi(n), 0, amp, 0});
    at += gap;
  }
}

Canvas Finish(Canvas c, float peak) {
  c.NormalizePeak(peak);
  return c;
}

}  // namespace

Canvas CardClick() {
  Canvas c(0.09, 1, false);
  const Timbre wood{{{1, 1, 0}, {2.4f, 0.35f, 0.012f}, {4.1f, 0.12f, 0.006f}}, Pluck(0.022f, 0.02f)};
  AddTone(c, wood, {0, 0.05, 980, 860, 0.8f, 0});
  AddNoise(c, {0, 0.004, 0.5f, 3800, 0, 1.2f, {0.0005f, 0.004f, 0, 0.006f}, 7});
  return Finish(std::move(c), 0.42f);
}

Canvas CantMoveThud() {
  Canvas c(0.36, 1, false);
  const Timbre thud{{{1, 1, 0}, {2, 0.25f, 0.05f}, {3, 0.08f, 0.03f}}, {0.004f, 0.085f, 0, 0.08f}};
  AddTone(c, thud, {0.0, 0.16, 175, 100, 1.0f, 0});
  AddTone(c, thud, {0.11, 0.14, 150, 88, 0.7f, 0});
  AddNoise(c, {0, 0.02, 0.4f, 260, 0, 0.8f, {0.001f, 0.02f, 0, 0.03f}, 11});
  return Finish(std::move(c), 0.55f);
}

Canvas MatchChime(int i) {
  static constexpr std::array<std::array<float, 2>, kChimeCount> kNotes = {
      {{79, 86}, {81, 88}, {84, 91}, {86, 93}}};  // G5-D6, A5-E6, C6-G6, D6-A6
  // Negative values take the first pair and values past the end wrap, so 5 picks the same pair as
  // 1.
  const auto& n = kNotes[static_cast<size_t>(i < 0 ? 0 : i % kChimeCount)];
  Canvas c(1.1, 1, false);
  AddTone(c, Bell(0.4f), {0.0, 0.6, Midi(n[0]), 0, 0.6f, 0});
  AddTone(c, Bell(0.5f), {0.065, 0.7, Midi(n[1]), 0, 0.75f, 0});
  return Finish(std::move(c), 0.5f);
}

Canvas DrawSwish() {
  Canvas c(0.26, 1, false);
  // With decay 0 the level holds at 1 once the 0.07 s attack is over, until the release; the
  // centre glides over the full 0.24 s of length plus release.
  AddNoise(c, {0, 0.1, 1.0f, 900, 4200, 0.9f, {0.07f, 0, 1, 0.14f}, 3});
  AddNoise(c, {0.02, 0.08, 0.5f, 2400, 6000, 1.4f, {0.05f, 0, 1, 0.1f}, 5});
  return Finish(std::move(c), 0.45f);
}

Canvas NavTick() {
  Canvas c(0.06, 1, false);
  AddTone(c, {{{1, 1, 0}, {2, 0.2f, 0.01f}}, Pluck(0.018f, 0.02f)}, {0, 0.03, 1320, 0, 1, 0});
  return Finish(std::move(c), 0.3f);
}

Canvas ButtonClick() {
  Canvas c(0.08, 1, false);
  AddTone(c, {{{1, 1, 0}, {2, 0.25f, 0.012f}}, Pluck(0.02f, 0.02f)}, {0, 0.045, 1100, 720, 1, 0});
  AddNoise(c, {0, 0.003, 0.35f, 5000, 0, 1.5f, {0.0005f, 0.003f, 0, 0.004f}, 9});
  return Finish(std::move(c), 0.45f);
}

Canvas LevelStart() {
  Canvas c(1.3, 1, false);
  Arpeggio(c, Keys(0.5f), {72, 76, 79}, 0.0, 0.09, 0.25, 0.5f);
  // Starts at 3 * 0.09 s, just where a fourth arpeggio note would fall, so the top C completes the
  // run.
  AddTone(c, Keys(0.7f), {0.27, 0.5, Midi(84), 0, 0.6f, 0});
  const Timbre pad{{{1, 1, 0}, {3, 0.1f, 0}}, {0.06f, 0, 1, 0.5f}};
  for (float n : {60.0f, 64.0f, 67.0f}) AddTone(c, pad, {0.2, 0.4, Midi(n), 0, 0.12f, 0});
  return Finish(std::move(c), 0.5f);
}

Canvas ExitTones() {
  Canvas c(0.5, 1, false);
  const Timbre marimba{{{1, 1, 0}, {4, 0.2f, 0.03f}, {9.8f, 0.05f, 0.01f}}, {0.002f, 0.14f, 0, 0.12f}};
  AddTone(c, marimba, {0.0, 0.2, Midi(79), 0, 0.8f, 0});
  AddTone(c, marimba, {0.11, 0.22, Midi(72), 0, 0.8f, 0});
  return Finish(std::move(c), 0.45f);
}

Canvas ScorePop() {
  Canvas c(0.45, 1, false);
  AddTone(c, {{{1, 1, 0}, {2, 0.2f, 0.03f}}, {0.002f, 0.05f, 0, 0.03f}}, {0, 0.06, 600, 1500, 0.8f, 0});
  AddTone(c, Bell(0.15f), {0.035, 0.12, Midi(93), 0, 0.4f, 0});
  return Finish(std::move(c), 0.42f);
}

Canvas WorldUnlock() {
  Canvas c(2.1, 1, false);
  Arpeggio(c, Bell(0.35f), {72, 74, 76, 79, 81, 84, 86, 88, 91}, 0.0, 0.05, 0.2, 0.28f);
  const Timbre glow{{{1, 1, 0}, {2, 0.3f, 0.6f}, {3, 0.1f, 0.4f}}, {0.02f, 0.9f, 0.1f, 0.6f}};
  // The chord enters at 0.48 s, after the ninth run note has started at 8 * 0.05 = 0.4 s, so the
  // two overlap.
  for (float n : {84.0f, 88.0f, 91.0f}) AddTone(c, glow, {0.48, 0.9, Midi(n), 0, 0.3f, 0});
  AddNoise(c, {0.0, 0.4, 0.06f, 7000, 9000, 2.0f, {0.3f, 0, 1, 0.4f}, 13});
  return Finish(std::move(c), 0.5f);
}

Canvas LevelClear() {
  Canvas c(2.4, 1, false);
  Arpeggio(c, Keys(0.45f), {67, 72, 76, 79}, 0.0, 0.12, 0.2, 0.45f);
  const Timbre chord{{{1, 1, 0}, {2, 0.45f, 0.8f}, {3, 0.2f, 0.5f}, {4, 0.1f, 0.3f}}, {0.012f, 1.1f, 0.1f, 0.7f}};
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) AddTone(c, chord, {0.5, 1.1, Midi(n), 0, 0.28f, 0});
  AddTone(c, chord, {0.5, 1.1, Midi(48), 0, 0.3f, 0});
  return Finish(std::move(c), 0.55f);
}

Canvas NewHighScore() {
  Canvas c(2.0, 1, false);
  Arpeggio(c, Bell(0.3f), {88, 91, 93, 96, 100}, 0.0, 0.06, 0.15, 0.35f);
  AddTone(c, Bell(0.4f), {0.45, 0.3, Midi(96), 0, 0.3f, 0});
  AddTone(c, Bell(0.5f), {0.56, 0.4, Midi(100), 0, 0.3f, 0});
  const Timbre pad{{{1, 1, 0}, {2, 0.2f, 0.5f}, {3, 0.08f, 0}}, {0.04f, 0.9f, 0.2f, 0.6f}};
  for (float n : {81.0f, 84.0f, 88.0f}) AddTone(c, pad, {0.3, 0.8, Midi(n), 0, 0.2f, 0});
  return Finish(std::move(c), 0.5f);
}

}  // namespace content::sounds
