#include "content/SoundBank.h"

#include <map>

#include "platform/audio/SoundRecipes.h"

namespace content {

rt::AudioClipRef SoundBank::Get(const std::string& name) {
  static std::map<std::string, rt::AudioClipRef> clips;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  rt::AudioClipRef clip = rt::SoundRecipes::MakeClip(name);
  clips.emplace(name, clip);
  return clip;
}

}  // namespace content
