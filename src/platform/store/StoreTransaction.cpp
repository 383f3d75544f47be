/*
 * Pairs one BeginTransaction with one EndTransaction: Commit makes that call keeping the writes,
 * or the destructor makes it undoing them.
 */
#include "platform/store/StoreTransaction.h"

namespace rt {

StoreTransaction::StoreTransaction(Store& store) : store_(store) { store_.BeginTransaction(); }

StoreTransaction::~StoreTransaction() {
  if (open_) store_.EndTransaction(false);
}

bool StoreTransaction::Commit() {
  if (!open_) return false;
  open_ = false;
  return store_.EndTransaction(true);
}

}  // namespace rt
