#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/VideoClipFile.h"
#include "platform/services/VideoPlayer.h"
#include "play/field/DisplayOptions.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"
#include "record/RatingPromptSettings.h"
#include "record/RecordStore.h"
#include "record/RewardContent.h"
#include "record/SkillContent.h"
#include "record/SoundSettings.h"
#include "tests/support/InChild.h"

namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;
constexpr long kMemoryBoundKiB = 64 * 1024;

// Every file the game reads, with the reader the game runs on it; the reader's words (what it
// threw, or logged) are what the player or the log is told.
struct FileKind {
  const char* name;
  bool inDataFolder;  // else relative to the content folder
  bool json;
  bool appended;  // written at the end, never read: only what cannot be opened is told
  std::function<std::string(const fs::path&)> read;
};

std::string whatOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

const std::vector<FileKind>& kinds() {
  static const std::vector<FileKind> list = {
      {"display-options.txt", true, false, false,
       [](const fs::path&) { return whatOf(DisplayOptions::load); }},
      {"soundSettings.json", true, true, false,
       [](const fs::path&) { return whatOf([] { (void)SoundSettings::loadOrDefault(); }); }},
      {"ratingPrompt.json", true, true, false,
       [](const fs::path&) { return whatOf([] { (void)RatingPromptSettings::loadOrDefault(); }); }},
      {"analytics.jsonl", true, false, true,
       [](const fs::path&) {
         return whatOf([] { JsonLinesAnalytics().customEvent("gameOver", {{"level", "1"}}); });
       }},
      {"savedGames.gd", true, false, false,
       [](const fs::path&) { return RecordStore::loadOrSetAside().message; }},
      {"game.json", false, true, false,
       [](const fs::path&) {
         return whatOf([] { (void)GameContent::load(ContentFolder::path()); });
       }},
      {"progress.json", false, true, false,
       [](const fs::path&) {
         return whatOf([] { (void)SkillContent::load(ContentFolder::path()); });
       }},
      {"rewards.json", false, true, false,
       [](const fs::path&) {
         return whatOf([] { (void)RewardContent::load(ContentFolder::path()); });
       }},
      {"levels/stage1/level01.png", false, false, false,
       [](const fs::path& p) { return whatOf([&] { (void)LevelImage::load(p.string()); }); }},
      {"clips/first_app.bwv", false, false, false,
       [](const fs::path& p) { return whatOf([&] { (void)VideoClipFile::load(p.string()); }); }},
      {"sounds/music.wav", false, false, false,
       [](const fs::path&) { return whatOf([] { (void)AudioClip::load("music"); }); }},
  };
  return list;
}

// A hostile thing in the file's place, and a word of what the reader must say about it.
struct Form {
  const char* name;
  const char* told;  // empty: only the file's name must be told
  const char* toldWhenAppending;
  bool jsonOnly;
  void (*make)(const fs::path&);
};

