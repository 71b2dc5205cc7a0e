/*
 * Drives the preference store against real files in a temporary folder. As a rule one store object
 * writes and a second one, or plain SQLite, reads the result back, so the checks see the file and
 * not the writer's memory. Later groups damage the file, take away write permission, cap its size,
 * or let threads and forked processes write together. A forked child cannot report through
 * GoogleTest, so it hands text back over a pipe or ends with an exit code, and the parent asserts
 * on that. Log lines are counted as well: normal use is expected to log nothing, and a bad file
 * exactly one line.
 */
#include "engine/prefs/pref_store.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using Kind = PrefStore::Kind;

// Serves as user id and group id alike when a root run gives up its rights, and as the new owner
// passed to chown.
constexpr uid_t kNobody = 65534;

// Binary mode keeps the bytes exact. A file that does not exist reads as an empty string, so
// callers may ask for a log file that may not be there.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites in place: bytes before the offset and after the written range stay as they were.
// Writing 100 bytes at offset 0 of a larger database therefore changes its first 100 bytes and
// nothing else.
void writeFile(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
  // The in-and-out mode above fails for a file that does not exist; opening for output alone
  // creates it. Using this mode first would empty an existing file.
  if (!out) out.open(path, std::ios::out | std::ios::binary);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seed fixes the bytes, so a damaged file is the same on every run and a failure can be
// repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

// prefix followed by n, the way these tests name their many keys.
std::string numbered(std::string prefix, long long n) {
  prefix += std::to_string(n);
  return prefix;
}

// Raw SQLite access to look at the file the way another tool would.
std::string sqlValue(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // Stays the answer when the file cannot be opened, the SQL does not compile, or the first step
  // gives no row. A missing row and a failed read thus look alike, while an SQL NULL comes back as
  // an empty string.
  std::string out = "<error>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text != nullptr ? text : "";
    }
    // Finalizing comes before closing, since sqlite3_close refuses a connection that still has a
    // statement. Both calls accept null, so the failure paths can run through here too. The text
    // was already copied into out, as finalizing frees SQLite's buffer.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// Failures seen inside a forked child, handed back to the parent as text.
struct ChildChecks {
  std::string failures;
  void check(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
};

// Exit status of a finished child: 0 when it exited cleanly with code 0.
int waitForChild(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal gives 128 plus the signal number, as a shell would: SIGKILL is 9,
  // so the result is 137. A failed wait gives -1, which no exit code can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body in a forked child and returns what it reported: empty when every check passed.
std::string runInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // Pending stdio output would be copied into the child by fork and could then be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    const std::string report = body();
    // The child leaves through _exit and does not return. Returning would carry on with the rest
    // of the test in the child, TearDown included, and delete the folder the parent still uses.
    if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  // The parent must drop its own copy of the write end; otherwise the read loop below never sees
  // end of file, even after the child has gone.
  close(fds[1]);
  std::string report;
  char buf[512];
  // The pipe is drained before the child is waited for. In the opposite order a report larger than
  // the pipe's buffer would block the child in write while the parent blocks in waitpid.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    report.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  // Adding the status makes the report non-empty when the child crashed before it could write
  // anything, so a crash cannot pass for success.
  if (const int status = waitForChild(pid); status != 0)
    report += "child ended with status " + std::to_string(status);
  return report;
}

// One-byte hand-offs between a parent and a forked child taking turns. After the fork each side
// keeps only its own ends, so a side that goes away ends the other's wait instead of hanging it.
class TurnPipes {
 public:
  // Both pipes must exist before the fork, so that parent and child inherit the same four
  // descriptors.
  TurnPipes() {
    if (pipe(m_toChild) != 0 || pipe(m_toParent) != 0) std::abort();
  }
  ~TurnPipes() {
    for (const int fd : {m_toChild[0], m_toChild[1], m_toParent[0], m_toParent[1]})
      if (fd >= 0) close(fd);
  }
  TurnPipes(const TurnPipes&) = delete;
  TurnPipes& operator=(const TurnPipes&) = delete;
  // The two sides mirror each other: the parent reads from m_toParent and writes to m_toChild, the
  // child the other way round. Each side must call its own function after the fork and before pass
  // or take, because m_in and m_out are -1 until then.
  void becomeParent() { keep(m_toParent[0], m_toChild[1]); }
  void becomeChild() { keep(m_toChild[0], m_toParent[1]); }
  // Hands the turn to the other side.
  void pass() const {
    const char c = 1;
    if (write(m_out, &c, 1) != 1) std::abort();
  }
  // Waits for the turn; false when the other side has gone.
  bool take() const {
    char c;
    // A result of 0 means end of file, which arrives once the other process has closed its write
    // end or exited. This depends on keep having closed this side's own copy of that end.
    return read(m_in, &c, 1) == 1;
  }

 private:
  // Closes the two descriptors that belong to the other side and marks them -1, so the destructor
  // does not close a number that may since have been reused.
  void keep(int in, int out) {
    for (int* fd : {&m_toChild[0], &m_toChild[1], &m_toParent[0], &m_toParent[1]}) {
      if (*fd != in && *fd != out) {
        close(*fd);
        *fd = -1;
      }
    }
    m_in = in;
    m_out = out;
  }
  int m_toChild[2] = {-1, -1};
  int m_toParent[2] = {-1, -1};
  int m_in = -1;
  int m_out = -1;
};

// Gives each test a new folder, which lets the tests share the fixed name prefs.db without seeing
// each other's files.
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "busrun-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the buffer it is given, so tmpl holds the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    chmod(m_dir.c_str(), 0755);  // reachable by the unprivileged child of the read-only tests
  }

  void TearDown() override {
    std::error_code ec;
    // Some tests leave a folder without write permission, for instance when they are skipped
    // halfway, and an ordinary user cannot delete files from such a folder. Restoring the modes
    // first lets remove_all succeed. The error code overloads keep a cleanup problem from
    // throwing.
    for (const auto& e : fs::recursive_directory_iterator(m_dir, ec))
      if (e.is_directory(ec)) chmod(e.path().c_str(), 0755);
    fs::remove_all(m_dir, ec);
  }

  std::string file(const std::string& name = "prefs.db") const { return m_dir + "/" + name; }

  // Files in the test folder named like a moved-aside store: prefs.db.corrupt-YYYYmmdd-HHMMSS.
  std::vector<std::string> asideFiles() const {
    const std::string prefix = "prefs.db.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(m_dir)) {
      const std::string name = e.path().filename().string();
      // The exact length matters: the prefix has 17 characters and the shape 15, so a match has
      // 32. A log moved along with the store ends in "-wal", has 36 and is not counted, so one
      // moved store gives one entry.
      if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) continue;
      bool match = true;
      for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        match = match && (shape[i] == 'd' ? c >= '0' && c <= '9' : c == shape[i]);
      }
      if (match) out.push_back(e.path().string());
    }
    return out;
  }

  // Stores in a test usually share this log, so a count of its lines covers all of those stores
  // together.
  Log m_log;
  std::string m_dir;
};

