#pragma once
// The statistics screen's month calendar of the daily deal: the days of one month
// in weeks from Monday, under the weekdays' initials. A won day is a solid amber
// disc with a star above its number, a day played but not won a hollow ring, and
// today is circled in the focus colour. Drawn with cairo at the size it is shown;
// the background is left clear for the panel under it.
#include <array>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

struct CalendarMonth {
  int year = 1970, month = 1;
  int firstWeekday = 0;  // of the 1st: 0 for Monday to 6 for Sunday
  int days = 31;
  int today = 0;                // the day of the month that is today; 0 when another month
  std::vector<int> won;         // days of the month won
  std::vector<int> playedOnly;  // days played and not won
  std::array<std::string, 7> weekdayInitials{"M", "T", "W", "T", "F", "S", "S"};  // Monday first
};

// The weekdays' initials from one text, Monday first, separated by spaces ("M T W T
// F S S", as translated); the English ones for a text that does not hold seven.
std::array<std::string, 7> WeekdayInitials(const std::string& text);

// Cached by contents and size in the engine's resources.
eng::TexturePtr MonthCalendarTexture(eng::Engine& e, const CalendarMonth& month, int widthPx, int heightPx);

}  // namespace content::art
