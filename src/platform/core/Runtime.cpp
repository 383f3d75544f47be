#include "platform/core/Runtime.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Layers.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"

namespace rt {

namespace {
Runtime* current = nullptr;

// Walks an object and the descendants that are active themselves (the part of the tree
// whose activity follows the root), root first, in place: fn only looks (it runs no hook, so
// nothing is re-parented while the children are walked).
template <class Fn>
void ForActiveSubtree(GameObject& root, Fn&& fn) {
  fn(root);
  for (Transform* c : root.transform().children()) {
    GameObject& child = c->gameObject();
    if (child.IsAlive() && child.activeSelf()) ForActiveSubtree(child, fn);
  }
}

// Calls fn for each of the children `parent` has now, in order, on a copy of the list (fn may
// re-parent them), kept on the stack for the few children an object has, so releasing the
// destroyed objects of a frame need not allocate.
template <class Fn>
void ForEachChildNow(const Transform& parent, Fn&& fn) {
  constexpr size_t kOnStack = 16;
  const std::vector<Transform*>& live = parent.children();
  if (live.size() > kOnStack) {
    const std::vector<Transform*> copy = live;
    for (Transform* c : copy) fn(*c);
    return;
  }
  std::array<Transform*, kOnStack> copy{};
  const size_t count = live.size();
  std::copy(live.begin(), live.end(), copy.begin());
  for (size_t i = 0; i < count; ++i) fn(*copy[i]);
}

template <class Fn>
void ForWholeSubtree(GameObject& root, Fn&& fn) {
  fn(root);
  ForEachChildNow(root.transform(), [&](Transform& c) { ForWholeSubtree(c.gameObject(), fn); });
}
}  // namespace

// A list of components for one activation or deactivation pass, borrowed from the runtime's
// spares and given back at the end, so the passes of every frame (pooled objects taken and
// put back) allocate nothing once the spares are big enough. Hooks of a pass may start
// another: each pass in progress has its own list.
class Runtime::PassList {
 public:
  explicit PassList(Runtime& r) : r_(r) {
    if (r.passListsInUse_ == r.passLists_.size()) r.passLists_.push_back(std::make_unique<std::vector<Component*>>());
    list_ = r.passLists_[r.passListsInUse_++].get();
    list_->clear();
  }
  ~PassList() {
    list_->clear();
    --r_.passListsInUse_;
  }
  PassList(const PassList&) = delete;
  PassList& operator=(const PassList&) = delete;
  std::vector<Component*>& get() { return *list_; }

 private:
  Runtime& r_;
  std::vector<Component*>* list_;
};

// Marks a pass of hooks run by the runtime. A scene load asked for inside one waits for the
// end of a frame, so no pass goes on walking objects that the load has released, and no
// caller gets back an object that is already gone.
class Runtime::HookScope {
 public:
  explicit HookScope(Runtime& r) : r_(r) { ++r_.hookDepth_; }
  ~HookScope() { --r_.hookDepth_; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

 private:
  Runtime& r_;
};

Runtime::Runtime()
    : physics_(std::make_unique<PhysicsWorld>()),
      ui_(std::make_unique<UiSystem>()),
      animation_(std::make_unique<AnimationSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      renderer_(std::make_unique<SdlRenderer>()) {
  assert(current == nullptr && "only one runtime at a time");
  current = this;
  Time::Reset();
  Input::Reset();
  Screen::Reset();
  Application::Reset();
  Layers::Reset();
  Random::Reset();
  Log::Clear();
  SpriteLibrary::Clear();
  DebugOverlay::Clear();
  MainThreadQueue::Open();
  if (!Store::HasCurrent()) {
    ownStore_ = std::make_unique<MemoryStore>();
    Store::SetCurrent(ownStore_.get());
  }
}

Runtime::~Runtime() {
  // Everything goes, hooks included, so components can let go of what they hold; scene
  // loads asked for by those hooks are ignored.
  tearingDown_ = true;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->transform().parent()) MarkDestroyed(*o);
  ReleaseDestroyed();
  routines_.Clear();
  calls_.Clear();
  // The systems go after the objects, whose components still call them while released.
  objects_.clear();
  renderer_.reset();
  audio_.reset();
  animation_.reset();
  ui_.reset();
  physics_.reset();
  // Run-wide state last: objects and systems may read it while they go.
  runWide_.clear();
  ownStore_.reset();  // stops being current as it goes
  MainThreadQueue::Close();
  if (current == this) current = nullptr;
}

Runtime& Runtime::Current() {
  assert(current && "no runtime exists");
  return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

// ---- Objects -----------------------------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) {
    o.transform().parent_ = parent;
    parent->children_.push_back(&o.transform());
    o.RefreshActivity();
  }
  return o;
}

GameObject& Runtime::Instantiate(const Template& source, Transform* parent) {
  BeginConstruction();
  GameObject& o = CreateObject(source.name());
  source.Build(o);
  if (parent) o.transform().SetParent(parent, false);
  EndConstruction();
  return o;
}

GameObject& Runtime::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  BeginConstruction();
  GameObject& o = CreateObject(source.name());
  source.Build(o);
  if (parent) o.transform().SetParent(parent, false);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  EndConstruction();
  return o;
}

