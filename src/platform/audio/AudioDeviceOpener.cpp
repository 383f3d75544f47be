#include "platform/audio/AudioDeviceOpener.h"

#include <SDL.h>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/BuildPlatform.h"

namespace rt {

AudioDeviceOpener::AudioDeviceOpener() {
  if constexpr (kBuildHasThreads) {
    thread_ = SDL_CreateThread(
        [](void* opener) {
          static_cast<AudioDeviceOpener*>(opener)->Open();
          return 0;
        },
        "audio device", this);
  }
  // Without a thread (none in this build, or SDL could not make one) it is opened now.
  if (thread_ == nullptr) Open();
}

AudioDeviceOpener::~AudioDeviceOpener() { Wait(); }

void AudioDeviceOpener::Open() {
  opened_ = MixerAudioBackend::Open(failure_);
  done_.store(true, std::memory_order_release);
}

void AudioDeviceOpener::Wait() {
  if (thread_ == nullptr) return;
  SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
}

std::unique_ptr<AudioBackend> AudioDeviceOpener::Take() {
  if (!done() || taken_) return nullptr;
  Wait();  // ended already: the join only tidies the thread away
  taken_ = true;
  MixerAudioBackend::Announce(opened_.get(), failure_);
  return std::move(opened_);
}

}  // namespace rt
