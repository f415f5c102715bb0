/*
 * Creates the two audio manager objects, either unconditionally or only when an instance is
 * missing.
 */
#include "content/sounds/audio_managers.h"

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace content::sounds {

void AddAudioManagers(eng::Engine& engine) {
  engine.CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>();
  eng::GameObject* music = engine.CreateObject("MusicManager");
  music->AddComponent<eng::AudioSource>()->loop = true;
  music->AddComponent<audio::MusicManager>();
}

void EnsureAudioManagers(eng::Engine& engine) {
  // One missing manager is enough to add both again; the manager that already exists then outlives
  // its new copy.
  if (audio::SoundFxManager::GetInstance() && audio::MusicManager::GetInstance()) return;
  AddAudioManagers(engine);
}

}  // namespace content::sounds
