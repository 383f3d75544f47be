#include "fortress/FramePacer.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/render/SdlRenderer.h"

namespace app {

int FramePacer::FramesPerPass(int frameRate) const {
  const int cap = runtime_.System<rt::SdlRenderer>().drawRateCap();
  if (cap <= 0 || cap >= frameRate) return 1;
  // 60 over 30 is two; a rate that does not divide is drawn a little more often, never less.
  return std::max(1, frameRate / cap);
}

void FramePacer::Hold(bool held) { runtime_.System<rt::SdlRenderer>().HoldDraw(held); }

}  // namespace app
