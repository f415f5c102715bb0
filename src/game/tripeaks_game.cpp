// The board and the deal, the points it counts, and when a deal is won or lost.
#include "game/tripeaks_game.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "cards/card.h"
#include "engine/ui/ui_image.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_card_set.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_spare.h"
#include "progress/level_manager.h"

namespace game {

namespace {

constexpr float kSpritePixelsPerUnit = 100;

void SetZ(eng::GameObject* o, float z) {
  eng::Vec3 p = o->transform().position();
  o->transform().SetPosition({p.x, p.y, z});
}

// A full-screen picture: a sprite of the whole texture, tiled for small textures
// and stretched for large ones. Interface images take it as it is; a world quad
// standing in for one gets the same look through its tiling.
void ShowPicture(eng::GameObject* o, const eng::TexturePtr& tex) {
  if (!o || !tex) return;
  const bool tiled = tex->width() <= 800;
  if (auto* image = o->GetComponent<eng::UIImage>()) {
    image->sprite = eng::Sprite::Create(tex, eng::Rect(0, 0, float(tex->width()), float(tex->height())), {0.5f, 0.5f},
                                        kSpritePixelsPerUnit);
    image->type = tiled ? eng::ImageType::Tiled : eng::ImageType::Simple;
    return;
  }
  auto* r = o->GetComponent<eng::MeshRenderer>();
  if (!r || !r->material()) return;
  eng::Material& m = *r->material();
  m.mainTexture = tex;
  if (tiled) {
    eng::Vec3 s = o->transform().lossyScale();
    m.mainTextureScale = {s.x * kSpritePixelsPerUnit / float(tex->width()),
                          s.y * kSpritePixelsPerUnit / float(tex->height())};
  } else {
    m.mainTextureScale = {1, 1};
  }
}

}  // namespace

bool TripeaksGame::IsRandomDealSelected() {
  if (progress::DailyDeal::active) return false;
  return progress::LevelManager::shouldDoRandomAlgorithm || progress::LevelManager::doQuickGame;
}

eng::RandomSource& TripeaksGame::DealRandom() const {
  if (dailyRandom_) return *dailyRandom_;
  return engine().random();
}

void TripeaksGame::Awake() {
  eng::Engine& e = eng::Engine::Get();
  deskBackground = e.Find("DeskBackground");
  ApplyQuickStartSelection();
  ChooseDeal();
  if (eng::GameObject* bar = e.Find("TopBar")) topBar = bar->GetComponent<ScoreDisplay>();
  cardMovementArray.clear();
  usedSolverCardsArray.clear();
  LoadCardSet();
  SetBackground();
  if (eng::GameObject* s = e.Find("tspare")) {
    spareScript = s->GetComponent<TripeaksSpare>();
    SetZ(s, spareScriptZPosition);
  }
  if (eng::GameObject* x = e.Find("textra")) extraScript = x->GetComponent<TripeaksExtra>();
  AdjustPosition();
}

void TripeaksGame::ApplyQuickStartSelection() {
  if (!progress::LevelManager::hasSkippedRightToTheGameScreen) return;
  progress::LevelManager::cardSetName = kDefaultCardSetName;
  progress::LevelManager::boardName = eng::Engine::Get().activeSceneName();
}

void TripeaksGame::LoadCardSet() {
  eng::Engine& e = eng::Engine::Get();
  if (!e.HasTemplate(progress::LevelManager::cardSetName)) {
    eng::log::Warn("TripeaksGame: no card set \"{}\"; using {}", progress::LevelManager::cardSetName,
                   kDefaultCardSetName);
    progress::LevelManager::cardSetName = kDefaultCardSetName;
  }
  eng::GameObject* set = e.Instantiate(progress::LevelManager::cardSetName, eng::Vec3{0, 0, 0}, eng::Quat::Identity());
  if (eng::GameObject* desk = e.Find("DeskBackground")) backgroundZPos = desk->transform().position().z;
  if (!set) {
    eng::log::Error("TripeaksGame: the card set \"{}\" could not be created", progress::LevelManager::cardSetName);
    return;
  }
  if (eng::GameObject* table = e.Find("Table")) set->SetParent(table);
  cardSet = set->GetComponent<TripeaksCardSet>();
}

void TripeaksGame::Start() {
  GameEventManager::state = GameEventManager::GameStateGenerating;
  BeforeGeneratingBoard();
}

void TripeaksGame::Update() {
  if (GameEventManager::state == GameEventManager::GameStateGenerating) PlanDealModel();
  if (GameEventManager::state == GameEventManager::GameStateSolving && autoSolve && !DEBUG_SOLVER) SolveWithinBudget();
  if (GameEventManager::state == GameEventManager::GameStatePlaying) HandleNonTouchInput();
  if (lastStored_ && eng::Time::time() >= nextTimeStore_) StoreElapsedTime();
}

// After the frame's delayed calls, which start and end the solving.
void TripeaksGame::LateUpdate() { engine().unpacedFrames = WantsFastFrames(); }
// Leaving the board in any way keeps the play time of its deal.
void TripeaksGame::OnDisable() {
  engine().unpacedFrames = false;
  StoreElapsedTime();
}
void TripeaksGame::OnDestroy() {
  engine().unpacedFrames = false;
  StoreElapsedTime();
}
void TripeaksGame::OnApplicationQuit() { StoreElapsedTime(); }
void TripeaksGame::OnApplicationPause(bool paused) {
  if (paused) StoreElapsedTime();
}

void TripeaksGame::BeforeGeneratingBoard() {
  const bool random = IsRandomDealSelected();
  if (autoSolve || random) {
    if (random) autoSolve = false;
    if (eng::GameObject* desk = deskBackground.get()) SetZ(desk, loaderOverlayZPos);
  }
  Invoke("GenerateBoard", kDealDelaySeconds, [this] { GenerateBoard(); });
}

void TripeaksGame::GenerateBoard() {
  if (pendingResume_ && ResumeDeal()) return;
  Shuffle();
  UnhighlightAllCards();
  SetScore(0);
  HighlightCard(GetFirstFocusCard());
  cardMovementArray.clear();
  // A random deal (or a replay) is played at once; a winnable one once solved.
  if (GameEventManager::state == GameEventManager::GameStatePlaying) OnPlayBegins();
}

void TripeaksGame::Shuffle() {
  eng::Engine& e = eng::Engine::Get();
  // 1. A permutation of the 52 values; entry k+1 belongs to card k. The daily
  // deal draws it, and everything the solver decides, from its date alone.
  if (isDailyDeal) dailyRandom_.emplace(progress::DailyDeal::SeedOf(dailyDate));
  std::vector<int> values{-1};
  std::vector<bool> held(53, false);
  while (values.size() < 53) {
    int v = DealRandom().RangeInclusive(1, 52);
    if (held[size_t(v)]) continue;
    held[size_t(v)] = true;
    values.push_back(v);
  }

  // 2. The tableau as the board screen lays it out.
  cards.clear();
  for (TripeaksCard* c : e.FindObjectsOfType<TripeaksCard>()) cards.emplace_back(c);
  if (cards.size() > 51) {
    eng::log::Error("TripeaksGame::Shuffle {} tableau cards; a board holds at most 51, the rest stay out of play",
                    cards.size());
    for (size_t i = 51; i < cards.size(); ++i)
      if (TripeaksCard* c = cards[i].get()) c->gameObject()->SetActive(false);
    cards.resize(51);
  }
  const eng::TexturePtr back = cardSet ? cardSet->backTexture : nullptr;
  for (auto& r : cards) r->backTexture = back;
  initialNumberOfPyramidCards = static_cast<int>(cards.size());

  // 3. The stock: the cards the tableau does not use.
  TripeaksExtra* extra = extraScript.get();
  eng::GameObject* table = e.Find("Table");
  const eng::Vec3 scale = cards.empty() ? eng::Vec3{1, 1, 1} : cards.front()->transform().localScale();
  for (int i = initialNumberOfPyramidCards; i < 52; ++i) {
    TripeaksCard* c = CreateStockCard(table, scale);
    if (!c) break;
    cards.emplace_back(c);
    c->backTexture = back;
    if (extra) extra->AddCard(c);
  }
  if (extra) {
    extra->TraceCards();
    // 5. The first waste card (the point it costs is given back by the caller).
    extra->MoveTopMostToSpareCard(false);
  }

  // 6. Values. A solver deal behind the loader replaces them all before anyone
  // sees a card, so the meshes wait for the final values.
  // A replay deals the values of the deal it repeats, and play begins on them.
  const bool replay = replayValues_.size() == cards.size() && !cards.empty();
  if (!replayValues_.empty() && !replay)
    eng::log::Error("TripeaksGame::Shuffle the deal to repeat has {} cards, this board {}; a new deal instead",
                    replayValues_.size(), cards.size());
  holdCardMeshes = autoSolve && !DEBUG_SOLVER && !IsRandomDealSelected() && !replay &&
                   initialNumberOfPyramidCards <= kMaxSolverTableauCards;
  for (size_t k = 0; k < cards.size(); ++k) {
    TripeaksCard* c = cards[k].get();
    c->Highlight(false);
    c->SetCardValue(replay ? replayValues_[k] : values[k + 1]);
  }
  replayValues_.clear();
  isReplayedDeal = replay;

  bool random = IsRandomDealSelected() || replay;
  if (replay) autoSolve = false;
  if (!random && initialNumberOfPyramidCards > kMaxSolverTableauCards) {
    // The solver plays tableau cards with the values 14 to 52 only; a larger
    // tableau would keep the loader up for ever.
    eng::log::Error("TripeaksGame::Shuffle {} tableau cards; a winnable deal allows at most {}, so this one is random",
                    initialNumberOfPyramidCards, kMaxSolverTableauCards);
    random = true;
    autoSolve = false;
  }
  if (random) {
    // 7. Play begins at once, on whatever the permutation dealt.
    GameEventManager::state = GameEventManager::GameStatePlaying;
    if (extra) extra->ArrangeCards();
    HideLoader();
    return;
  }

  // 8. A winnable deal: the solver gives every card its value as it plays it, so
  // the values above are dropped and the cards start blank.
  if (DEBUG_SOLVER) HideLoader();
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    c->Highlight(false);
    c->RecordBeforeSolverState();
    c->SetCardValue(0);
  }
  ResetBoardAfterSolverFailure();
  GameEventManager::state = GameEventManager::GameStateSolving;
}

