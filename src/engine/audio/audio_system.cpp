#include "engine/audio/audio_system.h"
namespace eng {
void AudioSystem::Update() {}
}  // namespace eng
