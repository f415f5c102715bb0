/*
 * Composes three looping tunes as lists of notes; no samples are made here. Each tune sets its
 * tempo and bar count in a Song, opens an empty stereo Score from it, layers chords, bass and a
 * lead on top, and closes with the echo and level settings. The music is written in beats and
 * leaves as seconds. A layer adds its timbre first and its notes refer to it by index, so timbres
 * may be appended but not reordered.
 */
#include "content/sounds/music_tracks.h"

#include <vector>

namespace content::sounds {
namespace {

// A note in beats: when it starts, its pitch (MIDI) and how long it is held.
struct Beat {
  double at;
  float note;
  double length;
};

// Note starts, note lengths, the loop's length and the echo delay all go through Seconds, so a new
// bpm rescales them together.
struct Song {
  double bpm;
  int beatsPerBar;
  int bars;
  double Seconds(double beats) const { return beats * 60.0 / bpm; }
  // The waltz has 16 bars of 3 beats at 100 bpm: 48 beats, or 28.8 s.
  double Length() const { return Seconds(static_cast<double>(beatsPerBar) * bars); }
};

// Warm, slightly hollow sustained voice: odd partials as a soft triangle.
Timbre Pad(float attack, float release) {
  return {{{1, 1, 0}, {2, 0.1f, 0}, {3, 0.09f, 0}, {5, 0.02f, 0}}, {attack, 0, 1, release}};
}
Timbre Bass() { return {{{1, 1, 0}, {2, 0.3f, 0.3f}, {3, 0.08f, 0.2f}}, {0.012f, 0.8f, 0.45f, 0.3f}}; }
Timbre Keys() {
  return {{{1, 1, 0}, {2, 0.25f, 0.5f}, {3, 0.06f, 0.3f}, {4, 0.03f, 0.15f}}, {0.006f, 0.9f, 0.25f, 0.35f}};
}
// The 5.4 partial is no whole multiple of the pitch, which gives the metallic edge of a struck
// tine.
Timbre MusicBox() { return {{{1, 1, 0}, {3, 0.12f, 0.2f}, {5.4f, 0.03f, 0.08f}}, {0.002f, 0.5f, 0, 0.2f}}; }
Timbre SoftBell() { return {{{1, 1, 0}, {2, 0.2f, 0.8f}, {3, 0.07f, 0.5f}}, {0.008f, 1.2f, 0, 0.5f}}; }

// Each layer is a run of notes of its own timbre.
void Play(Score& c, const Song& s, const Timbre& t, const std::vector<Beat>& notes, float amp, float pan) {
  // Must come before the notes: they take the index of the last timbre in the list.
  c.timbres.push_back(t);
  for (const Beat& b : notes)
    c.notes.push_back({c.timbres.size() - 1, {s.Seconds(b.at), s.Seconds(b.length), Midi(b.note), 0, amp, pan}});
}

// Each chord held for one bar, its tones spread a little across the stereo field.
void Chords(Score& c, const Song& s, const Timbre& t, const std::vector<std::vector<float>>& chords, float amp,
            double overlapBeats) {
  c.timbres.push_back(t);
  // The list should hold one chord for each bar of the song: a shorter one leaves the closing bars
  // without a pad, a longer one starts notes past the end.
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const auto& chord = chords[bar];
    for (size_t k = 0; k < chord.size(); ++k) {
      // Three tones land at -0.5, 0 and 0.5. A single tone sits in the middle, which also avoids
      // dividing by zero.
      const float pan = chord.size() > 1 ? -0.5f + static_cast<float>(k) / (chord.size() - 1) : 0.0f;
      c.notes.push_back({c.timbres.size() - 1,
                         {s.Seconds(static_cast<double>(bar) * s.beatsPerBar), s.Seconds(s.beatsPerBar + overlapBeats),
                          Midi(chord[k]), 0, amp, pan}});
    }
  }
}

// The length comes from the bar count, not the last note, so closing rests count and the loop
// stays in whole bars.
Score Begin(const Song& s) {
  Score c;
  c.seconds = s.Length();
  c.channels = 2;
  return c;
}

Score Finish(Score c, const Song& s, double echoBeats, float feedback, float wet) {
  // Given in beats so that the repeats keep time: 0.75 beats at 80 bpm is 0.5625 s.
  c.echoSeconds = s.Seconds(echoBeats);
  c.feedback = feedback;
  c.wet = wet;
  // Well under the effects: the draw swish, the most frequent, stays clearly above.
  c.peak = 0.24f;
  return c;
}

}  // namespace

Score TitleTuneMorning() {
  const Song s{80, 4, 8};
  Score c = Begin(s);
  // | C | Am | F | G | C | Em | F | G |
  Chords(c, s, Pad(0.5f, 0.9f),
         {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}, {60, 64, 67}, {55, 59, 64}, {57, 60, 65},
          {55, 59, 62}},
         0.055f, 0);
  std::vector<Beat> bass;
  // Indexed by bar, so it needs at least as many entries as the song has bars.
  const float roots[] = {48, 45, 41, 43, 48, 40, 41, 43};
  for (int bar = 0; bar < s.bars; ++bar) {
    bass.push_back({bar * 4.0, roots[bar], 1.5});
    // Seven semitones up is the fifth: the first bar goes from 48 to 55.
    bass.push_back({bar * 4.0 + 2, roots[bar] + 7, 1.5});
  }
  Play(c, s, Bass(), bass, 0.2f, 0);
  // Starts count from the top of the tune, so 28 opens the eighth bar. The last note ends on beat
  // 32, exactly where the loop restarts.
  Play(c, s, Keys(),
       {{0, 76, 1},    {1, 79, 1},    {2, 84, 1.5},  {3.5, 83, 0.5}, {4, 81, 2},    {6, 76, 1},  {7, 79, 1},
        {8, 77, 1},    {9, 81, 1},    {10, 84, 1},   {11, 81, 1},    {12, 79, 3},   {15, 74, 1}, {16, 76, 1},
        {17, 79, 1},   {18, 84, 1},   {19, 86, 1},   {20, 83, 2},    {22, 79, 1},   {23, 76, 1}, {24, 77, 1},
        {25, 76, 0.5}, {25.5, 74, 0.5}, {26, 72, 2}, {28, 74, 2},    {30, 71, 1},   {31, 67, 1}},
       0.15f, 0.15f);
  return Finish(std::move(c), s, 0.75, 0.25f, 0.3f);
}

