#pragma once
// The outside services of a run: the web client (only when a server is given),
// the URL opener (recording only, when headless) and the browser layer over them.
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace platform {
class DesktopBrowser;
}

namespace app {

struct AppOptions;

// "https://HOST[:PORT]" (a trailing slash is dropped); false for anything else.
bool NormalizeServerUrl(const std::string& in, std::string& out);

class OnlineSetup {
 public:
  // Installs them as the engine's online services; the shipped pages are in the
  // engine's assets folder's "web" folder.
  OnlineSetup(const AppOptions& options, eng::Engine& engine);
  ~OnlineSetup();
  OnlineSetup(const OnlineSetup&) = delete;
  OnlineSetup& operator=(const OnlineSetup&) = delete;
  // Once a frame, before the engine's frame.
  void Update(bool windowFocused);

 private:
  eng::Engine& engine_;
  std::shared_ptr<platform::DesktopBrowser> browser_;
};

}  // namespace app