TripeaksCard* TripeaksGame::CreateStockCard(eng::GameObject* table, eng::Vec3 scale) {
  // Made on the stock pile itself, so the deal's fanning out starts where the
  // player sees the stock, whatever the window's shape, and is over in a moment.
  eng::Vec3 at{0, -50, 0};
  if (TripeaksExtra* extra = extraScript.get()) at = extra->transform().position();
  eng::GameObject* o = eng::Engine::Get().Instantiate(cardTemplate, at, eng::Quat::Identity(), table);
  if (!o) {
    eng::log::Error("TripeaksGame: no card template \"{}\"; the stock stays short", cardTemplate);
    return nullptr;
  }
  o->transform().SetLocalScale(scale);
  TripeaksCard* c = o->GetComponent<TripeaksCard>();
  if (!c) {
    eng::log::Error("TripeaksGame: the card template \"{}\" has no TripeaksCard", cardTemplate);
    eng::Engine::Get().Destroy(o);
  }
  return c;
}

void TripeaksGame::HideLoader() {
  eng::Engine& e = eng::Engine::Get();
  if (holdCardMeshes) RebuildCardMeshes();
  if (eng::GameObject* desk = deskBackground.get()) SetZ(desk, backgroundZPos);
  if (eng::GameObject* l = loader.get()) l->SetActive(false);
  if (eng::GameObject* a = e.Find("LoadingAnimation")) a->SetActive(false);
  if (eng::GameObject* t = e.Find("LoadingText")) t->SetActive(false);
  SetScore(0);
  gameStartTimeInSeconds = eng::Time::time();
}

