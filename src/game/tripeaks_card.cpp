// A card on the board: where it lies, what covers it, and what a click on it does.
#include "game/tripeaks_card.h"

#include <algorithm>

#include "cards/card.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "game/board_sounds.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card_set.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "layout/util.h"

namespace game {

namespace {

// Gives null both when no object has the name and when the object lacks the component, so users of
// the script references test them first.
template <typename T>
T* ComponentOf(const char* objectName) {
  eng::GameObject* o = eng::Engine::Get().Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

void ShowChild(eng::GameObject* parent, const char* name, bool on) {
  if (eng::GameObject* c = parent->FindChild(name)) c->SetActive(on);
}

}  // namespace

// A C++ remainder takes the sign of the value, so negative ones are shifted up: 14 gives 1, 26
// gives 0 and so 13, and -1 gives -1, then 12.
int TripeaksCard::RankOf(int value) {
  int r = value % 13;
  if (r < 0) r += 13;
  return r == 0 ? 13 : r;
}

void TripeaksCard::Awake() {
  gameScript = ComponentOf<TripeaksGame>("tgame");
  spareScript = ComponentOf<TripeaksSpare>("tspare");
  extraScript = ComponentOf<TripeaksExtra>("textra");
  highlighter = gameObject()->FindChild("Highlight");
  eng::Vec3 p = transform().position();
  // Each step of depth lies 1.05 nearer to the side GetTop's probes look towards, so a card of
  // depth 2 sits at -2.1, over one of depth 1 at -1.05.
  transform().SetPosition({p.x, p.y, -1.05f * float(depth)});
  // Cards find the cards above them by name, so every card needs its own: a
  // drawn name that some object already has is drawn again.
  eng::Engine& e = eng::Engine::Get();
  std::string name;
  do {
    name = "card" + std::to_string(eng::Random::RangeInclusive(0, kLargestNameNumber));
  } while (e.Find(name));
  gameObject()->SetName(name);
  proceduralCard = gameObject()->GetComponent<cards::Card>();
  location = IN_NO_TRAY;
  cardMovement = std::make_unique<CardMovement>();
  cardMovement->SetCard(this);
  // Needs cardMovement, made just above, for the closed rotation. Unanimated, so the card is face
  // down at once whatever isOpen says.
  CloseCard(false);
}

void TripeaksCard::Start() {
  // Probing waits for Start because it depends on the names and depths that the other cards take
  // on in Awake.
  GetTop();
  DetermineIfCardIsFree();
  if (isFree) OpenCard(false);
}

void TripeaksCard::Update() { TakeFreeTest(); }

// A free card opens wherever it lies, but only a tableau card is closed again; a covered card that
// has moved to a tray keeps the face it was given there. Calling this every frame is cheap, since
// an animated turn to the side already showing returns at once.
void TripeaksCard::TakeFreeTest() {
  DetermineIfCardIsFree();
  const bool animate = GameEventManager::state != GameEventManager::GameStateSolving;
  if (isFree)
    OpenCard(animate);
  else if (location == IN_NO_TRAY)
    CloseCard(animate);
}

// Casts a ray from each probe point towards negative z and records the name of the first object
// hit. Only names are kept, so DetermineIfCardIsFree can look the covering cards up later without
// casting again.
void TripeaksCard::GetTop() {
  nameOfCardsCoveringThisCard.fill(std::string());
  eng::Physics& physics = eng::Engine::Get().physics();
  for (int i = 0; i < kProbeCount; ++i) {
    eng::GameObject* origin = rays[i].get();
    if (!origin) continue;
    eng::RaycastHit hit;
    if (!physics.Raycast(eng::Ray(origin->transform().position(), {0, 0, -1}), hit, kProbeReach)) continue;
    if (!hit.gameObject) continue;
    const std::string& name = hit.gameObject->name();
    auto end = nameOfCardsCoveringThisCard.end();
    // A card hit by several probes takes one slot; the slots of the other probes stay empty.
    if (std::find(nameOfCardsCoveringThisCard.begin(), end, name) == end) nameOfCardsCoveringThisCard[i] = name;
  }
}

// Starts from all 20 slots and takes off each one that no longer covers: an empty slot, a name
// nobody has now, or a card that has left the tableau. With two cards recorded, 18 empty slots
// leave 2; playing one leaves 1, playing both leaves 0 and the card is free. Off the tableau
// isFree keeps its last value.
void TripeaksCard::DetermineIfCardIsFree() {
  if (location != IN_NO_TRAY) return;
  eng::Engine& e = eng::Engine::Get();
  int count = kCoverSlots;
  for (const std::string& name : nameOfCardsCoveringThisCard) {
    if (name.empty()) {
      --count;
      continue;
    }
    eng::GameObject* o = e.Find(name);
    if (!o) {
      --count;
      continue;
    }
    // A hit object that is not a TripeaksCard goes on counting as cover for as long as it can be
    // found.
    TripeaksCard* over = o->GetComponent<TripeaksCard>();
    if (over && over->location != IN_NO_TRAY) --count;
  }
  isFree = count == 0;
}

// An animated call on an open card does nothing, whereas an unanimated one sets the rotation
// regardless, so it also straightens a card already marked open.
void TripeaksCard::OpenCard(bool shouldAnimate) {
  if (shouldAnimate && isOpen) return;
  if (shouldAnimate) {
    eng::Tween::StopAll(gameObject());
    eng::Tween::Rotate(gameObject(), cardMovement->openRotation, kTurnSeconds).SetOnComplete([this] {
      OnOpeningCOmplete();
    });
  } else {
    transform().SetLocalEulerAngles(cardMovement->openRotation);
  }
  // Set when the turn begins, not when it ends; otherwise the next frame's free test would start
  // the turn over again.
  isOpen = true;
}

// Mirror of OpenCard: isOpen drops as the turn begins, so repeated calls during the turn are
// ignored.
void TripeaksCard::CloseCard(bool shouldAnimate) {
  if (shouldAnimate && !isOpen) return;
  if (shouldAnimate) {
    eng::Tween::StopAll(gameObject());
    eng::Tween::Rotate(gameObject(), cardMovement->closeRotation, kTurnSeconds);
  } else {
    transform().SetLocalEulerAngles(cardMovement->closeRotation);
  }
  isOpen = false;
}

void TripeaksCard::Highlight(bool shouldHighlight) {
  // Once a touch has been detected the highlight can only be switched off, never on.
  if (eng::GameObject* h = highlighter.get()) h->SetActive(shouldHighlight && !layout::Util::isTouchDetected);
}

void TripeaksCard::Wiggle() {
  eng::Tween::StopAll(gameObject());
  // The ping-pong loop has no end of its own; EndWiggle cuts it off after 0.15 s, before the first
  // 0.25 s swing is complete.
  eng::Tween::RotateBy(gameObject(), {0, 0, 180}, 0.25f).SetLoopPingPong();
  Invoke("EndWiggle", 0.15f, [this] { EndWiggle(); });
}

void TripeaksCard::EndWiggle() {
  eng::Tween::StopAll(gameObject());
  // The swing stops at some angle in between, so the rotation is set outright from isFree.
  transform().SetLocalEulerAngles(isFree ? cardMovement->openRotation : cardMovement->closeRotation);
}

// Values outside 0 to 52 are refused before anything changes. Without a game script the card has
// no set to take textures from and is treated as an image card.
void TripeaksCard::SetCardValue(int myCardValue) {
  TripeaksGame* game = gameScript.get();
  TripeaksCardSet* set = game ? game->cardSet.get() : nullptr;
  if (myCardValue < 0 || myCardValue > 52) {
    eng::log::Error("TripeaksCard::SetCardValue value {} is not a card (0 to 52); {} keeps its face", myCardValue,
                    gameObject()->name());
    return;
  }
  if (set) {
    if (size_t(myCardValue) < set->cardTextures.size())
      cardTexture = set->cardTextures[size_t(myCardValue)];
    else
      eng::log::Error("TripeaksCard::SetCardValue the card set has no face for value {}", myCardValue);
    if (size_t(myCardValue) < set->cardFrames.size()) cardFrameTexture = set->cardFrames[size_t(myCardValue)];
    // A set with a single frame uses it for every value: value 5 finds no frame at index 5 and
    // falls back to this one.
    if (set->cardFrames.size() == 1) cardFrameTexture = set->cardFrames[0];
  }
  // Rules compare the rank while the raw value still tells the suit: 14 is stored as rank 1 and
  // raw value 14. The solver's blank value 0 has rank 13.
  cardValue = RankOf(myCardValue);
  unprocessedCardValue = myCardValue;

  const bool useImage = game ? game->useImage : true;
  if (!useImage) {
    ShowChild(gameObject(), "BackOfCardPlane", false);
    ShowChild(gameObject(), "FrontOfCardPlane", false);
    ConvertCardValueToProcedural(myCardValue);
    return;
  }
  if (eng::GameObject* back = gameObject()->FindChild("BackOfCardPlane"))
    if (auto* r = back->GetComponent<eng::MeshRenderer>(); r && r->material()) r->material()->mainTexture = backTexture;
  if (eng::GameObject* front = gameObject()->FindChild("FrontOfCardPlane"))
    if (auto* r = front->GetComponent<eng::MeshRenderer>()) {
      // The first material carries the frame, or the face when there is no frame; the second
      // carries the face.
      if (r->materials.size() > 0 && r->materials[0])
        r->materials[0]->mainTexture = cardFrameTexture ? cardFrameTexture : cardTexture;
      if (r->materials.size() > 1 && r->materials[1]) r->materials[1]->mainTexture = cardTexture;
    }
}

// Each block of 13 begins with its king, because RankOf turns a remainder of 0 into 13: value 13
// is the king of spades and 14 the ace. Value 52 matches no range and keeps the starting Heart,
// which makes it the king of hearts, the one heart missing from 1 to 12.
void TripeaksCard::ConvertCardValueToProcedural(int myCardValue) {
  std::string prefix = "H-", suit = "Heart";
  if (myCardValue >= -12 && myCardValue <= 12) {
    prefix = "H-";
    suit = "Heart";
  } else if (myCardValue >= 13 && myCardValue <= 25) {
    prefix = "S-";
    suit = "Spade";
  } else if (myCardValue >= 26 && myCardValue <= 38) {
    prefix = "D-";
    suit = "Diamond";
  } else if (myCardValue >= 39 && myCardValue <= 51) {
    prefix = "C-";
    suit = "Club";
  }
  const int r = RankOf(myCardValue);
  const std::string text = cards::RankText(r);
  std::string court;
  if (r == 11) court = prefix + "Jack";
  if (r == 12) court = prefix + "Queen";
  if (r == 13) court = prefix + "King";

  cards::Card* card = proceduralCard.get();
  if (!card) return;
  if (!card->Definition) card->Definition = std::make_shared<cards::CardDef>();
  cards::CardDef& def = *card->Definition;
  def.Text = text;
  def.Symbol = suit;
  if (!court.empty()) {
    def.Image = court;
  } else {
    def.Pattern = r;
    // Cards are given new values repeatedly, so a court picture from an earlier value has to go
    // when a number card follows.
    def.Image.clear();
  }
  // Behind the loader the solver tries value after value; the board rebuilds the
  // meshes once, when play begins.
  if (const TripeaksGame* game = gameScript.get(); game && game->holdCardMeshes) return;
  card->Rebuild();
}

std::vector<std::string> TripeaksCard::CoveringCardNames() const {
  std::vector<std::string> out;
  for (const std::string& n : nameOfCardsCoveringThisCard)
    if (!n.empty()) out.push_back(n);
  return out;
}

// What a click on a card does, and what happens when it lands.

void TripeaksCard::OnPointerUpAsButton() {
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  layout::Util::isTouchDetected = true;
  if (TripeaksGame* game = gameScript.get())
    if (TripeaksCard* focus = game->cardInFocus.get()) focus->Highlight(false);
  HandleClicked();
}

// A tableau card is played only if it is free, the stock accepts clicks and its rank neighbours
// that of the top waste card; otherwise it is refused with a wiggle. A click on any stock card
// draws the top one, and a card in the waste pile ignores clicks.
void TripeaksCard::HandleClicked() {
  TripeaksGame* game = gameScript.get();
  TripeaksSpare* spare = spareScript.get();
  TripeaksExtra* extra = extraScript.get();
  if (location == IN_NO_TRAY) {
    if (isFree && extra && extra->canClick) {
      board_sounds::CardClicked();
      TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
      // IsFailed returns true when the two ranks do fit, so this branch is the legal move.
      if (top && TripeaksExtra::IsFailed(top->cardValue, cardValue)) {
        PrepareToMoveCardToSpareTray();
        return;
      }
    }
    Wiggle();
    board_sounds::CantMoveCard();
  } else if (location == IN_EXTRA_TRAY) {
    Highlight(false);
    if (!extra) return;
    extra->HandleClicked();
    if (!game) return;
    // The draw has already taken the old top off the list, so this is the next card to draw, or
    // null once the stock is used up.
    if (TripeaksCard* top = extra->GetTopMostCard()) {
      game->cardInFocus = top;
      top->Highlight(layout::Util::isTV() || !layout::Util::isTouchDetected);
    } else {
      game->cardInFocus.reset();
      game->PickNextHighlight();
    }
  }
}

void TripeaksCard::PrepareToMoveCardToSpareTray() {
  isMoving = true;
  // A refusal a moment ago must not end (and stop) the flight that starts now.
  CancelInvoke("EndWiggle");
  if (TripeaksSpare* spare = spareScript.get()) spare->AddCard(this, true);
  Highlight(false);
}

void TripeaksCard::OnCardPlacementFromNoTrayTweenComplete() {
  // Must come before CheckWinOrLose, which puts off its decision while any card travels and would
  // count this one as still in the air.
  travel = Travel::None;
  EndRecordMovement();
  TripeaksGame* game = gameScript.get();
  if (!game) return;
  // Points go in before the end check, so handlers of a win see the full score.
  game->AddScore(scoreToAdd);
  game->PickNextHighlight();
  board_sounds::CardMatchedInSpareDeck();
  game->CheckWinOrLose();
  game->OnBoardSettled();
}

// Adds no points on landing: the cost of the draw was already charged in MoveTopMostToSpareCard.
void TripeaksCard::OnCardPlacementFromExtraTrayTweenComplete() {
  travel = Travel::None;
  EndRecordMovement();
  if (TripeaksGame* game = gameScript.get()) {
    game->CheckWinOrLose();
    game->OnBoardSettled();
  }
}

}  // namespace game
