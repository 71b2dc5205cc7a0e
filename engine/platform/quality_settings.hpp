#pragma once
// Graphics quality levels 0 (fastest) to 5 (best). Each level sets what the renderer does.

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
  std::string name;
  float resolutionScale = 1;  // fraction of the window's pixels rendered, (0, 1]
  bool shadows = false;       // simple shadow pass
  float drawDistance = 500;   // metres; objects further away are not drawn
  int msaa = 0;               // samples, 0 for none
  int shadowMapSize = 2048;   // texels per side of the shadow map, [256, 4096]
  int shadowTaps = 4;         // filtered shadow-map lookups per pixel: 1 (harder edges) or 4 (softer)
};

class QualitySettings {
 public:
  QualitySettings();
  int level() const { return m_level; }
  // Clamped to the available levels.
  void setLevel(int level);
  int count() const { return static_cast<int>(m_levels.size()); }
  const QualityLevel& current() const { return m_levels[static_cast<std::size_t>(m_level)]; }
  const QualityLevel& at(int i) const { return m_levels[static_cast<std::size_t>(i)]; }

 private:
  std::vector<QualityLevel> m_levels;
  int m_level = 2;
};

}  // namespace engine
