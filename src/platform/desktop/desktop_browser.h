#pragma once
// The in-app browser on a desktop is the player's own browser. A quick request
// checks that the page loads; then the platform's opener shows it, or, when a
// shipped page is asked for, its file address. The browser counts as open until
// the game window gets the focus back, and then reports itself closed.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/in_app_browser.h"
#include "engine/services/url_opener.h"
#include "engine/services/web_request.h"

namespace platform {

class DesktopBrowser : public eng::InAppBrowser {
 public:
  // web may be null (no outside requests: every address fails to load).
  DesktopBrowser(std::shared_ptr<eng::WebClient> web, std::shared_ptr<eng::UrlOpener> opener,
                 std::filesystem::path shippedPagesDir);

  void OpenURL(const std::string& url, const eng::BrowserOptions& options) override;
  void OpenShippedPage(const std::string& fileName, const eng::BrowserOptions& options) override;
  // The player's browser keeps its own cache; there is nothing of ours to clear.
  void ClearCache() override {}
  void Close() override;
  bool IsOpen() const override { return state_ != State::Closed; }
  void Update() override;

  // The game window's focus, told once a frame.
  void SetWindowFocused(bool focused) { windowFocused_ = focused; }
  // The file address of a shipped page, or empty when there is no such page.
  std::string ShippedPageAddress(const std::string& fileName) const;

 private:
  enum class State { Closed, Checking, Failed, Showing };
  void Showing();
  void Fail(const std::string& error);

  std::shared_ptr<eng::WebClient> web_;
  std::shared_ptr<eng::UrlOpener> opener_;
  std::filesystem::path pagesDir_;
  State state_ = State::Closed;
  std::string url_;
  std::string pendingError_;
  std::shared_ptr<eng::WebRequest> check_;
  bool windowFocused_ = true;
  bool lostFocus_ = false;
};

}  // namespace platform
