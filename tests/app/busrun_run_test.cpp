// The busrun program as a player or a script starts it: options, quitting and broken data files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scenes/vehicle_catalog.hpp"

namespace test {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that no exit code was obtained.
struct RunResult {
  int status = -1;
  std::string out, err;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BusrunRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs this writable string; the unique
    // folder keeps test runs from sharing files.
    std::string tmpl = (fs::path(::testing::TempDir()) / "busrun-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the teardown.
    fs::remove_all(m_dir, ec);
  }

  // Runs busrun headless with `options`, `input` on standard input and `env` before it.
  RunResult busrun(const std::string& options, const std::string& input, const std::string& env = "") {
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the shell opens it.
    std::ofstream(m_dir + "/in.txt", std::ios::binary) << input;
    // The shell parses this line, so `options` may use quotes, and `env` must come first to act as
    // a variable assignment for the command. The timeout turns a hang into a failed status.
    const std::string cmd = env + " timeout 60 " BUSRUN_EXE " --headless --seed 1 " + options + " <" + m_dir +
                            "/in.txt >" + m_dir + "/out.txt 2>" + m_dir + "/err.txt";
    RunResult r;
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, so it has to be unpacked.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(m_dir + "/out.txt");
    r.err = readAll(m_dir + "/err.txt");
    return r;
  }
  // The file lives in the test's own folder, so runs within one test share preferences and
  // separate tests do not.
  std::string prefs() const { return "--prefs " + m_dir + "/prefs.db"; }

  // A data folder holding the shipped files, with `name` replaced by `text` when given.
  std::string dataFolder(const std::string& name = "", const std::string& text = "") {
    const std::string dir = m_dir + "/data";
    fs::create_directories(dir);
    // copy_file throws when the target exists, so call this at most once per test; the replacement
    // text is written after the copies so that it wins.
    for (const char* f : {"vehicles.json", "home.json"}) fs::copy_file(scenes::dataDir() + "/" + f, dir + "/" + f);
    if (!name.empty()) std::ofstream(dir + "/" + name, std::ios::trunc) << text;
    return dir;
  }

  std::string m_dir;
};

TEST_F(BusrunRunTest, AnEmptyPrefsPathIsRefused) {
  const RunResult r = busrun("--prefs ''", "scene\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--prefs needs a file name, not an empty path"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(BusrunRunTest, QuitGameEndsTheHeadlessRun) {
  const RunResult r = busrun(prefs(), "scene\ncall GameManager.QuitGame\nadvance 1\nscene\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Neither the advance nor the second scene command leaves any output, so reading stopped at the
  // quit.
  EXPECT_EQ(r.out, "Home\nok\n");
  const RunResult failed = busrun(prefs(), "pref\ncall GameManager.QuitGame\nscene\n");
  EXPECT_EQ(failed.status, 1);  // a command failed before the quit
  EXPECT_EQ(failed.out, "error: usage: pref KEY\nok\n");
}

TEST_F(BusrunRunTest, BrokenVehicleDataEndsTheRunWithOneClearMessage) {
  std::string text = readAll(scenes::dataDir() + "/vehicles.json");
  // Finds the first match, which the expected message places in vehicle 0. The assertion makes a
  // reformatted data file fail here and not as a puzzling pass or mismatch later.
  const auto at = text.find("\"axles\": 3");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 10, "\"axles\": 2");
  const RunResult r = busrun(prefs(), "scene\n", "BUSRUN_DATA=" + dataFolder("vehicles.json", text));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("vehicles.json: field \"look\" of vehicle 0: look.axles must be 3"), std::string::npos) << r.err;
  // The C++ runtime prints this word for an uncaught exception, so its absence shows that the
  // error was reported in an orderly way.
  EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(BusrunRunTest, BrokenHomeDataFallsBackToTheBuiltInMenuAndSaysSo) {
  std::string text = readAll(scenes::dataDir() + "/home.json");
  const auto at = text.find("\"modes\": [");
  ASSERT_NE(at, std::string::npos);
  // The offset 10 is the length of the searched text, which puts the insertion just after the
  // opening bracket and keeps the JSON well formed.
  text.insert(at + 10, "], \"unused\": [");  // "modes": [] followed by the old list under another name
  const RunResult r = busrun(prefs(), "scene\nbuttons\n", "BUSRUN_DATA=" + dataFolder("home.json", text));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("home.json: modes: needs a list of at least one card; using built-in menu settings"),
            std::string::npos)
      << r.err;
  // Only the scene name is compared; the button list after it is left open.
  EXPECT_EQ(r.out.substr(0, 5), "Home\n");
}

}  // namespace
}  // namespace test
