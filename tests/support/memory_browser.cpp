/*
 * Opening a page only logs it, and the browser's events are raised directly from Close() and
 * FailLoad().
 */
#include "support/memory_browser.h"

namespace eng {

void MemoryBrowser::OpenURL(const std::string& url, const BrowserOptions& options) {
  shown.push_back("url:" + url);
  lastOptions = options;
  open = true;
}

void MemoryBrowser::OpenShippedPage(const std::string& fileName, const BrowserOptions& options) {
  shown.push_back("page:" + fileName);
  lastOptions = options;
  open = true;
}

void MemoryBrowser::Close() {
  // Closing twice raises the closed event once.
  if (!open) return;
  open = false;
  onBrowserClosed();
}

void MemoryBrowser::FailLoad(const std::string& error) {
  // Cuts at the first colon: "page:help.html" gives "help.html".
  std::string url = shown.empty() ? "" : shown.back().substr(shown.back().find(':') + 1);
  onBrowserFinishedLoadingWithError(url, error);
}

}  // namespace eng
