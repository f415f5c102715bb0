#include <csignal>

#include "app/game_app.h"

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) would end the game at the first save past it;
  // ignored, the write fails instead, and the save reports it and keeps the old file.
  std::signal(SIGXFSZ, SIG_IGN);
  app::AppOptions options;
  int rc = app::ParseCommandLine(argc, argv, options);
  if (rc >= 0) return rc;
  return app::Run(options);
}
