#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

namespace {

// Frame times are sums of doubles; a tween due at exactly 1 s must not wait a
// frame for the last rounding bit.
constexpr double kTimeEps = 1e-9;

// Ids are unique across engines, so a descriptor kept past its engine can never
// reach a tween of the next one.
uint64_t gNextId = 0;

constexpr uint8_t kAllAxes = 7;

float Mix(float a, float b, float e) {
  // Exact at both ends: a finished tween sits on its target, a ping-pong on its start.
  if (e == 0) return a;
  if (e == 1) return b;
  return a + (b - a) * e;
}

float& At(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 MixAxes(Vec3 current, Vec3 a, Vec3 b, float e, uint8_t axes) {
  for (int i = 0; i < 3; ++i)
    if (axes & (1 << i)) At(current, i) = Mix(At(a, i), At(b, i), e);
  return current;
}

// A tween runs in the engine of the object it belongs to.
TweenSystem* SystemOf(GameObject* o) {
  if (o) return &o->engine().tweens();
  Engine* e = Engine::Current();
  if (!e) log::Error("tween: no object and no engine running; the tween is ignored");
  return e ? &e->tweens() : nullptr;
}

}  // namespace

enum class TweenSystem::Kind : uint8_t {
  Position,
  Scale,
  LocalRotation,
  PunchScale,
  Float,
};

struct TweenSystem::Record {
  TweenId id;
  Kind kind;
  Ref<GameObject> object;
  bool hasObject = false;
  Vec3 from{}, to{};  // float values use x; punches keep their amount in `to`
  bool relative = false;  // `to` is an offset from the start value
  uint8_t axes = kAllAxes;
  float duration = Tween::kDefaultDuration;
  Ease ease = Ease::OutExpo;
  bool pingPong = false;  // there and back each cycle
  int cycles = 1;         // Tween::kForever or at least 1
  bool realTime = false;
  double start = 0;  // the tween's clock when it was made
  bool begun = false;
  bool dead = false;
  Vec3 rest{}, written{};  // punch: the value it shakes around, and what it last wrote
  std::function<void()> onComplete;
  std::function<void(float)> onFloat;

