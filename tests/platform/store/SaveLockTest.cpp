/*
 * Checks who may hold the lock on a save: one holder at a time, free again after a release or a
 * kill, and refused when the lock's path is not a plain file. Each test works on a path in its own
 * temporary folder. The kill test needs a second process, which reports through a pipe once it has
 * tried to take the lock.
 */
#include "platform/store/SaveLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace rt {
namespace {

namespace fs = std::filesystem;

class SaveLockTest : public testing::Test {
 protected:
  SaveLockTest() {
    std::string pattern = (fs::temp_directory_path() / "fortress-lock-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so folder_ can be set only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    folder_ = pattern;
    save_ = (folder_ / "save.db").string();
  }
  ~SaveLockTest() override { fs::remove_all(folder_); }

  std::unique_ptr<SaveLock> Take(SaveLock::Outcome* outcome) {
    std::string why;
    return SaveLock::Take(save_, outcome, &why);
  }

  fs::path folder_;
  std::string save_;
};

TEST_F(SaveLockTest, OneRunHoldsTheSaveUntilItLetsGo) {
  SaveLock::Outcome first = SaveLock::Outcome::Failed;
  std::unique_ptr<SaveLock> held = Take(&first);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(first, SaveLock::Outcome::Taken);
  EXPECT_EQ(held->path(), save_ + ".lock");

  // Starts as the opposite of what is expected, so the check below proves that Take set it.
  SaveLock::Outcome second = SaveLock::Outcome::Taken;
  std::string why;
  EXPECT_EQ(SaveLock::Take(save_, &second, &why), nullptr);
  EXPECT_EQ(second, SaveLock::Outcome::Held);
  EXPECT_NE(why.find(save_ + ".lock"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(save_)) << "the lock touches no save";

  held.reset();
  EXPECT_NE(Take(&second), nullptr);
  EXPECT_EQ(second, SaveLock::Outcome::Taken);
}

// The lock belongs to the open file, so a killed game leaves none behind.
TEST_F(SaveLockTest, AKilledHoldersLockIsNoLock) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SaveLock::Outcome outcome;
    std::string why;
    std::unique_ptr<SaveLock> held = SaveLock::Take(save_, &outcome, &why);
    const char taken = held != nullptr ? 'y' : 'n';
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    if (write(ready[1], &taken, 1) != 1) _exit(2);
    // Keeps the lock held until the parent's SIGKILL, which runs no destructor.
    pause();
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 instead of
  // blocking.
  close(ready[1]);
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  close(ready[0]);
  ASSERT_EQ(taken, 'y');
  SaveLock::Outcome outcome = SaveLock::Outcome::Taken;
  EXPECT_EQ(Take(&outcome), nullptr);
  EXPECT_EQ(outcome, SaveLock::Outcome::Held);

  kill(child, SIGKILL);
  int status = 0;
  // Waiting for the child ensures its files are closed before the lock is tried again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(fs::exists(save_ + ".lock")) << "the file stays; its lock went with the process";
  EXPECT_NE(Take(&outcome), nullptr);
  EXPECT_EQ(outcome, SaveLock::Outcome::Taken);
}

// What is not a plain file is never waited on or written through.
TEST_F(SaveLockTest, ALockFileThatIsNotAPlainFileGivesNoLockAndNoHang) {
  // A plain open of a FIFO for reading or writing alone blocks until the other end is opened, and
  // here nobody opens it.
  ASSERT_EQ(mkfifo((save_ + ".lock").c_str(), 0600), 0);
  SaveLock::Outcome outcome = SaveLock::Outcome::Taken;
  std::string why;
  EXPECT_EQ(SaveLock::Take(save_, &outcome, &why), nullptr);
  EXPECT_EQ(outcome, SaveLock::Outcome::Failed);
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
}

}  // namespace
}  // namespace rt
