#pragma once
// The game's short sounds, each drawn from scratch (mono, 48 kHz).
#include "content/sounds/synth.h"

namespace content::sounds {

inline constexpr int kChimeCount = 4;

Canvas CardClick();        // a light wooden tock
Canvas CantMoveThud();     // two soft low bumps: "no"
Canvas MatchChime(int i);  // i in 0..kChimeCount-1: two-note bell chimes, rising with i
Canvas DrawSwish();        // a short airy sweep
Canvas NavTick();          // a tiny high tick
Canvas ButtonClick();      // a rounded click
Canvas LevelStart();       // a rising major arpeggio
Canvas ExitTones();        // two soft falling notes
Canvas ScorePop();         // an upward pop with a sparkle
Canvas WorldUnlock();      // a shimmering run and chord
Canvas LevelClear();       // a warm little fanfare
Canvas NewHighScore();     // a bright twinkling run

}  // namespace content::sounds
