/*
 * Drives the life of objects and the order of a frame. New components are woken at once, or at the
 * end of the outermost batch while a screen or template is being built; enabling queues them for
 * Start, and only started ones get the frame steps. Destroying merely marks and queues, and
 * FlushDestroys later runs the destroy steps and frees the memory. Screen changes asked for with
 * LoadScene or LoadSceneAsync wait for the end of Frame, after that flush.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_system.h"
#include "engine/core/assets_folder.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/services/ads_sdk.h"
#include "engine/render/render_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/tween/tween.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace eng {
namespace {
Engine* gCurrent = nullptr;
constexpr float kAsyncProgressPerFrame = 0.3f;
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SteadyClock>()),
      random_(options.randomSeed),
      applicationName_(std::move(options.applicationName)),
      online_(std::move(options.online)),
      adsSdk_(std::move(options.adsSdk)),
      tweens_(std::make_unique<TweenSystem>(&time_)),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<Physics>()),
      cameras_(std::make_unique<CameraSystem>()),
      display_(std::make_unique<Display>(options.displayWidth, options.displayHeight, options.displayDpi)),
      pointer_(std::make_unique<PointerRouter>()),
      prefs_(options.prefsStorage ? std::make_unique<PrefStore>(std::move(options.prefsStorage))
                                  : std::make_unique<PrefStore>(options.prefsFile)),
      dataFolder_(options.prefsFile.parent_path()),
      audio_(std::make_unique<AudioSystem>()),
      render_(std::make_unique<RenderSystem>(*display_, *cameras_)),
      gui_(std::make_unique<ImmediateGui>()),
      surviving_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("")),
      assetsFolder_(std::move(options.assetsFolder)),
      assetsFolderKnown_(!assetsFolder_.empty()) {
  // Engines can nest: each remembers the one before it and the destructor puts that one back, so
  // they have to be destroyed in reverse order of creation.
  previous_ = gCurrent;
  gCurrent = this;
  render_->Add(gui_.get());
  // The starting point for the first Frame, whose delta would otherwise include everything the
  // clock counted before this engine existed.
  time_.lastReal = clock_->RealSeconds();
  time_.unscaledTime = 0;
}

Engine::~Engine() {
  // Tear down every object with its destroy steps, then the services.
  for (Scene* s : {active_.get(), surviving_.get()})
    for (auto& r : s->roots()) Destroy(r.get());
  // Runs OnDisable and OnDestroy while tweens, scheduler and the other services still work, since
  // those steps may use them. Clearing comes after.
  FlushDestroys();
  tweens_->Clear();
  scheduler_.Clear();
  for (auto& reset : classResets_) reset();
  render_->Remove(gui_.get());
  gCurrent = previous_;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::SetAdsSdk(std::shared_ptr<ads::AdsSdk> sdk) { adsSdk_ = std::move(sdk); }
Engine& Engine::Get() {
  assert(gCurrent && "no engine");
  return *gCurrent;
}

void Engine::AddClassReset(std::function<void()> reset) {
  // Run at once as well, so state left by earlier use of the class is gone before this engine
  // relies on it. The destructor runs it again.
  reset();
  classResets_.push_back(std::move(reset));
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  Scene* scene = parent ? parent->scene() : &sceneForNewObjects();
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
  GameObject* raw = obj.get();
  scene->Index(raw);
  // Ownership goes to the parent's child list, or to the scene for a root; the caller gets a plain
  // pointer that lasts until the object is flushed.
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    raw->activeInHierarchy_ = parent->activeInHierarchy();
  } else {
    scene->AddRoot(std::move(obj));
  }
  return raw;
}

void Engine::Register(Component* c) {
  components_.push_back(c);
  // CallAll walks only stepping_, so components with nothing to do in a frame cost nothing there.
  // They stay in components_ for the application events.
  if (c->idleSteps_ != kAllIdle) stepping_.push_back(c);
  if (building()) {
    pendingWake_.emplace_back(c);
  } else if (c->gameObject()->activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    // Everything is checked again because Awake may have disabled or destroyed the component,
    // switched its object off, or already caused the enable.
    if (c->enabled_ && c->gameObject()->activeInHierarchy() && !c->destroyed_ && !c->enableCalled_) CallEnable(c);
  }
}

void Engine::Wake(GameObject* o) {
  std::vector<Component*> woke;
  // Goes by index because Awake may add components to this same object and move the vector's
  // storage. All Awakes run before the first OnEnable, so an OnEnable can count on its siblings
  // being awake.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->awoken_ || c->destroyed_) continue;
    c->awoken_ = true;
    woke.push_back(c);
    c->Awake();
  }
  for (Component* c : woke)
    if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy() && !c->enableCalled_) CallEnable(c);
}

void Engine::CallEnable(Component* c) {
  // Set before the callback, so that a SetEnabled(false) inside OnEnable still finds an enable to
  // undo and runs OnDisable.
  c->enableCalled_ = true;
  // Switching off and on again before Start queues the component twice; RunStarts skips the second
  // entry because started_ is set by then.
  if (!c->started_) pendingStart_.emplace_back(c);
  c->OnEnable();
}

void Engine::CallDisable(Component* c) {
  c->enableCalled_ = false;
  c->OnDisable();
}

void Engine::EndBatch() {
  // Only the outermost batch wakes anything. A template built inside a screen builder brings the
  // depth from 2 to 1 and returns here, and its components wake with the rest of the screen.
  if (--batchDepth_ > 0) return;
  // Every creation step of the batch first, in creation order, then the enables.
  std::vector<Ref<Component>> list;
  // The depth is already 0, so an Instantiate inside an Awake runs a complete batch of its own.
  // Taking the list out first keeps that batch from changing the one being walked.
  list.swap(pendingWake_);
  std::vector<Component*> woke;
  for (auto& r : list) {
    Component* c = r.get();
    // Components on inactive objects are passed over and stay unwoken; Wake can still pick them up
    // later.
    if (!c || c->awoken_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
    c->awoken_ = true;
    woke.push_back(c);
    c->Awake();
  }
  std::vector<Ref<Component>> refs(woke.begin(), woke.end());
  for (auto& r : refs) {
    Component* c = r.get();
    if (c && c->enabled_ && !c->destroyed_ && c->gameObject()->activeInHierarchy() && !c->enableCalled_)
      CallEnable(c);
  }
}


void Engine::Destroy(GameObject* o) {
  if (!o || o->isDestroyed()) return;
  if (o->scene()) o->scene()->Unindex(o);
  o->destroyed_ = true;
  // Marks the whole subtree now, so isDestroyed() is true for every descendant as soon as Destroy
  // returns. A child already marked is skipped, since its own subtree was marked with it.
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    for (auto& c : g->children_) {
      if (c->destroyed_) continue;
      if (c->scene_) c->scene_->Unindex(c.get());
      c->destroyed_ = true;
      mark(c.get());
    }
  };
  mark(o);
  // Only the top object is queued: the flush reaches the children through it and frees them along
  // with it.
  pendingDestroy_.emplace_back(o);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroyed_ = true;
  pendingComponentDestroy_.emplace_back(c);
}

// Moves the whole tree that holds the object, starting from its topmost parent, into the surviving
// scene. SwitchScene destroys only the roots of the active scene, so the tree outlives screen
// changes.
void Engine::DontDestroyOnLoad(GameObject* o) {
  if (!o || o->isDestroyed()) return;
  while (o->parent()) o = o->parent();
  if (o->scene() == surviving_.get()) return;
  Scene* from = o->scene();
  auto owned = from->TakeRoot(o);
  if (!owned) return;
  o->SetSceneRecursive(surviving_.get());
  surviving_->AddRoot(std::move(owned));
}

GameObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    // A leading slash is optional. "/Canvas/Panel/Ok" looks for a root named "Canvas" and asks it
    // for "Panel/Ok".
    if (name.front() == '/') name.remove_prefix(1);
    size_t slash = name.find('/');
    std::string_view root = name.substr(0, slash);
    for (Scene* s : {active_.get(), surviving_.get()})
      for (auto& r : s->roots())
        if (!r->isDestroyed() && r->name() == root) {
          if (slash == std::string_view::npos) return r->activeInHierarchy() ? r.get() : nullptr;
          GameObject* o = r->FindChild(name.substr(slash + 1));
          if (o && o->activeInHierarchy()) return o;
        }
    return nullptr;
  }
  if (GameObject* o = active_->Find(name)) return o;
  if (building_ && building_ != active_.get())
    if (GameObject* o = building_->Find(name)) return o;
  return surviving_->Find(name);
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  if (GameObject* o = active_->Find(name, true)) return o;
  return surviving_->Find(name, true);
}

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  surviving_->ForEach(fn);
  active_->ForEach(fn);
}

void Engine::SendMessageToAll(const std::string& message, const Value& arg) {
  // Receivers are gathered before the first message goes out, because a handler may create or
  // destroy objects and upset the walk. Objects created by a handler do not get this message.
  std::vector<Ref<GameObject>> all;
  ForEachObject([&](GameObject* o) {
    if (!o->isDestroyed() && o->activeInHierarchy()) all.emplace_back(o);
  });
  for (auto& r : all)
    if (GameObject* o = r.get()) o->SendMessage(message, arg);
}

// ---------------------------------------------------------------- screens

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : scenes_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

bool Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("Engine::LoadScene: no screen named \"{}\"", name);
    return false;
  }
  // Only noted here; Frame switches at its end, so the calling component lives through the current
  // frame. A second call before then replaces the name, and an asynchronous load under way is
  // given up.
  pendingScene_ = name;
  asyncLoad_.reset();
  return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("Engine::LoadScene: no screen named \"{}\"", name);
    return false;
  }
  // The old screen's objects are freed before this returns, so pointers to them are no longer
  // valid afterwards.
  SwitchScene(name);
  return true;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("Engine::LoadSceneAsync: no screen named \"{}\"", name);
    return nullptr;
  }
  // Replaces any load still under way, whose handle then stops advancing.
  asyncLoad_ = std::make_shared<AsyncLoad>();
  asyncLoad_->sceneName = name;
  return asyncLoad_;
}

void Engine::SwitchScene(const std::string& name) {
  // Everything of the old screen goes, with its destroy steps, before the new one
  // is built.
  for (auto& r : active_->roots()) Destroy(r.get());
  // Has to finish before active_ is replaced, because the old objects still refer to their scene
  // and are taken out of it here.
  FlushDestroys();
  active_ = std::make_unique<Scene>(name);
  building_ = active_.get();
  BeginBatch();
  scenes_[name](*this);
  // Cleared before EndBatch, so the Awake and OnEnable steps run with the builder already
  // finished.
  building_ = nullptr;
  EndBatch();
  time_.levelLoadTime = time_.time;
  log::Debug("Engine: screen \"{}\" loaded", name);
  // Listeners run after the new screen's Awake and OnEnable steps, but before its Start steps,
  // which wait for the next RunStarts.
  sceneLoaded.Invoke(name);
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}
bool Engine::HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent) {
  return Build(templateName, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation, GameObject* parent) {
  return Build(templateName, parent, &position, &rotation);
}

GameObject* Engine::Build(const std::string& templateName, GameObject* parent, const Vec3* position,
                          const Quat* rotation) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    log::Warn("Engine::Instantiate: no template named \"{}\"", templateName);
    return nullptr;
  }
  // The whole copy is built before any of its creation steps run.
  BeginBatch();
  GameObject* o = it->second(*this);
  if (o) {
    if (parent) o->SetParent(parent, false);
    if (position) o->transform().SetPosition(*position);
    if (rotation) o->transform().SetRotation(*rotation);
  }
  // Reached even when the builder returned null, to keep batchDepth_ balanced; otherwise no later
  // batch would ever wake its components.
  EndBatch();
  return o;
}

const std::filesystem::path& Engine::assetsFolder() {
  // Looked up when first needed: most tests never read a data file.
  if (!assetsFolderKnown_) {
    assetsFolder_ = FindAssetsFolder(applicationName_);
    // Set whether or not a folder was found, so a failed search and its error line happen once and
    // not on every call.
    assetsFolderKnown_ = true;
  }
  return assetsFolder_;
}

// ---------------------------------------------------------------- frame

void Engine::RunStarts() {
  // Start may enable further components; they join the list and start too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || c->destroyed_ || c->gameObject()->isDestroyed()) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again on its next enable
    c->started_ = true;
    c->Start();
  }
  // Entries switched off before their Start are dropped too. CallEnable adds them again, so
  // keeping them would only pile up duplicates.
  std::erase_if(pendingStart_, [](const Ref<Component>& r) {
    Component* c = r.get();
    return !c || c->started_ || !c->isActiveAndEnabled();
  });
}

void Engine::CallAll(void (Component::*step)(), uint8_t idle) {
  // The count is fixed up front: components added during this step wait for the next one. Indexing
  // stays valid if the vector grows meanwhile.
  const size_t n = stepping_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = stepping_[i];
    if ((c->idleSteps_ & idle) || !c->started_ || c->destroyed_ || !c->enabled_) continue;
    GameObject* o = c->gameObject();
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    (c->*step)();
  }
}

void Engine::Frame() {
  const double real = clock_->RealSeconds();
  // A clock that steps back gives a delta of 0, never a negative one.
  double udt = std::max(0.0, real - time_.lastReal);
  time_.lastReal = real;
  time_.unscaledDeltaTime = udt;
  time_.unscaledTime += udt;
  // The cap applies before the scale. With a maximum of 0.1 s and a time scale of 0.5, a 2 s stall
  // moves game time on by 0.05 s, while unscaledTime takes the full 2 s.
  time_.deltaTime = std::min(udt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_->BeginFrame();
  pointer_->Process(*this);
  inputRead();

  RunStarts();
  // Catches up in whole steps and leaves the rest for later frames: with a step of 0.02 s, 0.05 s
  // of new game time runs two steps and keeps 0.01 s. The small tolerance stops rounding from
  // putting off a step that is exactly due.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    CallAll(&Component::FixedUpdate, Component::kIdleFixedUpdate);
    time_.inFixedStep = false;
  }
  // Catches components enabled during FixedUpdate, so that they have started before this frame's
  // Update.
  RunStarts();
  CallAll(&Component::Update, Component::kIdleUpdate);
  // Delayed calls and tweens run between Update and LateUpdate, so LateUpdate sees where they have
  // left things.
  scheduler_.Run(time_.time);
  tweens_->Update(time_.deltaTime, udt);
  CallAll(&Component::LateUpdate, Component::kIdleLateUpdate);
  gui_->BeginFrame(*input_, *display_);
  CallAll(&Component::OnGUI, Component::kIdleOnGUI);
  gui_->EndFrame();
  // Takes the unscaled delta, so pausing or slowing the game clock does not hold back sounds.
  audio_->Update(udt);
  prefs_->Tick(time_.unscaledTime);
  if (onRender) onRender();
  FlushDestroys();

  if (asyncLoad_) {
    AsyncLoad& a = *asyncLoad_;
    // Progress rises by 0.3 a frame and stops at 0.9, so a load starting from 0 is ready on its
    // third frame. It then waits there until allowSceneActivation is set.
    a.progress = std::min(0.9f, a.progress + kAsyncProgressPerFrame);
    if (a.progress >= 0.9f && a.allowSceneActivation) {
      auto done = asyncLoad_;
      // Cleared before the switch because the new screen may start a load of its own while it is
      // built, and clearing afterwards would throw that one away. The local copy keeps the
      // finished handle alive.
      asyncLoad_.reset();
      SwitchScene(done->sceneName);
      done->progress = 1;
      done->isDone = true;
    }
  }
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before the switch, so a LoadScene from the new screen's first steps is kept for the
    // next frame.
    name.swap(pendingScene_);
    SwitchScene(name);
  }
}

void Engine::RunDestroySteps(Component* c) {
  if (c->destroyStepsRun_) return;
  c->destroyStepsRun_ = true;
  if (c->enableCalled_) CallDisable(c);
  // A component that never woke gets no OnDestroy, so every OnDestroy follows an Awake.
  if (c->awoken_) c->OnDestroy();
  // Destroying an object marks only the objects, not their components. This mark is what lets
  // FlushDestroys find those components in its raw pointer lists.
  c->destroyed_ = true;
}

void Engine::FlushDestroys() {
  // The one point where destroyed objects and components leave the lists. Destroy
  // steps may destroy more: go round until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Both queues are taken out whole, so whatever the destroy steps destroy lands in fresh ones
    // and is handled on the next round.
    std::vector<Ref<Component>> comps;
    comps.swap(pendingComponentDestroy_);
    std::vector<Ref<GameObject>> objs;
    objs.swap(pendingDestroy_);

    // Destroy steps first, while everything is still in place; a component destroyed
    // together with its object gets them once.
    for (auto& r : comps)
      if (Component* c = r.get()) RunDestroySteps(c);
    // A parent's components get their destroy steps before those of its children.
    std::function<void(GameObject*)> steps = [&](GameObject* o) {
      for (size_t i = 0; i < o->components_.size(); ++i) RunDestroySteps(o->components_[i].get());
      for (size_t i = 0; i < o->children_.size(); ++i) steps(o->children_[i].get());
    };
    for (auto& r : objs)
      if (GameObject* o = r.get()) steps(o);

    // Then drop them from the lists and free them.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(stepping_, [](Component* c) { return c->destroyed_; });
    for (auto& r : comps)
      if (Component* c = r.get()) {
        GameObject* o = c->gameObject();
        std::erase_if(o->components_, [c](auto& u) { return u.get() == c; });
      }
    for (auto& r : objs)
      if (GameObject* o = r.get()) {
        if (GameObject* p = o->parent_) {
          std::erase_if(p->children_, [o](auto& u) { return u.get() == o; });
        } else if (o->scene_) {
          o->scene_->TakeRoot(o).reset();
        }
      }
  }
}

// ---------------------------------------------------------------- application

void Engine::ApplicationPause(bool paused) {
  // Walks a copy, because a handler may create components and so change the list.
  for (Component* c : std::vector<Component*>(components_))
    if (!c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  // Saved now because a paused application can be ended by the system without Quit ever running.
  if (paused) prefs_->Save();
}

void Engine::ApplicationFocus(bool focused) {
  for (Component* c : std::vector<Component*>(components_))
    if (!c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the handlers run, so one that calls Quit itself does not start a second round.
  quitRequested_ = true;
  for (Component* c : std::vector<Component*>(components_))
    if (!c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
  prefs_->Save();
}

}  // namespace eng
