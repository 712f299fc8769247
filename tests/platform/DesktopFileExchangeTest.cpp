/*
 * Checks saving to and loading from plain files under the data folder: offers are written to
 * exports, and picks read one fixed file name in import. Each test gets a temporary data folder
 * and a clock that moves only when told to, so the time in an exported file's name can be
 * predicted exactly. Results are judged both by the message for the player and by what is on disk.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ManualClock.h"
#include "platform/core/SystemClock.h"
#include "platform/services/DesktopFileExchange.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of throwing.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// 2027-01-03 14:25:01 local time on the game's clock.
constexpr int64_t kNoon = SystemClock::kUnixEpochTicks + 1'798'986'301LL * Clock::kTicksPerSecond;

// A data folder of its own and a clock standing still.
class DesktopFileExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brickwave-exchange-XXXXXX").string();
    // mkdtemp overwrites the X's in place with the name it made, so the pattern has to be a
    // writable string and folder is set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    DataFolder::setPath(folder.string());
    Clock::install(&clock);
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so it has to be taken out before the
    // fixture is destroyed.
    Clock::install(nullptr);
    DataFolder::setPath("");
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(folder, ec);
  }

  struct Picked {
    int calls = 0;
    std::optional<Bytes> bytes;
    std::string message;
  };
  Picked pick() {
    Picked p;
    // The callback writes to a local by reference, which works only because the exchange calls it
    // before pick() returns. The count lets tests check that it ran exactly once.
    exchange.pick([&p](std::optional<Bytes> bytes, std::string message) {
      ++p.calls;
      p.bytes = std::move(bytes);
      p.message = std::move(message);
    });
    return p;
  }
  fs::path importFile() const { return folder / "import" / "savedGames.gd"; }

  fs::path folder;
  ManualClock clock{kNoon};
  DesktopFileExchange exchange;
};

TEST_F(DesktopFileExchangeTest, AnOfferIsWrittenBesideTheSaveUnderItsTimeAndNamesTheFile) {
  const Bytes first{1, 2, 3}, second{4, 5};
  const auto a = exchange.offer("savedGames.gd", first);
  // Same name within the same second: the file gets the suffix -2 instead of replacing the first.
  // One second later the time differs, so the suffix is not needed.
  const auto b = exchange.offer("savedGames.gd", second);
  clock.advanceSeconds(1);
  const auto c = exchange.offer("savedGames.gd", second);
  const fs::path exports = folder / "exports";
  for (const auto& [offered, file, bytes] :
       {std::tuple{a, "savedGames-20270103-142501.gd", first},
        std::tuple{b, "savedGames-20270103-142501-2.gd", second},
        std::tuple{c, "savedGames-20270103-142502.gd", second}}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(offered.ok);
    EXPECT_EQ(offered.message, std::string("Exported as ") + file + " in " + exports.string());
    EXPECT_EQ(readFile(exports / file), bytes);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(exports), {}), 3) << "no temporary file left";
}

TEST_F(DesktopFileExchangeTest, AnOfferThatCannotBeWrittenSaysWhy) {
  writeFile(folder / "exports", {0});  // a file where the folder goes
  const auto offered = exchange.offer("savedGames.gd", Bytes{1});
  EXPECT_FALSE(offered.ok);
  EXPECT_TRUE(offered.message.starts_with("Export failed: cannot make the folder " +
                                          (folder / "exports").string() + " ("))
      << offered.message;
  // Empty, climbing out of the folder, hidden, and holding a separator. The exports path is still
  // blocked by a file here, so "refused" in place of "failed" shows that the name is judged before
  // the folder is made.
  for (const char* name : {"", "../savedGames.gd", ".hidden", "a/b.gd"}) {
    const auto refused = exchange.offer(name, Bytes{1});
    EXPECT_FALSE(refused.ok) << name;
    EXPECT_TRUE(refused.message.starts_with("Export refused: ")) << refused.message;
  }
  // Where ../savedGames.gd would have landed, seen from exports.
  EXPECT_FALSE(fs::exists(folder / "savedGames.gd"));
}

TEST_F(DesktopFileExchangeTest, APickReadsTheImportFileAtOnceUpToTheLimit) {
  // Zero bytes and 0xff show that the contents are read as binary, not as text that ends at a
  // zero.
  const Bytes save{0, 1, 0, 0, 0, 0xff};
  writeFile(importFile(), save);
  const Picked small = pick();
  EXPECT_EQ(small.calls, 1);
  EXPECT_EQ(small.bytes, save);
  EXPECT_EQ(small.message, "Read savedGames.gd in " + (folder / "import").string());

  // Exactly the limit is still accepted; the too large case in the next test is one byte more.
  const Bytes largest(FileExchange::kMaxPickBytes, 7);
  writeFile(importFile(), largest);
  EXPECT_EQ(pick().bytes, largest);
}

TEST_F(DesktopFileExchangeTest, APickWithoutAGoodFileSaysWhyAndHandsNothingOn) {
  const struct {
    const char* name;
    void (*place)(const fs::path& file);
    std::string says;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "No save to import: put one named savedGames.gd in "},
      {"too large",
       [](const fs::path& file) { writeFile(file, Bytes(FileExchange::kMaxPickBytes + 1, 7)); },
       "bytes, more than a save can be (at most 1048576)"},
      {"a folder", [](const fs::path& file) { fs::create_directories(file); },
       "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without an import folder, so nothing placed by the case before can affect
    // it.
    fs::remove_all(folder / "import");
    c.place(importFile());
    const Picked p = pick();
    EXPECT_EQ(p.calls, 1);
    EXPECT_FALSE(p.bytes.has_value());
    EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
  }
  // The player is told where, and the folder is there to put the file in.
  fs::remove_all(folder / "import");
  EXPECT_NE(pick().message.find((folder / "import").string() + " and try again"),
            std::string::npos);
  // The folder was removed just before, so the failed pick itself must have made it.
  EXPECT_TRUE(fs::is_directory(folder / "import"));
}

}  // namespace
