#pragma once

#include <atomic>
#include <memory>
#include <string>

struct SDL_Thread;

namespace rt {

class AudioBackend;
class MixerAudioBackend;

/// Opens the audio device (MixerAudioBackend::Open) on a thread of its own, so no frame waits
/// while SDL looks for a device: finding one, or finding that none answers, can take a tenth
/// of a second. The game thread asks each frame whether it is done and then takes the
/// backend; meanwhile nothing else may use SDL's audio. Where the build has no threads the
/// device is opened at once, on the caller's thread (a web page's audio opens without a wait).
class AudioDeviceOpener {
 public:
  /// Starts opening.
  AudioDeviceOpener();
  /// Waits for the opening to end; a backend not taken is closed.
  ~AudioDeviceOpener();
  AudioDeviceOpener(const AudioDeviceOpener&) = delete;
  AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

  /// Whether the opening has ended, a device found or not.
  bool done() const { return done_.load(std::memory_order_acquire); }
  /// Waits until done.
  void Wait();
  /// Once done: the device's backend (nullptr when there is none, or once taken), announced
  /// in the log on this thread as MixerAudioBackend::Create announces it. Before: nullptr.
  std::unique_ptr<AudioBackend> Take();

 private:
  void Open();

  std::unique_ptr<MixerAudioBackend> opened_;
  std::string failure_;
  bool taken_ = false;
  std::atomic<bool> done_{false};
  // SDL's own thread, so what SDL keeps per thread (its error text) is freed when it ends.
  SDL_Thread* thread_ = nullptr;
};

}  // namespace rt
