#pragma once
// A number that runs from one value to another on screen (the end-of-level
// scores), ticking its own audio source on the way and telling its listeners with
// "OnCountingCompleted" (argument: this text's object) when it arrives.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class TextMesh;
}  // namespace eng

namespace ui {

class CountingText : public eng::Component {
 public:
  static inline const std::string kCompletedMessage = "OnCountingCompleted";

  int targetValue = 0;
  int currentValue = 0;
  int initialValue = 0;
  float timeInSeconds = 0;
  eng::Ref<eng::TextMesh> textMesh;
  // Created on the first AddListener.
  std::unique_ptr<std::vector<eng::Ref<eng::GameObject>>> listeners;
  eng::Ref<eng::AudioSource> audioSource;
  std::shared_ptr<eng::AudioClip> endCountingAudioClip;
  std::string suffix;

  void Awake() override;
  void Start() override;

  void StartCounting(int initial, int target, float seconds, const std::string& suffixText);
  void AddListener(eng::GameObject* listener);
  bool IsCounting() const;
  // Ends a count under way now, as if its time were up: the target shows and the
  // listeners are told.
  void FinishCounting();

  std::string DumpState() const override;

 private:
  void Show();
  void OnCountingUpdate(float value);
  void OnCountingDone();
  bool started_ = false;
};

}  // namespace ui
