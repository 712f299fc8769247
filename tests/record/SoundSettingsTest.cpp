/*
 * Checks that sound settings survive a round trip through their file and that missing, incomplete,
 * invalid or unwritable files are handled as expected. The tests put text or saved settings into a
 * temporary data folder and read them back through the settings' own load calls. The strict calls
 * report trouble by throwing, while loadOrDefault and saveOrLog must turn the same trouble into
 * defaults or a false result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "record/SoundSettings.h"
#include "tests/record/TempDataFolder.h"
#include "tests/support/InChild.h"

namespace {

// The unnamed stream is closed at the end of the statement, so the text is in the file before the
// caller loads it.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SoundSettingsTest, WrittenSettingsAreReadBackAndLeaveNoTemporaryFile) {
  TempDataFolder folder;
  ASSERT_TRUE(folder.made());
  EXPECT_EQ(SoundSettings::load(), SoundSettings{}) << "no file: the defaults";
  const SoundSettings chosen{0.3f, 0.75f};
  chosen.save();
  EXPECT_EQ(SoundSettings::load(), chosen);
  // 0 and 1 are the ends of the accepted range, and this second save also has to replace an
  // existing file.
  SoundSettings{0, 1}.save();
  EXPECT_EQ(SoundSettings::load(), (SoundSettings{0, 1}));
  EXPECT_EQ(folder.names(), std::vector<std::string>{SoundSettings::kFileName});
}

TEST(SoundSettingsTest, AMemberLeftOutKeepsItsDefault) {
  TempDataFolder folder;
  writeText(folder.file(SoundSettings::kFileName), R"({"effectsVolume": 0.5})");
  EXPECT_EQ(SoundSettings::load(), (SoundSettings{1, 0.5f}));
}

TEST(SoundSettingsTest, ABadFileIsAnErrorNamingItAndWhatIsWrongAndLoadsAsTheDefaults) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"musicVolume\": 0.5", "not valid JSON"},
      {"[0.5, 1]", "must hold one JSON object"},
      {R"({"musicVolume": 1.5})", "\"musicVolume\" must be a number from 0 to 1, not 1.5"},
      {R"({"effectsVolume": -0.1})", "\"effectsVolume\" must be a number from 0 to 1, not -0.1"},
      {R"({"effectsVolume": "loud"})",
       "\"effectsVolume\" must be a number from 0 to 1, not \"loud\""},
  };
  // A new folder for each case keeps one bad file from affecting the next.
  for (const auto& c : cases) {
    TempDataFolder folder;
    writeText(folder.file(SoundSettings::kFileName), c.text);
    try {
      (void)SoundSettings::load();
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const SoundSettings::Error& e) {
      // The whole message is compared: the file's path, a colon and the fault.
      EXPECT_EQ(std::string(e.what()), SoundSettings::path() + ": " + c.error);
    }
    EXPECT_EQ(SoundSettings::loadOrDefault(), SoundSettings{});
  }
}

// A full disk, in a child: the write fails, says so, and the old file stays as it was.
TEST(SoundSettingsTest, AFileThatCannotBeWrittenIsAnErrorAndKeepsTheOldOne) {
  TempDataFolder folder;
  const SoundSettings old{0.2f, 0.4f};
  old.save();
  const int status = inChild([] {
    // Eight bytes cannot even hold the name of one member, so the save must fail. The limit
    // applies to the child alone, which lets the parent read the file normally afterwards.
    if (!limitFileSize(8)) return 2;
    const SoundSettings louder{1, 1};
    try {
      louder.save();
      return 3;
    } catch (const SoundSettings::Error& e) {
      const std::string told = e.what();
      if (told.find(SoundSettings::path() + ": cannot be written") != 0) return 4;
      if (told.find("File too large") == std::string::npos) return 5;
    }
    // The same failure through the call that does not throw: it must return false, and 6 reports a
    // false success.
    return louder.saveOrLog() ? 6 : 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(SoundSettings::load(), old);
  EXPECT_EQ(folder.names(), std::vector<std::string>{SoundSettings::kFileName});
}

}  // namespace