  bool isPunch() const { return kind == Kind::PunchScale; }
};

TweenSystem::TweenSystem(const TimeState* clocks) : clocks_(clocks) {}
TweenSystem::~TweenSystem() = default;

double TweenSystem::Now(bool realTime) const {
  // The engine's clocks already include the current frame when game code runs,
  // so a tween made during a frame starts at that frame's time, as delayed calls do.
  if (clocks_) return realTime ? clocks_->unscaledTime : clocks_->time;
  return realTime ? ownReal_ : ownGame_;
}

TweenSystem::Record* TweenSystem::Add(Kind kind, GameObject* o, float duration) {
  if (!(duration >= 0)) {
    log::Warn("tween: duration {} is not a length of time; the tween ends at once", duration);
    duration = 0;
  }
  auto r = std::make_unique<Record>();
  r->id = TweenId{++gNextId};
  r->kind = kind;
  r->object = o;
  r->hasObject = o != nullptr;
  r->duration = duration;
  r->start = Now(false);
  Record* p = r.get();
  byId_[p->id.value] = p;
  staged_.push_back(std::move(r));
  return p;
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
  auto it = byId_.find(id.value);
  return it == byId_.end() || it->second->dead ? nullptr : it->second;
}

void TweenSystem::Update(double dt, double unscaledDt) {
  if (updating_) return;
  ownGame_ += dt;
  ownReal_ += unscaledDt;
  for (auto& r : staged_) live_.push_back(std::move(r));
  staged_.clear();

  updating_ = true;
  // Punches ride on what the other tweens set this frame, so they go second.
  // Indexes stay valid: tweens started from callbacks wait in staged_.
  for (bool punches : {false, true})
    for (size_t i = 0; i < live_.size(); ++i) {
      Record& r = *live_[i];
      if (!r.dead && r.isPunch() == punches) Step(r);
    }
  updating_ = false;

  std::erase_if(live_, [this](const std::unique_ptr<Record>& r) {
    if (!r->dead) return false;
    byId_.erase(r->id.value);
    return true;
  });
}

void TweenSystem::Step(Record& r) {
  GameObject* o = r.object.get();
  if (r.hasObject && (!o || o->isDestroyed())) {
    r.dead = true;
    return;
  }
  const double local = Now(r.realTime) - r.start;
  if (local < -kTimeEps) return;
  if (!r.begun) Begin(r, o);

  const double d = r.duration;
  const double cycle = r.pingPong ? 2 * d : d;
  if (d <= 0 || (r.cycles != Tween::kForever && local >= cycle * r.cycles - kTimeEps)) {
    Finish(r, o);
    return;
  }
  // Position inside the current cycle; a frame that lands on a boundary counts as
  // the start of the next cycle, so a ping-pong shows its start value exactly.
  const double k = std::floor((local + kTimeEps) / cycle);
  const double p = std::max(0.0, local - k * cycle);
  double u = p / d;
  if (r.pingPong && p >= d - kTimeEps) u = 1 - std::max(0.0, p - d) / d;
  Apply(r, o, static_cast<float>(std::clamp(u, 0.0, 1.0)));
}

void TweenSystem::Begin(Record& r, GameObject* o) {
  r.begun = true;
  if (!o) return;
  Transform& t = o->transform();
  switch (r.kind) {
    case Kind::Position: r.from = t.position(); break;
    case Kind::Scale: r.from = t.localScale(); break;
    case Kind::LocalRotation: r.from = t.localEulerAngles(); break;
    case Kind::PunchScale: r.rest = r.written = t.localScale(); break;
    case Kind::Float: break;
  }
  if (r.relative) r.to = r.from + r.to;
  if (r.isPunch())
    for (int i = 0; i < 3; ++i)
      if (At(r.to, i) == 0) r.axes &= static_cast<uint8_t>(~(1 << i));
}

void TweenSystem::Apply(Record& r, GameObject* o, float u) {
  if (r.kind == Kind::Float) {
    if (r.onFloat) r.onFloat(Mix(r.from.x, r.to.x, EaseValue(r.ease, u)));
    return;
  }
  if (!o) return;
  Transform& t = o->transform();
  if (r.isPunch()) {
    Vec3 cur = t.localScale();
    const float c = PunchCurve(u);
    for (int i = 0; i < 3; ++i) {
      if (!(r.axes & (1 << i))) continue;
      // Someone else moved this axis since our last write: shake around that instead.
      if (At(cur, i) != At(r.written, i)) At(r.rest, i) = At(cur, i);
      At(cur, i) = c == 0 ? At(r.rest, i) : At(r.rest, i) + At(r.to, i) * c;
    }
    r.written = cur;
    t.SetLocalScale(cur);
    return;
  }
  const float e = EaseValue(r.ease, u);
  switch (r.kind) {
    case Kind::Position: t.SetPosition(MixAxes(t.position(), r.from, r.to, e, r.axes)); break;
    case Kind::Scale: t.SetLocalScale(MixAxes(t.localScale(), r.from, r.to, e, r.axes)); break;
    case Kind::LocalRotation:
      t.SetLocalEulerAngles(MixAxes(t.rawLocalEulerAngles(), r.from, r.to, e, r.axes));
      break;
    default: break;
  }
}

void TweenSystem::Finish(Record& r, GameObject* o) {
  // Ended before any callback runs: IsTweening answers for the tweens that follow,
  // and a StopAll from the completion call cannot touch this one.
  r.dead = true;
  Apply(r, o, r.pingPong ? 0.0f : 1.0f);
  std::function<void()> complete = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (complete) complete();
}

void TweenSystem::Clear() {
  for (auto& r : staged_) byId_.erase(r->id.value);
  staged_.clear();
  if (updating_) {
    // Records stay put while the step walks them; they go at its end.
    for (auto& r : live_) r->dead = true;
    return;
  }
  live_.clear();
  byId_.clear();
}

void TweenSystem::StopAll(const GameObject* o) {
  if (!o) return;
  const Handle h = o->handle();
  for (auto* list : {&live_, &staged_})
    for (auto& r : *list)
      if (r->hasObject && r->object.handle() == h) r->dead = true;
}

bool TweenSystem::IsTweening(const GameObject* o) const {
  if (!o || o->isDestroyed()) return false;
  const Handle h = o->handle();
  for (auto* list : {&live_, &staged_})
    for (auto& r : *list)
      if (!r->dead && r->hasObject && r->object.handle() == h) return true;
  return false;
}

size_t TweenSystem::Count() const {
  size_t n = 0;
  for (auto* list : {&live_, &staged_})
    for (auto& r : *list) n += r->dead ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------- factories

Tween TweenSystem::Make(TweenSystem* sys, Record* r) { return sys && r ? Tween(sys, r->id) : Tween(); }

TweenSystem::Record* TweenSystem::AddFor(Kind kind, GameObject* o, float duration, const char* what) {
  if (!o) {
    log::Warn("tween: {} has no object to animate; ignored", what);
    return nullptr;
  }
  return Add(kind, o, duration);
}

Tween TweenSystem::StartVector(Kind kind, GameObject* o, Vec3 to, float duration, const char* what, bool relative,
                               uint8_t axes) {
  TweenSystem* sys = SystemOf(o);
  Record* r = sys ? sys->AddFor(kind, o, duration, what) : nullptr;
  if (r) {
    r->to = to;
    r->relative = relative;
    r->axes = axes & kAllAxes;
  }
  return Make(sys, r);
}

Tween Tween::Move(GameObject* o, Vec3 position, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Position, o, position, duration, "Move");
}

Tween Tween::MoveBy(GameObject* o, Vec3 offset, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Position, o, offset, duration, "MoveBy", true);
}