void Runtime::AttachComponent(Component& c) {
  components_.push_back(&c);
  startPending_.push_back(&c);
  if (IsConstructing()) {
    c.constructing_ = true;
    pendingCreation_.push_back(&c);
    return;
  }
  HookScope scope(*this);
  if (c.owner_->activeInHierarchy()) {
    SetCreated(c);
    if (c.IsAlive() && c.enabled_ && c.owner_->activeInHierarchy() && !c.enableHooked_) {
      c.enableHooked_ = true;
      c.OnEnable();
    }
  }
}

void Runtime::SetCreated(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  c.OnCreate();
}

void Runtime::EndConstruction() {
  assert(constructionDepth_ > 0);
  if (--constructionDepth_ > 0) return;
  // Creation hooks first for everything the builders made, then activation hooks, so an
  // OnEnable can rely on every sibling having been created.
  HookScope scope(*this);
  std::vector<Component*> batch;
  batch.swap(pendingCreation_);
  for (Component* c : batch) c->constructing_ = false;
  for (Component* c : batch)
    if (c->IsAlive() && c->owner_->activeInHierarchy()) SetCreated(*c);
  for (Component* c : batch)
    if (c->IsAlive() && c->created_ && c->enabled_ && !c->enableHooked_ && c->owner_->activeInHierarchy()) {
      c->enableHooked_ = true;
      c->OnEnable();
    }
}

void Runtime::EnableComponent(Component& c) {
  if (c.constructing_) return;
  HookScope scope(*this);
  SetCreated(c);
  if (c.IsAlive() && c.enabled_ && !c.enableHooked_ && c.owner_->activeInHierarchy()) {
    c.enableHooked_ = true;
    c.OnEnable();
  }
}

void Runtime::ActivateTree(GameObject& root) {
  HookScope scope(*this);
  PassList borrowed(*this);
  std::vector<Component*>& list = borrowed.get();
  ForActiveSubtree(root, [&](GameObject& o) {
    for (auto& c : o.components_)
      if (!c->constructing_) list.push_back(c.get());
  });
  for (Component* c : list)
    if (c->IsAlive() && c->owner_->activeInHierarchy()) SetCreated(*c);
  for (Component* c : list)
    if (c->IsAlive() && c->created_ && c->enabled_ && !c->enableHooked_ && c->owner_->activeInHierarchy()) {
      c->enableHooked_ = true;
      c->OnEnable();
    }
}

