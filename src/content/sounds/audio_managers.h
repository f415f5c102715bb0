#pragma once
// The sound and music managers every screen carries. Both are single instances
// that survive screen loads: the first pair made stays, later copies go at once.
namespace eng {
class Engine;
}

namespace content::sounds {

// Adds "SoundFxManager" and "MusicManager" (with the music's audio source) to the
// screen being built.
void AddAudioManagers(eng::Engine& engine);
// Adds them to the loaded screen unless they exist already, so that whatever
// screen the game starts on has them.
void EnsureAudioManagers(eng::Engine& engine);

}  // namespace content::sounds
