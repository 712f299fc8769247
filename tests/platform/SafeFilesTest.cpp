/*
 * Checks the guards around text and files: how JsonGuard refuses and quotes JSON, which files
 * SafeFileReader accepts, how SafeFileWriter treats links, and that DataFolder makes its folder
 * again. The tests that touch the disk share a fixture that gives each its own temporary folder,
 * so planted links and pipes never meet those of another test. The JsonGuard tests work on strings
 * alone and do without it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/JsonGuard.h"
#include "platform/core/SafeFileReader.h"
#include "platform/core/SafeFileWriter.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SafeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the string must be writable and
    // names the folder only after the call.
    std::string pattern = (fs::temp_directory_path() / "brickwave-safe-files-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    m_dir = pattern;
  }
  // remove_all deletes a link itself and never follows it, so the link to /dev/zero goes and the
  // device stays.
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST(JsonGuardTest, DepthIsCountedOutsideStringsAndSizeBeforeAnything) {
  // The limit lies between 64 and 65 levels. In the fifth text the array opens one level, the
  // three brackets after the escaped quote are still inside the string, and 63 more make 64;
  // counting those three would give 67.
  const struct {
    std::string text;
    bool refused;
  } cases[] = {
      {std::string(64, '[') + std::string(64, ']'), false},
      {std::string(65, '[') + std::string(65, ']'), true},
      {std::string(65, '{'), true},  // cut short: the depth is reached before the end
      {"{\"a\": \"" + std::string(500, '[') + "\"}", false},
      {"[\"\\\"[[[\", " + std::string(63, '[') + std::string(64, ']'), false},
      {std::string(2000, ' '), true},  // over the 1000 bytes allowed below
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonGuard::refusal(c.text, 1000).has_value(), c.refused) << c.text.substr(0, 40);
  }
}

TEST(JsonGuardTest, AnExcerptIsShortQuotedAndEscaped) {
  EXPECT_EQ(JsonGuard::excerpt("{\"a\":\n1}"), "\"{\\\"a\\\":\\x0a1}\"");
  // The limit of 3 counts bytes of the input, not the four characters each one becomes, while the
  // length at the end is that of the whole text.
  EXPECT_EQ(JsonGuard::excerpt(std::string(100, '\x1b'), 3), "\"\\x1b\\x1b\\x1b\"... (100 bytes)");
  // Bytes beyond ASCII are escaped singly, so one two-byte letter gives two escapes.
  EXPECT_EQ(JsonGuard::excerpt("caf\xc3\xa9"), "\"caf\\xc3\\xa9\"");
}

// Only a regular file within the cap is read; a link is followed and what it leads to is
// checked the same way.
TEST_F(SafeFilesTest, OnlyARegularFileWithinTheCapIsRead) {
  std::ofstream(m_dir / "small") << "hello";
  fs::create_symlink(m_dir / "small", m_dir / "link");
  fs::create_symlink("/dev/zero", m_dir / "zero");
  fs::create_symlink(m_dir / "nowhere", m_dir / "dangling");
  ::mkfifo((m_dir / "pipe").c_str(), 0600);
  // The cap is inclusive: five bytes pass a cap of 5, and the table below refuses the same file at
  // 4.
  EXPECT_EQ(SafeFileReader::readText((m_dir / "small").string(), 5), "hello");
  EXPECT_EQ(SafeFileReader::readText((m_dir / "link").string(), 5), "hello");
  // A file that isn't there, or a link leading nowhere, is an empty result; only something present
  // but unfit throws.
  EXPECT_EQ(SafeFileReader::readText((m_dir / "dangling").string(), 5), std::nullopt);
  EXPECT_EQ(SafeFileReader::readText((m_dir / "missing").string(), 5), std::nullopt);
  const struct {
    const char* name;
    SafeFileReader::Reason reason;
    const char* text;
  } refused[] = {
      {"small", SafeFileReader::Reason::TooLarge, "is 5 bytes, more than such a file can be (4)"},
      {"zero", SafeFileReader::Reason::NotRegular, "is not a regular file (a device)"},
      {"pipe", SafeFileReader::Reason::NotRegular, "is not a regular file (a pipe)"},
      {".", SafeFileReader::Reason::NotRegular, "is not a regular file (a folder)"},
  };
  // The kind has to be found out without a plain blocking open, which would wait on the pipe for a
  // writer that never comes.
  for (const auto& r : refused) {
    try {
      (void)SafeFileReader::readText((m_dir / r.name).string(), 4);
      ADD_FAILURE() << r.name << " was read";
    } catch (const SafeFileReader::Error& e) {
      EXPECT_EQ(e.reason(), r.reason) << r.name;
      EXPECT_EQ(e.reasonText(), r.text) << r.name;
      EXPECT_EQ(std::string(e.what()), (m_dir / r.name).string() + ": " + r.text);
    }
  }
}

// A link where the old writer put its temporary file, or in place of the file itself, is never
// written through: the file is replaced by a file of its own and the link's target stays.
TEST_F(SafeFilesTest, AReplaceNeverWritesThroughALink) {
  std::ofstream(m_dir / "target") << "keep";
  fs::create_symlink(m_dir / "target", m_dir / "settings.json.tmp");
  SafeFileWriter::replace((m_dir / "settings.json").string(), "{}");
  fs::create_symlink(m_dir / "target", m_dir / "linked.json");
  SafeFileWriter::replace((m_dir / "linked.json").string(), "{}");
  EXPECT_EQ(readAll(m_dir / "target"), "keep");
  EXPECT_EQ(readAll(m_dir / "settings.json"), "{}");
  EXPECT_FALSE(fs::is_symlink(m_dir / "linked.json"));
  // The planted link survives too, so replace neither used nor removed that name.
  EXPECT_TRUE(fs::is_symlink(m_dir / "settings.json.tmp"));
  try {
    SafeFileWriter::append((m_dir / "settings.json.tmp").string(), "line\n");
    ADD_FAILURE() << "appended through a link";
  } catch (const SafeFileWriter::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot append: it is a link, and links are not written through");
  }
  EXPECT_EQ(readAll(m_dir / "target"), "keep");
}

TEST_F(SafeFilesTest, ADataFolderDeletedWhileInUseIsMadeAgain) {
  DataFolder::setPath((m_dir / "data").string());
  EXPECT_TRUE(fs::is_directory(DataFolder::path()));
  fs::remove_all(m_dir / "data");
  // Nothing but path() runs after the removal, so the call itself has to notice the loss and
  // create the folder.
  EXPECT_TRUE(fs::is_directory(DataFolder::path()));
  // The path is static and outlasts the test, so it must not keep pointing into a folder that
  // TearDown deletes.
  DataFolder::setPath("");
}

}  // namespace
