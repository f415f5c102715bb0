// The dialog base: showing and hiding with and without the animation, the shared
// record of the visible dialog, confirm on a dialog without focus, the close
// button, and a dialog over the board taking the pointer.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "ui/button_controller.h"
#include "screens/close_dialog_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui_fixture.h"

namespace {

// Records what the base class reports to its hooks, so tests can check how often and for which
// button they were called.
struct CountingDialog : screens::GenericDialogController {
  int shownAnimations = 0;
  std::vector<std::string> clicks;
  void onShowingAnimationCompleted() override { ++shownAnimations; }
  void HandleButtonClick(ui::GenericButton* b) override { clicks.push_back(b->gameObject()->name()); }
};

// Adds to the shared fixture a dialog builder and two checks on renderers. The checks aren't
// opposites: with some renderers on and some off, both return false.
class DialogTest : public ui_test::UiTest {
 protected:
  // A dialog with no renderer of its own: a panel child with a grandchild.
  CountingDialog* MakeDialog(const char* name, eng::Vec3 at = {1, 2, 0}) {
    eng::GameObject* d = e->CreateObject(name);
    d->transform().SetPosition(at);
    eng::GameObject* panel = e->CreateObject("Panel", d);
    eng::GameObject* text = e->CreateObject("Text", panel);
    // The dialog object itself gets no renderer, so showing and hiding must reach both the child
    // and the grandchild for the checks to pass.
    for (eng::GameObject* o : {panel, text}) {
      o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(1, 1);
      o->AddComponent<eng::MeshRenderer>();
    }
    return d->AddComponent<CountingDialog>();
  }
  static bool RenderersOn(screens::GenericDialogController* d) {
    std::vector<eng::Renderer*> rs;
    d->gameObject()->GetComponentsInChildren(rs, true);
    // Finding no renderers counts as a failure here, or an empty dialog would pass as shown.
    bool all = !rs.empty();
    for (auto* r : rs) all = all && r->enabled();
    return all;
  }
  static bool RenderersOff(screens::GenericDialogController* d) {
    std::vector<eng::Renderer*> rs;
    d->gameObject()->GetComponentsInChildren(rs, true);
    for (auto* r : rs)
      if (r->enabled()) return false;
    return true;
  }
};

TEST_F(DialogTest, ShowPopsInAndHideReleasesInputAtOnceBeforeShrinking) {
  CountingDialog* d = MakeDialog("Options");
  // A scale other than 1 shows that the pop-in returns to the dialog's own scale and not to a
  // fixed 1.
  d->transform().SetLocalScale({2, 2, 2});
  e.Step();
  EXPECT_FALSE(d->gameObject()->activeSelf()) << "every dialog starts hidden";
  EXPECT_TRUE(RenderersOff(d));
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);

  // The first argument shows or hides; the second, false here, leaves the dialog where it stands.
  d->Show(true, false);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_TRUE(RenderersOn(d));
  EXPECT_TRUE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), d);
  e.Run(0.6);
  EXPECT_EQ(d->shownAnimations, 1);
  EXPECT_EQ(d->transform().position(), (eng::Vec3{1, 2, 0})) << "shown in place";
  EXPECT_FLOAT_EQ(d->transform().localScale().x, 2);

  d->Show(false, false);
  // The shared record is cleared within the call itself, before any frame runs, while the object
  // stays active for its animation.
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), nullptr);
  EXPECT_TRUE(d->gameObject()->activeSelf()) << "still shrinking";
  // The shrink is over within 0.3 s, and the object is switched off by 0.6 s.
  e.Run(0.3);
  EXPECT_NEAR(d->transform().localScale().x, 0, 1e-3f);
  e.Run(0.3);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_TRUE(RenderersOff(d));

  // Shown again while a hide is still pending: it stays up.
  d->Show(true, false);
  d->Show(false, false);
  // The second show comes 0.1 s into the hide. The 0.8 s that follow run past the 0.6 s by which
  // the earlier hide had switched the object off, so a leftover hide would show up here.
  e.Run(0.1);
  d->Show(true, false);
  e.Run(0.8);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_TRUE(screens::GenericDialogController::isDialogVisible);
}

