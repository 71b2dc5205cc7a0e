/*
 * Converts values to and from text, and finds and runs a component's operations by name. A call
 * takes the table from the component itself, and operations bound from member functions come back
 * to the parsers here for each argument. A parser that refuses its text returns false and leaves
 * the output as it was.
 */
#include "engine/scene/name_table.hpp"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdlib>

namespace engine {

std::string toText(bool v) { return v ? "true" : "false"; }
std::string toText(int v) { return std::to_string(v); }
std::string toText(float v) { return formatFloat(v); }
std::string toText(double v) { return formatFloat(v); }
std::string toText(const std::string& v) { return v; }
std::string toText(Vec3 v) { return formatFloat(v.x) + " " + formatFloat(v.y) + " " + formatFloat(v.z); }
std::string toText(Quat v) {
  return formatFloat(v.x) + " " + formatFloat(v.y) + " " + formatFloat(v.z) + " " + formatFloat(v.w);
}
std::string toText(Color v) {
  return formatFloat(v.r) + " " + formatFloat(v.g) + " " + formatFloat(v.b) + " " + formatFloat(v.a);
}
std::string toText(const GameObject* v) { return v ? v->name() : "none"; }
// Gives the name of the owning object, not of the component's type, so a component that is not
// null must already be attached.
std::string toText(const Component* v) { return v ? v->gameObject().name() : "none"; }

bool parseArg(const std::string& s, bool& out) {
  if (s == "true" || s == "1" || s == "True") return out = true, true;
  // The assignment itself yields false; the true after the comma is what reports that parsing
  // succeeded.
  if (s == "false" || s == "0" || s == "False") return out = false, true;
  return false;
}

namespace {
// A number is the whole argument: it starts with a sign, a digit or a point (no leading space)
// and nothing follows it, not even after a NUL byte.
bool numberShape(const std::string& s, const char* end) {
  // For "12x" the conversion stops at the x, short of the end, so the text is refused. The empty
  // test also has to come before s[0] is read.
  if (s.empty() || end != s.c_str() + s.size()) return false;
  const char c = s[0];
  // A bare "inf" or "nan", which strtod would accept, is refused by its first letter.
  return c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9');
}
}  // namespace

bool parseArg(const std::string& s, int& out) {
  if (s == "true" || s == "false") return out = s == "true", true;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would refuse
  // a good number.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // Where long has 64 bits, 3000000000 converts without ERANGE and only the range comparison stops
  // it.
  if (!numberShape(s, end) || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseArg(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (!numberShape(s, end) || errno == ERANGE) return false;
  out = v;
  return true;
}

bool parseArg(const std::string& s, float& out) {
  double d = 0;
  // Text such as "1e39" fits a double and passes here, then fails the float limit of about 3.4e38
  // below.
  if (!parseArg(s, d)) return false;
  // Beyond the float range the conversion is undefined: such a number is refused like any other
  // that does not fit its type.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool parseArg(const std::string& s, std::string& out) {
  out = s;
  return true;
}

// With counts {0, 1}, n = 1 matches and n = 2 does not; an empty list accepts nothing.
bool NameTable::Op::accepts(std::size_t n) const {
  for (int c : argCounts)
    if (c >= 0 && static_cast<std::size_t>(c) == n) return true;  // a negative count matches nothing
  return false;
}

NameTable::OpResult NameTable::call(Component& self, const std::string& op, const Args& args) {
  const Op* fn = self.nameTable().findOp(op);
  if (!fn) return {false, std::string(self.typeName()) + " has no operation " + op};
  // The argument count is not compared with argCounts here. Operations bound from a member
  // function check it in callWith(), while those that read their own arguments receive the list as
  // it came.
  return fn->run(self, args);
}

const NameTable::Field* NameTable::findField(const std::string& name) const {
  auto it = m_fields.find(name);
  // Points into the map's own node, so the result is valid only as long as the table and that
  // entry exist.
  return it == m_fields.end() ? nullptr : &it->second;
}

const NameTable::Op* NameTable::findOp(const std::string& name) const {
  auto it = m_ops.find(name);
  return it == m_ops.end() ? nullptr : &it->second;
}

std::vector<std::string> NameTable::fieldNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : m_fields) out.push_back(k);
  return out;
}

std::vector<std::string> NameTable::opNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : m_ops) out.push_back(k);
  return out;
}

}  // namespace engine
