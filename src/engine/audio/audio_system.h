#pragma once
namespace eng {
class AudioSystem {
 public:
  void Update();
};
}  // namespace eng
