#pragma once

#include "game/archers/NumberArrow.h"
#include "game/combat/WEAPON_EFFECT.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The level's boost panel: the stock of the three boost items (double, poison and freeze
/// arrows), the buttons that start them, their timers, and the two values every archer
/// reads at each shot (currentNumberOfArrows, currentEffect). Poison and freeze exclude each
/// other; double arrow runs alone or beside either.
///
/// Keep this component on an object that stays active for the whole level (not under the
/// HUD): pause and the level's end deactivate the HUD, and deactivation would end the boost
/// timers, leaving a boost running for good. Its widgets may live under the HUD.
class BoostItemUI : public rt::Behaviour {
 public:
  /// The panel of the current level; set on creation. Test it before use.
  static inline rt::Handle<BoostItemUI> Instance;

  /// The effect every archer arrow carries now: POISON or FREEZE while that boost runs.
  WEAPON_EFFECT currentEffect = WEAPON_EFFECT::NONE;
  /// Double while the double-arrow boost runs.
  NumberArrow currentNumberOfArrows = NumberArrow::Single;
  /// The panel; bool "show".
  rt::Handle<rt::Animator> boostItemAnim;
  /// The button that opens the panel; bool "on".
  rt::Handle<rt::Animator> boostButtonAnim;
  /// Seconds after opening or the last start before the panel closes.
  float boostItemautoHide = 3.0f;
  /// Shown while any boost runs.
  rt::Handle<rt::GameObject> activeIcons;

  // Double arrow.
  rt::Handle<rt::Text> DA_remainTxt;
  rt::Handle<rt::Button> DA_Button;
  rt::Handle<rt::GameObject> DA_Icon;
  rt::Handle<rt::Text> DA_timerTxt;
  int DA_Time = 25;
  float DA_TimeCounter = 0.0f;
  // Poison arrow.
  rt::Handle<rt::Text> PA_remainTxt;
  rt::Handle<rt::Button> PA_Button;
  rt::Handle<rt::GameObject> PA_Icon;
  rt::Handle<rt::Text> PA_timerTxt;
  int PA_Time = 30;
  float PA_TimeCounter = 0.0f;
  // Freeze arrow.
  rt::Handle<rt::Text> FA_remainTxt;
  rt::Handle<rt::Button> FA_Button;
  rt::Handle<rt::GameObject> FA_Icon;
  rt::Handle<rt::Text> FA_timerTxt;
  int FA_Time = 30;
  float FA_TimeCounter = 0.0f;

  /// Start a boost. Each one starts only while the level is playing (state Playing, time
  /// not stopped), the boost is idle (poison and freeze: neither runs) and its stock is
  /// above 0, whatever the button's state, so a stale or scripted press never pays for
  /// nothing and the stock never goes below 0.
  void ActiveDoubleArror();
  void ActivePoisonArrow();
  void ActiveFrezzeArrow();
  /// Opens the panel, or closes it when it is open.
  void BoostItem();
  /// Closes the panel (a pending auto-hide still runs).
  void HideBoostPanel();
  /// (Re)starts the wait after which the panel closes.
  void RunTimerAutoHideBoostPanel();

  /// Whether each boost's timer runs.
  bool isDoubleArrowRunning() const { return doubleRunning_; }
  bool isPoisonArrowRunning() const { return poisonRunning_; }
  bool isFrezzeArrowRunning() const { return freezeRunning_; }

  void OnCreate() override;
  /// Shows the stock and locks the buttons of empty items; hides the running markers.
  void Start() override;
  /// Shows activeIcons while any running marker is shown.
  void Update() override;

 private:
  enum class Kind { Double, Poison, Freeze };
  bool CanStart(Kind kind) const;
  void Begin(Kind kind);
  void RefreshButtons();
  rt::Routine TimerCo(Kind kind);
  rt::Routine BoostItemHideCo(float delay);

  bool doubleRunning_ = false;
  bool poisonRunning_ = false;
  bool freezeRunning_ = false;
  rt::RoutineHandle autoHide_;
};
