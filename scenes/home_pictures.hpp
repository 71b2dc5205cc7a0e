#pragma once
// The menu's pictures, drawn by code into the engine's sprite library: icons (coin, lock, play,
// stars, settings...), level and quality button faces, driver portraits, company logos and the
// exit panel's advertised-game pictures. Every name below is registered by addHomePictures().

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

namespace scenes {

// Registers every menu picture once per sprite library (a second call does nothing).
void addHomePictures(engine::SpriteLibrary& sprites);

// Names of the offered driver portraits, company logos and exit pictures, in order.
std::vector<std::string> driverPictureNames();
std::vector<std::string> companyPictureNames();
std::vector<std::string> exitPictureNames();

}  // namespace scenes
