/*
 * Mostly independent static helpers that read the device, the display and the event system when
 * called and keep nothing. The one shared state is isTouchDetected: SetTouchDetected writes it,
 * FollowInputDevice clears it on key or stick input, and ResetClassState puts it back to false.
 * The inch helpers build on each other, so an unknown density shows up as 0 in all of them.
 */
#include "layout/util.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <functional>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "engine/services/device.h"
#include "engine/ui/event_system.h"
#include "engine/view/display.h"

namespace layout {

bool Util::isTouchDetected = false;

void Util::ResetClassState() {
  isTouchDetected = false;
}

namespace {
// Works from the last digit forwards, with a comma before every further group of three: 1234567
// becomes 1,234,567. The sign is added at the end so that it does not count as a digit.
std::string Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return n < 0 ? "-" + out : out;
}

std::string TwoDigits(long long v) { return fmt::format("{:02d}", v); }
}  // namespace

void Util::SetTouchDetected(bool hasTouchBeenDetected) { isTouchDetected = hasTouchBeenDetected; }
bool Util::IsTouchDetected() { return isTouchDetected; }

bool Util::isTV() { return eng::Device().model.find("AFTB") != std::string::npos; }
bool Util::isAmazonTV() { return isTV(); }
bool Util::IsKindle() { return eng::Device().model.find("Amazon") != std::string::npos; }

int Util::PixelDragThresholdFor(float dpi) {
  // 25 pixels at 160 dpi, growing with density: 320 dpi gives 50, 200 dpi gives 31, and 120 dpi
  // would give 18 but is raised to 25.
  int scaled = static_cast<int>(std::floor(dpi * 25.0f / 160.0f));
  return scaled > 25 ? scaled : 25;
}

void Util::AdjustPixelDragThreshold() {
  eng::Engine* e = eng::Engine::Current();
  if (!e) return;
  if (eng::EventSystem* events = eng::EventSystem::current())
    events->pixelDragThreshold = PixelDragThresholdFor(e->display().dpi());
}

void Util::AdjustUIScrollSettings() {
  eng::Engine& e = eng::Engine::Get();
  if (eng::EventSystem* events = eng::EventSystem::current())
    events->pixelDragThreshold = PixelDragThresholdFor(e.display().dpi());
}

void Util::CustomApplicationQuit() {
  eng::Engine* e = eng::Engine::Current();
  // Saved before anything else, since the game may go to the background here and not reach Quit.
  if (e) e->prefs().Save();
  bool movedToBack = false;
  // The bridge may be unset. Then, or when it returns false or throws, movedToBack stays false and
  // the game quits; only a true result keeps it running.
  if (auto& toBack = eng::Device().moveTaskToBack) {
    // The platform bridge is an outside service: any failure there means "quit".
    try {
      movedToBack = toBack();
    } catch (const std::exception& ex) {
      eng::log::Warn("Util::CustomApplicationQuit moving to the background failed: {}", ex.what());
    } catch (...) {
      eng::log::Warn("Util::CustomApplicationQuit moving to the background failed");
    }
  }
  if (movedToBack) return;
  eng::log::Info("Util::CustomApplicationQuit the game did not go to the background; quitting");
  if (e) e->Quit();
}

float Util::GetDevicWidthInches() {
  eng::Engine* e = eng::Engine::Current();
  // Keeps a missing density out of the division. 1080 pixels at 400 dpi give 2.7 inches.
  if (!e || e->display().dpi() <= 0) return 0;
  return float(e->display().width()) / e->display().dpi();
}

float Util::GetDevicHeightInches() {
  eng::Engine* e = eng::Engine::Current();
  if (!e || e->display().dpi() <= 0) return 0;
  return float(e->display().height()) / e->display().dpi();
}

float Util::GetDeviceWidthInInch() { return GetDevicWidthInches(); }

float Util::GetDeviceDiagonalSizeInInches() {
  float w = GetDevicWidthInches(), h = GetDevicHeightInches();
  return std::sqrt(w * w + h * h);
}

// An unknown size reads as 0 inches and so counts as no tablet.
bool Util::IsTablet() { return GetDevicWidthInches() >= 5; }

