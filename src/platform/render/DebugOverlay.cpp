#include "platform/render/DebugOverlay.h"

namespace rt {

void DebugOverlay::Text(Vector2 topLeftPixels, const std::string& text, int fontSize, Color color) {
  // A caller that forgets the renderer is headless must not grow the list without end.
  if (lines_.size() < 256) lines_.push_back({topLeftPixels, text, fontSize, color});
}

}  // namespace rt
