#pragma once
// The scores of the game's looping tunes (stereo, 48 kHz): soft sine and triangle-like voices
// over a simple chord progression. Each is a whole number of bars, and whatever
// rings past the end wraps round to the start, so the loop has no seam.
#include "content/sounds/tune_stream.h"

namespace content::sounds {

Score TitleTuneMorning();  // C major, 4/4, 80 bpm, 8 bars (24 s)
Score TitleTuneWaltz();     // F major, 3/4, 100 bpm, 16 bars (28.8 s)
Score BoardTune();          // A minor, 4/4, 66 bpm, 8 bars (about 29 s), sparse and calm

}  // namespace content::sounds