void Runtime::DeactivateTree(GameObject& root) {
  HookScope scope(*this);
  PassList borrowed(*this);
  std::vector<Component*>& list = borrowed.get();
  ForActiveSubtree(root, [&](GameObject& o) {
    for (auto& c : o.components_) list.push_back(c.get());
  });
  for (Component* c : list) {
    if (!c->IsAlive()) continue;
    if (c->enableHooked_) {
      c->enableHooked_ = false;
      c->OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
  }
}

void Runtime::MarkDestroyed(GameObject& object) {
  ForWholeSubtree(object, [&](GameObject& o) {
    if (!o.IsAlive()) return;
    for (auto& c : o.components_) {
      if (!c->IsAlive()) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllRoutines();
      c->MarkDestroyed();
    }
    o.transform_->MarkDestroyed();
    o.MarkDestroyed();
  });
  if (!object.releaseQueued_) {
    object.releaseQueued_ = true;
    releaseQueue_.push_back(&object);
  }
}

void Runtime::Destroy(GameObject& object) {
  if (!object.IsAlive()) return;
  MarkDestroyed(object);
}

void Runtime::Destroy(GameObject& object, float delay) {
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  delayedDestroys_.push_back({Handle<GameObject>(object), Time::timeAsDouble() + delay});
}

void Runtime::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  if (&component == &component.owner_->transform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) b->StopAllRoutines();
  component.MarkDestroyed();
  componentReleaseQueue_.push_back(&component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  object.transform().root()->gameObject().survivesSceneLoad_ = true;
}

GameObject* Runtime::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->IsAlive() && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void* Runtime::FindFirstOfType(ComponentCast cast, bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (void* found = o->FindComponent(cast)) return found;
  }
  return nullptr;
}

void Runtime::ForEachOfType(ComponentCast cast, bool includeInactive, void (*add)(void* match, void* list),
                            void* list) const {
  // In the order GameObject::GetComponents lists an object's components.
  for (const auto& o : objects_) {
    if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (Component* t = o->transformComponent())
      if (void* found = cast(*t)) add(found, list);
    for (const auto& c : o->components_)
      if (c->IsAlive())
        if (void* found = cast(*c)) add(found, list);
  }
}

void Runtime::ReleaseDestroyed() {
  if (componentReleaseQueue_.empty() && releaseQueue_.empty()) return;
  HookScope scope(*this);
  // The hooks run here may create, destroy, re-parent and add components, so nothing below
  // walks a live container: queues are swapped out and subtrees copied before their hooks.
  while (!componentReleaseQueue_.empty() || !releaseQueue_.empty()) {
    // Components destroyed on their own, on objects that live on (or not yet released). The
    // lists of this pass are the runtime's own, swapped with the queues, so both keep their
    // room from frame to frame.
    std::vector<Component*>& components = releasingComponents_;
    components.clear();
    components.swap(componentReleaseQueue_);
    for (Component* c : components) RunLastHooks(*c);
    components.clear();

    // Destroyed objects: every deactivation hook of the subtree, then every destruction hook
    // (the reverse of creation), then unlink them from the living.
    std::vector<GameObject*>& queue = releasing_;
    queue.clear();
    queue.swap(releaseQueue_);
    for (GameObject* root : queue) {
      std::vector<Component*>& doomed = doomed_;
      doomed.clear();
      ForWholeSubtree(*root, [&](GameObject& o) {
        if (o.IsAlive()) return;
        for (auto& c : o.components_) doomed.push_back(c.get());
      });
      for (Component* c : doomed)
        if (c->enableHooked_) {
          c->enableHooked_ = false;
          c->OnDisable();
        }
      for (Component* c : doomed) RunLastHooks(*c);
      // A living object parented under a destroyed one after its destruction stays alive.
      ForWholeSubtree(*root, [&](GameObject& o) {
        if (o.IsAlive()) return;
        ForEachChildNow(o.transform(), [](Transform& c) {
          if (c.gameObject().IsAlive()) c.SetParent(nullptr, true);
        });
      });
      root->transform().Detach();
    }
    queue.clear();
    doomed_.clear();
  }
  auto deadComponent = [](Component* c) { return !c->IsAlive(); };
  components_.erase(std::remove_if(components_.begin(), components_.end(), deadComponent), components_.end());
  std::erase_if(startPending_, deadComponent);
  for (auto& o : objects_) {
    if (!o->IsAlive()) continue;
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c->IsAlive(); }), list.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->IsAlive(); }),
                 objects_.end());
}

void Runtime::RunLastHooks(Component& c) {
  if (c.enableHooked_) {
    c.enableHooked_ = false;
    c.OnDisable();
  }
  // Once only: a component can be queued on its own and again with its object.
  if (c.created_ && !c.destroyHooked_) {
    c.destroyHooked_ = true;
    c.OnDestroy();
  }
}

// ---- Frames ------------------------------------------------------------------------------

