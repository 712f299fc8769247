/*
 * Puts a damaged, blocked or cluttered save file in front of the store's save and load calls and
 * checks what is left on disk and in memory. The tests work in a temporary data folder with a
 * marker record as the shared one, so a replaced file or a lost record shows up as a difference.
 * Conditions that could hang or kill the process, or that it could not undo, are set up in a
 * forked child. That child answers through its exit code, and the parent then inspects the folder.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SaveStreams.h"
#include "TempDataFolder.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileError.h"
#include "record/UserLocalData.h"

namespace {

namespace fs = std::filesystem;
using Kind = RecordStore::LoadOutcome::Kind;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs body in a child process, which an alarm ends if it hangs; the child's wait status.
int inChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // Leaving through _exit keeps the child from returning into the parent's test run and from
  // running the destructors and exit handlers it inherited with the copied process.
  if (pid == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

class SaveFileSafetyTest : public testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so no test saves without its own
  // folder.
  void SetUp() override {
    ASSERT_TRUE(m_folder.made());
    UserLocalData::setInstance(marker());
  }

  static UserLocalData marker() {
    UserLocalData r;
    r.gold = 777;
    r.currentLevel = 9;
    return r;
  }

  TempDataFolder m_folder;
};

// A process number that has just ended.
pid_t endedProcess() {
  // The wait must come before the number is used: an ended child that has not been reaped still
  // holds its process number and would look alive.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Only the writer's own pattern, of a process that has ended (or of an earlier process that had
// this one's number), is removed: a player's copies, another game's file in flight, a link and
// names that merely look alike stay.
TEST_F(SaveFileSafetyTest, OnlyTemporaryFilesOfEndedProcessesGoAtTheNextSaveAndAtLoading) {
  const std::string ended = std::to_string(endedProcess());
  // The parent process serves as the running one, since it normally outlives the test.
  const std::string running = std::to_string(::getppid());
  const std::string self = std::to_string(::getpid());
  const std::string tmp = "savedGames.gd.brickwave-tmp-";
  // Here leftover means the file must be gone afterwards. The name needs a process number, a dash
  // and one more number: "-0" after an ended process fits, while "x-1", a bare "-" and "-1-2" do
  // not.
  const struct {
    std::string name;
    bool leftover;
  } files[] = {
      {tmp + ended + "-0", true},
      {tmp + self + "-7", true},
      {tmp + running + "-0", false},
      {"savedGames.gd.backup", false},
      {"savedGames.gd.OLD123", false},
      {"savedGames.gd.bak001", false},
      {"savedGames.gd.2027v1", false},
      {"savedGames.gd.unread", false},
      {"savedGames.gd.Ab12Cd", false},
      {"savedGames.gd.unreadable.1", false},
      {tmp + "x-1", false},
      {tmp + ended + "-", false},
      {tmp + ended + "-1-2", false},
      {"otherGames.gd.brickwave-tmp-" + ended + "-0", false},
  };
  const fs::path outside = m_folder.file("outside");
  // Saving goes first because the loading round needs the save it leaves: the check at the end of
  // the loop expects the marker on disk both times.
  for (const bool byLoading : {false, true}) {
    SCOPED_TRACE(byLoading ? "loading" : "saving");
    for (const auto& f : files) TempDataFolder::write(m_folder.file(f.name), {1, 2});
    TempDataFolder::write(outside, {7});
    // The second round finds the link from the first, and create_symlink throws on an existing
    // name. remove takes away the link itself, not the file it points to. The directory needs no
    // such step, as create_directory accepts one that is already there.
    fs::remove(m_folder.file(tmp + ended + "-3"));
    fs::create_symlink(outside, m_folder.file(tmp + ended + "-3"));
    fs::create_directory(m_folder.file(tmp + ended + "-4"));
    if (byLoading) {
      RecordStore::load();
    } else {
      RecordStore::save();
    }
    for (const auto& f : files) EXPECT_EQ(fs::exists(m_folder.file(f.name)), !f.leftover) << f.name;
    EXPECT_TRUE(fs::is_symlink(m_folder.file(tmp + ended + "-3")));
    // Unchanged content shows that the cleanup did not write or delete through the link.
    EXPECT_EQ(TempDataFolder::read(outside), std::vector<uint8_t>{7});
    EXPECT_TRUE(fs::is_directory(m_folder.file(tmp + ended + "-4")));
    EXPECT_EQ(SaveFile::load(m_folder.save().string()), marker());
  }
}

// Without the no-block open the child would hang on the pipe until the alarm ends it.
TEST_F(SaveFileSafetyTest, APipeInPlaceOfTheSaveIsRefusedWithoutWaitingAndLeftAlone) {
  // Nothing has the pipe open for writing, so a plain blocking open for reading would wait for a
  // writer.
  ASSERT_EQ(::mkfifo(m_folder.save().c_str(), 0600), 0);
  // A failed EXPECT in the child would not reach the parent's test result, so each check has its
  // own exit code, and 0 means they all passed.
  const int status = inChild([] {
    const RecordStore::LoadOutcome outcome = RecordStore::loadOrSetAside();
    if (outcome.kind != Kind::LeftAlone) return 2;
    if (!contains(outcome.message, "cannot be opened")) return 3;
    if (!contains(outcome.message, "is not a regular file")) return 4;
    return UserLocalData::getInstance() == marker() ? 0 : 5;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_fifo(m_folder.save()));
  EXPECT_EQ(m_folder.names(), std::vector<std::string>{"savedGames.gd"});
}

// The child keeps the default action of SIGXFSZ (end the process) on purpose: the save path
// must survive the limit on its own.
TEST_F(SaveFileSafetyTest, AFileSizeLimitFailsTheSaveWithoutEndingTheGameAndKeepsTheOldFile) {
  RecordStore::save();
  const std::vector<uint8_t> before = TempDataFolder::read(m_folder.save());
  const int status = inChild([] {
    // Signal actions are inherited through fork, so the default is set explicitly, whatever the
    // test runner had chosen.
    std::signal(SIGXFSZ, SIG_DFL);
    // Even at two bytes an entry, 400 entries make 800 bytes, so the write has to cross the
    // 512-byte limit set next.
    UserLocalData::getInstance().listSkillData.resize(400, SkillLevelData(SkillType::BallNum));
    const rlimit small{512, 512};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    try {
      RecordStore::save();
    } catch (const SaveFileError& e) {
      // With the signal out of the way, a write past the limit fails with EFBIG, whose system text
      // is "File too large".
      return contains(e.what(), "cannot write") && contains(e.what(), "File too large") ? 0 : 3;
    }
    return 4;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDataFolder::read(m_folder.save()), before);
  EXPECT_EQ(m_folder.names(), std::vector<std::string>{"savedGames.gd"});
}

// Root opens a file of mode 000, so as root the checks run in a child that has become nobody.
TEST_F(SaveFileSafetyTest, ASaveThatCannotBeOpenedIsLeftAloneAndNotSavedOver) {
  RecordStore::save();
  const std::vector<uint8_t> before = TempDataFolder::read(m_folder.save());
  // Returns the failed checks as text, empty when all passed, because it may run in a child where
  // googletest's macros would not count.
  const auto checks = [&]() -> std::string {
    ::chmod(m_folder.save().c_str(), 0);
    // Memory now differs from the 777 on disk, so a record that was loaded or reset after all
    // would be noticed.
    UserLocalData::getInstance().gold = 1;
    const RecordStore::LoadOutcome outcome = RecordStore::loadOrSetAside();
    std::string failed;
    if (outcome.kind != Kind::LeftAlone) failed += " not left alone;";
    if (!contains(outcome.message, "cannot be opened")) failed += " no 'cannot be opened';";
    if (!contains(outcome.message, "Permission denied")) failed += " no reason;";
    if (contains(outcome.message, "cannot be read")) failed += " told as unreadable;";
    try {
      // File mode alone does not prevent this: replacing a file by rename needs write permission
      // on the folder, not on the file.
      RecordStore::save();
      failed += " saved over it;";
    } catch (const SaveFileError&) {
    }
    if (UserLocalData::getInstance().gold != 1) failed += " record in memory lost;";
    return failed.empty() ? failed : outcome.message + ":" + failed;
  };
  std::string failed;
  if (::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    // As nobody, the child may change the save's mode only if it owns the file, and may create
    // files beside it only if it can write to the folder.
    ASSERT_EQ(::chown(m_folder.save().parent_path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(m_folder.save().c_str(), kNobody, kNobody), 0);
    const int status = inChild([&] {
      // The group goes first, since after setuid the process no longer has the right to change it.
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 99;
      const std::string childFailed = checks();
      if (!childFailed.empty()) std::fprintf(stderr, "%s\n", childFailed.c_str());
      return childFailed.empty() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99) << "cannot become nobody";
    if (WEXITSTATUS(status) != 0) failed = "see the child's line above";
  } else {
    failed = checks();
  }
  EXPECT_EQ(failed, "");
  ::chmod(m_folder.save().c_str(), 0600);
  // Reading works here without root only because the mode has just been put back to 0600.
  EXPECT_EQ(TempDataFolder::read(m_folder.save()), before);
  EXPECT_EQ(m_folder.names(), std::vector<std::string>{"savedGames.gd"});
}

// Three bad saves in a row (a list claiming 2^31-1 entries, text, a file over the size cap)
// are kept side by side, none replacing another; the record in memory stays and saves again.
TEST_F(SaveFileSafetyTest, BadSavesAreSetAsideUnderNumberedNamesNeverReplacingOne) {
  // One byte over the cap, the smallest size that must be refused.
  std::vector<uint8_t> oversized(SaveFile::kMaxBytes + 1, 0);
  const std::vector<std::vector<uint8_t>> bad = {
      SaveStreams::skillListClaiming(INT32_MAX, INT32_MAX), {'h', 'e', 'l', 'l', 'o'}, oversized};
  const char* kept[] = {"savedGames.gd.unreadable", "savedGames.gd.unreadable.1",
                        "savedGames.gd.unreadable.2"};
  // In the same order as the bad saves and kept names; 2147483647 is INT32_MAX, the count the
  // first stream claims.
  const char* faults[] = {"listSkillData counts 2147483647 entries", "not a serialization stream",
                          "more than such a file can be"};
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(kept[i]);
    TempDataFolder::write(m_folder.save(), bad[i]);
    const RecordStore::LoadOutcome outcome = RecordStore::loadOrSetAside();
    EXPECT_EQ(outcome.kind, Kind::SetAside);
    EXPECT_TRUE(contains(outcome.message, "Your saved game could not be read")) << outcome.message;
    EXPECT_TRUE(contains(outcome.message, "and a new game started")) << outcome.message;
    EXPECT_TRUE(contains(outcome.message, faults[i])) << outcome.message;
    EXPECT_TRUE(contains(outcome.message, "kept as " + m_folder.file(kept[i]).string()));
    EXPECT_FALSE(fs::exists(m_folder.save()));
    EXPECT_EQ(UserLocalData::getInstance(), marker());
  }
  // Compared only after all three rounds, so a later save that replaced an earlier kept one would
  // be caught.
  for (size_t i = 0; i < bad.size(); ++i)
    EXPECT_EQ(TempDataFolder::read(m_folder.file(kept[i])), bad[i]) << kept[i];
  RecordStore::save();
  EXPECT_EQ(SaveFile::load(m_folder.save().string()), marker());
}

// The folder starts empty, which gives the first outcome. After the save, memory is reset to a
// fresh record, so finding the marker there proves that it came from the file.
TEST_F(SaveFileSafetyTest, AGoodSaveOrNoneIsReportedAsSuchWithNoMessage) {
  const RecordStore::LoadOutcome none = RecordStore::loadOrSetAside();
  EXPECT_EQ(none.kind, Kind::NoFile);
  EXPECT_EQ(none.message, "");
  RecordStore::save();
  UserLocalData::setInstance(UserLocalData());
  const RecordStore::LoadOutcome loaded = RecordStore::loadOrSetAside();
  EXPECT_EQ(loaded.kind, Kind::Loaded);
  EXPECT_EQ(loaded.message, "");
  EXPECT_EQ(UserLocalData::getInstance(), marker());
}

}  // namespace
