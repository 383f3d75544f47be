/*
 * Checks the local advert service from loading to the final answer: what each configured outcome
 * reports, how the advert panel takes over the input and the time scale, and what happens when an
 * advert or the service is destroyed early. The tests use shortened times and step frames until
 * the service is ready, the panel opens or an answer arrives. Answers and events are expected on
 * the game thread in a later frame, so a test has to run frames after a Show before it looks at
 * the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/LocalAdScreen.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/RuntimeFixture.h"

namespace {

using Outcome = rt::LocalAdSettings::Outcome;
using Result = rt::VideoAdService::ShowResult;

// The waits in the tests are chosen to fit these times: a load ends well within a 1 second limit,
// skipping opens at 0.5 seconds and the video ends at 2. A change here means going through those
// waits as well.
rt::LocalAdSettings Quick(Outcome outcome) {
  rt::LocalAdSettings settings;
  settings.outcome = outcome;
  settings.loadSeconds = 0.2f;
  settings.retrySeconds = 1.0f;
  settings.interstitialCloseAfter = 1.0f;
  settings.rewardedLength = 2.0f;
  settings.rewardedSkipAfter = 0.5f;
  return settings;
}

class LocalAdServiceTest : public testing_support::RuntimeFixture {
 protected:
  void Use(Outcome outcome) {
    service = std::make_unique<rt::LocalAdService>(Quick(outcome));
    service->Initialize("game", true);
  }
  /// Frames until `done` holds, at most `seconds` of unscaled time.
  template <class Done>
  bool RunUntil(Done done, float seconds = 10.0f) {
    // The deadline uses unscaled time because an open advert sets the time scale to 0; scaled time
    // would stand still and the loop might never end.
    const float end = rt::Time::realtimeSinceStartup() + seconds;
    while (!done() && rt::Time::realtimeSinceStartup() < end) Frames(1);
    // Asked once more, so a condition that becomes true in the last frame still counts.
    return done();
  }
  /// Shows the rewarded placement and records every answer, with the thread it came on.
  void ShowRewarded() {
    // Asking is also what starts the load of this placement, so the polling both requests the
    // advert and waits for it.
    ASSERT_TRUE(RunUntil([&] { return service->IsReady("rewarded"); }, 1.0f));
    service->Show("rewarded", [this](Result result) {
      results.push_back(result);
      threads.push_back(std::this_thread::get_id());
    });
    EXPECT_TRUE(results.empty()) << "an answer comes in a later frame, never inside the call";
  }
  void Press(rt::Button& button) {
    const rt::Vector2 centre = button.gameObject().GetComponent<rt::RectTransform>()->screenRect().center();
    input.Click(centre);
    Frames(2);
  }

  std::unique_ptr<rt::LocalAdService> service;
  std::vector<Result> results;
  std::vector<std::thread::id> threads;
};

// One row of the outcome table: the service's settings, then what must be seen. The two rates
// default to always filled and never failing, so rows about the outcome alone leave them out.
struct Ending {
  Outcome outcome;
  bool ready;
  Result result;
  int shown;
  float fillRate = 1.0f;
  float failureRate = 0.0f;
};

class LocalAdEndingTest : public LocalAdServiceTest, public testing::WithParamInterface<Ending> {};

TEST_P(LocalAdEndingTest, ARewardedShowEndsInOneAnswerOnTheGameThread) {
  const Ending& want = GetParam();
  rt::LocalAdSettings settings = Quick(want.outcome);
  settings.fillRate = want.fillRate;
  settings.failureRate = want.failureRate;
  service = std::make_unique<rt::LocalAdService>(settings);
  service->Initialize("game", true);
  // Half a second is longer than the 0.2 second load, yet the placement is not ready, because
  // nobody has asked about it. The question below starts the load, and the second half second is
  // enough to finish it.
  Seconds(0.5f);
  EXPECT_EQ(service->IsReady("rewarded"), false) << "a placement first asked about starts loading then";
  Seconds(0.5f);
  EXPECT_EQ(service->IsReady("rewarded"), want.ready);
  // Called for placements that are not ready too: the caller must still get its one answer, a
  // failure.
  service->Show("rewarded", [this](Result result) {
    results.push_back(result);
    threads.push_back(std::this_thread::get_id());
  });
  // Longer than the 2 second video, so a second, unwanted answer would have time to arrive and
  // break the count of one.
  Seconds(4.0f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], want.result);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  EXPECT_EQ(service->shownCount(), want.shown);
  EXPECT_FALSE(service->isShowing());
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// The last two rows reach a failure through the rates although the outcome says Finish: a fill
// rate of 0 behaves like NoFill and never gets ready, while a failure rate of 1 behaves like Fail,
// ready but never shown.
INSTANTIATE_TEST_SUITE_P(Outcomes, LocalAdEndingTest,
                         testing::Values(Ending{Outcome::Finish, true, Result::Finished, 1},
                                         Ending{Outcome::Skip, true, Result::Skipped, 1},
                                         Ending{Outcome::Fail, true, Result::Failed, 0},
                                         Ending{Outcome::NoFill, false, Result::Failed, 0},
                                         Ending{Outcome::Finish, false, Result::Failed, 0, 0.0f, 0.0f},
                                         Ending{Outcome::Finish, true, Result::Failed, 0, 1.0f, 1.0f}));

TEST_F(LocalAdServiceTest, ThePanelCoversEverythingPausesTheGameAndGivesItsTimeScaleBack) {
  // A full-screen button of the game on a high canvas: no touch may reach it during the advert.
  rt::GameObject& game = Object("GameCanvas");
  game.AddComponent<rt::Canvas>().sortingOrder = 1000;
  game.AddComponent<rt::RectTransform>();
  rt::GameObject& cover = runtime->CreateObject("Cover", &game.transform());
  cover.AddComponent<rt::RectTransform>().FillParent();
  cover.AddComponent<rt::Image>();
  int gameClicks = 0;
  cover.AddComponent<rt::Button>().onClick.AddListener([&] { ++gameClicks; });

  Use(Outcome::Player);
  // A scale other than 1 is needed here: restoring the old value and simply setting 1 would
  // otherwise look the same.
  rt::Time::SetTimeScale(2.0f);
  ShowRewarded();
  Frames(2);
  rt::LocalAdScreen& screen = *service->screen();
  ASSERT_TRUE(screen.isOpen());
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  EXPECT_NE(screen.noticeText()->text.find("not a real advert"), std::string::npos);
  EXPECT_NE(screen.countdownText()->text.find("Video ends in 2"), std::string::npos) << screen.countdownText()->text;

  // Every point of the screen is the panel's.
  const auto& ui = *runtime->FindSystem<rt::UiSystem>();
  for (rt::Vector2 point : {rt::Vector2{1, 1}, rt::Vector2{640, 360}, rt::Vector2{1270, 710}}) {
    const rt::Graphic* top = ui.RaycastTarget(point);
    ASSERT_NE(top, nullptr);
    // Compares root canvases, not single graphics, so it does not matter which part of the panel
    // is on top at that point.
    EXPECT_EQ(rt::Canvas::RootOf(top->gameObject()), screen.gameObject().GetComponent<rt::Canvas>());
  }
  input.Click({5, 5});
  Frames(2);
  EXPECT_EQ(gameClicks, 0);

  // Skip is offered after its wait only; skipping ends the video unwatched.
  rt::Button& skip = *screen.actionButton();
  EXPECT_FALSE(skip.interactable);
  // A press during the wait must do nothing; the same press after 0.5 seconds closes the panel.
  Press(skip);
  EXPECT_TRUE(screen.isOpen());
  Seconds(0.5f);
  EXPECT_TRUE(skip.interactable);
  Press(skip);
  EXPECT_FALSE(screen.isOpen());
  EXPECT_EQ(rt::Time::timeScale(), 2.0f);
  // The scale is back as soon as the panel has closed, but the answer is delivered in a later
  // frame, so one more is run before it is read.
  Frames(1);
  EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(LocalAdServiceTest, AVideoWatchedToTheEndIsFinishedWhenClosed) {
  Use(Outcome::Player);
  ShowRewarded();
  ASSERT_TRUE(RunUntil([&] { return service->screen()->isOpen(); }, 1.0f));
  // Just past the 2 second length, so closing now counts as watched. The button is the one that
  // gives Skipped when pressed earlier.
  Seconds(2.1f);
  rt::LocalAdScreen& screen = *service->screen();
  EXPECT_TRUE(screen.isOpen()) << "the person closes it";
  Press(*screen.actionButton());
  Frames(1);
  EXPECT_EQ(results, std::vector<Result>{Result::Finished});
}

TEST_F(LocalAdServiceTest, TheTimeScaleSetByOthersStands) {
  struct Case {
    float before;
    float setDuringAdvert;  // below 0: nothing is set
    float after;
  };
  // A pause menu open under the advert stays paused; a scale set while it showed stands.
  for (Case c : {Case{0.0f, -1.0f, 0.0f}, Case{1.0f, 1.5f, 1.5f}, Case{2.0f, -1.0f, 2.0f}}) {
    Use(Outcome::Finish);
    rt::Time::SetTimeScale(c.before);
    ASSERT_TRUE(RunUntil([&] { return service->IsReady(); }, 1.0f));
    service->Show();
    ASSERT_TRUE(RunUntil([&] { return service->screen()->isOpen(); }, 1.0f));
    if (c.setDuringAdvert >= 0.0f) rt::Time::SetTimeScale(c.setDuringAdvert);
    // With the Finish outcome the advert closes by itself, so no button is pressed here.
    ASSERT_TRUE(RunUntil([&] { return !service->screen()->isOpen(); }, 2.0f));
    EXPECT_EQ(rt::Time::timeScale(), c.after) << "before " << c.before;
    service.reset();
  }
}

TEST_F(LocalAdServiceTest, AnInterstitialClosesOnlyAfterItsWait) {
  Use(Outcome::Player);
  ASSERT_TRUE(RunUntil([&] { return service->IsReady(); }, 1.0f));
  service->Show();
  ASSERT_TRUE(RunUntil([&] { return service->screen()->isOpen(); }, 1.0f));
  rt::LocalAdScreen& screen = *service->screen();
  EXPECT_EQ(screen.kind(), rt::LocalAdScreen::Kind::Interstitial);
  EXPECT_NE(screen.countdownText()->text.find("close the advert in 1"), std::string::npos) << screen.countdownText()->text;
  // Pressed while the 1 second wait still runs, so the panel has to stay. After the wait the same
  // press closes it.
  Press(*screen.actionButton());
  EXPECT_TRUE(screen.isOpen());
  Seconds(1.0f);
  Press(*screen.actionButton());
  EXPECT_FALSE(screen.isOpen());
  EXPECT_FALSE(service->IsReady()) << "a shown advert is spent; the next one loads";
  EXPECT_TRUE(RunUntil([&] { return service->IsReady(); }, 1.0f));
}

TEST_F(LocalAdServiceTest, MobileAdEventsArriveOnTheGameThreadInOrder) {
  Use(Outcome::Finish);
  std::unique_ptr<rt::RewardedAd> ad = service->CreateRewardedAd("unit");
  std::vector<std::string> heard;
  const std::thread::id game = std::this_thread::get_id();
  // The failure event is listened to as well, so an unexpected failure would appear in the list
  // and break the comparison.
  for (auto [event, name] : {std::pair{&ad->onLoaded, "loaded"}, std::pair{&ad->onOpening, "opening"},
                             std::pair{&ad->onUserEarnedReward, "earned"}, std::pair{&ad->onClosed, "closed"},
                             std::pair{&ad->onFailedToShow, "failed"}}) {
    // Copied into the lambda by name: clang 14 cannot capture a structured binding.
    event->Add([&heard, label = name, game] {
      // An event from another thread is recorded as "elsewhere", so one comparison of the list
      // checks both the order and the thread.
      heard.push_back(std::this_thread::get_id() == game ? label : "elsewhere");
    });
  }
  ad->Load();
  ASSERT_TRUE(RunUntil([&] { return ad->isLoaded(); }, 1.0f));
  ad->Show();
  // Right after Show the list must be unchanged: opening is reported in a later frame, not inside
  // the call.
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  Seconds(3.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
  EXPECT_FALSE(ad->isLoaded()) << "one load, one show";
}

TEST_F(LocalAdServiceTest, AnAdGoneBeforeItsAnswerHearsNothing) {
  Use(Outcome::Finish);
  int heard = 0;
  std::unique_ptr<rt::InterstitialAd> ad = service->CreateInterstitial("unit");
  ad->onLoaded.Add([&] { ++heard; });
  ad->Load();
  // The answer is decided and queued at the frame the load is due; the ad goes before it runs.
  ASSERT_TRUE(RunUntil([&] { return rt::MainThreadQueue::pendingCount() > 0; }, 1.0f));
  // The answer is already in the queue, so destroying the ad must also cancel what was queued for
  // it. The two frames after this give a forgotten one the chance to run.
  ad.reset();
  Frames(2);
  EXPECT_EQ(heard, 0);

  // The same for a service that goes with answers on their way.
  service->Show("rewarded", [&](Result) { ++heard; });
  // Destroyed before a frame has run, so the answer promised by Show cannot have been given yet
  // and must be dropped with the service.
  service.reset();
  Frames(2);
  EXPECT_EQ(heard, 0);
}

}  // namespace
