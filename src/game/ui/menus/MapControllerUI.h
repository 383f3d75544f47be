#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The level map: a strip of world pages moved sideways, one page shown at a time. The page
/// shown is one index, `currentPos`, always within the pages; the strip's position and the
/// "n/m" label are derived from it, so the label, the strip and the page buttons can never
/// disagree (no "4/3").
class MapControllerUI : public rt::Behaviour {
 public:
  MapControllerUI() { ticks_ = false; }

  /// The strip holding every world page.
  rt::Handle<rt::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  /// Width of one page in interface units.
  float step = 720.0f;
  /// The strip's x position: 0 on the first page, -step x (howManyBlocks - 1) on the last.
  float newPosX = 0.0f;
  rt::Handle<rt::Text> worldTxt;
  /// Index of the page shown, from 0.
  int currentPos = 0;
  rt::AudioClipRef music;
  /// False while a page change runs.
  bool allowPressButton = true;
  /// The page buttons; each is shown only where it leads somewhere (no previous page on the
  /// first, no next page on the last). Optional.
  rt::Handle<rt::GameObject> preButton;
  rt::Handle<rt::GameObject> nextButton;

  /// Next and previous page, behind a short black fade; ignored during a change and at the
  /// last (first) page, where only the click plays.
  void Next();
  void Pre();
  /// LevelPass += 1000 and the scene again.
  void UnlockAllLevels();
  /// Moves world - 1 pages on from the page shown (clamped to the pages); called by the
  /// next-to-play level's button so the map opens on its world.
  void SetCurrentWorld(int world);
  /// worldTxt = "page/pages".
  void SetWorldNumber();
  /// Puts the strip at newPosX, keeping its y.
  void SetMapPosition();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Shows page `page` (clamped) from now on: currentPos and newPosX together.
  void SelectPage(int page);
  /// Shows the page buttons that lead somewhere from the page shown.
  void ShowPageButtons();
  rt::Routine ChangePage(int delta);
};
