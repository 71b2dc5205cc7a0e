#pragma once
// Pictures by name, drawn by code into RGBA pixels (icons, driver portraits, logos). The widget
// layer draws an Image's sprite from here.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
  std::uint64_t revision = 0;
};

class SpriteLibrary {
 public:
  void add(const std::string& name, std::shared_ptr<Picture> picture);
  std::shared_ptr<Picture> find(const std::string& name) const;
  bool has(const std::string& name) const { return m_pictures.count(name) != 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<Picture>> m_pictures;
};

}  // namespace engine
