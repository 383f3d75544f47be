// Writes arbitrary bytes as a save file (and, by the first byte, as one of the files SQLite
// keeps beside it or as the backup), opens it as the game does, and uses the store a little.
// Whatever the bytes, opening must end quickly, never crash, and leave a store that works.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, on a memory file system when there is one: every open
// syncs, and a disk would make each input cost milliseconds. Never destroyed, so the
// clean-up at exit still finds its name.
const fs::path& Folder() {
  static const fs::path* const folder = [] {
    const char* base = std::getenv("FUZZ_TMPDIR");
    std::string root = base != nullptr ? base : (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    std::string pattern = root + "/fortress-store-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Empty(const fs::path& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::Log::SetEcho(false);
  const fs::path& folder = Folder();
  Empty(folder);
  const fs::path save = folder / "save.db";
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // First byte: which second file the rest is split into; the next two: where the split is,
  // in pages of 512 bytes.
  if (bytes.size() >= 3) {
    const unsigned mode = static_cast<unsigned char>(bytes[0]) % 4;
    const size_t split = (static_cast<unsigned char>(bytes[1]) | static_cast<unsigned char>(bytes[2]) << 8) * 512u;
    bytes.remove_prefix(3);
    if (mode != 0 && split < bytes.size()) {
      const char* const sides[] = {"", "-wal", "-journal", ".backup"};
      WriteFile(save.string() + sides[mode], bytes.substr(split));
      bytes = bytes.substr(0, split);
    }
  }
  WriteFile(save, bytes);

  {
    // The writer works on this thread, so a finding's stack shows the whole way to it.
    std::unique_ptr<rt::Store> store = rt::SqliteStore::OpenOrMemory(save.string(), rt::StoreWriter::Mode::AtFrameEnd);
    if (store == nullptr) std::abort();
    // Reads of every kind, a write read back, and a backup.
    store->GetInt("Coins", 200);
    store->GetFloat("StrongWallExtra", 0.0f);
    store->GetString("name", "");
    store->HasKey("LevelStars1");
    store->SetInt("Coins", 4321);
    if (store->GetInt("Coins", 200) != 4321) std::abort();
    store->DeleteKey("ItemPoison");
    store->KeepBackup();
  }
  rt::Log::Clear();
  return 0;
}
