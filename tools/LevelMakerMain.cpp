// brickwave-levelmaker: turns a level layout written as text into a level PNG, then reads the
// PNG back and checks every pixel against the layout.
//
//   brickwave-levelmaker [--templates T] [--columns C] LAYOUT.txt OUT.png
//   brickwave-levelmaker [--templates T] [--columns C] --check LAYOUT.txt IMAGE.png
//
// Layout format (one file per level):
//   # a comment                      lines starting with '#' and blank lines are skipped
//   legend A=0 O=3 G=1,2x2 R=2,@108 S=4
//   ..SSSAAAAASSS..
//   ++O.R.R.R.R.O++
//   G+AAAAAAAAAAAG+
// - The one "legend" line maps characters to blocks: C=KIND[,WxH][,@SPIN]. KIND is the block
//   template index (0 to T-1), WxH the size in cells (default 1x1, up to 100x100), SPIN the
//   spin in degrees per second (0, or 36 to 324 in steps of 36; default 0).
// - Every other line is one row of cells, the top row first; all rows are equally wide.
//   '.' is an empty cell. A block sits on the cell of its character and, when larger than one
//   cell, also covers the cells to its right and above it, which are written '+'.
// - Each cell is one pixel: red names the kind, green and blue the size, alpha the spin (255
//   for a still block); empty cells are fully transparent black.
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/LevelLayout.h"

namespace {

constexpr const char* kUsage =
    "usage: brickwave-levelmaker [--templates T] [--columns C] LAYOUT.txt OUT.png\n"
    "       brickwave-levelmaker [--templates T] [--columns C] --check LAYOUT.txt IMAGE.png\n"
    "  --templates T  number of block kinds (default 5, the shipped kinds)\n"
    "  --columns C    refuse layouts that are not C cells wide\n"
    "  --check        only compare an existing image with the layout\n";

struct Options {
  int templates = 5;
  int columns = 0;
  bool check = false;
  std::string layout, image;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--templates" || arg == "--columns") && i + 1 < argc) {
      const int value = std::atoi(argv[++i]);
      if (value < 1) return std::nullopt;
      (arg == "--templates" ? o.templates : o.columns) = value;
    } else if (arg == "--check") {
      o.check = true;
    } else if (o.layout.empty() && !arg.starts_with("-")) {
      o.layout = arg;
    } else if (o.image.empty() && !arg.starts_with("-")) {
      o.image = arg;
    } else {
      return std::nullopt;
    }
  }
  if (o.image.empty()) return std::nullopt;
  return o;
}

std::string pixelText(const std::optional<LevelImage::Block>& b) {
  if (!b) return "no block";
  return "kind " + std::to_string(b->kind) + ", " + std::to_string(static_cast<int>(b->xs)) + "x" +
         std::to_string(static_cast<int>(b->ys)) + ", spin " +
         std::to_string(static_cast<int>(b->rotSpeed));
}

// Reads the image as the game does and compares every pixel with the layout.
void checkImage(const LevelLayout& layout, const std::string& path, int templates) {
  const LevelImage image = LevelImage::load(path);
  if (image.width() != layout.width() || image.height() != layout.height()) {
    throw std::runtime_error(
        path + " is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
        ", the layout " + std::to_string(layout.width()) + "x" + std::to_string(layout.height()));
  }
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      const auto expected = layout.expectedBlock(x, y);
      const auto actual = image.blockAt(x, y, templates);
      const bool blankMismatch = !expected && image.pixel(x, y) != LevelImage::Pixel{};
      if (actual != expected || blankMismatch) {
        throw std::runtime_error(path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") reads as " + pixelText(actual) + ", the layout has " +
                                 pixelText(expected));
      }
    }
  }
}

void writeImage(const LevelLayout& layout, const std::string& path) {
  const std::vector<LevelImage::Pixel> pixels = layout.pixels();
  if (!stbi_write_png(path.c_str(), layout.width(), layout.height(), 4, pixels.data(),
                      layout.width() * 4)) {
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::optional<Options> o = parseOptions(argc, argv);
  if (!o) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const LevelLayout layout = LevelLayout::load(o->layout, o->templates, o->columns);
    if (!o->check) writeImage(layout, o->image);
    checkImage(layout, o->image, o->templates);
    std::printf("%s: %dx%d, matches %s\n", o->image.c_str(), layout.width(), layout.height(),
                o->layout.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brickwave-levelmaker: %s\n", e.what());
    return 1;
  }
  return 0;
}
