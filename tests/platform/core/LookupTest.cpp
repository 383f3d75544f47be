/*
 * Checks how components and objects are found: by walking up or down a hierarchy, by searching the
 * whole scene, and through a class's own instance list. The small component types carry an id, so
 * a test can tell which instance a search returned and in what order. The searches leave out
 * inactive objects unless passed true, and destroyed ones either way, whereas the instance list
 * keeps both until release.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

// Derives from no rt type, so a search for it has to match components through a second, unrelated
// base.
struct Mark {
  virtual ~Mark() = default;
};
class Marker : public rt::Behaviour, public Mark {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};

class Listed : public rt::Behaviour, public Mark, public rt::InstanceList<Listed> {
 public:
  explicit Listed(int id = 0) : id(id) {}
  int id;
};
// Inherits its list from Listed, so its instances join that one and have none of their own.
class ListedKind : public Listed {
 public:
  explicit ListedKind(int id) : Listed(id) {}
};

class LookupTest : public testing_support::RuntimeFixture {};

TEST_F(LookupTest, ChildrenSearchSkipsInactiveObjectsUnlessAsked) {
  rt::GameObject& root = Object("root");
  rt::GameObject& child = runtime->CreateObject("child", &root.transform());
  rt::GameObject& grandchild = runtime->CreateObject("grandchild", &child.transform());
  grandchild.AddComponent<Marker>(1);
  runtime->CreateObject("second", &root.transform()).AddComponent<Marker>(2);
  child.SetActive(false);

  ASSERT_NE(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 2);
  // The walk goes depth first: the grandchild under the first child (1) comes before the root's
  // second child (2), though it lies deeper.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 1);
  EXPECT_EQ(root.GetComponentsInChildren<Mark>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Mark>(true).size(), 2u);
  EXPECT_EQ(grandchild.GetComponentInChildren<Marker>(), nullptr) << "inactive through its parent";
  EXPECT_NE(grandchild.GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(root.FindChild("grandchild"), &grandchild);
  EXPECT_EQ(grandchild.GetComponentInParent<rt::Transform>(), &grandchild.transform());
  // The upward search starts at the object itself, and its being inactive does not hide its own
  // Marker.
  EXPECT_EQ(grandchild.GetComponent<Marker>()->GetComponentInParent<Marker>()->id, 1);
}

TEST_F(LookupTest, SceneSearchFindsActiveObjectsOrAllButNeverDestroyedOnes) {
  rt::GameObject& active = Object("active");
  active.AddComponent<Marker>(1);
  rt::GameObject& off = Object("off");
  off.AddComponent<Marker>(2);
  off.SetActive(false);
  rt::GameObject& parentOff = Object("parent off");
  runtime->CreateObject("under", &parentOff.transform()).AddComponent<Marker>(3);
  parentOff.SetActive(false);
  rt::GameObject& gone = Object("gone");
  gone.AddComponent<Marker>(4);
  // No frame runs after this, so the searches below must skip an object that is destroyed but not
  // yet released.
  runtime->Destroy(gone);

  auto ids = [](const std::vector<Marker*>& found) {
    std::vector<int> out;
    for (Marker* m : found) out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(ids(runtime->FindObjectsOfType<Marker>()), std::vector<int>{1});
  EXPECT_EQ(ids(runtime->FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rt::FindObjectsOfType<Mark>(true).size(), 3u);
  EXPECT_EQ(runtime->FindObject("off"), nullptr);
  EXPECT_EQ(runtime->FindObject("gone"), nullptr);

  active.SetActive(false);
  EXPECT_EQ(rt::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(rt::FindObjectOfType<Marker>(true)->id, 1);
}

// A class's own list holds every instance, of derived classes too, in the order they were
// made, from their making to their release: a destroyed one is listed (not alive) until the
// end of its frame; those of a destroyed object and of an unloaded runtime leave with them.
TEST_F(LookupTest, AnInstanceListHoldsEachInstanceFromItsMakingToItsRelease) {
  auto listed = [] {
    std::vector<std::pair<int, bool>> out;
    // False once either the component or its object is destroyed, so both kinds of Destroy below
    // show up.
    Listed::ForEach([&](const Listed& l) { out.emplace_back(l.id, l.IsAlive() && l.gameObject().IsAlive()); });
    return out;
  };
  rt::GameObject& first = Object("first");
  first.AddComponent<Listed>(1);
  rt::GameObject& second = Object("second");
  second.AddComponent<ListedKind>(2);
  first.AddComponent<Listed>(3);
  Object("off").AddComponent<Listed>(4).gameObject().SetActive(false);
  EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, true}}));

  runtime->Destroy(second);
  // Takes the first of the two Listed on this object, so 1 goes and 3 stays alive.
  runtime->Destroy(*first.GetComponent<Listed>());
  EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, true}, {4, true}}));
  runtime->RunFrame(1.0f / 60.0f);
  EXPECT_EQ(listed(), (std::vector<std::pair<int, bool>>{{3, true}, {4, true}}));
  // Releases 3 and 4; the count can still be read because it needs no runtime.
  runtime.reset();
  EXPECT_EQ(Listed::count(), 0u);
}

}  // namespace
