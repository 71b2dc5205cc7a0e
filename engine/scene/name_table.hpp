#pragma once
// Exposes a component's fields and operations by name, for the console (`field GameManager.coinval`,
// `call GameManager.SetPanel 2`) and for controls bound to operations in a scene.
//
// Each class writes every name once, in a static binding function; its table is built on first use
// and shared by all instances:
//
//   class GameManager : public engine::Component {
//     ENGINE_COMPONENT(GameManager)
//    public:
//     ENGINE_NAMED(GameManager);
//     ...
//   };
//
//   ENGINE_NAMES(GameManager) {               // in the class's source file
//     ENGINE_FIELD(coinval);
//     ENGINE_FIELD(LevelText);                // std::vector<Text*>: LevelText[2]
//     ENGINE_OP(SetPanel);
//     bind.op("Tap", &GameManager::tap);      // a name that differs from the member's
//     bind.computed("level", [](GameManager& self) { return engine::toText(self.level()); });
//     bind.op("BuyVehicle", {0, 1}, [](GameManager& self, const engine::NameTable::Args& a) { ... });
//   }
//
// The console, bound controls and tests reach an operation through NameTable::call.

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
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

template <typename C>
class NameBinder;

// The names of one component class: fields and operations that reach an instance of the class.
class NameTable {
 public:
  using Args = std::vector<std::string>;  // an operation's arguments as text
  // A field; every function takes the instance it reads.
  struct Field {
    // Number of elements for an array field, or -1 for a single value.
    std::function<long(Component&)> count;
    // Value of a single field (index ignored) or of element `index` of an array (empty when out of range).
    std::function<FieldValue(Component&, long index)> get;
    // Sets a single plain value from text; null for fields that cannot be set.
    std::function<bool(Component&, const std::string&)> set;
    // The member's type and address, for fields bound to a member; null address for computed ones.
    std::type_index type = typeid(void);
    std::function<void*(Component&)> address;
  };
  // Result text of an operation ("" for one that returns nothing), or an error message.
  struct OpResult {
    bool ok = true;
    std::string text;
  };
  // An operation and the numbers of arguments it takes.
  struct Op {
    std::function<OpResult(Component&, const Args&)> run;  // runs on the instance it is given
    std::vector<int> argCounts;                            // e.g. {0, 1}: nothing or one argument
    // True when `n` is one of argCounts.
    bool accepts(std::size_t n) const;
  };

  // The table of class C, built by C::bindNames on first use.
  template <typename C>
  static const NameTable& of() {
    static const NameTable table = [] {
      NameTable t;
      NameBinder<C> bind(t);
      C::bindNames(bind);
      return t;
    }();
    return table;
  }

  // Runs operation `op` of component `self` with text arguments; an error names the class and the
  // operation when it has none.
  static OpResult call(Component& self, const std::string& op, const Args& args = {});
  // Member field `name` of `self` when it has type T, else null.
  template <typename T>
  static T* fieldAs(Component& self, const std::string& name);

  // The field or operation of that name, or null.
  const Field* findField(const std::string& name) const;
  const Op* findOp(const std::string& name) const;
  // All names, sorted.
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

  template <typename C>
  friend class NameBinder;
  std::map<std::string, Field> m_fields;
  std::map<std::string, Op> m_ops;
};

// Writes the names of class C into its table; used only inside C::bindNames (see ENGINE_NAMES).
template <typename C>
class NameBinder {
 public:
  using Self = C;
  using Args = NameTable::Args;
  using OpResult = NameTable::OpResult;

  explicit NameBinder(NameTable& table) : m_table(table) {}

