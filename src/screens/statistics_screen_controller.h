#pragma once
// The statistics screen: the player's figures for every world together and for
// each world, a page at a time (the arrows beside the page's name go round them),
// over a chart of the page's last results. Back (the button, Escape, controller B,
// Home) returns to the screen that opened it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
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

  static constexpr int kPages = 1 + progress::ResultHistory::kWorlds;
  // The figures shown, in order, and the names of their value objects.
  static constexpr int kFigures = 8;
  static const std::array<const char*, kFigures> kFigureNames;
  static const std::array<const char*, kFigures> kFigureLabels;
  // A figure as the screen writes it.
  static std::string FigureText(const progress::StatisticsFigures& f, int figure);
  static std::string PageName(int page);
  static std::string FormatTime(int seconds);

  // Set by the screen's builder.
  std::array<eng::Ref<eng::TextMesh>, kFigures> figureValues;
  eng::Ref<eng::TextMesh> pageName;
  eng::Ref<eng::GameObject> emptyText;
  eng::Ref<eng::MeshRenderer> chart;
  // Draws the chart of these results (the content's art).
  std::function<eng::TexturePtr(const std::vector<progress::DealResult>&)> paintChart;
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
};

}  // namespace screens
