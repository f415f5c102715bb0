#include "content/board/board_content.h"

#include <algorithm>

#include "audio/clip_names.h"
#include "content/board/card_set_art.h"
#include "content/board/card_sets.h"
#include "content/art/card_art.h"
#include "content/board/card_template.h"
#include "content/board/gameplay_gui.h"
#include "content/screens/drifting_background.h"
#include "content/sounds/audio_managers.h"
#include "content/stage_view.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "engine/text/translation.h"
#include "game/object_started_reporter.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "layout/util.h"
#include "progress/fps_counter.h"
#include "progress/level_manager.h"
#include "screens/game_screen_controller.h"

namespace content::board {
namespace {

// Depths along the view (the camera looks along +z; smaller z is nearer).
constexpr float kMainCameraZ = -100;
constexpr float kDeskZ = 20;
constexpr float kLoaderOverlayZ = -40;
constexpr float kLoaderZ = -45;
// In front of the tableau, so a played card flies over it.
constexpr float kWasteZ = -6;
// Wide and tall enough for the view around any board from 21:9 to 9:21 (the
// board's view keeps it centred), in the proportions of the tiling of the first
// background.
constexpr float kDeskWidth = 126, kDeskHeight = 70;

eng::MaterialPtr MaterialWith(const eng::TexturePtr& tex) {
  auto m = std::make_shared<eng::Material>();
  m->mainTexture = tex;
  return m;
}

eng::MeshRenderer* AddQuad(eng::GameObject* o, float w, float h, const eng::TexturePtr& tex) {
  o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(w, h);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  r->SetMaterial(MaterialWith(tex));
  return r;
}

eng::TextMesh* AddText(eng::GameObject* o, const std::string& text, float characterSize, int layer) {
  auto* t = o->AddComponent<eng::TextMesh>();
  t->text = text;
  t->characterSize = characterSize;
  t->fontSize = 32;
  t->fontStyle = eng::FontStyle::Bold;
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  t->layer = layer;
  return t;
}

// The area the board's cards can take: the tableau, the stock fanned out with
// every card that is not on the tableau, and the waste pile; with a margin.
eng::Rect BoardArea(const BoardLayout& layout) {
  const float hw = kCardWidth / 2, hh = kCardHeight / 2;
  float x0 = layout.stock.x - hw, x1 = layout.stock.x + hw, y0 = layout.stock.y - hh, y1 = layout.stock.y + hh;
  auto add = [&](float x, float y) {
    x0 = std::min(x0, x - hw);
    x1 = std::max(x1, x + hw);
    y0 = std::min(y0, y - hh);
    y1 = std::max(y1, y + hh);
  };
  for (const CardPlacement& c : layout.cards) add(c.x, c.y);
  const int stockCards = std::max(0, 51 - int(layout.cards.size()));
  add(layout.stock.x - game::TripeaksExtra::kFanStep * float(stockCards), layout.stock.y);
  add(layout.waste.x + 0.52f, layout.waste.y + 0.52f);
  constexpr float kMargin = 0.6f;
  return {x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin};
}

}  // namespace

void BuildBoardScreen(eng::Engine& engine, const BoardLayout& layout, BoardScreenOptions options) {
  // Sets drawn from pictures need the board to draw every card from them.
  const CardSetInfo& cardSet = SelectedCardSet();
  if (cardSet.pictureFaces) options.proceduralFaces = false;

  // First, so that it creates the interface ("GameplayGUI") before the board
  // looks for the top bar.
  auto* screen = engine.CreateObject("ScreenController")->AddComponent<::screens::GameScreenController>();
  screen->shouldHandlePause = true;  // the ad rules for minimising and restoring
  // The board's own calm tune.
  screen->musicAudioClip = audio::clip_names::Find(audio::clip_names::kBoardMusic);
  if (!screen->musicAudioClip)
    eng::log::Warn("BuildBoardScreen: no clip \"{}\"; the board has no tune", audio::clip_names::kBoardMusic);
  // The two names on the game screen's wait list that no object of the board
  // answers to; once they, the top bar and the screen have started, the game
  // initialises and starts (the start-of-level sound). They come before the board
  // so that this happens before the board's own start, which sets up the deal.
  for (const char* name : {"Runner", "tGame"}) engine.CreateObject(name)->AddComponent<game::ObjectStartedReporter>();
  const std::vector<eng::TexturePtr>& backgrounds = GetTableBackgrounds(engine);

  // The main camera, framed on the board.
  eng::GameObject* camObj = engine.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->depth = 0;
  cam->cullingMask = ~(1 << kGuiLayer);
  cam->farClipPlane = 200;
  cam->backgroundColor = {0.05f, 0.2f, 0.1f, 1};
  const eng::Rect area = BoardArea(layout);
  const eng::Vec2 centre = area.center();
  // The board's height at first; the camera fitter widens it for narrow windows
  // and the stage view makes room for the top bar and the safe area.
  cam->orthographicSize = area.height / 2;
  camObj->transform().SetPosition({centre.x, centre.y, kMainCameraZ});
  eng::GameObject* bounds = engine.CreateObject("BoardBounds");
  bounds->transform().SetPosition({centre.x, centre.y, 0});
  content::StageView* view = content::FitCameraToStage(cam, bounds, area);
  view->barCameraName = "GUICamera";
  view->barHeight = kTopBarHeight;

  if (options.proceduralFaces) {
    // What the card template's procedural faces are built from.
    content::art::AddCardAtlas(engine, engine.CreateObject(kCardAtlasObject));
    content::art::AddCardStock(engine, engine.CreateObject(kCardStockObject));
  }

  eng::GameObject* table = engine.CreateObject("Table");
  eng::GameObject* desk = engine.CreateObject("DeskBackground", table);
  desk->transform().SetPosition({centre.x, centre.y, kDeskZ});
  AddQuad(desk, kDeskWidth, kDeskHeight, backgrounds[0])->material()->mainTextureScale = {18, 10};
  view->backdrop = desk;
  screens::AddDriftingBackground(engine, screens::DriftLook::Table, kDeskZ - 5);

  for (const CardPlacement& p : layout.cards) {
    eng::GameObject* o = engine.Instantiate(kCardTemplate, eng::Vec3{p.x, p.y, 0}, eng::Quat::Identity(), table);
    if (!o) continue;
    o->GetComponent<game::TripeaksCard>()->depth = p.depth;
  }

  eng::GameObject* tgame = engine.CreateObject("tgame");
  auto* game = tgame->AddComponent<game::TripeaksGame>();
  game->cardTemplate = kCardTemplate;
  game->useImage = !options.proceduralFaces;
  game->backgroundTextures = backgrounds;
  game->loaderOverlayZPos = kLoaderOverlayZ;
  game->spareScriptZPosition = kWasteZ;

  eng::GameObject* spare = engine.CreateObject("tspare");
  spare->transform().SetPosition({layout.waste.x, layout.waste.y, 0});
  spare->AddComponent<game::TripeaksSpare>();
  eng::GameObject* extra = engine.CreateObject("textra");
  extra->transform().SetPosition({layout.stock.x, layout.stock.y, 0});
  extra->AddComponent<game::TripeaksExtra>();
  eng::GameObject* anchor = engine.CreateObject("Anchor");
  anchor->transform().SetPosition({layout.anchor.x, layout.anchor.y, 0});

  // The loader: a turning card back over the covered table while the deal is made.
  eng::GameObject* loader = engine.CreateObject("Loader");
  loader->transform().SetPosition({centre.x, centre.y, kLoaderZ});
  eng::GameObject* spinner = engine.CreateObject("LoadingAnimation", loader);
  AddQuad(spinner, kCardWidth, kCardHeight, CardSetBack(engine, cardSet));
  eng::GameObject* loadingText = engine.CreateObject("LoadingText", loader);
  loadingText->transform().SetLocalPosition({0, -kCardHeight, 0});
  AddText(loadingText, eng::Tr("Dealing..."), 0.05f, 0);
  game->loader = loader;

  engine.CreateObject("Util")->AddComponent<layout::Util>();
  engine.CreateObject("FPS")->AddComponent<progress::FpsCounter>();
  // The board's sounds and music when the game starts on this screen; managers
  // that came from an earlier screen keep their role and these go.
  content::sounds::AddAudioManagers(engine);
}

void RegisterBoardContent(eng::Engine& engine) {
  RegisterGameplayGui(engine);
  engine.RegisterTemplate(kCardTemplate, [](eng::Engine& e) { return BuildCardTemplate(e); });
  RegisterCardSets(engine);
  // One board screen per world, each laid out by its file under assets/boards/.
  for (int world = 1; world <= kWorldBoards; ++world) {
    const std::string name = progress::LevelManager::BoardNameOf(world);
    engine.RegisterScene(name, [name](eng::Engine& e) { BuildBoardScreen(e, LoadBoardLayoutOrDefault(e, name)); });
  }
}

}  // namespace content::board
