/*
 * Builds menu widgets as scene objects with a rectangle and the components that draw or drive
 * them. Most builders go through node(), which creates a child and places it; image() and label()
 * add one component to that, and the buttons, bars and cards stack several images. Nothing is kept
 * here: each call returns the new component or object, and the scene holds the result. A widget
 * has to be placed before slideIn() is used on it, because the tween takes its resting position
 * from the rectangle.
 */
#include "scenes/menu_ui.hpp"

namespace scenes::ui {

using engine::Color;
using engine::GameObject;
using engine::Scene;

namespace {
engine::UiRect& rectOf(GameObject& obj, const Place& at) {
  auto& r = obj.addComponent<engine::UiRect>();
  r.anchor = at.anchor;
  r.offset = at.offset;
  r.size = at.size;
  r.pivot = at.pivot;
  return r;
}
// Scales the colour only; alpha stays, so a translucent button keeps a translucent lip.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
}  // namespace

GameObject& canvas(Scene& scene, const std::string& name, int order) {
  GameObject& c = scene.createObject(name);
  c.addComponent<engine::Canvas>().order = order;
  c.addComponent<engine::UiRect>().stretch = true;
  return c;
}

GameObject& layer(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& o = scene.createObject(name, &parent);
  o.addComponent<engine::UiRect>().stretch = true;
  return o;
}

GameObject& node(Scene& scene, GameObject& parent, const std::string& name, const Place& at) {
  GameObject& o = scene.createObject(name, &parent);
  rectOf(o, at);
  return o;
}

engine::Image& image(Scene& scene, GameObject& parent, const std::string& name, const Place& at, Color color,
                     float radius, const std::string& sprite) {
  GameObject& o = node(scene, parent, name, at);
  auto& img = o.addComponent<engine::Image>();
  img.color = color;
  img.cornerRadius = radius;
  img.sprite = sprite;
  return img;
}

engine::Text& label(Scene& scene, GameObject& parent, const std::string& name, const Place& at, const std::string& text,
                    float size, bool bold, engine::TextAlign align, Color color) {
  GameObject& o = node(scene, parent, name, at);
  auto& t = o.addComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.align = align;
  t.color = color;
  return t;
}

// The button's own image is the lip, and the face, shine, icon and caption are its children,
// created in that order. For a 300 by 100 button the face is 94 high and centred 3 pixels higher,
// so it covers 0 to 94 and leaves 6 pixels of lip below. Icon and caption use the same -3 to stay
// centred on the face.
engine::Button& button(Scene& scene, GameObject& parent, const std::string& name, const Place& at, Color color,
                       const std::string& caption, std::vector<engine::Binding> onClick, const std::string& icon,
                       float captionSize) {
  // A darker lip under the face gives the button some depth.
  GameObject& o = node(scene, parent, name, at);
  auto& face = o.addComponent<engine::Image>();
  face.color = darker(color, 0.7f);
  face.cornerRadius = std::min(at.size.y, at.size.x) * 0.3f;
  image(scene, o, name + "Face", {{0.5f, 0.5f}, {0, -3}, {at.size.x, at.size.y - 6}}, color, face.cornerRadius);
  image(scene, o, name + "Shine", {{0.5f, 0}, {0, 4}, {at.size.x - 16, at.size.y * 0.36f}, {0.5f, 0}},
        Color{1, 1, 1, 0.16f}, face.cornerRadius * 0.8f);
  const float iconSize = at.size.y * 0.56f;
  const bool hasIcon = !icon.empty();
  if (hasIcon) {
    // Without a caption the icon is centred; with one it stands 18 pixels in from the left edge.
    // At 300 by 100 the icon is 56 wide and x is -150 + 28 + 18 = -104.
    const float x = caption.empty() ? 0 : -at.size.x / 2 + iconSize * 0.5f + 18;
    image(scene, o, name + "Icon", {{0.5f, 0.5f}, {x, -3}, {iconSize, iconSize}}, Palette::kText, 0, icon);
  }
  if (!caption.empty()) {
    // Moves the caption right to clear the icon and narrows it by twice the shift. At 300 by 100
    // the shift is 34 and the width 220, so the text area runs from 74, where the icon ends, to
    // 294. Without an icon it keeps 6 pixels free on each side.
    const float shift = hasIcon ? iconSize * 0.5f + 6 : 0;
    // Dark ink depends on an exact match with kYellow; any other light colour still gets white
    // text.
    const Color ink = (color == Palette::kYellow) ? Palette::kTextDark : Palette::kText;
    label(scene, o, name + "Label", {{0.5f, 0.5f}, {shift, -3}, {at.size.x - shift * 2 - 12, at.size.y}}, caption,
          captionSize, true, engine::TextAlign::Center, ink);
  }
  auto& b = o.addComponent<engine::Button>();
  b.onClick = std::move(onClick);
  return b;
}

engine::Button& iconButton(Scene& scene, GameObject& parent, const std::string& name, const Place& at, Color color,
                           const std::string& icon, std::vector<engine::Binding> onClick) {
  GameObject& o = node(scene, parent, name, at);
  auto& face = o.addComponent<engine::Image>();
  face.color = darker(color, 0.7f);
  // Half the height as radius makes a circle only when at.size is square.
  face.cornerRadius = at.size.y / 2;
  image(scene, o, name + "Face", {{0.5f, 0.5f}, {0, -3}, {at.size.x, at.size.y - 6}}, color, at.size.y / 2);
  image(scene, o, name + "Icon", {{0.5f, 0.5f}, {0, -3}, {at.size.y * 0.55f, at.size.y * 0.55f}}, Palette::kText, 0,
        icon);
  auto& b = o.addComponent<engine::Button>();
  b.onClick = std::move(onClick);
  return b;
}

// The fill gets the plain name and the track the suffix, so looking up `name` finds the part whose
// amount changes. The fill is a child of the track and 3 pixels smaller on every side: a 200 by 20
// bar has a 194 by 14 fill. To hide or move the whole bar, use the fill's parent.
engine::Image& bar(Scene& scene, GameObject& parent, const std::string& name, const Place& at, Color color) {
  engine::Image& track = image(scene, parent, name + "Track", at, Color{0.02f, 0.03f, 0.08f, 0.7f}, at.size.y / 2);
  engine::Image& fill = image(scene, track.gameObject(), name, {{0.5f, 0.5f}, {}, {at.size.x - 6, at.size.y - 6}},
                              color, (at.size.y - 6) / 2);
  fill.fillMethod = engine::FillMethod::Horizontal;
  return fill;
}

GameObject& card(Scene& scene, GameObject& parent, const std::string& name, const Place& at, Color color) {
  engine::Image& edge = image(scene, parent, name, at, Color{0.45f, 0.55f, 0.8f, 0.45f}, 26);
  // The 2-pixel inset matches the drop in radius from 26 to 24, which keeps the edge equally wide
  // round the corners. Callers get the outer object, so what they add comes after this fill.
  image(scene, edge.gameObject(), name + "Fill", {{0.5f, 0.5f}, {}, {at.size.x - 4, at.size.y - 4}}, color, 24);
  return edge.gameObject();
}

GameObject& backdrop(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& o = layer(scene, parent, name);
  // layer() has just added the rectangle, so the lookup finds one.
  o.getComponent<engine::UiRect>()->blocksPointer = true;
  o.addComponent<engine::Image>().color = Palette::kDim;
  return o;
}

// Takes the current offset as the resting place, so obj must already have a UiRect at its final
// position. Resting at (0, -40) with a delta of (0, 200), it runs from (0, 160) back to (0, -40).
engine::Tween& slideIn(GameObject& obj, engine::Vec2 delta, float duration, float delay) {
  auto& t = obj.addComponent<engine::Tween>();
  const engine::Vec2 at = obj.getComponent<engine::UiRect>()->offset;
  t.kind = engine::Tween::Kind::Slide;
  t.ease = engine::Tween::Ease::OutBack;
  t.duration = duration;
  t.delay = delay;
  t.fromOffset = {at.x + delta.x, at.y + delta.y, 0};
  t.toOffset = {at.x, at.y, 0};
  return t;
}

engine::Tween& fadeIn(GameObject& obj, float duration, float delay) {
  auto& t = obj.addComponent<engine::Tween>();
  t.kind = engine::Tween::Kind::Fade;
  t.ease = engine::Tween::Ease::OutQuad;
  t.duration = duration;
  t.delay = delay;
  t.fromAlpha = 0;
  t.toAlpha = 1;
  return t;
}

engine::Tween& popIn(GameObject& obj, float from, float duration, float delay) {
  auto& t = obj.addComponent<engine::Tween>();
  t.kind = engine::Tween::Kind::Scale;
  t.ease = engine::Tween::Ease::OutBack;
  t.duration = duration;
  t.delay = delay;
  // Only x and y grow; z stays at 1.
  t.fromScale = {from, from, 1};
  t.toScale = {1, 1, 1};
  return t;
}

// Stores a plain pointer, so the target has to outlive the control that holds the binding.
engine::Binding bind(engine::Component& target, const std::string& op, std::vector<std::string> args) {
  return engine::Binding{&target, op, std::move(args)};
}

// Splits at the first dot: "Shop.Buy" gives the type "Shop" and the operation "Buy". Without a dot
// the whole string becomes the type and the operation is empty.
engine::Binding bindByName(engine::Scene& scene, const std::string& componentOp, std::vector<std::string> args) {
  const auto dot = componentOp.find('.');
  engine::Binding b;
  b.targetType = componentOp.substr(0, dot);
  b.op = dot == std::string::npos ? "" : componentOp.substr(dot + 1);
  b.args = std::move(args);
  b.scene = &scene;
  return b;
}

}  // namespace scenes::ui
