/*
 * Draws a quad by mapping the rectangle's corners to the canvas and then to the screen, which
 * keeps rotation.
 */
#include "platform/ui/UIImage.h"

#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiNode.h"

void UIImage::draw(DrawList& out, const UiNode& node) const {
  const Color c = drawColor(node);
  // A fully transparent image adds no quad.
  if (c.a <= 0) return;
  const RectTransform::Frame& f = node.frame;
  const Vec2 lo = f.min, hi = f.max();
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = node.canvas->canvasToScreen(f.toCanvas.apply(local[i]));
  out.addQuad(corners, c, texture);
}
