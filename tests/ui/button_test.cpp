// Buttons: when a pointer press becomes a click, forwarding to a plane, and the
// variants' own paths (the rubber button's zoom, the switches).
#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "ui/ggui_button.h"
#include "ui/music_toggle_button.h"
#include "ui/pass_through_plane.h"
#include "ui/rubber_button.h"
#include "ui/toggle_button.h"
#include "ui_fixture.h"

namespace {

using ui_test::UiTest;

bool Shown(ui::GenericButton* b, const char* child) { return b->gameObject()->FindChild(child)->activeSelf(); }

TEST_F(UiTest, AClickArrivesJustAfterAReleaseOverTheSameButton) {
  ui::GenericButton* b = Button("Play", {0, 0});
  ui::GenericButton* off = Button("Off", {3, 0});
  off->Enable(false);  // disabled buttons still click; handlers decide
  e.Step();
  EXPECT_FALSE(Shown(b, "DownState"));
  EXPECT_TRUE(Shown(off, "DisabledState"));

  MoveTo({0, 0});
  Mouse(true);
  e.Step();
  EXPECT_TRUE(Shown(b, "DownState"));
  Mouse(false);
  e.Step();
  EXPECT_FALSE(Shown(b, "DownState"));
  EXPECT_TRUE(handler->clicks.empty()) << "the click comes 0.01 s after the release";
  e.Step();
  EXPECT_EQ(handler->clicks, (std::vector<std::string>{"Play"}));
  EXPECT_TRUE(layout::Util::isTouchDetected) << "a pointer click switches the focus off";

  Click({3, 0});
  e.Step();
  EXPECT_EQ(handler->clicks.back(), "Off");
}

TEST_F(UiTest, APressThatEndsAwayFromItsButtonClicksNothing) {
  ui::GenericButton* a = Button("A", {-2, 0});
  Button("B", {2, 0});
  e.Step();

  // Dragged off onto empty table: the down state goes as the pointer leaves.
  MoveTo({-2, 0});
  Mouse(true);
  e.Step();
  MoveTo({0, 3});
  e.Step();
  EXPECT_FALSE(Shown(a, "DownState"));
  Mouse(false);
  e.Step(kFrame, 2);
  // Dragged onto the other button and let go there: neither clicks.
  Drag({-2, 0}, {2, 0});
  e.Step(kFrame, 2);
  EXPECT_TRUE(handler->clicks.empty());

  // Off and back on before the release: released over it, so it clicks.
  MoveTo({-2, 0});
  Mouse(true);
  e.Step();
  MoveTo({-2, 3});
  e.Step();
  MoveTo({-2.2f, 0});
  e.Step();
  Mouse(false);
  e.Step(kFrame, 2);
  EXPECT_EQ(handler->clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UiTest, WhilePausedTheReleaseClicksAtOnceAndTwoQuickReleasesClickOnce) {
  ui::GenericButton* b = Button("Resume", {0, 0});
  e.Step();
  eng::Time::SetTimeScale(0);
  MoveTo({0, 0});
  Mouse(true);
  e.Step();
  Mouse(false);
  e.Step();
  EXPECT_EQ(handler->clicks.size(), 1u);
  eng::Time::SetTimeScale(1);

  b->OnRelease();
  b->OnRelease();
  e.Step(kFrame, 3);
  EXPECT_EQ(handler->clicks.size(), 2u);
}

TEST_F(UiTest, AClickIsValidWhenQuickAndStillOrSlowerWithinTwentyPixels) {
  struct Case {
    float movePx;
    double hold;
    bool valid;
  } cases[] = {
      {0, 0.1, true},    // a tap
      {25, 0.1, true},   // 0.25 units in under half a second
      {25, 1.0, false},  // too far for a slow click, too slow for a quick one
      {15, 2.0, true},   // slow but within 20 pixels
      {15, 3.2, false},  // too slow
      {0, 4.0, false},   // a long press
  };
  ui::GenericButton* b = Button("B", {0, 0});
  e.Step();
  for (const Case& c : cases) {
    Drag({0, 0}, {c.movePx / 100, 0}, c.hold);
    e.Step();
    EXPECT_EQ(b->mIsClicked, c.valid) << c.movePx << " px after " << c.hold << " s";
  }
}

struct RecordingPlane : ui::PassThroughPlane {
  int downs = 0, drags = 0, ups = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerDrag() override { ++drags; }
  void OnPointerUp() override { ++ups; }
};

TEST_F(UiTest, AButtonOnAPlaneForwardsThePointerAndClicksOnlyByKey) {
  auto* plane = e->CreateObject("Plane")->AddComponent<RecordingPlane>();
  ui::GenericButton* b = Button("World1", {0, 0}, plane->gameObject());
  b->mContainerPlane = plane;
  e.Step();
  Drag({0, 0}, {0.3f, 0});
  e.Step(kFrame, 2);
  EXPECT_EQ(plane->downs, 1);
  EXPECT_GE(plane->drags, 1);
  EXPECT_EQ(plane->ups, 1);
  EXPECT_TRUE(handler->clicks.empty());
  // A press that ends off the button still ends the plane's drag.
  Drag({0, 0}, {0, 3});
  EXPECT_EQ(plane->ups, 2);

  b->HandleKeyDownFromNonTouch();
  EXPECT_EQ(plane->ups, 3);
  EXPECT_EQ(handler->clicks, (std::vector<std::string>{"World1"}));
}

TEST_F(UiTest, RubberButtonReportsItsClickOnlyAfterItsZoom) {
  struct Case {
    const char* what;
    float timeScale;
    bool immediate;
    double hold;
    size_t clicksAtPress, clicksAfter;
    bool zooms;
  } cases[] = {
      {"a click", 1, false, 0.05, 0, 1, true},
      {"a click while paused", 0, false, 0.05, 0, 1, true},
      {"a 4-second hold", 1, false, 4, 0, 0, false},
      {"immediate mode", 1, true, 0.05, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler->clicks.clear();
    handler->preClicks.clear();
    auto* b = Button<ui::RubberButton>("Rubber", {0, 0});
    b->transform().SetLocalScale({2, 2, 1});
    b->shouldHandleClickImmediatelyOnPress = c.immediate;
    e.Step();
    eng::Time::SetTimeScale(c.timeScale);
    MoveTo({0, 0});
    Mouse(true);
    e.Step();
    EXPECT_EQ(handler->clicks.size(), c.clicksAtPress);
    e.Run(c.hold);
    Mouse(false);
    e.Step();
    EXPECT_EQ(handler->preClicks.size(), 1u) << "the pre-click comes with every release";
    float peak = 0;
    for (int i = 0; i < 3; ++i) {
      e.Step();
      peak = std::max(peak, b->transform().localScale().x);
    }
    EXPECT_EQ(handler->clicks.size(), c.clicksAtPress) << "no click during the zoom";
    e.Run(0.2);
    EXPECT_EQ(handler->clicks.size(), c.clicksAfter);
    EXPECT_EQ(peak > 2.01f, c.zooms);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 2);
    eng::Time::SetTimeScale(1);
    e->Destroy(b->gameObject());
    e.Step();
  }

  // A key press zooms and sounds but, in immediate mode, reports no click.
  handler->clicks.clear();
  auto* b = Button<ui::RubberButton>("Key", {0, 0});
  b->shouldHandleClickImmediatelyOnPress = true;
  e.Step();
  b->HandleKeyDownFromNonTouch();
  e.Run(0.3);
  EXPECT_TRUE(handler->clicks.empty());
}

TEST_F(UiTest, ToggleFlipsByKeyAlwaysAndByPointerOnlyOnAValidClick) {
  auto* t = Button<ui::ToggleButton>("Sound", {0, 0});
  e.Step();
  EXPECT_FALSE(Shown(t, "On"));
  EXPECT_TRUE(Shown(t, "Off"));

  t->HandleKeyDownFromNonTouch();
  t->HandleKeyDownFromNonTouch();
  t->HandleKeyDownFromNonTouch();
  EXPECT_EQ(handler->states, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Shown(t, "On"));

  Click({0, 0});
  EXPECT_FALSE(t->IsOn());
  EXPECT_EQ(handler->states.back(), false) << "the handler reads the new state";
  EXPECT_TRUE(Shown(t, "Off"));

  // A long press is no click: the state, the look and the handler stay as they were.
  Drag({0, 0}, {0, 0}, 4);
  EXPECT_FALSE(t->IsOn());
  EXPECT_TRUE(Shown(t, "Off"));
  EXPECT_EQ(handler->states.size(), 4u);
}

TEST_F(UiTest, MusicToggleFollowsTheMusicSwitchMadeElsewhere) {
  eng::GameObject* m = e->CreateObject("MusicManager");
  m->AddComponent<eng::AudioSource>();
  auto* music = m->AddComponent<audio::MusicManager>();
  auto* t = Button<ui::MusicToggleButton>("Music", {0, 0});
  e.Step();
  ASSERT_TRUE(music->IsOn());
  EXPECT_TRUE(t->IsOn());

  music->TurnOn(false, true);
  e.Step();
  EXPECT_FALSE(t->IsOn());
  EXPECT_TRUE(Shown(t, "Off"));

  t->HandleKeyDownFromNonTouch();
  EXPECT_TRUE(music->IsOn());
  EXPECT_EQ(eng::PlayerPrefs::GetString("musicIsOn"), "true") << "the choice is stored";
}

TEST_F(UiTest, AGuiButtonRaisesItsEventWhenPressed) {
  auto* b = e->CreateObject("Unpause")->AddComponent<ui::GGUIButton>();
  b->position = {100, 100, 200, 80};  // from the top-left: y 820..900 from the bottom
  int presses = 0;
  eng::Event<>::Token once = b->OnPressDelegate.Subscribe([&] {
    ++presses;
    b->OnPressDelegate.Unsubscribe(once);  // safe while the event runs
  });
  e.Step();
  for (int i = 0; i < 2; ++i) {
    e->input().QueueMouseMove({200, 860});
    Mouse(true);
    e.Step();
    Mouse(false);
    e.Step();
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(e->gui().controls().at(0).name, "GGUIButton");
  EXPECT_EQ(e->gui().controls().at(0).content.text, "ButtonText");
}

}  // namespace
