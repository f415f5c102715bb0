#pragma once
namespace eng {
class Engine;
class PointerRouter {
 public:
  void Process(Engine& e);
};
}  // namespace eng
