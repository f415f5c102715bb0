#pragma once
// The engine's input state: keys, named axes and buttons, the mouse and touches.
// The platform backend, the automation driver and tests feed it through the Queue
// calls; BeginFrame applies the queued events at the start of each frame. A press
// and a release that arrive between the same two frames are spread over two
// frames, so a fast tap still reads as went-down in one frame and went-up in the
// next. Screen positions are pixels with the origin at the bottom-left, y up.
#include <array>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
  // Stick values closer to rest than this read as 0, so a worn stick does not
  // count as input.
  static constexpr float kStickDeadZone = 0.19f;

  // ---- feeding ----
  void QueueKey(Key key, bool down);
  void QueueMouseMove(Vec2 px);
  void QueueMouseButton(int button, bool down);
  void QueueTouch(int id, Vec2 px, TouchPhase phase);
  // The device part of a named axis, held until changed: "Horizontal"/"Vertical"
  // take the left stick (y up), "JoystickXAxis"/"JoystickYAxis" the d-pad.
  void QueueAxis(std::string_view name, float value);
  // Numbered pad buttons also read as Key::JoystickButtonN; the d-pad buttons
  // drive "JoystickXAxis"/"JoystickYAxis".
  void QueuePadButton(PadButton button, bool down);
  // Everything held is let go (the window lost focus).
  void QueueReleaseAll();

  // Called by the engine at the start of every frame.
  void BeginFrame();

  // ---- reading ----
  bool GetKey(Key key) const;      // held
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKeyUp(Key key) const;    // went up this frame

  // "Horizontal", "Vertical": arrow keys and WASD, or the left stick, whichever is
  // pushed further. "JoystickXAxis", "JoystickYAxis": the d-pad, -1, 0 or 1.
  // Values are raw (no smoothing), so GetAxis and GetAxisRaw agree.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  // "JoystickButtonClick": the pad's Start button; "BButton": its B button.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  Vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // A pointer is on the screen: the mouse has been seen, or the first touch is
  // down (or lifted this frame).
  bool hasPointer() const;
  // The pointer's last input came from a touch rather than the mouse.
  bool pointerIsTouch() const { return pointerIsTouch_; }

 private:
  enum class Kind { Key, MouseMove, MouseButton, Touch, Axis, Dpad, ReleaseAll };
  struct Event {
    Kind kind;
    int code = 0;
    bool down = false;
    Vec2 pos{};
    TouchPhase phase = TouchPhase::Began;
    float value = 0;
    static Event Of(Kind k, int code = 0, bool down = false) {
      Event e{k};
      e.code = code;
      e.down = down;
      return e;
    }
  };
  enum Dpad { DpadUp, DpadDown, DpadLeft, DpadRight, DpadCount };
  enum AxisId { AxisHorizontal, AxisVertical, AxisPadX, AxisPadY, AxisCount };

  void Queue(const Event& e);
  // False when the event would undo a change already made this frame; it then
  // waits for the next frame, with everything queued after it.
  bool Apply(const Event& e);
  bool ApplyKey(int k, bool down);
  bool ApplyMouseButton(int b, bool down);
  bool ApplyTouch(const Event& e);
  bool ApplyReleaseAll();
  Touch* FindTouch(int id);
  int AxisIndex(std::string_view name) const;
  int ButtonKey(std::string_view name) const;

  std::deque<Event> queue_;
  std::array<bool, kKeyCount> held_{}, down_{}, up_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  std::array<bool, DpadCount> dpadHeld_{}, dpadChanged_{};
  std::array<float, AxisCount> deviceAxis_{};
  Vec2 mouse_;
  bool mouseSeen_ = false;
  bool pointerIsTouch_ = false;
  std::vector<Touch> touches_;
  std::vector<int> touchChanged_;  // ids that began or ended this frame
  int primaryTouch_ = -1;          // the touch that acts as the mouse
  bool primaryEndedThisFrame_ = false;
  bool overflowWarned_ = false;
  mutable std::set<std::string, std::less<>> warnedNames_;
};

// Short reads of the current engine's input for game code:
// `eng::InputQuery::GetKeyDown(eng::Key::Escape)`.
struct InputQuery {
  static bool GetKeyDown(Key key);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static Vec2 mousePosition();
  static bool GetMouseButtonDown(int button);
  static int touchCount();
  static Touch GetTouch(int index);
};

}  // namespace eng
