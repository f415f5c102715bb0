// "StatisticsScene": the player's figures, a page for every world together and
// one for each world, turned by the arrows beside the page's name, beside (on a
// tall window: above) a chart of the page's last results; and the daily deal's
// page, its figures beside a calendar of this month marking the days won.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "consent/label_fit.h"
#include "content/art/month_calendar_art.h"
#include "content/art/result_chart_art.h"
#include "content/art/ui_palette.h"
#include "content/screens/menu_kit.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "screens/statistics_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/rubber_button.h"

namespace content::screens {
namespace {

namespace pal = content::art::ui_palette;
using Controller = ::screens::StatisticsScreenController;

// Colours the heading and the titles of the chart and calendar panels; the other texts here take
// their colours from the palette.
constexpr eng::Color kGold{1, 0.88f, 0.55f, 1};

// A text kept inside its frame, anchored at one side.
consent::LabelFit* FittedText(eng::Engine& e, eng::GameObject* parent, const std::string& name, const std::string& text,
                              eng::Vec3 at, float height, float maxWidth, eng::Color color, bool bold,
                              eng::TextAnchor anchor) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  eng::TextMesh* t = AddText(o, text, height, color, bold);
  t->anchor = anchor;
  // The lines of a text line up on the side it is anchored at, so a right-anchored value stays
  // flush with the panel's right margin.
  t->alignment = anchor == eng::TextAnchor::MiddleLeft    ? eng::TextAlignment::Left
                 : anchor == eng::TextAnchor::MiddleRight ? eng::TextAlignment::Right
                                                          : eng::TextAlignment::Center;
  auto* fit = o->AddComponent<consent::LabelFit>();
  fit->maxWidth = maxWidth;
  // The height limit follows the asked text size: a text of 0.5 may take up to 0.65.
  fit->maxHeight = height * 1.3f;
  // Fitted once for the text given here. A text that is changed later has to be fitted again,
  // which is what refitTexts is for.
  fit->Fit();
  return fit;
}

}  // namespace

