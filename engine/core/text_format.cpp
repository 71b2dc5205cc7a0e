#include "engine/core/text_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string argToString(const FormatArg& a, std::string_view numberFormat) {
  double number = 0;
  bool isNumber = true;
  if (auto* i = std::get_if<int>(&a)) number = *i;
  else if (auto* l = std::get_if<long long>(&a)) number = static_cast<double>(*l);
  else if (auto* d = std::get_if<double>(&a)) number = *d;
  else isNumber = false;

  if (!isNumber) return std::get<std::string>(a);
  if (!numberFormat.empty()) {
    // "0.0" style: count the digits after the point.
    auto dot = numberFormat.find('.');
    if (numberFormat.find_first_not_of("0.#") == std::string_view::npos) {
      int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(numberFormat.size() - dot - 1);
      return formatFixed(number, decimals);
    }
    return formatNumber(number, numberFormat);
  }
  if (std::holds_alternative<double>(a)) return formatFloat(number);
  if (auto* l = std::get_if<long long>(&a)) return std::to_string(*l);
  return std::to_string(std::get<int>(a));
}

}  // namespace

std::string format(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const auto close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));
      break;
    }
    const std::string_view inner = pattern.substr(i + 1, close - i - 1);
    const auto colon = inner.find(':');
    const std::string_view indexText = inner.substr(0, colon);
    const std::string_view numberFormat = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
    std::size_t index = 0;
    bool ok = !indexText.empty();
    for (char d : indexText) {
      if (d < '0' || d > '9') ok = false;
      else index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    if (ok && index < args.size()) out += argToString(args[index], numberFormat);
    else out.append(pattern.substr(i, close - i + 1));
    i = close;
  }
  return out;
}

namespace {
// 10^decimals; powers up to 10^22 are exact doubles, multiplied up as exactly as pow gives them.
double decimalScale(int decimals) {
  if (decimals > 22) return std::pow(10.0, decimals);
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}
}  // namespace

double fixedUnits(double v, int decimals) {
  // Round half to even at the requested digit, on the decimal value the reader sees.
  const double scaled = v * decimalScale(std::max(decimals, 0));
  // Guard against binary noise (2.675 stored as 2.67499999) by snapping to 1e-9 of a unit.
  const double snapped = std::round(scaled * 1e6) / 1e6;
  return std::nearbyint(snapped);
}

namespace {
// Below this many units the quotient units / 10^decimals lies far closer to its decimal than the
// half unit printf rounds at, so printf would write exactly the units' digits with the point put in.
constexpr double kWrittenByHand = 1e15;
constexpr int kMostDecimalsByHand = 9;

// The units' digits with the point before the last `decimals` of them, as printf writes the quotient.
std::string writeUnits(double units, int decimals) {
  auto digits = static_cast<long long>(std::fabs(units));
  char buf[32];
  char* at = buf + sizeof buf;
  int written = 0;
  do {
    if (written == decimals && decimals > 0) *--at = '.';
    *--at = static_cast<char>('0' + digits % 10);
    digits /= 10;
    ++written;
  } while (digits > 0 || written <= decimals);
  if (units < 0) *--at = '-';
  return std::string(at, buf + sizeof buf);
}
}  // namespace

std::string formatFixed(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  const double units = fixedUnits(v, decimals);
  if (std::fabs(units) < kWrittenByHand && decimals <= kMostDecimalsByHand) return writeUnits(units, decimals);
  double result = units / decimalScale(decimals);
  if (result == 0) result = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, result);
  return buf;
}

std::string formatNumber(double v, std::string_view name) {
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int decimals = 0;
    for (char d : name.substr(1)) {
      if (d < '0' || d > '9') return formatFloat(v);
      decimals = decimals * 10 + (d - '0');
    }
    return formatFixed(v, decimals);
  }
  return formatFloat(v);
}

std::string formatFloat(double v) {
  char buf[400];  // room for the widest double written out in full
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::string s = buf;
  if (s.find('e') != std::string::npos) {
    // Very large or small: the same seven significant digits, written without an exponent.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 6 - magnitude), v);
    s = buf;
    if (s.find('.') != std::string::npos) {
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
    }
  }
  if (s == "-0") s = "0";
  return s;
}

std::string escapeUrl(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string truncateUtf8(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > text.size()) break;  // a cut sequence at the end is dropped
    const std::size_t charUnits = len == 4 ? 2 : 1;  // four-byte characters are surrogate pairs
    if (units + charUnits > maxUnits) break;
    units += charUnits;
    i += len;
  }
  return std::string(text.substr(0, i));
}

}  // namespace engine
