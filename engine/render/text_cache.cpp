/*
 * Lays out marked-up text, draws it with SDL_ttf on the processor and keeps the result as GL
 * textures. get() looks a text up by a key of all its settings and on a miss calls render(), which
 * opens the font, splits the runs into lines, copies the pieces onto one surface and uploads it.
 * init() must succeed first, or no text is drawn. endFrame() advances the frame counter that ages
 * the entries, so it belongs once at the end of each frame. Drawing, ageing and destruction need
 * the GL context current.
 */
#include "engine/render/text_cache.hpp"

#include "engine/render/gl_texture.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/markup.hpp"

namespace engine {

namespace {

constexpr long long kKeepFrames = 120;  // a text not drawn for this many frames is freed
constexpr int kMaxPixelSize = 400;      // larger requests are drawn at this size

// A stretch of one line in one colour. `width` is filled in only at the end of layout(), once
// trailing spaces are gone.
struct Piece {
  std::string text;
  SDL_Color color;
  int width = 0;
};
using Line = std::vector<Piece>;

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Gives 0 for an empty string and also when SDL_ttf cannot measure it.
int textWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

void trimTrailingSpaces(Line& line) {
  // Spaces may span several pieces, so a piece that becomes empty is dropped and the one before it
  // is trimmed too. Otherwise invisible spaces would shift right-aligned and centred lines.
  while (!line.empty()) {
    std::string& t = line.back().text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty()) return;
    line.pop_back();
  }
}

// Splits mark-up runs into lines: at "\n", and between words once a line would pass `wrap` pixels.
std::vector<Line> layout(TTF_Font* f, const std::vector<TextRun>& runs, SDL_Color base, int wrap) {
  // Starting with one line keeps lines.back() valid. A "\n" at the end of the text leaves an empty
  // last line, which still takes up height.
  std::vector<Line> lines(1);
  int lineWidth = 0;
  auto append = [&](const std::string& token, SDL_Color c) {
    if (token.empty()) return;
    Line& line = lines.back();
    // Neighbouring tokens of one colour join into one piece, so they are later measured and
    // rendered as a single string.
    if (!line.empty() && sameColor(line.back().color, c)) line.back().text += token;
    else line.push_back({token, c, 0});
    // A running sum of token widths, used only to decide on breaks; the final widths are measured
    // again below.
    lineWidth += textWidth(f, token);
  };
  for (const TextRun& run : runs) {
    const SDL_Color c = run.colored ? toSdl(run.color) : base;
    std::size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        lines.emplace_back();
        lineWidth = 0;
        ++i;
        continue;
      }
      // A token: leading spaces, a word, and nothing else.
      std::size_t j = i;
      while (j < run.text.size() && run.text[j] == ' ') ++j;
      while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
      // Spaces travel with the word after them: "a  bc d" gives "a", "  bc" and " d". A break can
      // then drop them from the start of the new line.
      std::string token = run.text.substr(i, j - i);
      i = j;
      // Only a line that already has something on it can break, so a word wider than `wrap` stands
      // whole on its own line and sticks out.
      if (wrap > 0 && lineWidth > 0) {
        std::string word = token;
        // A token of spaces alone becomes empty here, and append() ignores it.
        word.erase(0, word.find_first_not_of(' '));
        // With `wrap` 100, a line at 80 and " word" 30 wide, 110 is too much, so "word" opens the
        // next line.
        if (lineWidth + textWidth(f, token) > wrap) {
          lines.emplace_back();
          lineWidth = 0;
          token = word;
        }
      }
      append(token, c);
    }
  }
  for (Line& line : lines) {
    trimTrailingSpaces(line);
    for (Piece& p : line) p.width = textWidth(f, p.text);
  }
  return lines;
}

int lineWidthOf(const Line& line) {
  int w = 0;
  for (const Piece& p : line) w += p.width;
  return w;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.texture);
  // Fonts must be closed before TTF_Quit(). Entries can be null, since font() stores failed
  // openings too.
  for (auto& [key, f] : m_fonts)
    if (f) TTF_CloseFont(f);
  if (m_ready) TTF_Quit();
}

