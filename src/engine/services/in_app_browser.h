#pragma once
// A web browser over the game: opens an address or a page shipped with the game,
// and reports a failed load, the back button and its closing. Events are raised
// on the frame thread only, from Update().
#include <string>

#include "engine/core/event.h"

namespace eng {

struct BrowserOptions {
  int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
  std::string pageTitle;
  std::string backButtonText;
  std::string barBackgroundColor;
  std::string textColor;
  std::string browserBackgroundColor;
  bool hidesHistoryButtons = false;
};

class InAppBrowser {
 public:
  virtual ~InAppBrowser() = default;
  virtual void OpenURL(const std::string& url, const BrowserOptions& options) = 0;
  // A page by file name from the pages shipped with the game.
  virtual void OpenShippedPage(const std::string& fileName, const BrowserOptions& options) = 0;
  virtual void ClearCache() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Once a frame, on the frame thread.
  virtual void Update() {}

  Event<const std::string&, const std::string&> onBrowserFinishedLoadingWithError;  // url, error
  Event<> onAndroidBackButtonPressed;
  Event<> onBrowserClosed;
};

}  // namespace eng
