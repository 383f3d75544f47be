/*
 * Checks that assets are read whole from inside a folder, that names leading out of it or naming
 * no file give no value, and that the shared source can be switched. The fixture lays out a small
 * folder and, beside it, a file that reads must not reach.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetSource.h"

namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time apart; clearing first removes
  // leftovers under the same name.
  AssetsTest() : root_(fs::path(::testing::TempDir()) / ("fortress_assets_" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "inside" / "sprites");
    // The length is given because a plain C string would end at the zero byte, after 5 of the 5 +
    // 1 + 5 = 11 bytes.
    std::ofstream(root_ / "inside" / "sprites" / "a.svg", std::ios::binary) << std::string("<svg>\0bytes", 11);
    std::ofstream(root_ / "secret.txt") << "outside";
  }
  ~AssetsTest() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(AssetsTest, AFolderReadsWholeFilesInsideItAndNothingOutside) {
  const rt::FolderAssetSource source(root_ / "inside");
  EXPECT_EQ(source.Read("sprites/a.svg"), std::string("<svg>\0bytes", 11)) << "binary, whole";
  EXPECT_EQ(source.Describe("sprites/a.svg"), (root_ / "inside" / "sprites/a.svg").string());
  // Names come from data files: none of these may leave the folder or read a folder.
  const std::string refused[] = {"missing.svg", "sprites", "", "../secret.txt", "sprites/../../secret.txt",
                                 (root_ / "secret.txt").string()};
  // An absolute path replaces the folder when std::filesystem joins the two, so it needs refusing
  // as much as the names with dots.
  for (const std::string& path : refused)
    EXPECT_EQ(source.Read(path), std::nullopt) << path;
  EXPECT_TRUE(rt::FolderAssetSource::IsInside("sprites/./a.svg"));
}

TEST_F(AssetsTest, EveryReadGoesThroughTheCurrentSource) {
  rt::Assets::UseFolder(root_ / "inside");
  EXPECT_TRUE(rt::Assets::Read("sprites/a.svg"));
  EXPECT_EQ(rt::Assets::Describe("levels.json"), (root_ / "inside" / "levels.json").string());
  rt::Assets::UseFolder(FORTRESS_ASSET_DIR);
  // The file exists in the folder used before, so finding it now would mean the old source was
  // still asked.
  EXPECT_FALSE(rt::Assets::Read("sprites/a.svg"));
  EXPECT_TRUE(rt::Assets::Read("levels.json"));
}

TEST_F(AssetsTest, TheExecutablesFolderIsWhereTheTestProgramLies) {
  const fs::path folder = rt::Assets::ExecutableFolder();
  EXPECT_TRUE(fs::exists(folder / "fortress_tests")) << folder;
  const fs::path here = fs::path(FORTRESS_BINARY_DIR) / "tests";
  const std::string_view candidates[] = {"no/such/folder", "../apps/fortress/assets"};
  EXPECT_EQ(fs::weakly_canonical(rt::Assets::FindBesideExecutable(candidates).value_or("")),
            fs::weakly_canonical(here / "../apps/fortress/assets"));
  // Cut to its first entry, the list holds just the folder that does not exist.
  EXPECT_EQ(rt::Assets::FindBesideExecutable(std::span(candidates, 1)), std::nullopt);
}

}  // namespace