Score TitleTuneWaltz() {
  const Song s{100, 3, 16};
  Score c = Begin(s);
  // | F | Dm | Bb | C | F | Am | Gm | C | Dm | Bb | F | C | Bb | Gm | C | C7 |
  const std::vector<std::vector<float>> chords = {
      {53, 57, 60}, {50, 53, 57}, {50, 53, 58}, {52, 55, 60}, {53, 57, 60}, {52, 57, 60}, {50, 55, 58}, {52, 55, 60},
      {50, 53, 57}, {50, 53, 58}, {53, 57, 60}, {52, 55, 60}, {50, 53, 58}, {50, 55, 58}, {52, 55, 60}, {52, 58, 60}};
  Chords(c, s, Pad(0.4f, 0.8f), chords, 0.04f, 0);
  const float roots[] = {41, 38, 46, 48, 41, 45, 43, 48, 38, 46, 41, 48, 46, 43, 48, 48};
  std::vector<Beat> bass, box;
  for (int bar = 0; bar < s.bars; ++bar) {
    // The figure below reads three tones, so no chord here may have fewer.
    const auto& ch = chords[static_cast<size_t>(bar)];
    bass.push_back({bar * 3.0, roots[bar], 2.5});
    // Music-box figure in eighths over the chord, an octave above the pad.
    const float pattern[] = {ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[0] + 24, ch[2] + 12, ch[1] + 12};
    // Six half-beat steps fill the bar. Over the first chord they are 65, 69, 72, 77, 72, 69.
    for (int k = 0; k < 6; ++k) box.push_back({bar * 3.0 + k * 0.5, pattern[k], 0.5});
  }
  Play(c, s, Bass(), bass, 0.2f, 0);
  Play(c, s, MusicBox(), box, 0.06f, 0.35f);
  Play(c, s, Keys(),
       {{0, 81, 2},  {2, 84, 1},  {3, 86, 2},  {5, 81, 1},  {6, 82, 2},  {8, 77, 1},  {9, 79, 3},
        {12, 81, 1}, {13, 84, 1}, {14, 89, 1}, {15, 88, 2}, {17, 84, 1}, {18, 86, 1}, {19, 82, 1},
        {20, 79, 1}, {21, 84, 3}, {24, 81, 2}, {26, 77, 1}, {27, 79, 1}, {28, 77, 1}, {29, 74, 1},
        {30, 72, 2}, {32, 77, 1}, {33, 76, 2}, {35, 79, 1}, {36, 77, 1}, {37, 74, 1}, {38, 70, 1},
        {39, 74, 2}, {41, 70, 1}, {42, 72, 3}, {45, 76, 1}, {46, 79, 1}, {47, 82, 1}},
       0.13f, -0.2f);
  return Finish(std::move(c), s, 1.5, 0.2f, 0.25f);
}

Score BoardTune() {
  const Song s{66, 4, 8};
  Score c = Begin(s);
  // | Am7 | Fmaj7 | Cmaj7 | G6 | Am7 | Dm7 | Fmaj7 | Em7 |
  const std::vector<std::vector<float>> chords = {{57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 60, 64},
                                                  {55, 59, 62, 64}, {57, 60, 64, 67}, {53, 57, 60, 62},
                                                  {53, 57, 60, 64}, {55, 59, 62, 64}};
  // The half beat of overlap holds each chord for 4.5 beats, into the next bar; the last one runs
  // past the loop's length by as much.
  Chords(c, s, Pad(1.4f, 1.6f), chords, 0.045f, 0.5);
  const float roots[] = {45, 41, 36, 43, 45, 38, 41, 40};
  std::vector<Beat> bass;
  for (int bar = 0; bar < s.bars; ++bar) bass.push_back({bar * 4.0, roots[bar], 3.5});
  Play(c, s, Bass(), bass, 0.16f, 0);
  // The lead enters on beat 1, not 0, so the chord and bass open the loop alone.
  Play(c, s, SoftBell(),
       {{1, 76, 1.5},  {3, 79, 1},    {5, 81, 2},   {7.5, 76, 0.5}, {9, 79, 1.5},  {11, 76, 1},
        {13, 74, 3},   {17, 72, 1},   {18, 76, 1},  {19, 79, 1},    {20.5, 81, 1.5}, {22, 79, 1},
        {23, 77, 1},   {25, 76, 2},   {27, 72, 1},  {28.5, 74, 1.5}, {30, 71, 2}},
       0.12f, 0.2f);
  return Finish(std::move(c), s, 0.75, 0.3f, 0.35f);
}

}  // namespace content::sounds
