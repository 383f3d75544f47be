/*
 * Keeps two views of the same sounds: a bounded list of past plays and a map of what each source
 * plays now. One-shots enter only the list, while a clip start enters both. Later volume changes
 * and stops touch only the map, so a recorded play keeps the volume it began with.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

namespace rt {

void SilentAudioBackend::Record(Play play) {
  ++playCount_;
  // Dropping half at once keeps the cost of a play constant, and the vector keeps its
  // storage: a full record makes no allocation.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
  // With 4096 plays held, the oldest 2048 go and this one makes 2049.
  plays_.push_back(std::move(play));
}

std::string_view SilentAudioBackend::Name(const std::string& clip) {
  auto it = names_.find(std::string_view(clip));
  // Set nodes never move, so views handed out earlier stay valid as names are added.
  if (it == names_.end()) it = names_.insert(clip).first;
  return *it;
}

void SilentAudioBackend::PlayOneShot(const AudioClip& clip, float effectiveVolume) {
  Record({Name(clip.name()), effectiveVolume, true, false});
}

void SilentAudioBackend::StartClip(const AudioSource& source, const AudioClip& clip, bool loop, float effectiveVolume) {
  Play play{Name(clip.name()), effectiveVolume, false, loop};
  current_[&source] = play;
  Record(std::move(play));
}

void SilentAudioBackend::SetClipVolume(const AudioSource& source, float effectiveVolume) {
  auto it = current_.find(&source);
  if (it != current_.end()) it->second.volume = effectiveVolume;
}

void SilentAudioBackend::StopClip(const AudioSource& source) { current_.erase(&source); }

int SilentAudioBackend::CountPlays(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

const SilentAudioBackend::Play* SilentAudioBackend::Current(const AudioSource& source) const {
  auto it = current_.find(&source);
  return it == current_.end() ? nullptr : &it->second;
}

}  // namespace rt
