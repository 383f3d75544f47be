/*
 * Runs the lessons in order while the level plays and slows the game while one waits for the
 * player. Update first lets the gap run out and `ready` come true, then calls Show. From then on
 * it moves the pointer and checks `done` or the reading time until Complete advances `current`.
 * Once `current` reaches the number of lessons, Update returns at once.
 */
#include "game/ui/menus/TutorialGuide.h"

#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {

void SetActive(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

bool TutorialGuide::waiting() const {
  // over() is tested first because `current` is no valid index after the last lesson.
  return showing_ && !over() && static_cast<bool>(lessons[static_cast<size_t>(current)].done);
}

void TutorialGuide::Start() {
  current = 0;
  showing_ = false;
  gapLeft_ = 0.0f;
  Hide();
}

void TutorialGuide::Next() {
  if (!showing_ || waiting()) return;
  SoundManager::Click();
  Complete();
}

void TutorialGuide::Update() {
  if (over()) return;
  const GameManager* game = GameManager::Instance.Get();
  if (game == nullptr) return;
  if (game->State == GameManager::GameState::Success || game->State == GameManager::GameState::GameOver) {
    End();
    return;
  }
  // In any other state neither the gap nor the reading time runs down.
  if (game->State != GameManager::GameState::Playing) return;

  const Lesson& lesson = lessons[static_cast<size_t>(current)];
  if (!showing_) {
    if (gapLeft_ > 0.0f) {
      gapLeft_ -= rt::Time::deltaTime();
      return;
    }
    if (lesson.ready && !lesson.ready()) return;
    Show();
  }
  // Also runs in the frame of Show, so a new pointer is placed without delay.
  FollowPoint();
  if (lesson.done) {
    if (lesson.done()) {
      Complete();
      return;
    }
    // Slowed while it waits; a pause (0) stands. A speed the player asks for meanwhile gives
    // way too, and is the one the game goes back to.
    if (rt::Time::timeScale() > slowTimeScale) {
      // At the default slow speed, a game at 2 is stored as 2 and set to 0.25. The next frame
      // finds 0.25, which is not above the limit, so the stored 2 is kept.
      speedAfter_ = rt::Time::timeScale();
      rt::Time::SetTimeScale(slowTimeScale);
      slowed_ = true;
    }
    return;
  }
  readLeft_ -= rt::Time::deltaTime();
  if (readLeft_ <= 0.0f) Complete();
}

void TutorialGuide::Show() {
  showing_ = true;
  readLeft_ = readSeconds;
  const Lesson& lesson = lessons[static_cast<size_t>(current)];
  SetActive(Panel, true);
  SetActive(nextButton, !lesson.done);
  for (size_t k = 0; k < lessons.size(); ++k) SetActive(lessons[k].pointer, static_cast<int>(k) == current);
  if (tipTxt) tipTxt->SetKeyOrText(lesson.tip);
  if (counterTxt) counterTxt->text = std::to_string(current + 1) + "/" + std::to_string(lessons.size());
}

void TutorialGuide::Hide() {
  SetActive(Panel, false);
  for (const Lesson& lesson : lessons) SetActive(lesson.pointer, false);
}

void TutorialGuide::Complete() {
  // Back to speed, unless something else has set the clock (a pause, the level's end) meanwhile.
  if (slowed_ && rt::Time::timeScale() == slowTimeScale) rt::Time::SetTimeScale(speedAfter_);
  slowed_ = false;
  showing_ = false;
  Hide();
  ++current;
  gapLeft_ = gapSeconds;
}

void TutorialGuide::End() {
  // Complete comes first because it gives the game its speed back; only then does `current` jump
  // past the last lesson.
  if (showing_) Complete();
  Hide();
  current = static_cast<int>(lessons.size());
}

void TutorialGuide::FollowPoint() {
  const Lesson& lesson = lessons[static_cast<size_t>(current)];
  auto* rect = lesson.pointer ? lesson.pointer->GetComponent<rt::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  // A widget takes precedence over `pointAt`. Its edge is read on each call, so the pointer
  // follows when the widget moves.
  if (const rt::RectTransform* widget = lesson.pointAtWidget.Get()) {
    const rt::Rect at = widget->screenRect();
    rect->SetScreenPosition({at.center().x, lesson.pointFromBelow ? at.yMin() : at.yMax()});
    return;
  }
  const rt::Camera* camera = rt::Camera::main();
  const std::optional<rt::Vector3> point = lesson.pointAt ? lesson.pointAt() : std::nullopt;
  // Without a camera or a point, the pointer stays where it last stood.
  if (camera == nullptr || !point) return;
  rect->SetScreenPosition(camera->WorldToScreenPoint(*point).xy());
}
