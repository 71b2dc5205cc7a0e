/*
 * Reads the line once, character by character, with one flag for being inside quotes and one for
 * having an argument under way; white space or the end of the line closes an argument.
 */
#include "engine/console/command_line.hpp"

namespace engine {

ParsedLine splitCommandLine(const std::string& line) {
  ParsedLine out;
  std::string current;
  bool inArg = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        current += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        current += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inArg) out.args.push_back(current), current.clear(), inArg = false;
      continue;
    }
    // Set before the quote check, so "" yields an empty argument.
    inArg = true;
    if (c == '"') quoted = true;
    else current += c;
  }
  if (quoted) out.error = "unclosed quote";
  else if (inArg) out.args.push_back(current);
  return out;
}

}  // namespace engine
