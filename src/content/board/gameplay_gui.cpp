#include "content/board/gameplay_gui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/clip_names.h"
#include "content/art/ui_art.h"
#include "content/art/ui_objects.h"
#include "content/art/ui_palette.h"
#include "content/board/board_content.h"
#include "consent/label_fit.h"
#include "content/stage_view.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/text/translation.h"
#include "engine/view/camera.h"
#include "layout/fit_to_screen.h"
#include "content/art/star_art.h"
#include "game/tripeaks_game.h"
#include "screens/board_shortcuts.h"
#include "screens/end_level_dialog_controller.h"
#include "screens/game_screen_controller.h"
#include "screens/leave_deal_dialog_controller.h"
#include "screens/lost_level_dialog_controller.h"
#include "screens/options_dialog_controller_with_undo.h"
#include "screens/top_bar.h"
#include "screens/top_bar_buttons.h"
#include "screens/tutorial_dialogs_controller.h"
#include "ui/button_controller.h"
#include "ui/counting_text.h"
#include "ui/ggui_button.h"
#include "ui/rubber_button.h"

namespace content::board {
namespace {

using content::art::ui_art::Icon;
namespace ui_objects = content::art::ui_objects;
namespace ui_palette = content::art::ui_palette;

// The GUI camera's world lies beyond the main camera's far plane.
constexpr float kGuiCameraZ = 500;
// Half of the square the GUI camera keeps in view on any window shape; every
// dialog fits inside it below the top bar.
constexpr float kGuiCameraSize = 20;
constexpr float kBarHeight = kTopBarHeight;
constexpr float kScoreWidth = 6;
// Half the width of "00000" in the bar's text.
constexpr float kScoreTextHalfWidth = 3.8f;
constexpr float kTopBarZ = kGuiCameraZ + 10;
// In front of the top bar, so a dialog's shade covers the bar and its buttons.
constexpr float kDialogZ = kGuiCameraZ + 5;
// Within a dialog: the shade behind the panel, buttons and texts in front of it.
constexpr float kShadeZ = 2;
constexpr float kFrontZ = -0.5f;
constexpr float kButtonHeight = 3.2f;

// Display pixels per GUI unit once the GUI camera has widened for this window
// (it starts at the square's height), so the art is drawn at the size it shows.
float GuiPixelsPerUnit(const eng::Camera& cam) {
  const float aspect = cam.aspect() > 0 ? cam.aspect() : 1;
  return cam.pixelHeight() / (2 * std::max(kGuiCameraSize, kGuiCameraSize / aspect));
}

struct Gui {
  eng::Engine& e;
  float ppu;  // display pixels per GUI unit
  eng::Camera* cam = nullptr;
};

eng::GameObject* Place(eng::GameObject* o, float x, float y, float z = kFrontZ) {
  o->transform().SetLocalPosition({x, y, z});
  return o;
}

eng::TextMesh* Label(Gui& g, eng::GameObject* parent, const std::string& name, const std::string& text, float height,
                     float x, float y) {
  eng::TextMesh* t = ui_objects::BuildLabel(g.e, parent, name, text, height, kGuiLayer);
  Place(t->gameObject(), x, y);
  return t;
}

template <typename Button = ui::RubberButton>
Button* AddButton(Gui& g, eng::GameObject* parent, const std::string& name, const std::string& label, Icon icon,
                  float x, float y, float width, ui::IButtonHandler* handler, float height = kButtonHeight) {
  ui_objects::ButtonLook look;
  look.width = width;
  look.height = height;
  look.pixelsPerUnit = g.ppu;
  look.layer = kGuiLayer;
  look.label = label;
  look.icon = icon;
  eng::GameObject* o = Place(ui_objects::BuildButton(g.e, parent, name, look), x, y);
  auto* b = o->AddComponent<Button>();
  b->mButtonHandler = handler;
  return b;
}

// Arrow keys and the stick move along the column, top to bottom. A row may hold
// alternatives of which one is shown at a time (a switch's two states): the
// focus goes to whichever is there.
void LinkRows(const std::vector<std::vector<ui::GenericButton*>>& rows) {
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (ui::GenericButton* upper : rows[i])
      for (ui::GenericButton* lower : rows[i + 1]) {
        upper->tabbingDown.emplace_back(lower);
        lower->tabbingUp.emplace_back(upper);
      }
}

void LinkRow(ui::GenericButton* left, ui::GenericButton* right) {
  left->tabbingRight.emplace_back(right);
  right->tabbingLeft.emplace_back(left);
}

// A dim veil over everything behind a dialog; its collider keeps clicks from
// reaching the board and the top bar.
void AddShade(Gui& g, eng::GameObject* dialog) {
  eng::GameObject* shade = Place(g.e.CreateObject("Shade", dialog), 0, 0, kShadeZ);
  ui_objects::AddQuad(shade, 400, 400, content::art::ui_art::WhiteTexture(g.e), kGuiLayer)->material()->color =
      ui_palette::kShade;
  auto* c = shade->AddComponent<eng::BoxCollider2D>();
  c->size = {400, 400};
  c->layer = kGuiLayer;
}

// Shrinks the dialog when the safe area above the ad area is too small for it
// (never grows it): its panel, with a little room, is what must fit.
void FitDialog(Gui& g, eng::GameObject* dialog, float width, float height) {
  eng::GameObject* bounds = g.e.CreateObject("FitBounds", dialog);
  auto* box = bounds->AddComponent<eng::BoxCollider2D>();
  box->size = {width + 1, height + 1};
  box->layer = kGuiLayer;
  box->SetEnabled(false);
  auto* fit = dialog->AddComponent<layout::FitToScreen>();
  fit->maxScaling = 1;
  fit->theCamera = g.cam;
  dialog->AddComponent<content::RefitOnResize>();
}

eng::GameObject* NewDialog(Gui& g, eng::GameObject* parent, const std::string& name, float width, float height) {
  eng::GameObject* d = g.e.CreateObject(name, parent);
  d->transform().SetPosition({0, 0, kDialogZ});
  FitDialog(g, d, width, height);
  AddShade(g, d);
  ui_objects::BuildPanel(g.e, d, "Panel", width, height, g.ppu, kGuiLayer);
  d->AddComponent<ui::ButtonController>();
  return d;
}

void BuildOptionsDialog(Gui& g, eng::GameObject* root) {
  // Nine rows between the top bar and the bottom of the square: the bar's clock
  // and score stay in sight over the paused deal.
  constexpr float w = 28, h = kGuiCameraSize * 2 - kBarHeight - 1, bw = 20, bh = 2.7f, step = 3.2f;
  eng::GameObject* d = NewDialog(g, root, "OptionsDialog", w, h);
  d->transform().SetPosition({0, -kBarHeight / 2, kDialogZ});
  auto* dialog = d->AddComponent<::screens::OptionsDialogControllerWithUndo>();
  Label(g, d, "Title", eng::Tr("PAUSED"), 2.4f, 0, h / 2 - 2.7f);
  ui::GenericButton* close = AddButton(g, d, "CloseButton", "", Icon::Close, w / 2 - 2.4f, h / 2 - 2.4f, 3, dialog, 3);
  float y = h / 2 - 6.3f;
  auto row = [&](const std::string& name, const std::string& label, Icon icon) {
    ui::GenericButton* b = AddButton(g, d, name, label, icon, 0, y, bw, dialog, bh);
    return b;
  };
  ui::GenericButton* undo = row("UndoButton", eng::Tr("UNDO"), Icon::Undo);
  y -= step;
  ui::GenericButton* background = row("BackgroundButton", eng::Tr("TABLE COLOUR"), Icon::None);
  y -= step;
  // One of each pair is shown: the one that says what a press does not.
  ui::GenericButton* soundOn = row("TurnOffSoundButton", eng::Tr("SOUND: ON"), Icon::Sound);
  ui::GenericButton* soundOff = row("TurnOnSoundButton", eng::Tr("SOUND: OFF"), Icon::SoundOff);
  row("TurnOffMusicButton", eng::Tr("MUSIC: ON"), Icon::Music);
  row("TurnOnMusicButton", eng::Tr("MUSIC: OFF"), Icon::MusicOff);
  y -= step;
  // The card speed pair says the pace now; a press switches to the other.
  ui::GenericButton* normalCards = row("FastCardsButton", eng::Tr("CARD SPEED: NORMAL"), Icon::None);
  ui::GenericButton* fastCards = row("NormalCardsButton", eng::Tr("CARD SPEED: FAST"), Icon::None);
  y -= step;
  ui::GenericButton* tutorial = row("TutorialButton", eng::Tr("HOW TO PLAY"), Icon::Help);
  y -= step;
  ui::GenericButton* stats = row("StatisticsButton", eng::Tr("STATISTICS"), Icon::None);
  y -= step;
  ui::GenericButton* restart = row("RestartButton", eng::Tr("NEW DEAL"), Icon::None);
  y -= step;
  ui::GenericButton* replay = row("ReplayButton", eng::Tr("REPLAY DEAL"), Icon::None);
  y -= step;
  ui::GenericButton* quit = row("QuitButton", eng::Tr("QUIT"), Icon::Quit);
  LinkRows({{close}, {undo}, {background}, {soundOn, soundOff}, {normalCards, fastCards}, {tutorial}, {stats},
            {restart}, {replay}, {quit}});
  // Closing, that is going on with the deal, is what the pause menu is most for.
  dialog->activeButton = close;
}

void BuildEndLevelDialog(Gui& g, eng::GameObject* root) {
  constexpr float w = 30, h = 32;
  eng::GameObject* d = NewDialog(g, root, "EndLevelDialog", w, h);
  auto* dialog = d->AddComponent<::screens::EndLevelDialogController>();
  Label(g, d, "Title", eng::Tr("BOARD CLEARED!"), 2.3f, 0, 10.2f);
  // Stars along the rim; a plain win shows none of them.
  for (int i = 1; i <= 3; ++i) {
    const float x = float(i - 2) * 4.5f;
    for (bool off : {false, true}) {
      eng::GameObject* star = Place(g.e.CreateObject(off ? "EndLevelStarOff" + std::to_string(i)
                                                         : "EndLevelStar" + std::to_string(i),
                                                     d),
                                    x, h / 2, off ? -0.3f : -0.4f);
      ui_objects::AddQuad(star, 3.4f, 3.4f, content::art::StarTexture(g.e, int(3.4f * g.ppu), !off), kGuiLayer);
      star->SetActive(false);
    }
  }
  Label(g, d, "ScoreNote", eng::Tr("BONUS SCORE"), 1.8f, 0, 5.6f)->color = ui_palette::kRim;
  eng::TextMesh* score = Label(g, d, "ScoreText", "0", 4.4f, 0, 1.8f);
  score->gameObject()->AddComponent<ui::CountingText>();
  Label(g, d, "BestScoreLabel", eng::Tr("BEST SCORE"), 1.4f, 0, -2.6f)->color = ui_palette::kRim;
  eng::TextMesh* best = Label(g, d, "BestScoreText", "0", 2.2f, 0, -5.0f);
  best->gameObject()->AddComponent<ui::CountingText>();
  Label(g, d, "FailedText", eng::Tr("NO MORE MOVES"), 1.8f, 0, 5.6f)->gameObject()->SetActive(false);
  // Shown over a won daily deal only, with the days won in a row.
  eng::TextMesh* daily = Label(g, d, "DailyDealText", "", 1.3f, 0, 7.9f);
  daily->color = ui_palette::kRim;
  daily->gameObject()->SetActive(false);
  // The count and the language make it longer or shorter: it is drawn smaller
  // where it would not fit across the dialog.
  auto* dailyFit = daily->gameObject()->AddComponent<consent::LabelFit>();
  dailyFit->maxWidth = w - 3;
  dailyFit->maxHeight = 1.3f * 1.3f;
  eng::Ref<consent::LabelFit> dailyFitRef(dailyFit);
  dialog->refitDailyDealText = [dailyFitRef] {
    if (consent::LabelFit* f = dailyFitRef.get()) f->Fit();
  };
  // Two rows of wide buttons, so that "REPLAY DEAL" keeps the margin "NEW DEAL" has.
  constexpr float bw = 12.6f, bx = bw / 2 + 0.5f;
  ui::GenericButton* replay = AddButton(g, d, "ReplayButton", eng::Tr("REPLAY DEAL"), Icon::None, -bx, -9.2f, bw, dialog);
  ui::GenericButton* restart = AddButton(g, d, "RestartButton", eng::Tr("NEW DEAL"), Icon::None, bx, -9.2f, bw, dialog);
  ui::GenericButton* next = AddButton(g, d, "ContinueButton", eng::Tr("CONTINUE"), Icon::None, 0, -13.1f, bw, dialog);
  AddButton(g, d, "QuitButton", eng::Tr("QUIT"), Icon::Quit, 0, -13.1f, bw, dialog)->gameObject()->SetActive(false);
  LinkRow(replay, restart);
  for (ui::GenericButton* above : {replay, restart}) {
    above->tabbingDown.emplace_back(next);
    next->tabbingUp.emplace_back(above);
  }
  dialog->scoreTextField = score->gameObject();
  dialog->bestScoreTextField = best->gameObject();
  dialog->dailyDealText = daily->gameObject();
  dialog->endDingAudioClip = audio::clip_names::Find(audio::clip_names::kLevelClear);
  dialog->activeButton = next;
}

void BuildLostLevelDialog(Gui& g, eng::GameObject* root) {
  constexpr float w = 29, h = 24, bw = 12.2f, bx = bw / 2 + 0.5f;
  eng::GameObject* d = NewDialog(g, root, "LostLevelDialog", w, h);
  auto* dialog = d->AddComponent<::screens::LostLevelDialogController>();
  Label(g, d, "Title", eng::Tr("NO MORE MOVES"), 2.2f, 0, 8.2f);
  Label(g, d, "Message", eng::Tr("The stock is empty\nand no card fits."), 1.5f, 0, 3.4f)->lineSpacing = 1.1f;
  ui::GenericButton* replay = AddButton(g, d, "ReplayButton", eng::Tr("REPLAY DEAL"), Icon::None, -bx, -3.6f, bw, dialog);
  ui::GenericButton* restart = AddButton(g, d, "RestartButton", eng::Tr("NEW DEAL"), Icon::None, bx, -3.6f, bw, dialog);
  ui::GenericButton* quit = AddButton(g, d, "QuitButton", eng::Tr("QUIT"), Icon::Quit, 0, -7.6f, bw, dialog);
  LinkRow(replay, restart);
  for (ui::GenericButton* above : {replay, restart}) {
    above->tabbingDown.emplace_back(quit);
    quit->tabbingUp.emplace_back(above);
  }
  dialog->activeButton = restart;
}

void BuildLeaveDealDialog(Gui& g, eng::GameObject* root) {
  constexpr float w = 26, h = 16;
  eng::GameObject* d = NewDialog(g, root, "LeaveDealDialog", w, h);
  auto* dialog = d->AddComponent<::screens::LeaveDealDialogController>();
  Label(g, d, "Title", eng::Tr(::screens::LeaveDealDialogController::kQuestion), 2.2f, 0, 4.2f);
  Label(g, d, "Message", eng::Tr("Its moves will be lost."), 1.4f, 0, 0.6f);
  ui::GenericButton* leave = AddButton(g, d, "LeaveButton", eng::Tr("LEAVE"), Icon::None, -6, -3.8f, 11, dialog);
  ui::GenericButton* stay = AddButton(g, d, "StayButton", eng::Tr("STAY"), Icon::None, 6, -3.8f, 11, dialog);
  LinkRow(leave, stay);
  // Staying is the answer that loses nothing.
  dialog->activeButton = stay;
}

void BuildTutorialDialog(Gui& g, eng::GameObject* root) {
  constexpr float w = 34, h = 28;
  eng::GameObject* d = g.e.CreateObject("TutorialDialog", root);
  d->transform().SetPosition({0, 0, kDialogZ - 2});
  // A click anywhere closes it (after its first second or at the second click).
  auto* catcher = d->AddComponent<eng::BoxCollider2D>();
  catcher->size = {400, 400};
  catcher->layer = kGuiLayer;
  FitDialog(g, d, w, h);
  auto* dialog = d->AddComponent<::screens::TutorialDialogsController>();
  eng::GameObject* background = g.e.CreateObject("DialogBackground", d);
  AddShade(g, background);
  background->GetComponentInChildren<eng::BoxCollider2D>(true)->SetEnabled(false);
  ui_objects::BuildPanel(g.e, background, "Panel", w, h, g.ppu, kGuiLayer);
  auto* close = AddButton(g, d, "CloseButton", "", Icon::Close, w / 2 - 2.6f, h / 2 - 2.6f, 3.2f, dialog);
  // Its own focus on the close button, so a controller alone can close it too.
  d->AddComponent<ui::ButtonController>();
  dialog->activeButton = close;

  eng::GameObject* page = g.e.CreateObject(::screens::GameScreenController::kTutorialPage, d);
  Label(g, page, "Title", eng::Tr("HOW TO PLAY"), 2.4f, 0, 10.4f);
  // TRANSLATORS: the tutorial over a player's first deal, on a mouse or touch
  // screen; keep the lines about this long.
  const std::string mouse = eng::Tr(
      "Clear the table: move cards onto the waste\n"
      "pile, one rank above or below its top card.\n"
      "Kings and aces are neighbours; suits do\n"
      "not matter. A card is free once nothing\n"
      "covers it.\n"
      "No move? Click the stock for a new card.\n"
      "Plays in a row score 10, 20, 30 ...;\n"
      "a new card costs a point.");
  // TRANSLATORS: the same on a television, played with a remote.
  const std::string remote = eng::Tr(
      "Clear the table: move cards onto the waste\n"
      "pile, one rank above or below its top card.\n"
      "Kings and aces are neighbours; suits do\n"
      "not matter. A card is free once nothing\n"
      "covers it.\n"
      "Move with the arrows, play with OK;\n"
      "plays in a row score 10, 20, 30 ...;\n"
      "a new card costs a point.");
  for (const auto& [name, text] : {std::pair{"NonTV", mouse}, std::pair{"TV", remote}}) {
    eng::TextMesh* t = Label(g, page, name, text, 1.25f, 0, -1.2f);
    t->lineSpacing = 1.15f;
  }
  Label(g, page, "Hint", eng::Tr("Click anywhere to close"), 1.1f, 0, -h / 2 + 1.8f)->color = ui_palette::kRim;
}

// Shown by the desktop's pause key. Its immediate-mode button (over the area its
// collider marks; the collider itself catches nothing) goes on with the deal, as
// F2 does; Return or a controller's A press it too.
void BuildPausedText(Gui& g, eng::GameObject* root) {
  constexpr float bw = 7.2f, bh = 4.4f, by = -2.6f;
  eng::GameObject* p = g.e.CreateObject("PausedText", root);
  p->transform().SetPosition({0, 0, kDialogZ + 1});
  AddShade(g, p);
  // The texts and the button on a panel of their own, not on the cards.
  Place(ui_objects::BuildPanel(g.e, p, "Panel", 25, 15.4f, g.ppu, kGuiLayer), 0, -1.2f, 0);
  Label(g, p, "Text", eng::Tr("PAUSED"), 4, 0, 2.6f);
  Label(g, p, "Hint", eng::Tr("Press F2 to go on"), 1.4f, 0, by - bh / 2 - 1.6f)->color = ui_palette::kRim;
  auto* area = p->AddComponent<eng::BoxCollider2D>();
  area->size = {bw, bh};
  area->offset = {0, by};
  area->layer = kGuiLayer;
  area->SetEnabled(false);
  auto* unpause = p->AddComponent<ui::GGUIButton>();
  unpause->buttonText = eng::Tr("GO ON");
  unpause->texture = content::art::ui_art::IconButtonTexture(g.e, Icon::Next, int(bw * g.ppu), int(bh * g.ppu));
  // The ring follows the button's rounded panel, as on the scene's buttons.
  const int ring = std::max(2, int(bh * 0.12f * g.ppu));
  unpause->focusTexture = content::art::ui_art::FocusTexture(g.e, int(bw * g.ppu), int(bh * g.ppu), ring);
  unpause->focusOutset = float(ring) / (bh * g.ppu);
  p->SetActive(false);
}

// Said briefly over the board when a stored deal is continued.
void BuildResumedNotice(Gui& g, eng::GameObject* root) {
  eng::GameObject* n = g.e.CreateObject(game::TripeaksGame::kResumedNoticeName, root);
  n->transform().SetPosition({0, kGuiCameraSize - kBarHeight - 2.2f, kTopBarZ});
  eng::GameObject* strip = Place(g.e.CreateObject("Strip", n), 0, 0, 0.5f);
  ui_objects::AddQuad(strip, 14, 2.6f, content::art::ui_art::WhiteTexture(g.e), kGuiLayer)->material()->color =
      ui_palette::kShade;
  Label(g, n, "Text", eng::Tr("Deal resumed"), 1.6f, 0, 0);
  n->SetActive(false);
}

eng::MeshRenderer* AddStrip(Gui& g, eng::GameObject* o, float width, float height) {
  auto* r = ui_objects::AddQuad(o, width, height, content::art::ui_art::WhiteTexture(g.e), kGuiLayer);
  r->material()->color = {0, 0, 0, 0.45f};
  return r;
}

}  // namespace

eng::GameObject* BuildTopBar(eng::Engine& engine, eng::GameObject* parent) {
  eng::GameObject* guiCam = engine.CreateObject("GUICamera", parent);
  guiCam->transform().SetPosition({0, 0, kGuiCameraZ});
  auto* cam = guiCam->AddComponent<eng::Camera>();
  cam->orthographic = true;
  // A square kept whole inside the safe area on any window shape: every dialog
  // fits in it, and the bar's texts keep their places on tall windows.
  cam->orthographicSize = kGuiCameraSize;
  eng::GameObject* square = engine.CreateObject("GUIBounds", parent);
  square->transform().SetPosition({0, 0, kGuiCameraZ + 10});
  // The fitter here also tells the scene when it has fitted: the top bar and the
  // board's own view read this camera, so they lay out again after it settles too.
  content::FitCameraToStage(cam, square, {-kGuiCameraSize, -kGuiCameraSize, 2 * kGuiCameraSize, 2 * kGuiCameraSize});
  square->GetComponent<eng::BoxCollider2D>()->layer = kGuiLayer;
  // Where a banner would go: nothing yet, as no banner is shown on the board.
  eng::GameObject* ad = engine.CreateObject("AdArea", parent);
  ad->transform().SetPosition({0, -kGuiCameraSize, kGuiCameraZ + 10});
  auto* adBox = ad->AddComponent<eng::BoxCollider2D>();
  adBox->size = {2 * kGuiCameraSize, 0};
  adBox->layer = kGuiLayer;
  adBox->SetEnabled(false);
  cam->depth = 1;
  cam->clearFlags = eng::CameraClear::DepthOnly;
  cam->cullingMask = 1 << kGuiLayer;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 100;
  Gui g{engine, GuiPixelsPerUnit(*cam), cam};

  eng::GameObject* bar = engine.CreateObject("TopBar", parent);
  bar->transform().SetPosition({0, cam->orthographicSize - kBarHeight / 2, kTopBarZ});
  auto* barCollider = bar->AddComponent<eng::BoxCollider2D>();
  barCollider->size = {400, kBarHeight};
  barCollider->layer = kGuiLayer;
  // It only gives the bar's height; enabled, it would catch the clicks meant for
  // the buttons, which lie just behind it.
  barCollider->SetEnabled(false);
  Place(engine.CreateObject("TopBarBackground", bar), 0, 0, 2);
  AddStrip(g, bar->FindChild("TopBarBackground"), 400, kBarHeight);

  eng::GameObject* timeStat = Place(engine.CreateObject("TimeStat", bar), 0, 0, 1);
  auto* timeCollider = timeStat->AddComponent<eng::BoxCollider2D>();
  timeCollider->size = {10, kBarHeight};
  timeCollider->layer = kGuiLayer;
  Label(g, timeStat, "TimeStatText", "00:00", 2.4f, 0, 0);

  eng::GameObject* scoreStat = Place(engine.CreateObject("ScoreStat", bar), 20, 0, 1);
  auto* scoreCollider = scoreStat->AddComponent<eng::BoxCollider2D>();
  scoreCollider->size = {kScoreWidth, kBarHeight};
  scoreCollider->layer = kGuiLayer;
  // Inside the box the layout keeps free at the right, clear of the undo button: its
  // right end stays put, so a minus sign or a sixth digit grows to the left.
  Label(g, scoreStat, "ScoreStatText", "00000", 2.4f, 0.4f * kScoreWidth + kScoreTextHalfWidth, 0)->anchor =
      eng::TextAnchor::MiddleRight;

  AddButton<::screens::OptionsButton>(g, bar, "OptionsButton", "", Icon::Options, -20, 0, 3.2f, nullptr, 3.2f);
  AddButton<::screens::UndoButton>(g, bar, "UndoButton", "", Icon::Undo, 20, 0, 3.2f, nullptr, 3.2f);

  bar->AddComponent<::screens::TopBar>();
  return bar;
}

eng::GameObject* BuildGameplayGui(eng::Engine& engine) {
  eng::GameObject* root = engine.CreateObject(kGameplayGui);
  BuildTopBar(engine, root);
  eng::Camera& cam = *root->FindChild("GUICamera")->GetComponent<eng::Camera>();
  Gui g{engine, GuiPixelsPerUnit(cam), &cam};
  BuildOptionsDialog(g, root);
  BuildEndLevelDialog(g, root);
  BuildLostLevelDialog(g, root);
  BuildLeaveDealDialog(g, root);
  BuildTutorialDialog(g, root);
  BuildPausedText(g, root);
  BuildResumedNotice(g, root);
  root->AddComponent<::screens::BoardShortcuts>();
  return root;
}

void RegisterGameplayGui(eng::Engine& engine) {
  engine.RegisterTemplate(kGameplayGui, [](eng::Engine& e) { return BuildGameplayGui(e); });
}

}  // namespace content::board
