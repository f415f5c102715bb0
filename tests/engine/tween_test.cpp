/*
 * Drives the tween system on a stepped clock and checks the values it writes to transforms, its
 * completion callbacks and how it treats stopped or destroyed objects. One plain test samples the
 * easing curves directly; the others get a fresh engine with two objects from the fixture, start
 * tweens through the static Tween calls and advance time with Run. A starting pose is set before
 * its tween is created, because the expected values are measured from it. The steps are exact
 * binary fractions, so many checks can use plain equality instead of a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "support/test_engine.h"

using eng::Ease;
using eng::GameObject;
using eng::Tween;
using eng::Vec3;

namespace {

// Steps of 1/8 s add up exactly, so the boundary frames land on their boundaries.
constexpr double kStep = 0.125;

// The engine member has to stay first: members are initialised in declaration order, and both
// objects are created through it.
struct TweenTest : ::testing::Test {
  testing_support::TestEngine e;
  GameObject* obj = e->CreateObject("obj");
  GameObject* other = e->CreateObject("other");

  // Turns seconds into a whole number of steps. Adding 0.5 before the cast rounds to the nearest
  // count, so 0.25 s gives 2 steps even if the quotient came out slightly under 2. Durations
  // should be multiples of kStep, or the simulated time differs from the time asked for.
  void Run(double seconds) { e.Step(kStep, static_cast<int>(seconds / kStep + 0.5)); }
};

TEST(EaseCurves, StartAtZeroEndAtOneAndHaveTheirShapeBetween) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The middle values follow from the curve formulas: OutExpo at 0.5 is 1 - 2^-5 = 0.96875,
  // OutQuad is 1 - 0.5^2 = 0.75, and InSine is 1 - cos(45 degrees) = 0.2929. OutBack passes 1 on
  // its way, so a result above 1 is correct there.
  const Case cases[] = {
      {Ease::Linear, 0, 0},        {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 1, 1},
      {Ease::OutExpo, 0, 0},       {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutExpo, 1, 1},
      {Ease::OutBack, 0, 0},       {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBack, 1, 1},
      {Ease::InSine, 0, 0},        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::InSine, 1, 1},
      {Ease::InOutSine, 0, 0},     {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 1, 1},     {Ease::OutQuad, 0, 0},               {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 1, 1},       {Ease::InOutBounce, 0, 0},           {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBounce, 1, 1},
  };
  for (const Case& c : cases) {
    const float v = eng::EaseValue(c.ease, c.t);
    // The ends must match exactly, since a tween that lands on its target depends on the curve
    // giving precisely 0 and 1; between them, float rounding is allowed.
    if (c.t == 0 || c.t == 1)
      EXPECT_EQ(v, c.expected) << "ease " << int(c.ease) << " at " << c.t;
    else
      EXPECT_NEAR(v, c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
  }
  EXPECT_EQ(eng::PunchCurve(0), 0);
  EXPECT_NEAR(eng::PunchCurve(0.5f), -0.0270633f, 1e-5f);
  EXPECT_EQ(eng::PunchCurve(1), 0);
}

TEST_F(TweenTest, DefaultIsOneSecondEaseOutExpoAndLandsExactlyBeforeCompletion) {
  obj->transform().SetPosition({1, 2, 3});
  Vec3 atCompletion{};
  int completions = 0;
  // Neither a duration nor an ease is passed, so the checks below pin both defaults. The callback
  // records the position it sees, which proves that the final value is written before completion
  // is reported.
  Tween::Move(obj, {11, 2.3f, 3}).SetOnComplete([&] {
    atCompletion = obj->transform().position();
    ++completions;
  });
  Run(0.5);
  EXPECT_NEAR(obj->transform().position().x, 1 + 10 * 0.96875f, 1e-4f);
  EXPECT_TRUE(Tween::IsTweening(obj));
  Run(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(atCompletion, (Vec3{11, 2.3f, 3}));
  EXPECT_FALSE(Tween::IsTweening(obj));
  // One more second after the end shows that a finished tween does not report completion again.
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PingPongReturnsToTheStartAtTheEndOfEveryCycleAndAnEndlessOneKeepsGoing) {
  obj->transform().SetLocalScale({1, 1, 1});
  int completions = 0;
  // A loop is a full round trip, so 0.5 s each way and two loops make 2 s in all. Without a count,
  // as for the other object, the loop has no end.
  Tween::Scale(obj, {3, 3, 3}, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoopPingPong(2)
      .SetOnComplete([&] { ++completions; });
  other->transform().SetPosition({0, 0, 0});
  Tween::MoveX(other, 4, 0.5f).SetEase(Ease::Linear).SetLoopPingPong();

  struct Sample {
    double at;
    float scale, x;
  };
  // Times are cumulative.
  const Sample samples[] = {{0.25, 2, 2}, {0.5, 3, 4}, {0.75, 2, 2}, {1.0, 1, 0}, {1.25, 2, 2}, {1.5, 3, 4}};
  double now = 0;
  for (const Sample& s : samples) {
    // Run takes a length, not a point in time, so only the difference to the previous sample is
    // passed.
    Run(s.at - now);
    now = s.at;
    EXPECT_EQ(obj->transform().localScale().x, s.scale) << "at " << s.at;
    EXPECT_EQ(other->transform().position().x, s.x) << "at " << s.at;
  }
  EXPECT_EQ(completions, 0);
  Run(0.5);  // two full round trips: done, on the start value
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
  // The endless one is still at it, back on its start after every whole cycle.
  Run(10);
  EXPECT_TRUE(Tween::IsTweening(other));
  EXPECT_EQ(other->transform().position().x, 0);
}

TEST_F(TweenTest, PunchShakesAndSettlesOnItsRestEvenWhileAnotherTweenGrowsTheObject) {
  obj->transform().SetLocalScale({1, 2, 5});
  Tween::PunchScale(obj, {0.2f, 0.2f, 0}, 1);
  // Records whether x ever left its rest value; without it, a punch that did nothing would pass
  // the final check too.
  bool moved = false;
  for (int i = 0; i < 8; ++i) {
    e.Step(kStep);
    moved = moved || obj->transform().localScale().x != 1;
    EXPECT_EQ(obj->transform().localScale().z, 5) << "an axis with no amount is left alone";
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 2, 5}));
  EXPECT_FALSE(Tween::IsTweening(obj));

  // A dialog that scales up from nothing and is punched at the same time ends at its full size.
  other->transform().SetLocalScale({0, 0, 0});
  // The punch outlasts the scale tween, 2 s against 0.5 s. Had it captured the zero scale as its
  // rest and written that back, the object would end at nothing instead of at {1, 1, 1}.
  Tween::PunchScale(other, {0.2f, 0.2f, 0.2f}, 2);
  Tween::Scale(other, {1, 1, 1}, 0.5f).SetEase(Ease::InOutSine);
  Run(0.75);
  EXPECT_GT(other->transform().localScale().x, 0.7f);
  Run(1.25);
  EXPECT_EQ(other->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameClockStandsStill) {
  struct Delayed : eng::Component {
    int calls = 0;
  };
  auto* delayed = other->AddComponent<Delayed>();
  GameObject* third = e->CreateObject("third");
  // Two equal moves differ only in the clock they follow. While the time scale is 0 this one
  // reaches 1 after 0.5 s and stops at 2 after 1.25 s, whereas the other one and the delayed call
  // wait.
  Tween::Move(obj, {2, 0, 0}, 1).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
  Tween::Move(third, {2, 0, 0}, 1).SetEase(Ease::Linear);
  delayed->Invoke("Later", 0.5f, [delayed] { ++delayed->calls; });
  eng::Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_EQ(obj->transform().localPosition().x, 1);
  Run(0.75);
  EXPECT_EQ(obj->transform().localPosition().x, 2);
  EXPECT_EQ(third->transform().localPosition().x, 0);
  EXPECT_EQ(delayed->calls, 0);
  EXPECT_TRUE(Tween::IsTweening(third));

  eng::Time::SetTimeScale(1);
  // Half a second of game time is now the first that the waiting tween and the call have seen, so
  // the move is at its midpoint and the 0.5 s delay has just run out.
  Run(0.5);
  EXPECT_EQ(third->transform().localPosition().x, 1);
  EXPECT_EQ(delayed->calls, 1);
}

TEST_F(TweenTest, StopAllFreezesOneObjectWithoutCompletingAndSparesTheOthers) {
  int completions = 0;
  Tween::Move(obj, {8, 0, 0}, 1).SetEase(Ease::Linear).SetOnComplete([&] { ++completions; });
  Tween::Scale(obj, {2, 2, 2}, 1).SetOnComplete([&] { ++completions; });
  Tween::Move(other, {8, 0, 0}, 1).SetEase(Ease::Linear);
  Run(0.25);
  Tween::StopAll(obj);
  const Vec3 scaleAtStop = obj->transform().localScale();
  EXPECT_GT(scaleAtStop.x, 1);
  EXPECT_FALSE(Tween::IsTweening(obj));
  EXPECT_TRUE(Tween::IsTweening(other));
  Run(2);
  // Stopped after a quarter of the way, 8 * 0.25 = 2, and still there 2 s later: StopAll neither
  // jumps to the target nor lets the tween continue.
  EXPECT_EQ(obj->transform().position().x, 2);
  EXPECT_EQ(obj->transform().localScale(), scaleAtStop);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other->transform().position().x, 8);

  // Tweens of one axis each share an object without undoing each other.
  Tween::MoveX(obj, 10, 1);
  Tween::MoveY(obj, 10, 1).SetEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(obj->transform().position(), (Vec3{10, 10, 0}));
}

TEST_F(TweenTest, CallbacksMayStopAndStartTweensOnTheirOwnObject) {
  // A pulse: grow, then on completion stop everything and shrink back, twice over.
  obj->transform().SetLocalScale({1, 1, 1});
  int shrinks = 0;
  // The nested callbacks capture grow and shrinks by reference, so both have to outlive the
  // tweens. Growing and shrinking take 0.5 s each, which makes one pulse per second; the second
  // grow is started from inside the first shrink's completion.
  std::function<void()> grow = [&] {
    Tween::ScaleXY(obj, {2, 2}, 0.5f).SetOnComplete([&] {
      EXPECT_EQ(obj->transform().localScale(), (Vec3{2, 2, 1}));
      Tween::StopAll(obj);
      Tween::ScaleXY(obj, {1, 1}, 0.5f).SetOnComplete([&] {
        if (++shrinks < 2) grow();
      });
    });
  };
  grow();
  Run(1);
  EXPECT_EQ(shrinks, 1);
  EXPECT_TRUE(Tween::IsTweening(obj));
  Run(1);
  EXPECT_EQ(shrinks, 2);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));

  // An update callback that stops its own object's tweens mid-walk, the later ones included.
  int laterSteps = 0;
  // Both tweens sit on one object, and the first stops them during its own update. The second must
  // then be skipped within the same pass, so its counter stays at 0.
  Tween::Value(other, 0, 1, 1, [&](float) { Tween::StopAll(other); });
  Tween::Value(other, 0, 1, 1, [&](float) { ++laterSteps; });
  Run(0.5);
  EXPECT_EQ(laterSteps, 0);
  EXPECT_FALSE(Tween::IsTweening(other));
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedSilently) {
  bool called = false;
  Tween::Move(obj, {5, 0, 0}, 1).SetOnComplete([&] { called = true; });
  Tween::Value(obj, 0, 1, 1, [&](float) { called = true; });
  // Destruction comes before any step, so neither the update callback nor the completion may fire,
  // and the running count has to fall to 0.
  e->Destroy(obj);
  Run(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(e->tweens().Count(), 0u);

  // No object at all: a warning, and a descriptor whose setters do nothing.
  eng::log::SetCapture(true);
  // Drops whatever was captured earlier, so the search below can only find the warning from this
  // call.
  eng::log::ClearCaptured();
  Tween::Scale(nullptr, {2, 2, 2}).SetEase(Ease::Linear).SetOnComplete([&] { called = true; });
  EXPECT_NE(eng::log::Captured().find("Scale has no object"), std::string::npos);
  eng::log::SetCapture(false);
  EXPECT_EQ(e->tweens().Count(), 0u);
  Run(2);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, RotationRunsFromTheWrappedAnglesToTheTargetAsGiven) {
  obj->transform().SetLocalEulerAngles({0, 0, -90});  // reads as 270
  Tween::Rotate(obj, {0, 0, 990}, 1).SetEase(Ease::Linear);
  Run(0.5);
  // The run goes from 270 to 990, a distance of 720, so halfway is 270 + 360 = 630. The raw angles
  // are read because wrapped ones would hide the full turns.
  EXPECT_NEAR(obj->transform().rawLocalEulerAngles().z, 630, 1e-3f);
  Run(0.5);
  EXPECT_EQ(obj->transform().rawLocalEulerAngles().z, 990);

  // Half a turn about z, there and back, from wherever it is.
  other->transform().SetLocalEulerAngles({0, 180, 10});
  // The amount is added to the current angles: 10 + 180 = 190 after 0.25 s, then back to 10 after
  // one round trip.
  Tween::RotateBy(other, {0, 0, 180}, 0.25f).SetEase(Ease::Linear).SetLoopPingPong(1);
  Run(0.25);
  EXPECT_EQ(other->transform().rawLocalEulerAngles(), (Vec3{0, 180, 190}));
  Run(0.25);
  EXPECT_EQ(other->transform().rawLocalEulerAngles(), (Vec3{0, 180, 10}));
}

}  // namespace
