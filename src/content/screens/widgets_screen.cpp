/*
 * Builds a scene that puts the kinds of buttons, a dialog and two immediate-mode GUI buttons on
 * one screen and reports on it what was clicked. The builder makes a table camera and an interface
 * camera, then the buttons, the focus links between them and the dialog. A click goes to the
 * controller set as the button's handler, the screen's or the dialog's, and both write to the
 * "Status" label through SetStatus. The GUI buttons have no such handler; the screen's controller
 * subscribes to their press delegates instead. Several steps find objects by name, so the names
 * given while building are part of the wiring.
 */
#include "content/screens/widgets_screen.h"

#include <fmt/format.h>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "content/art/ui_art.h"
#include "content/art/ui_objects.h"
#include "content/art/ui_palette.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "engine/ui/event_system.h"
#include "layout/util.h"
#include "screens/screen_controller.h"
#include "ui/button_controller.h"
#include "screens/close_dialog_button.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui/ggui_button.h"
#include "ui/music_toggle_button.h"
#include "ui/rubber_button.h"
#include "ui/toggle_button.h"

namespace content::screens {
namespace {

using content::art::ui_art::Icon;
using content::art::ui_objects::ButtonLook;
using content::art::ui_objects::kInterfaceLayer;

// Half the height the cameras show. The title at 7.8 and the status line at -8.4 fit inside it.
constexpr float kUiCameraSize = 10;
// Half the width the buttons and the dialog take, with a margin.
constexpr float kLayoutHalfWidth = 8;
// Sets the interface far from the table along z: its camera stands at 480, the dialog at 505 and
// the screen's buttons at 510, while the table's camera sees no further than 100.
constexpr float kUiCameraZ = 500;

// Says on screen what the last click was, so a run shows that input arrived.
void SetStatus(eng::Engine& e, const std::string& text) {
  // Goes by the object's name, so the label has to be called "Status"; without one the call does
  // nothing.
  if (eng::GameObject* s = e.FindIncludingInactive("Status"))
    if (auto* t = s->GetComponent<eng::TextMesh>()) t->text = text;
}

// Takes the clicks of the dialog's own two buttons, which therefore do not count in the screen's
// clicks.
class WidgetsDialogController : public ::screens::GenericDialogController {
 public:
  void HandleButtonClick(ui::GenericButton* button) override {
    if (!button) return;
    SetStatus(eng::Engine::Get(), fmt::format("Dialog: {}", button->gameObject()->name()));
    // The close button is only reported here; it carries the dialog it belongs to in its own
    // field. The name must match the one given in BuildDialog.
    if (button->gameObject()->name() == "OkButton") Show(false, false);
  }
};

// Handles the clicks of the screen's buttons, opens the dialog and keeps the layout in step with
// the window. Its references are filled in by BuildWidgetsScreen, and each is checked for null
// before use.
class WidgetsScreenController : public ::screens::ScreenController {
 public:
  eng::Ref<WidgetsDialogController> dialog;
  eng::Ref<ui::GGUIButton> guiImageButton, guiTextButton;
  int clicks = 0;

  // The GUI references have to be set by the time this runs: an empty one is skipped, and its
  // button would then report nothing.
  void Awake() override {
    ::screens::ScreenController::Awake();
    for (ui::GGUIButton* b : {guiImageButton.get(), guiTextButton.get()}) {
      if (!b) continue;
      const std::string name = b->gameObject()->name();
      // The name is copied into the function, and the subscription is made under this controller
      // as owner, which is how OnDestroy finds it again.
      b->OnPressDelegate.Subscribe([name] { SetStatus(eng::Engine::Get(), fmt::format("GUI: {} pressed", name)); }, this);
    }
  }

  // The subscriptions name this controller as their owner, so they go with it. Either button may
  // already be gone.
  void OnDestroy() override {
    for (ui::GGUIButton* b : {guiImageButton.get(), guiTextButton.get()})
      if (b) b->OnPressDelegate.UnsubscribeOwner(this);
  }