Tween Tween::MoveX(GameObject* o, float x, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Position, o, {x, 0, 0}, duration, "MoveX", false, 1);
}

Tween Tween::MoveY(GameObject* o, float y, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Position, o, {0, y, 0}, duration, "MoveY", false, 2);
}

Tween Tween::MoveZ(GameObject* o, float z, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Position, o, {0, 0, z}, duration, "MoveZ", false, 4);
}

Tween Tween::Scale(GameObject* o, Vec3 scale, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Scale, o, scale, duration, "Scale");
}

Tween Tween::ScaleXY(GameObject* o, Vec2 scale, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::Scale, o, {scale.x, scale.y, 0}, duration, "ScaleXY", false, 3);
}

Tween Tween::Rotate(GameObject* o, Vec3 localEulerAngles, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::LocalRotation, o, localEulerAngles, duration, "Rotate");
}

Tween Tween::RotateBy(GameObject* o, Vec3 degrees, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::LocalRotation, o, degrees, duration, "RotateBy", true);
}

Tween Tween::PunchScale(GameObject* o, Vec3 amount, float duration) {
  return TweenSystem::StartVector(TweenSystem::Kind::PunchScale, o, amount, duration, "PunchScale");
}

Tween Tween::Value(GameObject* o, float from, float to, float duration, std::function<void(float)> onValue) {
  TweenSystem* sys = SystemOf(o);
  auto* r = sys ? sys->Add(TweenSystem::Kind::Float, o, duration) : nullptr;
  if (r) {
    r->from.x = from;
    r->to.x = to;
    r->onFloat = std::move(onValue);
  }
  return TweenSystem::Make(sys, r);
}

void Tween::StopAll(GameObject* o) {
  if (o) o->engine().tweens().StopAll(o);
}

bool Tween::IsTweening(const GameObject* o) { return o && o->engine().tweens().IsTweening(o); }

// ---------------------------------------------------------------- setters

TweenSystem* Tween::Live() const {
  // Only through the running engine: a descriptor must never reach a system that is gone.
  Engine* e = Engine::Current();
  return system_ && e && &e->tweens() == system_ ? system_ : nullptr;
}

TweenSystem::Record* Tween::Edit() const {
  TweenSystem* sys = Live();
  return sys ? sys->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = Edit()) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoopPingPong(int count) {
  auto* r = Edit();
  if (!r) return *this;
  if (count != kForever && count < 1) {
    log::Warn("tween: loop count {} is neither {} (forever) nor positive; playing once", count, kForever);
    count = 1;
  }
  r->pingPong = true;
  r->cycles = count;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool realTime) {
  auto* r = Edit();
  if (!r || r->realTime == realTime) return *this;
  // Keep the time already run, measured on the new clock from now.
  const double elapsed = system_->Now(r->realTime) - r->start;
  r->realTime = realTime;
  r->start = system_->Now(realTime) - elapsed;
  return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> fn) {
  if (auto* r = Edit()) r->onComplete = std::move(fn);
  return *this;
}

}  // namespace eng
