// A deal is never lost: the board is stored whenever it comes to rest after a
// move, opening the world again continues the stored deal, and a finished or
// abandoned deal can be dealt again card for card.
#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_card_set.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "progress/daily_deal.h"
#include "progress/level_manager.h"

namespace game {

namespace {

// The stored deal keeps a vector as three plain floats in x, y, z order; Arr and FromArr must keep
// to the same order, or an undo after a resume would send cards to the wrong place.
std::array<float, 3> Arr(eng::Vec3 v) { return {v.x, v.y, v.z}; }
eng::Vec3 FromArr(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// Turns a pile into positions in the board's card list, in pile order, because pointers mean
// nothing once the deal is stored. With cards {a, b, c}, the pile {c, a} becomes {2, 0}. An entry
// that is not in the list is left out.
std::vector<int> IndicesOf(const std::vector<eng::Ref<TripeaksCard>>& list,
                           const std::vector<eng::Ref<TripeaksCard>>& cards) {
  std::vector<int> out;
  for (auto& r : list) {
    const TripeaksCard* c = r.get();
    for (size_t i = 0; i < cards.size(); ++i)
      if (cards[i].get() == c) {
        out.push_back(int(i));
        break;
      }
  }
  return out;
}

// The order of the tests settles which kind wins when several flags are set: a daily deal comes
// before a quick game, and a quick game before a random one. With no flag set the deal is a
// winnable one.
std::string SelectedKind() {
  if (progress::DailyDeal::active) return progress::kDealKindWinnable;
  if (progress::LevelManager::doQuickGame) return progress::kDealKindQuick;
  if (progress::LevelManager::shouldDoRandomAlgorithm) return progress::kDealKindRandom;
  return progress::kDealKindWinnable;
}

bool IsOver() {
  return GameEventManager::state == GameEventManager::GameStateGameOverWin ||
         GameEventManager::state == GameEventManager::GameStateGameOverLost;
}

}  // namespace

int TripeaksGame::WorldOfScreen(const std::string& screenName) {
  // Skips the first character, whatever it is, and reads the rest as a number: "W12" gives 12. The
  // whole rest must be digits of a number that fits an int, so "W12b" gives 0, which the callers
  // take as no world.
  if (screenName.size() < 2) return 0;
  int n = 0;
  const char* last = screenName.data() + screenName.size();
  const auto [end, ec] = std::from_chars(screenName.data() + 1, last, n);
  return ec == std::errc() && end == last ? n : 0;
}

int TripeaksGame::World() const { return WorldOfScreen(eng::Engine::Get().activeSceneName()); }

// The daily deal has a slot of its own, so playing it on a world's board leaves that world's
// stored deal alone. Slot 0 means that nothing is stored or resumed.
int TripeaksGame::StoreSlot() const { return isDailyDeal ? progress::DealStore::kDailySlot : World(); }

// When the board is made: a replay asked for, else the stored deal (the world's,
// or today's daily deal), else a new deal. The stored deal's card set is chosen
// before the card set loads.
void TripeaksGame::ChooseDeal() {
  dealKind = SelectedKind();
  isDailyDeal = progress::DailyDeal::active;
  if (isDailyDeal) dailyDate = progress::DailyDeal::Today();
  const int slot = StoreSlot();
  if (slot == 0) return;
  // A replay wins over a stored deal, which is forgotten here so that it cannot come back later.
  // The kind recorded with the request replaces the one selected above, so the repeated deal keeps
  // its own kind.
  if (std::optional<progress::ReplayRequest> replay = progress::DealStore::TakeReplay(slot)) {
    progress::DealStore::Forget(slot);
    replayValues_ = replay->dealt;
    dealKind = replay->kind;
    return;
  }
  // Only loaded here; the deal stays pending until ResumeDeal puts it on the board.
  pendingResume_ = progress::DealStore::Load(slot);
  if (!pendingResume_) return;
  // A daily deal left unfinished on another day, or on another board, is over.
  if (isDailyDeal && (pendingResume_->day != dailyDate.ToString() ||
                      pendingResume_->board != eng::Engine::Get().activeSceneName())) {
    eng::log::Info("TripeaksGame: the stored daily deal of {} is not today's ({}); today's is dealt",
                   pendingResume_->day, dailyDate.ToString());
    pendingResume_.reset();
    progress::DealStore::Forget(slot);
    return;
  }
  const std::string& set = pendingResume_->cardSet;
  if (eng::Engine::Get().HasTemplate(set))
    progress::LevelManager::cardSetName = set;
  else
    eng::log::Warn("TripeaksGame: the resumed deal's card set \"{}\" is gone; it shows in \"{}\"", set,
                   progress::LevelManager::cardSetName);
}

// Takes the whole board as plain values. Stock, waste and undo history are stored as indices into
// the card list, so the order of that list is what ties the parts together, and RestoreDeal has to
// rebuild it in the same order.
progress::StoredDeal TripeaksGame::CaptureDeal() const {
  progress::StoredDeal d;
  d.world = StoreSlot();
  if (isDailyDeal) d.day = dailyDate.ToString();
  d.board = eng::Engine::Get().activeSceneName();
  d.cardSet = progress::LevelManager::cardSetName;
  d.kind = dealKind;
  d.tableauCards = initialNumberOfPyramidCards;
  for (auto& r : cards) {
    const TripeaksCard* c = r.get();
    // A card that no longer exists still gets a default entry; skipping it would shift the index
    // of each card after it.
    progress::StoredCard s;
    if (c) {
      s.name = c->gameObject()->name();
      s.value = c->unprocessedCardValue;
      s.location = c->location;
      s.faceUp = c->isOpen;
      s.scoreToAdd = c->scoreToAdd;
      s.fromLocation = c->cardMovement->fromLocation;
      s.fromPosition = Arr(c->cardMovement->fromPosition);
      s.fromRotation = Arr(c->cardMovement->fromRotation);
    }
    d.cards.push_back(std::move(s));
  }
  if (const TripeaksExtra* extra = extraScript.get()) d.stock = IndicesOf(extra->cards, cards);
  if (const TripeaksSpare* spare = spareScript.get()) {
    d.waste = IndicesOf(spare->cards, cards);
    d.scoreMultiplier = spare->scoreMultiplier;
  }
  d.history = IndicesOf(cardMovementArray, cards);
  d.hasDoneUndo = hasDoneUndo;
  d.score = score;
  // Stored as a length of time, not as a start time, since the engine's clock reads differently in
  // another session. A start that lies ahead of the clock counts as 0.
  d.elapsedSeconds = std::max(0.0, double(eng::Time::time()) - double(gameStartTimeInSeconds));
  // Counts the stores since play began: OnPlayBegins clears lastStored_, so the first store has 0
  // and each later settled board adds one. An undo settles the board too, so it counts up and not
  // down.
  d.moves = lastStored_ ? lastStored_->moves + 1 : 0;
  d.dealt = dealtValues;
  return d;
}

// Needs a pending deal. That deal is taken out first, so it is tried once whatever the result. One
// that does not fit is set aside in the store under its reason, and false tells the caller that
// nothing was resumed.
bool TripeaksGame::ResumeDeal() {
  const progress::StoredDeal deal = std::move(*pendingResume_);
  pendingResume_.reset();
  if (RestoreDeal(deal)) return true;
  progress::DealStore::SetAside(StoreSlot(), "does not fit the board " + eng::Engine::Get().activeSceneName());
  return false;
}

// Stored card i goes onto cards[i], so the tableau objects must be found in the order they had
// when the deal was stored. The steps run from the card list to names, then values and places,
// then piles, and last the state of play.
bool TripeaksGame::RestoreDeal(const progress::StoredDeal& deal) {
  eng::Engine& e = eng::Engine::Get();
  std::vector<TripeaksCard*> tableau = e.FindObjectsOfType<TripeaksCard>();
  TripeaksExtra* extra = extraScript.get();
  TripeaksSpare* spare = spareScript.get();
  // These checks come before the first change, so a deal refused here leaves the board as it was.
  // The later loops index deal.cards up to 52 and rely on this test.
  if (int(tableau.size()) != deal.tableauCards || !extra || !spare || deal.cards.size() != 52) {
    eng::log::Error("TripeaksGame::RestoreDeal the stored deal has {} tableau cards, this board {}", deal.tableauCards,
                    tableau.size());
    return false;
  }
  // The board as a deal makes it: the tableau of the screen, then the stock cards.
  cards.clear();
  const eng::TexturePtr back = cardSet ? cardSet->backTexture : nullptr;
  for (TripeaksCard* c : tableau) cards.emplace_back(c);
  initialNumberOfPyramidCards = deal.tableauCards;
  eng::GameObject* table = e.Find("Table");
  const eng::Vec3 scale = cards.empty() ? eng::Vec3{1, 1, 1} : cards.front()->transform().localScale();
  while (cards.size() < 52) {
    TripeaksCard* c = CreateStockCard(table, scale);
    if (!c) {
      eng::log::Error("TripeaksGame::RestoreDeal cannot make the stock cards");
      return false;
    }
    cards.emplace_back(c);
  }

  // The cards take their stored names, so the undo history and the cards' lists of
  // what covers them read as they did; a name some other object holds is not taken.
  std::map<std::string, std::string> renamed;
  // All cards get temporary names before any takes its stored one. If card 0 is "A" and wants "B"
  // while card 1 still holds "B", renaming in one pass would find the name taken.
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    const std::string old = c->gameObject()->name();
    c->gameObject()->SetName("resuming-card-" + std::to_string(i));
    renamed[old] = c->gameObject()->name();
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    const std::string& want = deal.cards[i].name;
    const std::string temp = c->gameObject()->name();
    if (!e.Find(want)) c->gameObject()->SetName(want);
    // Keeps the map pointing from each card's name before the resume to the one it has now, also
    // when the stored name was taken and the temporary one stays. The covering lists are rewritten
    // from it below.
    for (auto& [old, now] : renamed)
      if (now == temp) now = c->gameObject()->name();
  }
  for (auto& r : cards)
    for (std::string& n : r->nameOfCardsCoveringThisCard)
      if (auto it = renamed.find(n); it != renamed.end()) n = it->second;

