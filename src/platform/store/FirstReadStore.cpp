/*
 * Passes reads and writes on to an inner store and tells an observer what was first found under a
 * key. Writes and deletions leave a mark before they go through; reads fetch from the inner store
 * and then go to Report, which uses those marks and its record of earlier reports to decide
 * whether the observer hears of it. Transactions are a stack of StoreTransaction objects on the
 * inner store, and ending one does not touch the marks.
 */
#include "platform/store/FirstReadStore.h"

#include <utility>

#include "platform/store/StoreTransaction.h"

namespace rt {

namespace {
SavedValue Found(SavedValue::Type type) {
  SavedValue value;
  value.type = type;
  return value;
}
}  // namespace

FirstReadStore::FirstReadStore(Store& inner, Observer observer) : inner_(inner), observer_(std::move(observer)) {}

// Open transactions end (undone) before the store goes, innermost first.
FirstReadStore::~FirstReadStore() {
  while (!transactions_.empty()) transactions_.pop_back();
}

// A value report silences all later reports of the key, while a Present report silences only
// further Present ones. So GetInt then HasKey gives one report, HasKey then GetInt gives two.
void FirstReadStore::Report(const std::string& key, SavedValue value) {
  if (!Unchanged(key) || reported_.contains(key)) return;
  if (value.type == SavedValue::Type::Present) {
    if (!reportedPresent_.insert(key).second) return;
  } else {
    reported_.insert(key);
  }
  value.key = key;
  if (observer_) observer_(value);
}

bool FirstReadStore::SetInt(const std::string& key, int value) {
  // The mark stays even when the inner store fails the write.
  changed_.insert(key);
  return inner_.SetInt(key, value);
}

bool FirstReadStore::SetFloat(const std::string& key, float value) {
  changed_.insert(key);
  return inner_.SetFloat(key, value);
}

bool FirstReadStore::SetString(const std::string& key, const std::string& value) {
  changed_.insert(key);
  return inner_.SetString(key, value);
}

bool FirstReadStore::HasKey(const std::string& key) {
  const bool has = inner_.HasKey(key);
  // An absent key needs nothing in the replayed store; only a present one is reported.
  if (has) Report(key, Found(SavedValue::Type::Present));
  return has;
}

bool FirstReadStore::DeleteKey(const std::string& key) {
  changed_.insert(key);
  return inner_.DeleteKey(key);
}

bool FirstReadStore::DeleteAll() {
  // One flag stands for every key, and nothing resets it: no read after this is reported.
  erasedAll_ = true;
  return inner_.DeleteAll();
}

int FirstReadStore::ReadInt(const std::string& key, int defaultValue) {
  const int value = inner_.GetInt(key, defaultValue);
  // Asks the inner store directly, since this class's own HasKey would add a Present report. A
  // default returned for an absent key is not reported.
  if (inner_.HasKey(key)) {
    SavedValue found = Found(SavedValue::Type::Int);
    found.intValue = value;
    Report(key, std::move(found));
  }
  return value;
}

float FirstReadStore::ReadFloat(const std::string& key, float defaultValue) {
  const float value = inner_.GetFloat(key, defaultValue);
  if (inner_.HasKey(key)) {
    SavedValue found = Found(SavedValue::Type::Float);
    found.floatValue = value;
    Report(key, std::move(found));
  }
  return value;
}

std::string FirstReadStore::ReadString(const std::string& key, const std::string& defaultValue) {
  std::string value = inner_.GetString(key, defaultValue);
  if (inner_.HasKey(key)) {
    SavedValue found = Found(SavedValue::Type::String);
    found.stringValue = value;
    Report(key, std::move(found));
  }
  return value;
}

void FirstReadStore::BeginTransaction() { transactions_.push_back(std::make_unique<StoreTransaction>(inner_)); }

// Without a commit, dropping the innermost transaction is what undoes it. The result is false when
// none is open or the commit fails; an undo gives true.
bool FirstReadStore::EndTransaction(bool commit) {
  if (transactions_.empty()) return false;
  bool reached = true;
  if (commit) reached = transactions_.back()->Commit();
  transactions_.pop_back();
  return reached;
}

}  // namespace rt
