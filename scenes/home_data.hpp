#pragma once
// The Home scene's settings from data/home.json (links, texts, level counts, pictures, modes).

#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace scenes {

struct HomeData {
  struct Card {
    std::string title, text, icon;
    int code = 0;  // mode code or free-mode pick
    engine::Color color{0.16f, 0.48f, 0.95f, 1};
  };
  std::string version = "1.0.0";
  std::string packageId = "com.busrun.citydriver";
  std::string email, moreGames, privacy, exitAd;
  int careerLevels = 20;
  int timeLevels = 9;
  std::vector<std::string> drivers, companies, exitPictures;
  std::vector<Card> modes, freeModeLevels;
  std::vector<std::string> qualityNames;
  std::map<std::string, std::string> texts;
  std::string tutorialText;
  float pulseSeconds = 0.6f;
  float spacing = 18;
  engine::Vec3 cameraOffset{7.5f, 3, -10.5f};
  float flightSeconds = 1.1f;

  // A text by key, or the key itself when the file has none.
  std::string text(const std::string& key) const;
  // Reads and checks the file; on a problem `error` names the file and the field.
  static bool load(const std::string& path, HomeData& out, std::string& error);
  // data/home.json from the data folder (the defaults above when it cannot be read).
  static const HomeData& standard();
};

}  // namespace scenes
