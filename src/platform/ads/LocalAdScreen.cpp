/*
 * Builds and runs a full-screen advert panel whose single button and countdown both depend on the
 * unscaled seconds since it opened. Build must come first and leaves the panel hidden; Open resets
 * the clock, holds game time and shows it. Update then advances the clock each frame and either
 * redraws through Refresh or, when the settings ask for an automatic ending, calls the same Press
 * as a click. Press picks the ending, and Close hides the panel, releases game time and reports
 * that ending.
 */
#include "platform/ads/LocalAdScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rt {

namespace {

constexpr Color kBackdrop{0.05f, 0.05f, 0.07f, 1.0f};
constexpr Color kStripe{0.95f, 0.75f, 0.1f, 1.0f};
constexpr Color kTrack{0.25f, 0.25f, 0.3f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGrey{0.75f, 0.75f, 0.8f, 1.0f};
constexpr Color kButton{0.2f, 0.55f, 0.95f, 1.0f};

RectTransform& Widget(Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& object = Runtime::Current().CreateObject(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Text& Label(Transform& parent, const std::string& name, const std::string& key, int size, Vector2 position,
            Vector2 box, Color color) {
  auto& label = Widget(parent, name, position, box).gameObject().AddComponent<Text>();
  if (!key.empty()) label.SetKey(key);
  label.fontSize = size;
  label.bold = true;
  label.color = color;
  label.alignment = Text::Anchor::MiddleCenter;
  // Words that run long in a language shrink, down to the smallest size of the game's type.
  label.bestFit = true;
  label.maxFontSize = size;
  // Keeps the lower limit from passing the upper one: size 40 may shrink to 24, while a size of 20
  // would stay at 20.
  label.minFontSize = std::min(size, 24);
  label.raycastTarget = false;
  return label;
}

Image& Block(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
  auto& image = Widget(parent, name, position, size).gameObject().AddComponent<Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Whole seconds still to wait, rounded up: a countdown never reads 0 while it still runs.
int SecondsLeft(float total, float elapsed) { return static_cast<int>(std::ceil(std::max(0.0f, total - elapsed))); }

}  // namespace

void LocalAdScreen::Build() {
  GameObject& root = gameObject();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<RectTransform>();

  GameObject& panel = Runtime::Current().CreateObject("Panel", &root.transform());
  panel.AddComponent<RectTransform>().FillParent();
  // The backdrop takes every touch that misses the button, so nothing under the advert reacts.
  auto& back = panel.AddComponent<Image>();
  back.color = kBackdrop;
  back.raycastTarget = true;
  Transform& at = panel.transform();

  // The stripes run the whole width of any screen, at the top and bottom of the layout.
  for (auto [name, y] : {std::pair{"StripeTop", 330.0f}, std::pair{"StripeBottom", -330.0f}}) {
    RectTransform& stripe = *Block(at, name, {0, y}, {0, 16}, kStripe).gameObject().GetComponent<RectTransform>();
    stripe.anchorMin = {0.0f, 0.5f};
    stripe.anchorMax = {1.0f, 0.5f};
  }
  Label(at, "Badge", "advert.badge", 60, {0, 240}, {1100, 90}, kStripe);
  // Built without a key because the title depends on the kind of advert; Open sets it.
  title_ = &Label(at, "Title", "", 36, {0, 150}, {1100, 60}, kWhite);
  notice_ = &Label(at, "Notice", "advert.notice", 28,
                   {0, 84}, {1200, 44}, kGrey);
  Label(at, "Notice2", "advert.notice2", 28, {0, 40}, {1200, 44}, kGrey);
  countdown_ = &Label(at, "Countdown", "", 40, {0, -40}, {1100, 64}, kWhite);
  Block(at, "BarTrack", {0, -110}, {800, 24}, kTrack);
  Image& bar = Block(at, "Bar", {0, -110}, {800, 24}, kStripe);
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.SetFillAmount(0.0f);
  bar_ = &bar;

  RectTransform& rect = Widget(at, "Action", {0, -220}, {320, 100});
  auto& face = rect.gameObject().AddComponent<Image>();
  face.color = kButton;
  auto& button = rect.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  // The handle, tested on each click, keeps a click from reaching a screen that is already
  // destroyed.
  button.onClick.AddListener([self = Handle<LocalAdScreen>(this)] {
    if (self) self->Press();
  });
  action_ = &button;
  caption_ = &Label(rect.transform(), "Caption", "advert.close", 40, {0, 0}, {320, 100}, kWhite);

  // The panel's active flag is also the open state that isOpen reads, so the panel must start
  // inactive or Open would refuse the first advert.
  panel.SetActive(false);
  panel_ = &panel;
  Runtime::Current().DontDestroyOnLoad(root);
}

void LocalAdScreen::Open(Kind kind, const LocalAdSettings& settings) {
  if (isOpen() || !panel_) return;
  kind_ = kind;
  settings_ = settings;
  elapsed_ = 0.0f;
  // Hold and Release must stay paired; the flag records that one hold is outstanding, so Close or
  // OnDestroy gives back exactly one.
  if (!holding_) Time::Hold();
  holding_ = true;
  if (title_) title_->SetKey(kind == Kind::Interstitial ? "advert.interstitial" : "advert.rewarded");
  panel_->SetActive(true);
  // Draws the first state at once, so the panel doesn't appear with the text and bar of the advert
  // before it.
  Refresh();
}

bool LocalAdScreen::isOpen() const { return panel_ && panel_->activeSelf(); }

float LocalAdScreen::actionAfter() const {
  return kind_ == Kind::Interstitial ? settings_.interstitialCloseAfter : settings_.rewardedSkipAfter;
}

void LocalAdScreen::Press() {
  // The time is tested here as well as through the button's interactable flag, because Update and
  // outside callers reach Press without the button.
  if (!isOpen() || elapsed_ < actionAfter()) return;
  // With a length of 15 and a skip time of 5, a press at 3 seconds does nothing, one at 7 ends as
  // Skipped and one at 15 or later as WatchedToEnd.
  if (kind_ == Kind::Interstitial) Close(Ending::Closed);
  else Close(elapsed_ >= settings_.rewardedLength ? Ending::WatchedToEnd : Ending::Skipped);
}

void LocalAdScreen::Close(Ending ending) {
  if (!isOpen()) return;
  panel_->SetActive(false);
  if (holding_) Time::Release();
  holding_ = false;
  // Runs last, when the panel is hidden and game time released, so a callback that calls Open
  // again isn't turned away by the isOpen test.
  if (onEnded) onEnded(ending);
}

void LocalAdScreen::OnDestroy() {
  // Gone with an advert open (the run ends): the game's clock is not left held.
  if (holding_) Time::Release();
  holding_ = false;
}

void LocalAdScreen::Update() {
  if (isOpen()) {
    // Scaled time is held while the panel is open, so only unscaled time can move the countdown.
    elapsed_ += Time::unscaledDeltaTime();
    using Outcome = LocalAdSettings::Outcome;
    const bool mayLeave = elapsed_ >= actionAfter();
    // Skip leaves at the first moment the button works, whereas Finish also waits for a rewarded
    // video's full length. With any other outcome the panel stays until the button is pressed.
    if (settings_.outcome == Outcome::Skip && mayLeave) {
      Press();
    } else if (settings_.outcome == Outcome::Finish && mayLeave &&
               (kind_ == Kind::Interstitial || elapsed_ >= settings_.rewardedLength)) {
      Press();
    } else {
      Refresh();
    }
  }
  // After the panel's own step: a callback may open the next advert.
  if (onTick) onTick();
}

void LocalAdScreen::Refresh() {
  if (!isOpen()) return;
  const bool mayLeave = elapsed_ >= actionAfter();
  TextKey line;
  // Starts full so that a wait or length of 0 shows a complete bar and the divisions below are
  // never by zero.
  float progress = 1.0f;
  // With 5 seconds to wait and 1.2 elapsed, 3.8 remain and the text says 4.
  const std::string actionIn = std::to_string(SecondsLeft(actionAfter(), elapsed_));
  if (kind_ == Kind::Interstitial) {
    line = mayLeave ? TextKey{"advert.close_now"} : TextKey{"advert.close_in", {actionIn}};
    if (actionAfter() > 0.0f) progress = std::min(1.0f, elapsed_ / actionAfter());
    if (caption_) caption_->SetKey("advert.close");
  } else {
    const bool ended = elapsed_ >= settings_.rewardedLength;
    const std::string endsIn = std::to_string(SecondsLeft(settings_.rewardedLength, elapsed_));
    // The end is tested first, since by then the skip time has normally passed too and the skip
    // line would otherwise win.
    line = ended      ? TextKey{"advert.watched"}
           : mayLeave ? TextKey{"advert.ends_skip_now", {endsIn}}
                      : TextKey{"advert.ends_skip_in", {endsIn, actionIn}};
    if (settings_.rewardedLength > 0.0f) progress = std::min(1.0f, elapsed_ / settings_.rewardedLength);
    if (caption_) caption_->SetKey(ended ? "advert.close" : "advert.skip");
  }
  if (countdown_) countdown_->SetKey(std::move(line));
  if (bar_) bar_->SetFillAmount(progress);
  if (action_) action_->interactable = mayLeave;
}

}  // namespace rt
