/*
 * Writes small content folders into the temporary directory, loads them with GameContent::load and
 * checks either the parsed values or the text of the ContentError. The refusal tests put one fault
 * in each document, fetch the message through loadError and search it for the path of the field,
 * so that a load stopped by some other fault does not pass as the expected refusal. The last test
 * needs no temporary folder: it loads the shipped content and walks each level's grid to see that
 * the breakable blocks can be reached from below.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/ContentFolder.h"
#include "platform/core/LinkRule.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own per test, with game.json and level images written on demand.
class GameContentTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests do not overwrite each other's files. It
  // is emptied first because a run that ended earlier may have left an image or a game.json
  // behind, and levels/ must exist before writeImage can put a file there.
  void SetUp() override {
    dir =
        fs::path(::testing::TempDir()) /
        ("content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
  }

  // RGBA pixels, top row first.
  void writeImage(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    // The last argument is the row stride in bytes, four per pixel with no padding. A failed
    // assertion here returns from this helper only; the calling test goes on and is reported as
    // failed.
    ASSERT_TRUE(stbi_write_png((dir / name).c_str(), w, h, 4, rgba.data(), w * 4));
  }
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before a load reads it. Opening it again truncates, which lets one test write
  // many documents in turn.
  void writeJson(const std::string& text) { std::ofstream(dir / "game.json") << text; }

  // Two kinds, one stage; the level's fields come from levelFields.
  static std::string document(const std::string& levelFields) {
    // The text stops inside the level object, right after its image, so levelFields must be empty
    // or start with a comma. The closing part then ends the level, the level list, the stage, the
    // stage list and the document.
    return R"({"blocks": [{"name": "a", "color": [1, 0, 0]},
                          {"name": "b", "breakable": false, "color": [0, 1, 0]}],
               "stages": [{"name": "S", "levels": [{"image": "levels/l.png")" +
           levelFields + "}]}]}";
  }

  // An empty result means the load succeeded. Only ContentError is turned into text; an exception
  // of another type leaves this function and fails the test, so a refusal has to arrive as the
  // content error type.
  std::string loadError() {
    try {
      (void)GameContent::load(dir.string());
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir;
};

TEST_F(GameContentTest, ReadsLevelFieldsChallengesAndTheImage) {
  // Red 1 is kind 0 and red 3 is kind 1, as ceil(100 * 3 / 255) - 1 = 1. Kind 1 is unbreakable, so
  // the first pixel supplies the breakable block without which the level would be refused.
  writeImage("levels/l.png", 2, 1, {1, 1, 1, 255, 3, 1, 1, 255});
  writeJson(document(R"(, "balSpeed": 5.5, "baseHP": 7, "obstacleDropCooldown": 2.5,
      "pushBackItemChance": 3, "challenges": [{"challengeType": "GiantBlockMultiplier",
      "challengeValue": 2, "bonusType": "MoreGold", "bonusValue": 40}])"));
  const GameContent c = GameContent::load(dir.string());
  ASSERT_EQ(c.levelCount(), 1);
  const LevelContent& l = c.stages.at(0).levels.at(0);
  EXPECT_FLOAT_EQ(l.balSpeed, 5.5f);
  EXPECT_EQ(l.baseHP, 7);
  EXPECT_FLOAT_EQ(l.obstacleDropCooldown, 2.5f);
  EXPECT_EQ(l.pushBackItemChance, 3);
  ASSERT_EQ(l.challenges.size(), 1u);
  EXPECT_EQ(l.challenges[0].challengeType, ChallengeType::GiantBlockMultiplier);
  EXPECT_EQ(l.challenges[0].bonusType, BonusItem::MoreGold);
  EXPECT_EQ(l.challenges[0].bonusValue, 40);
  ASSERT_TRUE(l.picture);
  EXPECT_EQ(l.picture->width(), 2);
  EXPECT_FALSE(c.blocks.at(1).breakable);
}

// The document gives the level nothing but its image, so each value below comes from the loader's
// defaults. The three help values default to 1, which as factors leave the level unchanged.
TEST_F(GameContentTest, MissingFieldsTakeTheLevelDefaults) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  writeJson(document(""));
  const LevelContent l = GameContent::load(dir.string()).stages.at(0).levels.at(0);
  EXPECT_FLOAT_EQ(l.balSpeed, 4.5f);
  EXPECT_EQ(l.baseHP, 5);
  EXPECT_FLOAT_EQ(l.obstacleDropCooldown, 3);
  EXPECT_EQ(l.pushBackItemChance, 1);
  EXPECT_FLOAT_EQ(l.help.padScale, 1);
  EXPECT_FLOAT_EQ(l.help.hitPointFactor, 1);
  EXPECT_FLOAT_EQ(l.help.stepIntervalFactor, 1);
}

// One refused document: fields is spliced into a level object, and mentions is a piece of text the
// error must contain, not the whole message.
struct BadField {
  const char* fields;
  const char* mentions;
};

// Levels in stages with the given help fields each, one image for all.
std::string helpedLevels(const std::vector<std::vector<std::string>>& stages) {
  // Builds the document by hand: a comma goes before each stage and level except the first, and
  // each inner string holds a level's extra fields with its own leading comma. An empty inner
  // string gives a level with only an image.
  std::string doc = R"({"blocks": [{"name": "a", "color": [1, 0, 0]}], "stages": [)";
  for (size_t s = 0; s < stages.size(); ++s) {
    doc += (s ? ", " : "") + std::string(R"({"name": "S", "levels": [)");
    for (size_t l = 0; l < stages[s].size(); ++l)
      doc += (l ? ", " : "") + std::string(R"({"image": "levels/l.png")") + stages[s][l] + "}";
    doc += "]}";
  }
  return doc + "]}";
}

TEST_F(GameContentTest, ReadsEachLevelsHelpAndRefusesAPadThatWouldNarrow) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  writeJson(helpedLevels({{R"(, "padScale": 1.2, "hitPointFactor": 0.4, "stepIntervalFactor": 2)",
                           R"(, "padScale": 1.2)"},
                          {R"(, "padScale": 1.5)"}}));
  const GameContent c = GameContent::load(dir.string());
  const LevelHelp& first = c.stages.at(0).levels.at(0).help;
  EXPECT_FLOAT_EQ(first.padScale, 1.2f);
  EXPECT_FLOAT_EQ(first.hitPointFactor, 0.4f);
  EXPECT_FLOAT_EQ(first.stepIntervalFactor, 2);
  EXPECT_FLOAT_EQ(c.stages.at(0).levels.at(1).help.hitPointFactor, 1) << "no help when absent";
  EXPECT_FLOAT_EQ(c.stages.at(1).levels.at(0).help.padScale, 1.5f);
  // The rows are put into the first level of the second stage, behind a stage whose pad scale is
  // 1.5. That makes 1.3 a fault only by comparison with the level before, while 3.5 is no
  // narrowing and is refused for its own size.
  const std::vector<BadField> cases = {
      // Across the stages too: the pad follows the player from the last level of one stage
      // to the first of the next.
      {R"(, "padScale": 1.3)",
       "stages[1].levels[0].padScale\" is 1.3, below the level before (1.5)"},
      {R"(, "padScale": 0.9)", "stages[1].levels[0].padScale"},
      {R"(, "padScale": 3.5)", "stages[1].levels[0].padScale"},
      {R"(, "hitPointFactor": 0)", "stages[1].levels[0].hitPointFactor"},
      {R"(, "hitPointFactor": "half")", "stages[1].levels[0].hitPointFactor"},
      {R"(, "stepIntervalFactor": 20)", "stages[1].levels[0].stepIntervalFactor"},
  };
  for (const BadField& bad : cases) {
    // A row without a padScale of its own takes the default 1, which is also below 1.5. The search
    // for the row's field name therefore also shows that the intended field is the one reported.
    writeJson(helpedLevels({{R"(, "padScale": 1.5)"}, {bad.fields}}));
    const std::string error = loadError();
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << bad.fields << ": " << error;
  }
  // A pad scale that drops within a stage is refused as well; one that stays is not.
  writeJson(helpedLevels({{R"(, "padScale": 1.2)", ""}}));
  // The second level names no pad scale, so it counts as the default 1 and drops below 1.2.
  // Leaving the field out does not carry the previous level's scale over.
  EXPECT_NE(loadError().find("stages[0].levels[1].padScale"), std::string::npos);
  writeJson(helpedLevels({{"", R"(, "padScale": 1)"}}));
  // Here the default 1 is followed by a written 1. Equal scales are accepted, so the rule is not
  // below the level before rather than strictly wider.
  EXPECT_EQ(loadError(), "");
}

TEST_F(GameContentTest, ReadsAStageLookAndRefusesABadOne) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  const auto withLook = [](const std::string& look) {
    return R"({"blocks": [{"name": "a", "color": [1, 0, 0]}],
               "stages": [{"name": "S", "look": )" +
           look + R"(, "levels": [{"image": "levels/l.png"}]}]})";
  };
  writeJson(withLook(R"({"background": [0.1, 0.2, 0.3], "hueShift": 120})"));
  const StageLook look = GameContent::load(dir.string()).stages.at(0).look;
  EXPECT_EQ(look.background, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FLOAT_EQ(look.hueShift, 120);
  // Three kinds of fault: a look that is not an object, a background with two components instead
  // of three, and a hue shift of 400. The error has to name the look in each case.
  for (const char* bad : {R"("dark")", R"({"background": [0.1, 0.2]})",
                          R"({"background": [0, 0, 0], "hueShift": 400})"}) {
    writeJson(withLook(bad));
    EXPECT_NE(loadError().find("stages[0].look"), std::string::npos) << bad << ": " << loadError();
  }
}

TEST_F(GameContentTest, BadFieldsNameTheFileAndTheField) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  // The image rows repeat a key that document() has already written, so the expected errors rely
  // on the later value being the one read. The last two rows check that the message quotes the
  // number as written: 1e300 does not fit a float, and 18446744073709551615 would turn into -1 if
  // squeezed into a signed 64-bit integer.
  const std::vector<BadField> cases = {
      {R"(, "balSpeed": "fast")", "stages[0].levels[0].balSpeed"},
      {R"(, "baseHP": 2.5)", "stages[0].levels[0].baseHP"},
      {R"(, "obstacleDropCooldown": 0)", "stages[0].levels[0].obstacleDropCooldown"},
      {R"(, "pushBackItemChance": 1001)", "stages[0].levels[0].pushBackItemChance"},
      {R"(, "challenges": [{"challengeType": "Faster", "bonusType": "Gold"}])",
       "stages[0].levels[0].challenges[0].challengeType"},
      {R"(, "image": "../../etc/passwd")", "stages[0].levels[0].image"},
      {R"(, "image": "/etc/passwd")", "stages[0].levels[0].image"},
      {R"(, "image": "levels/l.png\u0000x")", "stages[0].levels[0].image"},
      {R"(, "balSpeed": 1e300)", "is 1e+300"},
      {R"(, "baseHP": 18446744073709551615)", "is 18446744073709551615"},
  };
  for (const BadField& c : cases) {
    writeJson(document(c.fields));
    const std::string error = loadError();
    EXPECT_NE(error.find("game.json"), std::string::npos) << c.fields << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fields << ": " << error;
  }
}

TEST_F(GameContentTest, OutOfRangeVectorsAreRefusedNotConverted) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  const std::string level = R"("stages": [{"name": "S", "levels": [{"image": "levels/l.png"}]}])";
  // 1e300 is a valid double but far outside the range of float, so the check must come before the
  // conversion to a vector's components. The color 2 does fit a float and is refused by the range
  // of a color channel.
  const struct {
    std::string json;
    std::string mentions;
  } cases[] = {
      {R"({"blocks": [{"name": "a", "color": [2, 0, 0]}], )" + level + "}", "blocks[0].color"},
      {R"({"blocks": [{"name": "a", "color": [1e300, -1e300, 0]}], )" + level + "}",
       "blocks[0].color"},
      {R"({"blocks": [{"name": "a", "color": [1, 0, 0]}], "grid": {"startPos": [1e300, 0]}, )" +
           level + "}",
       "grid.startPos"},
  };
  for (const auto& c : cases) {
    writeJson(c.json);
    const std::string error = loadError();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << ": " << error;
  }
}

// Links are opened outside the game: each loads only as a plain https: link, and a bad one
// is refused naming its key. The configuration address is only fetched, so plain http: on
// the loopback is allowed there, and nowhere else.
TEST_F(GameContentTest, StoreLinksLoadOnlyAsPlainHttpsLinksNamingTheKeyAtFault) {
  writeImage("levels/l.png", 1, 1, {1, 1, 1, 255});
  const std::string level = R"("stages": [{"name": "S", "levels": [{"image": "levels/l.png"}]}])";
  const std::string cross = R"("crossApp": "https://example.com/store?id=cross")";
  auto withLinks = [&](const std::string& links) {
    return R"({"blocks": [{"name": "a", "color": [1, 0, 0]}], "links": {)" + links + "}, " + level +
           "}";
  };
  // The last ones loaded once and were refused by the opener when tapped.
  const std::string tooLong = "https://example.com/" + std::string(2048, 'a');
  // These strings are pasted into JSON, which undoes one more level of escaping. The one ending in
  // a backslash and n reaches the loader as a line break, and the doubled backslash as a single
  // one, while LinkRule::refusal below sees them as they stand here. The long link has 20 + 2048 =
  // 2068 characters.
  const std::string bad[] = {"http://example.com/app",
                             "https://",
                             "https://a b",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://x\\n",
                             tooLong,
                             "https://user@example.com/app",
                             "https://example.com:80a",
                             "https://ex_ample.com/",
                             "https://example.com\\\\x",
                             "https://[::1]/app"};
  for (const std::string& link : bad) {
    // Ties the loader's rule to the opener's: a link in this list must be refused by LinkRule as
    // well, otherwise the two would disagree about what may be opened.
    EXPECT_TRUE(LinkRule::refusal(link)) << link << ": the opener would open it";
  }
  for (const char* key : {"crossApp", "game", "firstApp", "secondApp", "crossConfig"}) {
    for (const std::string& link : bad) {
      const std::string entry = "\"" + std::string(key) + "\": \"" + link + "\"";
      // A sound crossApp goes in front of the other keys so that the bad link is the only fault.
      // When crossApp itself is tested it stands alone, because the object would otherwise hold
      // the key twice.
      writeJson(withLinks(key == std::string("crossApp") ? entry : cross + ", " + entry));
      const std::string error = loadError();
      EXPECT_NE(error.find("links." + std::string(key)), std::string::npos)
          << key << " = " << link.substr(0, 60) << ": " << error;
      EXPECT_LT(error.size(), 400u) << "the link is quoted whole";
    }
  }
  for (const char* local : {"http://localhost:8/x", "http://127.0.0.1@evil.example/"}) {
    writeJson(withLinks(cross + R"(, "game": ")" + local + "\""));
    EXPECT_NE(loadError().find("links.game"), std::string::npos) << local;
  }
  // The key that may use plain http: on the loopback must judge the real host. Here localhost:1 is
  // user information and the host is evil.example, so comparing just the start of the address
  // would let it through.
  writeJson(withLinks(cross + R"(, "crossConfig": "http://localhost:1@evil.example/c.json")"));
  EXPECT_NE(loadError().find("links.crossConfig"), std::string::npos);

  writeJson(withLinks(cross + R"(, "game": "https://example.com/store?id=game",
      "firstApp": "https://example.com/store?id=one", "secondApp": "https://example.com/store?id=two",
      "crossConfig": "http://127.0.0.1:8080/cross.json")"));
  const GameContent g = GameContent::load(dir.string());
  EXPECT_EQ(g.crossLink, "https://example.com/store?id=cross");
  EXPECT_EQ(g.gameLink, "https://example.com/store?id=game");
  EXPECT_EQ(g.firstAppLink, "https://example.com/store?id=one");
  EXPECT_EQ(g.secondAppLink, "https://example.com/store?id=two");
  EXPECT_EQ(g.crossConfigUrl, "http://127.0.0.1:8080/cross.json");
  writeJson(withLinks(cross));
  EXPECT_EQ(GameContent::load(dir.string()).firstAppLink, "") << "an absent link is empty";
}

TEST_F(GameContentTest, LevelWithoutABreakableBlockIsRefused) {
  writeImage("levels/l.png", 2, 1, {4, 1, 1, 255, 0, 0, 0, 0});  // one steel block (kind 1)
  writeJson(document(""));
  const std::string error = loadError();
  EXPECT_NE(error.find("stages[0].levels[0].image"), std::string::npos) << error;
}

TEST_F(GameContentTest, BrokenJsonNamesTheFile) {
  // The first text is cut off. The second is well formed, but 1e400 is larger than a double can
  // hold, and it must be reported in the same way.
  for (const char* text : {"{\"blocks\": [", "{\"blocks\": 1e400}"}) {
    writeJson(text);
    EXPECT_NE(loadError().find("game.json: not valid JSON"), std::string::npos) << text;
  }
}

TEST_F(GameContentTest, UnreadableImageStopsLoadingNamingTheFile) {
  std::ofstream(dir / "levels/l.png") << "not a png";
  writeJson(document(""));
  EXPECT_NE(loadError().find("l.png"), std::string::npos);
}

TEST_F(GameContentTest, PixelNamingNoTemplateStopsLoadingNamingFileAndPixel) {
  // Top row first: red 255 names kind 99 at pixel x 1, y 0 (bottom row) of a 2 x 2 image.
  writeImage("levels/l.png", 2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 255, 255, 1, 1, 255});
  writeJson(document(""));
  const std::string error = loadError();
  EXPECT_NE(error.find("l.png"), std::string::npos) << error;
  // The pixel is given as x and y with y counted from the bottom, although the bytes above list
  // the top row first. The fourth pixel written is therefore (1, 0), not (1, 1).
  EXPECT_NE(error.find("(1, 0)"), std::string::npos) << error;
}

// Every level the game ships loads, its image decodes against the shipped kinds, and it can
// be won in shape: no taller than the field holds, no steel in the bottom row, and every
// breakable cell joined to the bottom row through cells that are not steel, so no block is
// walled in where no ball can reach it.
TEST(ShippedContentTest, EveryLevelLoadsDecodesAndCanBeWon) {
  const GameContent c = GameContent::load(ContentFolder::path());
  ASSERT_GE(c.levelCount(), 50);
  ASSERT_EQ(c.stages.size(), 5u);
  for (size_t i = 0; i < c.stages.size(); ++i) {
    // Running j below i compares each pair of stages once. Two stages may share a background or a
    // hue shift, but not both.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(c.stages[i].look.background == c.stages[j].look.background &&
                   c.stages[i].look.hueShift == c.stages[j].look.hueShift)
          << c.stages[i].name << " looks like " << c.stages[j].name;
    }
  }
  constexpr int kTallest = 16;
  for (const StageContent& s : c.stages) {
    for (const LevelContent& l : s.levels) {
      ASSERT_TRUE(l.picture) << l.image;
      const int w = l.picture->width();
      const int h = l.picture->height();
      EXPECT_LE(h, kTallest) << l.image;
      // Cells by pixel column x and row y (0 at the bottom): 0 empty, 1 breakable, 2 steel.
      std::vector<int> cell(static_cast<size_t>(w * h), 0);
      // Returns a reference, so the same helper marks cells and reads them. It does no range
      // check; callers must keep x and y inside the picture.
      const auto at = [&](int x, int y) -> int& { return cell[static_cast<size_t>(y * w + x)]; };
      bool breakable = false;
      for (const LevelImage::Block& b : l.picture->blocks(static_cast<int>(c.blocks.size()))) {
        const bool breaks = c.blocks.at(b.kind).breakable;
        breakable |= breaks;
        for (int dx = 0; dx < static_cast<int>(b.xs); ++dx) {
          for (int dy = 0; dy < static_cast<int>(b.ys); ++dy) {
            // A giant covers xs by ys cells to the right of and above its pixel and may stick out
            // of the picture. Those cells are skipped, since an x past the edge would mark a cell
            // of the next row and a y past the top would write outside the vector.
            if (b.x + dx < w && b.y + dy < h) at(b.x + dx, b.y + dy) = breaks ? 1 : 2;
          }
        }
      }
      EXPECT_TRUE(breakable) << l.image << " has no block to win by";
      std::vector<std::pair<int, int>> open;
      for (int x = 0; x < w; ++x) {
        EXPECT_NE(at(x, 0), 2) << l.image << ": steel in the bottom row at column " << x;
        // The search starts from each bottom cell that is not steel, empty ones included, because
        // a ball can come in through a gap as well as through a broken block.
        if (at(x, 0) != 2) open.emplace_back(x, 0);
      }
      std::vector<bool> reached(cell.size(), false);
      while (!open.empty()) {
        // The pair is copied out, so x and y stay valid after pop_back and after the insert below,
        // which may move the vector's storage.
        const auto [x, y] = open.back();
        open.pop_back();
        // Neighbours are pushed without a check, so the range tests must stand before at(x, y) in
        // this condition. Steel ends the path here and is not marked as reached.
        if (x < 0 || y < 0 || x >= w || y >= h || at(x, y) == 2) continue;
        // A cell can be on the stack several times, once per neighbour. Skipping marked cells
        // means each is expanded at most once, which is what ends the loop.
        if (reached[static_cast<size_t>(y * w + x)]) continue;
        reached[static_cast<size_t>(y * w + x)] = true;
        open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
      }
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          EXPECT_FALSE(at(x, y) == 1 && !reached[static_cast<size_t>(y * w + x)])
              << l.image << ": the block at (" << x << ", " << y << ") is walled in";
        }
      }
    }
  }
}

}  // namespace
