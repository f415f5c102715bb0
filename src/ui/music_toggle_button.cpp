#include "ui/music_toggle_button.h"

#include "audio/music_manager.h"

void MusicToggleButton::Start() {
  ToggleButton::Start();
  musicManager = MusicManager::GetInstance();
  if (MusicManager* m = musicManager.get()) SetIsOn(m->IsOn());
}

void MusicToggleButton::SetIsOn(bool on) {
  ToggleButton::SetIsOn(on);
  TurnOnMusic(on);
}

void MusicToggleButton::TurnOnMusic(bool shouldTurnOn) {
  if (MusicManager* m = musicManager.get()) m->TurnOn(shouldTurnOn, true);
}

void MusicToggleButton::Update() {
  if (MusicManager* m = musicManager.get(); m && isOn != m->IsOn()) SetIsOn(m->IsOn());
}
