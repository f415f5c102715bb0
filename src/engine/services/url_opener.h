#pragma once
// Hands an address to the platform (the player's browser, the store), outside
// the game. Every address asked for is kept, so headless runs can list them.
#include <string>
#include <vector>

namespace eng {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the platform could not take it.
  bool Open(const std::string& url) {
    opened_.push_back(url);
    return Launch(url);
  }
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  virtual bool Launch(const std::string& url) = 0;

 private:
  std::vector<std::string> opened_;
};

// Opens nothing: headless runs and tests.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool succeeds = true;

 protected:
  bool Launch(const std::string&) override { return succeeds; }
};

}  // namespace eng
