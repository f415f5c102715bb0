#pragma once
// Hides scene objects meant for other platforms. On this platform only the
// Android and Kindle switches count.
#include "engine/core/component.h"

namespace layout {

class PlatformSpecific : public eng::Component {
 public:
  bool android = false;
  bool ios = false;
  bool kindle = false;
  bool standalone = false;

  void Start() override;
  void Redetect();
};

}  // namespace layout
