/*
 * Checks a pool that instantiates objects ahead of time and hands them out in turn. Each template
 * has a list of instances and a cursor, both keyed by the template's instance ID; a request
 * returns the instance at the cursor and moves on, whether or not that instance is in use. The two
 * preload lists must be filled before the pool's first frame, which does the instantiating. The
 * static calls then reach the pool without a reference to it. Log lines are counted exactly, so an
 * extra message fails a test as much as a missing one.
 */
#include <optional>
#include <string>
#include <vector>

#include "game/level/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

// Records where its object stood when it was first activated.
class EnablePosition : public rt::Component {
 public:
  EnablePosition() { ticks_ = false; }
  void OnEnable() override {
    // Keeps the first position only; later activations by the pool must not overwrite it.
    if (!enabledAt) enabledAt = transform().position();
  }
  // Empty as long as the object has never been enabled.
  std::optional<rt::Vector3> enabledAt;
};

class SpawnSystemHelperTest : public testing_support::RuntimeFixture {
 protected:
  const rt::Template& Template(const std::string& name) {
    return runtime->templates().Register(name, [](rt::GameObject&) {});
  }
  // A pool with these lists, preloaded by running its first frame.
  SpawnSystemHelper& Pool(std::vector<const rt::Template*> templates, std::vector<int> counts) {
    SpawnSystemHelper& pool = Object("Pool").AddComponent<SpawnSystemHelper>();
    // Assigned after the component is added but before its first frame, which reads them. The two
    // lists match by index, and the counts may be the shorter one.
    pool.objectsToPreload = std::move(templates);
    pool.objectsToPreloadTimes = std::move(counts);
    // Nothing may count as loaded before the frame has run, not even as a leftover from an earlier
    // test's pool.
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
    Frames(1);
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    return pool;
  }
  static std::vector<rt::GameObject*> Take(const rt::Template& t, int n, bool activate) {
    std::vector<rt::GameObject*> out;
    // Asking for more than the pool holds gives repeated pointers, which is how the tests see the
    // cycle close.
    for (int i = 0; i < n; ++i) out.push_back(SpawnSystemHelper::GetNextObject(&t, activate).Get());
    return out;
  }
  static std::string NotPreloaded(const rt::Template& t) {
    return "[SpawnSystemHelper.GetNextPoolObject()] Object hasn't been preloaded: " + t.name() +
           " (ID:" + std::to_string(t.GetInstanceID()) + ")";
  }
};

TEST_F(SpawnSystemHelperTest, HandsOutItsInstancesInAFixedCycleWhateverTheyAreDoing) {
  const rt::Template& spark = runtime->templates().Register("Spark", [](rt::GameObject& o) {
    // The template's own position differs from the parking place (0, 100), so an instance enabled
    // first and moved afterwards would have recorded (7, 3).
    o.transform().SetPosition({7.0f, 3.0f, 0.0f});
    o.AddComponent<EnablePosition>();
  });
  SpawnSystemHelper& pool = Pool({&spark}, {3});
  const auto& made = pool.instantiatedObjects.at(spark.GetInstanceID());
  ASSERT_EQ(made.size(), 3u);
  for (const auto& o : made) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), rt::Vector3(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(o->transform().parent(), nullptr);
    const std::optional<rt::Vector3> enabledAt = o->GetComponent<EnablePosition>()->enabledAt;
    ASSERT_TRUE(enabledAt.has_value());
    EXPECT_EQ(*enabledAt, rt::Vector3(0.0f, 100.0f, 0.0f)) << "instantiated at the parking place, not moved there";
  }

  // Four requests on three instances give 0, 1, 2, 0 and leave the cursor at 1.
  std::vector<rt::GameObject*> taken = Take(spark, 4, false);
  EXPECT_EQ(taken, (std::vector<rt::GameObject*>{made[0].Get(), made[1].Get(), made[2].Get(), made[0].Get()}));
  EXPECT_FALSE(taken[0]->activeSelf()) << "not activated when not asked";

  rt::GameObject* active = SpawnSystemHelper::GetNextObject(&spark, true).Get();
  EXPECT_EQ(active, made[1].Get());
  EXPECT_TRUE(active->activeSelf());
  // These two take instances 2 and 0, which brings the cursor round to 1 again, the instance still
  // active.
  Take(spark, 2, false);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(&spark, true).Get(), active) << "in use, and handed out all the same";
  EXPECT_EQ(rt::Log::Lines().size(), 0u);
}

TEST_F(SpawnSystemHelperTest, ATemplateListedTwiceMakesOneCycleOfBothCounts) {
  const rt::Template& spark = Template("Spark");
  SpawnSystemHelper& pool = Pool({&spark, &spark}, {2, 3});
  const auto& made = pool.instantiatedObjects.at(spark.GetInstanceID());
  // The second listing appends its 3 to the first 2 instead of replacing them, and the sixth
  // request wraps round to the first.
  ASSERT_EQ(made.size(), 5u);
  std::vector<rt::GameObject*> taken = Take(spark, 6, false);
  EXPECT_EQ(taken.front(), taken.back());
  EXPECT_EQ(taken[4], made[4].Get());
}

