/*
 * Keeps shared pictures under their names; adding a name again replaces its picture, an unknown
 * name finds a null pointer, and names come out sorted.
 */
#include "engine/assets/sprite_library.hpp"

namespace engine {

void SpriteLibrary::add(const std::string& name, std::shared_ptr<Picture> picture) { m_pictures[name] = std::move(picture); }

std::shared_ptr<Picture> SpriteLibrary::find(const std::string& name) const {
  auto it = m_pictures.find(name);
  return it == m_pictures.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : m_pictures) out.push_back(k);
  return out;
}

}  // namespace engine
