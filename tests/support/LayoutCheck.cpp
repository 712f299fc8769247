/*
 * Walks a scene tree, gathers the visible buttons and labels with their screen rectangles, then
 * checks each against the screen edges, each label against its own box and each pair for overlap.
 * The rectangles are copied once while collecting, so the layout must be settled before faults()
 * is called. Small pixel tolerances keep rounding from being reported.
 */
#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {
// Borrows its pointers from the scene, so it must not outlive the check that collected it.
struct Element {
  const SceneObject* object;
  const UILabel* label;  // null for a button
  Vec2 min, max;
};

// Leaves out the topmost object: Play under Menu under Canvas reads "Menu/Play".
std::string pathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p && p->parent(); p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

std::string describe(const Element& e) {
  std::string s = pathOf(*e.object);
  if (e.label) s += " \"" + e.label->text + "\"";
  return s;
}

bool visible(const SceneObject& o) {
  if (!o.activeInHierarchy() || CanvasGroup::effectOn(o).alpha <= 0) return false;
  const RectTransform* r = o.getComponent<RectTransform>();
  if (!r) return false;
  const Vec2 size = r->screenMax() - r->screenMin();
  // Less than one pixel either way counts as scaled to nothing.
  return size.x >= 1 && size.y >= 1;
}

// Looks at the parents up to and including root, but not at the object itself.
bool insideButton(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = o.parent(); p && p != root.parent(); p = p->parent()) {
    if (p->getComponent<UIButton>()) return true;
  }
  return false;
}

bool isAncestor(const SceneObject& a, const SceneObject& b) {
  for (const SceneObject* p = b.parent(); p; p = p->parent()) {
    if (p == &a) return true;
  }
  return false;
}

void collect(const SceneObject& o, const SceneObject& root, std::vector<Element>& out) {
  // An inactive object hides its whole subtree, so the walk stops here. One that merely fails
  // visible() still has its children visited, as a plain container may hold visible ones.
  if (!o.activeSelf()) return;
  if (visible(o)) {
    const RectTransform& r = *o.getComponent<RectTransform>();
    const auto* label = o.getComponent<UILabel>();
    // An object with both components counts as a button. A label inside a button is left out,
    // since it would overlap the button it belongs to.
    if (o.getComponent<UIButton>()) {
      out.push_back({&o, nullptr, r.screenMin(), r.screenMax()});
    } else if (label && label->enabled() && !label->text.empty() && label->color.a > 0 &&
               !insideButton(o, root)) {
      out.push_back({&o, label, r.screenMin(), r.screenMax()});
    }
  }
  for (const Transform* t : o.transform().children()) collect(t->sceneObject(), root, out);
}

// The shared width or height is negative when the two are apart. Both must exceed one pixel: spans
// of 0 to 100 and 99 to 200 share exactly 1 and pass.
bool overlap(const Element& a, const Element& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 1 && h > 1;
}

// The same test the label uses to choose its size, on the layout it is drawn with.
void checkText(const UILabel& l, const std::string& name, float minPixels,
               std::vector<std::string>& out) {
  const UILabel::Layout& layout = l.currentLayout();
  const Vec2 box = l.rectTransform().screenMax() - l.rectTransform().screenMin();
  const float height = layout.lineHeight * static_cast<float>(layout.lines.size());
  // With no lines there is no largest element to read, so the width is 0.
  const float widest =
      layout.widths.empty() ? 0 : *std::max_element(layout.widths.begin(), layout.widths.end());
  // In a box 40 px high, two lines of 20.2 make 40.4 and pass, while two of 21 make 42 and are
  // reported.
  if (height > box.y + 0.5f || widest > box.x + 0.5f) {
    out.push_back(name + " is cut by its box (" + std::to_string(static_cast<int>(widest)) + "x" +
                  std::to_string(static_cast<int>(height)) + " px of text in " +
                  std::to_string(static_cast<int>(box.x)) + "x" +
                  std::to_string(static_cast<int>(box.y)) + ")");
  }
  if (layout.pixelSize < minPixels) {
    out.push_back(name + " is drawn at " + std::to_string(static_cast<int>(layout.pixelSize)) +
                  " px, below " + std::to_string(static_cast<int>(minPixels)));
  }
}
}  // namespace

std::vector<std::string> LayoutCheck::faults(const SceneObject& root, Options options) {
  std::vector<Element> elements;
  collect(root, root, elements);
  std::vector<std::string> out;
  for (size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    if (e.min.x < -0.5f || e.min.y < -0.5f || e.max.x > options.screenSize.x + 0.5f ||
        e.max.y > options.screenSize.y + 0.5f) {
      out.push_back(describe(e) + " reaches outside the screen");
    }
    if (e.label) checkText(*e.label, describe(e), options.minPixels, out);
    // Starting after i visits each pair once, so an overlap is reported once, under the element
    // met first in the tree.
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element& f = elements[j];
      // Two buttons may not overlap even when one is nested in the other; a pair with a label is
      // excused if one is the other's ancestor.
      if (!e.label && !f.label) {
        if (overlap(e, f)) out.push_back(describe(e) + " overlaps the button " + describe(f));
      } else if (overlap(e, f) && !isAncestor(*e.object, *f.object) &&
                 !isAncestor(*f.object, *e.object)) {
        out.push_back(describe(e) + " overlaps " + describe(f));
      }
    }
  }
  return out;
}
