/*
 * Hands an engine the static reset functions of both sound managers, so their class-wide state can
 * start afresh.
 */
#include "audio/class_resets.h"

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"

namespace audio {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&SoundFxManager::ResetClassState);
  engine.AddClassReset(&MusicManager::ResetClassState);
}

}  // namespace audio