std::string Util::GetTimeTextFromSeconds(float timeInSeconds) {
  // Fractions are dropped, not rounded: 59.9 shows 00:59. Hours appear from 3600 seconds on, so
  // 3725 gives 01:02:05.
  long long s = static_cast<long long>(std::floor(timeInSeconds));
  long long hours = s / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
  if (s >= 3600) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string Util::KiloFormat(long long num) {
  // The tests run from the largest down, and the divisions cut off the rest: 12345 gives 12K,
  // 1234567 gives 1,234K, 10000000 gives 10M and 1234567890 gives 1,234M. Numbers below 10000,
  // negative ones included, are written in full.
  if (num >= 100000000) return Grouped(num / 1000000) + "M";
  if (num >= 10000000) return std::to_string(num / 1000000) + "M";
  if (num >= 100000) return Grouped(num / 1000) + "K";
  if (num >= 10000) return std::to_string(num / 1000) + "K";
  return Grouped(num);
}

std::optional<std::string> Util::FirstCharToUpper(const std::optional<std::string>& str) {
  if (!str) return std::nullopt;
  std::string s = *str;
  if (s.size() < 2) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // An empty string passes through unchanged.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

eng::GameObject* Util::FindInChildren(eng::GameObject* go, const std::string& name) {
  if (!go) return nullptr;
  // Direct children go first, so a near match wins over a deeper one in an earlier branch. The
  // search after it is depth first and starts with go itself, which can therefore be the result.
  for (auto& c : go->children())
    if (!c->isDestroyed() && c->name() == name) return c.get();
  std::function<eng::GameObject*(eng::GameObject*)> search = [&](eng::GameObject* o) -> eng::GameObject* {
    if (o->name() == name) return o;
    for (auto& c : o->children())
      if (!c->isDestroyed())
        if (eng::GameObject* f = search(c.get())) return f;
    return nullptr;
  };
  return search(go);
}

void Util::DisableAllRenderers(eng::GameObject* target) {
  if (!target) return;
  std::vector<eng::Renderer*> renderers;
  target->GetComponentsInChildren<eng::Renderer>(renderers, true);
  for (eng::Renderer* r : renderers) r->SetEnabled(false);
}

void Util::ResetPhysic(eng::GameObject*) {
  // The game has no rigid bodies: nothing moves under physics, nothing to zero.
}

void Util::FitIntoBoxCollider(eng::GameObject* target, eng::BoxCollider* boxCollider, float offsetPercentFraction) {
  if (!target || !boxCollider) return;
  // The sizes below must be taken at scale 1, because k is applied as the whole scale and not on
  // top of an old one. A target with nothing to measure stays at 1.
  target->transform().SetLocalScale({1, 1, 1});
  // Looks for a 2D box on the target, then any collider on it, then one on its first child only.
  eng::Collider* own = target->GetComponent<eng::BoxCollider2D>();
  if (!own) own = target->GetComponent<eng::Collider>();
  if (!own && !target->children().empty()) own = target->children().front()->GetComponent<eng::Collider>();
  float w = 0, h = 0;
  if (own) {
    eng::Vec3 s = own->bounds().size();
    w = s.x;
    h = s.y;
  }
  eng::Vec3 box = boxCollider->bounds().size();
  const float W = box.x, H = box.y, f = offsetPercentFraction;
  if (w <= 0 || h <= 0) {
    eng::log::Warn("Util::FitIntoBoxCollider: {} has nothing to measure", target->name());
    return;
  }
  // Starts just above the width's ratio and steps down until both sides are strictly smaller than
  // the box's share. A 10 x 6 box at 0.9 allows 9 x 5.4; a 4 x 4 target starts at 2.26 and ends
  // just under 1.35, where the height fits. The step limit ends the loop when no scale fits.
  float k = W * f / w + 0.01f;
  for (long step = 0; step < 10000001 && !(W * f > w * k && h * k < H * f); ++step) k -= 0.001f;
  target->transform().SetLocalScale({k, k, k});
}

// Only ever clears the flag, at the first key or axis found active; without such input the current
// mode stays.
void Util::FollowInputDevice() {
  using eng::InputQuery;
  using eng::Key;
  for (Key k : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Tab})
    if (InputQuery::GetKeyDown(k)) {
      isTouchDetected = false;
      return;
    }
  for (const char* axis : {"Horizontal", "Vertical", "JoystickXAxis", "JoystickYAxis"})
    if (InputQuery::GetAxis(axis) != 0) {
      isTouchDetected = false;
      return;
    }
}

void Util::Update() { FollowInputDevice(); }

}  // namespace layout
