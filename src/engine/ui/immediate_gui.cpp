/*
 * Collects a frame's buttons in one list while the previous frame's finished list serves drawing
 * and Covers. BeginFrame takes the input, each Button call answers at once and appends its
 * control, and EndFrame swaps the lists. A press lives on between frames only as a name in hot_,
 * so a control has to keep its name from press to release.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/render/text_cache.h"
#include "engine/view/display.h"

namespace eng {

void ImmediateGui::BeginFrame(const Input& input, const Display& display) {
  building_.clear();
  height_ = float(display.height());
  pointer_ = input.mousePosition();
  down_ = input.GetMouseButtonDown(0);
  up_ = input.GetMouseButtonUp(0);
  // Without a pointer a mouse button can neither press nor release a control; the confirm keys
  // still work.
  if (!input.hasPointer()) down_ = up_ = false;
  confirm_ = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter) || input.GetKeyDown(Key::Space) ||
             input.GetKeyDown(Key::JoystickButton0);
}

void ImmediateGui::EndFrame() {
  shown_.swap(building_);
  // A pressed control that was not declared again cannot be let go over.
  if (!hot_.empty() && std::none_of(shown_.begin(), shown_.end(), [&](const Control& c) { return c.name == hot_; }))
    hot_.clear();
  // Cleared only after the frame's buttons have tested the release; any earlier and no click would
  // register. A release off the control ends the press too.
  if (up_) hot_.clear();
}

bool ImmediateGui::Button(Rect guiRect, const GuiContent& content, bool plain) {
  Control c;
  // The number counts all controls so far, named ones included, so a control added ahead of an
  // unnamed one renames it and loses its press.
  c.name = nextName_.empty() ? fmt::format("#{}", building_.size()) : std::move(nextName_);
  nextName_.clear();
  // Flips y to the bottom-left origin: in a window 600 high, y = 10 and height 40 give 600 - 10 -
  // 40 = 550.
  c.rect = Rect(guiRect.x, height_ - guiRect.y - guiRect.height, guiRect.width, guiRect.height);
  c.content = content;
  c.plain = plain;
  c.focusImage = std::move(nextFocusImage_);
  c.focusOutset = nextFocusOutset_;
  // The focus ring settings serve one control, so they are reset before the next one is declared.
  nextFocusImage_ = nullptr;
  nextFocusOutset_ = 0;
  c.hovered = c.rect.Contains(pointer_);
  // Where controls overlap, the last declared overwrites hot_, which matches the one drawn on top.
  if (down_ && c.hovered) hot_ = c.name;
  c.focused = !focus_.empty() && c.name == focus_;
  const bool clicked = (up_ && c.hovered && hot_ == c.name) || (confirm_ && c.focused);
  // Stays true while the pointer is dragged off the control, since only the release ends it.
  c.held = hot_ == c.name && !up_;
  building_.push_back(std::move(c));
  return clicked;
}

bool ImmediateGui::Covers(Vec2 p) const {
  return std::any_of(shown_.begin(), shown_.end(), [&](const Control& c) { return c.rect.Contains(p); });
}

void ImmediateGui::DrawLayer(ScreenBatch& out) {
  for (const Control& c : shown_) {
    const Rect& r = c.rect;
    auto quad = [&](const Texture* t, Rect q, Color col) {
      // Texture v runs downwards: 0 at the upper edge, 1 at the lower.
      out.Quad(t, {{q.xMin(), q.yMax()}, {0, 0}, col}, {{q.xMax(), q.yMax()}, {1, 0}, col},
               {{q.xMax(), q.yMin()}, {1, 1}, col}, {{q.xMin(), q.yMin()}, {0, 1}, col});
    };
    if (!c.plain) {
      // The default box: a light edge round a dark face that darkens when held.
      quad(nullptr, r, Color(0.85f, 0.85f, 0.85f, 1));
      // A control whose shorter side is 40 gets round(2.4) = 2 pixels of edge; tiny ones keep at
      // least 1.
      const float edge = std::max(1.0f, std::round(std::min(r.width, r.height) * 0.06f));
      const float shade = c.held ? 0.12f : c.hovered ? 0.3f : 0.22f;
      quad(nullptr, Rect(r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge),
           Color(shade, shade, shade, 1));
    }
    if (c.focused && c.focusImage) {
      const float o = c.focusOutset;
      quad(c.focusImage.get(), Rect(r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o), Color::White());
    } else if (c.focused) {
      // The keyboard focus: a gold ring just outside the control.
      const float ring = std::max(2.0f, std::round(std::min(r.width, r.height) * 0.07f));
      const Color gold(1, 0.82f, 0.2f, 1);
      // The bottom and top strips are longer by the ring's width at both ends to fill the corners;
      // the side strips span just the height.
      quad(nullptr, Rect(r.x - ring, r.y - ring, r.width + 2 * ring, ring), gold);
      quad(nullptr, Rect(r.x - ring, r.yMax(), r.width + 2 * ring, ring), gold);
      quad(nullptr, Rect(r.x - ring, r.y, ring, r.height), gold);
      quad(nullptr, Rect(r.xMax(), r.y, ring, r.height), gold);
    }
    if (c.content.image) {
      const Color tint = c.held ? Color(0.8f, 0.8f, 0.8f, 1) : Color::White();
      quad(c.content.image.get(), r, tint);
    } else if (!c.content.text.empty()) {
      TextStyle style;
      style.pixelSize = std::max(8, int(r.height * 0.45f));
      style.alignment = TextAlignment::Center;
      if (TexturePtr t = out.text().Get(c.content.text, style)) {
        const float w = float(t->width()), h = float(t->height());
        // Rounded to whole pixels to keep the text sharp. Text larger than the button sticks out
        // evenly on both sides.
        const float x = std::round(r.x + (r.width - w) / 2), y = std::round(r.y + (r.height - h) / 2);
        quad(t.get(), Rect(x, y, w, h), Color::White());
      }
    }
  }
}

}  // namespace eng
