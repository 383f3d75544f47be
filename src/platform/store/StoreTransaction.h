#pragma once

#include "platform/store/Store.h"

namespace rt {

/// Groups writes to a store so that they reach its file together or not at all: every write
/// made to the store between construction and Commit is written in one commit, so a process
/// killed half-way leaves none of them in the file. Destroyed without Commit, the transaction
/// undoes its writes, in memory too. Transactions on the same store nest: an inner one joins
/// the outer one's commit, and must end first.
class StoreTransaction {
 public:
  explicit StoreTransaction(Store& store);
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  /// Undoes the writes unless Commit was called.
  ~StoreTransaction();

  /// Ends the transaction keeping its writes. True when they are on disk (for an inner
  /// transaction: handed to the outer one). False when the file could not take them: as
  /// with a single failed write, they stay in memory and are tried again with the next
  /// write. A second call does nothing and gives false.
  bool Commit();

 private:
  Store& store_;
  bool open_ = true;
};

}  // namespace rt
