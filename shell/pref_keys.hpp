#pragma once
// The keys of the game's saved settings, written once. Saved data on players' devices uses exactly
// these texts, so a key never changes once shipped.

#include <string>

#include "engine/core/text_format.hpp"

namespace prefkey {

// Profile
inline constexpr const char* kRegDone = "regdone";        // 1 once the profile is complete
inline constexpr const char* kComName = "comname";        // company name, text
inline constexpr const char* kDrivName = "drivname";      // driver name, text
inline constexpr const char* kImgCompNum = "ImgCompNum";  // company picture, index into the options
inline constexpr const char* kImgDrivNum = "ImgDrivNum";  // driver picture, index into the options

// Progress
inline constexpr const char* kMoney = "money";                  // coins
inline constexpr const char* kLevelNumber = "levelnumber";      // level to play, from 0
inline constexpr const char* kLevelLock = "levellock";          // highest career level passed
inline constexpr const char* kLevelTimeLock = "leveltimelock";  // highest time-mode level passed
inline constexpr const char* kFreeMode = "freemode";            // play mode chosen with SetMode (2 is the timed one)
// 1 once career level `level` (from 0) is completed: "lvlcomplete<n>".
inline std::string levelComplete(int level) { return engine::fmt("lvlcomplete{0}", level); }

// Garage
inline constexpr const char* kVehicleNumber = "vehiclenumber";  // selected garage vehicle, from 0
inline constexpr const char* kVehicleInti = "vehicleinti";      // 1 once the first vehicle is given
inline constexpr const char* kBuyVehicleTut = "buyvehicletut";  // 1 once the buying tutorial was shown

// Settings
inline constexpr const char* kSound = "sound";        // volume [0, 1]
inline constexpr const char* kControls = "controls";  // steering scheme
inline constexpr const char* kQuality = "quality";    // graphics quality level

// Rating
inline constexpr const char* kRateStar = "ratestar";            // stars chosen, 1 to 5
inline constexpr const char* kRateStarCount = "ratestarcount";  // count that opens the rating prompt at 2
inline constexpr const char* kRatingDone = "ratingdone";        // 1 once the player rated

// Play scene.
inline constexpr const char* kEngineStartTut = "enginestarttut";  // present once the engine tutorial was shown

// 1 once garage vehicle `vehicle` is bought: "vehicle<n>".
inline std::string vehicleOwned(int vehicle) { return engine::fmt("vehicle{0}", vehicle); }
// Upgrade level 0 to 3 of one part ("engine", "steer" or "brake") of garage vehicle `vehicle`:
// "vehicle<n><part>".
inline std::string vehiclePart(int vehicle, const char* part) { return engine::fmt("vehicle{0}{1}", vehicle, part); }

// Rewarded videos and consent
inline constexpr const char* kBtnIndex = "btnindex";    // reward index of the video asked for, or the last failure
inline constexpr const char* kMyConcent = "myconcent";  // data-protection consent: 1 given, 2 refused

}  // namespace prefkey
