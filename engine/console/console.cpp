/*
 * Runs text commands against the live game and gives each a one-line answer. execute() splits the
 * line, run() picks the command by its first word, and commands outside a short list first let the
 * scene run its opening frame. Names go through resolve(), which turns an object name or
 * Component.field into a target that widget() narrows to the wanted kind. A command that cannot go
 * on calls fail(), whose exception execute() turns into an error answer, so command code needs no
 * error return.
 */
#include "engine/console/console.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/console/command_line.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

namespace {

[[noreturn]] void fail(std::string what) { throw ConsoleError{std::move(what)}; }

void needArgs(const std::vector<std::string>& a, std::size_t n, const char* usage) {
  if (a.size() != n + 1) fail(std::string("usage: ") + usage);
}

std::string joinList(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "; " : "") + items[i];
  return out;
}

double parseNumber(const std::string& s, const char* what) {
  double v = 0;
  if (!parseArg(s, v) || !std::isfinite(v)) fail(std::string("not a number for ") + what + ": \"" + s + "\"");
  return v;
}

// One answer is one line: line breaks and NULs inside it are written as escapes, and a backslash
// is doubled so that the escapes cannot be confused with the text.
std::string oneLine(const std::string& answer) {
  std::string out;
  out.reserve(answer.size());
  for (const char c : answer) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// Only the addresses are kept, so the services and the scene manager must outlive the console.
Console::Console(Services& services, SceneManager& scenes, std::function<void(long long frames)> runFrames)
    : runFrames(std::move(runFrames)), m_services(&services), m_scenes(&scenes) {}

// An empty or comment-only line gives no answer at all, which differs from a command whose answer
// is empty. A bad quote and a thrown ConsoleError both set m_failed; other exception types pass
// through to the caller.
std::optional<std::string> Console::execute(const std::string& line) {
  const ParsedLine parsed = splitCommandLine(line);
  if (!parsed.error.empty()) {
    m_failed = true;
    return oneLine("error: " + parsed.error);
  }
  if (parsed.args.empty()) return std::nullopt;
  try {
    return oneLine(run(parsed.args));
  } catch (const ConsoleError& e) {
    m_failed = true;
    return oneLine("error: " + e.what);
  }
}

void Console::awaitSceneStart() {
  // A first frame that switches scenes again is followed by the new scene's first frame; the
  // bound keeps a scene that switches on every frame from holding the console for ever.
  for (int i = 0; i < 8 && !m_services->app().quitRequested(); ++i) {
    Scene* s = m_scenes->active();
    if (!s || s->firstFrameRun()) return;
    runFrames(1);
  }
}
bool Console::quitRequested() const { return m_quit || m_services->app().quitRequested(); }

std::string Console::run(const Args& a) {
  const std::string& cmd = a[0];
  // These work without the scene's first frame and must not trigger it: "frames 0" would otherwise
  // move the game on. Any other word, an added command or an unknown one included, waits first.
  static const char* const kWaitless[] = {"scene", "advance", "frames", "pref", "setpref", "quit"};
  if (std::find(std::begin(kWaitless), std::end(kWaitless), cmd) == std::end(kWaitless)) awaitSceneStart();
  if (cmd == "scene") {
    needArgs(a, 0, "scene");
    Scene* s = m_scenes->active();
    return s ? s->name() : "none";
  }
  if (cmd == "advance") return cmdAdvance(a);
  if (cmd == "frames") return cmdFrames(a);
  if (cmd == "pref") return cmdPref(a);
  if (cmd == "setpref") return cmdSetPref(a);
  if (cmd == "text") return cmdText(a);
  if (cmd == "shown") return cmdShown(a);
  if (cmd == "fill") return cmdFill(a);
  if (cmd == "value") return cmdValue(a);
  if (cmd == "field") return cmdField(a);
  if (cmd == "fields") return cmdFields(a);
  if (cmd == "buttons") return cmdButtons(a);
  if (cmd == "tap") return cmdTap(a);
  if (cmd == "down") return cmdHold(a, true);
  if (cmd == "up") return cmdHold(a, false);
  if (cmd == "key") return cmdKey(a);
  if (cmd == "type") return cmdType(a);
  if (cmd == "call") return cmdCall(a);
  if (cmd == "log") return cmdLog(a);
  if (cmd == "screenshot") return cmdScreenshot(a);
  if (cmd == "pose") return cmdPose(a);
  if (cmd == "quit") {
    needArgs(a, 0, "quit");
    m_quit = true;
    return "ok";
  }
  // Looked up last, so an added command cannot replace a built-in one of the same name.
  if (auto added = m_commands.find(cmd); added != m_commands.end()) return added->second(a);
  fail("unknown command \"" + cmd + "\"");
}

void Console::addCommand(const std::string& name, Command command) { m_commands[name] = std::move(command); }

// --- Name resolution ---

Component* Console::findComponent(const std::string& typeName, std::string& error) const {
  Scene* s = m_scenes->active();
  if (!s) {
    error = "no scene is loaded";
    return nullptr;
  }
  Component* c = s->findComponentByType(typeName);
  if (!c) error = "no component " + typeName + " in scene " + s->name();
  return c;
}

// A name without a dot is looked up as an object; otherwise it is split at the first dot into a
// component type and a field, so an object whose own name holds a dot cannot be reached this way.
std::optional<Console::Target> Console::resolve(const std::string& name, std::string& error) const {
  Scene* s = m_scenes->active();
  if (!s) {
    error = "no scene is loaded";
    return std::nullopt;
  }
  const auto dot = name.find('.');
  if (dot == std::string::npos) {
    GameObject* obj = s->findAny(name);
    if (!obj) {
      error = "no object named \"" + name + "\"";
      return std::nullopt;
    }
    return Target{obj, nullptr, obj->name()};
  }
  // Component.field or Component.field[i]
  Component* c = findComponent(name.substr(0, dot), error);
  if (!c) return std::nullopt;
  std::string field = name.substr(dot + 1);
  long index = -1;
  // For "slots[2]" the brackets are at 5 and 7, so the text between them gives index 2 and the
  // field becomes "slots". The closing bracket must be the last character, so "slots[2]x" is
  // refused, as is a negative index.
  if (auto open = field.find('['); open != std::string::npos) {
    const auto close = field.find(']', open);
    int parsed = 0;
    if (close == std::string::npos || close + 1 != field.size() || !parseArg(field.substr(open + 1, close - open - 1), parsed) ||
        parsed < 0) {
      error = "bad index in \"" + name + "\"";
      return std::nullopt;
    }
    index = parsed;
    field = field.substr(0, open);
  }
  const NameTable::Field* f = c->nameTable().findField(field);
  if (!f) {
    error = std::string(c->typeName()) + " has no field " + field;
    return std::nullopt;
  }
  const long count = f->count(*c);
  // A negative count marks a field that is not an array; zero is an array that happens to be
  // empty.
  if (count < 0) {
    if (index >= 0) {
      error = field + " is not an array";
      return std::nullopt;
    }
    FieldValue v = f->get(*c, -1);
    return Target{v.object, v.component, v.text, v.object == nullptr && v.component == nullptr};
  }
  // An array named without an index becomes one text of all its elements; it carries no object, so
  // widget() finds nothing in it.
  if (index < 0) {
    std::vector<std::string> items;
    for (long i = 0; i < count; ++i) items.push_back(f->get(*c, i).text);
    Target t;
    t.text = joinList(items);
    t.isValue = true;
    t.isList = true;
    return t;
  }
  if (index >= count) {
    error = name + " is out of range (" + std::to_string(count) + " elements)";
    return std::nullopt;
  }
  FieldValue v = f->get(*c, index);
  return Target{v.object, v.component, v.text, v.object == nullptr && v.component == nullptr};
}

// The widget of kind T that a target names: the component itself, or one on the named object.
template <typename T, typename Target>
T* widget(const Target& t) {
  // The named component is tried first, since its object may hold another component of the same
  // kind. dynamic_cast of a null pointer gives null, so an object-only target falls through to the
  // lookup on its object.
  if (auto* c = dynamic_cast<T*>(t.component)) return c;
  return t.object ? t.object->template getComponent<T>() : nullptr;
}

// --- Commands ---

std::string Console::cmdAdvance(const Args& a) {
  needArgs(a, 1, "advance SECONDS");
  const double s = parseNumber(a[1], "advance");
  if (s < 0) fail("advance needs a time of 0 or more seconds");
  // Checked before the cast below, because converting a double too large for long long is
  // undefined.
  if (s > kMaxAdvanceSeconds) fail("advance takes at most 86400 seconds (a day of game time)");
  // Time becomes whole frames at 60 a second, rounded to the nearest: 0.01 s is 0.6 of a frame and
  // runs one, while 0.005 s is 0.3 and runs none.
  runFrames(static_cast<long long>(s * 60.0 + 0.5));
  return "ok";
}

std::string Console::cmdFrames(const Args& a) {
  needArgs(a, 1, "frames N");
  int n = 0;
  if (!parseArg(a[1], n) || n < 0) fail("frames needs a whole number of 0 or more");
  if (n > kMaxFrames) fail("frames takes at most 5184000 frames (a day of game time)");
  runFrames(n);
  return "ok";
}

std::string Console::cmdPref(const Args& a) {
  needArgs(a, 1, "pref KEY");
  const PrefStore& p = m_services->prefs();
  // The kind goes in front of the value so that the integer 1 and the text "1" give different
  // answers, and a missing key reads "absent" instead of some default.
  const auto kind = p.kindOf(a[1]);
  if (!kind) return "absent";
  switch (*kind) {
    case PrefStore::Kind::Int: return "int " + std::to_string(p.getInt(a[1]));
    case PrefStore::Kind::Float: return "float " + formatFloat(p.getFloat(a[1]));
    case PrefStore::Kind::Text: return "text " + p.getString(a[1]);
  }
  return "absent";
}

// The store is touched only once the value has parsed, so a refused command leaves the old value
// in place.
std::string Console::cmdSetPref(const Args& a) {
  needArgs(a, 3, "setpref KEY int|float|text VALUE");
  PrefStore& p = m_services->prefs();
  if (a[2] == "int") {
    int v = 0;
    if (!parseArg(a[3], v)) fail("not a 32-bit integer: \"" + a[3] + "\"");
    p.setInt(a[1], v);
  } else if (a[2] == "float") {
    float v = 0;
    if (!parseArg(a[3], v) || !std::isfinite(v)) fail("not a 32-bit float: \"" + a[3] + "\"");
    p.setFloat(a[1], v);
  } else if (a[2] == "text") {
    p.setString(a[1], a[3]);
  } else {
    fail("kind must be int, float or text, not \"" + a[2] + "\"");
  }
  // A store that was opened on a file but cannot write it any more holds the value for this run only.
  if (!p.persistent() && !p.path().empty()) return "kept in memory only: " + p.path() + " cannot be written";
  return "ok";
}

std::string Console::cmdText(const Args& a) {
  needArgs(a, 1, "text NAME");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  if (auto* text = widget<Text>(*t)) return text->text;
  if (auto* field = widget<InputField>(*t)) return field->text();
  fail(a[1] + " is not a text widget");
}

std::string Console::cmdShown(const Args& a) {
  needArgs(a, 1, "shown NAME");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  if (!t->object) fail(a[1] + " is not an object (" + (t->text.empty() ? "none" : t->text) + ")");
  bool shown = t->object->activeInHierarchy();
  // An image counts as shown only while it is enabled too.
  if (auto* img = widget<Image>(*t)) shown = shown && img->enabled();
  else if (t->component) shown = shown && t->component->enabled();
  return shown ? "1" : "0";
}

std::string Console::cmdFill(const Args& a) {
  needArgs(a, 1, "fill NAME");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  auto* img = widget<Image>(*t);
  if (!img) fail(a[1] + " is not an image");
  return formatFloat(img->fillAmount());
}

std::string Console::cmdValue(const Args& a) {
  needArgs(a, 1, "value NAME");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  auto* slider = widget<Slider>(*t);
  if (!slider) fail(a[1] + " is not a slider");
  return formatFloat(slider->value());
}

std::string Console::cmdField(const Args& a) {
  needArgs(a, 1, "field Component.field");
  // resolve() would also accept a bare object name and answer with that name, so it is ruled out
  // first.
  if (a[1].find('.') == std::string::npos) fail("field needs Component.field");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  return t->text;
}

std::string Console::cmdFields(const Args& a) {
  needArgs(a, 1, "fields Component");
  std::string error;
  Component* c = findComponent(a[1], error);
  if (!c) fail(error);
  const NameTable& table = c->nameTable();
  std::vector<std::string> items = table.fieldNames();
  for (auto& op : table.opNames()) items.push_back(op + "()");
  return joinList(items);
}

// Shared by the listing and by findButton(), so both draw on the same set of buttons. Templates
// are left out even when usable, and having no scene gives an empty list.
std::vector<Button*> Console::usableButtons() const {
  std::vector<Button*> out;
  Scene* s = m_scenes->active();
  if (!s) return out;
  for (Button* b : s->findComponents<Button>())
    if (b->usable() && !s->isTemplate(b->gameObject())) out.push_back(b);
  return out;
}

std::string Console::cmdButtons(const Args& a) {
  needArgs(a, 0, "buttons");
  std::vector<std::string> items;
  for (Button* b : usableButtons()) {
    const std::string bound = b->describeBindings();
    // An object Play bound to Game.Start prints as "Play (Game.Start)"; when both texts are equal
    // it is printed once.
    items.push_back(bound == b->gameObject().name() ? bound : b->gameObject().name() + " (" + bound + ")");
  }
  return joinList(items);
}

// Tries object names across all usable buttons first, then single bindings, then Component.field,
// so an object's name beats another button's binding. The first match wins, and a null result
// comes with a reason in error.
Button* Console::findButton(const std::string& name, std::string& error) const {
  const auto usable = usableButtons();
  for (Button* b : usable)
    if (b->gameObject().name() == name) return b;
  for (Button* b : usable)
    for (auto* list : {&b->onClick, &b->onDown, &b->onUp})
      for (auto& binding : *list)
        if (binding.describe() == name) return b;
  // Component.field naming a button
  if (name.find('.') != std::string::npos) {
    if (auto t = resolve(name, error)) {
      if (auto* b = widget<Button>(*t)) {
        if (b->usable()) return b;
        error = name + " is not usable now";
        return nullptr;
      }
      error = name + " is not a button";
      return nullptr;
    }
    return nullptr;
  }
  Scene* s = m_scenes->active();
  GameObject* obj = s ? s->findAny(name) : nullptr;
  if (obj && obj->getComponent<Button>()) error = "button \"" + name + "\" is not usable now";
  else error = "no usable button \"" + name + "\"";
  return nullptr;
}

// A button's name, or its binding text, which may hold spaces ("GameManager.SetPanel 2").
static std::string restOf(const std::vector<std::string>& a) {
  std::string name;
  // The splitter has dropped the original spacing, so words are joined with single spaces; a name
  // with double spaces inside has to be quoted.
  for (std::size_t i = 1; i < a.size(); ++i) name += (i > 1 ? " " : "") + a[i];
  return name;
}

std::string Console::cmdTap(const Args& a) {
  if (a.size() < 2) fail("usage: tap NAME");
  std::string error;
  Button* b = findButton(restOf(a), error);
  if (!b) fail(error);
  b->tap();
  return "ok";
}

std::string Console::cmdHold(const Args& a, bool down) {
  if (a.size() < 2) fail(down ? "usage: down NAME" : "usage: up NAME");
  const std::string name = restOf(a);
  std::string error;
  if (down) {
    Button* b = findButton(name, error);
    if (!b) fail(error);
    b->press();
    return "ok";
  }
  // Releasing works on any held button, usable or not any more.
  Button* b = nullptr;
  if (Scene* s = m_scenes->active()) {
    // The loop does not stop at a match, so among several held buttons of one name the last is
    // released.
    for (Button* held : s->findComponents<Button>(true))
      if (held->pressing && (held->gameObject().name() == name || held->describeBindings() == name)) b = held;
  }
  // No held button matched, so the name is resolved like any other; a button found this way is
  // released even if it was not held.
  if (!b) {
    auto t = resolve(name, error);
    b = t ? widget<Button>(*t) : nullptr;
  }
  // An empty error means the name resolved but led to no button.
  if (!b) fail(error.empty() ? name + " is not a button" : error);
  b->release(true);
  return "ok";
}

std::string Console::cmdKey(const Args& a) {
  needArgs(a, 2, "key KEY down|up");
  if (a[2] != "down" && a[2] != "up") fail("key state must be down or up");
  m_services->input().setKey(a[1], a[2] == "down");
  return "ok";
}

std::string Console::cmdType(const Args& a) {
  needArgs(a, 2, "type NAME \"TEXT\"");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  auto* field = widget<InputField>(*t);
  if (!field) fail(a[1] + " is not a text input field");
  if (!field->interactable || !field->isActiveAndEnabled()) fail(a[1] + " is not usable now");
  // The field is focused before the text goes in and the edit is ended after it, the order in
  // which a player would do it.
  field->focused = true;
  field->setText(a[2]);
  field->endEdit();
  return "ok";
}

std::string Console::cmdCall(const Args& a) {
  if (a.size() < 2) fail("usage: call Component.Operation ARG...");
  const auto dot = a[1].find('.');
  if (dot == std::string::npos) fail("call needs Component.Operation");
  std::string error;
  Component* c = findComponent(a[1].substr(0, dot), error);
  if (!c) fail(error);
  // For "call GameManager.SetPanel 2" the operation is SetPanel and its arguments are the words
  // from the third on, here just "2".
  const NameTable::OpResult r = NameTable::call(*c, a[1].substr(dot + 1), Args(a.begin() + 2, a.end()));
  if (!r.ok) fail(r.text);
  return r.text.empty() ? "ok" : r.text;
}

std::string Console::cmdLog(const Args& a) {
  needArgs(a, 0, "log");
  return joinList(m_services->log().drain());
}

std::string Console::cmdScreenshot(const Args& a) {
  needArgs(a, 1, "screenshot FILE.png");
  if (!screenshot) fail("screenshot needs a window (run without --headless)");
  if (!screenshot(a[1])) fail("could not write " + a[1]);
  return "ok";
}

// "x y z yaw": world position in metres and heading in degrees [0, 360), one decimal each; the
// heading is the forward axis's turn about the vertical, 0 along +Z and 90 along +X.
std::string Console::cmdPose(const Args& a) {
  needArgs(a, 1, "pose NAME");
  std::string error;
  auto t = resolve(a[1], error);
  if (!t) fail(error);
  // A component stands for the object it sits on; a plain value has neither and is refused.
  GameObject* obj = t->object ? t->object : (t->component ? &t->component->gameObject() : nullptr);
  if (!obj) fail(a[1] + " is not an object");
  const Vec3 p = obj->transform().position();
  const Vec3 f = obj->transform().forward();
  // x comes first, swapping the usual atan2 order, so that +Z is 0 and +X is 90. Results lie
  // between -180 and 180, so facing -X gives -90 and becomes 270.
  double yaw = std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
  if (yaw < 0) yaw += 360.0;
  auto one = [](double v) {
    char buf[32];
    // Values that would round to zero are printed as 0.0, since -0.04 would otherwise come out as
    // "-0.0".
    std::snprintf(buf, sizeof buf, "%.1f", std::abs(v) < 0.05 ? 0.0 : v);
    return std::string(buf);
  };
  std::string heading = one(yaw);
  // A yaw of 359.97 is below 360 but rounds to "360.0", outside the promised range, so it is
  // written as "0.0".
  if (heading == "360.0") heading = "0.0";
  return one(p.x) + " " + one(p.y) + " " + one(p.z) + " " + heading;
}

}  // namespace engine
