#include "layout/class_resets.h"

#include "engine/core/engine.h"
#include "layout/debug_new.h"
#include "layout/util.h"

namespace layout {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&Util::ResetClassState);
  engine.AddClassReset(&DebugNEW::ResetClassState);
}

}  // namespace layout
