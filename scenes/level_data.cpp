// Stand-in level table: twenty levels along the placeholder town's main road, until the real
// data/levels.json and its checks replace it.
#include "scenes/level_data.hpp"

namespace scenes {

bool LevelTable::load(const std::string& path, LevelTable& out, std::string& error) {
  (void)path;
  (void)error;
  out = standard();
  return true;
}

const LevelTable& LevelTable::standard() {
  static const LevelTable table = [] {
    LevelTable t;
    for (int i = 0; i < 20; ++i) {
      LevelEntry e;
      e.LevelPick = i % 4;
      e.StartPos = {{3, 0, -60}, 0};
      e.DropPos2 = {{3, 0, 140}, 0};
      e.DropPos3 = {{3, 0, -10}, 0};
      e.DropPos4 = {{3, 0, 40}, 0};
      e.DropPos5 = {{3, 0, 90}, 0};
      e.MissionTime = 240;
      e.MissionCoin = 300 + 50 * i;
      e.MissionTCoin = 400 + 50 * i;
      t.levels.push_back(e);
    }
    return t;
  }();
  return table;
}

}  // namespace scenes
