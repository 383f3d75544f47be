/*
 * Puts a SQLite file layer (a VFS) in front of the default one and lets a test choose the error
 * codes it returns. The constructor registers it as the default, so connections opened afterwards
 * without naming a VFS arrive at Open, which gives each file the kMethods table and thereby routes
 * its later calls through here too. The setters only change the shared faults, so a read or write
 * fault also strikes files already open. This state is one per process: only one FaultyDisk may
 * live at a time, as a second would find this layer as its real one.
 */
#include "platform/store/FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>

namespace rt::testing_store {

namespace {

// Each int is the SQLite result code to return; 0, which is SQLITE_OK, means pass the call on.
struct Faults {
  int write = 0;
  int read = 0;
  int open = 0;
  // Kept as a pointer, not copied, so the caller's string must outlive the fault. It is read only
  // while openOf is not 0.
  const char* openSuffix = nullptr;
  int openOf = 0;
};
Faults faults;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// A file of the faulty layer: its own header, then the real file.
struct File {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, which Of casts to File.
  sqlite3_file base;
  // The real file has no pointer of its own; it lies in the bytes right behind this header, which
  // szOsFile makes SQLite allocate.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  if (faults.read != 0) return faults.read;
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (faults.write != 0) return faults.write;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (faults.write != 0) return faults.write;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (faults.write != 0) return faults.write;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  // SQLite takes a plain SQLITE_READONLY here for an index mapped read-only, and would use a
  // mapping this call never made; a read-only medium says it cannot set the index up.
  if (faults.write == SQLITE_READONLY && extend != 0) return SQLITE_READONLY_CANTINIT;
  // With extend 0 SQLite only asks for a page that already exists, so that call passes even while
  // writes fail.
  if (faults.write != 0 && extend != 0) return faults.write;
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
// Memory mapping would bypass Read; saying no makes SQLite read through it.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 announces the Shm
// calls, which a write-ahead log shared between connections needs, and Fetch; the real file must
// therefore offer the Shm calls as well.
const sqlite3_io_methods kMethods = {3,        Close,     Read,   Write,        Truncate,   Sync,     FileSize,
                                     Lock,     Unlock,    CheckReservedLock,    FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock,    ShmBarrier, ShmUnmap, Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // SQLite calls xClose after a failed open unless pMethods is null, and Close would then reach a
  // real file that was never opened.
  file->pMethods = nullptr;
  if (faults.open != 0) return faults.open;
  if (faults.openOf != 0 && name != nullptr) {
    const size_t length = std::strlen(name);
    const size_t suffix = std::strlen(faults.openSuffix);
    // The length test keeps the pointer inside the name. For "save.db-wal" and "-wal" the lengths
    // are 11 and 4, so the comparison starts at offset 7 and matches.
    if (length >= suffix && std::strcmp(name + length - suffix, faults.openSuffix) == 0) return faults.openOf;
  }
  File* wrapped = Of(file);
  const int rc = real->xOpen(real, name, wrapped->real(), flags, outFlags);
  if (rc == SQLITE_OK) file->pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // Removing a file counts as a write, so a journal or log cannot be deleted on a failing disk
  // either.
  if (faults.write != 0) return faults.write;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FaultyDisk::FaultyDisk() {
  real = sqlite3_vfs_find(nullptr);
  std::memset(&faulty, 0, sizeof faulty);
  faulty.iVersion = 2;
  // Room for both parts of a file: our header, then as much as the real layer asks for.
  faulty.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  faulty.mxPathname = real->mxPathname;
  faulty.zName = "faulty-disk";
  faulty.xOpen = Open;
  faulty.xDelete = Delete;
  faulty.xAccess = Access;
  faulty.xFullPathname = FullPathname;
  faulty.xRandomness = Randomness;
  faulty.xSleep = Sleep;
  faulty.xCurrentTime = CurrentTime;
  faulty.xGetLastError = GetLastError;
  faulty.xCurrentTimeInt64 = CurrentTimeInt64;
  faults = {};
  sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&faulty);
  // Registering it again with 1 makes the real layer the default explicitly, rather than leaving
  // the choice to SQLite.
  sqlite3_vfs_register(real, 1);
  faults = {};
}

void FaultyDisk::FailWrites(int rc) { faults.write = rc; }
void FaultyDisk::FailReads(int rc) { faults.read = rc; }
void FaultyDisk::FailOpens(int rc) { faults.open = rc; }
void FaultyDisk::FailOpensOf(const char* suffix, int rc) {
  faults.openSuffix = suffix;
  faults.openOf = rc;
}
void FaultyDisk::Heal() { faults = {}; }

}  // namespace rt::testing_store
