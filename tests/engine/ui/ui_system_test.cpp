/*
 * Feeds pointer states and typed text through whole engine frames and checks which widget reacts.
 * A test places widgets on a canvas, sets the pointer and then steps a frame, since the new state
 * takes effect when the frame runs; a press and its release therefore take a frame each. Results
 * are read from click counters raised by the buttons' listeners or from widget state such as
 * pressing, value and focus.
 */
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// A full-screen canvas (1280 x 720 at 16:9) with widgets placed by their centre.
class UiSystemTest : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    engine.screen().aspect = 16.0f / 9.0f;
    canvas = &scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<UiRect>().stretch = true;
  }
  GameObject& widget(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject& g = scene().createObject(name, parent ? parent : canvas);
    auto& r = g.addComponent<UiRect>();
    // Anchoring at the parent's corner makes the offset count from that corner, so a child of a
    // panel is placed in panel coordinates, not canvas ones.
    r.anchor = {0, 0};
    r.offset = centre;
    r.size = size;
    return g;
  }
  Button& button(const std::string& name, Vec2 centre, int* clicks, GameObject* parent = nullptr) {
    auto& b = widget(name, centre, {200, 80}, parent).addComponent<Button>();
    // The listener keeps the pointer, so the caller's counter must outlive any frame that can
    // click the button.
    b.clickListener = [clicks] { ++*clicks; };
    return b;
  }
  void press(Vec2 p) {
    engine.input().setPointer(p, true);
    frames(1);
  }
  void release(Vec2 p) {
    engine.input().setPointer(p, false);
    frames(1);
  }
  void tapAt(Vec2 p) {
    press(p);
    release(p);
  }
  GameObject* canvas = nullptr;
};

TEST_F(UiSystemTest, PressAndReleaseOverAButtonClicksIt) {
  int clicks = 0;
  Button& b = button("Play", {640, 360}, &clicks);
  // The button covers x 540 to 740 and y 320 to 400, so this point is off-centre but inside.
  press({650, 370});
  EXPECT_TRUE(b.pressing);
  EXPECT_EQ(clicks, 0);
  release({650, 370});
  EXPECT_FALSE(b.pressing);
  EXPECT_EQ(clicks, 1);

  press({640, 360});
  release({100, 100});  // slid off before letting go
  EXPECT_EQ(clicks, 1);
  tapAt({10, 10});  // nothing there
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, TopmostUsableButtonWins) {
  int below = 0, above = 0;
  button("Below", {640, 360}, &below);
  Button& top = button("Above", {640, 360}, &above);  // drawn later: on top
  tapAt({640, 360});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  top.interactable = false;  // an unusable button lets the press through
  tapAt({640, 360});
  EXPECT_EQ(below, 1);
  top.gameObject().setActive(false);
  tapAt({640, 360});
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 1);
}

TEST_F(UiSystemTest, BlockingPanelHidesWhatIsBehindIt) {
  int behind = 0, onPanel = 0;
  button("Behind", {640, 360}, &behind);
  GameObject& panel = widget("Prompt", {640, 360}, {600, 400});
  panel.getComponent<UiRect>()->blocksPointer = true;
  // The 600 x 400 panel has its corner at (340, 160); adding (300, 300) gives (640, 460). The
  // button then starts at y 420, so a tap at (640, 360) meets bare panel.
  button("Ok", {300, 300}, &onPanel, &panel);  // on the panel: (640, 460) on the canvas
  tapAt({640, 360});
  EXPECT_EQ(behind, 0);
  tapAt({640, 460});
  EXPECT_EQ(onPanel, 1);
  panel.setActive(false);
  tapAt({640, 360});
  EXPECT_EQ(behind, 1);
}

TEST_F(UiSystemTest, HigherCanvasOrderIsOnTop) {
  int low = 0, high = 0;
  GameObject& overlay = scene().createObject("Overlay");
  overlay.addComponent<Canvas>().order = 5;
  overlay.addComponent<UiRect>().stretch = true;
  button("High", {640, 360}, &high, &overlay);
  button("Low", {640, 360}, &low);  // created later, but on the lower canvas
  tapAt({640, 360});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(UiSystemTest, ButtonDestroyedWhileHeldIsForgotten) {
  int clicks = 0;
  Button& b = button("Temp", {640, 360}, &clicks);
  press({640, 360});
  // After the frames below, b refers to a destroyed component, so the test reads just the counter
  // from there on.
  scene().destroy(b.gameObject());
  frames(2);  // freed at the end of the frame
  release({640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiSystemTest, SliderDragAndInputFocus) {
  auto& slider = widget("Volume", {640, 200}, {400, 40}).addComponent<Slider>();
  // The slider runs from x 440 to 840, so 540 is 100 / 400 = 0.25 and 740 is 300 / 400 = 0.75.
  press({540, 200});  // a quarter of the way along
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  engine.input().setPointer({740, 200}, true);
  frames(1);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  release({740, 200});

  auto& input = widget("Name", {640, 500}, {400, 60}).addComponent<InputField>();
  tapAt({640, 500});
  EXPECT_TRUE(input.focused);
  // No field is named here: the text reaches the one that the tap focused.
  engine.ui().typeText(scene(), "Bus Co");
  EXPECT_EQ(input.text(), "Bus Co");
  tapAt({10, 10});  // pressing elsewhere ends editing
  EXPECT_FALSE(input.focused);
}

}  // namespace
}  // namespace engine::test
