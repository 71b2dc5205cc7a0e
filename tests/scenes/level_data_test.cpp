// Loading and checking the level tables: the shipped file, and every kind of fault with a message
// naming the file, the table and the level.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "scenes/level_data.hpp"

namespace test {
namespace {

using nlohmann::json;
using scenes::LevelTable;

// A position of three numbers and a yaw. The library turns a braced list into an object when each
// entry is a pair that starts with a string, which is why no json::object call is needed.
json goodPose() { return {{"position", {1.0, 0.0, 2.0}}, {"yaw", 90}}; }

// Builds a level that passes each check and can be told from its neighbours by index: level 7 gets
// pick 7 % 4 = 3, 107 coins and 157 time coins. The remainder keeps LevelPick within its allowed 0
// to 3.
json goodLevel(int i) {
  return {{"LevelPick", i % 4},   {"StartPos", goodPose()}, {"DropPos2", goodPose()}, {"DropPos3", goodPose()},
          {"DropPos4", goodPose()}, {"DropPos5", goodPose()}, {"MissionTime", 200}, {"MissionCoin", 100 + i},
          {"MissionTCoin", 150 + i}, {"route", {{0, 0}, {10, 0}}},     {"checkpoints", {goodPose()}}};
}

// A file with exactly as many levels as can be played, the fewest that load accepts. The fault
// cases start from it and spoil one thing, so the error can come from nothing else.
json goodFile() {
  json levels = json::array();
  for (int i = 0; i < LevelTable::kLevelCount; ++i) levels.push_back(goodLevel(i));
  return {{"levels", levels}};
}

// Gives each test a file of its own, named after the running test, and removes it afterwards. The
// name can be asked for in a member initializer because googletest sets the current test before it
// constructs the fixture.
class LevelDataTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // Opening truncates the old text, and the temporary stream closes at the end of the statement,
    // so the returned path can be loaded at once.
    std::ofstream(path) << text;
    return path;
  }
  void TearDown() override { std::remove(path.c_str()); }
  // One file per test: the tests may run at the same time.
  std::string path = ::testing::TempDir() + "levels_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
};

// Level 7 is read back instead of level 0, so a loader that mixed up indices or filled each entry
// from the first would be caught by the pick and the coins.
TEST_F(LevelDataTest, AGoodFileLoadsEveryField) {
  json f = goodFile();
  // Mixes points of two and three numbers in one route, because the form is decided point by
  // point: {1, 2} means x and z, {3, 0.5, 4} means x, y and z.
  f["levels"][7]["route"] = {{1, 2}, {3, 0.5, 4}, {5, 6}};
  LevelTable t;
  std::string error;
  ASSERT_TRUE(LevelTable::load(write(f.dump()), t, error)) << error;
  ASSERT_EQ(t.levels.size(), 20u);
  const auto& l = t.levels[7];
  EXPECT_EQ(l.LevelPick, 3);
  EXPECT_FLOAT_EQ(l.StartPos.position.x, 1);
  EXPECT_FLOAT_EQ(l.StartPos.position.z, 2);
  EXPECT_FLOAT_EQ(l.DropPos5.yaw, 90);
  EXPECT_FLOAT_EQ(l.MissionTime, 200);
  EXPECT_EQ(l.MissionCoin, 107);
  EXPECT_EQ(l.MissionTCoin, 157);
  ASSERT_EQ(l.route.size(), 3u);
  EXPECT_FLOAT_EQ(l.route[0].z, 2);  // [x, z] points lie on y = 0
  EXPECT_FLOAT_EQ(l.route[1].y, 0.5f);
  ASSERT_EQ(l.checkpoints.size(), 1u);
  // Comments are allowed, as in the shipped file.
  ASSERT_TRUE(LevelTable::load(write("// levels\n" + f.dump()), t, error)) << error;
}

TEST_F(LevelDataTest, TheShippedFileLoads) {
  const LevelTable& t = LevelTable::standard();
  EXPECT_EQ(LevelTable::standardError(), "");
  // At least, not exactly: the shipped file may hold more levels than can be played, but not
  // fewer.
  EXPECT_GE(t.levels.size(), static_cast<std::size_t>(LevelTable::kLevelCount));
}

