#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "record/LevelImage.h"

// A level written as text, one character per cell (the format is described at the top of
// LevelMakerMain.cpp and in content/levels/README.md). Parsing checks the whole layout, so
// a LevelLayout always describes a buildable level. A plain value.
class LevelLayout {
 public:
  // What one legend character places.
  struct Entry {
    int kind = 0;
    int width = 1, height = 1;  // cells
    int spin = 0;               // degrees per second about z: 0 or 36 to 324 in steps of 36
  };

  // Parses layout text. Throws std::runtime_error naming the file and line of the first
  // fault (columns counted from 1); templateCount bounds the kinds, columns (when above 0) fixes
  // the row width.
  [[nodiscard]] static LevelLayout parse(const std::string& text, const std::string& name,
                                         int templateCount, int columns);
  [[nodiscard]] static LevelLayout load(const std::string& path, int templateCount, int columns);

  [[nodiscard]] int width() const { return m_width; }
  [[nodiscard]] int height() const { return static_cast<int>(m_rows.size()); }
  // The block whose pixel is (x, y), y from the bottom; nullptr for '.' and '+' cells.
  [[nodiscard]] const Entry* entryAt(int x, int y) const;
  // The block that cell's pixel must decode to, or nothing for an empty pixel.
  [[nodiscard]] std::optional<LevelImage::Block> expectedBlock(int x, int y) const;
  // The pixels encoding this layout, top row first, with the largest channel byte of each
  // decoded value (the empty pixel is all zero).
  [[nodiscard]] std::vector<LevelImage::Pixel> pixels() const;

  // The largest byte whose channel reads as ⌈100·c⌉ = target; throws for targets outside 1..100.
  [[nodiscard]] static uint8_t channelFor(int target);

 private:
  void readLines(const std::string& text, int templateCount);
  void parseLegend(const std::string& line, int lineNumber, int templateCount);
  void checkShape(int columns) const;
  void checkCells() const;
  void checkGiants() const;
  void coverGiant(int x, int y, const Entry& e, std::vector<int>& cover) const;
  [[nodiscard]] static Entry parseEntry(const std::string& text, const std::string& context,
                                        int templateCount);
  [[nodiscard]] int lineOf(int y) const;  // the file line of row y (from the bottom)
  [[nodiscard]] std::string where(int lineNumber) const;
  [[nodiscard]] char cell(int x, int y) const;

  std::string m_name;
  std::map<char, Entry> m_legend;
  std::vector<std::string> m_rows;  // top row first
  std::vector<int> m_rowLines;      // the line number of each row, for messages
  int m_width = 0;
};
