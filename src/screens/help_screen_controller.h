#pragma once
// The help screen: paged help on how to play, with the privacy-policy and consent
// buttons. Its pages show their "TV" or "NonTV" parts by the kind of device.
#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class HelpScreenController : public ScreenController {
 public:
  eng::Ref<eng::GameObject> thanksDialog;

  void Awake() override;
  void Start() override;
  void Update() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  void OnGDPRChanged(const std::string& choice) override;
};

}  // namespace screens
