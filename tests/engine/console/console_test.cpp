// The console against a small scene: names, fields, operations, buttons and errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/console/command_line.hpp"
#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine::test {
namespace {

// A component shaped like the game's controllers: plain fields, widget fields, arrays, operations.
class Board : public Component {
  ENGINE_COMPONENT(Board)
 public:
  int coinval = 10500;
  bool paused = false;
  Text* CoinText = nullptr;
  std::vector<Text*> LevelText;
  std::vector<Image*> LockImage;
  // -1 means that SetPanel has not run; a test puts it back to tell a second call from the first.
  int lastPanel = -1;

  void SetPanel(int n) { lastPanel = n; }
  // Returns a value, which the console gives as its answer; an operation without one, such as
  // SetPanel, answers `ok`.
  int Add(int a, int b) { return a + b; }
  // The names by which the console reaches this component. lastPanel is not among them, so the
  // tests read it through `board`.
  ENGINE_NAMES_INLINE(Board) {
    ENGINE_FIELD(coinval);
    ENGINE_FIELD(paused);
    ENGINE_FIELD(CoinText);
    ENGINE_FIELD(LevelText);
    ENGINE_FIELD(LockImage);
    ENGINE_OP(SetPanel);
    ENGINE_OP(Add);
  }
};

GameObject& widgetObject(Scene& s, GameObject& parent, const std::string& name) {
  GameObject& o = s.createObject(name, &parent);
  o.addComponent<UiRect>();
  return o;
}

class ConsoleTest : public ::testing::Test {
 protected:
  // The order matters: the preferences go to memory before anything is stored, and the scene is
  // registered before it is loaded. This first loadScene builds the scene before it returns, so
  // the board can be looked up at once.
  void SetUp() override {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Home", [this](Scene& s) { build(s); });
    engine.scenes().loadScene(0);
    board = engine.activeScene()->findComponent<Board>();
    ASSERT_NE(board, nullptr);
  }

  // The board's pointers lead to widgets that the scene owns. Both buttons call SetPanel but with
  // different arguments, 2 and 7, so lastPanel tells which of them ran.
  void build(Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>().stretch = true;
    Board& b = s.createObject("Manager").addComponent<Board>();
    b.CoinText = &widgetObject(s, canvas, "Coins").addComponent<Text>();
    b.CoinText->text = "10500";
    for (int i = 0; i < 3; ++i) {
      Text& t = widgetObject(s, canvas, "Level" + std::to_string(i)).addComponent<Text>();
      // The number is one more than the index, so LevelText[2] reads 3, and the markup shows that
      // the console answers the raw text.
      t.text = "<color=white>LEVEL:</color> " + std::to_string(i + 1);
      b.LevelText.push_back(&t);
      b.LockImage.push_back(&widgetObject(s, canvas, "Lock" + std::to_string(i)).addComponent<Image>());
    }
    GameObject& play = widgetObject(s, canvas, "PlayButton");
    play.addComponent<Button>().onClick.push_back(Binding{&b, "SetPanel", {"2"}});
    GameObject& hidden = widgetObject(s, canvas, "HiddenButton");
    hidden.addComponent<Button>().onClick.push_back(Binding{&b, "SetPanel", {"7"}});
    hidden.setActive(false);
    widgetObject(s, canvas, "Volume").addComponent<Slider>();
    widgetObject(s, canvas, "Name").addComponent<InputField>().characterLimit = 5;
  }

  std::string run(const std::string& line) { return console.execute(line).value_or("<none>"); }

