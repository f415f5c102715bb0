#pragma once
// The help page that lists every key and controller button the game answers,
// beside what each one does.
#include <vector>

#include "content/screens/menu_kit.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::screens {

struct KeyGuideRow {
  const char* keys;
  const char* action;
};

// Every key and button, in the order the page lists them.
const std::vector<KeyGuideRow>& KeyGuide();

// Fills the page (below its title) with the guide, in two columns that keep within
// `width` (drawn smaller where a language's names are longer).
void FillKeysPage(eng::Engine& engine, eng::GameObject* page, const Stage& stage, float width);

}  // namespace content::screens
