/*
 * Looks up clips by name in the current engine's resources and fills sound slots that are still
 * empty.
 */
#include "audio/clip_names.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace audio {

namespace clip_names {

std::shared_ptr<eng::AudioClip> Find(const std::string& name) {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->resources().Get<eng::AudioClip>(name) : nullptr;
}

void FillSlot(std::shared_ptr<eng::AudioClip>& slot, const std::string& name) {
  if (!slot) slot = Find(name);
}

void FillArray(std::vector<std::shared_ptr<eng::AudioClip>>& slots, const std::string& base) {
  if (!slots.empty()) return;
  // With names 0, 1 and 3 registered, two clips are added: the gap at 2 ends the loop.
  for (int i = 0;; ++i) {
    auto clip = Find(base + std::to_string(i));
    if (!clip) break;
    slots.push_back(std::move(clip));
  }
}

}  // namespace clip_names

}  // namespace audio
