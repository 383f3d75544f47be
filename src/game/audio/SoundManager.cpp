/*
 * Sends a scene's music and one-shot sounds through two sources that OnCreate adds to the
 * manager's own object. The static calls reach the scene's manager through Instance, and playing
 * ends in one of the two PlaySound forms, which tell music from effects by comparing the given
 * source with musicAudio. OnCreate has to run first, because the static calls take both sources as
 * present once Instance is set.
 */
#include "game/audio/SoundManager.h"

#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void SoundManager::OnCreate() {
  Instance = this;
  ApplyPlayerVolumes();
  musicAudio = &gameObject().AddComponent<rt::AudioSource>();
  musicAudio->loop = true;
  musicAudio->mixGroup = rt::MixBus::Group::Music;
  musicAudio->SetVolume(0.5f);
  soundFx = &gameObject().AddComponent<rt::AudioSource>();
}

void SoundManager::Start() { PlayMusic(musicsGame, musicsGameVolume); }

float SoundManager::MusicVolume() { return Instance ? Instance->musicAudio->volume() : 0.0f; }

void SoundManager::MusicVolume(float value) {
  if (Instance) Instance->musicAudio->SetVolume(value);
}

float SoundManager::SoundVolume() { return Instance ? Instance->soundFx->volume() : 0.0f; }

void SoundManager::SoundVolume(float value) {
  if (Instance) Instance->soundFx->SetVolume(value);
}

void SoundManager::PlaySound(const rt::AudioClipRef& clip, rt::AudioSource& audioOut) {
  if (!clip || !Instance) return;
  // Only the clip changes here, so music silenced earlier by a volume of 0 stays silent with the
  // new clip.
  if (&audioOut == musicAudio) {
    audioOut.clip = clip;
    audioOut.Play();
    return;
  }
  // Sound off is the menus setting the effects volume to 0, so the flag is not read here.
  audioOut.PlayOneShot(clip, SoundVolume());
}

void SoundManager::PlaySound(const rt::AudioClipRef& clip, rt::AudioSource& audioOut, float volume) {
  if (!clip) return;
  if (&audioOut == musicAudio) {
    // The volume stays in the source, so a later play without a volume uses whatever was set here,
    // 0 included.
    audioOut.SetVolume(GlobalValue::Run().isMusic ? volume : 0.0f);
    audioOut.clip = clip;
    audioOut.Play();
    return;
  }
  // With the effects source at 0.5 and a volume of 0.5, the one-shot plays at 0.25.
  if (GlobalValue::Run().isSound) audioOut.PlayOneShot(clip, SoundVolume() * volume);
}

void SoundManager::PlaySfx(const rt::AudioClipRef& clip) {
  if (Instance) Instance->PlaySound(clip, *Instance->soundFx);
}

void SoundManager::PlaySfx(const rt::AudioClipRef& clip, float volume) {
  if (Instance) Instance->PlaySound(clip, *Instance->soundFx, volume);
}

void SoundManager::PlaySfx(const std::vector<rt::AudioClipRef>& clips) {
  if (!Instance || clips.empty()) return;
  // The integer Range leaves out its upper bound, so three clips give an index from 0 to 2.
  PlaySfx(clips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(clips.size())))]);
}

void SoundManager::PlaySfx(const std::vector<rt::AudioClipRef>& clips, float volume) {
  if (!Instance || clips.empty()) return;
  PlaySfx(clips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(clips.size())))], volume);
}

// Asked of a scene without a manager, the music forms do nothing rather than reach through
// an empty Instance.
void SoundManager::PlayMusic(const rt::AudioClipRef& clip) {
  if (Instance) Instance->PlaySound(clip, *Instance->musicAudio);
}

void SoundManager::PlayMusic(const rt::AudioClipRef& clip, float volume) {
  if (Instance) Instance->PlaySound(clip, *Instance->musicAudio, volume);
}

void SoundManager::Click() {
  if (Instance) PlaySfx(Instance->soundClick);
}

void SoundManager::ApplyPlayerVolumes() {
  auto& audio = rt::Runtime::Current().System<rt::AudioSystem>();
  // Saved percentages become factors: 80 gives 0.8.
  audio.SetGroupVolume(rt::MixBus::Group::Music, static_cast<float>(GlobalValue::MusicVolumePercent()) / 100.0f);
  audio.SetGroupVolume(rt::MixBus::Group::Effects, static_cast<float>(GlobalValue::EffectsVolumePercent()) / 100.0f);
}

// Muting leaves the source's volume alone, so unmuting needs no value to restore.
void SoundManager::PauseMusic(bool isPause) { musicAudio->SetMute(isPause); }

void SoundManager::ClickBut() { Click(); }
