/*
 * Turns pointer presses and confirm keys into clicks reported to a button handler. A press records
 * where and when it began, drags track how far it strayed, and a release over the same object
 * leads to InvokeClickHandler, which judges the press and calls the handler. Keys skip all that
 * and reach the handler directly. A button with a PassThroughPlane passes its presses on to the
 * plane, and its pointer clicks then do not go to the handler from here.
 */
#include "ui/generic_button.h"

#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "layout/util.h"
#include "ui/button_handler.h"
#include "ui/pass_through_plane.h"
#include "ui/ui_camera.h"

namespace ui {

namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void GenericButton::Awake() {
  highlighter = gameObject()->FindChild("Highlighter");
  downStateLayer = gameObject()->FindChild("DownState");
  disabledState_ = gameObject()->FindChild("DisabledState");
  Unhighlight();
  HideDownState();
  // The scene may have disabled the button before it woke.
  Show(disabledState_, !isEnabled);
}

void GenericButton::OnEnable() {
  // A button that was inactive when touch mode began was skipped by UnhighlightAll, so a ring left
  // on is cleared as the button appears.
  if (layout::Util::isTouchDetected) Show(highlighter, false);
}

void GenericButton::Start() {
  // The plane stays where the button stood at Start; moving the button along z later leaves
  // HitPoint measuring at the old depth.
  mHitPlane = eng::Plane({0, 0, 1}, transform().position());
  if (!mLabel.empty()) SetText(mLabel);
  if (!mButtonHandler)
    if (eng::GameObject* sc = eng::Engine::Get().Find("ScreenController"))
      mButtonHandler = sc->GetComponent<IButtonHandler>();
}

void GenericButton::Highlight() { Show(highlighter, true); }
void GenericButton::Unhighlight() { Show(highlighter, false); }
void GenericButton::ShowDownState() { Show(downStateLayer, true); }
void GenericButton::HideDownState() { Show(downStateLayer, false); }

bool GenericButton::IsHighlighted() const {
  eng::GameObject* h = highlighter.get();
  return h && h->activeSelf();
}

void GenericButton::SetText(const std::string& text) {
  mLabel = text;
  if (eng::GameObject* t = gameObject()->FindChild("Text"))
    if (auto* mesh = t->GetComponent<eng::TextMesh>()) mesh->text = text;
}

void GenericButton::Enable(bool shouldEnable) {
  isEnabled = shouldEnable;
  // Enable can run before Awake has found the layer, so it is looked up here when still unset.
  if (!disabledState_) disabledState_ = gameObject()->FindChild("DisabledState");
  Show(disabledState_, !shouldEnable);
}

void GenericButton::SetActive(bool bActive) { gameObject()->SetActive(bActive); }

eng::Vec3 GenericButton::HitPoint() const {
  eng::Camera* cam = ui::CameraShowing(gameObject());
  // Without a camera or a plane hit, callers get a default Vec3 and cannot tell it from a real
  // point.
  if (!cam) return {};
  eng::Vec2 p = eng::InputQuery::mousePosition();
  eng::Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
  float enter = 0;
  if (!mHitPlane.Raycast(ray, enter)) return {};
  return ray.GetPoint(enter);
}

void GenericButton::OnPointerDown() {
  if (isMouseDown) return;
  mIsClicked = false;
  isMouseDown = true;
  mClickWorldPosition = HitPoint();
  mClickScreenPosition = eng::InputQuery::mousePosition();
  mDragMaxDistance = 0;
  mMouseDownTime = eng::Time::time();
  if (PassThroughPlane* plane = mContainerPlane.get()) {
    plane->MouseDownFromButton();
  } else {
    ShowDownState();
  }
}

void GenericButton::OnPointerDrag() {
  float d = (HitPoint() - mClickWorldPosition).Length();
  // Keeps the furthest stray, so dragging away and back does not pass as a quick click.
  if (d > mDragMaxDistance) mDragMaxDistance = d;
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseDragFromButton();
}

void GenericButton::OnPointerUp() {
  if (eng::Engine::Get().pointer().underPointer() == gameObject()) {
    OnRelease();
  } else {
    CancelPress();
  }
}

void GenericButton::CancelPress() {
  isMouseDown = false;
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  HideDownState();
}

void GenericButton::OnRelease() {
  isMouseDown = false;
  if (eng::Time::timeScale() == 0) {
    InvokeClickHandler();
    return;
  }
  // Two releases within the delay lead to one handler call, timed from the later one.
  CancelInvoke("InvokeClickHandler");
  Invoke("InvokeClickHandler", kClickDelaySeconds, [this] { InvokeClickHandler(); });
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  HideDownState();
}

void GenericButton::InvokeClickHandler() {
  isMouseDown = false;
  // A pointer click puts the focus system into touch mode.
  layout::Util::SetTouchDetected(true);
  // Stored before the handler runs so that it can be read there; a false result does not stop the
  // call.
  mIsClicked = IsValidClick();
  if (IButtonHandler* h = mButtonHandler.get(); h && !mContainerPlane) h->HandleButtonClick(this);
  Invoke("HideDownState", kDownStateHoldSeconds, [this] { HideDownState(); });
}

void GenericButton::OnPointerExit() {
  isMouseDown = false;
  HideDownState();
}

bool GenericButton::IsValidClick() {
  // Runs from InvokeClickHandler, so after an ordinary release the elapsed time includes
  // kClickDelaySeconds, and the pointer is read where it is by then.
  const float t = eng::Time::time() - mMouseDownTime;
  const float world = (HitPoint() - mClickWorldPosition).Length();
  if (world < kMaxClickWorldDistance && t < kMaxQuickClickSeconds && mDragMaxDistance < kMaxDragWorldDistance)
    return true;
  // A press that fails the first test gets a second one in screen pixels, which ignores the
  // furthest drag.
  const float pixels = (eng::InputQuery::mousePosition() - mClickScreenPosition).Length();
  return pixels < kMaxClickPixelDistance && t < kMaxSlowClickSeconds;
}

// Neither the click delay nor the validity test applies, and unlike a pointer click this reaches
// the handler even with a container plane.
void GenericButton::HandleKeyDownFromNonTouch() {
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonClick(this);
}

// False, also when there is no handler, lets ButtonController move the focus along the neighbour
// lists.
bool GenericButton::HandleTabbingLeft() {
  IButtonHandler* h = mButtonHandler.get();
  return h && h->HandleTabbingLeft(this);
}
bool GenericButton::HandleTabbingRight() {
  IButtonHandler* h = mButtonHandler.get();
  return h && h->HandleTabbingRight(this);
}
bool GenericButton::HandleTabbingUp() {
  IButtonHandler* h = mButtonHandler.get();
  return h && h->HandleTabbingUp(this);
}
bool GenericButton::HandleTabbingDown() {
  IButtonHandler* h = mButtonHandler.get();
  return h && h->HandleTabbingDown(this);
}

void GenericButton::PlayClip(const std::shared_ptr<eng::AudioClip>& clip) {
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance(); s && clip) s->Play(clip);
}

void GenericButton::PlaySharedClickSound() {
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) PlayClip(s->buttonClickSound);
}

std::string GenericButton::DumpState() const {
  nlohmann::json j;
  j["enabled"] = isEnabled;
  j["highlighted"] = IsHighlighted();
  j["pressed"] = isMouseDown;
  if (!mLabel.empty()) j["label"] = mLabel;
  return j.dump();
}

}  // namespace ui