// Lays out both kinds of page at once, in panels of the same places and sizes, and hands the
// controller what it needs to fill and switch them: the value texts, the two pairs of panels, and
// the functions that paint the chart and the calendar. In each pick the first value is for a wide
// window, the second for a tall one.
void BuildStatisticsScreen(eng::Engine& engine) {
  using content::art::ui_art::Icon;
  AddCamera(engine);
  AddBackdrop(engine);
  AddPillarBox(engine);
  const Stage st = StageFor(engine);
  const float ppu = PixelsPerUnit(engine);
  eng::GameObject* controllerObject = engine.CreateObject("ScreenController");
  // This button and the two arrows are children of the screen's object, where the focus controller
  // added at the end collects them.
  auto* back = AddButton<ui::RubberButton>(engine, controllerObject, "BackButton", "", {st.left() + 0.9f, st.backY()},
                                           1.0f, 1.0f, Icon::Back);
  FittedText(engine, nullptr, "Heading", eng::Tr("Statistics"), {0, st.headingY(), 0}, 0.7f, st.width - 4, kGold, true,
             eng::TextAnchor::MiddleCenter);

  // The page chooser.
  const float chooserY = st.pick(2.85f, st.headingY() - 1.1f);
  // The arrows stand 2.3 either side of the middle and are 0.85 wide, so their inner edges are at
  // 1.875. The page name may be 3.3 wide, reaching 1.65, which leaves 0.225 free on each side.
  auto* previous = AddButton<ui::RubberButton>(engine, controllerObject, "PreviousPageButton", "", {-2.3f, chooserY},
                                               0.85f, 0.85f, Icon::Previous);
  auto* next = AddButton<ui::RubberButton>(engine, controllerObject, "NextPageButton", "", {2.3f, chooserY}, 0.85f,
                                           0.85f, Icon::Next);
  // The texts refitTexts fits again. The page name has to be the first one added, because pageName
  // is taken from the front of this list further down.
  std::vector<consent::LabelFit*> changing;
  changing.push_back(FittedText(engine, nullptr, "PageName", Controller::PageName(0), {0, chooserY, 0}, 0.5f, 3.3f,
                                pal::kInk, true, eng::TextAnchor::MiddleCenter));
  RightOf(previous, next);
  Below(back, previous);
  // Two extra one-way steps: up from the next arrow also leads to the back button, and right from
  // the back button leads to the previous arrow.
  next->tabbingUp.emplace_back(back);
  back->tabbingRight.emplace_back(previous);

  // The figures: a label at the left of each row, its value at the right.
  const float panelTop = chooserY - 0.55f;
  const float figuresW = st.pick(7.0f, st.width - 0.6f), rowStep = st.pick(0.74f, 0.62f);
  // The rows plus a margin of 0.25 above and below them, the same 0.25 that addFigureRows starts
  // from.
  const float figuresH = rowStep * Controller::kFigures + 0.5f;
  // On a wide window the figures span -7.65 to -0.65 and the chart 0.05 to 7.85, side by side with
  // a gap of 0.7. On a tall one both are centred.
  const float figuresX = st.pick(-4.15f, 0.0f);
  eng::GameObject* figures =
      AddPanel(engine, nullptr, "FiguresPanel", {figuresX, panelTop - figuresH / 2, 0.3f}, figuresW, figuresH);
  // Added before the rows, since addFigureRows stores the value texts in its arrays.
  auto* controller = controllerObject->AddComponent<Controller>();
  const float textSize = st.pick(0.36f, 0.32f), margin = 0.35f;
  // A panel's rows of figures: a label on the left, its value on the right, each
  // fitted to its share of the panel's width.
  auto addFigureRows = [&](eng::GameObject* panel, const auto& names, const auto& labels, float step,
                           float labelShare, float valueShare, auto& values) {
    // Names, labels and values run in parallel: entry i of each belongs to the same row, so a
    // figure added to one needs its place in the others.
    for (size_t i = 0; i < names.size(); ++i) {
      // Counts down from the panel's top edge: with a step of 0.74 the first row's middle is 0.25
      // + 0.37 = 0.62 below it. The height and width used are those of the figures panel, so a
      // panel passed in must have that size.
      const float y = figuresH / 2 - 0.25f - step * (float(i) + 0.5f);
      const std::string name = names[i];
      FittedText(engine, panel, fmt::format("{}Label", name), eng::Tr(labels[i]), {-figuresW / 2 + margin, y, -0.1f},
                 textSize, figuresW * labelShare, pal::kInk, false, eng::TextAnchor::MiddleLeft);
      // A dash holds the place until a figure is written. The object carries the bare name, its
      // label the name with "Label" after it.
      consent::LabelFit* value = FittedText(engine, panel, name, "-", {figuresW / 2 - margin, y, -0.1f},
                                            textSize * 1.1f, figuresW * valueShare, pal::kFocus, true,
                                            eng::TextAnchor::MiddleRight);
      changing.push_back(value);
      values[i] = value->gameObject()->GetComponent<eng::TextMesh>();
    }
  };
  addFigureRows(figures, Controller::kFigureNames, Controller::kFigureLabels, rowStep, 0.68f, 0.26f,
                controller->figureValues);

  // The chart of the last results, under its title.
  const float chartW = st.pick(7.8f, st.width - 0.6f);
  // On a tall window the chart starts 0.3 under the figures and takes the height left down to 0.3
  // above the stage's bottom; on a wide one it matches the figures panel.
  const float chartTop = st.pick(panelTop, panelTop - figuresH - 0.3f);
  const float chartH = st.pick(figuresH, chartTop - (st.bottom() + 0.3f));
  const float chartX = st.pick(3.95f, 0.0f);
  eng::GameObject* chartPanel =
      AddPanel(engine, nullptr, "ChartPanel", {chartX, chartTop - chartH / 2, 0.3f}, chartW, chartH);
  const std::string chartTitle = eng::TrFormat("Last {} deals", progress::Statistics::kChartResults);
  FittedText(engine, chartPanel, "ChartTitle", chartTitle, {0, chartH / 2 - 0.4f, -0.1f}, 0.36f, chartW - 0.8f, kGold,
             true, eng::TextAnchor::MiddleCenter);
  // With its middle moved down by 0.35, the plot begins 0.8 below the panel's top, clear of the
  // title, and ends 0.1 above the panel's bottom.
  const float plotW = chartW - 0.4f, plotH = chartH - 0.9f;
  eng::GameObject* plot = engine.CreateObject("ResultChart", chartPanel);
  plot->transform().SetLocalPosition({0, -0.35f, -0.1f});
  eng::MeshRenderer* plotRenderer = AddQuad(plot, plotW, plotH, content::art::ui_art::WhiteTexture(engine));
  // Placed at -0.2, in front of the plot at -0.1, so that the plot does not cover it.
  consent::LabelFit* empty = FittedText(engine, chartPanel, "EmptyText", eng::Tr("No deals played yet"),
                                        {0, 0, -0.2f}, 0.45f, chartW - 1, pal::kInk, true,
                                        eng::TextAnchor::MiddleCenter);
  changing.push_back(empty);

  // The daily deal's page: its figures where the worlds' are, and the month's
  // calendar where the chart is.
  const float dailyStep = (figuresH - 0.5f) / Controller::kDailyFigures;
  eng::GameObject* dailyPanel =
      AddPanel(engine, nullptr, "DailyPanel", {figuresX, panelTop - figuresH / 2, 0.3f}, figuresW, figuresH);
  // Daily values get a larger share of the width than the worlds' values: 0.38 of a 7.0 panel is
  // 2.66, against 1.82.
  addFigureRows(dailyPanel, Controller::kDailyFigureNames, Controller::kDailyFigureLabels, dailyStep, 0.55f, 0.38f,
                controller->dailyValues);
  eng::GameObject* calendarPanel =
      AddPanel(engine, nullptr, "CalendarPanel", {chartX, chartTop - chartH / 2, 0.3f}, chartW, chartH);
  consent::LabelFit* month = FittedText(engine, calendarPanel, "CalendarTitle", "", {0, chartH / 2 - 0.4f, -0.1f},
                                        0.36f, chartW - 0.8f, kGold, true, eng::TextAnchor::MiddleCenter);
  changing.push_back(month);
  // The calendar keeps the shape of its seven columns and at most six weeks.
  const float calW = std::min(plotW, plotH * 1.35f), calH = std::min(plotH, plotW / 1.05f);
  eng::GameObject* days = engine.CreateObject("MonthCalendar", calendarPanel);
  days->transform().SetLocalPosition({0, -0.35f, -0.1f});
  eng::MeshRenderer* calendarRenderer = AddQuad(days, calW, calH, content::art::ui_art::WhiteTexture(engine));
  // The daily pair starts hidden, so the screen opens on the worlds' panels, in step with the
  // PageName(0) shown above.
  dailyPanel->SetActive(false);
  calendarPanel->SetActive(false);
  controller->worldPanels = {eng::Ref<eng::GameObject>(figures), eng::Ref<eng::GameObject>(chartPanel)};
  controller->dailyPanels = {eng::Ref<eng::GameObject>(dailyPanel), eng::Ref<eng::GameObject>(calendarPanel)};
  controller->calendarTitle = month->gameObject()->GetComponent<eng::TextMesh>();
  controller->calendar = calendarRenderer;
  const int calPxW = int(calW * ppu), calPxH = int(calH * ppu);
  // The controller keeps this function after the builder has returned, so the sizes are captured
  // by value; only the engine is held by reference and must outlive it.
  controller->paintCalendar = [&engine, calPxW, calPxH](const progress::CalendarDate& today,
                                                         const std::vector<progress::DailyResult>& results) {
    content::art::CalendarMonth m;
    m.year = today.year;
    m.month = today.month;
    m.days = progress::CalendarDate::DaysInMonth(today.year, today.month);
    m.firstWeekday = progress::CalendarDate{today.year, today.month, 1}.Weekday();
    m.today = today.day;
    // Monday first, as the calendar is laid out.
    m.weekdayInitials = content::art::WeekdayInitials(eng::Tr("M T W T F S S"));
    for (const progress::DailyResult& r : results) {
      // The year is compared too, or the same month of an earlier year would be marked.
      if (r.date.year != today.year || r.date.month != today.month) continue;
      (r.won ? m.won : m.playedOnly).push_back(r.date.day);
    }
    return content::art::MonthCalendarTexture(engine, m, calPxW, calPxH);
  };

  controller->pageName = changing.front()->gameObject()->GetComponent<eng::TextMesh>();
  controller->emptyText = empty->gameObject();
  controller->chart = plotRenderer;
  const int plotPxW = int(plotW * ppu), plotPxH = int(plotH * ppu);
  // The chart's full number of results is passed along even when fewer deals have been played.
  controller->paintChart = [&engine, plotPxW, plotPxH](const std::vector<progress::DealResult>& results) {
    std::vector<content::art::ChartBar> bars;
    for (const progress::DealResult& r : results) bars.push_back({r.won, r.score});
    return content::art::ResultChartTexture(engine, bars, int(progress::Statistics::kChartResults), plotPxW, plotPxH);
  };
  // The list itself is local, so the function keeps its own copy as Refs and passes over a text
  // that is gone.
  std::vector<eng::Ref<consent::LabelFit>> fits(changing.begin(), changing.end());
  controller->refitTexts = [fits] {
    for (const auto& f : fits)
      if (consent::LabelFit* fit = f.get()) fit->Fit();
  };

  controllerObject->AddComponent<ui::ButtonController>();
  controller->activeButton = next;
  // The picks above were settled for this window shape; the controller is told which one it was.
  controller->builtPortrait = st.portrait;
  controller->shouldHandlePause = true;  // the ad rules for minimising and restoring
}

}  // namespace content::screens
