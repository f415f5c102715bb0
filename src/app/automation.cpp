/*
 * Plays a parsed script against the engine, turning its commands into queued window input, scene
 * loads, state dumps and screenshots. BeforeFrame takes the commands at pc_ in order until one
 * sets wait_, then uses up one waited frame per call. Commands with several steps, such as a
 * click, leave pc_ in place and keep the next step in stage_. Click and press find their target
 * through ScreenPointOf, and a failure leaves its text in error_.
 */
#include "app/automation.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "app/state_dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "platform/sdl/sdl_platform.h"
#include "ui/ggui_button.h"

namespace app {

using K = ScriptCommand::Kind;

AutomationDriver::AutomationDriver(eng::Engine& engine, platform::SdlPlatform& window, ParsedScript script,
                                   Hooks hooks)
    : engine_(engine), window_(window), script_(std::move(script)), hooks_(std::move(hooks)) {}

AutomationDriver::Status AutomationDriver::Fail(const ScriptCommand& c, const std::string& message) {
  // The callers fail before moving pc_ on, so currentLine() still names the failing command
  // afterwards.
  error_ = fmt::format("script line {}: {}", c.line, message);
  return Status::Failed;
}

bool AutomationDriver::ScreenPointOf(eng::Engine& e, eng::GameObject* o, float& x, float& y) {
  // An immediate-mode GUI button: the middle of its rectangle (GUI pixels, y down).
  if (auto* gui = o->GetComponent<ui::GGUIButton>()) {
    const eng::Rect& r = gui->position;
    x = r.x + r.width / 2;
    // Flips from GUI pixels to a bottom-left origin: on a display 720 high, a button at y 100 with
    // height 40 has its middle at 720 - 120 = 600.
    y = float(e.display().height()) - (r.y + r.height / 2);
    return r.width > 0 && r.height > 0;
  }
  // Aim at the middle of the object's collider when it has one.
  eng::Vec3 target = o->transform().position();
  eng::Collider* col = o->GetComponent<eng::Collider>();
  if (col && col->enabled()) target = col->bounds().center;
  auto cams = e.cameras().ByDepth();
  bool found = false;
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    eng::Camera* cam = *it;
    eng::Vec3 vp = cam->WorldToViewportPoint(target);
    if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1 || vp.z < cam->nearClipPlane) continue;
    eng::Vec3 s = cam->ViewportToScreenPoint(vp);
    // Cameras are tried from the highest depth down. The first one with the point in view is kept
    // as a fallback, which is the answer when the object has no collider or another object blocks
    // each ray.
    if (!found) {
      x = s.x;
      y = s.y;
      found = true;
    }
    // Prefer the camera whose ray through that point reaches this very object.
    eng::RaycastHit hit;
    if (col && e.physics().Raycast(cam->ScreenPointToRay(s), hit, eng::Physics::kInfinity, unsigned(cam->cullingMask)) &&
        hit.gameObject == o) {
      x = s.x;
      y = s.y;
      return true;
    }
  }
  return found;
}

int AutomationDriver::currentLine() const {
  // A command that waits out its frames has already moved on to the next one.
  const size_t at = stage_ == 0 && wait_ > 0 && pc_ > 0 ? pc_ - 1 : pc_;
  // If the first command waits 10 frames, the first BeforeFrame leaves pc_ at 1 and wait_ at 9,
  // and the line of command 0 is reported.
  return at < script_.commands.size() ? script_.commands[at].line : 0;
}

