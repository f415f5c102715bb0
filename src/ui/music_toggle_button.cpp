/*
 * Keeps the toggle and the music manager in step both ways: SetIsOn pushes the choice to the
 * manager, and Update pulls the manager's state back through SetIsOn.
 */
#include "ui/music_toggle_button.h"

#include "audio/music_manager.h"

namespace ui {

void MusicToggleButton::Start() {
  ToggleButton::Start();
  musicManager = audio::MusicManager::GetInstance();
  if (audio::MusicManager* m = musicManager.get()) SetIsOn(m->IsOn());
}

void MusicToggleButton::SetIsOn(bool on) {
  ToggleButton::SetIsOn(on);
  TurnOnMusic(on);
}

void MusicToggleButton::TurnOnMusic(bool shouldTurnOn) {
  if (audio::MusicManager* m = musicManager.get()) m->TurnOn(shouldTurnOn, true);
}

void MusicToggleButton::Update() {
  // Acts only on a difference, so TurnOn is not called every frame.
  if (audio::MusicManager* m = musicManager.get(); m && isOn != m->IsOn()) SetIsOn(m->IsOn());
}

}  // namespace ui
