/*
 * Calls widget methods directly, without pointer input or stepped frames, and checks their value
 * limits and the bindings they run. A binding names a target component, an operation and optional
 * text arguments; here the target is a listener that appends one line per call, so a test sees
 * both which operation ran and what it received. Some operations are also called by name with text
 * arguments, which must end in the same result as the C++ call.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/scene/name_table.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// Records the calls of its bound operations with their arguments.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
 public:
  std::vector<std::string> calls;
  void volume(float v) { calls.push_back("Volume " + toText(v)); }
  void panel(int n) { calls.push_back("SetPanel " + toText(n)); }
  void name(const std::string& s) { calls.push_back("Name " + s); }
  // Bindings find an operation by the string given here, not by the method's name: "SetPanel" runs
  // panel().
  ENGINE_NAMES_INLINE(Listener) {
    bind.op("Volume", &Listener::volume);
    bind.op("SetPanel", &Listener::panel);
    bind.op("Name", &Listener::name);
  }
};

class WidgetTest : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    listener = &scene().createObject("GameManager").addComponent<Listener>();
  }
  GameObject& widget(const std::string& name) {
    GameObject& g = scene().createObject(name);
    g.addComponent<UiRect>();
    return g;
  }
  Listener* listener = nullptr;
};

TEST_F(WidgetTest, ImageFillStaysInRange) {
  auto& img = widget("Bar").addComponent<Image>();
  struct Case {
    float in, out;
  };
  // NaN compares false with everything, so a clamp built on comparisons alone can let it through;
  // it has to end as 0, while the infinities go to the nearer end of the range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{0.25f, 0.25f}, Case{-1, 0}, Case{2, 1}, Case{nan, 0}, Case{inf, 1}, Case{-inf, 0}}) {
    img.setFillAmount(c.in);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << c.in;
  }
  EXPECT_TRUE(call(img, "SetFillAmount", {"0.5"}).ok);
  EXPECT_EQ(field(img, "fillAmount"), "0.5");
}

TEST_F(WidgetTest, SliderClampsRoundsAndRunsBindingsWithTheValue) {
  auto& slider = widget("Volume").addComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  // With no arguments of its own, the binding passes on the slider's new value.
  slider.onValueChanged.push_back(Binding{listener, "Volume", {}});
  struct Case {
    bool wholeNumbers;
    float in, out;
  };
  // Rounding and the range both apply: 7.6 becomes 8, while 11.2 ends at the maximum, 10. NaN
  // falls to the minimum.
  const Case cases[] = {
      {false, 2.5f, 2.5f}, {false, -3, 0},   {false, 12, 10},  {false, std::nanf(""), 0},
      {true, 2.4f, 2},     {true, 7.6f, 8},  {true, 11.2f, 10},
  };
  for (const Case& c : cases) {
    slider.wholeNumbers = c.wholeNumbers;
    // Starting from 5.5 makes each setValue() below a real change, as no expected result is 5.5 or
    // a whole number next to it. The silent setter keeps this reset out of the recorded calls.
    slider.setValueWithoutNotify(5.5f);
    slider.setValue(c.in);
    EXPECT_FLOAT_EQ(slider.value(), c.out) << c.in;
  }
  ASSERT_FALSE(listener->calls.empty());
  EXPECT_EQ(listener->calls.front(), "Volume 2.5");
  // The last case put in 11.2, so the listener is given the stored value and not the raw input.
  EXPECT_EQ(listener->calls.back(), "Volume 10");

  listener->calls.clear();
  slider.setValue(10);  // unchanged: nothing runs
  slider.setValueWithoutNotify(3);
  EXPECT_TRUE(listener->calls.empty());
  // (3 - 0) / (10 - 0) = 0.3.
  EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-6f);
  EXPECT_TRUE(call(slider, "SetValue", {"4"}).ok);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Volume 4"}));
}

TEST_F(WidgetTest, ButtonUsableRulesAndTap) {
  GameObject& obj = widget("PlayBtn");
  auto& button = obj.addComponent<Button>();
  button.onClick.push_back(Binding{listener, "SetPanel", {"2"}});
  struct Case {
    const char* name;
    bool interactable, enabled, active, usable;
  };
  // Each row after the first turns off a single condition, which shows that any one of the three
  // is enough to make the button unusable.
  const Case cases[] = {
      {"all on", true, true, true, true},
      {"not interactable", false, true, true, false},
      {"component off", true, false, true, false},
      {"object inactive", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.interactable = c.interactable;
    button.setEnabled(c.enabled);
    obj.setActive(c.active);
    listener->calls.clear();
    EXPECT_EQ(button.usable(), c.usable);
    button.tap();
    EXPECT_EQ(listener->calls.size(), c.usable ? 1u : 0u);
    EXPECT_FALSE(button.pressing);
  }
  // The last case left the object inactive, so all three conditions are restored before the button
  // is used again.
  button.interactable = true;
  button.setEnabled(true);
  obj.setActive(true);
  listener->calls.clear();
  EXPECT_EQ(button.describeBindings(), "Listener.SetPanel 2");
  EXPECT_TRUE(call(button, "Tap").ok);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"SetPanel 2"}));

  // Released away from the button: up runs, click does not.
  int ups = 0;
  button.upListener = [&] { ++ups; };
  listener->calls.clear();
  button.press();
  EXPECT_TRUE(button.pressing);
  // The argument tells whether the pointer is still over the button; with false the release
  // listener runs but the onClick bindings do not.
  button.release(false);
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(listener->calls.empty());
}

TEST_F(WidgetTest, BindingToAMissingOperationIsLogged) {
  auto& button = widget("Broken").addComponent<Button>();
  // Three bindings that cannot run: an unknown operation, an argument that is not a number and a
  // null target. The second one's log entry shows that a failed binding does not stop those after
  // it.
  button.onClick.push_back(Binding{listener, "NoSuchOp", {}});
  button.onClick.push_back(Binding{listener, "SetPanel", {"notanumber"}});
  button.onClick.push_back(Binding{nullptr, "SetPanel", {"1"}});
  button.tap();
  EXPECT_TRUE(engine.log().contains("Listener has no operation NoSuchOp"));
  EXPECT_TRUE(engine.log().contains("bad argument 1 of SetPanel"));
  EXPECT_TRUE(listener->calls.empty());
}

TEST_F(WidgetTest, InputFieldLimitNeverSplitsACharacter) {
  auto& field = widget("CompanyName").addComponent<InputField>();
  field.onValueChanged.push_back(Binding{listener, "Name", {}});
  // The limit counts neither bytes nor whole characters: é is two bytes but counts one, the emoji
  // is four bytes and counts two. So "abc" plus the emoji would be 5 and the emoji is dropped
  // whole, while "ab" plus the emoji is exactly 4.
  field.characterLimit = 4;
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {"abcdef", "abcd"},
      {"\xC3\xA9t\xC3\xA9s!", "\xC3\xA9t\xC3\xA9s"},                  // é counts as one character
      {"abc\xF0\x9F\x9A\x8C", "abc"},                               // the bus emoji needs two: left out
      {"ab\xF0\x9F\x9A\x8C", "ab\xF0\x9F\x9A\x8C"},
  };
  for (const Case& c : cases) {
    field.setText("");
    field.typeText(c.typed);
    EXPECT_EQ(field.text(), c.text) << c.typed;
  }
  field.setText("a\xC3\xA9");
  field.backspace();  // removes the whole last character
  EXPECT_EQ(field.text(), "a");
  // The euro sign is three bytes but counts one, so "a€" uses 2 of 4 and just "xy" of the next
  // text fits.
  field.typeText("\xE2\x82\xAC");
  field.typeText("xyz");  // typing at the limit adds what fits
  EXPECT_EQ(field.text(), "a\xE2\x82\xAC" "xy");
  field.interactable = false;
  field.typeText("q");
  EXPECT_EQ(field.text(), "a\xE2\x82\xAC" "xy");
  // The binding receives the field's whole text, not the characters just typed.
  EXPECT_EQ(listener->calls.back(), "Name a\xE2\x82\xAC" "xy");
}

}  // namespace
}  // namespace engine::test
