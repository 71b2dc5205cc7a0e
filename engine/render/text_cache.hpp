#pragma once
// Texts drawn with TrueType fonts (DejaVu Sans and Sans Bold) into textures, one texture per
// (text, pixel size, weight, colour, alignment, wrap width), kept while it is drawn and dropped a
// while after it stops being drawn. Colour mark-up runs keep their own colours; lines break at
// "\n" and, with a wrap width, between words.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/vec3.hpp"
#include "engine/ui/text.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// A laid-out text on the graphics card; sizes in real pixels.
struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;
  long long lastUsed = 0;  // frame number
};

class TextCache {
 public:
  // Directory holding the fonts (Debian's fonts-dejavu-core).
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Starts SDL_ttf; false (logged once) when it or the fonts are missing: texts are then not drawn.
  bool init(Log& log);
  // The texture of `text` (mark-up allowed) at `pixelSize` pixels; lines wider than `wrapWidth`
  // pixels break between words (0: only at "\n"). Null for an empty text or without fonts.
  const TextTexture* get(const std::string& text, int pixelSize, bool bold, Color color, TextAlign align,
                         int wrapWidth);
  // Width in pixels of plain `text` on one line.
  int measure(const std::string& text, int pixelSize, bool bold);
  // Height in pixels of one line at `pixelSize`.
  int lineHeight(int pixelSize, bool bold);
  // Ends a frame: textures not drawn for a while are freed.
  void endFrame();
  // Texts held on the graphics card now.
  std::size_t size() const { return m_textures.size(); }

 private:
  TTF_Font* font(int pixelSize, bool bold);
  TextTexture render(const std::string& text, int pixelSize, bool bold, Color color, TextAlign align, int wrapWidth);

  Log* m_log = nullptr;
  bool m_ready = false;
  std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
  std::unordered_map<std::string, TextTexture> m_textures;
  long long m_frame = 0;
};

}  // namespace engine