AutomationDriver::Status AutomationDriver::BeforeFrame() {
  const eng::Display& d = engine_.display();
  while (wait_ == 0) {
    if (quit_ || pc_ >= script_.commands.size()) return Status::Finished;
    const ScriptCommand& c = script_.commands[pc_];
    switch (c.kind) {
      case K::Frames:
        // With a count of 3, this call and the next two each use up one frame, and the fourth call
        // takes the next command. A count of 0 goes straight on to the next command.
        wait_ = c.count;
        ++pc_;
        break;
      case K::Sleep:
        // Real time for outside requests to be answered; the game's clocks stand still.
        std::this_thread::sleep_for(std::chrono::duration<double>(c.value));
        ++pc_;
        break;
      case K::Click:
      case K::Press: {
        // The target is looked up just for the press. The release comes a frame later at the same
        // mouse position, so a click still completes if the press made the object disappear.
        if (stage_ == 0) {
          eng::GameObject* o = engine_.Find(c.arg);
          if (!o) return Fail(c, fmt::format("no active object named \"{}\"", c.arg));
          float x, y;
          if (!ScreenPointOf(engine_, o, x, y)) return Fail(c, fmt::format("no camera shows \"{}\"", c.arg));
          window_.PostMouseMove({x, y});
          window_.PostMouseButton(0, true);
          wait_ = 1;
          if (c.kind == K::Click) {
            stage_ = 1;
          } else {
            ++pc_;
          }
        } else {
          window_.PostMouseButton(0, false);
          wait_ = 1;
          stage_ = 0;
          ++pc_;
        }
        break;
      }
      case K::Release:
        window_.PostMouseButton(0, false);
        wait_ = 1;
        ++pc_;
        break;
      case K::Tap: {
        eng::Vec2 p{c.x * float(d.width()), c.y * float(d.height())};
        window_.PostTouch(0, p, stage_ == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Ended);
        wait_ = 1;
        if (stage_ == 0) {
          stage_ = 1;
        } else {
          stage_ = 0;
          ++pc_;
        }
        break;
      }
      case K::Drag: {
        // The mouse goes down at the first point, moves on a straight line over
        // FRAMES frames and comes up at the second point, each step a frame.
        const eng::Vec2 a{c.x * float(d.width()), c.y * float(d.height())};
        const eng::Vec2 b{c.x2 * float(d.width()), c.y2 * float(d.height())};
        if (stage_ == 0) {
          window_.PostMouseMove(a);
          window_.PostMouseButton(0, true);
          stage_ = 1;
        } else if (stage_ <= c.count) {
          // A count of 4 moves to 0.25, 0.5, 0.75 and 1 of the way, so with the press and the
          // release the drag takes 6 frames. A count of 0 goes from the press to the release and
          // does not reach this division.
          const float t = float(stage_) / float(c.count);
          window_.PostMouseMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
          ++stage_;
        } else {
          window_.PostMouseMove(b);
          window_.PostMouseButton(0, false);
          stage_ = 0;
          ++pc_;
        }
        wait_ = 1;
        break;
      }
      case K::Key:
      case K::Hold: {
        const std::vector<std::string> chord = ChordKeys(c.arg);
        if (stage_ == 0) {
          for (const std::string& key : chord) window_.PostKey(eng::KeyFromName(key), true);
          wait_ = c.kind == K::Hold ? c.count : 1;
          stage_ = 1;
        } else {
          // Keys come up in the reverse of the order they went down, so a modifier named first is
          // held until the end.
          for (auto it = chord.rbegin(); it != chord.rend(); ++it) window_.PostKey(eng::KeyFromName(*it), false);
          wait_ = 1;
          stage_ = 0;
          ++pc_;
        }
        break;
      }
      case K::Axis:
        if (stage_ == 0) {
          if (!window_.PostAxis(c.arg, c.value)) return Fail(c, fmt::format("no axis named \"{}\"", c.arg));
          wait_ = c.count;
          stage_ = 1;
        } else {
          // Centring the axis sets no wait, so the next command runs in this same call, before
          // another frame.
          window_.PostAxis(c.arg, 0);
          stage_ = 0;
          ++pc_;
        }
        break;
      case K::Scene:
        if (!engine_.LoadScene(c.arg)) return Fail(c, fmt::format("no screen named \"{}\"", c.arg));
        ++pc_;
        break;
      case K::Dump:
        if (!WriteStateDump(engine_, c.arg)) return Fail(c, fmt::format("cannot write \"{}\"", c.arg));
        ++pc_;
        break;
      case K::Screenshot:
        if (!hooks_.screenshot || !hooks_.screenshot(c.arg))
          return Fail(c, fmt::format("cannot write the screenshot \"{}\"", c.arg));
        ++pc_;
        break;
      case K::Resize:
        window_.RequestResize(int(c.x), int(c.y));
        wait_ = 1;
        ++pc_;
        break;
      case K::Window:
        window_.PostWindowEvent(c.arg);
        wait_ = 1;
        ++pc_;
        break;
      case K::Quit:
        // The flag makes later calls finish too, and lets the caller tell a requested quit from a
        // script that ran out.
        quit_ = true;
        ++pc_;
        return Status::Finished;
    }
  }
  --wait_;
  return Status::Running;
}

}  // namespace app
