#pragma once

#include <string>

namespace rt {

/// A key-value store of 32-bit ints, 32-bit floats and strings that outlives the program
/// (or, for a MemoryStore, the test). Each key holds one value of one type; writing a value
/// of another type under a key replaces it. Only the game thread calls a store (a persistent
/// one may write on a thread of its own).
class Store {
 public:
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  /// A store being destroyed while it is the current one stops being current.
  virtual ~Store();

  // Reads go through these non-virtual wrappers so that the defaults are the same whatever
  // the static type of the store is.

  /// The int under key; defaultValue when the key is absent or holds another type.
  int GetInt(const std::string& key, int defaultValue = 0) { return ReadInt(key, defaultValue); }
  /// The float under key; defaultValue when the key is absent or holds another type.
  float GetFloat(const std::string& key, float defaultValue = 0.0f) { return ReadFloat(key, defaultValue); }
  /// The string under key; defaultValue when the key is absent or holds another type.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return ReadString(key, defaultValue);
  }

  // Every write takes effect for the reads that follow it at once. A persistent store writes
  // it to its file soon after, off the game thread (a SqliteStore: within a second), and a
  // StoreTransaction's Commit and DeleteAll outside one return once the file has what came
  // before them (KeepBackup writes it at once without waiting: Saving tells). False means a value was refused (too long), or, for those that
  // wait, that the file could not take the changes: they are kept in memory, read back as
  // written, and tried again with the next write (SaveFailing() holds until then).

  /// Stores value under key, replacing whatever the key held.
  virtual bool SetInt(const std::string& key, int value) = 0;
  /// Stores value under key, like SetInt.
  virtual bool SetFloat(const std::string& key, float value) = 0;
  /// Stores value under key, like SetInt; any bytes are kept, embedded NULs included.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  /// Whether key holds a value of any type.
  virtual bool HasKey(const std::string& key) = 0;
  /// Removes key; nothing happens when it is absent.
  virtual bool DeleteKey(const std::string& key) = 0;
  /// Removes every key; afterwards every read gives its default.
  virtual bool DeleteAll() = 0;

  /// Whether some writes are held in memory only because the save file cannot take them now
  /// (a full disk, say), or the store stands in for a save file that could not be used: the
  /// game then tells the player that progress cannot be saved.
  virtual bool SaveFailing() const { return false; }
  /// Keeps a copy of the save as it is now, from which a damaged save is restored at the
  /// next start; the game calls it when a level ends. The changes so far go to the file at
  /// once, but the call does not wait for them: Saving holds until they are there. False when
  /// it cannot (or nothing to do).
  virtual bool KeepBackup() { return false; }
  /// The progress of the last KeepBackup is still on its way to the file (neither there nor
  /// met a disk that would not take it): the game shows that it is saving, and what leaves a
  /// level waits for it.
  virtual bool Saving() const { return false; }
  /// Called by the runtime at the end of every frame: a store without a thread of its own
  /// does its writing here.
  virtual void AfterFrame() {}

  /// The process-wide store the game reads and writes. Until SetCurrent gives one, a
  /// MemoryStore made on first use (the same one for the whole process).
  static Store& Current();
  /// Makes store the current one; it is not owned and must outlive its time as current.
  /// nullptr goes back to the process's MemoryStore.
  static void SetCurrent(Store* store);
  /// Whether a store was made current with SetCurrent (and is still current).
  static bool HasCurrent() { return current_ != nullptr; }

 private:
  friend class StoreTransaction;
  // A StoreTransaction's start and end; transactions nest, the innermost ending first. Ending
  // without commit undoes every write since the matching begin; committing the outermost
  // one writes them all to the file at once. The result tells whether they reached it.
  virtual void BeginTransaction() = 0;
  virtual bool EndTransaction(bool commit) = 0;

  virtual int ReadInt(const std::string& key, int defaultValue) = 0;
  virtual float ReadFloat(const std::string& key, float defaultValue) = 0;
  virtual std::string ReadString(const std::string& key, const std::string& defaultValue) = 0;

  static inline Store* current_ = nullptr;
};

}  // namespace rt
