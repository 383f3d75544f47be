#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

/// The music and the sound effects of a scene, through two sources of its own: a looping
/// music source and an effects source for one-shots. It also holds the interface sounds so
/// any part can play them. Missing clips are not played; without a manager nothing plays.
/// One per scene that makes sound; not kept across scene loads.
class SoundManager : public rt::Behaviour {
 public:
  SoundManager() { ticks_ = false; }

  /// The manager of the current scene; set on creation.
  static inline rt::Handle<SoundManager> Instance;

  rt::AudioClipRef beginSoundInMainMenu;
  /// The scene's music, started before the first frame.
  rt::AudioClipRef musicsGame;
  /// Music volume while music is on.
  float musicsGameVolume = 0.5f;
  rt::AudioClipRef soundClick;
  rt::AudioClipRef coinCollect;
  rt::AudioClipRef soundFail;
  rt::AudioClipRef soundPause;
  rt::AudioClipRef soundShowStagePanel;
  rt::AudioClipRef soundAddArcher;
  rt::AudioClipRef soundUpgradeArcher;
  rt::AudioClipRef soundPurchased;
  rt::AudioClipRef soundUpgrade;
  rt::AudioClipRef soundNotEnoughCoin;
  rt::AudioClipRef soundVictoryPanel;
  rt::AudioClipRef soundStar1;
  rt::AudioClipRef soundStar2;
  rt::AudioClipRef soundStar3;
  /// The music source (looping, volume 0.5 on creation); owned by this object.
  rt::AudioSource* musicAudio = nullptr;
  /// The effects source (volume 1 on creation); owned by this object.
  rt::AudioSource* soundFx = nullptr;
  rt::AudioClipRef BTsoundOpen;
  rt::AudioClipRef BTsoundHide;
  rt::AudioClipRef BTsoundUseBoost;
  rt::AudioClipRef soundTimeUp;
  rt::AudioClipRef soundTimeDown;

  /// The music source's volume; 0 without a manager.
  static float MusicVolume();
  /// Sets the music source's volume; nothing without a manager.
  static void MusicVolume(float value);
  /// The effects source's volume; 0 without a manager.
  static float SoundVolume();
  /// Sets the effects source's volume; nothing without a manager.
  static void SoundVolume(float value);

  /// Plays `clip` once on the effects source at the effects volume.
  static void PlaySfx(const rt::AudioClipRef& clip);
  /// Plays `clip` once at the effects volume times `volume`, only while sound is on.
  static void PlaySfx(const rt::AudioClipRef& clip, float volume);
  /// Plays one clip picked at random, as the one-clip form; nothing for an empty list.
  static void PlaySfx(const std::vector<rt::AudioClipRef>& clips);
  /// Plays one clip picked at random, as the form with volume; nothing for an empty list.
  static void PlaySfx(const std::vector<rt::AudioClipRef>& clips, float volume);
  /// Makes `clip` the music and starts it from the beginning at the current music volume.
  static void PlayMusic(const rt::AudioClipRef& clip);
  /// Makes `clip` the music and starts it at `volume` while music is on, silent otherwise.
  static void PlayMusic(const rt::AudioClipRef& clip, float volume);
  /// Plays the click sound.
  static void Click();
  /// Hands the player's saved music and effects volumes (percent) to the runtime's audio,
  /// which hears every source at its own volume times them: the on/off toggles, which set the
  /// sources' volumes to 0, silence whatever the volumes say. Done on creation and when the
  /// settings panel's sliders move.
  static void ApplyPlayerVolumes();

  /// Mutes (true) or unmutes the music; it keeps running while muted.
  void PauseMusic(bool isPause);
  /// Plays the click sound (for binding to buttons).
  void ClickBut();
  /// The worker of every play: on the music source, `clip` becomes the music and starts
  /// over (volume unchanged); on another source it plays once at the effects volume.
  void PlaySound(const rt::AudioClipRef& clip, rt::AudioSource& audioOut);
  /// As above with a volume: the music source takes `volume` while music is on and 0
  /// otherwise; on another source the one-shot plays, only while sound is on, at the
  /// effects volume times `volume`.
  void PlaySound(const rt::AudioClipRef& clip, rt::AudioSource& audioOut, float volume);

  void OnCreate() override;
  void Start() override;
};
