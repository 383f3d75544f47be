/*
 * Builds pools of ready-made objects and hands them out in rotation. The static functions forward
 * to the current instance; Start fills the pools from the two preload lists, and Preload can
 * extend them later. Instances and cursor sit in two maps under the same key, the template's
 * instance ID, so both entries are created and erased together.
 */
#include "game/level/SpawnSystemHelper.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace {
std::string NameAndId(const rt::Template& t) { return t.name() + " (ID:" + std::to_string(t.GetInstanceID()) + ")"; }
}  // namespace

void SpawnSystemHelper::OnCreate() {
  // A pool of an unloaded scene no longer exists and does not count.
  if (instance)
    rt::Log::Warning("SpawnSystemHelper: There should only be one instance of SpawnSystemHelper per Scene!");
  // Replaces an earlier pool even after the warning; that pool keeps its objects, but the static
  // functions no longer reach it.
  instance = this;
}

void SpawnSystemHelper::Start() {
  allObjectsLoaded = false;
  for (size_t i = 0; i < objectsToPreload.size(); ++i) {
    const rt::Template* source = objectsToPreload[i];
    if (source == nullptr) {
      rt::Log::Warning("SpawnSystemHelper: preload entry " + std::to_string(i) + " has no template; it is skipped");
      continue;
    }
    // The lists are paired by index: with five templates and three counts, entries 3 and 4 are
    // skipped.
    if (i >= objectsToPreloadTimes.size()) {
      rt::Log::Warning("SpawnSystemHelper: no preload count for " + NameAndId(*source) + "; it is not preloaded");
      continue;
    }
    Preload(*source, objectsToPreloadTimes[i]);
  }
  allObjectsLoaded = true;
}

void SpawnSystemHelper::Preload(const rt::Template& sourceObj, int poolSize) {
  const int key = sourceObj.GetInstanceID();
  // Creates the entry even when poolSize is 0, which is what lets Next tell a registered template
  // from an unknown one. The reference survives other templates being added meanwhile, as an
  // unordered_map does not move its elements.
  std::vector<rt::Handle<rt::GameObject>>& list = instantiatedObjects[key];
  // Leaves an existing cursor alone, so enlarging a pool does not restart its cycle.
  poolCursors.try_emplace(key, 0);
  rt::Runtime& runtime = rt::Runtime::Current();
  for (int n = 0; n < poolSize; ++n) {
    // The template's own pose gives the rotation; the position parks it out of sight. One
    // construction around both, so the new instance's creation and activation hooks already
    // see it parked, never at the template's position.
    runtime.BeginConstruction();
    rt::GameObject& made = runtime.Instantiate(sourceObj);
    made.transform().SetPosition({0.0f, 100.0f, 0.0f});
    runtime.EndConstruction();
    made.SetActive(false);
    list.emplace_back(made);
    if (hideObjectsInHierarchy) made.hideInHierarchy = true;
  }
}

rt::Handle<rt::GameObject> SpawnSystemHelper::Next(const rt::Template& sourceObj, bool activateObject) {
  const int key = sourceObj.GetInstanceID();
  auto found = instantiatedObjects.find(key);
  if (found == instantiatedObjects.end()) {
    rt::Log::Error("[SpawnSystemHelper.GetNextPoolObject()] Object hasn't been preloaded: " + NameAndId(sourceObj));
    return {};
  }
  const std::vector<rt::Handle<rt::GameObject>>& list = found->second;
  if (list.empty()) return {};
  int& cursor = poolCursors[key];
  const int taken = cursor;
  // Moved on before the activation below, so a hook that asks for the same template gets the
  // following instance. With three instances the cursor runs 0, 1, 2, 0.
  cursor = taken + 1 < static_cast<int>(list.size()) ? taken + 1 : 0;
  // A copy: activation hooks may add to this pool while we hold the instance.
  rt::Handle<rt::GameObject> object = list[static_cast<size_t>(taken)];
  if (activateObject && object) object->SetActive(true);
  return object;
}

void SpawnSystemHelper::Unload(const rt::Template& sourceObj) {
  const int key = sourceObj.GetInstanceID();
  auto found = instantiatedObjects.find(key);
  if (found == instantiatedObjects.end()) {
    rt::Log::Warning("[SpawnSystemHelper.removeObjectsFromPool()] There aren't any preloaded object for: " +
                     NameAndId(sourceObj));
    return;
  }
  std::vector<rt::Handle<rt::GameObject>>& list = found->second;
  while (!list.empty()) {
    // An instance already destroyed elsewhere yields null and is simply dropped from the list.
    if (rt::GameObject* object = list.back().Get()) rt::Destroy(*object);
    list.pop_back();
  }
  // Ends the life of `list`, which refers into this entry. The cursor goes too, so a later preload
  // starts again at 0.
  instantiatedObjects.erase(found);
  poolCursors.erase(key);
}

rt::Handle<rt::GameObject> SpawnSystemHelper::GetNextObject(const rt::Template* sourceObj, bool activateObject) {
  // A missing pool or null template gives an empty handle without a log entry, unlike a template
  // that was never preloaded.
  if (!instance || sourceObj == nullptr) return {};
  return instance->Next(*sourceObj, activateObject);
}

void SpawnSystemHelper::PreloadObject(const rt::Template* sourceObj, int poolSize) {
  if (instance && sourceObj) instance->Preload(*sourceObj, poolSize);
}

void SpawnSystemHelper::UnloadObjects(const rt::Template* sourceObj) {
  if (instance && sourceObj) instance->Unload(*sourceObj);
}

// Also false when no pool exists, so a caller waiting for true needs a pool in the scene.
bool SpawnSystemHelper::AllObjectsLoaded() { return instance && instance->allObjectsLoaded; }
