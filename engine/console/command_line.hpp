#pragma once
// Splits a console line into arguments: separated by spaces; a double-quoted argument may hold
// spaces, and \" inside it is a quote. `#` outside quotes starts a comment.

#include <string>
#include <vector>

namespace engine {

struct ParsedLine {
  std::vector<std::string> args;
  std::string error;  // non-empty when the line is malformed (an unclosed quote)
};

ParsedLine splitCommandLine(const std::string& line);

}  // namespace engine
