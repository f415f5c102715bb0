/*
 * Turns saved play records into the text, chart and calendar of one page at a time. Start loads
 * the records and today's date into members, and ShowPage builds a page from those copies, so
 * turning pages reads nothing from storage. The statics carry the return scene and the page across
 * a scene load: OpenFrom sets them before loading, Update sets the page again when the window
 * turns, and Start reads it. DumpState goes through the same text functions as the labels, so its
 * report matches the screen.
 */
#include "screens/statistics_screen_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/display.h"
#include "screens/generic_dialog_controller.h"
#include "screens/loading_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "engine/text/translation.h"

namespace screens {

std::string StatisticsScreenController::returnSceneName = "TitleScene";
int StatisticsScreenController::pageToOpen = 0;

void StatisticsScreenController::ResetClassState() {
  returnSceneName = "TitleScene";
  pageToOpen = 0;
}

void StatisticsScreenController::OpenFrom(const std::string& from) {
  // An empty name would leave GoBack with no scene to load, so the title stands in for it.
  returnSceneName = from.empty() ? "TitleScene" : from;
  // Update may have left a page here when the window turned; a fresh visit starts on page 0
  // instead.
  pageToOpen = 0;
  eng::Engine::Get().LoadScene("StatisticsScene");
}

// Index i means the same figure here, in kFigureLabels, in figureValues and in FigureText's
// switch, so a new order has to be made in all four.
const std::array<const char*, StatisticsScreenController::kFigures> StatisticsScreenController::kFigureNames = {
    "DealsPlayed", "DealsWon", "WinRate", "BestScore", "BestTime", "AverageTime", "CurrentStreak", "LongestStreak"};
const std::array<const char*, StatisticsScreenController::kFigures> StatisticsScreenController::kFigureLabels = {
    eng::TrMark("Deals played"),          eng::TrMark("Deals won"),
    eng::TrMark("Win rate"),              eng::TrMark("Best score"),
    eng::TrMark("Best time of a win"),    eng::TrMark("Average time of a win"),
    eng::TrMark("Current winning streak"), eng::TrMark("Longest winning streak")};

// These follow the cases of DailyFigureText in the same way, index for index.
const std::array<const char*, StatisticsScreenController::kDailyFigures>
    StatisticsScreenController::kDailyFigureNames = {"DailyToday",  "DailyScore",         "DailyTime",
                                                     "DailyStreak", "DailyLongestStreak", "DailyDaysWon"};
const std::array<const char*, StatisticsScreenController::kDailyFigures>
    StatisticsScreenController::kDailyFigureLabels = {
        eng::TrMark("Today's deal"),  eng::TrMark("Today's score"),      eng::TrMark("Today's time"),
        eng::TrMark("Days in a row"), eng::TrMark("Most days in a row"), eng::TrMark("Daily deals won")};

std::string StatisticsScreenController::DailyFigureText(const std::vector<progress::DailyResult>& days,
                                                        const progress::CalendarDate& today, int figure) {
  // Empty when the list holds no result for today; the first three figures all depend on it.
  const std::optional<progress::DailyResult> r = progress::DailyDeal::ResultOf(days, today);
  switch (figure) {
    // Three states: no result today, a win, or a result that is not a win yet. The score and time
    // below show a dash in the first and last of these, so a lost try's score stays hidden.
    case 0: return !r ? eng::Tr("Not played") : r->won ? eng::Tr("Won") : eng::Tr("Not won yet");
    case 1: return r && r->won ? std::to_string(r->score) : "\u2014";
    case 2: return r && r->won ? FormatTime(r->seconds) : "\u2014";
    case 3: return std::to_string(progress::DailyDeal::CurrentStreak(days, today));
    case 4:
      // The stored record and the one computed from the list can differ, and the larger is shown:
      // stored 12 with 5 in the list gives 12, stored 12 with 13 in the list gives 13.
      return std::to_string(std::max(progress::DailyDeal::StoredLongestStreak(), progress::DailyDeal::LongestStreak(days)));
    case 5: return std::to_string(std::count_if(days.begin(), days.end(), [](const auto& d) { return d.won; }));
    default: return {};
  }
}

std::string StatisticsScreenController::MonthName(const progress::CalendarDate& date) {
  static const char* const kMonths[12] = {
      eng::TrMark("January"), eng::TrMark("February"), eng::TrMark("March"),     eng::TrMark("April"),
      eng::TrMark("May"),     eng::TrMark("June"),     eng::TrMark("July"),      eng::TrMark("August"),
      eng::TrMark("September"), eng::TrMark("October"), eng::TrMark("November"), eng::TrMark("December")};
  // The clamp keeps a month outside 1 to 12 from indexing past the table: 0 reads as January, 13
  // as December.
  return fmt::format("{} {}", eng::Tr(kMonths[std::clamp(date.month, 1, 12) - 1]), date.year);
}

std::string StatisticsScreenController::FormatTime(int seconds) {
  // 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, written "1:02:05". Below an
  // hour the hours are dropped and the minutes are not padded: 65 gives "1:05".
  if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string StatisticsScreenController::FigureText(const progress::StatisticsFigures& f, int figure) {
  switch (figure) {
    case 0: return std::to_string(f.played);
    case 1: return std::to_string(f.won);
    // winRate is a fraction, rounded to a whole percent: 2 wins in 3 deals, about 0.667, shows
    // "67%". With nothing played there is no rate, so a dash is shown rather than 0%.
    case 2: return f.played > 0 ? fmt::format("{}%", int(std::lround(f.winRate * 100))) : "\u2014";
    // A win with a best score of 0 still shows "0"; the dash needs both no win and no score above
    // zero.
    case 3: return f.won > 0 || f.bestScore > 0 ? std::to_string(f.bestScore) : "\u2014";
    case 4: return f.bestTime ? FormatTime(*f.bestTime) : "\u2014";
    case 5: return f.averageTime ? FormatTime(*f.averageTime) : "\u2014";
    case 6: return std::to_string(f.currentStreak);
    case 7: return std::to_string(f.longestStreak);
    default: return {};
  }
}

std::string StatisticsScreenController::PageName(int page) {
  // Tested first because the daily page's number is one past the last world's and would otherwise
  // be named as a world.
  if (page == kDailyPage) return eng::Tr("Daily deal");
  return page <= 0 ? eng::Tr("All worlds") : eng::TrFormat("World {}", page);
}

void StatisticsScreenController::Start() {
  ScreenController::Start();
  GenericDialogController::ClearVisibleDialogs();
  eng::Time::SetTimeScale(1);
  // All of these have to be in place before ShowPage, which reads the members and loads nothing.
  // Today's date is taken once, so the figures, the streak and the calendar agree even if midnight
  // passes while the screen is open.
  history_ = progress::ResultHistory::Load();
  stored_ = progress::Statistics::ReadStored();
  days_ = progress::DailyDeal::Load();
  today_ = progress::DailyDeal::Today();
  ShowPage(pageToOpen);
  eng::Engine::Get().targetFrameRate = TARGET_FRAMERATE;
  ActivateButtonController();
}

void StatisticsScreenController::ShowPage(int newPage) {
  // Wraps in both directions. In C++ -1 % kPages is -1, so kPages is added to reach the last page,
  // and the second remainder brings values already in range back down. Going on from the last page
  // gives 0.
  page = ((newPage % kPages) + kPages) % kPages;
  const bool daily = page == kDailyPage;
  for (const auto& o : worldPanels)
    if (eng::GameObject* g = o.get()) g->SetActive(!daily);
  for (const auto& o : dailyPanels)
    if (eng::GameObject* g = o.get()) g->SetActive(daily);
  if (eng::TextMesh* t = pageName.get()) t->text = PageName(page);
  if (daily) {
    // Cleared so that figures() and DumpState don't go on reporting the world page shown before.
    figures_ = {};
    for (int i = 0; i < kDailyFigures; ++i)
      if (eng::TextMesh* t = dailyValues[size_t(i)].get()) t->text = DailyFigureText(days_, today_, i);
    if (eng::TextMesh* t = calendarTitle.get()) t->text = MonthName(today_);
    if (eng::MeshRenderer* r = calendar.get(); r && paintCalendar) r->material()->mainTexture = paintCalendar(today_, days_);
    // The notice belongs to the world pages, and the return below skips the code that would
    // otherwise set it.
    if (eng::GameObject* o = emptyText.get()) o->SetActive(false);
    if (refitTexts) refitTexts();
    return;
  }
  figures_ = progress::Statistics::Compute(history_, stored_, page);
  for (int i = 0; i < kFigures; ++i)
    if (eng::TextMesh* t = figureValues[size_t(i)].get()) t->text = FigureText(figures_, i);
  if (eng::GameObject* o = emptyText.get()) {
    o->SetActive(figures_.recent.empty());
    // Deals counted before results were kept have no bars to show.
    if (auto* t = o->GetComponent<eng::TextMesh>())
      t->text = figures_.played > 0 ? "Your next deals will show here" : "No deals played yet";
  }
  // Painted for an empty list too, which replaces the bars of the page before; paintChart
  // therefore has to accept no results.
  if (eng::MeshRenderer* r = chart.get(); r && paintChart) r->material()->mainTexture = paintChart(figures_.recent);
  if (refitTexts) refitTexts();
}

void StatisticsScreenController::GoBack() {
  const std::string to = returnSceneName;
  if (to == "TitleScene") eng::Engine::Get().LoadScene(to);
  else LoadingScreenController::GoThrough(to);
}

void StatisticsScreenController::Update() {
  // Names the SectionController version outright, so nothing that ScreenController might add to
  // Update runs here.
  ui::SectionController::Update();
  eng::Engine& e = eng::Engine::Get();
  // Going back is tested first and rules out the rebuild, so this chain asks for one scene at most
  // in a frame. A square window counts as landscape. While a dialog holds the rebuild off, the
  // shapes still differ, so the test succeeds on a later frame once the dialog is gone.
  if (BackKeyDown() || HomeKeyDown()) {
    GoBack();
  } else if ((e.display().height() > e.display().width()) != builtPortrait && !GenericDialogController::isDialogVisible) {
    // Built again for the new shape, once no dialog is up that the rebuild would take away.
    pageToOpen = page;
    e.LoadScene("StatisticsScene");
  }
}

// The arrows may ask for page -1 or kPages; ShowPage wraps them, so no range check is needed here.
void StatisticsScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "BackButton") GoBack();
  else if (name == "PreviousPageButton") ShowPage(page - 1);
  else if (name == "NextPageButton") ShowPage(page + 1);
}

