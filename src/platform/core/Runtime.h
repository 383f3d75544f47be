#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/CallScheduler.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"

namespace rt {

class AnimationSystem;
class AudioSystem;
class Component;
class GameObject;
class InputSource;
class MemoryStore;
class PhysicsWorld;
class SdlRenderer;
class Transform;
class UiSystem;

/// The running world: every scene object, the frame loop, the schedulers, the scenes and
/// the systems (physics, interface, animation, audio, drawing). One exists at a time.
///
/// A new runtime starts from a clean slate, so no run (no test) leaks state into the next:
/// it resets the clock, input, screen, application state, named layers, the random stream,
/// the sprite cache, the debug overlay, the log and the queue of posted calls, and owns its
/// systems (the sound clips the game keeps live in its audio) and the game's run-wide state
/// (RunWide). The save store: a store the program made current before the runtime (the save
/// file) stays current; without one, the runtime makes a fresh in-memory store current for
/// its lifetime.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime that exists now. There must be one.
  static Runtime& Current();
  static bool HasCurrent();

  // ---- Objects -------------------------------------------------------------------------

  /// A new empty active object in the active scene, optionally under a parent.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Instantiates a template (its builder runs, then the creation and activation hooks of
  /// the new objects), with the pose the template gives.
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  /// Instantiates a template at a world position and rotation.
  GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  /// Destroys an object and its children: gone at once for every handle, its routines end
  /// now, its OnDisable/OnDestroy run when it is released at the end of the frame.
  void Destroy(GameObject& object);
  /// Destroys after `delay` seconds of scaled time.
  void Destroy(GameObject& object, float delay);
  void Destroy(Component& component);
  /// Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// Every object, in creation order (destroyed ones are still listed until released).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// First live active object with this name.
  GameObject* FindObject(std::string_view name) const;
  /// First component of type T (class or interface) on an active object, or on any when
  /// includeInactive; in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  /// While a builder runs, creation hooks wait until the outermost builder ends, so fields
  /// and siblings set by the builder are in place when they run. Nestable.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool IsConstructing() const { return constructionDepth_ > 0; }

  // ---- Frames --------------------------------------------------------------------------

  /// Runs one frame of `deltaSeconds` unscaled seconds. The order of a frame lives here, one
  /// named step after another (see the definition); nothing else re-derives it.
  void RunFrame(float deltaSeconds);
  /// Runs frames of the headless length.
  void RunFrames(int count);
  /// Runs headless frames until `seconds` of unscaled time have passed.
  void RunSeconds(float seconds);
  float headlessFrameTime() const { return headlessFrameTime_; }
  void SetHeadlessFrameTime(float seconds) { headlessFrameTime_ = seconds; }
  bool InFrame() const { return inFrame_; }

  /// Where input comes from (a window, or scripted input); not owned.
  void SetInputSource(InputSource* source) { inputSource_ = source; }

  // ---- Scenes --------------------------------------------------------------------------

  using SceneBuilder = std::function<void(Runtime&)>;
  /// Registers a scene; the build index is the registration order.
  void RegisterScene(const std::string& name, SceneBuilder build);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene activeScene() const;
  /// Loads a scene: every object that does not survive scene loads is destroyed and the new
  /// scene is built. Inside a frame it happens at the end of the frame; outside, at once,
  /// except when asked for from a builder or a hook: then at the end of the next frame.
  /// An unknown name or index logs an error and changes nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Frames an asynchronous load takes to reach progress 1 (at least 1).
  void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

  // ---- Services ------------------------------------------------------------------------

  RoutineScheduler& routines() { return routines_; }
  CallScheduler& calls() { return calls_; }
  TemplateRegistry& templates() { return templates_; }

  /// The run-wide state of type T: values that last across scene loads for as long as this
  /// runtime, never longer (the run's level, the chosen files, what was read of them). One
  /// T per runtime, made with its default values on first use and dropped after the
  /// runtime's objects, so a new runtime always starts from them. T is a plain struct;
  /// each part of the game keeps its own.
  template <class T>
  T& RunWide();

  // ---- Systems -------------------------------------------------------------------------
  // Made with the runtime and ended after its objects; each is called by name at its own
  // step of RunFrame, never in the order of some list.

  PhysicsWorld& physics() { return *physics_; }
  UiSystem& ui() { return *ui_; }
  AnimationSystem& animation() { return *animation_; }
  AudioSystem& audio() { return *audio_; }
  /// Draws nothing until given a target (a window); headless runs never give it one.
  SdlRenderer& renderer() { return *renderer_; }

