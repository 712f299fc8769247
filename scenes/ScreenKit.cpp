/*
 * Makes the basic pieces that the screen builders share. Everything with a position goes through
 * rect(), which creates the object and its RectTransform; the other helpers add a label, an image
 * or a button to it and return the new component so the caller can go on setting it up. screen()
 * and panelOf() belong together through the child name "Panel".
 */
#include "scenes/ScreenKit.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "play/field/ButtonTouchDetectBehavior.h"

SceneObject& ScreenKit::rect(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos,
                             Vec2 size, Vec2 anchor) {
  SceneObject& o = scene.createObject(name, parent);
  RectTransform& r = o.addComponent<RectTransform>();
  // Both anchors are the same point, so the size stays fixed and does not follow the parent. A
  // screen root and its backdrop call stretch() afterwards to undo this.
  r.setAnchors(anchor, anchor);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return o;
}

UILabel& ScreenKit::label(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                          Vec2 size, float fontSize, const std::string& text,
                          UILabel::Alignment align) {
  UILabel& l = rect(scene, &parent, name, pos, size).addComponent<UILabel>();
  l.fontSize = fontSize;
  l.alignment = align;
  l.overflow = UILabel::Overflow::Shrink;
  l.text = text;
  return l;
}

UIImage& ScreenKit::image(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                          Vec2 size, Color color) {
  UIImage& img = rect(scene, &parent, name, pos, size).addComponent<UIImage>();
  img.color = color;
  return img;
}

UIButton& ScreenKit::button(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                            Vec2 size, Color color, const std::string& caption,
                            std::function<void()> onClick) {
  SceneObject& o = rect(scene, &parent, name, pos, size);
  UIImage& img = o.addComponent<UIImage>();
  img.color = color;
  UIButton& b = o.addComponent<UIButton>();
  b.targetGraphic = img;
  b.onClick.addListener(std::move(onClick));
  o.addComponent<ButtonTouchDetectBehavior>();
  // The caption is inset by 10 units at each side and 7 at top and bottom: a 520 x 120 button gets
  // a 500 x 106 label. Other code finds it by this name.
  label(scene, o, "Caption", {0, 0}, size - Vec2{20, 14}, 44, caption);
  return b;
}

SceneObject& ScreenKit::screen(Scene& scene, SceneObject& canvas, const std::string& name,
                               Vec2 panelSize) {
  SceneObject& root = rect(scene, &canvas, name, {0, 0}, {0, 0});
  root.getComponent<RectTransform>()->stretch();
  // The show/hide animations fade the whole screen through its group.
  root.addComponent<CanvasGroup>();
  // Made before the panel so that it is drawn behind it.
  UIImage& backdrop = image(scene, root, "Backdrop", {0, 0}, {0, 0}, kBackdrop);
  backdrop.rectTransform().stretch();
  image(scene, root, "Panel", {0, 0}, panelSize, kPanel);
  return root;
}

// Takes only a root made by screen(), where the child is known to exist.
SceneObject& ScreenKit::panelOf(SceneObject& screen) {
  return *screen.findChild("Panel");
}

SceneObject& ScreenKit::canvas(Scene& scene, const std::string& name, int sortingOrder) {
  SceneObject& o = scene.createObject(name);
  o.addComponent<Canvas>().setSortingOrder(sortingOrder);
  return o;
}
