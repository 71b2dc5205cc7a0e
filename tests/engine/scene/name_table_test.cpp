// A class's name table: written once, shared by its instances, and reaching the instance it is
// given.
#include <gtest/gtest.h>

#include "engine/scene/name_table.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// Counts how often a class's names are bound.
int gBindings = 0;

// Puts one name of each kind in the table: plain members, a member under another name, a computed
// text and operations with fixed or varying argument counts, so the tests below can tell them
// apart.
class Gauge : public Component {
  ENGINE_COMPONENT(Gauge)
 public:
  int level = 0;
  std::vector<int> marks;
  float m_needle = 0;
  void Raise(int by) { level += by; }
  int Sum(int a, int b) const { return a + b; }
  // The body works on the class, not on an instance: members are given as pointers to members or
  // as lambdas taking `self`. That is why the counter stays at 1 however many gauges exist.
  ENGINE_NAMES_INLINE(Gauge) {
    ++gBindings;
    ENGINE_FIELD(level);
    ENGINE_FIELD(marks);
    ENGINE_OP(Raise);
    ENGINE_OP(Sum);
    bind.field("needle", &Gauge::m_needle);
    // Has no storage behind it: the text is made on each read, so level 6 reads as "12", and a
    // typed lookup has no address to give and returns null.
    bind.computed("double", [](Gauge& self) { return toText(self.level * 2); });
    // The braces list the argument counts taken, here none or one. With none, `v` keeps its 0 and
    // the level is cleared.
    bind.op("Reset", {0, 1}, [](Gauge& self, const NameTable::Args& a) -> NameTable::OpResult {
      int v = 0;
      // Returns before the assignment, so a text that doesn't parse leaves the level as it was.
      if (!a.empty() && !parseArg(a[0], v)) return {false, "Reset takes nothing or a level"};
      self.level = v;
      return {};
    });
  }
};

// A class that adds names of its own beside a member of its base.
class BigGauge : public Gauge {
  ENGINE_COMPONENT(BigGauge)
 public:
  ENGINE_NAMES_INLINE(BigGauge) { ENGINE_FIELD(level); }
};

// Two gauges of one class in one scene, so a test can change `a` and see that `b` stays untouched.
class NameTableTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    a = &scene().createObject("A").addComponent<Gauge>();
    b = &scene().createObject("B").addComponent<Gauge>();
  }
  Gauge* a = nullptr;
  Gauge* b = nullptr;
};

TEST_F(NameTableTest, OneTablePerClassBuiltOnceReachesTheInstanceItIsGiven) {
  EXPECT_EQ(&a->nameTable(), &b->nameTable());
  // Three calls of 2 bring `a` to level 6, which the computed field doubles to "12".
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(NameTable::call(*a, "Raise", {"2"}).ok);
  EXPECT_EQ(gBindings, 1);
  EXPECT_EQ(a->level, 6);
  EXPECT_EQ(b->level, 0);
  EXPECT_EQ(field(*a, "double"), "12");
  EXPECT_EQ(field(*b, "level"), "0");
  // Names come back in alphabetical order, not in the order they were bound: "level" is bound
  // first but listed second.
  EXPECT_EQ(a->nameTable().fieldNames(), (std::vector<std::string>{"double", "level", "marks", "needle"}));
  EXPECT_EQ(a->nameTable().opNames(), (std::vector<std::string>{"Raise", "Reset", "Sum"}));
}

TEST_F(NameTableTest, CallAnswersOrNamesWhatIsWrong) {
  struct Case {
    const char* op;
    std::vector<std::string> args;
    bool ok;
    const char* text;  // result text or error message
  };
  // The cases share one gauge and run in order. Messages count arguments from 1, so the bad
  // `args[1]` is reported as argument 2.
  const Case cases[] = {
      {"Sum", {"2", "3"}, true, "5"},
      {"Raise", {"1"}, true, ""},
      {"Reset", {}, true, ""},
      {"Raise", {}, false, "Raise takes 1 argument(s), got 0"},
      {"Sum", {"2", "x"}, false, "bad argument 2 of Sum: \"x\""},
      {"Fly", {}, false, "Gauge has no operation Fly"},
  };
  for (const Case& c : cases) {
    const NameTable::OpResult r = NameTable::call(*a, c.op, c.args);
    EXPECT_EQ(r.ok, c.ok) << c.op;
    EXPECT_EQ(r.text, c.text) << c.op;
  }
}

TEST_F(NameTableTest, OperationsListTheArgumentCountsTheyTake) {
  const NameTable& t = a->nameTable();
  EXPECT_TRUE(t.findOp("Sum")->accepts(2));
  EXPECT_FALSE(t.findOp("Sum")->accepts(1));
  EXPECT_TRUE(t.findOp("Reset")->accepts(0));
  EXPECT_TRUE(t.findOp("Reset")->accepts(1));
  EXPECT_FALSE(t.findOp("Reset")->accepts(2));
}

TEST_F(NameTableTest, FieldsAreReachableByTypeAndFromADerivedClass) {
  a->marks = {4, 5};
  // Compares addresses: the typed lookup gives the live member itself, not a copy, and null when
  // type or name doesn't fit.
  EXPECT_EQ(NameTable::fieldAs<std::vector<int>>(*a, "marks"), &a->marks);
  EXPECT_EQ(NameTable::fieldAs<float>(*a, "needle"), &a->m_needle);
  EXPECT_EQ(NameTable::fieldAs<float>(*a, "level"), nullptr);  // wrong type
  EXPECT_EQ(NameTable::fieldAs<int>(*a, "double"), nullptr);   // computed
  EXPECT_EQ(NameTable::fieldAs<int>(*a, "missing"), nullptr);
  const NameTable::Field* marks = a->nameTable().findField("marks");
  EXPECT_EQ(marks->count(*a), 2);
  EXPECT_EQ(marks->get(*a, 1).text, "5");
  EXPECT_EQ(marks->get(*a, 2).text, "");  // out of range reads as nothing
  ASSERT_TRUE(a->nameTable().findField("level")->set(*a, "7"));
  EXPECT_EQ(a->level, 7);

  BigGauge& big = scene().createObject("Big").addComponent<BigGauge>();
  // BigGauge inherits Raise() as a method but binds only "level", so the operation can't be found
  // by name.
  big.level = 3;
  EXPECT_EQ(field(big, "level"), "3");
  EXPECT_EQ(big.nameTable().findOp("Raise"), nullptr);  // each class lists its own names
}

}  // namespace
}  // namespace engine::test