std::string StatisticsScreenController::DumpState() const {
  nlohmann::json figures = nlohmann::json::object();
  // On the daily page figures_ is empty, so these come out as zeros and dashes.
  for (int i = 0; i < kFigures; ++i) figures[kFigureNames[size_t(i)]] = FigureText(figures_, i);
  nlohmann::json recent = nlohmann::json::array();
  for (const progress::DealResult& r : figures_.recent)
    recent.push_back({{"world", r.world}, {"won", r.won}, {"score", r.score}, {"seconds", r.seconds}});
  // Raw values stand beside the written ones: winRate stays a fraction, and a missing time becomes
  // JSON null where "figures" has a dash.
  nlohmann::json j = {{"page", page},
                      {"pageName", PageName(page)},
                      {"returnScene", returnSceneName},
                      {"figures", figures},
                      {"played", figures_.played},
                      {"won", figures_.won},
                      {"winRate", figures_.winRate},
                      {"bestScore", figures_.bestScore},
                      {"bestTime", figures_.bestTime ? nlohmann::json(*figures_.bestTime) : nlohmann::json()},
                      {"averageTime", figures_.averageTime ? nlohmann::json(*figures_.averageTime) : nlohmann::json()},
                      {"currentStreak", figures_.currentStreak},
                      {"longestStreak", figures_.longestStreak},
                      {"chart", recent},
                      {"historyLength", history_.size()}};
  nlohmann::json dailyFigures = nlohmann::json::object();
  for (int i = 0; i < kDailyFigures; ++i) dailyFigures[kDailyFigureNames[size_t(i)]] = DailyFigureText(days_, today_, i);
  nlohmann::json wonDays = nlohmann::json::array();
  // Year and month are both compared, since the bare day number pushed here would not tell this
  // month's 5th from last year's.
  for (const progress::DailyResult& d : days_)
    if (d.won && d.date.year == today_.year && d.date.month == today_.month) wonDays.push_back(d.date.day);
  j["daily"] = {{"today", today_.ToString()},
                {"figures", dailyFigures},
                {"month", MonthName(today_)},
                {"wonDays", wonDays},
                {"days", days_.size()}};
  return j.dump();
}

}  // namespace screens
