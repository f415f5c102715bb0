#pragma once
namespace eng {
class CameraSystem {};
}  // namespace eng