bool TextCache::init(Log& log) {
  m_log = &log;
  if (TTF_Init() != 0) {
    log.line(std::string("text drawing is off: SDL_ttf does not start: ") + TTF_GetError());
    return false;
  }
  m_ready = true;
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const std::string path = std::string(kFontDir) + name;
    // Only checks that the file can be opened; the font itself is loaded by font() for each size
    // and weight asked for.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
      log.line("text drawing is off: font " + path + " is missing (install the package fonts-dejavu-core)");
      // Cleared together with this TTF_Quit(), so the destructor does not shut SDL_ttf down a
      // second time.
      m_ready = false;
      TTF_Quit();
      return false;
    }
    SDL_RWclose(rw);
  }
  return true;
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (!m_ready) return nullptr;
  // Clamped before the lookup, so requests for 500 and 400 pixels share one font.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_pair(pixelSize, bold);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  const std::string path = std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && m_log) m_log->line("font " + path + " does not open: " + TTF_GetError());
  // A null is stored as well, so a font that fails is tried and logged once per size and weight,
  // not on every call.
  m_fonts.emplace(key, f);
  return f;
}

int TextCache::measure(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? textWidth(f, text) : 0;
}

int TextCache::lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  // Without a font the pixel size stands in, so callers still get a usable line height.
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, Color color, TextAlign align,
                                  int wrapWidth) {
  if (text.empty() || !m_ready) return nullptr;
  const SDL_Color c = toSdl(color);
  std::string key = text;
  // A control character separates the text from the settings, so a text ending in digits does not
  // run into the size. Colours go in as bytes, so two that round to the same bytes share a
  // texture.
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + "w" +
         std::to_string(wrapWidth) + "c" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
         std::to_string(c.b) + "," + std::to_string(c.a);
  auto it = m_textures.find(key);
  // A failed render is stored too, with texture 0, and is not tried again while the text keeps
  // being asked for.
  if (it == m_textures.end()) it = m_textures.emplace(key, render(text, pixelSize, bold, color, align, wrapWidth)).first;
  it->second.lastUsed = m_frame;
  // Points into the map. Later get() calls do not move entries, but endFrame() may erase them, so
  // do not keep the pointer across frames without asking again.
  return it->second.texture ? &it->second : nullptr;
}

TextTexture TextCache::render(const std::string& text, int pixelSize, bool bold, Color color, TextAlign align,
                              int wrapWidth) {
  TextTexture out;
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return out;
  const std::vector<Line> lines = layout(f, parseMarkup(text), toSdl(color), wrapWidth);
  int width = 0;
  for (const Line& l : lines) width = std::max(width, lineWidthOf(l));
  const int skip = TTF_FontLineSkip(f);
  const int height = skip * static_cast<int>(lines.size());
  // Text that is only spaces is trimmed to width 0 and ends here without a texture.
  if (width <= 0 || height <= 0) return out;

  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return out;
  SDL_FillRect(canvas, nullptr, 0);
  int y = 0;
  for (const Line& line : lines) {
    const int lw = lineWidthOf(line);
    int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - lw : (width - lw) / 2;
    for (const Piece& p : line) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), p.color)) {
        // Runs never overlap, so copying (not blending) keeps the glyphs' straight alpha.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
      }
      // Advances even if the piece failed to render, so the rest of the line keeps its place.
      x += p.width;
    }
    y += skip;
  }
  glGenTextures(1, &out.texture);
  glBindTexture(GL_TEXTURE_2D, out.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels, 4 bytes each, because SDL may pad a row beyond `width`. It is set back to 0
  // below, or later uploads would read their rows with this length.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  setClampedLinearSampling();
  out.width = width;
  out.height = height;
  SDL_FreeSurface(canvas);
  return out;
}

void TextCache::endFrame() {
  ++m_frame;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // The counter has already moved on: a text last drawn in frame 10 goes when it reaches 131,
    // after 120 frames without it.
    if (m_frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
