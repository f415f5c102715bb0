#pragma once
// A plane that pages horizontally: a drag moves it (past a small dead zone), and
// the release snaps it to the nearest page, turning one page for a drag longer
// than an eighth of the screen. Arrow keys and the stick page too (one page per
// push), up and down move the focus round the page, the page's own buttons and
// the back button (left and right step between the page's buttons before they
// turn the page), and the confirm key clicks whichever has it. A shown dialog
// takes the keys: nothing pages or moves under it. Its own "PreviousButton" and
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
  // The button of the current page that has the focus; none when the page itself
  // (or the back button) has it.
  eng::Ref<GenericButton> focusedPageButton;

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
  // The button the keys would press now: the back button, a button of the page,
  // or the page's own button; null when there is none.
  GenericButton* FocusedButton() const;
  // The usable buttons the current page holds directly, in child order.
  std::vector<GenericButton*> PageButtons() const;

 private:
  // The rings taken off for a dialog over the pages; they come back once it has gone.
  std::vector<eng::Ref<GenericButton>> ringsHiddenByDialog_;
  void HideRingsUnderDialog();
  void RestoreRingsAfterDialog();
  void PlayNavSound() const;
  // Up (-1) or down (+1) round the page, its buttons and the back button.
  void StepVertically(int direction);
  void FocusPageButton(GenericButton* button);
};

// The world selection's paging plane.
class WorldSelectSwipingPlane : public SwipingPlane {};

}  // namespace ui
