#pragma once
// Pictures drawn on worker threads before the screen that shows them is built: the
// first screen's backdrop and logo are painted while the window opens. Each is
// drawn under a key that names its size; the screen asks for the same key and gets
// the drawn one (waiting for it if it is not done yet), or draws it itself when
// nothing was drawn under that key (the window came up at another size).
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

using DrawTexture = std::function<eng::TexturePtr()>;

// Starts drawing `draw` on a worker thread under `key` (replacing an earlier one).
void DrawAhead(eng::Engine& engine, const std::string& key, DrawTexture draw);
// The picture drawn ahead under `key`, or `draw()` when there is none; either way
// nothing stays held under that key.
eng::TexturePtr TakeDrawnAhead(eng::Engine& engine, const std::string& key, const DrawTexture& draw);
// The pictures still held: other drawing that can wait starts after them, so
// their working buffers and its own are not all there at once.
std::vector<std::shared_future<eng::TexturePtr>> DrawingAhead(eng::Engine& engine);
// Lets go of every picture still held (drawn for a size that never came).
void DropDrawnAhead(eng::Engine& engine);

}  // namespace content::art