std::string garbage() {
  std::mt19937 random(27);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void writeText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

const Form kForms[] = {
    {"a pipe", "(a pipe)", "(a pipe)", false, [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
    {"a link to /dev/zero", "(a device)", "a link", false,
     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"a huge sparse file", "more than such a file can be", nullptr, false,
     [](const fs::path& p) {
       writeText(p, "{}");
       fs::resize_file(p, uintmax_t{1} << 30);
     }},
    {"deeply nested JSON", "deep", nullptr, true,
     [](const fs::path& p) {
       writeText(p, "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}");
     }},
    {"garbage", "", nullptr, false, [](const fs::path& p) { writeText(p, garbage()); }},
    {"an unreadable file", "Permission denied", "Permission denied", false,
     [](const fs::path& p) {
       writeText(p, "{}");
       ::chmod(p.c_str(), 0);
     }},
};

// What is at the path, as far as a reader could change it: its type, size and first bytes.
std::string footprint(const fs::path& p) {
  const fs::file_status s = fs::symlink_status(p);
  if (fs::is_symlink(s)) return "link to " + fs::read_symlink(p).string();
  if (fs::is_fifo(s)) return "pipe";
  if (!fs::exists(s)) return "nothing";
  const auto mode = static_cast<unsigned>(s.permissions());
  ::chmod(p.c_str(), 0600);
  std::ifstream in(p, std::ios::binary);
  std::string head(256, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  ::chmod(p.c_str(), mode);
  return "file of " + std::to_string(fs::file_size(p)) + " bytes mode " + std::to_string(mode) +
         ": " + head;
}

long maxResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brickwave-hostile-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    m_root = pattern;
    fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    DataFolder::setPath("");
    ContentFolder::setPath(m_shipped);
    fs::remove_all(m_root);
  }

  // A fresh data folder and a copy of the shipped content, both open to the reader's user.
  void freshFolders() {
    fs::remove_all(m_root / "data");
    fs::remove_all(m_root / "content");
    fs::remove_all(m_root / "told");
    fs::create_directories(m_root / "data");
    fs::copy(m_shipped, m_root / "content", fs::copy_options::recursive);
    fs::create_directories(m_root / "content" / "sounds");
    for (const fs::path& d : {m_root / "data", m_root / "content" / "sounds"})
      fs::permissions(d, fs::perms::all);
  }

  // Runs the reader in a child (as nobody when root must be kept out of an unreadable file),
  // which an alarm ends if it hangs; the words it was told, and the memory it grew by.
  void readInChild(const FileKind& kind, const fs::path& file, bool asNobody, int& status,
                   std::string& told, long& grownKiB) {
    const fs::path out = m_root / "told";
    std::ofstream{out};
    fs::permissions(out, fs::perms::all);  // the child may be nobody
    status = inChild([&] {
      if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 99;
      std::string words;
      (void)Log::setSink([&](std::string_view line) { words += std::string(line) + "\n"; });
      const long before = maxResidentKiB();
      words += kind.read(file);
      const long grown = maxResidentKiB() - before;
      (void)Log::setSink({});
      std::ofstream(out) << grown << "\n" << words;
      return 0;
    });
    std::ifstream in(out);
    in >> grownKiB;
    told.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path m_root;
  const std::string m_shipped = ContentFolder::path();
};

TEST_F(HostileFilesTest, EveryFileTheGameReadsIsRefusedWithoutHangCrashOrGrowthAndKept) {
  for (const FileKind& kind : kinds()) {
    for (const Form& form : kForms) {
      if (form.jsonOnly && !kind.json) continue;
      SCOPED_TRACE(std::string(kind.name) + " as " + form.name);
      freshFolders();
      DataFolder::setPath((m_root / "data").string());
      ContentFolder::setPath((m_root / "content").string());
      const fs::path file = (kind.inDataFolder ? m_root / "data" : m_root / "content") / kind.name;
      fs::remove(file);
      form.make(file);
      const std::string before = footprint(file);
      const bool unreadable = std::string(form.name) == "an unreadable file";
      int status = 0;
      std::string told;
      long grown = 0;
      readInChild(kind, file, unreadable && ::geteuid() == 0, status, told, grown);
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status)
                                     << (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_LT(grown, kMemoryBoundKiB) << told;
      // Appending to a large or garbled file is no fault; a pipe, a link or a lock-out is.
      const char* word = kind.appended ? form.toldWhenAppending : form.told;
      const bool mustTell = word != nullptr;
      if (mustTell) {
        EXPECT_NE(told.find(file.filename().string()), std::string::npos) << told;
        EXPECT_NE(told.find(word), std::string::npos) << told;
      }
      // A bad save read and found bad is set aside whole under another name.
      const fs::path setAside = file.string() + ".unreadable";
      const std::string after =
          fs::exists(fs::symlink_status(setAside)) ? footprint(setAside) : footprint(file);
      if (kind.appended && !mustTell) {
        EXPECT_EQ(after.substr(after.find(": ")), before.substr(before.find(": "))) << "its start";
      } else {
        EXPECT_EQ(after, before) << "the file was changed";
      }
    }
  }
}

}  // namespace
