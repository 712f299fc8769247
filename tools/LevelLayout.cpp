/*
 * Turns a level drawn as text into checked data, and that data into image pixels. Text flows from
 * load to parse, which gathers the legend and rows and then runs the checks in a fixed order,
 * because the later ones rely on what the earlier ones proved. A fault throws, so no half-checked
 * layout is returned. Rows are stored top first while y counts from the bottom, and cell and
 * lineOf do the flip between the two. A finished layout gives both the pixels to write and the
 * blocks they must decode to, which lets a written image be compared with its source.
 */
#include "tools/LevelLayout.h"

#include <fmt/format.h>

#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/SafeFileReader.h"

namespace {

constexpr char kEmpty = '.';
constexpr char kCovered = '+';
constexpr int kMaxCells = 100;  // ⌈100·c⌉ reaches at most 100

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Accepts text only if stoi uses up all of it: "12x" stops after 2 of 3 characters and is refused.
// For empty text stoi throws and used equals the size, 0, so it is the starting value of -1 that
// gets it refused.
int parseNumber(const std::string& text, const std::string& context) {
  size_t used = 0;
  int value = -1;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value < 0) {
    throw std::runtime_error(fmt::format("{}: \"{}\" is not a whole number", context, text));
  }
  return value;
}

// Leaves out spaces, control and non-ASCII characters, and those the format gives a meaning. A row
// starting with '#', for instance, would be skipped as a comment.
bool isLegendCharacter(char c) {
  return c > ' ' && c < 127 && c != kEmpty && c != kCovered && c != '#' && c != '=' && c != ',';
}

}  // namespace

LevelLayout LevelLayout::load(const std::string& path, int templateCount, int columns) {
  std::optional<std::string> text;
  try {
    text = SafeFileReader::readText(path, SafeFileReader::kDocumentBytes);
  } catch (const SafeFileReader::Error& e) {
    throw std::runtime_error(std::string("layout ") + e.what());
  }
  if (!text) throw std::runtime_error("layout " + path + " cannot be read: there is no such file");
  return parse(*text, path, templateCount, columns);
}

LevelLayout LevelLayout::parse(const std::string& text, const std::string& name, int templateCount,
                               int columns) {
  LevelLayout layout;
  layout.m_name = name;
  layout.readLines(text, templateCount);
  layout.checkShape(columns);
  // Has to precede checkGiants: entryAt returns nullptr for an unknown character just as for '.',
  // so a mistyped cell would pass there as empty.
  layout.checkCells();
  layout.checkGiants();
  return layout;
}

void LevelLayout::readLines(const std::string& text, int templateCount) {
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // getline leaves the '\r' of a CRLF ending in place, where it would count as a cell and make a
    // blank line look like a row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("legend ")) {
      if (!m_legend.empty()) throw std::runtime_error(where(lineNumber) + ": a second legend line");
      parseLegend(line, lineNumber, templateCount);
      continue;
    }
    // Blank lines were skipped above, so a row has at least one cell and width 0 can only mean
    // that no row has been read yet.
    if (m_width == 0) m_width = static_cast<int>(line.size());
    if (static_cast<int>(line.size()) != m_width) {
      throw std::runtime_error(fmt::format("{}: row is {} cells wide, the first row {}",
                                           where(lineNumber), line.size(), m_width));
    }
    m_rows.push_back(line);
    m_rowLines.push_back(lineNumber);
  }
}

void LevelLayout::checkShape(int columns) const {
  if (m_legend.empty()) throw std::runtime_error("layout " + m_name + " has no legend line");
  if (m_rows.empty()) throw std::runtime_error("layout " + m_name + " has no rows");
  if (columns > 0 && m_width != columns) {
    throw std::runtime_error(fmt::format("layout {} is {} cells wide; the stage's levels are {}",
                                         m_name, m_width, columns));
  }
  // Bounds the grid before checkGiants allocates a counter for every cell.
  if (m_width > LevelImage::kMaxSide || height() > LevelImage::kMaxSide) {
    throw std::runtime_error(fmt::format("layout {} is {}x{}; at most {} cells each way", m_name,
                                         m_width, height(), LevelImage::kMaxSide));
  }
}

