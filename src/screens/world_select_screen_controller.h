#pragma once
// The world selection: forty world buttons on a paging plane, ten to a page. It
// opens on the page of the last world played, applies the rule that unlocks the
// next world, and pages with its paging buttons (focusing a world button of the
// new page) as well as by swiping.
#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace ui {
class SwipingPlane;
}

namespace screens {

class WorldSelectScreenController : public ScreenController {
 public:
  static constexpr float kPageSeconds = 0.75f;

  eng::Ref<ui::SwipingPlane> swipingPlane;
  int activePageNumber = 1;
  eng::Ref<eng::GameObject> cantPlayLevelDialog;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  void GotoPage(int pageNumber);

 private:
  // The focus moved by keys or stick to a world on another page: that page comes in.
  void FollowFocus();
  eng::Ref<ui::GenericButton> lastFocused_;
};

}  // namespace screens
