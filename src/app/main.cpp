#include "app/game_app.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  int rc = app::ParseCommandLine(argc, argv, options);
  if (rc >= 0) return rc;
  return app::Run(options);
}