void LevelLayout::checkCells() const {
  for (size_t r = 0; r < m_rows.size(); ++r) {
    for (size_t c = 0; c < m_rows[r].size(); ++c) {
      // Walks the stored order, top row first, so r indexes m_rowLines directly without the flip
      // in lineOf.
      const char ch = m_rows[r][c];
      if (ch != kEmpty && ch != kCovered && !m_legend.contains(ch)) {
        throw std::runtime_error(fmt::format("{}: column {}: '{}' is not in the legend",
                                             where(m_rowLines[r]), c + 1, ch));
      }
    }
  }
}

void LevelLayout::parseLegend(const std::string& line, int lineNumber, int templateCount) {
  const std::vector<std::string> words = splitWords(line);
  // Word 0 is "legend" itself. Entries are split at whitespace, so one entry cannot contain a
  // space.
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    const std::string context = fmt::format("{}: legend entry \"{}\"", where(lineNumber), w);
    // The size test comes first so that w[1] exists and parseEntry gets at least one character.
    if (w.size() < 3 || w[1] != '=' || !isLegendCharacter(w[0])) {
      throw std::runtime_error(context + ": write it as C=KIND[,WxH][,@SPIN]");
    }
    if (m_legend.contains(w[0])) throw std::runtime_error(context + ": character given twice");
    m_legend[w[0]] = parseEntry(w.substr(2), context, templateCount);
  }
}

// Reads the part after '='. "2,2x3,@108" gives kind 2, width 2, height 3 and spin 108. The kind
// must come first; size and spin may follow in either order, and one left out keeps its default
// from Entry.
LevelLayout::Entry LevelLayout::parseEntry(const std::string& text, const std::string& context,
                                           int templateCount) {
  Entry e;
  std::istringstream parts(text);
  std::string part;
  std::getline(parts, part, ',');
  e.kind = parseNumber(part, context);
  while (std::getline(parts, part, ',')) {
    if (part.starts_with("@")) {
      e.spin = parseNumber(part.substr(1), context);
    } else if (const size_t x = part.find('x'); x != std::string::npos) {
      e.width = parseNumber(part.substr(0, x), context);
      e.height = parseNumber(part.substr(x + 1), context);
    } else {
      throw std::runtime_error(context + ": \"" + part + "\" is neither WxH nor @SPIN");
    }
  }
  if (e.kind >= templateCount) {
    throw std::runtime_error(
        fmt::format("{}: kind {} is not below the {} block kinds", context, e.kind, templateCount));
  }
  if (e.width < 1 || e.height < 1 || e.width > kMaxCells || e.height > kMaxCells) {
    throw std::runtime_error(context + ": sizes run from 1 to 100 cells");
  }
  // Spins of 36 to 324 become targets 91 to 99 in pixels(). A spin of 360 would land on 100, the
  // value used for a still block.
  if (e.spin != 0 && (e.spin % 36 != 0 || e.spin < 36 || e.spin > 324)) {
    throw std::runtime_error(context + ": spin is 0 or 36 to 324 in steps of 36");
  }
  return e;
}

// Every giant must lie inside the image on '+' cells, and every '+' must be under one giant.
void LevelLayout::checkGiants() const {
  // One counter per cell, indexed y * width + x with y from the bottom, unlike m_rows.
  std::vector<int> cover(static_cast<size_t>(m_width) * height(), 0);
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < m_width; ++x) {
      if (const Entry* e = entryAt(x, y)) coverGiant(x, y, *e, cover);
    }
  }
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < m_width; ++x) {
      const int n = cover[static_cast<size_t>(y) * m_width + x];
      // A count of 0 is a '+' that no block reaches, and 2 or more means blocks overlap there.
      if (cell(x, y) == kCovered && n != 1) {
        throw std::runtime_error(fmt::format("{}: column {}: '+' is under {} blocks, not one",
                                             where(lineOf(y)), x + 1, n));
      }
    }
  }
}

