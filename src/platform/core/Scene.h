#pragma once

#include <string>

namespace rt {

/// A scene as the game sees it: its name and its place in the build (-1: none).
struct Scene {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

}  // namespace rt
