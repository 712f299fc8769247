/*
 * Pins down how a level PNG becomes blocks: which files are read or refused, how a pixel's four
 * channels give kind, size and spin, and how hit points and positions follow from a block's size.
 * Pixels built in memory cover the arithmetic, files from the test data folder cover the PNG
 * variants, and bytes edited at known offsets cover files whose claims do not match their
 * contents. Refusals are compared as text through errorOf. A parameterized suite at the end runs
 * over the shipped level images.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "record/LevelImage.h"
#include "tests/support/AllocationProbe.h"
#include "tests/support/FuzzSeed.h"

namespace {

using Pixel = LevelImage::Pixel;
using Block = LevelImage::Block;

// With four templates the kinds run from 0 to 3, so red 8 (kind 3) is accepted and red 11 (kind 4)
// is refused.
constexpr int kTemplates = 4;

std::string dataFile(const char* name) {
  return std::string(BRICKWAVE_TEST_DATA) + "/" + name;
}

LevelImage onePixel(Pixel p) {
  return LevelImage("one.png", 1, 1, {p});
}

// Takes any callable and returns the exception's message. Where nothing is thrown the result is
// the text "no error", so a failed search prints that instead of an empty string.
std::string errorOf(auto&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// Each channel is read as ceil(100 * value / 255). Alpha 232 gives ceil(90.98) = 91 and a spin of
// 36, alpha 252 gives 99 and 324, which fits 36 * (A - 90). Alpha 229 gives 90 and 255 gives 100,
// both still, so the rows sit on the two edges of the spinning range.
TEST(LevelImageTest, PixelChannelsDecodeIntoKindSizeAndSpin) {
  const struct {
    Pixel pixel;
    std::optional<Block> block;
  } cases[] = {
      {{1, 2, 2, 0}, std::nullopt},                            // fully transparent: nothing
      {{0, 0, 0, 0}, std::nullopt},                            // not even a red error
      {{1, 2, 2, 1}, Block{0, 0, 0, 1, 1, false, 0}},          // alpha 1/255 is a still block
      {{1, 2, 2, 229}, Block{0, 0, 0, 1, 1, false, 0}},        // A = 90 is still
      {{1, 2, 2, 232}, Block{0, 0, 0, 1, 1, true, 36}},        // A = 91
      {{1, 2, 2, 252}, Block{0, 0, 0, 1, 1, true, 324}},       // A = 99
      {{1, 2, 2, 255}, Block{0, 0, 0, 1, 1, false, 0}},        // A = 100 is still
      {{2, 2, 2, 255}, Block{0, 0, 0, 1, 1, false, 0}},        // red 2/255 is still template 0
      {{3, 2, 2, 255}, Block{0, 0, 1, 1, 1, false, 0}},        // red 3/255: ceil(1.18) - 1 = 1
      {{8, 2, 2, 255}, Block{0, 0, 3, 1, 1, false, 0}},        // red 8/255: ceil(3.14) - 1 = 3
      {{1, 3, 3, 255}, Block{0, 0, 0, 2, 2, false, 0}},        // green and blue 3/255: 2 x 2
      {{1, 0, 5, 255}, Block{0, 0, 0, 0, 2, false, 0}},        // green 0: zero width
      {{1, 51, 255, 255}, Block{0, 0, 0, 20, 100, false, 0}},  // 100 * 0.2f is exactly 20
  };
  for (const auto& c : cases) {
    const Pixel p = c.pixel;
    // The unary plus promotes the 8-bit channels to int; without it the stream would print them as
    // characters.
    SCOPED_TRACE(testing::Message()
                 << "rgba " << +p.r << " " << +p.g << " " << +p.b << " " << +p.a);
    EXPECT_EQ(onePixel(p).blockAt(0, 0, kTemplates), c.block);
  }
}

TEST(LevelImageTest, HitPointsCountLevelBaseSizeAndChallenges) {
  // The expected value is level * baseHP * xs * ys * hpMultiplier, times giantMultiplier for a
  // block that is not 1 x 1: 7 * 5 * 2 * 3 * 3 * 2 = 1260. In the last row 16777217 is 2^24 + 1,
  // which a float cannot hold, so the result is one lower even though it is compared as a double.
  const struct {
    int level, baseHP;
    float xs, ys;
    int hpMultiplier, giantMultiplier;
    double hp;
  } cases[] = {
      {7, 5, 1, 1, 1, 1, 35},   {7, 5, 2, 3, 1, 1, 210},  // the plain 1 x 1 and a giant
      {7, 5, 2, 3, 1, 2, 420},  {7, 5, 1, 1, 1, 2, 35},   // giant challenge skips 1 x 1
      {7, 5, 2, 2, 1, 2, 280},  {7, 5, 1, 1, 3, 2, 105},  // "Blocks HP x" 3 counts for all
      {7, 5, 2, 3, 3, 2, 1260}, {7, 5, 0, 3, 1, 2, 0},    // zero width: giant with no hp
      {7, 5, 1, 0, 3, 1, 0},    {0, 5, 1, 1, 1, 1, 5},    // level index 0 counts as 1
      {1, 5, 1, 1, 1, 1, 5},    {1, 16777217, 1, 1, 1, 1, 16777216},  // products are floats
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        LevelImage::hitPoints(c.level, c.baseHP, c.xs, c.ys, c.hpMultiplier, c.giantMultiplier),
        c.hp)
        << "level " << c.level << " base " << c.baseHP << " size " << c.xs << "x" << c.ys
        << " challenges " << c.hpMultiplier << ", " << c.giantMultiplier;
  }
}

TEST(LevelImageTest, GiantsAreCentredOnTheCellsRightOfAndAboveTheirPixel) {
  const Vec3 origin(1, 2, 5);
  // With a cell of 0.5, pixel (3, 1) lies at 1 + 3 * 0.5 = 2.5 and 2 + 1 * 0.5 = 2.5. A 2 x 3
  // giant moves by half a cell for each cell beyond the first: 0.25 right and 0.5 up. Size 0 moves
  // a quarter back by the same rule. The origin's z of 5 is not used.
  EXPECT_EQ(LevelImage::blockPosition(origin, 0.5f, 3, 1, 1, 1), Vec3(2.5f, 2.5f, 0));
  EXPECT_EQ(LevelImage::blockPosition(origin, 0.5f, 3, 1, 2, 3), Vec3(2.75f, 3.0f, 0));
  EXPECT_EQ(LevelImage::blockPosition(origin, 0.5f, 0, 0, 0, 0), Vec3(0.75f, 1.75f, 0));
  EXPECT_EQ(LevelImage::localScale(2, 3), Vec3(0.23f * 2, 0.23f * 3, 1));
}

TEST(LevelImageTest, LoadsExactBytesWithRowsCountedFromTheBottom) {
  const LevelImage image = LevelImage::load(dataFile("rgba_3x2.png"));
  ASSERT_EQ(image.width(), 3);
  ASSERT_EQ(image.height(), 2);
  // Row 1 is the top row of this two-row image, so the first pixel stored in the file is read at
  // (0, 1).
  EXPECT_EQ(image.pixel(0, 1), (Pixel{10, 20, 30, 40}));
  EXPECT_EQ(image.pixel(1, 1), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(image.pixel(2, 1), (Pixel{255, 254, 253, 252}));
  EXPECT_EQ(image.pixel(0, 0), (Pixel{1, 2, 3, 232}));
  EXPECT_EQ(image.pixel(1, 0), (Pixel{3, 3, 3, 255}));
  EXPECT_EQ(image.pixel(2, 0), (Pixel{7, 8, 9, 1}));
  EXPECT_EQ(image.colorAt(2, 0), Color(7 / 255.0f, 8 / 255.0f, 9 / 255.0f, 1 / 255.0f));
}

TEST(LevelImageTest, AnInterlacedPngGivesTheSamePixels) {
  const LevelImage plain = LevelImage::load(dataFile("rgba_3x2.png"));
  const LevelImage interlaced = LevelImage::load(dataFile("rgba_3x2_interlaced.png"));
  ASSERT_EQ(interlaced.width(), 3);
  ASSERT_EQ(interlaced.height(), 2);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(interlaced.pixel(x, y), plain.pixel(x, y));
  }
}

TEST(LevelImageTest, GreyAndPalettePngsExpandToTheirRgba) {
  // Grey files have no alpha, and their pixels come out opaque with the grey value in all three
  // colors. The palette file shows that a pixel's color is kept even where its alpha is 0.
  const LevelImage grey = LevelImage::load(dataFile("gray_2x1.png"));
  EXPECT_EQ(grey.pixel(0, 0), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(grey.pixel(1, 0), (Pixel{200, 200, 200, 255}));
  const LevelImage palette = LevelImage::load(dataFile("palette_2x1.png"));
  EXPECT_EQ(palette.pixel(0, 0), (Pixel{3, 3, 3, 232}));
  EXPECT_EQ(palette.pixel(1, 0), (Pixel{9, 8, 7, 0}));
}

// Callback for stb_image_write: context is the vector handed over with it. It appends instead of
// assigning, so output delivered in several pieces would still join up in order.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(LevelImageTest, EveryChannelValueSurvivesAPngRoundTrip) {
  std::vector<Pixel> pixels;
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<uint8_t>(v);
    // Both 255 - v and v ^ 0x55 run through all 256 values as v does, so each channel takes every
    // value once. Green and blue also differ from red, which would expose a mix-up between them.
    pixels.push_back({b, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v ^ 0x55), b});
  }
  std::vector<uint8_t> png;
  // The pixels are passed as raw bytes, which needs Pixel to be four bytes in the order red,
  // green, blue, alpha without padding. 256 is also the greatest width a level image may have.
  ASSERT_TRUE(stbi_write_png_to_func(appendBytes, &png, 256, 1, 4, pixels.data(), 256 * 4));
  const LevelImage image = LevelImage::decode(png, "memory.png");
  for (int x = 0; x < 256; ++x) EXPECT_EQ(image.pixel(x, 0), pixels[x]) << "x " << x;
}

TEST(LevelImageTest, BlocksComeColumnByColumnFromTheBottomUp) {
  const LevelImage image = LevelImage::load(dataFile("rgba_3x2.png"));
  const std::vector<Block> expected = {
      {0, 0, 0, 1, 2, true, 36}, {0, 1, 3, 8, 12, false, 0},      {1, 0, 1, 2, 2, false, 0},
      {2, 0, 2, 4, 4, false, 0}, {2, 1, 99, 100, 100, true, 324},
  };
  // Asking for 100 kinds lets red 255, kind 99, through. Pixel (0, 1) holds 10, 20, 30, 40, giving
  // kind 4 - 1 = 3, size 8 x 12 and no spin. Pixel (1, 1) is fully transparent and has no entry.
  EXPECT_EQ(image.blocks(100), expected);
}

TEST(LevelImageTest, BadFilesAreRefusedNamingTheFileAndTheFault) {
  const struct {
    const char* file;
    const char* fault;
  } cases[] = {
      {"missing.png", "cannot be read"},
      {"not_a_png.bmp", "is not a PNG file"},
      {"truncated.png", "is cut short"},
      {"bad_header.png", "cannot be decoded"},
      {"damaged_pixels.png", "has damaged pixel data"},
      {"rgba16_1x1.png", "16 bits per channel"},
      {"wide_300x1.png", "is 300x1 pixels; a level image is 1 to 256 pixels each way"},
      {"forged_chunk.png", "is cut short"},  // a chunk length far beyond the file
      {"forged_tail.png", "is cut short"},   // a chunk header after the last whole chunk
      {"inflates_too_far.png", "more of it than its size holds"},
  };
  for (const auto& c : cases) {
    const std::string path = dataFile(c.file);
    const std::string error = errorOf([&] { (void)LevelImage::load(path); });
    // Both parts are checked apart: the prefix tells which file is at fault, the second search
    // what is wrong with it.
    EXPECT_NE(error.find("level image " + path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
  // Without any bytes there is no signature to look at, yet the refusal must still name the image.
  EXPECT_NE(errorOf([] { (void)LevelImage::decode({}, "empty.png"); }).find("empty.png"),
            std::string::npos);
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A chunk as a PNG stores it; the CRC is left 0, which the decoder does not check.
std::vector<uint8_t> chunk(const char* type, const std::vector<uint8_t>& data) {
  const auto n = static_cast<uint32_t>(data.size());
  std::vector<uint8_t> out;
  // PNG stores lengths with the highest byte first. The length counts the data alone, so a whole
  // chunk takes 12 bytes more: 3 bytes of text data make the 15 bytes expected further down.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(n >> shift));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
  for (const uint8_t byte : data) out.push_back(byte);
  out.resize(out.size() + 4);
  return out;
}

// rgba_3x2.png with its header's size replaced by width x height.
std::vector<uint8_t> claimingSize(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = fileBytes(dataFile("rgba_3x2.png"));
  // The width starts at byte 16, after the 8-byte signature and the length and type of the header
  // chunk, 4 bytes each. The height follows at byte 20, and both have their highest byte first.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  return png;
}

// Whole-file faults of crafted images, each refused naming the image before the pixels are
// decoded: what the header or the size claims is never allocated.
TEST(LevelImageTest, CraftedFilesAreRefusedBeforeTheirClaimsAreAllocated) {
  const std::vector<uint8_t> good = fileBytes(dataFile("rgba_3x2.png"));
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'m', 'o', 'r', 'e'});
  std::vector<uint8_t> chunkAfterEnd = good;
  const std::vector<uint8_t> text = chunk("tEXt", {'a', 0, 'b'});
  chunkAfterEnd.insert(chunkAfterEnd.end(), text.begin(), text.end());
  // The end chunk carries no data, so it is 12 bytes of length, type and CRC. Cutting them off
  // leaves the other chunks whole, which makes this a different fault from a file that is cut
  // short.
  const std::vector<uint8_t> noEnd(good.begin(), good.end() - 12);
  const struct {
    const char* name;
    std::vector<uint8_t> png;
    const char* fault;
  } cases[] = {
      {"100000 x 100000 pixels", claimingSize(100000, 100000),
       "is 100000x100000 pixels; a level image is 1 to 256"},
      {"2^31-1 x 1 pixels", claimingSize(0x7fffffff, 1), "is 2147483647x1 pixels"},
      {"4 bytes after the end chunk", trailing, "has 4 bytes after its end chunk (IEND)"},
      {"a chunk after the end chunk", chunkAfterEnd, "has 15 bytes after its end chunk"},
      {"no end chunk", noEnd, "has no end chunk (IEND)"},
      {"over 1 MiB", std::vector<uint8_t>(LevelImage::kMaxFileBytes + 1, 0x89),
       "is 1048577 bytes; a level image is at most 1048576"},
  };
  // The unedited bytes must decode, or the refusals below could come from the base file and not
  // from the edits.
  ASSERT_EQ(LevelImage::decode(good, "good.png").width(), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Started right before the call so that the table's own vectors are not counted.
    AllocationProbe::start();
    const std::string error = errorOf([&] { (void)LevelImage::decode(c.png, "crafted.png"); });
    // The bound leaves room for a copy of the input and for the message. Pixels for the claimed
    // 100000 x 100000 at four bytes each would be 40 GB, far above it.
    EXPECT_LT(AllocationProbe::largest(), c.png.size() + 4096);
    EXPECT_NE(error.find("level image crafted.png: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // The over-cap file is refused by its size alone; the fuzzer never sees inputs that large.
    if (c.png.size() <= LevelImage::kMaxFileBytes) expectFuzzSeed("level_image", c.name, c.png);
  }
}

TEST(LevelImageTest, AFileOverTheSizeCapIsRefusedUnread) {
  const std::string path = testing::TempDir() + "/huge_level.png";
  std::filesystem::copy_file(dataFile("rgba_3x2.png"), path,
                             std::filesystem::copy_options::overwrite_existing);
  // Grows a copy of a good image to 64 MiB, leaving the test data itself unchanged. Its start is
  // still a proper PNG, so size is the ground for refusal, and the 64 KiB limit below shows that
  // the contents were not read into memory.
  std::filesystem::resize_file(path, 64u << 20);
  AllocationProbe::start();
  const std::string error = errorOf([&] { (void)LevelImage::load(path); });
  EXPECT_LT(AllocationProbe::largest(), size_t{1} << 16);
  EXPECT_NE(error.find("level image " + path + ": is 67108864 bytes, more than such a file can be"),
            std::string::npos)
      << error;
  std::filesystem::remove(path);
}

TEST(LevelImageTest, AVisibleRedNamingNoTemplateIsAnErrorNamingThePixel) {
  // The pixels are listed top row first, so the second is (1, 1) and the fourth is (1, 0). An
  // alpha of 1 is enough to make red 0 an error, where alpha 0 would have meant no block.
  const LevelImage image("level09.png", 2, 2,
                         {{1, 2, 2, 255}, {0, 2, 2, 1}, {1, 2, 2, 255}, {11, 2, 2, 255}});
  EXPECT_EQ(errorOf([&] { (void)image.blockAt(1, 1, kTemplates); }),
            "level image level09.png: pixel (1, 1) has red 0, which names block kind -1 "
            "(kind = ceil(100 * red / 255) - 1); the kinds run from 0 to 3");
  EXPECT_NE(errorOf([&] {
              (void)image.blockAt(1, 0, kTemplates);
            }).find("pixel (1, 0) has red 11, which names block kind 4"),
            std::string::npos);
  // Both bad pixels are in column 1. Blocks are taken from the bottom up, so the one at (1, 0) is
  // reported first.
  EXPECT_NE(errorOf([&] { (void)image.blocks(kTemplates); }).find("pixel (1, 0)"),
            std::string::npos);
  // The same pixel is valid with five kinds: the limit comes from the caller and not from the
  // image.
  EXPECT_EQ(image.blockAt(1, 0, 5)->kind, 4);
}

TEST(LevelImageTest, PixelCountMustMatchTheSize) {
  EXPECT_THROW(LevelImage("a.png", 2, 2, {{}, {}, {}}), std::invalid_argument);
  // Zero pixels do match a size of 0 x 0, so this is refused for the size and not for the count.
  EXPECT_THROW(LevelImage("a.png", 0, 0, {}), std::invalid_argument);
}

// The shipped stages: 15 columns, kinds 0 to 4 with kind 4 the unbreakable steel
// (content/game.json, content/levels/README.md).
std::vector<std::string> shippedLevelImages() {
  std::vector<std::string> files;
  const std::filesystem::path root = std::filesystem::path(BRICKWAVE_SOURCE_DIR) / "content/levels";
  // A level image is made from the layout beside it; other pictures (the difficulty chart)
  // are no levels.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::filesystem::path& p = entry.path();
    // replace_extension changes the path it is called on, hence the copy; p still has to name the
    // PNG afterwards.
    if (p.extension() == ".png" &&
        std::filesystem::exists(std::filesystem::path(p).replace_extension(".txt")))
      files.push_back(p.string());
  }
  // Directory iteration has no fixed order. Sorting gives the parameterized tests the same order
  // on each run.
  std::sort(files.begin(), files.end());
  return files;
}

class ShippedLevelImage : public testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelImage, DecodesIntoAWinnableGridOfTheStageWidth) {
  constexpr int kShippedKinds = 5;
  constexpr int kSteel = 4;
  const LevelImage image = LevelImage::load(GetParam());
  EXPECT_EQ(image.width(), 15);
  // Throws for a visible pixel whose kind is outside 0 to 4, so a bad kind fails the test here
  // before the checks on the blocks.
  const std::vector<Block> blocks = image.blocks(kShippedKinds);
  for (const Block& b : blocks) {
    // A block of no cells has no hit points and no size: it could never be cleared.
    EXPECT_TRUE(b.xs >= 1 && b.ys >= 1) << "pixel (" << b.x << ", " << b.y << ")";
  }
  EXPECT_TRUE(
      std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind != kSteel; }));
  EXPECT_TRUE(std::none_of(blocks.begin(), blocks.end(), [](const Block& b) {
    return b.kind == kSteel && b.y == 0;
  })) << "steel in the bottom row would sink into the pad before it could be cleared around";
}

INSTANTIATE_TEST_SUITE_P(
    Content, ShippedLevelImage, testing::ValuesIn(shippedLevelImages()),
    [](const testing::TestParamInfo<std::string>& image) {
      // The folder name is part of the test name because images in different folders may share a
      // file name, and names within a suite must be unique. An image b.png in folder a gives a_b.
      return std::filesystem::path(image.param).parent_path().filename().string() + "_" +
             std::filesystem::path(image.param).stem().string();
    });

}  // namespace