TEST_F(DialogTest, ShowWithPlacementCentresTheDialogInFrontOfTheCameraAndGrowsItFromNothing) {
  // Starts off-centre and at another depth, so each coordinate has to change for the placement
  // checks to pass.
  CountingDialog* d = MakeDialog("Tutorial", {3, 3, 5});
  e.Step();
  d->Show(true, true);
  EXPECT_NEAR(d->transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(d->transform().position().y, 0, 1e-3f);
  EXPECT_NEAR(d->transform().position().z, -9, 1e-3f) << "1 unit in front of the camera";
  // One frame is enough to tell growing from nothing apart from starting at full scale 1.
  e.Step();
  EXPECT_LT(d->transform().localScale().x, 0.5f);
  e.Run(0.6);
  EXPECT_FLOAT_EQ(d->transform().localScale().x, 1);
  EXPECT_NEAR(d->transform().localEulerAngles().x, 0, 1e-3f);
}

TEST_F(DialogTest, ShownDialogsAreCountedAndConfirmDismissesADialogWithoutFocus) {
  CountingDialog* first = MakeDialog("First");
  CountingDialog* second = MakeDialog("Second");
  CountingDialog* third = MakeDialog("Third");
  e.Step();
  first->ShowWithoutAnimation(true);
  second->ShowWithoutAnimation(true);
  // If this added a second entry, destroying the dialog later could leave a stale one behind and
  // isDialogVisible would stay true.
  second->ShowWithoutAnimation(true);  // shown twice, counted once
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), second);
  // Hiding one that lies underneath leaves the record of the one on top.
  first->HideWithoutAnimation();
  EXPECT_TRUE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), second);
  // Hiding the top one names the one under it again; the animated hide releases at once.
  first->ShowWithoutAnimation(true);
  third->Show(true, false);
  third->Show(false, false);
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), first);
  first->HideWithoutAnimation();
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), second);
  // A shown dialog that is destroyed leaves the record.
  e->Destroy(second->gameObject());
  e.Step();
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(screens::GenericDialogController::currentlyVisibleDialog.get(), nullptr);

  // The old pointer is dangling after the destroy, so it is pointed at a new dialog before further
  // use.
  second = MakeDialog("Again");
  e.Step();
  second->ShowWithoutAnimation(true);
  Key(eng::Key::Return);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
}

TEST_F(DialogTest, ADialogWithItsOwnFocusLeavesConfirmToItsFocusedButton) {
  CountingDialog* d = MakeDialog("End");
  // The controller gives the dialog a focus of its own; without one, as in the test above, Return
  // would dismiss it.
  d->gameObject()->AddComponent<ui::ButtonController>();
  ui::GenericButton* ok = Button("OkButton", {0, 0}, d->gameObject());
  // Sends the click to the dialog's own list instead of the fixture's handler.
  ok->mButtonHandler = d;
  // Set before the dialog is shown, so that this button is the one highlighted a frame later.
  d->activeButton = ok;
  e.Step();
  d->ShowWithoutAnimation(true);
  e.Step();
  EXPECT_TRUE(ok->IsHighlighted());
  // Return must arrive once, as a click on the focused button, and leave the dialog open.
  Key(eng::Key::Return);
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_EQ(d->clicks, (std::vector<std::string>{"OkButton"}));
}

TEST_F(DialogTest, TheCloseButtonClosesItsDialogAtThePress) {
  CountingDialog* d = MakeDialog("Help", {0, 0, 0});
  auto* close = Button<screens::CloseDialogButton>("Close", {0, 0}, d->gameObject());
  close->dialog = d->gameObject();
  e.Step();
  d->ShowWithoutAnimation(true);
  e.Step();
  MoveTo({0, 0});
  // The button is still held down when the dialog is checked, so the press alone must have closed
  // it.
  Mouse(true);
  e.Step();
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
  // The release comes when the button's dialog is already inactive, and must not turn into a late
  // click for the fixture's handler.
  Mouse(false);
  e.Step(kFrame, 2);
  EXPECT_TRUE(handler->clicks.empty());
}

TEST_F(DialogTest, ADialogOnTheInterfaceCameraTakesThePointerFromTheBoardBeneath) {
  // The board camera draws layer 0, the interface camera over it layer 5 only;
  // both look at the same spot, where a board button lies under the dialog.
  constexpr int kInterface = 5;
  // The two masks share no layer: this camera leaves out bit 5, and the interface camera has that
  // bit alone.
  camera->cullingMask = ~(1 << kInterface);
  eng::GameObject* uiCam = e->CreateObject("InterfaceCamera");
  uiCam->transform().SetPosition({0, 0, -10});
  auto* ui = uiCam->AddComponent<eng::Camera>();
  ui->orthographicSize = 5;
  // The higher depth puts this camera above the board's, which is what decides who gets the
  // pointer.
  ui->depth = 1;
  ui->cullingMask = 1 << kInterface;

  Button("Card", {0, 0});
  // At z 2 the dialog is 12 units from the interface camera at z -10, while the card at z 0 is
  // only 10 away. Picking by distance alone would choose the card.
  CountingDialog* d = MakeDialog("Dialog", {0, 0, 2});
  auto* panel = d->gameObject()->AddComponent<eng::BoxCollider2D>();
  // Large enough to cover the spot that is clicked, with the card beneath it.
  panel->size = {6, 4};
  panel->layer = kInterface;
  e.Step();

  d->ShowWithoutAnimation(true);
  Click({0, 0});
  e.Step(kFrame, 2);
  EXPECT_TRUE(handler->clicks.empty()) << "the dialog, though farther away, is on top";
  // The same click now reaches the card, which shows that the dialog was what blocked it and not
  // the camera setup.
  d->HideWithoutAnimation();
  Click({0, 0});
  e.Step(kFrame, 2);
  EXPECT_EQ(handler->clicks, (std::vector<std::string>{"Card"}));
}

}  // namespace
