// Keyboard and controller focus: neighbour lists, the held stick's pace, touch
// mode, confirm, and a dialog taking the input.
#include <gtest/gtest.h>

#include "ui/button_controller.h"
#include "screens/generic_dialog_controller.h"
#include "ui/section_controller.h"
#include "ui_fixture.h"

namespace {

using eng::Key;

// Puts one ButtonController on a Screen object, and the tests hang their buttons below that
// object. Input is only queued here; nothing reacts until the engine steps.
class FocusTest : public ui_test::UiTest {
 protected:
  eng::GameObject* screen = nullptr;
  ui::ButtonController* focus = nullptr;

  void SetUp() override {
    // The base set-up comes first: it makes the handler that Button() hands to each button, and
    // the Util object that ends touch mode on arrow input.
    UiTest::SetUp();
    screen = e->CreateObject("Screen");
    focus = screen->AddComponent<ui::ButtonController>();
  }
  // With y left out the buttons stand in a row on y = 0. They are 2 wide, so centres 2 apart just
  // touch.
  ui::GenericButton* Add(const std::string& name, float x, float y = 0) { return Button(name, {x, y}, screen); }
  // Appends in the order given, which matters because a move tries the neighbours from the front
  // of the list. A second call for the same list extends it.
  static void Links(std::vector<eng::Ref<ui::GenericButton>>& list, std::vector<ui::GenericButton*> to) {
    for (ui::GenericButton* b : to) list.emplace_back(b);
  }
  ui::GenericButton* Active() const { return focus->activeButton.get(); }
  // A queued value stays in force over the following frames until another is queued, so a test
  // must queue 0 to let the stick go.
  void Axis(const char* name, float v) { e->input().QueueAxis(name, v); }
};

TEST_F(FocusTest, ArrowsFollowTheNeighbourListsSkippingHiddenAndDisabledButtons) {
  ui::GenericButton* a = Add("A", -4);
  ui::GenericButton* disabled = Add("Disabled", -2);
  ui::GenericButton* hidden = Add("Hidden", 0);
  ui::GenericButton* c = Add("C", 2);
  ui::GenericButton* gone = Add("Gone", 4, 3);
  disabled->Enable(false);
  hidden->gameObject()->SetActive(false);
  // Both unusable buttons stand before C, so a move that looked only at the first entry would not
  // reach it.
  Links(a->tabbingRight, {disabled, hidden, c});
  Links(c->tabbingRight, {gone});
  Links(c->tabbingLeft, {a});
  e.Step();
  // Destroyed after being linked, so C's right list now holds a reference to a dead object, which
  // the second Right press has to pass over.
  e->Destroy(gone->gameObject());
  ASSERT_EQ(Active(), a) << "the first button collected takes the focus";
  EXPECT_TRUE(a->IsHighlighted());

  Key(Key::RightArrow);
  EXPECT_EQ(Active(), c);
  EXPECT_TRUE(c->IsHighlighted());
  EXPECT_FALSE(a->IsHighlighted());

  // Nothing eligible to the right: the focus stays, and stays in sight.
  e.Run(0.3);
  // The 0.3 s before this press is longer than the 0.2 s between moves, so the focus stays for
  // want of a neighbour and not because the press came too early.
  Key(Key::RightArrow);
  EXPECT_EQ(Active(), c);
  EXPECT_TRUE(c->IsHighlighted());
  e.Run(0.3);
  Key(Key::LeftArrow);
  EXPECT_EQ(Active(), a);
}

TEST_F(FocusTest, AMovePassesOverHiddenAndDisabledNeighboursToTheNextUsableOneThatWay) {
  // A column as in the pause menu of a fresh deal: the second entry cannot be undone.
  ui::GenericButton* top = Add("Top", 0, 3);
  ui::GenericButton* disabled = Add("Disabled", 0, 1.5f);
  ui::GenericButton* hidden = Add("Hidden", 0, 0);
  ui::GenericButton* bottom = Add("Bottom", 0, -1.5f);
  ui::GenericButton* side = Add("Side", 3, 3);
  ui::GenericButton* loopA = Add("LoopA", -3, 3);
  ui::GenericButton* loopB = Add("LoopB", -3, 1.5f);
  disabled->Enable(false);
  hidden->gameObject()->SetActive(false);
  loopA->Enable(false);
  loopB->Enable(false);
  Links(top->tabbingDown, {disabled});
  Links(disabled->tabbingDown, {hidden});
  Links(hidden->tabbingDown, {bottom});
  Links(bottom->tabbingUp, {hidden});
  Links(hidden->tabbingUp, {disabled});
  Links(disabled->tabbingUp, {top});
  // To the right the disabled entry leads on by its second list (down), as a move does.
  Links(top->tabbingRight, {disabled});
  Links(bottom->tabbingRight, {side});
  // Two disabled buttons that lead only to each other: the move ends where it began.
  Links(top->tabbingLeft, {loopA});
  Links(loopA->tabbingLeft, {loopB});
  Links(loopB->tabbingLeft, {loopA});
  e.Step();
  ASSERT_EQ(Active(), top);
  // The cases run as one walk, each starting where the last one ended. Down goes Top, Disabled,
  // Hidden, Bottom, and Up goes back the same way. Right from Top meets Disabled, which has no
  // right list, and follows its down list to Bottom. The next Right reaches Side, whose empty left
  // list then keeps the focus there.
  struct Case {
    eng::Key key;
    ui::GenericButton* to;
  } cases[] = {{Key::DownArrow, bottom}, {Key::UpArrow, top}, {Key::RightArrow, bottom},
               {Key::RightArrow, side},  {Key::LeftArrow, side}};
  for (const Case& c : cases) {
    // Waits out the pace limit, or the key could be ignored for following the last move too
    // closely.
    e.Run(0.3);
    Key(c.key);
    EXPECT_EQ(Active(), c.to) << eng::KeyName(c.key);
    EXPECT_TRUE(c.to->IsHighlighted()) << eng::KeyName(c.key);
  }
  // The walk ended on Side, but the loop can only be entered from Top's left list.
  focus->SetActiveButton(top);
  e.Run(0.3);
  Key(Key::LeftArrow);
  // The search must also come to an end: LoopA leads to LoopB and back to LoopA, so following
  // links without remembering visited buttons would never return.
  EXPECT_EQ(Active(), top) << "a loop of disabled buttons leads nowhere";
  EXPECT_TRUE(top->IsHighlighted());
}

TEST_F(FocusTest, AHeldStickMovesAtOnceThenAtMostEveryFifthOfASecond) {
  std::vector<ui::GenericButton*> ring;
  const char* names[] = {"B0", "B1", "B2", "B3"};
  for (int i = 0; i < 4; ++i) ring.push_back(Add(names[i], -3.0f + 2 * float(i)));
  // The modulo closes the ring (B3 leads to B0), so a held stick never runs out of neighbours and
  // each pause between moves is due to the pace alone.
  for (int i = 0; i < 4; ++i) ring[i]->tabbingRight.emplace_back(ring[(i + 1) % 4]);
  e.Step();
  Axis("Horizontal", 1);
  std::vector<double> moves;
  ui::GenericButton* last = Active();
  // At 1/60 s a frame this is about 0.67 s, enough for the first move and further ones near 0.2,
  // 0.4 and 0.6 s.
  for (int frame = 0; frame < 40; ++frame) {
    e.Step();
    if (Active() != last) moves.push_back(eng::Time::timeSinceLevelLoad());
    last = Active();
  }
  // Stops here if there are too few moves, since the loop below would otherwise pass with little
  // or nothing to compare.
  ASSERT_GE(moves.size(), 3u);
  for (size_t i = 1; i < moves.size(); ++i) {
    EXPECT_GE(moves[i] - moves[i - 1], 0.2 - 1e-4);
    // Moves happen only on frames, so one may come up to a frame after the 0.2 s are over; 1e-4
    // absorbs rounding.
    EXPECT_LE(moves[i] - moves[i - 1], 0.2 + kFrame + 1e-4);
  }
  // Let go and push again: it moves on the very frame.
  Axis("Horizontal", 0);
  e.Step();
  last = Active();
  Axis("Horizontal", 1);
  e.Step();
  EXPECT_NE(Active(), last);
  Axis("Horizontal", 0);
  e.Step();

  // Exactly 0.75 is not far enough.
  e.Run(0.3);
  last = Active();
  // 0.75 is exact in binary, so this tests the limit itself. The wait before it rules out the pace
  // as the reason for staying.
  Axis("Horizontal", 0.75f);
  e.Run(0.3);
  EXPECT_EQ(Active(), last);
  Axis("Horizontal", 0);
  e.Step();
}

TEST_F(FocusTest, AnEvenDiagonalUpLeftTakesTheUpList) {
  ui::GenericButton* from = Add("From", 0);
  ui::GenericButton* up = Add("Up", 0, 3);
  ui::GenericButton* left = Add("Left", -3);
  from->tabbingUp.emplace_back(up);
  from->tabbingLeft.emplace_back(left);
  e.Step();
  // Both axes are past 0.75 and equally far, so neither direction wins by size and the order of
  // the checks decides.
  Axis("Horizontal", -0.8f);
  Axis("Vertical", 0.8f);
  e.Step();
  EXPECT_EQ(Active(), up);
}

TEST_F(FocusTest, TouchModeHidesTheFocusUntilArrowsBringItBack) {
  ui::GenericButton* a = Add("A", -2);
  ui::GenericButton* b = Add("B", 2);
  a->tabbingRight.emplace_back(b);
  b->tabbingLeft.emplace_back(a);
  e.Step();
  ASSERT_TRUE(a->IsHighlighted());

  Click({-2, 0});  // a pointer click, reported on the next frame
  e.Step(kFrame, 2);
  ASSERT_TRUE(layout::Util::isTouchDetected);
  EXPECT_FALSE(a->IsHighlighted());
  // Called directly rather than through a key, because an arrow key would itself end touch mode.
  focus->SetActiveButton(b);
  EXPECT_EQ(Active(), a) << "no focus changes in touch mode";
  EXPECT_FALSE(b->IsHighlighted());
  // Drops what the pointer click recorded, so that anything found below comes from Return.
  handler->clicks.clear();
  Key(Key::Return);
  EXPECT_TRUE(handler->clicks.empty()) << "no confirm in touch mode";

  e.Run(0.3);
  Key(Key::RightArrow);
  EXPECT_FALSE(layout::Util::isTouchDetected);
  e.Run(0.3);
  // The test doesn't fix whether the arrow that ended touch mode also moved the focus. Left then
  // Right ends on B from either button: from B by way of A, from A because it has no left
  // neighbour.
  Key(Key::LeftArrow);
  e.Run(0.3);
  Key(Key::RightArrow);
  EXPECT_EQ(Active(), b);
  EXPECT_TRUE(b->IsHighlighted());

  Key(Key::Return);
  // The list was cleared in touch mode, so this one entry is the keyboard confirm on B.
  EXPECT_EQ(handler->clicks, (std::vector<std::string>{"B"}));
  e.Run(0.3);
  Key(Key::JoystickButton0);
  EXPECT_EQ(handler->clicks.size(), 2u);
}

TEST_F(FocusTest, AButtonHiddenWithTheFocusComesBackWithoutItOnceThePointerIsUsed) {
  // The end-of-level dialog's continue button: focused while hidden, shown after
  // the player has played by pointer.
  ui::GenericButton* a = Add("A", -2);
  // Gives the pointer something to press while A is hidden.
  Add("B", 2);
  e.Step();
  ASSERT_TRUE(a->IsHighlighted());
  a->gameObject()->SetActive(false);
  // Touch mode begins while A is inactive, so A still has its highlight from before and must lose
  // it when it returns.
  Click({2, 0});
  e.Step(kFrame, 2);
  ASSERT_TRUE(layout::Util::isTouchDetected);
  a->gameObject()->SetActive(true);
  e.Step();
  EXPECT_FALSE(a->IsHighlighted());
}

TEST_F(FocusTest, AVisibleDialogTakesTheArrowsAndConfirmFromTheScreen) {
  ui::GenericButton* a = Add("A", -2);
  ui::GenericButton* b = Add("B", 2);
  a->tabbingRight.emplace_back(b);
  auto* dialog = e->CreateObject("Dialog")->AddComponent<screens::GenericDialogController>();
  e.Step();
  dialog->SetDialogVisibleFlags(true);
  // Both inputs would act if the dialog were not visible: A has B on its right, and Return would
  // click the focused button.
  Key(Key::RightArrow);
  Key(Key::Return);
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(handler->clicks.empty());

  // The same arrow now works, which shows that the dialog, and not a missing link, held the focus
  // back.
  dialog->SetDialogVisibleFlags(false);
  e.Run(0.3);
  Key(Key::RightArrow);
  EXPECT_EQ(Active(), b);
}

struct CountingSection : ui::SectionController {
  int shown = 0;
  // Counts how often the section reports that it has finished showing.
  void onDoneShowing() override { ++shown; }
};

TEST_F(FocusTest, ASectionSlidesInAndOutAndAShownSectionOnlyReactivates) {
  eng::GameObject* o = e->CreateObject("Section");
  o->transform().SetPosition({5, -20, 3});
  auto* section = o->AddComponent<CountingSection>();
  e.Step();
  // The first Hide runs although a section starts out visible.
  section->Hide();
  e.Run(1.1);
  EXPECT_FALSE(o->activeSelf());

  section->Show();
  e.Run(1.1);
  // The slide ends at x = y = 0 but keeps the section's own z of 3.
  EXPECT_EQ(o->transform().position(), (eng::Vec3{0, 0, 3}));
  EXPECT_EQ(section->shown, 1);

  // Deactivated directly instead of through Hide, so the section still counts itself as visible.
  o->SetActive(false);
  // Away from the origin, so that a slide would show up as a changed position.
  o->transform().SetPosition({1, 1, 3});
  section->Show();
  e.Run(1.1);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->transform().position(), (eng::Vec3{1, 1, 3})) << "already visible: no slide";
  // Reactivating doesn't report again; the one call is from the slide.
  EXPECT_EQ(section->shown, 1);
}

}  // namespace
