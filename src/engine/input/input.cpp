/*
 * Turns queued device events into per-frame state for keys, mouse, touches and axes. The Queue
 * calls check codes and reject non-finite numbers, so the Apply methods index their arrays without
 * checks. BeginFrame clears the last frame's changes, then applies events in order until one is
 * refused, for instance because it would change the same key twice in a frame; that event and
 * those behind it stay queued. The primary touch also drives the mouse position and button 0, so
 * code that reads only the mouse works with a finger. The reading calls look at this state and not
 * at the queue.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// A stuck producer must not grow the queue without end.
constexpr size_t kMaxQueued = 4096;

// The order must match AxisId: AxisIndex returns a position in this table, which is used as an
// index into deviceAxis_.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "JoystickXAxis", "JoystickYAxis"};

int Idx(Key k) { return static_cast<int>(k); }

float DeadZone(float v) { return std::fabs(v) < Input::kStickDeadZone ? 0.0f : v; }

}  // namespace

// ---------------------------------------------------------------- feeding

void Input::Queue(const Event& e) {
  // When full, the newest event is lost and the waiting ones keep their order. The warning comes
  // once, and again only after BeginFrame has found the queue below half, 2048 events.
  if (queue_.size() >= kMaxQueued) {
    if (!overflowWarned_) log::Warn("Input: more than {} events waiting; dropping new ones", kMaxQueued);
    overflowWarned_ = true;
    return;
  }
  queue_.push_back(e);
}

void Input::QueueKey(Key key, bool down) {
  int k = Idx(key);
  // Index 0 stands for no key, so it is refused along with values past the end.
  if (k <= 0 || k >= kKeyCount) {
    log::Warn("Input::QueueKey: not a key ({})", k);
    return;
  }
  Queue(Event::Of(Kind::Key, k, down));
}

void Input::QueueMouseMove(Vec2 px) {
  if (!std::isfinite(px.x) || !std::isfinite(px.y)) {
    log::Warn("Input::QueueMouseMove: position is not a number");
    return;
  }
  Event e = Event::Of(Kind::MouseMove);
  e.pos = px;
  Queue(e);
}

void Input::QueueMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    log::Warn("Input::QueueMouseButton: no mouse button {}", button);
    return;
  }
  Queue(Event::Of(Kind::MouseButton, button, down));
}

void Input::QueueTouch(int id, Vec2 px, TouchPhase phase) {
  if (!std::isfinite(px.x) || !std::isfinite(px.y)) {
    log::Warn("Input::QueueTouch: position is not a number");
    return;
  }
  Event e = Event::Of(Kind::Touch, id);
  e.pos = px;
  e.phase = phase;
  Queue(e);
}

void Input::QueueAxis(std::string_view name, float value) {
  int a = AxisIndex(name);
  if (a < 0) return;
  if (!std::isfinite(value)) {
    log::Warn("Input::QueueAxis: value for \"{}\" is not a number", name);
    return;
  }
  Event e = Event::Of(Kind::Axis, a);
  // Clamping is sound only because NaN was turned away above.
  e.value = std::clamp(value, -1.0f, 1.0f);
  Queue(e);
}

void Input::QueuePadButton(PadButton button, bool down) {
  // The d-pad is queued as its own kind of event because it is read as an axis; other buttons
  // become keys and share the key path.
  switch (button) {
    case PadButton::DpadUp: Queue(Event::Of(Kind::Dpad, DpadUp, down)); return;
    case PadButton::DpadDown: Queue(Event::Of(Kind::Dpad, DpadDown, down)); return;
    case PadButton::DpadLeft: Queue(Event::Of(Kind::Dpad, DpadLeft, down)); return;
    case PadButton::DpadRight: Queue(Event::Of(Kind::Dpad, DpadRight, down)); return;
    case PadButton::Guide: return;  // belongs to the system, not the game
    default: break;
  }
  Key k = JoystickButton(static_cast<int>(button));
  if (k == Key::None) {
    log::Warn("Input::QueuePadButton: no pad button {}", static_cast<int>(button));
    return;
  }
  QueueKey(k, down);
}

void Input::QueueReleaseAll() { Queue(Event::Of(Kind::ReleaseAll)); }

// ---------------------------------------------------------------- frame

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  dpadChanged_.fill(false);
  // Ended touches stay listed for the whole frame in which they ended, so that readers can see the
  // end, and go only now.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // A finger that sends no event this frame must read as resting, so phase and movement start
  // afresh before the queue is applied.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  touchChanged_.clear();
  primaryEndedThisFrame_ = false;

  while (!queue_.empty()) {
    // A refused event stays at the front. Skipping it to apply later ones would put a release and
    // the next press in the wrong order.
    if (!Apply(queue_.front())) break;
    queue_.pop_front();
  }
  if (queue_.size() < kMaxQueued / 2) overflowWarned_ = false;
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::Key: return ApplyKey(e.code, e.down);
    case Kind::MouseMove:
      mouse_ = e.pos;
      mouseSeen_ = true;
      pointerIsTouch_ = false;
      return true;
    case Kind::MouseButton:
      if (!ApplyMouseButton(e.code, e.down)) return false;
      mouseSeen_ = true;
      pointerIsTouch_ = false;
      return true;
    case Kind::Touch: return ApplyTouch(e);
    case Kind::Axis:
      // Pad axes snap to -1, 0 or 1: 0.7 gives 1, while exactly 0.5 still gives 0. Sticks keep
      // their value, and the dead zone is applied on reading.
      if (e.code == AxisPadX || e.code == AxisPadY)
        deviceAxis_[size_t(e.code)] = e.value > 0.5f ? 1.0f : e.value < -0.5f ? -1.0f : 0.0f;
      else
        deviceAxis_[size_t(e.code)] = e.value;
      return true;
    case Kind::Dpad: {
      size_t d = size_t(e.code);
      // No change is accepted before the once-per-frame test, so a repeated report does not hold
      // up the queue.
      if (dpadHeld_[d] == e.down) return true;
      if (dpadChanged_[d]) return false;
      dpadHeld_[d] = e.down;
      dpadChanged_[d] = true;
      return true;
    }
    case Kind::ReleaseAll: return ApplyReleaseAll();
  }
  return true;
}

bool Input::ApplyKey(int k, bool down) {
  size_t i = size_t(k);
  if (held_[i] == down) return true;  // key repeat, or a release we never saw pressed
  // This key has already changed in this frame. With down, up, down queued at once, the three
  // changes land in three successive frames.
  if (down_[i] || up_[i]) return false;
  held_[i] = down;
  (down ? down_ : up_)[i] = true;
  return true;
}

bool Input::ApplyMouseButton(int b, bool down) {
  size_t i = size_t(b);
  if (mouseHeld_[i] == down) return true;
  if (mouseDown_[i] || mouseUp_[i]) return false;
  mouseHeld_[i] = down;
  (down ? mouseDown_ : mouseUp_)[i] = true;
  return true;
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::ApplyTouch(const Event& e) {
  const int id = e.code;
  Touch* t = FindTouch(id);
  // Whether this finger already began or ended in this frame; phase alone would not tell a fresh
  // touch from one that has since been updated.
  const bool changed = std::find(touchChanged_.begin(), touchChanged_.end(), id) != touchChanged_.end();
  const bool mouseChanged = mouseDown_[0] || mouseUp_[0];
  const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);

  switch (e.phase) {
    case TouchPhase::Began: {
      // The finished touch still holds this id until the next BeginFrame removes it, and two
      // entries with one id would confuse FindTouch.
      if (ended) return false;  // the same finger again: next frame
      if (t) break;             // already down: take it as a move
      // Only a finger that lands while there is no primary takes the role. If fingers 1 and 2 are
      // down and 1 lifts, 2 is not promoted; the next finger to land is.
      const bool primary = primaryTouch_ < 0;
      // Button 0 has already changed, so the press below would be refused and lost. The whole
      // touch waits instead, which keeps touch and mouse in step.
      if (primary && mouseChanged) return false;
      touches_.push_back(Touch{id, e.pos, Vec2{}, TouchPhase::Began});
      touchChanged_.push_back(id);
      if (primary) {
        primaryTouch_ = id;
        pointerIsTouch_ = true;
        mouse_ = e.pos;
        ApplyMouseButton(0, true);
      }
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      if (!t || ended) return true;
      if (changed) return false;  // began this frame: let it be seen down first
      const bool primary = id == primaryTouch_;
      if (primary && mouseChanged) return false;
      t->deltaPosition += e.pos - t->position;
      t->position = e.pos;
      t->phase = e.phase;
      touchChanged_.push_back(id);
      if (primary) {
        mouse_ = e.pos;
        ApplyMouseButton(0, false);
        primaryTouch_ = -1;
        primaryEndedThisFrame_ = true;
      }
      return true;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: break;
  }
  // A move (or a repeated Began) of a finger that is down.
  if (!t || ended) return true;
  // Several moves in one frame add up: from x 10 to 14 to 17 gives a delta of 7.
  t->deltaPosition += e.pos - t->position;
  // A new touch keeps Began for its whole first frame even if it moves, so readers do not miss the
  // start.
  if (t->phase != TouchPhase::Began && !(t->deltaPosition == Vec2{})) t->phase = TouchPhase::Moved;
  t->position = e.pos;
  if (id == primaryTouch_) mouse_ = e.pos;
  return true;
}

bool Input::ApplyReleaseAll() {
  auto any = [](const auto& a) { return std::find(a.begin(), a.end(), true) != a.end(); };
  // Waits for a frame in which nothing has changed yet. The calls below ignore their results, and
  // after this test none of them can be refused, so nothing stays held.
  if (any(down_) || any(up_) || any(mouseDown_) || any(mouseUp_) || any(dpadChanged_) || !touchChanged_.empty())
    return false;
  for (int k = 1; k < kKeyCount; ++k) ApplyKey(k, false);
  for (int b = 0; b < kMouseButtons; ++b) ApplyMouseButton(b, false);
  dpadHeld_.fill(false);
  deviceAxis_.fill(0);
  // Canceled touches are still listed this frame and are erased by the next BeginFrame. The loop
  // above has already let go of the mouse button that the primary touch held.
  for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
  if (primaryTouch_ >= 0) {
    primaryTouch_ = -1;
    primaryEndedThisFrame_ = true;
  }
  return true;
}

// ---------------------------------------------------------------- reading

bool Input::GetKey(Key key) const {
  int k = Idx(key);
  return k > 0 && k < kKeyCount && held_[size_t(k)];
}
bool Input::GetKeyDown(Key key) const {
  int k = Idx(key);
  return k > 0 && k < kKeyCount && down_[size_t(k)];
}
bool Input::GetKeyUp(Key key) const {
  int k = Idx(key);
  return k > 0 && k < kKeyCount && up_[size_t(k)];
}


int Input::AxisIndex(std::string_view name) const {
  for (size_t i = 0; i < std::size(kAxisNames); ++i)
    if (kAxisNames[i] == name) return int(i);
  // insert reports whether the name is new, so a bad name polled every frame is logged once.
  // ButtonKey shares this set.
  if (warnedNames_.insert(std::string(name)).second) log::Warn("Input: no axis named \"{}\"", name);
  return -1;
}

float Input::GetAxis(std::string_view name) const {
  auto held = [this](Key a, Key b) { return held_[size_t(Idx(a))] || held_[size_t(Idx(b))]; };
  switch (AxisIndex(name)) {
    case AxisHorizontal: {
      // Keys win over the stick whenever they give a direction. With A and D both held, 1 - 1 is 0
      // and the stick is read instead.
      float keys = float(held(Key::RightArrow, Key::D)) - float(held(Key::LeftArrow, Key::A));
      return keys != 0 ? keys : DeadZone(deviceAxis_[AxisHorizontal]);
    }
    case AxisVertical: {
      float keys = float(held(Key::UpArrow, Key::W)) - float(held(Key::DownArrow, Key::S));
      return keys != 0 ? keys : DeadZone(deviceAxis_[AxisVertical]);
    }
    case AxisPadX: {
      float pad = float(dpadHeld_[DpadRight]) - float(dpadHeld_[DpadLeft]);
      // No dead zone is needed, as Apply has already snapped this value.
      return pad != 0 ? pad : deviceAxis_[AxisPadX];
    }
    case AxisPadY: {
      float pad = float(dpadHeld_[DpadUp]) - float(dpadHeld_[DpadDown]);
      return pad != 0 ? pad : deviceAxis_[AxisPadY];
    }
    default: return 0;
  }
}

int Input::ButtonKey(std::string_view name) const {
  if (name == "JoystickButtonClick") return Idx(JoystickButton(static_cast<int>(PadButton::Start)));
  if (name == "BButton") return Idx(JoystickButton(static_cast<int>(PadButton::B)));
  if (warnedNames_.insert(std::string(name)).second) log::Warn("Input: no button named \"{}\"", name);
  return -1;
}

bool Input::GetButton(std::string_view name) const {
  // The test covers both an unknown name, -1, and index 0, which is no key.
  int k = ButtonKey(name);
  return k > 0 && held_[size_t(k)];
}
bool Input::GetButtonDown(std::string_view name) const {
  int k = ButtonKey(name);
  return k > 0 && down_[size_t(k)];
}
bool Input::GetButtonUp(std::string_view name) const {
  int k = ButtonKey(name);
  return k > 0 && up_[size_t(k)];
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouseHeld_[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mouseDown_[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mouseUp_[size_t(b)]; }

const Touch& Input::GetTouch(int index) const {
  // Static, so the returned reference outlives the call. A reference to a real touch lasts only
  // until the touch list changes, at the next BeginFrame at the latest.
  static const Touch kNone{};
  if (index < 0 || index >= touchCount()) {
    log::Warn("Input::GetTouch: no touch {} (touch count {})", index, touchCount());
    return kNone;
  }
  return touches_[size_t(index)];
}

bool Input::hasPointer() const {
  // A finger leaves no pointer behind once the frame of its lift has passed, even if a mouse was
  // seen earlier; the next mouse event brings the pointer back.
  return pointerIsTouch_ ? primaryTouch_ >= 0 || primaryEndedThisFrame_ : mouseSeen_;
}

// ---------------------------------------------------------------- facade

namespace {
// Looked up on each call, so the facade follows whichever engine is current.
Input& In() { return Engine::Get().input(); }
}  // namespace

bool InputQuery::GetKeyDown(Key k) { return In().GetKeyDown(k); }
float InputQuery::GetAxis(std::string_view n) { return In().GetAxis(n); }
float InputQuery::GetAxisRaw(std::string_view n) { return In().GetAxisRaw(n); }
bool InputQuery::GetButtonDown(std::string_view n) { return In().GetButtonDown(n); }
Vec2 InputQuery::mousePosition() { return In().mousePosition(); }
bool InputQuery::GetMouseButtonDown(int b) { return In().GetMouseButtonDown(b); }
int InputQuery::touchCount() { return In().touchCount(); }
Touch InputQuery::GetTouch(int i) { return In().GetTouch(i); }

}  // namespace eng
