#include "engine/tween/tween.h"
namespace eng {
void TweenSystem::Update(double, double) {}
void TweenSystem::Clear() {}
}  // namespace eng