TEST_F(SpawnSystemHelperTest, CountZeroRegistersTheTemplateAndRequestsGetNothingWithoutAMessage) {
  const rt::Template& empty = Template("Empty");
  SpawnSystemHelper& pool = Pool({&empty}, {0});
  // The entry exists with an empty list. That is what sets a count of zero, where a request
  // quietly gives an empty handle, apart from a template never preloaded, where it logs an error.
  EXPECT_EQ(pool.instantiatedObjects.count(empty.GetInstanceID()), 1u);
  EXPECT_EQ(pool.poolCursors.at(empty.GetInstanceID()), 0);
  EXPECT_FALSE(SpawnSystemHelper::GetNextObject(&empty, true));
  EXPECT_EQ(rt::Log::Lines().size(), 0u);
}

TEST_F(SpawnSystemHelperTest, MessagesOfTheFaultyRequests) {
  const rt::Template& spark = Template("Spark");
  const rt::Template& never = Template("Never");
  const rt::Template& uncounted = Template("Uncounted");
  const rt::Template& alsoUncounted = Template("AlsoUncounted");
  // Three templates with one count: Spark gets the 2, and the others have no count at their index,
  // so each is skipped with its own warning.
  Pool({&spark, &uncounted, &alsoUncounted}, {2});
  auto id = [](const rt::Template& t) { return std::to_string(t.GetInstanceID()); };
  EXPECT_EQ(rt::Log::Lines().size(), 2u);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "SpawnSystemHelper: no preload count for Uncounted (ID:" +
                                                      id(uncounted) + "); it is not preloaded"),
            1);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning, "SpawnSystemHelper: no preload count for AlsoUncounted (ID:" +
                                                      id(alsoUncounted) + "); it is not preloaded"),
            1);
  // Cleared so that the totals below cover the requests alone.
  rt::Log::Clear();

  EXPECT_FALSE(SpawnSystemHelper::GetNextObject(&never, true));
  EXPECT_FALSE(SpawnSystemHelper::GetNextObject(&uncounted, true));
  // The error does not depend on whether activation was asked for.
  EXPECT_FALSE(SpawnSystemHelper::GetNextObject(&never, false));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, NotPreloaded(never)), 2) << "one error per request";
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, NotPreloaded(uncounted)), 1);
  EXPECT_EQ(rt::Log::Lines().size(), 3u);
  rt::Log::Clear();

  // Unloading an unknown template is a warning, where requesting one is an error.
  SpawnSystemHelper::UnloadObjects(&never);
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning,
                           "[SpawnSystemHelper.removeObjectsFromPool()] There aren't any preloaded object for: Never "
                           "(ID:" +
                               id(never) + ")"),
            1);
  // The warning comes as soon as the second component is added, as no frame runs before the check.
  Object("SecondPool").AddComponent<SpawnSystemHelper>();
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Warning,
                           "SpawnSystemHelper: There should only be one instance of SpawnSystemHelper per Scene!"),
            1);
  EXPECT_EQ(rt::Log::Lines().size(), 2u);
}

TEST_F(SpawnSystemHelperTest, UnloadDestroysEveryInstanceAndForgetsTheTemplate) {
  const rt::Template& spark = Template("Spark");
  SpawnSystemHelper& pool = Pool({&spark}, {3});
  // A copy, because unloading erases the pool's entry and a reference into it would dangle.
  std::vector<rt::Handle<rt::GameObject>> made = pool.instantiatedObjects.at(spark.GetInstanceID());
  SpawnSystemHelper::UnloadObjects(&spark);
  // Holds right after the call, without waiting for a frame.
  for (const auto& o : made) EXPECT_FALSE(o.Exists());
  EXPECT_EQ(pool.instantiatedObjects.count(spark.GetInstanceID()), 0u);
  EXPECT_EQ(pool.poolCursors.count(spark.GetInstanceID()), 0u);
  // After unloading, the template is treated like one that was never preloaded, error included.
  EXPECT_FALSE(SpawnSystemHelper::GetNextObject(&spark, true));
  EXPECT_EQ(rt::Log::Count(rt::LogLevel::Error, NotPreloaded(spark)), 1);
}

TEST_F(SpawnSystemHelperTest, AnInstanceDestroyedElsewhereKeepsItsTurnAndIsNotActivated) {
  const rt::Template& spark = Template("Spark");
  SpawnSystemHelper& pool = Pool({&spark}, {2});
  rt::Handle<rt::GameObject> first = pool.instantiatedObjects.at(spark.GetInstanceID())[0];
  // Destroyed behind the pool's back, so its handle stays in the list and still takes its turn.
  runtime->Destroy(*first);
  rt::Handle<rt::GameObject> handedOut = SpawnSystemHelper::GetNextObject(&spark, true);
  // Raw gives the stored address even though the object is gone, so it shows which entry was
  // handed out. Callers must therefore check the handle before using it.
  EXPECT_EQ(handedOut.Raw(), first.Raw());
  EXPECT_FALSE(handedOut.Exists());
  // The cursor moved past the dead entry, so this request gets the second, living instance.
  EXPECT_TRUE(SpawnSystemHelper::GetNextObject(&spark, true)->activeSelf());
}

}  // namespace
