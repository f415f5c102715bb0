#pragma once
// Opens addresses with the desktop's own opener (xdg-open), started with an
// argument vector: the address never passes through a shell.
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/services/url_opener.h"

namespace platform {

class DesktopUrlOpener : public eng::UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopUrlOpener() override;

  // Only https, file and store addresses without control characters or spaces.
  static bool IsOpenable(const std::string& url);

 protected:
  bool Launch(const std::string& url) override;

 private:
  void Reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace platform
