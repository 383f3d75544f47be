#pragma once

namespace rt {

/// Progress of an asynchronous scene load. Progress runs from 0 to 1 over a few frames
/// (unscaled: it advances at time scale 0 too); the old scene is replaced at the end of the
/// frame in which it reaches 1, and then isDone is true.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  int sceneIndex = -1;
};

}  // namespace rt
