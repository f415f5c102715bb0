/*
 * Shows pages in the player's browser and follows, through the game window's focus, how long they
 * count as open. OpenURL only starts a check request; Update, polled by the game, reads the answer
 * and then hands the address to the opener or reports a failure. Shipped pages skip the check and
 * go to the opener directly. Every path ends in Close, which raises the closed event once per
 * opening.
 */
#include "platform/desktop/desktop_browser.h"

#include "engine/core/log.h"
#include "engine/services/percent_encoding.h"

namespace platform {
namespace {

// Keeps the joined path inside the pages folder: "help.html" passes, "../help.html" and ".." do
// not.
bool IsPlainFileName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n != "." &&
         n != "..";
}

}  // namespace

DesktopBrowser::DesktopBrowser(std::shared_ptr<eng::WebClient> web, std::shared_ptr<eng::UrlOpener> opener,
                               std::filesystem::path shippedPagesDir)
    : web_(std::move(web)), opener_(std::move(opener)), pagesDir_(std::move(shippedPagesDir)) {}

void DesktopBrowser::OpenURL(const std::string& url, const eng::BrowserOptions&) {
  // Dropping the earlier check keeps its late answer from being taken for the new address.
  if (check_) check_->Abort();
  check_.reset();
  pendingError_.clear();
  url_ = url;
  state_ = State::Checking;
  // These errors are only stored; the next Update raises them, so the error event never fires
  // inside this call.
  if (url.rfind("https://", 0) != 0) {
    pendingError_ = "not an https address";
  } else if (!web_) {
    pendingError_ = "outside requests are off";
  } else {
    eng::WebRequestOptions o;
    o.url = url;
    o.headers = {{"Accept", "*/*"}, {"User-Agent", "tripeaks/0.1"}};
    o.timeoutSeconds = 2;
    o.wantBody = false;
    check_ = web_->Get(std::move(o));
  }
}

void DesktopBrowser::OpenShippedPage(const std::string& fileName, const eng::BrowserOptions&) {
  if (check_) check_->Abort();
  check_.reset();
  pendingError_.clear();
  std::string address = ShippedPageAddress(fileName);
  if (address.empty()) {
    eng::log::Error("DesktopBrowser::OpenShippedPage no shipped page \"{}\" in {}", fileName, pagesDir_.string());
    Close();
    return;
  }
  url_ = address;
  if (!opener_ || !opener_->Open(address)) {
    // No error event here: its handlers answer with a shipped page, which just failed.
    eng::log::Error("DesktopBrowser::OpenShippedPage the platform could not open {}", address);
    Close();
    return;
  }
  Showing();
}

std::string DesktopBrowser::ShippedPageAddress(const std::string& fileName) const {
  if (!IsPlainFileName(fileName)) return {};
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(pagesDir_ / fileName, ec);
  if (ec || !std::filesystem::is_regular_file(p, ec)) return {};
  return "file://" + eng::PercentEncode(p.lexically_normal().string(), "/");
}

void DesktopBrowser::Close() {
  if (check_) check_->Abort();
  check_.reset();
  if (state_ == State::Closed) return;
  // Set before the event, so a handler sees the browser closed and may open another page without
  // that state being overwritten.
  state_ = State::Closed;
  onBrowserClosed();
}

void DesktopBrowser::Update() {
  if (state_ == State::Checking) {
    if (!pendingError_.empty()) {
      // Emptied before Fail runs, because its handler may call OpenURL, which can store a new
      // error that has to survive.
      Fail(std::exchange(pendingError_, {}));
    } else if (check_ && check_->IsDone()) {
      // Copied, since the reset below may free the request that owns the response.
      eng::WebResponse r = check_->response();
      check_.reset();
      if (!r.ok)
        Fail(r.error);
      else if (!opener_ || !opener_->Open(url_))
        Fail("the platform could not open it");
      else
        Showing();
    }
  } else if (state_ == State::Showing) {
    // The player's browser took the focus; getting it back means they are done there.
    if (!windowFocused_) lostFocus_ = true;
    else if (lostFocus_) Close();
  }
}

void DesktopBrowser::Showing() {
  state_ = State::Showing;
  // If the focus has already gone, its next return closes the browser; otherwise the window must
  // first lose it.
  lostFocus_ = !windowFocused_;
}

void DesktopBrowser::Fail(const std::string& error) {
  eng::log::Warn("DesktopBrowser: {} does not load: {}", url_, error);
  // Works as a marker: a handler that opens another page moves the state on, and the check after
  // the event then leaves that page alone.
  state_ = State::Failed;
  onBrowserFinishedLoadingWithError(url_, error);
  // Nobody put another page up: there is no browser to show.
  if (state_ == State::Failed) Close();
}

}  // namespace platform
