#pragma once
// The advertising objects every screen carries (the ad controller with its wait
// overlay, the listeners, the relay, the game settings), the house ads' pictures
// and the "AdsPreview" developer screen.
namespace eng {
class Engine;
}

namespace content {

void RegisterAdContent(eng::Engine& engine);

}  // namespace content
