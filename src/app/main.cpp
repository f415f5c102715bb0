#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "platform/desktop/compose_table.h"

int main(int argc, char** argv) {
  platform::SkipComposeTable();  // before any thread starts
#if defined(__GLIBC__)
  // One heap for every thread: the pictures and sounds drawn on workers at start-up
  // would otherwise each leave a heap of their own holding freed memory that the
  // game thread cannot reuse (about 6 MB more at the peak of a board). The workers
  // allocate little but large buffers, so sharing costs them nothing noticeable.
  mallopt(M_ARENA_MAX, 1);
#endif
  // A file size limit (ulimit -f) would end the game at the first save past it;
  // ignored, the write fails instead, and the save reports it and keeps the old file.
  std::signal(SIGXFSZ, SIG_IGN);
  app::AppOptions options;
  int rc = app::ParseCommandLine(argc, argv, options);
  if (rc >= 0) return rc;
  return app::Run(options);
}