  // Must be declared before `console`, which is built from it and runs its frames through the
  // callback.
  Engine engine;
  Console console{engine, engine.scenes(), [this](long long frames) { engine.runFrames(frames); }};
  // Points into the loaded scene and would dangle if another scene replaced it.
  Board* board = nullptr;
};

TEST(CommandLine, SplitsQuotedArgumentsAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
    bool malformed;
  } cases[] = {
      {"tap Play", {"tap", "Play"}, false},
      {"  type  Name   \"Blue Line\"  ", {"type", "Name", "Blue Line"}, false},
      {R"(type Name "say \"hi\"")", {"type", "Name", "say \"hi\""}, false},
      {"type Name \"\"", {"type", "Name", ""}, false},
      {"pref money # a comment", {"pref", "money"}, false},
      {"# only a comment", {}, false},
      {"type Name \"# not a comment\"", {"type", "Name", "# not a comment"}, false},
      {"type Name \"open", {}, true},
  };
  for (const Case& c : cases) {
    const ParsedLine p = splitCommandLine(c.line);
    EXPECT_EQ(!p.error.empty(), c.malformed) << c.line;
    // For a malformed line only the presence of an error counts, not what was split before it was
    // found.
    if (!c.malformed) {
      EXPECT_EQ(p.args, c.args) << c.line;
    }
  }
}

TEST_F(ConsoleTest, ReadsFieldsAndWidgetsByComponentFieldNames) {
  EXPECT_EQ(run("text Board.CoinText"), "10500");
  EXPECT_EQ(run("text Board.LevelText[2]"), "<color=white>LEVEL:</color> 3");
  EXPECT_EQ(run("field Board.coinval"), "10500");
  EXPECT_EQ(run("field Board.paused"), "false");
  // An array asked for without an index answers the names of the objects that carry its widgets,
  // not their texts.
  EXPECT_EQ(run("field Board.LevelText"), "Level0; Level1; Level2");
  // Without a dot the name is that of an object in the scene, here the same widget as
  // Board.CoinText.
  EXPECT_EQ(run("text Coins"), "10500");
  EXPECT_FALSE(console.anyFailed());
}

TEST_F(ConsoleTest, ShownFollowsObjectActivityAndImageEnabled) {
  EXPECT_EQ(run("shown Board.LockImage[1]"), "1");
  // There are two ways to hide an image, and either is enough: switching off the component, or,
  // below, the object that carries it.
  board->LockImage[1]->setEnabled(false);
  EXPECT_EQ(run("shown Board.LockImage[1]"), "0");
  board->LockImage[0]->gameObject().setActive(false);
  EXPECT_EQ(run("shown Board.LockImage[0]"), "0");
  EXPECT_EQ(run("shown HiddenButton"), "0");
}

TEST_F(ConsoleTest, ErrorsNameWhatIsWrongAndTheRunGoesOn) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"text Board.LevelText[3]", "error: Board.LevelText[3] is out of range (3 elements)"},
      {"text Board.LevelText[x]", "error: bad index in \"Board.LevelText[x]\""},
      {"text Board.coinval[0]", "error: coinval is not an array"},
      {"text Board.nothing", "error: Board has no field nothing"},
      {"fill Coins", "error: Coins is not an image"},
      {"value Coins", "error: Coins is not a slider"},
      {"call Board.SetPanel", "error: SetPanel takes 1 argument(s), got 0"},
      {"call Board.SetPanel two", "error: bad argument 1 of SetPanel: \"two\""},
      {"call Board.Fly", "error: Board has no operation Fly"},
      {"tap HiddenButton", "error: button \"HiddenButton\" is not usable now"},
      {"advance -1", "error: advance needs a time of 0 or more seconds"},
      {"frames many", "error: frames needs a whole number of 0 or more"},
      {"pref", "error: usage: pref KEY"},
  };
  // All lines go to one console, so each also shows that the errors before it did not stop the
  // run. The number of arguments and their form fail apart: SetPanel with none is a wrong count,
  // while `two` is a bad argument 1, counted from one.
  for (const Case& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
  EXPECT_TRUE(console.anyFailed());
  EXPECT_EQ(run("field Board.coinval"), "10500");
}

TEST_F(ConsoleTest, CallsOperationsAndAnswersTheirResults) {
  EXPECT_EQ(run("call Board.SetPanel 4"), "ok");
  EXPECT_EQ(board->lastPanel, 4);
  EXPECT_EQ(run("call Board.Add 2 3"), "5");
}

