#pragma once
// Positional text formats: "{0}", "{0}/{1}", "{0:0.0}", plus the "F1" and "f0" number formats.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using FormatArg = std::variant<int, long long, double, std::string>;

// Replaces {i} with argument i and {i:0.00} with the argument rounded to that many decimals.
// "{{" and "}}" write braces. A missing argument leaves the placeholder as written.
std::string format(std::string_view pattern, const std::vector<FormatArg>& args);

inline FormatArg toFormatArg(int v) { return v; }
inline FormatArg toFormatArg(long long v) { return v; }
inline FormatArg toFormatArg(float v) { return static_cast<double>(v); }
inline FormatArg toFormatArg(double v) { return v; }
inline FormatArg toFormatArg(const std::string& v) { return v; }
inline FormatArg toFormatArg(const char* v) { return std::string(v); }

template <typename... Ts>
std::string fmt(std::string_view pattern, const Ts&... args) {
  std::vector<FormatArg> list;
  (list.push_back(toFormatArg(args)), ...);
  return format(pattern, list);
}

// A number with `decimals` digits after the point, halves to even ("F1": 2.25 -> "2.2").
std::string formatFixed(double v, int decimals);
// The whole number of units of the last digit formatFixed writes for v (2.25, 1 decimal: 22):
// formatFixed's text depends on nothing else, so a caller can skip writing it again.
double fixedUnits(double v, int decimals);
// Named formats: "F1", "f0", "F2", ... (letter case ignored). Unknown names give the plain form.
std::string formatNumber(double v, std::string_view name);
// Shortest plain decimal of a float ("0.5", "3", "-1.25").
std::string formatFloat(double v);

// URL escaping: unreserved characters stay, space becomes "%20", everything else %XX (upper hex).
std::string escapeUrl(std::string_view text);

// Cuts `text` to at most `maxChars` characters (UTF-16 code units, as the widgets count them)
// without splitting a character: a pair that would be cut in half is left out whole.
std::string truncateUtf8(std::string_view text, std::size_t maxUnits);

}  // namespace engine
