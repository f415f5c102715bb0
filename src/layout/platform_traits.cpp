/*
 * Switches the object off unless android or kindle is set, and on a Kindle unless kindle is set;
 * it never switches one back on.
 */
#include "layout/platform_traits.h"

#include "engine/core/game_object.h"
#include "layout/util.h"

namespace layout {

void PlatformSpecific::Start() { Redetect(); }

void PlatformSpecific::Redetect() {
  if (!android && !kindle) gameObject()->SetActive(false);
  if (!kindle && Util::IsKindle()) gameObject()->SetActive(false);
}

}  // namespace layout
