// The ad services' set-up: the shipped settings file, the environment's overrides, and the errors
// a bad file or a bad override gives.
#include "scenes/ads_settings.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ads/my_app_start.hpp"
#include "engine/ads/mediation_network.hpp"
#include "engine/core/log.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace test {

namespace {

// Checks how ad settings are built from a file plus an optional override string, and how bad input
// is reported. The first test runs configureAds on a bare AdServices and reads the outcome back
// through describe(); the second writes broken files and loads them directly. The app key is a
// static of MyAppStart that outlives a test, so the first test empties it at its end.
TEST(AdsSettingsTest, TheShippedFileGivesAGoodKeyAndVideosFromTheVideoNetwork) {
  engine::Log log;
  engine::AdServices ads(log);
  std::string error;
  ASSERT_TRUE(scenes::configureAds(ads, nullptr, error)) << error;
  EXPECT_TRUE(engine::MediationNetwork::validKey(MyAppStart::appKey));
  EXPECT_EQ(ads.settings().describe(), "mediation unavailable, video finished, duplicate-reward off, seconds 5");
  EXPECT_FALSE(scenes::AdsData::standard().consentText.empty());

  ASSERT_TRUE(scenes::configureAds(ads, "mediation=available, duplicate-reward=on", error)) << error;
  EXPECT_EQ(ads.settings().describe(), "mediation available, video finished, duplicate-reward on, seconds 5");

  EXPECT_FALSE(scenes::configureAds(ads, "video=sometimes", error));
  EXPECT_NE(error.find("BUSRUN_ADS"), std::string::npos);
  // The call before had turned mediation and duplicate-reward on; the refused override still
  // leaves the file's own values, not those.
  EXPECT_EQ(ads.settings().describe(), "mediation unavailable, video finished, duplicate-reward off, seconds 5");
  MyAppStart::appKey.clear();
}

TEST(AdsSettingsTest, ABadFileNamesTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const std::string path = ::testing::TempDir() + "ads_settings_test.json";
  // Each entry breaks one thing. The last is cut-off JSON with no field to name, so the path
  // itself is the expected mention.
  for (const Case& c :
       {Case{R"({"appKey": "12345"})", "\"appKey\""}, Case{R"({"appKey": "0123abcd", "seconds": -1})", "\"seconds\""},
        Case{R"({"appKey": "0123abcd", "video": "maybe"})", "\"video\""},
        Case{R"({"mediation": "available"})", "appKey"}, Case{"{", path.c_str()}}) {
    SCOPED_TRACE(c.json);
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(path) << c.json;
    scenes::AdsData data;
    std::string error;
    EXPECT_FALSE(scenes::AdsData::load(path, data, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  // With the file gone, the same path now serves as the missing-file case.
  std::remove(path.c_str());
  scenes::AdsData data;
  std::string error;
  EXPECT_FALSE(scenes::AdsData::load(path, data, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace

}  // namespace test
