#pragma once
// Exposes a component's fields and operations by name, for the console (`field GameManager.coinval`,
// `call GameManager.SetPanel 2`) and for controls bound to operations in a scene.
//
//   void GameManager::inspect(NameTable& in) {
//     in.field("coinval", coinval);
//     in.field("LevelText", LevelText);     // std::vector<Text*>: LevelText[2]
//     in.op("SetPanel", this, &GameManager::SetPanel);
//   }

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/text_format.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

// One value read from a field: a text form, and the object or component it refers to, if any.
struct FieldValue {
  std::string text;
  GameObject* object = nullptr;
  Component* component = nullptr;
};

// Text forms of plain values.
std::string toText(bool v);
std::string toText(int v);
std::string toText(float v);
std::string toText(double v);
std::string toText(const std::string& v);
std::string toText(Vec3 v);
std::string toText(Quat v);
std::string toText(Color v);
std::string toText(const GameObject* v);
std::string toText(const Component* v);

// Parsing of operation arguments; false when the text is not a value of that type.
bool parseArg(const std::string& s, bool& out);
bool parseArg(const std::string& s, int& out);
bool parseArg(const std::string& s, float& out);
bool parseArg(const std::string& s, double& out);
bool parseArg(const std::string& s, std::string& out);

class NameTable {
 public:
  struct Field {
    // Number of elements for an array field, or -1 for a single value.
    std::function<long()> count;
    std::function<FieldValue(long index)> get;
    // Sets a single plain value from text; null for fields that cannot be set.
    std::function<bool(const std::string&)> set;
  };
  // Result text of an operation ("" for one that returns nothing), or an error message.
  struct OpResult {
    bool ok = true;
    std::string text;
  };
  using Op = std::function<OpResult(const std::vector<std::string>&)>;

  template <typename T>
  void field(const std::string& name, T& ref) {
    Field f;
    f.count = [] { return -1L; };
    f.get = [&ref](long) { return valueOf(ref); };
    if constexpr (isSettable<T>()) {
      f.set = [&ref](const std::string& s) { return setFrom(ref, s); };
    }
    m_fields[name] = std::move(f);
  }
  template <typename T>
  void field(const std::string& name, std::vector<T>& ref) {
    Field f;
    f.count = [&ref] { return static_cast<long>(ref.size()); };
    f.get = [&ref](long i) { return i >= 0 && i < static_cast<long>(ref.size()) ? valueOf(ref[static_cast<std::size_t>(i)]) : FieldValue{}; };
    m_fields[name] = std::move(f);
  }
  // A read-only value computed on demand.
  void computed(const std::string& name, std::function<std::string()> fn);

  void op(const std::string& name, Op fn) { m_ops[name] = std::move(fn); }
  // Binds a member function whose arguments are bool, int, float, double or std::string.
  template <typename C, typename R, typename... A>
  void op(const std::string& name, C* self, R (C::*fn)(A...)) {
    m_ops[name] = [self, fn, name](const std::vector<std::string>& args) -> OpResult {
      return callWith<R, std::decay_t<A>...>(name, args, [self, fn](auto&&... a) { return (self->*fn)(a...); });
    };
  }

  const Field* findField(const std::string& name) const;
  const Op* findOp(const std::string& name) const;
  std::vector<std::string> fieldNames() const;
  std::vector<std::string> opNames() const;

 private:
  template <typename T>
  static constexpr bool isSettable() {
    return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
           std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_enum_v<T>;
  }
  template <typename T>
  static FieldValue valueOf(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      return {toText(static_cast<int>(v))};
    } else if constexpr (std::is_pointer_v<T>) {
      using P = std::remove_cv_t<std::remove_pointer_t<T>>;
      if constexpr (std::is_base_of_v<Component, P>) {
        return {toText(static_cast<const Component*>(v)), v ? &v->gameObject() : nullptr, const_cast<P*>(v)};
      } else if constexpr (std::is_same_v<P, GameObject>) {
        return {toText(v), const_cast<GameObject*>(v), nullptr};
      } else if constexpr (std::is_same_v<P, Transform>) {
        return {v ? v->gameObject().name() : "none", v ? &v->gameObject() : nullptr, nullptr};
      } else {
        return {v ? "set" : "none"};
      }
    } else {
      return {toText(v)};
    }
  }
  template <typename T>
  static bool setFrom(T& ref, const std::string& s) {
    if constexpr (std::is_enum_v<T>) {
      int v = 0;
      if (!parseArg(s, v)) return false;
      ref = static_cast<T>(v);
      return true;
    } else {
      return parseArg(s, ref);
    }
  }
  template <typename R, typename... A, typename F>
  static OpResult callWith(const std::string& name, const std::vector<std::string>& args, F&& f) {
    if (args.size() != sizeof...(A))
      return {false, name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size())};
    std::tuple<A...> values;
    bool ok = true;
    std::size_t bad = 0;
    std::apply([&](auto&... v) {
      std::size_t i = 0;
      ((ok = ok && (parseArg(args[i], v) || (bad = i, false)), ++i), ...);
    }, values);
    if (!ok) return {false, "bad argument " + std::to_string(bad + 1) + " of " + name + ": \"" + args[bad] + "\""};
    if constexpr (std::is_void_v<R>) {
      std::apply(f, values);
      return {true, ""};
    } else {
      return {true, toText(std::apply(f, values))};
    }
  }

  std::map<std::string, Field> m_fields;
  std::map<std::string, Op> m_ops;
};

}  // namespace engine
