/*
 * Checks the server address and fills the engine's online services for one run. The constructor
 * empties them, then sets the web client, the URL opener and the browser over both; the destructor
 * empties them again, so the engine must outlive the object. Update passes the window's focus on
 * before it updates the browser.
 */
#include "app/online_setup.h"

#include <cctype>
#include <filesystem>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/services/online_services.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/desktop/desktop_browser.h"
#include "platform/desktop/desktop_url_opener.h"

namespace app {

bool NormalizeServerUrl(const std::string& in, std::string& out) {
  const std::string scheme = "https://";
  if (in.rfind(scheme, 0) != 0) return false;
  std::string rest = in.substr(scheme.size());
  // Only one slash goes: a second one stays in the host or port and is refused there.
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  size_t colon = rest.find(':');
  std::string host = rest.substr(0, colon);
  if (host.empty() || host.size() > 253) return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  if (colon != std::string::npos) {
    std::string port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // At most five digits get here, so stoi cannot overflow: 99999 converts, then fails the range
    // check.
    int p = std::stoi(port);
    if (p < 1 || p > 65535) return false;
  }
  out = scheme + rest;
  return true;
}

OnlineSetup::OnlineSetup(const AppOptions& o, eng::Engine& engine) : engine_(engine) {
  eng::OnlineServices& s = engine.online();
  s = {};
  s.serverUrl = o.serverUrl;
  // Without a server there is nothing to ask: the game makes no outside request.
  if (!o.serverUrl.empty()) s.web = std::make_shared<platform::CurlWebClient>(o.caFile);
  if (o.headless)
    s.urlOpener = std::make_shared<eng::RecordingUrlOpener>();
  else
    s.urlOpener = std::make_shared<platform::DesktopUrlOpener>();
  // Reads the client and the opener, so both are set first; without a server the client is null.
  browser_ = std::make_shared<platform::DesktopBrowser>(s.web, s.urlOpener, engine.assetsFolder() / "web");
  s.browser = browser_;
}

OnlineSetup::~OnlineSetup() { engine_.online() = {}; }

void OnlineSetup::Update(bool windowFocused) {
  browser_->SetWindowFocused(windowFocused);
  browser_->Update();
}

}  // namespace app
