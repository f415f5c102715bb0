#pragma once
// Plays an automation script one frame at a time: the executable calls
// BeforeFrame() before every frame it runs. Input goes onto the window's event
// queue, so a script takes the path (and the translation) of a player's device.
#include <functional>
#include <string>

#include "app/script.h"

namespace eng {
class Engine;
class GameObject;
}

namespace platform {
class SdlPlatform;
}

namespace app {

class AutomationDriver {
 public:
  enum class Status { Running, Finished, Failed };
  struct Hooks {
    std::function<bool(const std::string&)> screenshot;  // false when it could not be written
  };

  AutomationDriver(eng::Engine& engine, platform::SdlPlatform& window, ParsedScript script, Hooks hooks);
  // Runs the commands that take no frame and queues the input of the next frame.
  Status BeforeFrame();
  const std::string& error() const { return error_; }
  bool quitRequested() const { return quit_; }
  // The script line of the command being played (or next to play); 0 once every
  // command has run.
  int currentLine() const;

  // Where an object is on the screen, in pixels (bottom-left origin), through the
  // highest camera that sees it; false when no camera shows it.
  static bool ScreenPointOf(eng::Engine& engine, eng::GameObject* object, float& x, float& y);

 private:
  Status Fail(const ScriptCommand& c, const std::string& message);
  eng::Engine& engine_;
  platform::SdlPlatform& window_;
  ParsedScript script_;
  Hooks hooks_;
  size_t pc_ = 0;
  int wait_ = 0;    // frames still to run for the current command
  int stage_ = 0;   // step within a multi-frame command
  bool quit_ = false;
  std::string error_;
};

}  // namespace app
