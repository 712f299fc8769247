/*
 * Wraps, sizes and draws text in screen pixels. draw() and currentLayout() each work out a pixel
 * scale and a screen box and pass them to layout(), which reuses its one cached result or calls
 * compute(). The returned reference points into that cache, so a later call with other inputs
 * changes what it shows. The box is axis-aligned, so lines stay level when the rectangle is
 * turned.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiNode.h"

namespace {
// Empty pieces are kept: "a", two spaces, "b" gives three pieces, so joining them again restores
// both spaces, and an empty string gives one empty piece.
std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == sep) {
      out.emplace_back();
    } else {
      out.back() += ch;
    }
  }
  return out;
}

struct Box {
  Vec2 min, max;
};

Box screenBox(const UiNode& node) {
  const RectTransform::Frame& f = node.frame;
  const Vec2 lo = f.min, hi = f.max();
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // Starts inside out, so the first corner sets both ends.
  Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vec2& p : local) {
    const Vec2 s = node.canvas->canvasToScreen(f.toCanvas.apply(p));
    b.min = {std::min(b.min.x, s.x), std::min(b.min.y, s.y)};
    b.max = {std::max(b.max.x, s.x), std::max(b.max.y, s.y)};
  }
  return b;
}
// Screen pixels per unit of the label's own space: the canvas's, times the scale its
// rectangle carries from the transforms above it, so text grows and shrinks with a screen
// that pops in.
float ownPixelsPerUnit(const Canvas& canvas, const RectTransform::Frame& f) {
  const RectTransform::Affine& m = f.toCanvas;
  // Takes the canvas scale at the pivot and the length of the map's y column, so text size follows
  // vertical scale: 2 pixels per unit at y scale 0.5 gives 1.
  return canvas.pixelsPerUnitAt(m.apply({})) * std::hypot(m.c, m.d);
}
}  // namespace

float UILabel::lineHeightAt(float pixelSize) const {
  return Font::measure("", pixelSize).y * lineSpacing;
}

std::vector<std::string> UILabel::wrap(float pixelSize, float maxWidth) const {
  std::vector<std::string> lines;
  for (const std::string& paragraph : splitOn(text, '\n')) {
    if (overflow == Overflow::Overflow) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    // An empty line cannot stand in for this flag, because a leading space makes the first word
    // empty and must still be kept.
    bool first = true;
    for (const std::string& word : splitOn(paragraph, ' ')) {
      if (first) {
        line = word;
        first = false;
        continue;
      }
      std::string candidate = line + ' ' + word;
      if (Font::measure(candidate, pixelSize).x <= maxWidth) {
        line = std::move(candidate);
      } else {
        // A word wider than maxWidth is not split; it gets a line of its own and sticks out.
        lines.push_back(std::move(line));
        line = word;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool UILabel::fits(const std::vector<std::string>& lines, float pixelSize, float lineHeight,
                   Vec2 box) {
  // Half a pixel of slack keeps rounding from forcing a smaller size.
  if (lineHeight * static_cast<float>(lines.size()) > box.y + 0.5f) return false;
  return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return Font::measure(l, pixelSize).x <= box.x + 0.5f;
  });
}

const UILabel::Layout& UILabel::layout(float pixelsPerUnit, Vec2 box) const {
  // Whatever compute() reads must be in this key, or a change to it would show a stale layout.
  // Colour and alignment are left out because draw() applies them afterwards.
  CacheKey key{text, fontSize, minFontSize, lineSpacing, pixelsPerUnit, overflow, box};
  if (m_cached && key == m_cacheKey) return m_cache;
  m_cache = compute(pixelsPerUnit, box);
  m_cacheKey = std::move(key);
  m_cached = true;
  return m_cache;
}

UILabel::Layout UILabel::compute(float pixelsPerUnit, Vec2 box) const {
  Layout out;
  // Font size 24 at 1.3 pixels per unit is 31.2, so 31 pixels, and at least 1.
  out.pixelSize = std::max(1.0f, std::round(fontSize * pixelsPerUnit));
  out.lineHeight = lineHeightAt(out.pixelSize);
  out.lines = wrap(out.pixelSize, box.x);
  if (overflow == Overflow::Shrink) {
    // One pixel at a time: sizes are whole pixels, and labels are short.
    const float floorSize = std::max(1.0f, std::round(minFontSize * pixelsPerUnit));
    // Lines are wrapped again at each size, since smaller text fits more words on a line. At the
    // floor size the loop ends even if the text still does not fit.
    while (out.pixelSize > floorSize && !fits(out.lines, out.pixelSize, out.lineHeight, box)) {
      out.pixelSize -= 1;
      out.lineHeight = lineHeightAt(out.pixelSize);
      out.lines = wrap(out.pixelSize, box.x);
    }
  }
  // One width per line, in the same order, as draw() indexes both lists together.
  for (const std::string& line : out.lines)
    out.widths.push_back(Font::measure(line, out.pixelSize).x);
  return out;
}

const UILabel::Layout& UILabel::currentLayout() const {
  const RectTransform& r = rectTransform();
  const Canvas* c = r.canvas();
  // Outside a canvas, one unit counts as one pixel and sizeDelta serves as the box.
  if (!c) return layout(1, r.sizeDelta);
  const Vec2 lo = r.screenMin(), hi = r.screenMax();
  return layout(ownPixelsPerUnit(*c, r.frame()), hi - lo);
}

void UILabel::draw(DrawList& out, const UiNode& node) const {
  const Color c = drawColor(node);
  if (text.empty() || c.a <= 0) return;
  const float ppu = ownPixelsPerUnit(*node.canvas, node.frame);
  // Without this, the minimum of 1 pixel in compute() would leave tiny text visible: 24 x 0.02 =
  // 0.48 is skipped.
  if (fontSize * ppu < 0.5f) return;  // scaled down to nothing
  const Box box = screenBox(node);
  const Layout& l = layout(ppu, box.max - box.min);
  const float blockHeight = l.lineHeight * static_cast<float>(l.lines.size());
  // Alignment is read as row x 3 + column, so 5 is row 1, column 2: middle right.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  // Screen y points up. A block 40 high centred in a box from 0 to 100 has its top at 70 and ends
  // at 30.
  const float top = row == 0   ? box.max.y
                    : row == 1 ? (box.min.y + box.max.y + blockHeight) * 0.5f
                               : box.min.y + blockHeight;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const float width = l.widths[i];
    const float x = column == 0   ? box.min.x
                    : column == 1 ? (box.min.x + box.max.x - width) * 0.5f
                                  : box.max.x - width;
    // Each line is placed by its lower edge: with top 70 and line height 20, the lines go at 50
    // and 30.
    const float y = top - l.lineHeight * static_cast<float>(i + 1);
    out.addText(l.lines[i], {std::round(x), std::round(y)}, l.pixelSize, c);
  }
}
