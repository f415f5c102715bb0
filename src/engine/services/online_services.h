#pragma once
// The outside services the game may use, held by its engine (Engine::online())
// and set up by the platform. Each may be missing: no web client means no outside
// request at all.
#include <memory>
#include <string>

#include "engine/services/in_app_browser.h"
#include "engine/services/url_opener.h"
#include "engine/services/web_request.h"

namespace eng {

struct OnlineServices {
  std::shared_ptr<WebClient> web;
  std::shared_ptr<InAppBrowser> browser;
  std::shared_ptr<UrlOpener> urlOpener;
  // The maker's web server, "https://host[:port]"; empty: there is none.
  std::string serverUrl;
};

}  // namespace eng