void TripeaksGame::SetBackground() {
  const int index = progress::LevelManager::GetCurrentBacgrkoundTextureIndex();
  if (index == -1) {
    if (cardSet && cardSet->deskBackgroundTexture) SetBackground(cardSet->deskBackgroundTexture);
    return;
  }
  if (index < 0 || size_t(index) >= backgroundTextures.size()) {
    eng::log::Warn("TripeaksGame::SetBackground stored background {} does not exist ({} backgrounds)", index,
                   backgroundTextures.size());
    return;
  }
  SetBackground(backgroundTextures[size_t(index)]);
}

void TripeaksGame::CycleBackground() {
  if (backgroundTextures.empty()) {
    eng::log::Warn("TripeaksGame::CycleBackground the board has no backgrounds");
    return;
  }
  const int stored = progress::LevelManager::GetCurrentBacgrkoundTextureIndex();
  int next = stored < 0 ? 1 : stored + 1;
  if (size_t(next) >= backgroundTextures.size()) next = 0;
  progress::LevelManager::SetCurrentBacgrkoundTextureIndex(next);
  SetBackground(backgroundTextures[size_t(next)]);
}

void TripeaksGame::SetBackground(const eng::TexturePtr& nexBackgroundTexture) {
  if (!nexBackgroundTexture) return;
  const float w = float(nexBackgroundTexture->width()), h = float(nexBackgroundTexture->height());
  if (eng::GameObject* desk = deskBackground.get()) {
    if (auto* r = desk->GetComponent<eng::MeshRenderer>(); r && r->material()) {
      eng::Material& m = *r->material();
      if (!backgroundTextures.empty() && nexBackgroundTexture == backgroundTextures[0])
        m.mainTextureScale = {18, 10};
      else if (w <= 99 && h > 512)
        m.mainTextureScale = {1, 2500 / h};
      else if (w < 512 && h > 512)
        m.mainTextureScale = {1, 1};
      else
        m.mainTextureScale = {1000 / w, 1000 / w};
      m.mainTexture = nexBackgroundTexture;
    }
  }
  ShowPicture(backgroundImage.get(), nexBackgroundTexture);
  ShowPicture(loaderBackgroundImage.get(), nexBackgroundTexture);
}

