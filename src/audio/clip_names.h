#pragma once
// Resource names of the clips the sound and music managers fall back on when a
// scene leaves their slots empty. A sound effect is registered under its slot's
// own name; an array slot under the slot's name followed by 0, 1, 2, ...
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

namespace audio {

namespace clip_names {

inline constexpr const char* kCardClicked = "cardClickedSound";
inline constexpr const char* kCantMoveCard = "cantMoveCardSound";
inline constexpr const char* kCardMatched = "cardMatchedInSpareDeckSound";  // + index
inline constexpr const char* kExtraCardClicked = "extraCardClickedSound";
inline constexpr const char* kJoystickNav = "joystickNavSound";
inline constexpr const char* kButtonClick = "buttonClickSound";
inline constexpr const char* kStartLevel = "startLevelSound";
inline constexpr const char* kNewRow = "newRowSound";
inline constexpr const char* kScore = "scoreSound";
inline constexpr const char* kWorldUnlock = "worldUnlockSound";
inline constexpr const char* kLevelClear = "levelClearSound";
inline constexpr const char* kNewHighScore = "newHighScoreSound";

// The title tunes the music manager picks from: kTitleMusic + index.
inline constexpr const char* kTitleMusic = "TitleMusic";
// The calm tune of the board screens (a screen's own track).
inline constexpr const char* kBoardMusic = "BoardMusic";

// The registered clip of that name, or none.
std::shared_ptr<eng::AudioClip> Find(const std::string& name);
// Fills an empty slot with the clip of that name, when there is one.
void FillSlot(std::shared_ptr<eng::AudioClip>& slot, const std::string& name);
// Fills an empty array from base + "0", base + "1", ... up to the first missing name.
void FillArray(std::vector<std::shared_ptr<eng::AudioClip>>& slots, const std::string& base);

}  // namespace clip_names

}  // namespace audio
