#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rt {
class GameObject;
}

/// The object pool of a scene: a fixed number of inactive instances of each listed template,
/// made before the first frame and handed out in a fixed cycle. Nothing is returned; an
/// instance is reused when the cycle reaches it again, whatever it is doing then.
class SpawnSystemHelper : public rt::Behaviour {
 public:
  SpawnSystemHelper() { ticks_ = false; }

  /// The pool of the current scene; the newest one created.
  static inline rt::Handle<SpawnSystemHelper> instance;

  /// Templates to preload.
  std::vector<const rt::Template*> objectsToPreload;
  /// Instances to make of the template at the same index; a template without a count here
  /// is not preloaded (a warning names it).
  std::vector<int> objectsToPreloadTimes;
  /// Flags every instance made as hidden in hierarchy listings (display only).
  bool hideObjectsInHierarchy = false;
  /// False while preloading runs, true once it has finished.
  bool allObjectsLoaded = false;
  /// The instances of each template (by its instance ID), in creation order.
  std::unordered_map<int, std::vector<rt::Handle<rt::GameObject>>> instantiatedObjects;
  /// The index of the instance each template hands out next.
  std::unordered_map<int, int> poolCursors;

  /// The next instance of `sourceObj` in its cycle, active or not, activated when
  /// `activateObject` (and it still exists). The handle may name an instance someone else
  /// destroyed. Empty for a template registered without instances; empty and an error in the
  /// log for one never preloaded. Nothing is made on demand.
  static rt::Handle<rt::GameObject> GetNextObject(const rt::Template* sourceObj, bool activateObject);
  /// Adds `poolSize` inactive instances of `sourceObj` (registering it first when new; a
  /// size of 0 or less only registers it).
  static void PreloadObject(const rt::Template* sourceObj, int poolSize);
  /// Destroys every instance of `sourceObj` and forgets it; a warning when it is unknown.
  static void UnloadObjects(const rt::Template* sourceObj);
  /// Whether the preload lists have been loaded.
  static bool AllObjectsLoaded();

  void OnCreate() override;
  /// Preloads the lists, synchronously, before the scene's first frame.
  void Start() override;

 private:
  void Preload(const rt::Template& sourceObj, int poolSize);
  rt::Handle<rt::GameObject> Next(const rt::Template& sourceObj, bool activateObject);
  void Unload(const rt::Template& sourceObj);
};
