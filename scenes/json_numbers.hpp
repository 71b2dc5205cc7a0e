#pragma once
// Reading the game's JSON data files: the file itself (comments allowed), and checked numbers, so
// that a value outside what the game can hold is refused with a message instead of being wrapped
// or cut (get<int>() alone wraps 99999999999).

#include <nlohmann/json.hpp>
#include <string>

namespace scenes {

// Reads and parses the data file at `path`; false with `error` ("PATH: cannot be read",
// "PATH: not valid JSON: ...") when it cannot.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);
// The whole number in j, from lo to hi (hi >= 0); throws std::runtime_error naming `what`.
int wholeNumber(const nlohmann::json& j, long long lo, long long hi, const std::string& what);
// The number in j, from lo to hi (within the float range); throws std::runtime_error naming `what`.
float realNumber(const nlohmann::json& j, double lo, double hi, const std::string& what);

}  // namespace scenes
