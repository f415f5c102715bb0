#pragma once
// The statistics screen: the player's figures for every world together and for
// each world, a page at a time (the arrows beside the page's name go round them),
// over a chart of the page's last results; the last page is the daily deal's,
// beside a calendar of this month that marks the days won. Back (the button, Escape, controller B,
// Home) returns to the screen that opened it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "progress/daily_deal.h"
#include "progress/statistics.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace eng

namespace screens {

class StatisticsScreenController : public ScreenController {
 public:
  // Where back leads; a board is gone back to through the loading screen.
  static std::string returnSceneName;
  // The page a new layout of the screen opens on.
  static int pageToOpen;
  static void ResetClassState();
  // Opens the screen from `from`.
  static void OpenFrom(const std::string& from);

  static constexpr int kPages = 2 + progress::ResultHistory::kWorlds;
  static constexpr int kDailyPage = kPages - 1;
  // The figures shown, in order, and the names of their value objects.
  static constexpr int kFigures = 8;
  static const std::array<const char*, kFigures> kFigureNames;
  static const std::array<const char*, kFigures> kFigureLabels;
  // A figure as the screen writes it.
  static std::string FigureText(const progress::StatisticsFigures& f, int figure);
  static std::string PageName(int page);
  static std::string FormatTime(int seconds);

  // The daily deal's page: its figures and the names of their value objects.
  static constexpr int kDailyFigures = 6;
  static const std::array<const char*, kDailyFigures> kDailyFigureNames;
  static const std::array<const char*, kDailyFigures> kDailyFigureLabels;
  static std::string DailyFigureText(const std::vector<progress::DailyResult>& days, const progress::CalendarDate& today,
                                     int figure);
  // "January 2027".
  static std::string MonthName(const progress::CalendarDate& date);

  // Set by the screen's builder.
  std::array<eng::Ref<eng::TextMesh>, kFigures> figureValues;
  eng::Ref<eng::TextMesh> pageName;
  eng::Ref<eng::GameObject> emptyText;
  eng::Ref<eng::MeshRenderer> chart;
  // Draws the chart of these results (the content's art).
  std::function<eng::TexturePtr(const std::vector<progress::DealResult>&)> paintChart;
  // The world pages' panels, and the daily page's, shown a page at a time.
  std::vector<eng::Ref<eng::GameObject>> worldPanels;
  std::vector<eng::Ref<eng::GameObject>> dailyPanels;
  std::array<eng::Ref<eng::TextMesh>, kDailyFigures> dailyValues;
  eng::Ref<eng::TextMesh> calendarTitle;
  eng::Ref<eng::MeshRenderer> calendar;
  // Draws the month of `today` with the days played in it (the content's art).
  std::function<eng::TexturePtr(const progress::CalendarDate&, const std::vector<progress::DailyResult>&)>
      paintCalendar;
  // Fits the page's texts to their frames again once they have changed.
  std::function<void()> refitTexts;

  int page = 0;  // 0: every world; else the world
  // The window's shape the screen was laid out for: a window turned the other way
  // lays it out again, on the same page (once no dialog is up over it).
  bool builtPortrait = false;

  void Start() override;
  void Update() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  std::string DumpState() const override;

  void ShowPage(int newPage);
  const progress::StatisticsFigures& figures() const { return figures_; }

 private:
  void GoBack();
  std::vector<progress::DealResult> history_;
  progress::Statistics::Stored stored_;
  progress::StatisticsFigures figures_;
  std::vector<progress::DailyResult> days_;
  progress::CalendarDate today_;
};

}  // namespace screens