void Runtime::RunHook(void (Component::*hook)()) {
  size_t count = components_.size();  // components added meanwhile wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->ticks_ || !c->started_ || !c->enabled_ || !c->IsAlive()) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    if (FrameProfile* profile = FrameProfile::active()) {
      FrameProfile::Scope scope(profile->PartOf(*c));
      (c->*hook)();
    } else {
      (c->*hook)();
    }
  }
}

void Runtime::RunStartHooks() {
  if (startPending_.empty()) return;
  // Only components that have not started are walked. Those made by a start hook join the
  // list after this pass's copy and wait for the next pass; those not ready yet (disabled,
  // inactive, still under construction) stay, in attach order.
  startBatch_.swap(startPending_);
  size_t kept = 0;
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    Component* c = startBatch_[i];
    if (c->started_ || !c->IsAlive()) continue;
    if (!c->created_ || !c->enabled_ || !c->owner_->activeInHierarchy()) {
      startBatch_[kept++] = c;
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  startBatch_.resize(kept);
  startBatch_.insert(startBatch_.end(), startPending_.begin(), startPending_.end());
  startPending_.swap(startBatch_);
  startBatch_.clear();
}

void Runtime::RunFixedSteps() {
  const double step = Time::fixedDeltaTime_;
  // The small tolerance keeps float rounding from skipping a step that is due.
  while (Time::fixedTime_ + step <= Time::time_ + 1e-9) {
    Time::fixedTime_ += step;
    Time::inFixedStep_ = true;
    // a. Start hooks of components made since the last pass (by an earlier step's hooks),
    //    so the fixed hooks below never reach a component that has not started.
    RunStartHooks();
    // b. Every-physics-step hooks.
    RunHook(&Component::FixedUpdate);
    // c. One Box2D step: colliders take their objects' transforms, queued forces apply,
    //    moved bodies give their poses back. No hook runs inside it.
    {
      FrameProfile::Scope physics(FrameProfile::Part::Physics);
      physics_->Step(Time::fixedDeltaTime_);
    }
    // d. Trigger enter/stay/exit callbacks of the step, after the start hooks of what the
    //    fixed hooks made: a component made during this step starts before it hears one.
    RunStartHooks();
    {
      FrameProfile::Scope physics(FrameProfile::Part::Physics);
      physics_->DispatchTriggers();
    }
    // e. Routines waiting on a fixed step.
    routines_.ResumeDue(RoutineState::Wait::FixedStep);
    Time::inFixedStep_ = false;
  }
}

void Runtime::AdvanceClock(float deltaSeconds) {
  if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;
  Time::frameCount_ += 1;
  Time::unscaledDeltaTime_ = deltaSeconds;
  Time::deltaTime_ = deltaSeconds * Time::timeScale();
  Time::time_ += static_cast<double>(Time::deltaTime_);
  Time::realtime_ += static_cast<double>(deltaSeconds);
}

void Runtime::ReadInput() {
  inputEvents_.clear();
  if (inputSource_) inputSource_->Poll(inputEvents_);
  Input::BeginFrame(inputEvents_);
}

void Runtime::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  auto list = std::move(delayedDestroys_);
  delayedDestroys_.clear();
  for (auto& d : list) {
    if (!d.target) continue;
    if (Time::timeAsDouble() >= d.due) Destroy(*d.target);
    else delayedDestroys_.push_back(d);
  }
}

