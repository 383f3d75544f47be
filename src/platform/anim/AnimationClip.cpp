/*
 * Builds a clip from evenly spaced sprites and finds the sprite that shows at a given time.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Log.h"

namespace rt {

AnimationClip AnimationClip::AtFrameRate(std::string name, const std::vector<std::string>& sprites,
                                         float framesPerSecond, bool looping) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.looping = looping;
  // The negated test also refuses a NaN rate.
  if (!(framesPerSecond > 0.0f)) {
    Log::Error("AnimationClip '" + clip.name + "': the frame rate must be positive");
    clip.length = 0.0f;
    return clip;
  }
  // At 10 frames per second three sprites start at 0, 0.1 and 0.2, and the length of 0.3 gives the
  // last one its full share.
  for (size_t i = 0; i < sprites.size(); ++i)
    clip.frames.push_back({static_cast<float>(static_cast<double>(i) / framesPerSecond), sprites[i]});
  clip.length = static_cast<float>(static_cast<double>(sprites.size()) / framesPerSecond);
  return clip;
}

const std::string& AnimationClip::SpriteAt(double time) const {
  static const std::string none;
  if (frames.empty()) return none;
  const SpriteFrame* shown = &frames.front();
  for (const SpriteFrame& f : frames) {
    // A frame that starts exactly at `time` already shows.
    if (static_cast<double>(f.time) > time) break;
    shown = &f;
  }
  return shown->sprite;
}

}  // namespace rt
