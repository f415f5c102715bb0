#pragma once
// A toggle bound to the music switch: turning it applies and stores the choice,
// and it follows changes made elsewhere (the options dialog) on the next frame.
#include "engine/core/object.h"
#include "ui/toggle_button.h"

namespace audio {
class MusicManager;
}

namespace ui {

class MusicToggleButton : public ToggleButton {
 public:
  eng::Ref<audio::MusicManager> musicManager;

  void Start() override;
  void SetIsOn(bool on) override;
  void Update() override;
  void TurnOnMusic(bool shouldTurnOn);
};

}  // namespace ui