// The whole frame, step by step. Each step is called by name; the numbers are the order
// written down in docs/architecture.md ("The frame"), and FrameOrderTest pins it.
void Runtime::RunFrame(float deltaSeconds) {
  inFrame_ = true;
  AdvanceClock(deltaSeconds);

  // 1. Calls posted from other threads since the last frame, in the order posted; also at
  //    time scale 0 and while paused.
  MainThreadQueue::RunPosted();

  // 2. Input for this frame: keys and pointers change only here.
  ReadInput();

  // 3. Interface routing of this frame's pointers, before any hook: the interface takes the
  //    presses that land on it, and the hooks' world view (Input::GetWorldPointerDown...)
  //    shows only the rest; runs at time scale 0 too (a paused game answers its buttons).
  {
    FrameProfile::Scope interface(FrameProfile::Part::Interface);
    ui_->RoutePointer();
  }

  // 4. Start hooks of components that are active and have not started, so nothing gets a
  //    frame hook before its start hook.
  RunStartHooks();

  // 5. Fixed steps owed by scaled time: each runs start hooks of new components, the
  //    every-physics-step hooks, one Box2D step, the trigger callbacks, and the routines
  //    waiting on a fixed step (see RunFixedSteps).
  RunFixedSteps();

  // 6. Every-frame hooks.
  RunHook(&Component::Update);

  // 7. Timed routines waiting on a frame, seconds or a condition; then due delayed calls
  //    and delayed destructions.
  routines_.ResumeDue(RoutineState::Wait::Frame);
  calls_.RunDue();
  RunDelayedDestroys();

  // 8. Animation by scaled time: parameters advance clips, clip events call their
  //    operations.
  animation_->Advance(Time::deltaTime_);

  // 9. After-every-frame hooks (combatants move here).
  RunHook(&Component::LateUpdate);

  // 10. Audio: playing sources advance by unscaled time (sound is heard in real time).
  audio_->Advance(Time::unscaledDeltaTime_);

  // 11. Drawing (nothing without a window).
  renderer_->Draw();

  // 12. Routines waiting on the end of the frame.
  routines_.ResumeDue(RoutineState::Wait::EndOfFrame);

  // 13. Releases: destroyed objects and components get their last hooks and are freed.
  ReleaseDestroyed();

  // 14. Scene loads: an asynchronous load that is ready, then one asked for in the frame.
  AdvanceAsyncLoads();
  ApplyPendingSceneLoad();

  // 15. The save store: where it has no thread of its own, the frame's changes go to its file
  //     (a few at a time), and what its writer had to say is logged.
  if (Store::HasCurrent()) Store::Current().AfterFrame();

  routines_.Compact();
  inFrame_ = false;
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !Application::IsQuitRequested(); ++i) RunFrame(headlessFrameTime_);
}

void Runtime::RunSeconds(float seconds) {
  if (headlessFrameTime_ <= 0.0f) return;  // time would never reach the end
  double end = Time::realtime_ + static_cast<double>(seconds) - 1e-7;
  while (Time::realtime_ < end) RunFrame(headlessFrameTime_);
}

// ---- Scenes ------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder build) {
  for (auto& s : scenes_)
    if (s.name == name) {
      s.build = std::move(build);
      return;
    }
  scenes_.push_back({name, std::move(build)});
}

Scene Runtime::activeScene() const {
  if (activeSceneIndex_ < 0) return {};
  return {scenes_[static_cast<size_t>(activeSceneIndex_)].name, activeSceneIndex_};
}

int Runtime::SceneIndexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Runtime::LoadScene(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  LoadScene(index);
}

void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not registered");
    return;
  }
  if (tearingDown_) return;
  if (inFrame_ || hookDepth_ > 0 || IsConstructing()) pendingSceneIndex_ = buildIndex;
  else BuildScene(buildIndex);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex = buildIndex;
  asyncLoads_.push_back(op);
  return op;
}

void Runtime::AdvanceAsyncLoads() {
  if (asyncLoads_.empty()) return;
  // One load at a time, in request order; the old scene goes when the new one is ready.
  auto op = asyncLoads_.front();
  op->progress = std::min(1.0f, op->progress + 1.0f / static_cast<float>(asyncLoadFrames_));
  if (op->progress >= 1.0f - 1e-6f) {
    op->progress = 1.0f;
    asyncLoads_.erase(asyncLoads_.begin());
    // Built here rather than through the pending load, so a LoadScene asked for in this
    // frame is not overwritten; it follows right after.
    BuildScene(op->sceneIndex);
    op->isDone = true;
  }
}

void Runtime::ApplyPendingSceneLoad() {
  if (pendingSceneIndex_ < 0 || tearingDown_) return;
  int index = pendingSceneIndex_;
  pendingSceneIndex_ = -1;
  BuildScene(index);
}

void Runtime::BuildScene(int index) {
  HookScope scope(*this);
  for (auto& o : objects_)
    if (o->IsAlive() && !o->transform().parent() && !o->survivesSceneLoad_) MarkDestroyed(*o);
  ReleaseDestroyed();
  ui_->SceneUnloaded();
  animation_->SceneUnloaded();
  activeSceneIndex_ = index;
  BeginConstruction();
  scenes_[static_cast<size_t>(index)].build(*this);
  EndConstruction();
}

}  // namespace rt
