#pragma once
// A browser for tests: remembers what it was asked to do; the test plays the
// player's and the page's part (a failed load, the back button, closing).
#include <string>
#include <vector>

#include "engine/services/in_app_browser.h"

namespace eng {

class MemoryBrowser : public InAppBrowser {
 public:
  void OpenURL(const std::string& url, const BrowserOptions& options) override;
  void OpenShippedPage(const std::string& fileName, const BrowserOptions& options) override;
  void ClearCache() override { ++cacheClears; }
  void Close() override;
  bool IsOpen() const override { return open; }

  void FailLoad(const std::string& error);
  void PressBack() { onAndroidBackButtonPressed(); }

  // "url:ADDRESS" and "page:NAME", in order.
  std::vector<std::string> shown;
  BrowserOptions lastOptions;
  int cacheClears = 0;
  bool open = false;
};

}  // namespace eng
