#pragma once

namespace rt::testing_store {

/// While it lives, every SQLite file in the process goes through a file layer that fails on
/// demand, the way a full disk, a read-only medium or a failing drive does: writes (and the
/// shared-memory index growing), reads, or opens return the given SQLite error. Calls not
/// told to fail pass through to the real files.
class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  /// rc for every write, truncation, sync and new shared-memory page; 0 lets them pass.
  void FailWrites(int rc);
  /// rc for every read; 0 lets them pass.
  void FailReads(int rc);
  /// rc for every file opened from now on; 0 lets them pass.
  void FailOpens(int rc);
  /// rc for every file opened from now on whose name ends with suffix ("-wal": a log that
  /// cannot be read); 0 lets them pass.
  void FailOpensOf(const char* suffix, int rc);
  void Heal();
};

}  // namespace rt::testing_store
