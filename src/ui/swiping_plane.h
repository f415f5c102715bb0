#pragma once
// A plane that pages horizontally: a drag moves it (past a small dead zone), and
// the release snaps it to the nearest page, turning one page for a drag longer
// than an eighth of the screen. Arrow keys and the stick page too (one page per
// push), up and down move the focus between the page and the back button, and
// the confirm key clicks whichever has it. Its own "PreviousButton" and
// "NextButton" turn the pages and show only where there is a page to go to.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/pass_through_plane.h"

namespace eng {
class GameObject;
}

namespace ui {

class GenericButton;
class PageContainer;

class SwipingPlane : public PassThroughPlane {
 public:
  float previousXAxisValue = 0;
  float previousYAxisValue = 0;
  eng::Ref<GenericButton> backButton;
  bool isPageNavActive = false;
  int currentPageIndex = 0;
  float mousePosDiff = 0;
  eng::Ref<eng::GameObject> currentTarget;
  std::vector<eng::Ref<PageContainer>> pageContainerArrayList;
  eng::Vec3 v3StartPos, v3LastPos, v3Delta;
  float fStartTime = 0;
  eng::Vec3 topLeftPosition, topRightPosition;
  float halfScreenDistance = 0;
  bool bTranslating = false;
  eng::Ref<GenericButton> previousButton;
  eng::Ref<GenericButton> nextButton;
  // Off on screens whose focus controller owns the arrow keys (the world selection
  // moves its focus over the world buttons and pages with its paging buttons).
  bool handlesNonTouchInput = true;

  void Awake() override;
  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void Update() override;
  void HandleButtonClick(GenericButton* button) override;
  std::string DumpState() const override;

  void FocusToPageNumber(int pageNumber, float tweenDuration, bool shouldTween);
  void focusToPage(eng::GameObject* target, float tweenDuration, bool shouldTween);
  // -1 for none; the number after "Page" in the name, 0 when that is not a number.
  static int GetPageNumberFromPage(const eng::GameObject* container);
  void onDoneFocusing();
  void HandleNonTouchInput();

 private:
  void PlayNavSound() const;
};

// The world selection's paging plane.
class WorldSelectSwipingPlane : public SwipingPlane {};

}  // namespace ui
