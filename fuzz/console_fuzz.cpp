// Feeds the console random lines built from its own commands, the live scene's button and field
// names, extreme numbers and hostile bytes, session after session on one save file (damaged now
// and then between sessions). Every answer must be one line; the sanitizers catch the rest.
//   console_fuzz [--seconds N] [--seed S] [--dir FOLDER]
// The lines of the running session are written to FOLDER/session.txt before each one runs, so a
// sanitizer report comes with the input that caused it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "scenes/scene_registry.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCommands = {"scene", "advance", "frames", "pref", "setpref", "text", "shown",
                                            "fill", "value", "field", "fields", "buttons", "tap", "down",
                                            "up", "key", "type", "call", "log", "screenshot", "quit", "bogus"};
const std::vector<std::string> kComponents = {
    "GameManager",    "VehicleManager", "VehicleUpgrader",     "CameraTransition", "QualityManual",
    "RandomSelect",   "CarCamManager",  "RegistrationManager", "PartManager",      "TrailerManager",
    "PlaySceneStart", "OnclickGas",     "DoAnimationAnimate",  "HomeShowHide",     "HomeVehicleLabel"};
const std::vector<std::string> kKeys = {
    "money",   "freemode", "levelnumber", "levellock",    "leveltimelock", "vehiclenumber", "vehicle0",
    "vehicle3", "vehicle99", "vehicle0engine", "vehicle1steer", "vehicle2brake", "vehicleinti", "buyvehicletut",
    "controls", "sound",    "quality",     "ratestar",     "ratestarcount", "ratingdone",   "regdone",
    "comname", "drivname", "ImgCompNum",  "ImgDrivNum",   "btnindex",      "myconcent",    "enginestarttut",
    "lvlcomplete0", "lvlcomplete19"};
// Values on both sides of the 32-bit integer limits sit beside spellings that parsers treat
// differently, such as "+3" and "0x10". The explicit length keeps the NUL inside the last entry; a
// plain literal would end at "7".
const std::vector<std::string> kNumbers = {
    "0", "1", "-1", "2", "3", "4", "5", "7", "8", "9", "18", "19", "20", "2147483647", "-2147483648",
    "2147483648", "-2147483649", "99999999999", "1e39", "-1e39", "3.4e38", "2e17", "1e17", "86400", "86401",
    "nan", "inf", "-inf", "0.5", "0.51", "1e-40", "-0", "+3", " 7", "0x10", "", "true", "false", std::string("7\0x", 3)};
// Times and frame counts that are refused or short: a day of game time is allowed, but would
// stall the search for hours.
const std::vector<std::string> kAdvanceArgs = {
    "86400.01", "86401", "1e17", "2e17", "1e300", "-1", "-0", "0", "nan", "inf", "-inf", " 1", "+0.5",
    "0x1", "", "1e-300", "true", std::string("0.5\0x", 5)};
const std::vector<std::string> kFrameArgs = {"5184001", "2147483647", "2147483648", "-1", "-2147483648", "0", "1",
                                             "+2", " 3", "0x10", "", "true", "1.5", std::string("2\0x", 3)};

// One generator drives the lines, the save damage and the engine's own seed. Two runs with the
// same seed therefore draw alike while the save file and the answers to `buttons` agree; the clock
// decides where the last session stops.
class Fuzzer {
 public:
  Fuzzer(std::uint64_t seed, std::string dir) : m_rng(seed), m_dir(std::move(dir)) {}

  // Runs sessions until `seconds` have passed; returns the number of lines run.
  long long run(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double nextReport = 60;
    while (elapsed() < seconds) {
      session(elapsed, seconds);
      // Checked between sessions, so a report may come later than its minute but does not
      // interrupt a session.
      if (elapsed() >= nextReport) {
        std::printf("console fuzz: %.0f s, %lld lines, %lld sessions\n", elapsed(), m_lines, m_sessions);
        std::fflush(stdout);
        nextReport += 60;
      }
    }
    return m_lines;
  }
  long long sessions() const { return m_sessions; }