  // Both cameras keep the whole layout in view on tall windows; the GUI buttons
  // keep to the top-right corner.
  void AdjustPositions() override {
    ::screens::ScreenController::AdjustPositions();
    // The height is raised to at least 1 so that a window without height does not divide by zero.
    // At 1920 by 1080 the aspect is 1.78 and the size stays 10; at 1080 by 1920 it is 0.5625 and
    // the size grows to about 14.2, which keeps 8 units visible on each side.
    const float aspect = float(lastScreenWidth) / float(std::max(1, lastScreenHeight));
    for (eng::Camera* cam : eng::Engine::Get().cameras().all())
      cam->orthographicSize = std::max(kUiCameraSize, kLayoutHalfWidth / aspect);
    // Pixels: 8% of the window's height, but never under 24, a floor that takes hold below 300
    // pixels.
    const float h = std::max(24.0f, float(lastScreenHeight) * 0.08f);
    const float margin = h * 0.3f;
    if (ui::GGUIButton* b = guiImageButton.get())
      b->position = {float(lastScreenWidth) - margin - h * 1.6f, margin, h * 1.6f, h};
    // Its right edge lies one margin to the left of the image button. At 1920 by 1080, h is 86.4
    // and the margin 25.92: this button runs from 1470.72 to 1729.92, and the image button starts
    // at 1755.84.
    if (ui::GGUIButton* b = guiTextButton.get())
      b->position = {float(lastScreenWidth) - 2 * margin - h * 4.6f, margin, h * 3, h};
    if (ui::GGUIButton* b = guiImageButton.get()) {
      // Asked for again at the button's new pixel size, so the art is drawn for the size it is
      // shown at.
      b->texture = content::art::ui_art::IconButtonTexture(eng::Engine::Get(), Icon::Next, int(h * 1.6f), int(h));
    }
  }

  void Start() override {
    ::screens::ScreenController::Start();
    ::screens::GenericDialogController::ClearVisibleDialogs();
    layout::Util::AdjustPixelDragThreshold();
    ActivateButtonController();
    eng::Engine::Get().targetFrameRate = TARGET_FRAMERATE;
  }

  // Counts the click first, then reports it, and only then looks for the dialog, so clicks are
  // still shown when there is none.
  void HandleButtonClick(ui::GenericButton* button) override {
    if (!button) return;
    const std::string& name = button->gameObject()->name();
    ++clicks;
    std::string state;
    // Only toggles have a state to add; for other buttons the cast gives null and the text stays
    // empty. A third click, on the toggle, may read "Clicked: ToggleButton (on)  [3]".
    if (auto* toggle = dynamic_cast<ui::ToggleButton*>(button)) state = toggle->IsOn() ? " (on)" : " (off)";
    SetStatus(eng::Engine::Get(), fmt::format("Clicked: {}{}  [{}]", name, state, clicks));
    WidgetsDialogController* d = dialog.get();
    if (!d) return;
    // These two names are the ones given in BuildWidgetsScreen. The first opens the dialog through
    // Show, the second without animation.
    if (name == "OpenDialogButton") d->Show(true, true);
    if (name == "InstantDialogButton") d->ShowWithoutAnimation(true, nullptr);
  }

