#pragma once
namespace eng {
class Physics {};
}  // namespace eng