TEST_F(ConsoleTest, ButtonsListsOnlyUsableButtonsAndTapRunsTheBinding) {
  // HiddenButton is left out because its object is inactive. The text in brackets is the button's
  // binding, which `tap` accepts in place of the name.
  EXPECT_EQ(run("buttons"), "PlayButton (Board.SetPanel 2)");
  EXPECT_EQ(run("tap Board.SetPanel 2"), "ok");  // by binding
  EXPECT_EQ(board->lastPanel, 2);
  board->lastPanel = -1;
  EXPECT_EQ(run("tap PlayButton"), "ok");  // by name
  EXPECT_EQ(board->lastPanel, 2);
  auto* b = engine.activeScene()->find("PlayButton")->getComponent<Button>();
  // The object stays active, yet a button that is not interactable drops out of the list and
  // refuses a tap.
  b->interactable = false;
  EXPECT_EQ(run("buttons"), "");
  EXPECT_EQ(run("tap PlayButton"), "error: button \"PlayButton\" is not usable now");
}

TEST_F(ConsoleTest, DownAndUpHoldAControl) {
  auto* b = engine.activeScene()->find("PlayButton")->getComponent<Button>();
  EXPECT_EQ(run("down PlayButton"), "ok");
  // The press outlasts the command: it holds until `up`, so frames could be run in between.
  EXPECT_TRUE(b->pressing);
  EXPECT_EQ(run("up PlayButton"), "ok");
  EXPECT_FALSE(b->pressing);
}

TEST_F(ConsoleTest, TypeFillsAnInputFieldWithinItsLimit) {
  EXPECT_EQ(run("type Name \"Blue Line\""), "ok");
  // The limit of 5 cuts the text after the space, which counts as a character.
  EXPECT_EQ(run("text Name"), "Blue ");
  EXPECT_EQ(run("type Coins \"x\""), "error: Coins is not a text input field");
}

TEST_F(ConsoleTest, PrefsByKindAndAbsent) {
  // A key never set has its own answer, so it can't be confused with a stored 0, which reads `int
  // 0`.
  EXPECT_EQ(run("pref money"), "absent");
  EXPECT_EQ(run("setpref money int 0"), "ok");
  EXPECT_EQ(run("pref money"), "int 0");
  EXPECT_EQ(run("setpref sound float 0.51"), "ok");
  EXPECT_EQ(run("pref sound"), "float 0.51");
  EXPECT_EQ(run("setpref comname text \"Blue Line\""), "ok");
  EXPECT_EQ(run("pref comname"), "text Blue Line");
}

TEST_F(ConsoleTest, AdvanceRunsGameTimeAndLogDrains) {
  EXPECT_EQ(run("advance 1"), "ok");
  // One second is 60 frames and 50 fixed steps of 0.02 s. The count is exact because `advance`
  // runs no extra first frame, as a question about the scene would.
  EXPECT_EQ(engine.time().frameCount(), 60);
  EXPECT_EQ(engine.time().stepCount(), 50);
  engine.log().line("one");
  engine.log().line("two");
  EXPECT_EQ(run("log"), "one; two");
  // Reading the log empties it.
  EXPECT_EQ(run("log"), "");
}

