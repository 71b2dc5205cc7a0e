/*
 * Turns marked-up text into coloured runs in three passes: findColorTags() lists the tags with a
 * readable colour, parseMarkup() pairs opens with closes, then walks the text again with a stack
 * of colours. Whatever is not a paired tag stays in the text, so malformed mark-up is shown and
 * not reported.
 */
#include "engine/ui/markup.hpp"

namespace engine {

std::optional<Color> parseColor(std::string_view name) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNamed[] = {
      {"white", {1, 1, 1}},        {"black", {0, 0, 0}},      {"red", {1, 0, 0}},
      {"green", {0, 0.5f, 0}},     {"blue", {0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.65f, 0}},   {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
      {"cyan", {0, 1, 1}},         {"magenta", {1, 0, 1}},    {"lime", {0, 1, 0}},
  };
  for (auto& n : kNamed)
    if (name == n.name) return n.c;
  // Tested before name[0] is read, so an empty name ends here.
  if (name.size() != 7 && name.size() != 9) return std::nullopt;
  if (name[0] != '#') return std::nullopt;
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  float ch[4] = {1, 1, 1, 1};
  // Two digits per channel: "#ff8800" gives 255, 136 and 0 over 255, and alpha stays 1 because the
  // loop ends before a fourth pair.
  for (std::size_t i = 0; i + 1 < name.size(); i += 2) {
    const int hi = hex(name[i + 1]), lo = i + 2 < name.size() ? hex(name[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

namespace {

// A colour tag found in a text: "<color=...>" (open) or "</color>" (close).
struct ColorTag {
  std::size_t begin = 0, end = 0;  // from '<' to one past '>'
  bool open = false;
  Color color;
};

std::vector<ColorTag> findColorTags(std::string_view text) {
  std::vector<ColorTag> tags;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      ++i;
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag.substr(0, 6) == "color=") {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      if (auto c = parseColor(value)) {
        tags.push_back({i, close + 1, true, *c});
        i = close + 1;
        continue;
      }
    } else if (tag == "/color") {
      tags.push_back({i, close + 1, false, {}});
      i = close + 1;
      continue;
    }
    // Stepping by one character and not past the '>' lets "<b<color=red>" still yield the colour
    // tag at index 2.
    ++i;  // not a colour tag: the '<' is text, and a tag may start right after it
  }
  return tags;
}

}  // namespace

std::vector<TextRun> parseMarkup(std::string_view text) {
  // Pair the tags first, innermost close with the nearest open; the rest are shown as written.
  const std::vector<ColorTag> tags = findColorTags(text);
  std::vector<bool> paired(tags.size(), false);
  std::vector<std::size_t> opens;
  // In "<color=red>a<color=blue>b</color>" the close pairs with blue. Red stays unpaired, so the
  // runs are "<color=red>a" in the widget's colour and "b" in blue.
  for (std::size_t t = 0; t < tags.size(); ++t) {
    if (tags[t].open) {
      opens.push_back(t);
    } else if (!opens.empty()) {
      paired[t] = paired[opens.back()] = true;
      opens.pop_back();
    }
  }

  std::vector<TextRun> runs;
  std::vector<Color> stack;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    TextRun r{current, stack.empty() ? Color{} : stack.back(), !stack.empty()};
    runs.push_back(std::move(r));
    current.clear();
  };
  std::size_t i = 0;
  for (std::size_t t = 0; t < tags.size(); ++t) {
    if (!paired[t]) continue;
    // The text before a tag belongs to the colour in force until then, so it is flushed before the
    // stack changes. As `i` moves past paired tags only, unpaired ones are copied along with the
    // text.
    current.append(text.substr(i, tags[t].begin - i));
    flush();
    if (tags[t].open) stack.push_back(tags[t].color);
    else stack.pop_back();
    i = tags[t].end;
  }
  current.append(text.substr(i));
  flush();
  return runs;
}

std::string stripMarkup(std::string_view text) {
  std::string out;
  for (auto& r : parseMarkup(text)) out += r.text;
  return out;
}

}  // namespace engine
