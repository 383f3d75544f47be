#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

/// A volume row of the settings panel: its slider (0 to 100, dragged or tapped along the
/// track) sets the player's music or effects volume, saved and heard at once; its label
/// shows the percentage. The effects slider plays `sample` when let go, so the player hears
/// the level they chose. The sound and music toggles still silence everything when off.
class VolumeSlider : public rt::Behaviour {
 public:
  enum class Channel { Music, Effects };

  VolumeSlider() { ticks_ = false; }

  Channel channel = Channel::Music;
  rt::Handle<rt::Slider> slider;
  /// Shows the value, "80%".
  rt::Handle<rt::Text> valueTxt;
  /// Played on release by the effects slider.
  rt::AudioClipRef sample;

  /// The saved percentage of the channel.
  int Saved() const;
  /// Saves `percent` (0..100) for the channel and applies it to the audio at once.
  void Set(float percent);
  /// The press on the slider ended: the effects slider plays its sample.
  void Released();

  /// Takes the saved value and listens to the slider.
  void Start() override;

 private:
  void ShowValue(int percent);
};
