// The Home scene's data file: the shipped file loads, its pictures exist, and a broken file names
// what is wrong.
#include "scenes/home_data.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/sprite_library.hpp"
#include "scenes/home_pictures.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace test {
namespace {

// The counts are pinned to the shipped data, so adding a quality name or a mode card there means
// changing them here too. Sprites are checked against the library that addHomePictures fills,
// which ties the names in the JSON to pictures that can really be drawn.
TEST(HomeDataTest, ShippedFileLoadsAndNamesOnlyDrawnPictures) {
  scenes::HomeData d;
  std::string error;
  ASSERT_TRUE(scenes::HomeData::load(scenes::dataDir() + "/home.json", d, error)) << error;
  EXPECT_EQ(d.careerLevels, 20);
  EXPECT_EQ(d.timeLevels, 9);
  EXPECT_EQ(d.qualityNames.size(), 6u);
  EXPECT_EQ(d.modes.size(), 4u);
  engine::SpriteLibrary sprites;
  scenes::addHomePictures(sprites);
  // The three lists hold plain picture names, so one loop over pointers covers them without
  // copying. Mode icons sit inside the mode cards and get their own loop below.
  for (const auto* list : {&d.drivers, &d.companies, &d.exitPictures})
    for (const std::string& name : *list) {
      auto pic = sprites.find(name);
      ASSERT_TRUE(pic) << name;
      // Four bytes per pixel: a 10 by 5 picture has to carry 200 bytes. A shorter buffer would be
      // read past its end when drawn by its width and height.
      EXPECT_EQ(pic->rgba.size(), static_cast<std::size_t>(pic->width * pic->height * 4)) << name;
    }
  for (const auto& m : d.modes) EXPECT_TRUE(sprites.has(m.icon)) << m.icon;
}

TEST(HomeDataTest, ABrokenFileIsReportedWithTheField) {
  const std::string path = testing::TempDir() + "home_broken.json";
  struct Case {
    const char* text;
    const char* mentions;
  };
  for (const Case c :
       {Case{"{ \"app\": { \"version\": 3 } }", "app"}, Case{"not json", "home_broken.json"}, Case{"{}", "app"}}) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it. Each case overwrites the text of the one before.
    std::ofstream(path) << c.text;
    scenes::HomeData d;
    std::string error;
    EXPECT_FALSE(scenes::HomeData::load(path, d, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // Values the menu cannot be built from, each put into the shipped file in place of a good one.
  std::ifstream shipped(scenes::dataDir() + "/home.json");
  const std::string good((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  // The last two arguments make a bad file throw and let comments be skipped, as the shipped file
  // may contain them.
  nlohmann::json base = nlohmann::json::parse(good, nullptr, true, true);
  struct Edit {
    const char* pointer;  // JSON pointer of the value replaced
    const char* value;
    const char* mentions;  // part of the error
  };
  // The numbers are picked to catch narrowing. 4294967297 is 2^32 + 1, which cut to 32 bits
  // becomes 1 and would pass as a level count from 1 to 40; 99999999999 does not fit 32 bits
  // either, and 1e300 is a valid double far beyond the range of float.
  for (const Edit e : {Edit{"/modes", "[]", "modes: needs a list of at least one card"},
                       Edit{"/freeModeLevels", "[]", "freeModeLevels: needs a list of at least one card"},
                       Edit{"/modes/1/mode", "99999999999", "modes: card 1: mode must be a whole number"},
                       Edit{"/freeModeLevels/0/pick", "\"one\"", "freeModeLevels: card 0"},
                       Edit{"/levels/career", "4294967297", "levels: career must be a whole number from 1 to 40"},
                       Edit{"/garage/spacing", "1e300", "garage: spacing must be a number"}}) {
    nlohmann::json j = base;
    // The value is parsed as JSON, so "\"one\"" arrives as a string and "[]" as an empty list.
    // Working on a copy of base keeps the edits from adding up.
    j[nlohmann::json::json_pointer(e.pointer)] = nlohmann::json::parse(e.value);
    std::ofstream(path) << j.dump();
    scenes::HomeData d;
    std::string error;
    EXPECT_FALSE(scenes::HomeData::load(path, d, error)) << e.pointer;
    EXPECT_NE(error.find(path + ": " + e.mentions), std::string::npos) << error;
  }
  scenes::HomeData d;
  std::string error;
  // The suffix gives a path that was never written, which tests the unreadable file apart from the
  // badly formed one.
  EXPECT_FALSE(scenes::HomeData::load(path + ".missing", d, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace test
