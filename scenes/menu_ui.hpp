#pragma once
// Building blocks of the shell's menus: canvases, panels, labels, images, buttons bound to
// operations, bars, and the tweens that slide, fade and pop them in. Shared by the Home scene and
// the play scene's overlay panels, so both look alike.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_rect.hpp"

namespace scenes::ui {

// The menu colours.
struct Palette {
  static constexpr engine::Color kPanel{0.07f, 0.09f, 0.16f, 0.88f};      // card background
  static constexpr engine::Color kPanelLight{0.16f, 0.2f, 0.32f, 0.95f};  // inner rows
  static constexpr engine::Color kDim{0.0f, 0.0f, 0.03f, 0.6f};           // behind prompts
  static constexpr engine::Color kYellow{1.0f, 0.78f, 0.12f, 1};          // main action
  static constexpr engine::Color kGreen{0.2f, 0.75f, 0.35f, 1};           // go / buy
  static constexpr engine::Color kBlue{0.16f, 0.48f, 0.95f, 1};           // secondary
  static constexpr engine::Color kRed{0.9f, 0.27f, 0.24f, 1};             // quit / danger
  static constexpr engine::Color kGrey{0.32f, 0.36f, 0.46f, 1};           // neutral
  static constexpr engine::Color kText{1, 1, 1, 1};
  static constexpr engine::Color kTextDark{0.1f, 0.1f, 0.14f, 1};
  static constexpr engine::Color kTextSoft{0.72f, 0.78f, 0.9f, 1};
};

// Where a widget sits: anchor in the parent (fractions), offset of its pivot in pixels, size.
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset;
  engine::Vec2 size{100, 40};
  engine::Vec2 pivot{0.5f, 0.5f};
};

// A canvas drawn at `order` (higher on top), filling the window.
engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int order);
// A full-size child of `parent` (a panel or a layer), without a picture.
engine::GameObject& layer(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
// A plain widget rectangle.
engine::GameObject& node(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at);
// A coloured (rounded) rectangle or a sprite.
engine::Image& image(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                     engine::Color color, float radius = 0, const std::string& sprite = "");
// A line of text.
engine::Text& label(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                    const std::string& text, float size = 28, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center, engine::Color color = Palette::kText);
// A button: a rounded face of `color`, an optional caption and icon, bound to `onClick`.
engine::Button& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                       engine::Color color, const std::string& caption, std::vector<engine::Binding> onClick,
                       const std::string& icon = "", float captionSize = 30);
// A round icon button.
engine::Button& iconButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                           engine::Color color, const std::string& icon, std::vector<engine::Binding> onClick);
// A horizontal bar: a dark track and a fill image (returned) of `color`.
engine::Image& bar(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                   engine::Color color);
// A card: a dark rounded panel with a light edge.
engine::GameObject& card(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Place& at,
                         engine::Color color = Palette::kPanel);
// A dimming full-screen backdrop that keeps taps from reaching what is behind.
engine::GameObject& backdrop(engine::Scene& scene, engine::GameObject& parent, const std::string& name);

// Tweens: slide in from `delta` pixels away, fade in, pop (scale up from `from`).
engine::Tween& slideIn(engine::GameObject& obj, engine::Vec2 delta, float duration = 0.35f, float delay = 0);
engine::Tween& fadeIn(engine::GameObject& obj, float duration = 0.25f, float delay = 0);
engine::Tween& popIn(engine::GameObject& obj, float from = 0.7f, float duration = 0.35f, float delay = 0);

// The binding of operation `op` of `target` with fixed arguments.
engine::Binding bind(engine::Component& target, const std::string& op, std::vector<std::string> args = {});
// The binding of "Component.Operation" by name, resolved in `scene` when the control is used.
engine::Binding bindByName(engine::Scene& scene, const std::string& componentOp, std::vector<std::string> args = {});

}  // namespace scenes::ui
