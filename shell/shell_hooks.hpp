#pragma once
// Calls from the shell into components that later parts of the game provide (the mission
// controller, the rewarded-video service, the vehicle set-up). Each slot is empty until the scene
// builder wires it to a live component; an empty slot does nothing, so for example a rewarded
// video is never available and the flow that waits for its reward simply stays where it is.

#include <functional>
#include <string>

struct ShellHooks {
  // NimbusAdsExample.buttonIndexShow: requests a rewarded video for a reward index (0 to 10).
  std::function<void(int index)> buttonIndexShow;
  // MissionManager.resetInput: releases every driving input (play scene).
  std::function<void()> resetInput;
  // Writes MissionManager.PauseLevelText, the level line of the pause panel (play scene).
  std::function<void(const std::string& text)> setPauseLevelText;
  // MissionManager.CompleteMissionUI: fills the level-complete panel (play scene).
  std::function<void()> completeMissionUI;
  // MissionManager.RandomeHideObj: shows or hides the random-mode objects (play scene).
  std::function<void(bool show)> randomeHideObj;
  // MissionManager.GearDriveActive: refreshes the drive and gear display (play scene).
  std::function<void()> gearDriveActive;
};