  // A member value, or a std::vector of values (read by index).
  template <typename M, typename T>
  void field(const std::string& name, T M::*member) {
    static_assert(std::is_base_of_v<M, C>);
    NameTable::Field f;
    f.type = typeid(T);
    f.address = [member](Component& c) -> void* { return &(self(c).*member); };
    if constexpr (isVector<T>::value) {
      f.count = [member](Component& c) { return static_cast<long>((self(c).*member).size()); };
      f.get = [member](Component& c, long i) {
        auto& v = self(c).*member;
        return i >= 0 && i < static_cast<long>(v.size()) ? NameTable::valueOf(v[static_cast<std::size_t>(i)])
                                                         : FieldValue{};
      };
    } else {
      f.count = [](Component&) { return -1L; };
      f.get = [member](Component& c, long) { return NameTable::valueOf(self(c).*member); };
      if constexpr (NameTable::isSettable<T>()) {
        f.set = [member](Component& c, const std::string& s) { return NameTable::setFrom(self(c).*member, s); };
      }
    }
    m_table.m_fields[name] = std::move(f);
  }
  // A read-only value computed on demand.
  void computed(const std::string& name, std::function<std::string(C&)> fn) {
    NameTable::Field f;
    f.count = [](Component&) { return -1L; };
    f.get = [fn = std::move(fn)](Component& c, long) { return FieldValue{fn(self(c))}; };
    m_table.m_fields[name] = std::move(f);
  }
  // A member function whose arguments are bool, int, float, double or std::string.
  template <typename M, typename R, typename... A>
  void op(const std::string& name, R (M::*fn)(A...)) {
    memberOp<M, R, A...>(name, fn);
  }
  template <typename M, typename R, typename... A>
  void op(const std::string& name, R (M::*fn)(A...) const) {
    memberOp<M, R, A...>(name, fn);
  }
  // An operation that reads its own arguments; `argCounts` lists the numbers it accepts.
  void op(const std::string& name, std::vector<int> argCounts, std::function<OpResult(C&, const Args&)> fn) {
    add(name, std::move(argCounts), [fn = std::move(fn)](Component& c, const Args& a) { return fn(self(c), a); });
  }

 private:
  template <typename T>
  struct isVector : std::false_type {};
  template <typename T, typename A>
  struct isVector<std::vector<T, A>> : std::true_type {};

  // The table is only ever used with instances of C (see Component::nameTable).
  static C& self(Component& c) { return static_cast<C&>(c); }
  template <typename M, typename R, typename... A, typename F>
  void memberOp(const std::string& name, F fn) {
    static_assert(std::is_base_of_v<M, C>);
    add(name, {static_cast<int>(sizeof...(A))}, [fn, name](Component& c, const Args& args) -> OpResult {
      return NameTable::callWith<R, std::decay_t<A>...>(name, args,
                                                        [&c, fn](auto&&... a) { return (self(c).*fn)(a...); });
    });
  }
  void add(const std::string& name, std::vector<int> argCounts, std::function<OpResult(Component&, const Args&)> run) {
    m_table.m_ops[name] = NameTable::Op{std::move(run), std::move(argCounts)};
  }

  NameTable& m_table;
};

template <typename T>
T* NameTable::fieldAs(Component& self, const std::string& name) {
  const Field* f = self.nameTable().findField(name);
  return f && f->address && f->type == typeid(T) ? static_cast<T*>(f->address(self)) : nullptr;
}

}  // namespace engine

// ENGINE_NAMED and ENGINE_NAMES in one, inside the class body (for classes without a source file).
#define ENGINE_NAMES_INLINE(Type)                                                                   \
  const ::engine::NameTable& nameTable() const override { return ::engine::NameTable::of<Type>(); } \
  static void bindNames(::engine::NameBinder<Type>& bind)

// In the class's source file, followed by the body of its binding function, which uses `bind`.
#define ENGINE_NAMES(Type)                                                                       \
  const ::engine::NameTable& Type::nameTable() const { return ::engine::NameTable::of<Type>(); } \
  void Type::bindNames(::engine::NameBinder<Type>& bind)

// A field or operation exposed under its member's own name.
#define ENGINE_FIELD(member) bind.field(#member, &std::remove_reference_t<decltype(bind)>::Self::member)
#define ENGINE_OP(member) bind.op(#member, &std::remove_reference_t<decltype(bind)>::Self::member)