  holdCardMeshes = false;
  extra->cards.clear();
  spare->cards.clear();
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    const progress::StoredCard& s = deal.cards[i];
    // A tween still running from the board's opening would go on moving the card after it has been
    // put in its place.
    eng::Tween::StopAll(c->gameObject());
    c->backTexture = back;
    c->Highlight(false);
    c->SetCardValue(s.value);
    c->location = s.location;
    c->scoreToAdd = s.scoreToAdd;
    c->usedBySolver = false;
    c->travel = TripeaksCard::Travel::None;
    c->cardMovement->fromLocation = s.fromLocation;
    c->cardMovement->fromPosition = FromArr(s.fromPosition);
    c->cardMovement->fromRotation = FromArr(s.fromRotation);
    if (s.location == TripeaksCard::IN_NO_TRAY) {
      if (s.faceUp)
        c->OpenCard(false);
      else
        c->CloseCard(false);
    } else if (s.location == TripeaksCard::IN_EXTRA_TRAY) {
      c->CloseCard(false);
    }
    // Set for each card, as the branches above turn only tableau and stock cards; a waste card
    // gets its flag here alone.
    c->isOpen = s.faceUp;
  }
  // The piles are filled in stored order before they are laid out, as the layout calls work on the
  // piles' contents.
  for (int i : deal.stock) extra->cards.emplace_back(cards[size_t(i)].get());
  for (int i : deal.waste) spare->cards.emplace_back(cards[size_t(i)].get());
  extra->ArrangeCardsAtOnce();
  spare->LayOutAtOnce();
  spare->scoreMultiplier = deal.scoreMultiplier;
  cardMovementArray.clear();
  for (int i : deal.history) cardMovementArray.emplace_back(cards[size_t(i)].get());
  hasDoneUndo = deal.hasDoneUndo;
  usedSolverCardsArray.clear();
  dealKind = deal.kind;
  dealtValues = deal.dealt;
  isResumedDeal = true;

