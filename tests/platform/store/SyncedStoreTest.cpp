#include "platform/store/SyncedStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"
#include "platform/store/StoreTransaction.h"

namespace {

std::unique_ptr<rt::MemoryStore> Inner(bool standsInForFile = false) {
  return std::make_unique<rt::MemoryStore>(rt::MemoryStore::Values{{"Coins", 5}}, standsInForFile);
}

// Whoever copies the file must hear of every call that may have touched it, once, and of
// nothing that only read it.
TEST(SyncedStoreTest, NotesEveryChangeOnceAndNoRead) {
  const std::function<void(rt::Store&)> changes[] = {
      [](rt::Store& s) { s.SetInt("Coins", 6); },      [](rt::Store& s) { s.SetFloat("Speed", 2.0f); },
      [](rt::Store& s) { s.SetString("Name", "a"); },  [](rt::Store& s) { s.DeleteKey("Coins"); },
      [](rt::Store& s) { s.DeleteAll(); },             [](rt::Store& s) { s.KeepBackup(); },
  };
  for (const auto& change : changes) {
    rt::SyncedStore store(Inner());
    EXPECT_TRUE(store.TakeChanged()) << "the file as it was found is copied once too";
    EXPECT_FALSE(store.TakeChanged());
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_FALSE(store.TakeChanged()) << "a read is no change";
    change(store);
    EXPECT_TRUE(store.TakeChanged());
    EXPECT_FALSE(store.TakeChanged()) << "told once";
  }
}

// A group of writes is copied whole: nothing is asked for while it is open, and an undone
// group leaves the values as they were.
TEST(SyncedStoreTest, AGroupIsNotedWhenItEndsAndAnUndoneOneLeavesTheValues) {
  rt::SyncedStore store(Inner());
  store.TakeChanged();
  {
    rt::StoreTransaction purchase(store);
    store.SetInt("Coins", 1);
    store.SetInt("Wall", 2);
    EXPECT_FALSE(store.TakeChanged()) << "half a purchase";
    EXPECT_TRUE(purchase.Commit());
  }
  EXPECT_TRUE(store.TakeChanged());
  EXPECT_EQ(store.GetInt("Wall"), 2);
  {
    rt::StoreTransaction undone(store);
    store.SetInt("Coins", 100);
  }
  EXPECT_EQ(store.GetInt("Coins"), 1);
  EXPECT_TRUE(store.TakeChanged());
}

// A store that writes its file later (at the end of a frame) is copied when the file was
// written, whatever was called before.
TEST(SyncedStoreTest, WithAWriteCountTheFileIsCopiedWhenItWasWritten) {
  int64_t writes = 0;
  rt::SyncedStore store(Inner(), [&] { return writes; });
  EXPECT_TRUE(store.TakeChanged());
  store.SetInt("Coins", 9);
  EXPECT_FALSE(store.TakeChanged()) << "handed over, not written yet";
  ++writes;
  EXPECT_TRUE(store.TakeChanged());
  EXPECT_FALSE(store.TakeChanged());
  EXPECT_EQ(store.GetInt("Coins"), 9);
}

TEST(SyncedStoreTest, AFailedCopyOrAStandInFileShowsAsSaveFailing) {
  rt::SyncedStore store(Inner());
  EXPECT_FALSE(store.SaveFailing());
  store.SetCopyFailing(true);
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_EQ(store.GetInt("Coins"), 5) << "the values stay readable";
  store.SetCopyFailing(false);
  EXPECT_FALSE(store.SaveFailing());

  rt::SyncedStore standIn(Inner(/*standsInForFile=*/true));
  EXPECT_TRUE(standIn.SaveFailing());
}

}  // namespace