// --- Values --------------------------------------------------------------------------------

TEST_F(PrefStoreTest, ReopenKeepsEntriesOfEveryKind) {
  {
    // The inner scope destroys this store before the next one opens, so the values read afterwards
    // must have come through the file.
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.path(), file());
    // The smallest int has no literal of its own: 2147483648 does not fit in an int, so the value
    // is reached by subtracting 1 from -2147483647.
    store.setInt("volume", -2147483647 - 1);
    store.setFloat("mouse.sensitivity", 0.75f);
    store.setString("player.name", "Ada");
  }
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.getInt("volume"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.getFloat("mouse.sensitivity"), 0.75f);
  EXPECT_EQ(store.getString("player.name"), "Ada");
  EXPECT_EQ(store.kindOf("volume"), Kind::Int);
  EXPECT_EQ(store.kindOf("mouse.sensitivity"), Kind::Float);
  EXPECT_EQ(store.kindOf("player.name"), Kind::Text);
  EXPECT_TRUE(m_log.all().empty());
}

TEST_F(PrefStoreTest, AbsentKeyReadsAsFallbackButStoredZeroIsKept) {
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_EQ(store.kindOf("missing"), std::nullopt);
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getInt("missing", 7), 7);
  EXPECT_EQ(store.getFloat("missing"), 0.0f);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_EQ(store.getString("missing", "none"), "none");

  store.setInt("zero", 0);
  store.setFloat("fzero", 0.0f);
  store.setString("empty", "");
  store.setInt("Volume", 1);  // keys are case-sensitive

  PrefStore reopened(&m_log);
  ASSERT_TRUE(reopened.open(file()));
  // The same expectations run on the store that did the writing and on one that loaded the file.
  // Each fallback differs from the stored zero or empty value, so a stored zero taken for absent
  // would show up as 7, 1.0 or "none".
  for (const PrefStore* s : {&store, &reopened}) {
    EXPECT_TRUE(s->hasKey("zero"));
    EXPECT_EQ(s->getInt("zero", 7), 0);
    EXPECT_TRUE(s->hasKey("fzero"));
    EXPECT_EQ(s->getFloat("fzero", 1.0f), 0.0f);
    EXPECT_TRUE(s->hasKey("empty"));
    EXPECT_EQ(s->getString("empty", "none"), "");
    EXPECT_TRUE(s->hasKey("Volume"));
    EXPECT_FALSE(s->hasKey("volume"));
  }
}

// The sample values 42, 2.5 and "text" differ from the fallbacks -1, -1.0 and "none" used by
// expectOnlySample, so a fallback cannot be mistaken for a stored value.
void setSample(PrefStore& store, const std::string& key, Kind kind) {
  switch (kind) {
    case Kind::Int:
      store.setInt(key, 42);
      break;
    case Kind::Float:
      store.setFloat(key, 2.5f);
      break;
    case Kind::Text:
      store.setString(key, "text");
      break;
  }
}

// The key holds exactly the sample of `kind`; reads of the other kinds give their fallback.
void expectOnlySample(const PrefStore& store, const std::string& key, Kind kind) {
  EXPECT_EQ(store.kindOf(key), kind);
  EXPECT_EQ(store.getInt(key, -1), kind == Kind::Int ? 42 : -1);
  EXPECT_EQ(store.getFloat(key, -1.0f), kind == Kind::Float ? 2.5f : -1.0f);
  EXPECT_EQ(store.getString(key, "none"), kind == Kind::Text ? "text" : "none");
}

TEST_F(PrefStoreTest, SetOfAnotherKindReplacesTheEntry) {
  const Kind kinds[] = {Kind::Int, Kind::Float, Kind::Text};
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  for (const Kind from : kinds) {
    for (const Kind to : kinds) {
      // The first kind goes into the tens and the second into the units: kinds with the values 1
      // and 2 give "k12". Each of the nine pairs gets its own key, and the loop after the reopen
      // rebuilds the same names.
      const std::string key = numbered("k", 10 * static_cast<int>(from) + static_cast<int>(to));
      SCOPED_TRACE(key);
      setSample(store, key, from);
      setSample(store, key, to);
      expectOnlySample(store, key, to);
    }
  }
  PrefStore reopened(&m_log);
  ASSERT_TRUE(reopened.open(file()));
  for (const Kind from : kinds) {
    for (const Kind to : kinds) {
      const std::string key = numbered("k", 10 * static_cast<int>(from) + static_cast<int>(to));
      SCOPED_TRACE(key);
      expectOnlySample(reopened, key, to);
    }
  }
}

// Works in three stages: the erase shows in the store that did it, then in a store that loads the
// file, and finally a value written after the erase is kept without the old entries coming back.
TEST_F(PrefStoreTest, DeleteAllErasesTheFileToo) {
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    store.setInt("a", 1);
    store.setFloat("b", 2.0f);
    store.setString("c", "3");
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
  }
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
    store.setInt("after", 4);  // the store keeps working after an erase
  }
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.getInt("after"), 4);
  EXPECT_FALSE(store.hasKey("a"));
}

TEST_F(PrefStoreTest, FloatsRoundTripBitForBit) {
  const float cases[] = {0.5f,
                         0.51f,
                         -1.25f,
                         1e-7f,
                         -0.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    // The index becomes the key, so the read loop below finds each value again by its position in
    // cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) store.setFloat(numbered("f", i), cases[i]);
    // Kept apart from the table because a NaN's bits are not compared, just its kind and that it
    // is still a NaN. SQLite turns a NaN bound as a real number into NULL, which makes this value
    // a special one to store.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i]);
    // Comparing bits tells -0.0 from 0.0, which == treats as equal. The fallback 99.0 is not among
    // the cases, so a lost key fails as well.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(numbered("f", i), 99.0f)),
              std::bit_cast<std::uint32_t>(cases[i]));
  }
  EXPECT_EQ(store.kindOf("nan"), Kind::Float);
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
}

