#pragma once
// The engine: owns the loaded screen's objects, the surviving objects, the clocks,
// delayed calls, tweens, input, ray casts, cameras, the preference store and the
// resources, and runs one frame at a time in a fixed order (see Frame()).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/services/device.h"
#include "engine/services/online_services.h"

namespace eng {

class TweenSystem;
class Input;
class Physics;
class CameraSystem;
class Display;
class PointerRouter;
class PrefStore;
class PrefStorage;
class AudioSystem;
class RenderSystem;
class ImmediateGui;
namespace ads {
class AdsSdk;
}

using SceneBuilder = std::function<void(Engine&)>;
using TemplateBuilder = std::function<GameObject*(Engine&)>;

// A background screen load: progress rises to 0.9 and stays there while
// activation is held; once allowed, the screen switches at the end of the frame.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

struct EngineOptions {
  std::shared_ptr<Clock> clock;       // default: steady clock
  std::filesystem::path prefsFile;    // empty: preferences kept in memory only
  std::shared_ptr<PrefStorage> prefsStorage;  // if given, used instead of prefsFile
  std::filesystem::path assetsFolder;  // empty: looked for beside the executable, then XDG
  int displayWidth = 1280;
  int displayHeight = 720;
  float displayDpi = 96;
  uint64_t randomSeed = RandomSource::kDefaultSeed;
  // The name the application's data folders go by (<prefix>/share/NAME/assets and
  // NAME/assets in the XDG data folders); empty: only the assets beside the
  // executable are looked for.
  std::string applicationName;
  // The outside services (each may be missing: none asks nothing of the web) and
  // the ads SDK (none: no ad is ever requested). The platform may install them
  // later, through online() and SetAdsSdk().
  OnlineServices online;
  std::shared_ptr<ads::AdsSdk> adsSdk;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game code talks to (the last one created and still alive).
  // The engine's own code reaches its engine through the object or component at
  // hand; only the game-facing class-level entries (Time, PlayerPrefs, Input,
  // Camera::main, EventSystem::current, a tween's setters) go through this.
  static Engine* Current();
  static Engine& Get();

  // ---- objects ----
  // A new object in the screen being built, or the loaded screen. With a parent it
  // becomes its child (and lives in the parent's scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object reads as destroyed at once.
  void Destroy(GameObject* o);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* o);
  // Active objects only, as the game expects; "a/b" looks up a path from a root.
  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (!c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (auto p = dynamic_cast<T*>(c)) return p;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
        if (auto p = dynamic_cast<T*>(c)) out.push_back(p);
    return out;
  }
  // A named message to every active object of every loaded scene.
  void SendMessageToAll(const std::string& message, const Value& arg = {});
  // Calls fn for every object of every loaded scene (surviving scene first).
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  // ---- screens ----
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  // Switches at the end of the frame; false (and a log line) for an unknown name.
  bool LoadScene(const std::string& name);
  // Loads and switches now (start-up, tests).
  bool LoadSceneNow(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  Scene& activeScene() { return *active_; }
  Scene& survivingScene() { return *surviving_; }
  const std::string& activeSceneName() const { return active_->name(); }
  // Raised after every screen load with the screen's name.
  Event<const std::string&> sceneLoaded;

  // ---- templates and resources ----
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const;
  // Builds the template and wakes it at once; null for an unknown name.
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  Resources& resources() { return resources_; }
  // The game's data files (board layouts, shipped pages).
  const std::filesystem::path& assetsFolder();

  // ---- frame ----
  // input -> pointer events -> fixed steps -> Update -> delayed calls -> tweens ->
  // LateUpdate -> render -> deferred destroys -> pending screen load.
  void Frame();
  // The render step is the platform's: it draws what the cameras see.
  std::function<void()> onRender;
  // Raised every frame once the devices' input and the pointer events are in,
  // before any Update: the place for per-frame rules about input that hold on
  // every screen.
  Event<> inputRead;
  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // ---- application ----
  void ApplicationPause(bool paused);
  void ApplicationFocus(bool focused);
  // Runs every quit step, saves the preferences and asks the platform to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Frames per second the game asks for; 0 or less: as fast as the display shows them.
  int targetFrameRate = 0;
  // Set by the game while nothing on screen changes (a board dealing behind its
  // loader): the main loop then runs frames back to back, neither drawn nor paced,
  // and frame-rate meters leave them out.
  bool unpacedFrames = false;

  // ---- services ----
  TweenSystem& tweens() { return *tweens_; }
  Input& input() { return *input_; }
  Physics& physics() { return *physics_; }
  PointerRouter& pointer() { return *pointer_; }
  CameraSystem& cameras() { return *cameras_; }
  Display& display() { return *display_; }
  PrefStore& prefs() { return *prefs_; }
  // The folder of the preference file, where the game keeps its other small files
  // too; empty when the preferences live in memory only.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  AudioSystem& audio() { return *audio_; }
  RenderSystem& render() { return *render_; }
  RandomSource& random() { return random_; }
  // What the game may ask of the device (filled in by the platform).
  DeviceInfo& device() { return device_; }
  const std::string& applicationName() const { return applicationName_; }
  // The web client, the browser, the URL opener and the maker's server.
  OnlineServices& online() { return online_; }
  // The ads SDK the game uses; null until one is installed.
  ads::AdsSdk* adsSdk() const { return adsSdk_.get(); }
  void SetAdsSdk(std::shared_ptr<ads::AdsSdk> sdk);
  ImmediateGui& gui() { return *gui_; }

  // ---- class-level state ----
  // The game's class-level state (its static fields) is reset when registered and
  // again when this engine goes, so the next engine starts as a new process would.
  void AddClassReset(std::function<void()> reset);

  // Used by GameObject and Component.
  void Register(Component* c);
  void Wake(GameObject* o);
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  bool building() const { return batchDepth_ > 0; }
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  Scene& sceneForNewObjects() { return building_ ? *building_ : *active_; }

 private:
  GameObject* Build(const std::string& templateName, GameObject* parent, const Vec3* position, const Quat* rotation);
  void RunStarts();
  void FlushDestroys();
  void RunDestroySteps(Component* c);
  void SwitchScene(const std::string& name);
  // Calls the step on every started, enabled component of an active object, but
  // those whose class leaves it idle (Component::IdleSteps).
  void CallAll(void (Component::*step)(), uint8_t idle);

  std::shared_ptr<Clock> clock_;
  TimeState time_;
  Scheduler scheduler_;
  Resources resources_;
  RandomSource random_;
  DeviceInfo device_;
  std::string applicationName_;
  OnlineServices online_;
  std::shared_ptr<ads::AdsSdk> adsSdk_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<CameraSystem> cameras_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<PointerRouter> pointer_;
  std::unique_ptr<PrefStore> prefs_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<ImmediateGui> gui_;

  std::unique_ptr<Scene> surviving_;
  std::unique_ptr<Scene> active_;
  Scene* building_ = nullptr;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::unordered_map<std::string, TemplateBuilder> templates_;

  std::vector<Component*> components_;  // creation order; destroyed ones leave at the flush
  // Those of them with a frame step their class does not leave idle, in the same order.
  std::vector<Component*> stepping_;
  static constexpr uint8_t kAllIdle =
      Component::kIdleUpdate | Component::kIdleFixedUpdate | Component::kIdleLateUpdate | Component::kIdleOnGUI;
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  int batchDepth_ = 0;
  std::string pendingScene_;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  std::vector<std::function<void()>> classResets_;
  std::filesystem::path assetsFolder_;
  bool assetsFolderKnown_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace eng
