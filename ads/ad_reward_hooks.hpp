#pragma once
// The rewards that belong to the play scene's mission controller, reached through slots that the
// play scene's builder wires to the live controller. An empty slot does nothing: the reward is
// counted as paid by the video service but changes nothing in the level.

#include <functional>

struct AdRewardHooks {
  // MissionManager.ContinueByAds: revives a failed level (reward indices 3, 4, 6, 7, 9, 10).
  std::function<void()> ContinueByAds;
  // MissionManager.DoubleRewards: pays the finished level's reward a second time (reward index 2).
  std::function<void()> DoubleRewards;
};
