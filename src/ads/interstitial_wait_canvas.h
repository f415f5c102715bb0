#pragma once
// The "please wait" overlay shown just before an interstitial. One per process;
// it survives screen loads and starts hidden.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class UIText;
}  // namespace eng

namespace ads {

class InterstitialWaitCanvas : public eng::Component {
 public:
  static eng::Ref<InterstitialWaitCanvas> _instance;
  static void ResetClassState();

  // Plain and rich labels; any of them may be unassigned. (Our canvas has one kind
  // of label, so both slots hold UIText.)
  eng::Ref<eng::UIText> messageTextField;
  eng::Ref<eng::UIText> waitMessageTextField;
  eng::Ref<eng::UIText> messageTextFieldTMP;
  eng::Ref<eng::UIText> waitMessageTextFieldTMP;
  eng::Ref<eng::GameObject> panel;

  void Awake() override;
  void OnDestroy() override;
  std::string DumpState() const override;

  void Show();
  void Hide();
  void ShowPanel();
  void HidePanel();
  void SetMessage(const std::string& myText);
  void SetWaitMessage(const std::string& myText);
};

}  // namespace ads
