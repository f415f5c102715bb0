#pragma once
// The game's state machine and milestone events, shared by the board, the game
// screen and its dialogs. Everything here is class-level and outlives screens; a
// new engine resets it as a new process would.
#include <string>

#include "engine/core/event.h"

namespace eng {
class GameObject;
}

namespace game {

using GameEvent = eng::Event<>;
using ObjectStartedEvent = eng::Event<eng::GameObject*>;

class GameEventManager {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  // State values: each text equals its name; compare by content.
  static inline const std::string GameStateGenerating = "GameStateGenerating";
  static inline const std::string GameStateSolving = "GameStateSolving";
  static inline const std::string GameStatePlaying = "GameStatePlaying";
  static inline const std::string GameStatePaused = "GameStatePaused";
  static inline const std::string GameStateGameOverWin = "GameStateGameOverWin";
  static inline const std::string GameStateGameOverLost = "GameStateGameOverLost";

  static std::string state;
  static bool dialogIsVisible;
  static float timeSinceLastClick;
  static float timeWhenGameActionStarted;

  static GameEvent GameInitialize;
  static GameEvent GameStart;
  static GameEvent GamePause;
  static GameEvent GameUnpause;
  static GameEvent GameOverWin;
  static GameEvent GameOverLost;
  static ObjectStartedEvent ObjectStarted;

  static void TriggerGameStart();
  static void TriggerGameInitialize();
  static void TriggerGamePause();
  static void TriggerGameUnpause();
  static void TriggerGameOverWin();
  static void TriggerGameOverLost();
  static void TriggerObjectStartedEvent(eng::GameObject* object);
  static void RemoveAllDelegates();
  static void ListDelegates();

  // Where TriggerGameStart records the loaded screen as the next one to return to;
  // the loading screen installs it with its class state (the game layer does not
  // see the screens).
  static void (*recordNextSceneName)(const std::string& sceneName);
};

}  // namespace game
