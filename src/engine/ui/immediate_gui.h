#pragma once
// A small immediate-mode GUI: components declare their controls in their OnGUI
// step every frame, which lays them out, hit-tests them against the pointer, and
// records them for drawing; the frame's controls are then drawn over everything
// through the render list. Only what the game needs: named buttons with a text or
// an image.
//
// GUI rectangles are in window pixels from the top-left corner, y down, as
// immediate-mode GUIs measure them. A button reports a press on the frame the
// pointer is let go over it after pressing it there, or, when it holds the
// keyboard focus, on the frame a confirm key goes down (Return, Enter, Space or a
// controller's A). While the pointer is over a control drawn last frame, it does
// not reach the scene beneath.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen_layer.h"
#include "engine/render/texture.h"

namespace eng {

class Display;
class Input;

struct GuiContent {
  std::string text;
  TexturePtr image;
};

class ImmediateGui : public ScreenLayer {
 public:
  struct Control {
    std::string name;
    Rect rect;  // window pixels, bottom-left origin
    GuiContent content;
    bool plain = false;  // drawn without the box behind it
    // Drawn for the keyboard focus instead of the square ring, over the rectangle
    // grown by focusOutset pixels on every side (a ring to the control's shape).
    TexturePtr focusImage;
    float focusOutset = 0;
    bool hovered = false;
    bool held = false;
    bool focused = false;
  };

  // Around the frame's OnGUI steps (the engine calls these).
  void BeginFrame(const Input& input, const Display& display);
  void EndFrame();

  // ---- inside OnGUI ----
  void SetNextControlName(std::string name) { nextName_ = std::move(name); }
  // The next control's focus ring (see Control::focusImage).
  void SetNextFocusRing(TexturePtr image, float outset) {
    nextFocusImage_ = std::move(image);
    nextFocusOutset_ = outset;
  }
  // True on the frame the button is clicked. `plain`: no box, the image only.
  bool Button(Rect guiRect, const GuiContent& content, bool plain = false);

  // Keyboard focus by control name ("" for none); kept until changed, so it can
  // be given before the control is first declared.
  void FocusControl(std::string name) { focus_ = std::move(name); }
  const std::string& GetNameOfFocusedControl() const { return focus_; }

  // The controls of the last complete frame, in drawing order.
  const std::vector<Control>& controls() const { return shown_; }
  // Whether a window pixel (bottom-left origin) lies on one of them.
  bool Covers(Vec2 screenPoint) const;

  // ScreenLayer: over every camera.
  Camera* layerCamera() const override { return nullptr; }
  float layerDistance() const override { return 0; }
  int layerOrder() const override { return INT_MAX; }
  bool layerVisible() const override { return !shown_.empty(); }
  void DrawLayer(ScreenBatch& out) override;

 private:
  std::vector<Control> building_;
  std::vector<Control> shown_;
  std::string nextName_;
  TexturePtr nextFocusImage_;
  float nextFocusOutset_ = 0;
  std::string hot_;  // the control pressed and not yet let go ("#n" when unnamed)
  std::string focus_;
  Vec2 pointer_;
  bool down_ = false, up_ = false, confirm_ = false;
  float height_ = 0;
};

}  // namespace eng
