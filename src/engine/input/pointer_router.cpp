#include "engine/input/pointer_router.h"
namespace eng {
void PointerRouter::Process(Engine&) {}
}  // namespace eng
