// The board's part of the state dump, for the automation driver and tests.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"

namespace game {

namespace {

std::string NameOf(const eng::Ref<TripeaksCard>& r) {
  const TripeaksCard* c = r.get();
  return c ? c->gameObject()->name() : std::string();
}

nlohmann::json Names(const std::vector<eng::Ref<TripeaksCard>>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (auto& r : list) out.push_back(NameOf(r));
  return out;
}

}  // namespace

std::string TripeaksGame::DumpState() const {
  nlohmann::json j;
  j["state"] = GameEventManager::state;
  j["score"] = score;
  const TripeaksSpare* spare = spareScript.get();
  const TripeaksExtra* extra = extraScript.get();
  j["scoreMultiplier"] = spare ? spare->scoreMultiplier : 1;
  j["bonusScore"] = GetBonusScore();
  j["canUndo"] = CanUndo();
  j["initialNumberOfPyramidCards"] = initialNumberOfPyramidCards;
  nlohmann::json list = nlohmann::json::array();
  for (auto& r : cards) {
    const TripeaksCard* c = r.get();
    if (!c) continue;
    const eng::Vec3 p = c->transform().position();
    list.push_back({{"name", c->gameObject()->name()},
                    {"value", c->unprocessedCardValue},
                    {"rank", c->cardValue},
                    {"location", c->location},
                    {"free", c->isFree},
                    {"faceUp", c->isOpen},
                    {"position", {p.x, p.y, p.z}},
                    {"coveredBy", c->CoveringCardNames()}});
  }
  j["cards"] = list;
  j["stock"] = extra ? Names(extra->cards) : nlohmann::json::array();
  j["waste"] = spare ? Names(spare->cards) : nlohmann::json::array();
  j["history"] = Names(cardMovementArray);
  j["focus"] = NameOf(cardInFocus);
  j["usedSolverCardsArray"] = Names(usedSolverCardsArray);
  j["solverSteps"] = extra ? extra->numberOfTimesSolveLoopHasBeenEntered : 0;
  j["solverRestarts"] = extra ? extra->numberOfTimesSolveHasBeenRestarted : 0;
  j["solvedAhead"] = dealtFromModel;
  // Resume and replay.
  j["dealKind"] = dealKind;
  j["dailyDeal"] = isDailyDeal ? dailyDate.ToString() : "";
  j["resumed"] = isResumedDeal;
  j["replayed"] = isReplayedDeal;
  j["elapsedSeconds"] = GameEventManager::state == GameEventManager::GameStatePlaying
                            ? double(eng::Time::time()) - double(gameStartTimeInSeconds)
                            : 0.0;
  j["dealt"] = dealtValues;
  j["stored"] = lastStored_.has_value();
  return j.dump();
}

}  // namespace game