// Counts the cells a block covers to the right of and above its own. In a level 15 wide, a block
// of width 2 fits at x = 13 (13 + 2 = 15) but not at x = 14. This test must come before the loop,
// as cell() does not check its indices.
void LevelLayout::coverGiant(int x, int y, const Entry& e, std::vector<int>& cover) const {
  if (x + e.width > m_width || y + e.height > height()) {
    throw std::runtime_error(fmt::format("{}: column {}: a {}x{} block runs out of the level",
                                         where(lineOf(y)), x + 1, e.width, e.height));
  }
  for (int dy = 0; dy < e.height; ++dy) {
    for (int dx = 0; dx < e.width; ++dx) {
      // The block's own cell holds its legend character, not '+'.
      if (dx == 0 && dy == 0) continue;
      if (cell(x + dx, y + dy) != kCovered) {
        throw std::runtime_error(fmt::format(
            "{}: column {}: the {}x{} block covers column {} of line {}, which must be '+'",
            where(lineOf(y)), x + 1, e.width, e.height, x + dx + 1, lineOf(y + dy)));
      }
      ++cover[static_cast<size_t>(y + dy) * m_width + x + dx];
    }
  }
}

// With three rows, y = 0 gives index 2, the last row read.
int LevelLayout::lineOf(int y) const {
  return m_rowLines[height() - 1 - y];
}

std::string LevelLayout::where(int lineNumber) const {
  return fmt::format("layout {}:{}", m_name, lineNumber);
}

char LevelLayout::cell(int x, int y) const {
  return m_rows[height() - 1 - y][x];
}

// The pointer refers into m_legend, so it is valid only while this layout exists.
const LevelLayout::Entry* LevelLayout::entryAt(int x, int y) const {
  const auto found = m_legend.find(cell(x, y));
  return found == m_legend.end() ? nullptr : &found->second;
}

std::optional<LevelImage::Block> LevelLayout::expectedBlock(int x, int y) const {
  const Entry* e = entryAt(x, y);
  if (!e) return std::nullopt;
  return LevelImage::Block{x,
                           y,
                           e->kind,
                           static_cast<float>(e->width),
                           static_cast<float>(e->height),
                           e->spin != 0,
                           static_cast<float>(e->spin)};
}

std::vector<LevelImage::Pixel> LevelLayout::pixels() const {
  std::vector<LevelImage::Pixel> out;
  // Goes from the highest y down, because image rows are written top first.
  for (int y = height() - 1; y >= 0; --y) {
    for (int x = 0; x < m_width; ++x) {
      const Entry* e = entryAt(x, y);
      if (!e) {
        // Covered '+' cells come out empty too, so a large block is encoded only in its
        // bottom-left pixel.
        out.push_back({});
        continue;
      }
      // A spin of 108 gives 90 + 3 = 93.
      const int spinTarget = e->spin == 0 ? 100 : 90 + e->spin / 36;
      // Kinds are shifted up by one because channelFor has no byte for target 0, which kind 0
      // would otherwise ask for.
      out.push_back({channelFor(e->kind + 1), channelFor(e->width), channelFor(e->height),
                     channelFor(spinTarget)});
    }
  }
  return out;
}

// Searches down from 255, so the first match is the largest byte. Testing candidates with
// LevelImage's own functions keeps the encoding in step with them. Byte 0 is never tried.
uint8_t LevelLayout::channelFor(int target) {
  for (int v = 255; v > 0; --v) {
    const auto byte = static_cast<uint8_t>(v);
    if (LevelImage::ceil100(LevelImage::channel(byte)) == target) return byte;
  }
  throw std::out_of_range(fmt::format("no channel byte reads as {}", target));
}