void TripeaksGame::AdjustPosition() {
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* table = e.Find("Table");
  eng::GameObject* bar = e.Find("TopBar");
  const eng::BoxCollider2D* barCollider = bar ? bar->GetComponent<eng::BoxCollider2D>() : nullptr;
  eng::log::Debug("TripeaksGame::AdjustPosition table={} topBarCollider={}", table != nullptr, barCollider != nullptr);
}

// Points, and when a deal is won or lost.

void TripeaksGame::AddScore(int scoreToAdd) {
  if (GameEventManager::state == GameEventManager::GameStateSolving) return;
  SetScore(score + scoreToAdd);
}

void TripeaksGame::SetScore(int newScore) {
  score = newScore;
  if (ScoreDisplay* bar = topBar.get()) bar->SetScore(score);
}

int TripeaksGame::GetBonusScore() const {
  // The kind of the deal on the board: a resumed deal keeps its own.
  const bool random = dealKind.empty() ? IsRandomDealSelected() : dealKind != progress::kDealKindWinnable;
  return 10 * GetNumberOfExtraCards() + (random ? 200 : 0);
}

bool TripeaksGame::HasWon() const { return GetNumberOfPyramidCards() == 0; }

void TripeaksGame::CheckWinOrLose() {
  eng::log::Debug("TripeaksGame::CheckWinOrLose state={}", GameEventManager::state);
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  // With cards still in the air the deal is not settled: the score would miss
  // their points, and a card on its way back by undo would be counted where it
  // no longer belongs. The last one to arrive runs the check.
  if (IsAnyCardTravelling()) {
    isEndCheckDue = true;
    return;
  }
  isEndCheckDue = false;
  if (HasWon()) {
    GameEventManager::TriggerGameOverWin();
    return;
  }
  TripeaksExtra* extra = extraScript.get();
  if (extra && !extra->cards.empty()) return;
  TripeaksSpare* spare = spareScript.get();
  TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
  if (top) {
    for (TripeaksCard* c : eng::Engine::Get().FindObjectsOfType<TripeaksCard>()) {
      if (c->isFree && c->location == TripeaksCard::IN_NO_TRAY && TripeaksExtra::IsFailed(top->cardValue, c->cardValue)) {
        eng::log::Debug("TripeaksGame::CheckWinOrLose playable card={} rank={}", c->gameObject()->name(), c->cardValue);
        return;
      }
    }
  }
  GameEventManager::TriggerGameOverLost();
}

bool TripeaksGame::HasMoves() const {
  if (GameEventManager::state != GameEventManager::GameStatePlaying &&
      GameEventManager::state != GameEventManager::GameStatePaused)
    return false;
  // Every move leaves a mark: a card above the dealt waste card, or, once taken
  // back, a score below zero (undo costs more than a move earns; a draw's point
  // is never returned).
  const TripeaksSpare* spare = spareScript.get();
  return (spare && spare->cards.size() > 1) || !cardMovementArray.empty() || score != 0;
}

bool TripeaksGame::IsAnyCardTravelling() const {
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->travel != TripeaksCard::Travel::None) return true;
  return false;
}

void TripeaksGame::UpdateFreeFlags() {
  for (auto& r : cards)
    if (TripeaksCard* c = r.get()) c->DetermineIfCardIsFree();
}

int TripeaksGame::GetNumberOfPyramidCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_NO_TRAY) ++n;
  return n;
}

int TripeaksGame::GetNumberOfFreePyramidCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_NO_TRAY && c->isFree) ++n;
  return n;
}

int TripeaksGame::GetNumberOfExtraCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_EXTRA_TRAY) ++n;
  return n;
}

}  // namespace game
