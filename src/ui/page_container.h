#pragma once
// Marks a scene object as a page of a swiping plane. Pages are numbered by their
// names, "Page" followed by the number.
#include "engine/core/component.h"

namespace ui {

class PageContainer : public eng::Component {};

}  // namespace ui
