#pragma once
namespace eng {
class RenderSystem {};
}  // namespace eng