// Each fault is reported with the file, the table and the index; nothing is loaded.
TEST_F(LevelDataTest, FaultsNameTheFileTheTableAndTheLevel) {
  struct Case {
    const char* what;
    // Changes the good file in place. Erasing entry 19 of 20, for example, leaves 19 levels, and
    // the message has to name index 19 as the one without an entry.
    std::function<void(json&)> spoil;
    const char* message;  // expected after "<path>: "
  };
  const Case cases[] = {
      {"a level too few", [](json& f) { f["levels"].erase(19); }, "levels: no entry for level 19 (levels 0 to 19 can be played, the file has 19)"},
      {"no levels list", [](json& f) { f.erase("levels"); }, "needs a \"levels\" list"},
      {"pick above 3", [](json& f) { f["levels"][5]["LevelPick"] = 4; }, "level 5: LevelPick is 4, must be 0 to 3"},
      {"pick below 0", [](json& f) { f["levels"][0]["LevelPick"] = -1; }, "level 0: LevelPick is -1, must be 0 to 3"},
      {"pick not whole", [](json& f) { f["levels"][3]["LevelPick"] = 1.5; }, "level 3: LevelPick must be a whole number"},
      {"start missing", [](json& f) { f["levels"][2].erase("StartPos"); }, "level 2: StartPos is missing"},
      {"stop without yaw", [](json& f) { f["levels"][11]["DropPos4"].erase("yaw"); }, "level 11: DropPos4 has no yaw"},
      {"position too short", [](json& f) { f["levels"][9]["DropPos2"]["position"] = {1}; },
       "level 9: DropPos2 position must be [x, z] or [x, y, z]"},
      {"position not numbers", [](json& f) { f["levels"][9]["DropPos3"]["position"] = {"a", 0, 0}; },
       "level 9: DropPos3 position must be a number"},
      {"no clock", [](json& f) { f["levels"][4]["MissionTime"] = 0; }, "level 4: MissionTime must be above 0 seconds"},
      {"negative coins", [](json& f) { f["levels"][8]["MissionCoin"] = -5; }, "level 8: MissionCoin is -5, must be 0 or more"},
      {"time coins missing", [](json& f) { f["levels"][19].erase("MissionTCoin"); }, "level 19: MissionTCoin is missing"},
      {"route of one point", [](json& f) { f["levels"][6]["route"] = {{0, 0}}; }, "level 6: route needs at least two points"},
      {"bad route point", [](json& f) { f["levels"][6]["route"][1] = "x"; },
       "level 6: route point 1 must be [x, z] or [x, y, z]"},
      {"bad checkpoint", [](json& f) { f["levels"][1]["checkpoints"][0] = 3; },
       "level 1: checkpoints entry 0 must be { \"position\": [x, y, z], \"yaw\": degrees }"},
      {"level not an object", [](json& f) { f["levels"][12] = 7; }, "level 12 must be an object"},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that one fault does not hide behind another.
    json f = goodFile();
    c.spoil(f);
    LevelTable t;
    // Two is neither empty nor the full 20, so a load that cleared the table or filled part of it
    // before failing would show in the size check below.
    t.levels.resize(2);  // left as it was on failure
    std::string error;
    EXPECT_FALSE(LevelTable::load(write(f.dump()), t, error)) << c.what;
    // The whole text is compared, not a part of it, so rewording a message in the loader means
    // changing it here as well.
    EXPECT_EQ(error, path + ": " + c.message) << c.what;
    EXPECT_EQ(t.levels.size(), 2u) << c.what;
  }
}

TEST_F(LevelDataTest, AMissingOrBrokenFileIsAnError) {
  LevelTable t;
  std::string error;
  EXPECT_FALSE(LevelTable::load(path + ".absent", t, error));
  EXPECT_EQ(error, path + ".absent: cannot be read");
  EXPECT_FALSE(LevelTable::load(write("{ \"levels\": [ "), t, error));
  // rfind with start position 0 can match at the front only, so this is a "starts with" check. The
  // rest of the message is left open because it may carry the JSON parser's own wording.
  EXPECT_EQ(error.rfind(path + ": not valid JSON", 0), 0u) << error;
}

}  // namespace
}  // namespace test
