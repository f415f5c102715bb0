#pragma once
// The card template and the card set template.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::board {

// A card: collider, four cover probes, focus highlight, back and front planes.
eng::GameObject* BuildCardTemplate(eng::Engine& engine);
// The card set "CardSetSVG": 53 faces, a frame, a back and a desk background.
eng::GameObject* BuildCardSetSVG(eng::Engine& engine);

}  // namespace content::board