 private:
  // Builds a fresh engine on the shared save file and runs up to 300 lines against it. It ends
  // early when the console asks to quit or the time is up. Damage comes first, before this
  // session's engine opens the file.
  template <typename F>
  void session(F elapsed, double seconds) {
    ++m_sessions;
    damageSaveNowAndThen();
    engine::Engine engine;
    engine.random().seed(m_rng());
    engine.prefs().open(m_dir + "/prefs.db");
    scenes::registerGameScenes(engine);
    engine.scenes().loadScene(0);
    // Declared after the engine, so it is destroyed first; it and its callback hold references
    // into the engine.
    engine::Console console(engine, engine.scenes(), [&engine](long long n) { engine.runFrames(n); });
    // Truncating keeps just the current session, and binary mode writes the hostile bytes
    // unchanged. A generated line can contain a newline itself, so lines in the log may outnumber
    // the commands run.
    std::ofstream log(m_dir + "/session.txt", std::ios::trunc | std::ios::binary);
    const int length = pick(300) + 1;
    for (int i = 0; i < length && !console.quitRequested() && elapsed() < seconds; ++i) {
      const std::string line = makeLine(console);
      log << line << '\n';
      // Without the flush, the command that crashes could still be in the stream's buffer and be
      // lost.
      log.flush();
      const auto answer = console.execute(line);
      ++m_lines;
      // The length 3 makes NUL part of the set beside the two line breaks. A command that gives no
      // answer passes.
      if (answer && answer->find_first_of(std::string("\n\r\0", 3)) != std::string::npos) {
        std::fprintf(stderr, "console fuzz: an answer of several lines (session in %s/session.txt)\n", m_dir.c_str());
        std::abort();
      }
      // Remembered so that later taps can name real buttons. The text is kept across sessions and
      // may be stale until the next `buttons` line.
      if (answer && line == "buttons") m_buttons = *answer;
    }
  }

  // About one session in 40 starts without a save; of the others, one in 25 gets random bytes
  // written into an existing file.
  void damageSaveNowAndThen() {
    const std::string path = m_dir + "/prefs.db";
    std::error_code ec;
    if (pick(40) == 0) {
      // The -wal and -shm files are SQLite's companions to the database, removed with it so that
      // no old journal meets a new file. The error code absorbs files that do not exist.
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
      return;
    }
    if (pick(25) != 0 || !fs::exists(path, ec)) return;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return;
    // Opening for reading and writing keeps the contents, where writing alone would truncate them.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(static_cast<std::uintmax_t>(m_rng()) % size));
    // Writes 1 to 200 bytes from an offset inside the file; a run starting near the end also makes
    // the file longer.
    for (int i = pick(200); i >= 0; --i) f.put(static_cast<char>(m_rng()));
  }