TEST_F(PrefStoreTest, KeysAndValuesAreStoredVerbatim) {
  // Holds text that would change meaning or be cut if it were pasted into SQL, used as a format,
  // or handled as a C string. The NUL cases pass their length because the constructor would
  // otherwise stop at the NUL: 4 + 1 + 3 = 8 for the key and 5 + 1 + 6 = 12 for the value.
  const std::pair<std::string, std::string> cases[] = {
      {"a'; DROP TABLE prefs;--", "'); DELETE FROM prefs;--"},
      {"\"quoted\" key", "?1 ?2 :name @x $y"},
      {"%s %d \\", "100%"},
      {"громкость", "Привет, мир"},
      {"バス停", "次は終点です"},
      {"🚌", "🚏 stop"},
      {std::string("with\0nul", 8), std::string("value\0inside", 12)},
      {"", "empty key"},
  };
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    // Written before the hostile-looking texts: if one of them ran as SQL and dropped or emptied
    // the table, this entry would be gone after the reopen.
    store.setInt("sentinel", 1);
    for (const auto& [key, value] : cases) store.setString(key, value);
  }
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.getInt("sentinel"), 1);
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.getString(key, "<absent>"), value);
  }
  EXPECT_FALSE(store.hasKey("with"));  // the text after a NUL is part of the key
  EXPECT_TRUE(m_log.all().empty());
}

TEST_F(PrefStoreTest, InMemoryStoreWritesNoFile) {
  PrefStore unopened(&m_log);  // a store nobody opened is an in-memory store
  unopened.setInt("a", 1);
  EXPECT_EQ(unopened.getInt("a"), 1);
  EXPECT_FALSE(unopened.persistent());

  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  store.setInt("from.file", 1);
  // Switching an open store to memory must drop the loaded entries and the path. The reopened
  // store further down then shows that the later write did not reach the old file.
  store.openInMemory();
  EXPECT_FALSE(store.hasKey("from.file"));
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.path(), "");
  store.setString("name", "Ada");
  EXPECT_EQ(store.getString("name"), "Ada");

  PrefStore reopened(&m_log);
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_FALSE(reopened.hasKey("name"));
  EXPECT_TRUE(m_log.all().empty());
}

// --- File format ---------------------------------------------------------------------------

TEST_F(PrefStoreTest, FileCarriesSchemaVersionAndWriteAheadLog) {
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file("sub/dir/prefs.db")));  // parent folders are created
    store.setInt("a", 1);
  }
  EXPECT_EQ(sqlValue(file("sub/dir/prefs.db"), "PRAGMA user_version"), "1");
  // Write-ahead logging is recorded in the database file itself, so this separate connection sees
  // the mode the store chose.
  EXPECT_EQ(sqlValue(file("sub/dir/prefs.db"), "PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreTest, FileFromNewerGameIsReadButNotChanged) {
  {
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(file()));
    store.setInt("volume", 7);
  }
  sqlValue(file(), "PRAGMA user_version = 99");

  // The open is refused, yet the rows are still loaded: volume reads as 7, can be set to 8 in
  // memory, and is still 7 in the file at the end. The single log line must name the file and the
  // reason.
  PrefStore store(&m_log);
  EXPECT_FALSE(store.open(file()));
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.getInt("volume"), 7);
  ASSERT_EQ(m_log.all().size(), 1u);
  EXPECT_TRUE(m_log.contains("newer version")) << m_log.all()[0];
  EXPECT_TRUE(m_log.contains(file()));
  store.setInt("volume", 8);
  EXPECT_EQ(store.getInt("volume"), 8);

  EXPECT_EQ(sqlValue(file(), "PRAGMA user_version"), "99");
  EXPECT_EQ(sqlValue(file(), "SELECT value FROM prefs WHERE key = 'volume'"), "7");
}

// --- Files of other programs --------------------------------------------------------------

struct ForeignCase {
  // Becomes part of the test name, where GoogleTest accepts letters, digits and underscores.
  const char* name;
  const char* sql;  // makes the other program's database
};

