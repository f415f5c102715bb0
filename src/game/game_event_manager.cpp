/*
 * Keeps the current state text of the game and passes milestone events on to whatever handlers
 * have been added. The start and game-over triggers set the state before they invoke, so a handler
 * that reads it finds the new value; the initialize, pause and unpause triggers only invoke and
 * leave the state as it is. Everything is static, so handlers stay until RemoveAllDelegates or
 * ResetClassState runs.
 */
#include "game/game_event_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

std::string GameEventManager::state = GameEventManager::GameStateGenerating;
bool GameEventManager::dialogIsVisible = false;
float GameEventManager::timeSinceLastClick = 0;
float GameEventManager::timeWhenGameActionStarted = 0;
GameEvent GameEventManager::GameInitialize;
GameEvent GameEventManager::GameStart;
GameEvent GameEventManager::GamePause;
GameEvent GameEventManager::GameUnpause;
GameEvent GameEventManager::GameOverWin;
GameEvent GameEventManager::GameOverLost;
ObjectStartedEvent GameEventManager::ObjectStarted;
void (*GameEventManager::recordNextSceneName)(const std::string&) = nullptr;

void GameEventManager::ResetClassState() {
  state = GameStateGenerating;
  dialogIsVisible = false;
  timeSinceLastClick = 0;
  timeWhenGameActionStarted = 0;
  // Clears the handlers of all seven events; recordNextSceneName is not touched, so an installed
  // recorder outlasts the reset.
  RemoveAllDelegates();
}

void GameEventManager::TriggerGameStart() {
  state = GameStatePlaying;
  timeWhenGameActionStarted = eng::Time::time();
  GameStart.Invoke();
  // Runs after the GameStart handlers, and is skipped while no recorder is installed or no engine
  // is current.
  if (recordNextSceneName && eng::Engine::Current())
    recordNextSceneName(eng::Engine::Current()->activeSceneName());
}

void GameEventManager::TriggerGameInitialize() { GameInitialize.Invoke(); }
void GameEventManager::TriggerGamePause() { GamePause.Invoke(); }
void GameEventManager::TriggerGameUnpause() { GameUnpause.Invoke(); }

void GameEventManager::TriggerGameOverWin() {
  state = GameStateGameOverWin;
  GameOverWin.Invoke();
}

void GameEventManager::TriggerGameOverLost() {
  state = GameStateGameOverLost;
  GameOverLost.Invoke();
}

void GameEventManager::TriggerObjectStartedEvent(eng::GameObject* object) { ObjectStarted.Invoke(object); }

void GameEventManager::RemoveAllDelegates() {
  GameInitialize.Clear();
  GameStart.Clear();
  GamePause.Clear();
  GameUnpause.Clear();
  GameOverWin.Clear();
  GameOverLost.Clear();
  ObjectStarted.Clear();
  dialogIsVisible = false;
}

void GameEventManager::ListDelegates() {
  eng::log::Debug("GameEventManager::ListDelegates GameInitialize handlers={}", GameInitialize.Count());
}

}  // namespace game
