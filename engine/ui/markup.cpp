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
  if (name.size() != 7 && name.size() != 9) return std::nullopt;
  if (name[0] != '#') return std::nullopt;
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i + 1 < name.size(); i += 2) {
    const int hi = hex(name[i + 1]), lo = i + 2 < name.size() ? hex(name[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::vector<TextRun> parseMarkup(std::string_view text) {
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
  while (i < text.size()) {
    if (text[i] == '<') {
      const auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.substr(0, 6) == "color=") {
          std::string_view value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          // Only open the colour when a matching close exists later on.
          if (auto c = parseColor(value); c && text.find("</color>", close) != std::string_view::npos) {
            flush();
            stack.push_back(*c);
            i = close + 1;
            continue;
          }
        } else if (tag == "/color" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string stripMarkup(std::string_view text) {
  std::string out;
  for (auto& r : parseMarkup(text)) out += r.text;
  return out;
}

}  // namespace engine
