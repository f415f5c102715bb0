#pragma once
// What the house network puts on screen: the full-screen card of an interstitial,
// rewarded or app-open ad, and the banner strip. Both are engine objects that
// survive screen loads; their pictures come from the templates "HouseAdCreative"
// and "HouseAdBannerCreative" when the game registers them (a plain card otherwise).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Engine;
class GameObject;
class RectTransform;
class UIText;
}  // namespace eng

namespace platform {

class HouseAdCard : public eng::Component {
 public:
  // Builds the card over everything; `variant` picks the picture.
  static HouseAdCard* Create(eng::Engine& engine, const std::string& format, int variant, double countdownSeconds);

  void SetRemaining(double seconds);
  bool closable() const { return remaining_ <= 0; }
  // Window pixels of the close control (bottom-left origin).
  bool CloseContains(float x, float y) const;
  std::string DumpState() const override;

  std::string format;
  int variant = 0;

 private:
  double remaining_ = 0;
  eng::Ref<eng::UIText> closeText_;
  eng::Ref<eng::RectTransform> closeRect_;
};

class HouseBannerStrip : public eng::Component {
 public:
  static HouseBannerStrip* Create(eng::Engine& engine, bool top, int variant);
  std::string DumpState() const override;
  bool top = false;
};

}  // namespace platform
