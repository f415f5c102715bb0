#include "content/sounds/game_sounds.h"

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "audio/clip_names.h"
#include "content/sounds/music_tracks.h"
#include "content/sounds/sound_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

void RegisterGameSounds(eng::Engine& engine) {
  using namespace clip_names;
  const auto began = std::chrono::steady_clock::now();
  // The tunes take most of the time; they are independent, so each gets a thread.
  auto morning = std::async(std::launch::async, sounds::TitleTuneMorning);
  auto waltz = std::async(std::launch::async, sounds::TitleTuneWaltz);
  auto board = std::async(std::launch::async, sounds::BoardTune);

  std::vector<std::pair<std::string, sounds::Canvas>> all;
  all.emplace_back(kCardClicked, sounds::CardClick());
  all.emplace_back(kCantMoveCard, sounds::CantMoveThud());
  for (int i = 0; i < sounds::kChimeCount; ++i)
    all.emplace_back(std::string(kCardMatched) + std::to_string(i), sounds::MatchChime(i));
  all.emplace_back(kExtraCardClicked, sounds::DrawSwish());
  all.emplace_back(kJoystickNav, sounds::NavTick());
  all.emplace_back(kButtonClick, sounds::ButtonClick());
  all.emplace_back(kStartLevel, sounds::LevelStart());
  all.emplace_back(kNewRow, sounds::ExitTones());
  all.emplace_back(kScore, sounds::ScorePop());
  all.emplace_back(kWorldUnlock, sounds::WorldUnlock());
  all.emplace_back(kLevelClear, sounds::LevelClear());
  all.emplace_back(kNewHighScore, sounds::NewHighScore());
  all.emplace_back(std::string(kTitleMusic) + "0", morning.get());
  all.emplace_back(std::string(kTitleMusic) + "1", waltz.get());
  all.emplace_back(kBoardMusic, board.get());

  for (auto& [name, canvas] : all)
    if (auto clip = std::move(canvas).ToClip(name)) engine.resources().Add<eng::AudioClip>(name, std::move(clip));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  eng::log::Info("RegisterGameSounds: {} clips in {:.0f} ms", all.size(), ms);
}
