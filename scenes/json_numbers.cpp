/*
 * Loads JSON files and range-checks single numbers; file faults come back as false with a message,
 * number faults as exceptions.
 */
#include "scenes/json_numbers.hpp"

#include <fstream>
#include <stdexcept>

#include "engine/core/text_format.hpp"

namespace scenes {

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  try {
    out = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

int wholeNumber(const nlohmann::json& j, long long lo, long long hi, const std::string& what) {
  bool ok = false;
  long long v = 0;
  // The parser stores non-negative whole numbers as unsigned, so hi is compared in unsigned form
  // first: 18446744073709551615 fails here instead of turning into -1.
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    ok = u <= static_cast<unsigned long long>(hi);
    v = ok ? static_cast<long long>(u) : 0;
    ok = ok && v >= lo;
  } else if (j.is_number_integer()) {
    v = j.get<long long>();
    ok = v >= lo && v <= hi;
  }
  if (!ok)
    throw std::runtime_error(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

float realNumber(const nlohmann::json& j, double lo, double hi, const std::string& what) {
  // Written as a negated in-range test so that NaN, which fails both comparisons, is refused too.
  if (!j.is_number() || !(j.get<double>() >= lo && j.get<double>() <= hi))
    throw std::runtime_error(what + " must be a number from " + engine::formatFloat(lo) + " to " +
                             engine::formatFloat(hi));
  return static_cast<float>(j.get<double>());
}

}  // namespace scenes
