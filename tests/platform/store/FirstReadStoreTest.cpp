/*
 * Checks a store that passes calls to an inner one and reports the values it finds there to a
 * callback. The test goes through repeated reads, absent keys, writes, a transaction and an erase,
 * then compares the gathered reports, order included, with the four expected.
 */
#include "platform/store/FirstReadStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/StoreTransaction.h"

namespace {

// Sets key and type and leaves the value members at their defaults, since the comparison covers
// the whole record; the caller fills in the one that fits the type.
rt::SavedValue Value(const std::string& key, rt::SavedValue::Type type) {
  rt::SavedValue v;
  v.key = key;
  v.type = type;
  return v;
}

// What a replay needs is what the run found before it changed anything: each key once, at
// its first read, and nothing for keys the run wrote, erased or found absent.
TEST(FirstReadStoreTest, ReportsEachValueTheRunFoundBeforeItChangedIt) {
  // The length keeps the zero byte in; without it the string would end after "a".
  const std::string bytes("a\0\xff", 3);
  rt::MemoryStore inner({{"Coins", 5}, {"Speed", 1.5f}, {"Name", bytes}, {"Level", 4}, {"Gone", 1}}, false);
  std::vector<rt::SavedValue> seen;
  rt::FirstReadStore store(inner, [&](const rt::SavedValue& v) { seen.push_back(v); });

  EXPECT_EQ(store.GetInt("Coins"), 5);
  EXPECT_EQ(store.GetInt("Coins"), 5);
  EXPECT_EQ(store.GetInt("Missing", 3), 3);
  // Written before it was read, so its old value 4 must not be reported.
  EXPECT_TRUE(store.SetInt("Level", 2));
  EXPECT_EQ(store.GetInt("Level"), 2);
  // Asking whether a key exists reports it as present without a value; the read that follows still
  // reports the value, so Speed appears twice.
  EXPECT_TRUE(store.HasKey("Speed"));
  EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(store.GetString("Name"), bytes);
  {
    rt::StoreTransaction tx(store);
    // Coins was reported as 5 already, and this later write does not alter that report.
    EXPECT_TRUE(store.SetInt("Coins", 9));
    EXPECT_TRUE(tx.Commit());
  }
  EXPECT_EQ(inner.GetInt("Coins"), 9) << "writes reach the store behind";
  EXPECT_TRUE(store.DeleteAll());
  // After the erase the key counts as absent, so its old value 1 stays unreported.
  EXPECT_EQ(store.GetInt("Gone", 7), 7);

  rt::SavedValue coins = Value("Coins", rt::SavedValue::Type::Int);
  coins.intValue = 5;
  rt::SavedValue speed = Value("Speed", rt::SavedValue::Type::Float);
  speed.floatValue = 1.5f;
  rt::SavedValue name = Value("Name", rt::SavedValue::Type::String);
  name.stringValue = bytes;
  EXPECT_EQ(seen, (std::vector<rt::SavedValue>{coins, Value("Speed", rt::SavedValue::Type::Present), speed, name}));
}

}  // namespace