  // Play goes on where it stood: no solver, no deal.
  autoSolve = false;
  GameEventManager::state = GameEventManager::GameStatePlaying;
  HideLoader();
  SetScore(deal.score);
  // Moves the start back by the time already played. With 90 s stored and the clock at 10, the
  // start becomes -80, so at clock 40 the deal counts 120 s.
  gameStartTimeInSeconds = float(double(eng::Time::time()) - deal.elapsedSeconds);
  // The stored deal holds no free flags, so they are worked out again before a card is chosen for
  // the focus.
  UpdateFreeFlags();
  UnhighlightAllCards();
  HighlightCard(GetFirstFocusCard());
  // Makes the resumed deal the last stored one, so the move count goes on from it: after 12 stored
  // moves the next store has 13.
  lastStored_ = deal;
  lastStoreKept_ = true;
  nextTimeStore_ = eng::Time::time() + kTimeStoreSeconds;
  ShowResumedNotice();
  eng::log::Info("TripeaksGame: resumed the deal of {} ({} moves, score {}, {:.1f} s)",
                 progress::DealStore::NameOf(deal.world), deal.moves,
                 deal.score, deal.elapsedSeconds);
  return true;
}

void TripeaksGame::ShowResumedNotice() {
  eng::GameObject* notice = eng::Engine::Get().FindIncludingInactive(kResumedNoticeName);
  if (!notice) return;
  notice->SetActive(true);
  // The timer holds a Ref and not the bare pointer, as the notice may be destroyed before the time
  // is up; the Ref then gives null and nothing is hidden.
  eng::Ref<eng::GameObject> ref(notice);
  Invoke("HideResumedNotice", kResumedNoticeSeconds, [ref] {
    if (eng::GameObject* n = ref.get()) n->SetActive(false);
  });
}