TEST_F(ConsoleTest, ANumberMustBeTheWholeArgumentWithinItsType) {
  using namespace std::string_literals;
  struct Case {
    // A std::string, since some lines hold a zero byte: with the `s` suffix the literal keeps its
    // full length, where a plain C string would end at that byte.
    std::string line;
    const char* answer;  // the answer; for an error only its start
  };
  // The numbers sit at the edges. 2147483648 is one above the largest 32-bit integer, while
  // -2147483648 is the smallest and passes. 3.4e38 is just under the largest 32-bit float, and
  // 1e39 is beyond it. A day is 86400 s x 60 = 5184000 frames, so 5184001 is the first count
  // refused.
  const Case cases[] = {
      {"setpref money int 7\0garbage"s, "error: not a 32-bit integer: \"7\\0garbage\""},
      {"setpref money int \" 7\"", "error: not a 32-bit integer"},
      {"setpref money int 2147483648", "error: not a 32-bit integer"},
      {"setpref money int -2147483648", "ok"},
      {"setpref k float 1e39", "error: not a 32-bit float"},
      {"setpref k float -1e39", "error: not a 32-bit float"},
      {"setpref k float inf", "error: not a 32-bit float"},
      {"setpref k float nan", "error: not a 32-bit float"},
      {"setpref k float 3.4e38", "ok"},
      {"setpref k float 1.5\0"s, "error: not a 32-bit float"},
      {"call Board.SetPanel 2\0x"s, "error: bad argument 1 of SetPanel"},
      {"advance 2e17", "error: advance takes at most 86400 seconds (a day of game time)"},
      {"advance 1e17", "error: advance takes at most 86400 seconds"},
      {"advance 86400.1", "error: advance takes at most 86400 seconds"},
      {"advance 0.5\0x"s, "error: not a number for advance"},
      {"frames 5184001", "error: frames takes at most 5184000 frames (a day of game time)"},
      {"frames 2147483647", "error: frames takes at most 5184000 frames"},
  };
  run("buttons");  // the scene's first frame runs before the first answer about the scene
  // Taken after that first frame, which would otherwise look like one run by a refused command.
  const auto framesBefore = engine.time().frameCount();
  for (const Case& c : cases) {
    const std::string answer = run(c.line);
    EXPECT_TRUE(answer.starts_with(c.answer)) << c.line << " -> " << answer;
  }
  EXPECT_EQ(engine.time().frameCount(), framesBefore);  // no refused advance ran a frame
  EXPECT_EQ(run("pref money"), "int -2147483648");
  // The refused 1.5 came after 3.4e38, so the earlier value must still be there. The nearest
  // 32-bit float lies slightly below 3.4e38, hence the digits 3399999.
  EXPECT_TRUE(run("pref k").starts_with("float 3399999")) << run("pref k");
}

TEST_F(ConsoleTest, EveryAnswerIsOneLine) {
  using namespace std::string_literals;
  engine.log().line("integrity check: *** in database main ***\nPage 4: btreeInitPage() returns error code 11");
  engine.log().line("second");
  // A line break inside an entry is written as a backslash and an n, while separate entries are
  // joined by a semicolon.
  EXPECT_EQ(run("log"), "integrity check: *** in database main ***\\nPage 4: btreeInitPage() returns error code 11; second");
  EXPECT_EQ(run("setpref t text \"a\0b\\c\""s), "ok");
  // The zero byte becomes \0 and a real backslash is doubled, so the two can be told apart in the
  // answer.
  EXPECT_EQ(run("pref t"), "text a\\0b\\\\c");
  board->CoinText->text = "two\r\nlines";
  EXPECT_EQ(run("text Board.CoinText"), "two\\r\\nlines");
  // Names repeated in error messages are escaped in the same way.
  EXPECT_EQ(run("tap \"no\nsuch\""), "error: no usable button \"no\\nsuch\"");
}

TEST_F(ConsoleTest, QuittingTheApplicationEndsTheScript) {
  EXPECT_FALSE(console.quitRequested());
  engine.app().quit();  // what GameManager.QuitGame does
  EXPECT_TRUE(console.quitRequested());
  // Quitting is a normal end and does not count as a failed command.
  EXPECT_FALSE(console.anyFailed());
}

TEST_F(ConsoleTest, ASetThatCannotReachTheFileSaysItIsKeptInMemoryOnly) {
  const std::string blocker = ::testing::TempDir() + "/busrun_console_blocker";
  { std::ofstream(blocker) << "x"; }
  const std::string path = blocker + "/prefs.db";  // its folder is a file: never writable
  // Opening a path that can't be created raises nothing here; it is the answer to the next
  // `setpref` that tells of it.
  engine.prefs().open(path);
  EXPECT_EQ(run("setpref money int 7"), "kept in memory only: " + path + " cannot be written");
  EXPECT_EQ(run("pref money"), "int 7");
  // The value was taken and can be read back, so the warning is not counted as a failure.
  EXPECT_FALSE(console.anyFailed());
  engine.prefs().openInMemory();  // a store meant to live in memory answers plainly
  EXPECT_EQ(run("setpref money int 8"), "ok");
  std::remove(blocker.c_str());
}

}  // namespace
}  // namespace engine::test