// Some of these databases share a mark with a real save: a table called prefs, the schema version
// 1 that the store writes, or a higher version. None of these marks alone may be taken as proof
// that the file belongs to the game.
const ForeignCase kForeignCases[] = {
    {"notes_only", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) VALUES ('milk')"},
    {"prefs_with_other_columns",
     "CREATE TABLE prefs (id INTEGER PRIMARY KEY, name TEXT, setting); INSERT INTO prefs (name, setting) VALUES ('a', 1)"},
    {"versioned_without_prefs", "PRAGMA user_version = 1; CREATE TABLE notes (text TEXT)"},
    {"newer_version_other_prefs", "PRAGMA user_version = 7; CREATE TABLE prefs (k TEXT, v)"},
    {"write_ahead_log", "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x')"},
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures; without it the raw bytes of the struct would be shown.
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreForeignFileTest : public PrefStoreTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PrefStoreForeignFileTest, IsReportedAndLeftUntouched) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection merges the write-ahead log into the file and removes the side
    // files. The snapshot taken next is therefore the whole database, and a -wal or -shm found at
    // the end was left by the store.
    sqlite3_close(db);
  }
  const std::string before = readFile(file());
  {
    PrefStore store(&m_log);
    EXPECT_FALSE(store.open(file()));
    EXPECT_FALSE(store.persistent());
    store.setInt("money", 5);
    EXPECT_EQ(store.getInt("money"), 5);
    // Setting and erasing both have to stay in memory here; an erase that reached the file would
    // destroy the other program's rows.
    store.deleteAll();
  }
  ASSERT_EQ(m_log.all().size(), 1u);
  const std::string& line = m_log.all()[0];
  EXPECT_NE(line.find(file() + " is not a save of this game"), std::string::npos) << line;
  EXPECT_NE(line.find("left untouched"), std::string::npos) << line;
  EXPECT_NE(line.find("memory"), std::string::npos) << line;
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
  // files.
  EXPECT_TRUE(readFile(file()) == before) << "the other program's file changed";
  EXPECT_FALSE(fs::exists(file() + "-wal"));
  EXPECT_FALSE(fs::exists(file() + "-shm"));
  EXPECT_TRUE(asideFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreForeignFileTest, ::testing::ValuesIn(kForeignCases),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Durability ----------------------------------------------------------------------------

TEST_F(PrefStoreTest, EverySetSurvivesSigkillRightAfterItReturns) {
  // The child sends each number after the set has returned, so a number read by the parent stands
  // for a write that must survive the kill.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    PrefStore store;
    store.open(file());
    for (std::int32_t i = 0;; ++i) {
      store.setInt(numbered("k", i), i);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // With the parent's write end closed, the second read loop ends once the dead child's pipe is
  // empty. Without this it would wait for ever.
  close(fds[1]);
  std::vector<std::int32_t> done;
  std::int32_t i;
  while (done.size() < 40 && read(fds[0], &i, sizeof i) == sizeof i) done.push_back(i);
  kill(pid, SIGKILL);
  // Waiting first makes sure the child has stopped writing, so the loop that follows collects
  // everything it had reported.
  const int status = waitForChild(pid);
  while (read(fds[0], &i, sizeof i) == sizeof i) done.push_back(i);  // reported before it died
  close(fds[0]);
  // Shows that the child died from the signal; an exit of its own, after a failed write to the
  // pipe, would give 1.
  ASSERT_EQ(status, 128 + SIGKILL);
  ASSERT_GE(done.size(), 40u);

  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  for (const std::int32_t k : done) EXPECT_EQ(store.getInt(numbered("k", k), -1), k);
  // The streamed part is evaluated only when the check fails, that is when the log has at least
  // one line, so taking element 0 is valid.
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

// --- Corrupt files -------------------------------------------------------------------------

struct CorruptCase {
  const char* name;
  // Damages the store file at path (which holds "volume" = 7 when the case starts).
  void (*damage)(const std::string& path);
  bool withWal;       // a log file lies next to it and must go with it
  bool rowsReadable;  // the damage leaves the rows readable, so the fresh store keeps them
};

// The offsets follow SQLite's file format with pages of 4096 bytes. The first 100 bytes are the
// database header, and offset 4096 is where page 2 starts. The eight bytes put at offset 32 are
// two big-endian numbers: first free page 2, and 1 free page in total.
const CorruptCase kCorruptCases[] = {
    {"random bytes",
     [](const std::string& p) {
       // The file is removed first because writeFile overwrites in place, and the tail of a
       // database longer than 8192 bytes would otherwise remain.
       fs::remove(p);
       writeFile(p, randomBytes(8192, 1));
     },
     false, false},
    {"random bytes with a log",
     [](const std::string& p) {
       fs::remove(p);
       writeFile(p, randomBytes(8192, 2));
       writeFile(p + "-wal", randomBytes(4096, 3));
     },
     true, false},
    {"overwritten header", [](const std::string& p) { writeFile(p, std::string(100, 'X')); }, false,
     false},
    {"damaged page", [](const std::string& p) { writeFile(p, randomBytes(4096, 4), 4096); }, false,
     false},
    // Readable rows but a free-page list claiming a page of the table: only the check finds it.
    {"bad free page list",
     [](const std::string& p) { writeFile(p, std::string("\0\0\0\2\0\0\0\1", 8), 32); }, false,
     true},
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreCorruptFileTest : public PrefStoreTest,
                                 public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefStoreCorruptFileTest, IsMovedAsideAndAFreshStoreStarts) {
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("volume", 7);
    // 200 values of 60 bytes make 12000 bytes, so the data spreads over several pages and the case
    // that damages the second page hits something in use.
    for (int i = 0; i < 200; ++i) store.setString(numbered("filler", i), std::string(60, 'f'));
  }
  GetParam().damage(file());
  // Taken after the damage and before the open, because the open moves the file away. In the cases
  // without a log this second string is empty and is not compared.
  const std::string badBytes = readFile(file());
  const std::string badWal = readFile(file() + "-wal");

  PrefStore store(&m_log);
  EXPECT_TRUE(store.open(file()));
  EXPECT_TRUE(store.persistent());

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(readFile(aside[0]) == badBytes) << "the moved file differs from the bad one";
  if (GetParam().withWal) {
    EXPECT_TRUE(readFile(aside[0] + "-wal") == badWal)
        << "the bad file's log was not moved with it";
  }
  ASSERT_EQ(m_log.all().size(), 1u);
  const std::string& line = m_log.all()[0];
  EXPECT_NE(line.find("corrupt"), std::string::npos) << line;
  // The trailing space matters: the moved file's name starts with the same path but goes on with
  // ".corrupt", so only a mention of the original file itself matches.
  EXPECT_NE(line.find(file() + " "), std::string::npos) << line;
  EXPECT_NE(line.find(aside[0]), std::string::npos) << line;

  store.setInt("after", 1);
  // A separate log keeps the reopen apart from the one line already in m_log, so it can be checked
  // for complete silence.
  Log again;
  PrefStore reopened(&again);
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getInt("after"), 1);
  if (GetParam().rowsReadable) {
    EXPECT_EQ(reopened.getInt("volume"), 7);
    EXPECT_EQ(reopened.getString("filler199").size(), 60u);
  }
  EXPECT_TRUE(again.all().empty()) << again.all()[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreCorruptFileTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& test) {
                           // The case names contain spaces, which GoogleTest does not accept in
                           // test names: "damaged page" becomes "damaged_page".
                           std::string n = test.param.name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

// The value under key as another tool reads it, by a search on the key; "<error>" when the
// damage hides it.
std::string valueByKey(const std::string& path, const std::string& key) {
  // The key goes into the SQL text unescaped, so it must not contain a single quote; the keys from
  // gameLikeKeys have none.
  const std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
  return sqlValue(path, sql.c_str());
}

// Keys as the game names them, enough of them (with the fillers) to fill a dozen pages.
std::vector<std::string> gameLikeKeys() {
  // Gives 314 keys in all: 10 listed here, 20 levels, 6 vehicles with 4 names each, and 260
  // fillers. At 150 bytes a value that is about 47000 bytes, which fills the 12 pages the repair
  // test asserts.
  std::vector<std::string> keys = {"money", "levellock", "leveltimelock", "levelnumber", "vehiclenumber",
                                   "controls", "quality", "regdone", "comname", "drivname"};
  for (int i = 0; i < 20; ++i) keys.push_back(numbered("lvlcomplete", i));
  for (int v = 0; v < 6; ++v)
    for (const char* part : {"", "engine", "steer", "brake"}) keys.push_back(numbered("vehicle", v) + part);
  for (int i = 0; i < 260; ++i) keys.push_back(numbered("zfiller", i));
  return keys;
}

// Every row SQLite can still reach survives the repair, whichever page is damaged.
TEST_F(PrefStoreTest, RepairKeepsEveryRowThatCanStillBeRead) {
  const auto keys = gameLikeKeys();
  bool someRowBeyondTheDamageSaved = false;
  // Damages one page per round. Page 1 is left out because it holds the database header and the
  // schema, without which no row could be looked up.
  for (std::uintmax_t page = 2; page <= 12; ++page) {
    std::error_code ec;
    // Each round starts from an empty folder. A leftover copy.db would make copy_file throw, and
    // an old store would bring its damage into the next round.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "copy.db"}) fs::remove(file(name), ec);
    for (const auto& a : asideFiles()) fs::remove(a, ec);
    {
      PrefStore store;
      ASSERT_TRUE(store.open(file()));
      // The letter changes from key to key and repeats after 26, so a value saved under a
      // neighbouring key is noticed.
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "money") store.setInt("money", 777);
        else store.setString(keys[i], std::string(150, static_cast<char>('a' + i % 26)));
      }
    }
    const auto pages = fs::file_size(file()) / 4096;
    ASSERT_GE(pages, 12u);
    // Pages count from 1, so page 2 starts at byte 4096 and page 12 at byte 45056. The page number
    // is also the seed, which gives each round its own bytes.
    writeFile(file(), randomBytes(4096, static_cast<unsigned>(page)), static_cast<std::streamoff>((page - 1) * 4096));
    // The store moves the damaged file when it opens it, so the comparison needs an untouched copy
    // of the same damage.
    fs::copy_file(file(), file("copy.db"));

    // What a plain scan of the damaged file still yields, for comparison.
    std::size_t scanned = 0;
    {
      sqlite3* db = nullptr;
      sqlite3_open_v2(file("copy.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      sqlite3_stmt* stmt = nullptr;
      // A plain scan walks the pages in order and ends at the first error, so rows behind the
      // damaged page are not counted. A search by key goes straight to the row's page and may
      // still reach them.
      if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW) ++scanned;
      sqlite3_finalize(stmt);
      sqlite3_close(db);
    }

    Log log;
    PrefStore store(&log);
    store.open(file());
    std::size_t readable = 0;
    for (const std::string& key : keys) {
      const std::string value = valueByKey(file("copy.db"), key);
      // A row that a search cannot reach either is not demanded from the store.
      if (value == "<error>") continue;
      ++readable;
      if (key == "money") {
        EXPECT_EQ(store.getInt("money"), 777) << "page " << page;
      } else {
        EXPECT_EQ(store.getString(key), value) << key << ", page " << page;
      }
    }
    // More rows found by key than by scan means this round had rows that a simple copying scan
    // would lose. The check after the loop makes sure at least one page gave such a round, or the
    // test would prove little.
    if (readable > scanned) someRowBeyondTheDamageSaved = true;
    ASSERT_EQ(log.all().size(), 1u) << "page " << page;
    if (readable > 0) {
      EXPECT_NE(log.all()[0].find("holding the"), std::string::npos) << log.all()[0];
    }
  }
  EXPECT_TRUE(someRowBeyondTheDamageSaved) << "no damaged page hid rows from a plain scan";
}

TEST_F(PrefStoreTest, FileCorruptedDuringTheRunIsReplacedWithTheRunsSettings) {
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  for (int i = 0; i < 50; ++i) store.setString(numbered("k", i), std::string(200, 'x'));
  // Another program moves the log into the file, then scribbles over it.
  sqlValue(file(), "PRAGMA wal_checkpoint(TRUNCATE)");
  // The checkpoint has already emptied the log, so no intact pages are left there to hide the
  // damage.
  writeFile(file(), randomBytes(30000, 5));

  // This is the first write after the damage. The 50 earlier values have been overwritten in the
  // file, so the replacement has to get them from what the running store holds.
  store.setInt("after", 1);
  EXPECT_TRUE(store.persistent());
  ASSERT_EQ(m_log.all().size(), 1u);
  EXPECT_TRUE(m_log.contains("corrupt")) << m_log.all()[0];
  EXPECT_EQ(asideFiles().size(), 1u);

  Log again;
  PrefStore reopened(&again);
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.getInt("after"), 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.getString(numbered("k", i)).size(), 200u);
  EXPECT_TRUE(again.all().empty());
}

TEST_F(PrefStoreTest, AsideNameCountsUpWhenTaken) {
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024 and give
  // 20240305 in the name.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 7;
  when.tm_min = 8;
  when.tm_sec = 9;
  const std::string base = file() + ".corrupt-20240305-070809";
  EXPECT_EQ(PrefStore::asidePath(file(), when), base);
  // asidePath is expected to look at which names exist, so the test creates each taken name by
  // hand. The first clash gives "-2", the next "-3".
  writeFile(base, "x");
  EXPECT_EQ(PrefStore::asidePath(file(), when), base + "-2");
  writeFile(base + "-2", "x");
  EXPECT_EQ(PrefStore::asidePath(file(), when), base + "-3");
}

// --- Files that cannot be written ----------------------------------------------------------

// The store keeps working in memory and the log has exactly one line about the file.
std::string checkMemoryOnly(PrefStore& store, const Log& log, const std::string& path) {
  // Collects text and does not use EXPECT because it also runs in forked children. It expects the
  // log to hold its one line already, and it overwrites and erases entries, so callers must check
  // the loaded values before calling it.
  ChildChecks c;
  c.check(!store.persistent(), "store claims to be persistent");
  c.check(log.all().size() == 1, "expected one log line, got " + std::to_string(log.all().size()));
  c.check(log.contains(path) && log.contains("memory"), "log line lacks the file or the outcome");
  store.setInt("volume", 9);
  store.setString("name", "Bob");
  store.setFloat("f", 1.5f);
  store.deleteAll();
  store.setInt("volume", 10);
  c.check(store.getInt("volume") == 10, "value set in memory was lost");
  // Five more changes have been tried since the first count; a store that complained on each write
  // would have added lines.
  c.check(log.all().size() == 1, "failed writes logged again");
  return c.failures;
}

struct UnopenableCase {
  const char* name;
  // Prepares the folder and returns the store path that cannot be opened.
  std::string (*make)(const std::string& dir);
};

// These paths fail for root as well, unlike missing permissions, so the cases need no child
// process.
const UnopenableCase kUnopenableCases[] = {
    {"empty_path", [](const std::string&) { return std::string(); }},
    {"parent_is_a_file",
     [](const std::string& d) {
       writeFile(d + "/blocker", "x");
       return d + "/blocker/prefs.db";
     }},
    {"path_is_a_folder",
     [](const std::string& d) {
       fs::create_directory(d + "/prefs.db");
       return d + "/prefs.db";
     }},
};

void PrintTo(const UnopenableCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreUnopenableTest : public PrefStoreTest,
                                public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(PrefStoreUnopenableTest, KeepsSettingsInMemory) {
  const std::string path = GetParam().make(m_dir);
  PrefStore store(&m_log);
  EXPECT_FALSE(store.open(path));
  EXPECT_EQ(store.path(), path);
  EXPECT_EQ(checkMemoryOnly(store, m_log, path), "");

  PrefStore quiet(nullptr);  // no log given: still no crash
  EXPECT_FALSE(quiet.open(path));
  quiet.setInt("a", 1);
  EXPECT_EQ(quiet.getInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreUnopenableTest, ::testing::ValuesIn(kUnopenableCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct ReadOnlyCase {
  const char* name;
  mode_t fileMode;
  mode_t dirMode;
  bool dirOwnedByUser;  // the unprivileged user may create files next to the store
};

// With a writable file in a read-only folder SQLite still cannot create the -wal and -shm files
// beside it, so that case counts as not writable too. In the last case the folder is given to the
// unprivileged user, and the file mode alone stands in the way.
const ReadOnlyCase kReadOnlyCases[] = {
    {"file_and_folder_read_only", 0444, 0555, false},
    {"file_writable_folder_read_only", 0666, 0555, false},
    {"file_read_only_folder_writable", 0444, 0755, true},
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreReadOnlyTest : public PrefStoreTest,
                              public ::testing::WithParamInterface<ReadOnlyCase> {};

// Runs as an unprivileged user: permissions do not stop root, so a root test run drops to
// "nobody" in a child process.
TEST_P(PrefStoreReadOnlyTest, ExistingSettingsAreReadAndTheFileIsLeftAlone) {
  const std::string folder = file("store");
  const std::string path = folder + "/prefs.db";
  {
    PrefStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("volume", 7);
    store.setString("name", "Ada");
  }
  const bool root = geteuid() == 0;
  ASSERT_EQ(chmod(path.c_str(), GetParam().fileMode), 0);
  if (root && GetParam().dirOwnedByUser) {
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(folder.c_str(), GetParam().dirMode), 0);

  const std::string report = runInChild([&]() -> std::string {
    // The order is fixed: groups first, then the group id, then the user id, because after setuid
    // the process no longer has the right to change its groups.
    if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      return "SKIP: cannot drop root privileges";
    if (access(path.c_str(), R_OK) != 0) return "SKIP: test folder not readable without root";
    Log log;
    PrefStore store(&log);
    ChildChecks c;
    c.check(!store.open(path), "open reported a writable store");
    c.check(store.getInt("volume") == 7, "existing int not read");
    c.check(store.getString("name") == "Ada", "existing text not read");
    // Runs after the two reads above, since it replaces volume and name and erases the store.
    return c.failures + checkMemoryOnly(store, log, path);
  });
  // The child cannot skip the test itself, so it sends a reason starting with SKIP and the parent
  // acts on it.
  if (report.starts_with("SKIP")) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");

  chmod(folder.c_str(), 0755);
  chmod(path.c_str(), 0644);
  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("volume"), 7);
  EXPECT_EQ(store.getString("name"), "Ada");
  // The child set "f", volume and name in memory. The missing "f" and the old values 7 and "Ada"
  // show that none of it reached the file.
  EXPECT_FALSE(store.hasKey("f"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreReadOnlyTest, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Drops to "nobody" when the tests run as root, since permissions do not stop root; returns
// a skip reason when that is not possible.
std::string becomeUnprivileged() {
  if (geteuid() != 0) return "";
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
    return "SKIP: cannot drop root privileges";
  return "";
}

struct StaleSideFileCase {
  const char* name;
  bool olderRunLeftSideFiles;  // a read-only run of an older game left -wal and -shm behind
};

// The first case runs the store itself on the read-only save. The second leaves side files made by
// a bare SQLite connection, which are still read-only after the save becomes writable.
const StaleSideFileCase kStaleSideFileCases[] = {
    {"read_only_run", false},
    {"side_files_left_read_only", true},
};

void PrintTo(const StaleSideFileCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreReadOnlyRunTest : public PrefStoreTest,
                                 public ::testing::WithParamInterface<StaleSideFileCase> {};

// A run on a save that cannot be written leaves nothing beside it, and once the save is writable
// again every write reaches it.
TEST_P(PrefStoreReadOnlyRunTest, SavingWorksAgainOnceTheSaveIsWritable) {
  const std::string folder = file("store");
  const std::string path = folder + "/prefs.db";
  {
    PrefStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("volume", 7);
  }
  const bool root = geteuid() == 0;
  if (root) {
    // Folder and save both go to the unprivileged user, so the child can create files beside the
    // save and the mode 0444 is what blocks writing.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const bool stale = GetParam().olderRunLeftSideFiles;
  std::string report = runInChild([&]() -> std::string {
    if (std::string skip = becomeUnprivileged(); !skip.empty()) return skip;
    ChildChecks c;
    if (stale) {
      // What a plain read-only connection does: SQLite makes both files with the save's mode.
      sqlite3* db = nullptr;
      sqlite3_open_v2(("file:" + path + "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      // Checks the setup: without a leftover -shm the second case would test the same thing as the
      // first.
      c.check(access((path + "-shm").c_str(), F_OK) == 0, "the older run's -shm was not made");
      return c.failures;
    }
    Log log;
    {
      PrefStore store(&log);
      c.check(!store.open(path), "a read-only save opened as writable");
      c.check(store.getInt("volume") == 7, "existing value not read");
    }
    // Checked after the inner scope has closed the store, so files it removes on closing do not
    // count as left behind.
    for (const char* side : {"-wal", "-shm", "-journal"})
      c.check(access((path + side).c_str(), F_OK) != 0, std::string("the read-only run left ") + side);
    return c.failures;
  });
  if (report.starts_with("SKIP")) GTEST_SKIP() << report;
  ASSERT_EQ(report, "");

  ASSERT_EQ(chmod(path.c_str(), 0644), 0);  // the player makes the save writable again
  report = runInChild([&]() -> std::string {
    if (std::string skip = becomeUnprivileged(); !skip.empty()) return skip;
    ChildChecks c;
    Log log;
    {
      PrefStore store(&log);
      c.check(store.open(path), "the writable save did not open");
      store.setInt("volume", 8);
      c.check(store.persistent(), "a write to the writable save failed");
      c.check(log.all().empty(), "problems logged: " + (log.all().empty() ? "" : log.all()[0]));
    }
    // The writing store is closed by now, so the value 8 has to come from the file.
    PrefStore again;
    c.check(again.open(path) && again.getInt("volume") == 8, "the value did not reach the file");
    return c.failures;
  });
  EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreReadOnlyRunTest, ::testing::ValuesIn(kStaleSideFileCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A full disk, made real with a file size limit in a child process.
TEST_F(PrefStoreTest, FullDiskKeepsSettingsInMemoryAndTheFileIntact) {
  const std::string path = file();
  // The size limit and the ignored signal apply to a whole process, and an ordinary user cannot
  // raise a lowered hard limit again. In a child they cannot affect the tests that follow.
  const std::string report = runInChild([&]() -> std::string {
    Log log;
    PrefStore store(&log);
    ChildChecks c;
    c.check(store.open(path), "open failed");
    store.setInt("volume", 7);
    store.setString("name", "Ada");
    std::error_code ec;
    // Caps file size at the larger of the two current sizes, so a write that needs more room than
    // that fails, as on a full disk.
    const auto limit = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec));
    // By default this signal ends the process; when it is ignored, the write call returns an error
    // that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    c.check(setrlimit(RLIMIT_FSIZE, &rl) == 0, "setrlimit failed");
    const std::string big(256 * 1024, 'b');
    store.setString("big", big);
    c.check(store.getString("big") == big, "value of the failed write was lost");
    c.check(log.contains("cannot write"), "no line about the failed write");
    return c.failures + checkMemoryOnly(store, log, path);
  });
  EXPECT_EQ(report, "");

  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getInt("volume"), 7);
  EXPECT_EQ(store.getString("name"), "Ada");
  // The entries from before the limit must be intact and the failed one absent as a whole. The
  // name is still "Ada" and not the "Bob" set in memory later.
  EXPECT_FALSE(store.hasKey("big"));
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

// --- Two running copies --------------------------------------------------------------------

// Writes n entries of its own plus a shared one; returns false when the store stopped persisting.
bool writeBurst(PrefStore& store, const std::string& prefix, int n) {
  // The numbered keys belong to one writer, while "shared" is fought over by both. The result is
  // returned and not asserted because one caller runs in a forked child.
  for (int i = 0; i < n; ++i) {
    store.setInt(numbered(prefix, i), i);
    store.setString("shared", prefix);
  }
  return store.persistent();
}

void expectBurst(const PrefStore& store, const std::string& prefix, int n) {
  // The fallback -1 is never a written value, so a missing entry 0 is not mistaken for a stored 0.
  for (int i = 0; i < n; ++i) EXPECT_EQ(store.getInt(numbered(prefix, i), -1), i) << prefix << i;
}

TEST_F(PrefStoreTest, TwoStoresTakingTurnsLeaveTheLastValues) {
  PrefStore a(&m_log);
  PrefStore b(&m_log);
  ASSERT_TRUE(a.open(file()));
  ASSERT_TRUE(b.open(file()));
  // In the last round, 9, the first store writes 18 and the second 19; the text written after the
  // loop must replace both, although the second store wrote later than the first store's own last
  // number.
  for (int round = 0; round < 10; ++round) {
    a.setInt("turn", 2 * round);
    a.setFloat("a.speed", static_cast<float>(round));
    b.setInt("turn", 2 * round + 1);
    b.setString("b.name", numbered("round ", round));
  }
  a.setString("turn", "a wins");  // last write wins, whatever the kind
  EXPECT_TRUE(a.persistent());
  EXPECT_TRUE(b.persistent());

  PrefStore c(&m_log);
  ASSERT_TRUE(c.open(file()));
  EXPECT_EQ(c.getString("turn"), "a wins");
  EXPECT_EQ(c.getFloat("a.speed"), 9.0f);
  EXPECT_EQ(c.getString("b.name"), "round 9");
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

TEST_F(PrefStoreTest, TwoStoresWritingAtOnceFromThreadsBothPersist) {
  constexpr int kCount = 100;
  bool aOk = false;
  bool bOk = false;
  {
    PrefStore a(&m_log);
    PrefStore b(&m_log);
    ASSERT_TRUE(a.open(file()));
    ASSERT_TRUE(b.open(file()));
    // Each thread has a store of its own; the file and the log are what they share. The flags are
    // read after the joins, so they need no lock.
    std::thread ta([&] { aOk = writeBurst(a, "a", kCount); });
    std::thread tb([&] { bOk = writeBurst(b, "b", kCount); });
    ta.join();
    tb.join();
  }
  EXPECT_TRUE(aOk);
  EXPECT_TRUE(bOk);
  PrefStore c(&m_log);
  ASSERT_TRUE(c.open(file()));
  expectBurst(c, "a", kCount);
  expectBurst(c, "b", kCount);
  EXPECT_TRUE(c.getString("shared") == "a" || c.getString("shared") == "b");
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

TEST_F(PrefStoreTest, TwoProcessesTakingTurnsLeaveTheLastValues) {
  constexpr int kRounds = 10;
  TurnPipes turns;
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    turns.becomeChild();
    // Opened after the fork, because an SQLite connection must not be carried from one process
    // into another.
    PrefStore store;
    store.open(file());
    int round = 0;
    for (; round < kRounds && turns.take(); ++round) {
      store.setInt("turn", 2 * round + 1);
      store.setInt("child.round", round);
      turns.pass();
    }
    // Code 0 requires all ten rounds and a store that still writes to the file. If the parent goes
    // away early, take returns false, the loop stops short and the code is 3.
    _exit(round == kRounds && store.persistent() ? 0 : 3);
  }
  turns.becomeParent();
  {
    PrefStore store(&m_log);
    // EXPECT lets the function go on to waitForChild; an ASSERT would return here and leave the
    // child unreaped.
    EXPECT_TRUE(store.open(file()));
    for (int round = 0; round < kRounds; ++round) {
      store.setInt("turn", 2 * round);
      store.setInt("parent.round", round);
      turns.pass();
      // A lost child ends the loop, and the exit status checked below then tells why.
      if (!turns.take()) break;
    }
    EXPECT_TRUE(store.persistent());
  }
  EXPECT_EQ(waitForChild(pid), 0);

  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(file()));
  // In round 9 the parent writes 18 and then the child 19, which is 2 * 10 - 1.
  EXPECT_EQ(store.getInt("turn"), 2 * kRounds - 1);
  EXPECT_EQ(store.getInt("child.round"), kRounds - 1);
  EXPECT_EQ(store.getInt("parent.round"), kRounds - 1);
  EXPECT_EQ(sqlValue(file(), "PRAGMA integrity_check"), "ok");
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

TEST_F(PrefStoreTest, CopiesStartingOnANewFileAtOnceAllPersist) {
  constexpr int kRounds = 20;
  constexpr int kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    // Each round needs a new name, since the race under test is over creating the file, which
    // happens once per file.
    const std::string path = file(numbered("round", round) + ".db");
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int copy = 0; copy < kCopies; ++copy) {
      const pid_t pid = fork();
      if (pid == 0) {
        // Each child has to close its inherited write end, because the gate opens only when no
        // process holds it any more.
        close(gate[1]);
        char c;
        // No byte is ever sent: the read blocks until the parent closes the gate and then returns
        // 0, so all copies start at nearly the same moment.
        if (read(gate[0], &c, 1) != 0) _exit(4);  // released together when the gate closes
        PrefStore store;
        store.open(path);
        store.setInt(numbered("copy", copy), copy);
        _exit(store.persistent() ? 0 : 3);
      }
      EXPECT_GT(pid, 0) << "fork failed";
      if (pid < 0) break;
      pids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t pid : pids) EXPECT_EQ(waitForChild(pid), 0) << "round " << round;
    // Checked after the gate is closed and the children are reaped, so that a failed fork does not
    // leave the started ones waiting.
    ASSERT_EQ(pids.size(), static_cast<std::size_t>(kCopies));
    PrefStore store(&m_log);
    ASSERT_TRUE(store.open(path));
    for (int copy = 0; copy < kCopies; ++copy)
      EXPECT_EQ(store.getInt(numbered("copy", copy), -1), copy) << "round " << round;
  }
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

TEST_F(PrefStoreTest, TwoProcessesWritingAtOnceBothPersist) {
  constexpr int kCount = 100;
  const std::string path = file();
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PrefStore store;
    store.open(path);
    _exit(writeBurst(store, "child", kCount) ? 0 : 3);
  }
  {
    PrefStore store(&m_log);
    EXPECT_TRUE(store.open(path));
    // Runs while the child writes its own burst, so both processes compete for the file and for
    // the "shared" key.
    EXPECT_TRUE(writeBurst(store, "parent", kCount));
  }
  EXPECT_EQ(waitForChild(pid), 0);

  PrefStore store(&m_log);
  ASSERT_TRUE(store.open(path));
  expectBurst(store, "child", kCount);
  expectBurst(store, "parent", kCount);
  EXPECT_EQ(sqlValue(path, "PRAGMA integrity_check"), "ok");
  EXPECT_TRUE(m_log.all().empty()) << m_log.all()[0];
}

// --- Default location ----------------------------------------------------------------------

// Sets or unsets the three variables for one scope and restores them afterwards.
class EnvGuard {
 public:
  EnvGuard() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // Stores a copy, because the pointer from getenv may become invalid once the variable is
      // changed. A variable that was unset is kept as nullopt, so it is removed again later and
      // not set to an empty string.
      m_saved.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~EnvGuard() {
    // Relies on m_saved having the order of kNames, which the constructor's loop guarantees.
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[] = {"BUSRUN_PREFS", "XDG_DATA_HOME", "HOME"};

 private:
  std::vector<std::optional<std::string>> m_saved;
};

TEST(PrefStoreDefaultPath, FollowsTheEnvironment) {
  struct Case {
    const char* prefs;  // nullptr: unset
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The order of precedence is BUSRUN_PREFS as a full file path, then XDG_DATA_HOME, then HOME. A
  // trailing slash must not be doubled, and a relative XDG_DATA_HOME is passed over in favour of
  // HOME.
  const Case cases[] = {
      {"/games/my.db", "/xdg", "/home/ada", "/games/my.db"},
      {nullptr, "/xdg", "/home/ada", "/xdg/busrun/prefs.db"},
      {nullptr, "/xdg/", "/home/ada", "/xdg/busrun/prefs.db"},
      {nullptr, nullptr, "/home/ada", "/home/ada/.local/share/busrun/prefs.db"},
      {"", "", "/home/ada", "/home/ada/.local/share/busrun/prefs.db"},  // empty means unset
      {nullptr, "relative/xdg", "/home/ada", "/home/ada/.local/share/busrun/prefs.db"},
  };
  // Needs a name: an unnamed guard would be destroyed at the end of this statement and restore the
  // variables before the loop changes them.
  const EnvGuard guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvGuard::set("BUSRUN_PREFS", c.prefs);
    EnvGuard::set("XDG_DATA_HOME", c.xdg);
    EnvGuard::set("HOME", c.home);
    EXPECT_EQ(PrefStore::defaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace engine::test
