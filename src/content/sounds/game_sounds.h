#pragma once
// The game's sounds and music, synthesised and registered as clip resources. The
// effects are drawn on a worker thread after start-up; a tune is drawn when an
// audio source takes it and let go of when none holds it. Each plays as silence
// until it is ready. The sound and music managers fill their empty clip slots from
// these names; screens pick their tune by name.
//
// Sound effects (mono, 48 kHz), each under the name of the sound manager's slot:
//   "cardClickedSound"               a light wooden tock (0.09 s)
//   "cantMoveCardSound"              two soft low bumps (0.36 s)
//   "cardMatchedInSpareDeckSound0".."cardMatchedInSpareDeckSound3"
//                                    two-note bell chimes, rising (1.1 s each)
//   "extraCardClickedSound"          an airy swish: a card drawn, a move undone (0.26 s)
//   "joystickNavSound"               a tiny high tick (0.06 s)
//   "buttonClickSound"               a rounded click (0.08 s)
//   "startLevelSound"                a rising major arpeggio (1.3 s)
//   "newRowSound"                    two soft falling notes (0.5 s)
//   "scoreSound"                     an upward pop with a sparkle (0.45 s)
//   "worldUnlockSound"               a shimmering run and chord (2.1 s)
//   "levelClearSound"                a warm little fanfare (2.4 s)
//   "newHighScoreSound"              a bright twinkling run (2 s)
// Music (stereo, 48 kHz, seamless loops):
//   "TitleMusic0"                    title tune in C, 4/4 (24 s)
//   "TitleMusic1"                    title waltz in F, 3/4 (28.8 s)
//   "BoardMusic"                     calm board tune in A minor (29 s)
// (The constants are in audio/clip_names.h.)
namespace eng {
class Engine;
}

namespace content::sounds {

void RegisterGameSounds(eng::Engine& engine);
// Blocks until the effects and every tune are drawn, and keeps the tunes for the
// run (checks that listen to them).
void WaitForGameMusic(eng::Engine& engine);
// Blocks until the effects are drawn; from then on a tune is drawn as it is taken,
// before the frame goes on (scripted runs hear and record the same sound whatever
// the machine's speed).
void DrawMusicBeforeItPlays(eng::Engine& engine);
// A window run: the worker draws each tune twice through, once the effects are
// drawn and while no tune is asked for, to keep what a lap of it begins with (the
// echo's primed line and the gain, under a megabyte for all three) but not the
// tune; a tune taken later is then drawn in one lap, three times as fast.
void FindTuneStartsAhead(eng::Engine& engine);

}  // namespace content::sounds