  // Doubled braces are how fmt writes a single one: three clicks give {"clicks":3}.
  std::string DumpState() const override { return fmt::format("{{\"clicks\":{}}}", clicks); }
};

// One button: its art, its component, its label for the dump.
template <typename B>
B* AddButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, ButtonLook look, eng::Vec2 at) {
  eng::GameObject* o = content::art::ui_objects::BuildButton(e, parent, name, look);
  // A local z of 0 puts the button at its parent's depth: 510 on the screen, 505 in the dialog.
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* b = o->AddComponent<B>();
  b->mLabel = look.label;
  return b;
}

// Links both ways: b becomes the neighbour to the right of a, or below it. Each call appends, so
// the order of calls decides which neighbour is a list's first choice.
void Link(ui::GenericButton* a, ui::GenericButton* b, bool horizontal) {
  if (horizontal) {
    a->tabbingRight.emplace_back(b);
    b->tabbingLeft.emplace_back(a);
  } else {
    a->tabbingDown.emplace_back(b);
    b->tabbingUp.emplace_back(a);
  }
}

// Returns the dialog's controller for the screen to open it with. The dialog stands 5 nearer the
// camera than the screen's buttons, and so in front of them.
WidgetsDialogController* BuildDialog(eng::Engine& e, float ppu) {
  eng::GameObject* d = e.CreateObject("WidgetsDialog");
  d->transform().SetPosition({0, 0, kUiCameraZ + 5});
  // A shade over the whole screen takes the pointer, so nothing beneath the
  // dialog can be clicked while it is up.
  eng::GameObject* shade = e.CreateObject("DialogShade", d);
  // Within the dialog a smaller z is nearer: the shade at 0.1 lies behind the panel at 0.05, the
  // buttons at 0 and the texts at -0.02.
  shade->transform().SetLocalPosition({0, 0, 0.1f});
  content::art::ui_objects::AddQuad(shade, 200, 200, content::art::ui_art::WhiteTexture(e), kInterfaceLayer)
      ->material()
      ->color = content::art::ui_palette::kShade;
  auto* shadeBox = shade->AddComponent<eng::BoxCollider2D>();
  shadeBox->size = {200, 200};
  shadeBox->layer = kInterfaceLayer;
  eng::GameObject* panel = content::art::ui_objects::BuildPanel(e, d, "DialogPanel", 11, 7, ppu, kInterfaceLayer);
  panel->transform().SetLocalPosition({0, 0, 0.05f});
  content::art::ui_objects::BuildLabel(e, d, "DialogTitle", "A dialog", 0.8f, kInterfaceLayer)
      ->transform()
      .SetLocalPosition({0, 2.2f, -0.02f});
  content::art::ui_objects::BuildLabel(e, d, "DialogText", "OK closes it animated, X at once", 0.45f, kInterfaceLayer)
      ->transform()
      .SetLocalPosition({0, 1.0f, -0.02f});

  ButtonLook look;
  look.pixelsPerUnit = ppu;
  look.layer = kInterfaceLayer;
  look.width = 3.4f;
  look.height = 1.3f;
  look.label = "OK";
  auto* ok = AddButton<ui::RubberButton>(e, d, "OkButton", look, {-1.5f, -1.6f});
  // Copying the OK button's look keeps the scale and the layer; the label is cleared because this
  // button shows an icon instead.
  ButtonLook closeLook = look;
  closeLook.label.clear();
  closeLook.width = closeLook.height = 1.3f;
  closeLook.icon = Icon::Close;
  auto* close = AddButton<::screens::CloseDialogButton>(e, d, "CloseButton", closeLook, {2.5f, -1.6f});
  close->dialog = d;
  Link(ok, close, true);

  auto* controller = d->AddComponent<WidgetsDialogController>();
  // Both buttons answer to the dialog's controller, not the screen's.
  ok->mButtonHandler = controller;
  close->mButtonHandler = controller;
  // The dialog has a focus controller of its own, apart from the screen's, and starts on OK.
  d->AddComponent<ui::ButtonController>();
  controller->activeButton = ok;
  return controller;
}

void BuildWidgetsScreen(eng::Engine& e) {
  // The table, seen by the main camera.
  eng::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -100});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = kUiCameraSize;
  // The two masks complement each other: this camera leaves out the interface layer and the other
  // draws nothing else, so no object is drawn twice.
  cam->cullingMask = ~(1 << kInterfaceLayer);
  cam->farClipPlane = 200;
  cam->backgroundColor = content::art::ui_palette::kFeltDark;

  // The interface camera, over the table.
  eng::GameObject* uiCamObj = e.CreateObject("InterfaceCamera");
  uiCamObj->transform().SetPosition({0, 0, kUiCameraZ - 20});
  auto* uiCam = uiCamObj->AddComponent<eng::Camera>();
  uiCam->orthographicSize = kUiCameraSize;
  uiCam->depth = 1;
  // Clears depth but not colour, so the table drawn before it stays visible behind the interface.
  uiCam->clearFlags = eng::CameraClear::DepthOnly;
  uiCam->cullingMask = 1 << kInterfaceLayer;
  // From z 480 this reaches 580, enough for the dialog and the screen's buttons.
  uiCam->farClipPlane = 100;
  // The scale is read from the camera, so its size has to be set first.
  const float ppu = content::art::ui_objects::PixelsPerUnit(*uiCam);

  e.CreateObject("Util")->AddComponent<layout::Util>();
  e.CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>();
  eng::GameObject* music = e.CreateObject("MusicManager");
  music->AddComponent<eng::AudioSource>();
  music->AddComponent<audio::MusicManager>();

  eng::GameObject* screen = e.CreateObject("ScreenController");
  screen->transform().SetPosition({0, 0, kUiCameraZ + 10});
  auto* controller = screen->AddComponent<WidgetsScreenController>();
  screen->AddComponent<ui::ButtonController>();

  content::art::ui_objects::BuildLabel(e, screen, "Title", "Widgets", 1.1f, kInterfaceLayer)
      ->transform()
      .SetLocalPosition({0, 7.8f, 0});
  // This name is what SetStatus looks for. The hint stays until the first report replaces it.
  content::art::ui_objects::BuildLabel(e, screen, "Status", "Arrows or stick move the focus, Return clicks", 0.5f,
                                       kInterfaceLayer)
      ->transform()
      .SetLocalPosition({0, -8.4f, 0});

  ButtonLook look;
  look.pixelsPerUnit = ppu;
  look.layer = kInterfaceLayer;
  look.width = 6;
  look.height = 1.5f;
  const float left = -3.6f, right = 3.6f;
  // Starts from a copy of the shared look, so a button states only what differs.
  auto with = [&](const std::string& label, Icon icon, bool toggle = false) {
    ButtonLook l = look;
    l.label = label;
    l.icon = icon;
    l.toggle = toggle;
    return l;
  };
  // Two columns 6 wide at -3.6 and 3.6 leave 1.2 between them; rows 2 apart and 1.5 high leave
  // 0.5.
  auto* rubber = AddButton<ui::RubberButton>(e, screen, "RubberButton", with("Rubber", Icon::Options), {left, 5});
  auto* generic = AddButton<ui::GenericButton>(e, screen, "GenericButton", with("Generic", Icon::Help), {right, 5});
  auto* toggle = AddButton<ui::ToggleButton>(e, screen, "ToggleButton", with("Sound", Icon::Sound, true), {left, 3});
  toggle->isOn = true;
  auto* musicToggle =
      AddButton<ui::MusicToggleButton>(e, screen, "MusicToggleButton", with("Music", Icon::Music, true), {right, 3});
  auto* disabled = AddButton<ui::RubberButton>(e, screen, "DisabledButton", with("Disabled", Icon::Quit), {left, 1});
  disabled->Enable(false);
  auto* instant =
      AddButton<ui::RubberButton>(e, screen, "InstantDialogButton", with("Dialog now", Icon::Next), {right, 1});
  auto* open = AddButton<ui::RubberButton>(e, screen, "OpenDialogButton", with("Dialog", Icon::Previous), {left, -1});
  auto* immediate =
      AddButton<ui::RubberButton>(e, screen, "ImmediateButton", with("On press", Icon::Back), {right, -1});
  immediate->shouldHandleClickImmediatelyOnPress = true;

  // Bare icon buttons, one per remaining icon.
  ButtonLook iconLook = look;
  iconLook.width = iconLook.height = 1.6f;
  std::vector<ui::GenericButton*> icons;
  const Icon row[] = {Icon::Undo, Icon::Back, Icon::Previous, Icon::Next, Icon::Close, Icon::Help};
  // The six icons run from -6.25 to 6.25 in steps of 2.5. With a width of 1.6 the row reaches 7.05
  // on each side, within kLayoutHalfWidth. The loop's count has to match the row above.
  for (int i = 0; i < 6; ++i) {
    ButtonLook l = iconLook;
    l.icon = row[i];
    icons.push_back(AddButton<ui::RubberButton>(e, screen,
                                                fmt::format("Icon{}", content::art::ui_art::IconName(row[i])), l,
                                                {-6.25f + 2.5f * float(i), -3.6f}));
  }

  // The grid's neighbours; the disabled button is skipped by the focus, so the
  // lists give a second choice past it.
  Link(rubber, generic, true);
  Link(toggle, musicToggle, true);
  Link(disabled, instant, true);
  Link(open, immediate, true);
  Link(rubber, toggle, false);
  Link(generic, musicToggle, false);
  Link(toggle, disabled, false);
  // Comes after the link to the disabled button, so it is the second choice: down from the toggle
  // passes the disabled button and lands on the dialog button. The extra links from open up to
  // toggle and from instant left to open work the same way.
  toggle->tabbingDown.emplace_back(open);
  Link(musicToggle, instant, false);
  Link(disabled, open, false);
  open->tabbingUp.emplace_back(toggle);
  Link(instant, immediate, false);
  instant->tabbingLeft.emplace_back(open);
  // Comparing i + 1 avoids size() - 1, which would wrap round on an empty list.
  for (size_t i = 0; i + 1 < icons.size(); ++i) Link(icons[i], icons[i + 1], true);
  // The icon row joins the grid at its two ends only; the icons between them have no way up of
  // their own.
  open->tabbingDown.emplace_back(icons.front());
  icons.front()->tabbingUp.emplace_back(open);
  immediate->tabbingDown.emplace_back(icons.back());
  icons.back()->tabbingUp.emplace_back(immediate);
  // The casts give the list a single element type. A button left out of these two loops would not
  // report to this controller.
  for (ui::GenericButton* b : {static_cast<ui::GenericButton*>(rubber), generic,
                               static_cast<ui::GenericButton*>(toggle), static_cast<ui::GenericButton*>(musicToggle),
                               static_cast<ui::GenericButton*>(disabled), static_cast<ui::GenericButton*>(instant),
                               static_cast<ui::GenericButton*>(open), static_cast<ui::GenericButton*>(immediate)})
    b->mButtonHandler = controller;
  for (ui::GenericButton* b : icons) b->mButtonHandler = controller;
  controller->activeButton = rubber;

  // Built after the loops above, as its buttons already have their handler.
  controller->dialog = BuildDialog(e, ppu);

  // Two immediate-mode GUI buttons: one drawn from art, one in the GUI's own box.
  auto* guiImage = e.CreateObject("GuiImageButton")->AddComponent<ui::GGUIButton>();
  auto* guiText = e.CreateObject("GuiTextButton")->AddComponent<ui::GGUIButton>();
  guiText->buttonText = "GUI";
  // Awake subscribes through these two references and AdjustPositions places the buttons through
  // them; the image button also gets its texture there.
  controller->guiImageButton = guiImage;
  controller->guiTextButton = guiText;
  e.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
}

}  // namespace

// Nothing is built here; the builder runs when the "Widgets" scene is opened.
void RegisterWidgetsScreen(eng::Engine& engine) { engine.RegisterScene("Widgets", BuildWidgetsScreen); }

}  // namespace content::screens