// Play has begun on a new deal: it is stored at once, so even a deal left before
// its first move comes back.
void TripeaksGame::OnPlayBegins() {
  // Records the values as dealt, before any move, for a later replay. A missing card counts as 0,
  // so the list stays as long as the card list, which OnBoardSettled checks before it stores.
  dealtValues.clear();
  for (auto& r : cards) dealtValues.push_back(r ? r->unprocessedCardValue : 0);
  lastStored_.reset();
  OnBoardSettled();
}

void TripeaksGame::OnBoardSettled() {
  const int world = StoreSlot();
  if (world == 0 || dealtValues.size() != cards.size()) return;
  if (IsOver()) {
    // With nothing stored the end has been dealt with already, so a second call after the game is
    // over does nothing.
    if (!lastStored_) return;
    lastStored_.reset();
    // The result is in the statistics before the deal it belongs to goes.
    eng::PlayerPrefs::Save();
    progress::DealStore::Forget(world);
    return;
  }
  // A card in flight is between two places, so a store now would keep a half-made move. The board
  // is stored by a later call, such as the one at the end of an undo.
  if (GameEventManager::state != GameEventManager::GameStatePlaying || IsAnyCardTravelling()) return;
  progress::StoredDeal d = CaptureDeal();
  lastStoreKept_ = progress::DealStore::Save(d);
  lastStored_ = std::move(d);
  nextTimeStore_ = eng::Time::time() + kTimeStoreSeconds;
}

void TripeaksGame::StoreElapsedTime() {
  if (!lastStored_ || GameEventManager::state != GameEventManager::GameStatePlaying) return;
  // A deal forgotten meanwhile (given up, or dealt afresh by another board) stays
  // forgotten: only the time of a stored deal is brought up to date.
  if (!progress::DealStore::IsStored(lastStored_->world)) {
    lastStored_.reset();
    return;
  }
  // Changes only the time in the last settled copy. The cards are not read again, so this may run
  // while one is travelling, and the move count stays the same.
  lastStored_->elapsedSeconds = std::max(0.0, double(eng::Time::time()) - double(gameStartTimeInSeconds));
  progress::DealStore::Save(*lastStored_);
  nextTimeStore_ = eng::Time::time() + kTimeStoreSeconds;
}

// Clears lastStored_ along with the slot, so StoreElapsedTime has no copy left to write back.
void TripeaksGame::AbandonDeal() {
  lastStored_.reset();
  if (const int slot = StoreSlot(); slot != 0) progress::DealStore::Forget(slot);
}

// True only if a deal was stored, the last store of a settled board succeeded, and the slot still
// holds a deal.
bool TripeaksGame::IsDealKept() const {
  return lastStored_ && lastStoreKept_ && progress::DealStore::IsStored(lastStored_->world);
}

void TripeaksGame::RequestReplay() {
  const int world = StoreSlot();
  // A replay needs a slot and all 52 dealt values. Without them the deal is still abandoned, so
  // the next board gets a new deal instead of the old one.
  if (world == 0 || dealtValues.size() != 52) {
    eng::log::Warn("TripeaksGame::RequestReplay no whole deal to deal again");
    AbandonDeal();
    return;
  }
  progress::DealStore::RequestReplay(world, {dealtValues, dealKind});
  AbandonDeal();
}

}  // namespace game
