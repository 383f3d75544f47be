#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTransaction.h"

namespace {

namespace fs = std::filesystem;

// A save file in a fresh folder of its own, removed at the end.
class ScratchSave {
 public:
  ScratchSave() {
    std::string pattern = (fs::temp_directory_path() / "fortress-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchSave() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  std::string file() const { return (fs::path(folder_) / "save.db").string(); }

 private:
  std::string folder_;
};

// Each benchmark's own save, opened without echoing the store's lines; a benchmark without one is skipped.
std::unique_ptr<rt::SqliteStore> OpenQuietly(benchmark::State& state, const ScratchSave& scratch) {
  rt::Log::SetEcho(false);
  std::unique_ptr<rt::SqliteStore> store = rt::SqliteStore::Open(scratch.file());
  if (store == nullptr) state.SkipWithError("no save file");
  return store;
}

// The HUD's read of the coins, made every frame, from a save file of a played game.
void BM_SavedValueRead(benchmark::State& state) {
  ScratchSave scratch;
  std::unique_ptr<rt::SqliteStore> store = OpenQuietly(state, scratch);
  if (store == nullptr) return;
  store->SetInt("Coins", 1234);
  for (int level = 1; level <= 30; ++level) store->SetInt("Level" + std::to_string(level) + "Stars", 3);
  const std::string key = "Coins";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_SavedValueRead);

// A write as the game thread pays for it: applied in memory and handed to the store's writer.
void BM_SavedValueWrite(benchmark::State& state) {
  ScratchSave scratch;
  std::unique_ptr<rt::SqliteStore> store = OpenQuietly(state, scratch);
  if (store == nullptr) return;
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("Coins", ++coins));
}
BENCHMARK(BM_SavedValueWrite)->Iterations(50);

// A purchase: a group of writes the game thread waits for, in the file (synced) on return.
void BM_PurchaseCommit(benchmark::State& state) {
  ScratchSave scratch;
  std::unique_ptr<rt::SqliteStore> store = OpenQuietly(state, scratch);
  if (store == nullptr) return;
  int coins = 1000000;
  for (auto _ : state) {
    rt::StoreTransaction purchase(*store);
    store->SetInt("Coins", --coins);
    store->SetInt("ItemPoison", coins % 10);
    benchmark::DoNotOptimize(purchase.Commit());
  }
}
BENCHMARK(BM_PurchaseCommit)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