  /// The system of type S (one of the five above), for code written against the type.
  template <class S>
  S& System();
  template <class S>
  S* FindSystem() const { return &const_cast<Runtime*>(this)->System<S>(); }

  // Used by GameObject and Component.
  void AttachComponent(Component& component);
  void EnableComponent(Component& component);
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);

 private:
  class HookScope;
  void AdvanceClock(float deltaSeconds);
  void ReadInput();
  void RunHook(void (Component::*hook)());
  void RunStartHooks();
  void RunFixedSteps();
  void RunDelayedDestroys();
  void ReleaseDestroyed();
  void RunLastHooks(Component& c);
  void ApplyPendingSceneLoad();
  void AdvanceAsyncLoads();
  void BuildScene(int index);
  int SceneIndexOf(const std::string& name) const;
  void MarkDestroyed(GameObject& object);
  static void SetCreated(Component& c);
  // The walks of FindObject(s)OfType, once for every type (the cast tells a match), so that
  // code that looks for a type needs no more than this header. ForEachOfType hands each match
  // to add(match, list).
  void* FindFirstOfType(ComponentCast cast, bool includeInactive) const;
  void ForEachOfType(ComponentCast cast, bool includeInactive, void (*add)(void* match, void* list), void* list) const;

  struct RegisteredScene {
    std::string name;
    SceneBuilder build;
  };
  struct DelayedDestroy {
    Handle<GameObject> target;
    double due;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingCreation_;
  // Components whose start hook has not run, in attach order; startBatch_ is the pass's copy.
  std::vector<Component*> startPending_;
  std::vector<Component*> startBatch_;
  std::vector<InputEvent> inputEvents_;
  std::vector<GameObject*> releaseQueue_;
  std::vector<Component*> componentReleaseQueue_;
  // The lists ReleaseDestroyed works on, kept so a frame's releases allocate nothing (it is
  // never re-entered: the hooks it runs only queue more).
  std::vector<GameObject*> releasing_;
  std::vector<Component*> releasingComponents_;
  std::vector<Component*> doomed_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<MemoryStore> ownStore_;
  // Run-wide state by type (a tag's address per type): few entries, looked up in a line.
  template <class T>
  static inline const char runWideTag_ = 0;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> runWide_;
  RoutineScheduler routines_;
  CallScheduler calls_;
  TemplateRegistry templates_;
  std::vector<RegisteredScene> scenes_;
  int activeSceneIndex_ = -1;
  int pendingSceneIndex_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  int asyncLoadFrames_ = 8;
  InputSource* inputSource_ = nullptr;
  float headlessFrameTime_ = 1.0f / 60.0f;
  int constructionDepth_ = 0;
  int hookDepth_ = 0;
  class PassList;
  std::vector<std::unique_ptr<std::vector<Component*>>> passLists_;
  size_t passListsInUse_ = 0;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  return static_cast<T*>(FindFirstOfType(&CastComponent<T>, includeInactive));
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachOfType(
      &CastComponent<T>, includeInactive,
      [](void* found, void* list) { static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(found)); }, &out);
  return out;
}

template <class T>
T& Runtime::RunWide() {
  for (auto& [tag, state] : runWide_)
    if (tag == &runWideTag_<T>) return *static_cast<T*>(state.get());
  runWide_.emplace_back(&runWideTag_<T>, std::make_shared<T>());
  return *static_cast<T*>(runWide_.back().second.get());
}

template <class S>
S& Runtime::System() {
  if constexpr (std::is_same_v<S, PhysicsWorld>) return physics();
  else if constexpr (std::is_same_v<S, UiSystem>) return ui();
  else if constexpr (std::is_same_v<S, AnimationSystem>) return animation();
  else if constexpr (std::is_same_v<S, AudioSystem>) return audio();
  else if constexpr (std::is_same_v<S, SdlRenderer>) return renderer();
  else static_assert(!sizeof(S*), "not one of the runtime's systems");
}

// Shorthands on the current runtime, for game code.
inline GameObject& Instantiate(const Template& source, Transform* parent = nullptr) {
  return Runtime::Current().Instantiate(source, parent);
}
inline GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
  return Runtime::Current().Instantiate(source, position, rotation, parent);
}
inline void Destroy(GameObject& object) { Runtime::Current().Destroy(object); }
inline void Destroy(GameObject& object, float delay) { Runtime::Current().Destroy(object, delay); }
inline void Destroy(Component& component) { Runtime::Current().Destroy(component); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
/// A template by name, or nullptr.
inline const Template* FindTemplate(const std::string& name) { return Runtime::Current().templates().Find(name); }

}  // namespace rt
