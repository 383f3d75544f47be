/*
 * Ties a slider to one of two stored volume percentages, chosen by the channel. Start copies the
 * stored value into the slider and then listens; from there each change goes through Set, which
 * stores it, has the sound manager apply it and redraws the label from what was stored.
 */
#include "game/ui/menus/VolumeSlider.h"

#include <cmath>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"

int VolumeSlider::Saved() const {
  return channel == Channel::Music ? GlobalValue::MusicVolumePercent() : GlobalValue::EffectsVolumePercent();
}

void VolumeSlider::Set(float percent) {
  // Rounds to the nearest whole percent, so 79.6 is stored as 80. NaN has no integer to round to
  // and becomes 0.
  const int whole = std::isnan(percent) ? 0 : static_cast<int>(std::lround(percent));
  if (channel == Channel::Music) GlobalValue::MusicVolumePercent(whole);
  else GlobalValue::EffectsVolumePercent(whole);
  SoundManager::ApplyPlayerVolumes();
  ShowValue(Saved());
}

void VolumeSlider::Released() {
  // At the effects source's volume, as every interface sound: nothing with sound off.
  if (channel == Channel::Effects) SoundManager::PlaySfx(sample);
}

void VolumeSlider::Start() {
  if (!slider) return;
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(100.0f);
  slider->SetWholeNumbers(true);
  slider->SetValueWithoutNotify(static_cast<float>(Saved()));
  ShowValue(Saved());
  slider->onValueChanged.AddListener([self = rt::Handle<VolumeSlider>(*this)](float value) {
    if (self) self->Set(value);
  });
  slider->onRelease.AddListener([self = rt::Handle<VolumeSlider>(*this)](float) {
    if (self) self->Released();
  });
}

void VolumeSlider::ShowValue(int percent) {
  if (valueTxt) valueTxt->text = std::to_string(percent) + "%";
}
