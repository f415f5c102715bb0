#pragma once
// "CardGallery": every face of the deck and both backs laid out on a table, to
// look at the card art in the running game.
#include "engine/core/engine.h"

namespace content {

void RegisterCardGalleryScene(eng::Engine& engine);

}  // namespace content