  // Gives 0 to n - 1; n must be above 0, since the remainder by zero is undefined. any() therefore
  // needs a list with entries.
  int pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
  const std::string& any(const std::vector<std::string>& list) { return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))]; }

  std::string number() {
    // Half the draws use the edge values; the rest split between any 32-bit integer and small
    // numbers from -3 to 21.
    switch (pick(4)) {
      case 0: return std::to_string(static_cast<int>(m_rng()));
      case 1: return std::to_string(pick(25) - 3);
      default: return any(kNumbers);
    }
  }

  std::string hostileText() {
    static const char kRaw[] = "aZ09 \"\\#\t\r\n\0;.[]{}%\xc3\xa9\xf0\x9f\x9a\x8c\xff";
    // sizeof minus one drops the closing NUL but keeps the one in the middle, which a plain
    // C-string constructor would stop at.
    static const std::string kBytes(kRaw, sizeof kRaw - 1);
    std::string s;
    // Yields 0 to 23 bytes picked singly, so multi-byte UTF-8 characters usually arrive broken.
    for (int i = pick(24); i > 0; --i) s += kBytes[static_cast<std::size_t>(pick(static_cast<int>(kBytes.size())))];
    return s;
  }

  // A button name or binding from the last `buttons` answer.
  std::string button() {
    if (m_buttons.empty() || pick(8) == 0) return hostileText();
    std::vector<std::string> items;
    std::size_t from = 0;
    // Splits at "; ": "A; B" gives "A" with from moving to 3, then "B" and the end. At least one
    // item is pushed, which any() relies on.
    while (from <= m_buttons.size()) {
      const auto to = m_buttons.find("; ", from);
      items.push_back(m_buttons.substr(from, to == std::string::npos ? std::string::npos : to - from));
      if (to == std::string::npos) break;
      from = to + 2;
    }
    std::string item = any(items);
    const auto paren = item.find(" (");
    if (paren != std::string::npos) {
      // For "Play (OnTap)" the bracket is found at 4, so the text taken starts at 6 and is 12 - 4
      // - 3 = 5 long: "OnTap". The other half of the draws keeps "Play".
      if (pick(2) == 0) return item.substr(paren + 2, item.size() - paren - 3);  // the binding
      item.resize(paren);
    }
    return item;
  }

  std::string field() {
    static const std::vector<std::string> kFields = {
        "coinval", "currentVehicle", "LvlNumber", "CoinText", "LevelText[0]", "LevelText[99]", "Vehicles",
        "VehicleRef[0]", "vehicleNum", "caseMoney[3]", "DefaultEngine", "Vehicle", "LevelText[-1]", "x[2147483648]"};
    return any(kComponents) + "." + (pick(5) == 0 ? hostileText() : any(kFields));
  }

  // Escapes quotes and backslashes, so a"b becomes "a\"b". Other bytes, line breaks included, go
  // through as they are.
  std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }

  // One line in 30 is pure noise and a sixth of the rest ask for `buttons`, which keeps tap
  // targets fresh. The switch gives `tap` three of its 14 cases, about 17% of lines in total.
  std::string makeLine(engine::Console&) {
    if (pick(30) == 0) return hostileText();
    if (pick(6) == 0) return "buttons";
    switch (pick(14)) {
      case 0:
      case 1:
      case 2: return "tap " + button();
      // Ordinary steps are 0 to 119 sixtieths of a second, so a line advances less than two
      // seconds of game time.
      case 3: return "advance " + (pick(6) == 0 ? any(kAdvanceArgs) : std::to_string(pick(120) / 60.0));
      case 4: return "frames " + (pick(6) == 0 ? any(kFrameArgs) : std::to_string(pick(30)));
      case 5: return "pref " + (pick(6) == 0 ? quoted(hostileText()) : any(kKeys));
      case 6: {
        static const std::vector<std::string> kKinds = {"int", "float", "text", "blob"};
        const std::string& kind = any(kKinds);
        // The kind and value may disagree, as when "int" gets "nan"; just the text kind takes
        // hostile bytes.
        return "setpref " + any(kKeys) + " " + kind + " " + quoted(kind == "text" ? hostileText() : number());
      }
      case 7: {
        std::string line = "call " + any(kComponents) + ".";
        static const std::vector<std::string> kOps = {
            "SetPanel", "SetMode", "SetLevel", "SetTimeLevel", "UnlockLevel", "LoadScene", "SetVehicle", "NextVehicle",
            "PrevVehicle", "BuyVehicle", "UpdateCoin", "AddCoins", "UpdateLevel", "SetFreeModeLevel", "SetControls",
            "SelectVehicle", "EngineUp", "SteerUp", "BrakeUp", "GetTextInfo", "SetQuality", "ChangeCamera", "QuitGame",
            "FeeCointPromptActive", "OnSetLevel", "OnSetTimeLevel", "SetTrailerOn", "InitMissionCar", "GamePause"};
        const std::string& op = any(kOps);
        // One QuitGame in ten goes through; the others become a `buttons` line.
        if (op == "QuitGame" && pick(10) != 0) return "buttons";
        line += op;
        for (int i = pick(3); i > 0; --i) line += " " + quoted(number());
        return line;
      }
      // any() returns a reference into the temporary list, which lasts until the end of this
      // statement, so the text must be joined here.
      case 8: return any({"text ", "shown ", "fill ", "value ", "field "}) + field();
      case 9: return "fields " + (pick(4) == 0 ? hostileText() : any(kComponents));
      case 10: return any({"down ", "up "}) + button();
      case 11: return "type " + field() + " " + quoted(hostileText());
      case 12: return "log";
      default: return any(kCommands) + " " + hostileText();
    }
  }

  std::mt19937_64 m_rng;
  std::string m_dir;
  std::string m_buttons;
  long long m_lines = 0;
  long long m_sessions = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  std::uint64_t seed = 1;
  std::string dir = (fs::temp_directory_path() / "busrun-console-fuzz").string();
  // Options are read in pairs, so a last option without a value is ignored and its default stays.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (arg == "--dir") dir = argv[i + 1];
  }
  // Opening a file does not create its folder, and both the save and the session log live here.
  fs::create_directories(dir);
  Fuzzer fuzzer(seed, dir);
  const long long lines = fuzzer.run(seconds);
  std::printf("console fuzz: %lld lines in %lld sessions over %.0f s (seed %llu), no fault found\n", lines,
              fuzzer.sessions(), seconds, static_cast<unsigned long long>(seed));
  return 0;
}
