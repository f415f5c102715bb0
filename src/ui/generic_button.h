#pragma once
// The base of every pressable control: a component on an object with a collider.
// It does not act by itself; it reports to its handler (normally the screen's or
// dialog's controller), which tells buttons apart by their objects' names.
//
// Pointer: a press shows the "DownState" child; a release over the button reports
// the click 0.01 s later (at once while the game is paused). A release away from
// the button, after the pointer dragged off it, cancels the press. Keyboard and
// controller: the focus system highlights the focused button ("Highlighter" child)
// and calls HandleKeyDownFromNonTouch on confirm. Buttons on a draggable plane
// forward their pointer steps to it and report no pointer clicks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class AudioClip;
class Camera;
class GameObject;
}  // namespace eng

namespace ui {

class IButtonHandler;
class PassThroughPlane;

class GenericButton : public eng::Component {
 public:
  // Click validity limits (strict comparisons).
  static constexpr float kMaxClickWorldDistance = 0.5f;
  static constexpr float kMaxQuickClickSeconds = 0.5f;
  static constexpr float kMaxDragWorldDistance = 50;
  static constexpr float kMaxClickPixelDistance = 20;
  static constexpr float kMaxSlowClickSeconds = 3;
  static constexpr float kClickDelaySeconds = 0.01f;
  static constexpr float kDownStateHoldSeconds = 0.1f;

  eng::Ref<IButtonHandler> mButtonHandler;
  std::string mLabel;
  eng::Vec3 mClickWorldPosition;
  eng::Vec2 mClickScreenPosition;
  eng::Plane mHitPlane;
  bool mIsClicked = false;
  eng::Ref<PassThroughPlane> mContainerPlane;
  float mMouseDownTime = 0;
  float mDragMaxDistance = 0;
  bool isEnabled = true;
  eng::Ref<eng::GameObject> highlighter;
  eng::Ref<eng::GameObject> downStateLayer;
  std::vector<eng::Ref<GenericButton>> tabbingLeft, tabbingRight, tabbingUp, tabbingDown;
  std::shared_ptr<eng::AudioClip> clickSound;
  bool isMouseDown = false;

  void Awake() override;
  // A button shown again after the player took to touch or the pointer drops a
  // highlight it was given before (a dialog's, while it waited hidden).
  void OnEnable() override;
  void Start() override;
  virtual void Highlight();
  virtual void Unhighlight();
  // Press and drag steps.
  void OnPointerDown() override;
  void OnPointerDrag() override;
  virtual bool IsValidClick();
  virtual void SetActive(bool bActive);
  void Update() override {}
  virtual void HandleKeyDownFromNonTouch();
  virtual bool HandleTabbingLeft();
  virtual bool HandleTabbingRight();
  virtual bool HandleTabbingUp();
  virtual bool HandleTabbingDown();
  // The release step, run when the pointer is let go over the button.
  virtual void OnRelease();
  // Leave step.
  void OnPointerExit() override;

  // The engine's release, delivered wherever the pointer is: over the button it
  // runs OnRelease, elsewhere it cancels the press.
  void OnPointerUp() final;

  void SetText(const std::string& text);
  void ShowDownState();
  void HideDownState();
  void InvokeClickHandler();
  void Enable(bool shouldEnable);
  bool IsEnabled() const { return isEnabled; }
  bool IsHighlighted() const;
  std::string DumpState() const override;

 protected:
  // Where the pointer ray meets the hit plane; zero when it misses.
  eng::Vec3 HitPoint() const;
  // A press that ends away from the button: nothing is reported.
  void CancelPress();
  // The shared button-click clip of the sound-effect manager.
  static void PlaySharedClickSound();
  static void PlayClip(const std::shared_ptr<eng::AudioClip>& clip);

 private:
  eng::Ref<eng::GameObject> disabledState_;
};

}  // namespace ui
