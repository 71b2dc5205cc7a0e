#include "engine/prefs/pref_store.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the layout of the file changes; kMigrations takes older files up to it.
constexpr int kSchemaVersion = 1;
// A second running copy holds the write lock only for one small commit; wait that long.
constexpr int kBusyTimeoutMs = 2000;

// Steps from one schema version to the next: kMigrations[i] takes version i to version i + 1.
// The value column has no declared type, so SQLite stores each value exactly as bound (a REAL
// column would turn -0.0 into the integer 0).
constexpr const char* kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // PrefStore::Kind: 0 int, 1 float, 2 text
    " value"
    ") WITHOUT ROWID",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kSelectAllSql = "SELECT key, kind, value FROM prefs";

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string errorOf(sqlite3* db, int rc) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// One prepared statement for a one-off query, finalized when it goes out of scope.
class Query {
 public:
  Query(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
  ~Query() { sqlite3_finalize(m_stmt); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  // SQLITE_ROW, SQLITE_DONE or the error of the prepare or the step.
  int step() { return m_rc == SQLITE_OK ? sqlite3_step(m_stmt) : m_rc; }
  sqlite3_stmt* get() const { return m_stmt; }

 private:
  sqlite3_stmt* m_stmt = nullptr;
  int m_rc = SQLITE_OK;
};

// Runs a statement that returns at most one row; the first column as text goes to *text.
int stepOnce(sqlite3* db, const char* sql, std::string* text = nullptr) {
  Query q(db, sql);
  const int rc = q.step();
  if (rc == SQLITE_ROW) {
    if (text != nullptr) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
      *text = p != nullptr ? p : "";
    }
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Like stepOnce, but waits out a lock held by another copy for up to kBusyTimeoutMs. Switching
// a new file to write-ahead logging needs an exclusive lock and SQLite's busy handler does not
// wait for that one, so two copies starting on a new file at once would otherwise fail.
int stepWaiting(sqlite3* db, const char* sql, std::string* text = nullptr) {
  constexpr int kPauseMs = 5;
  int rc = stepOnce(db, sql, text);
  for (int waited = 0; (rc & 0xff) == SQLITE_BUSY && waited < kBusyTimeoutMs; waited += kPauseMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    rc = stepOnce(db, sql, text);
  }
  return rc;
}

// Binds one entry to the upsert statement, runs it and leaves the statement ready for reuse.
template <typename Value>
int upsert(sqlite3_stmt* stmt, const std::string& key, const Value& value) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Every float is exactly a double, so the value reads back bit for bit. SQLite keeps no NaN
    // (it stores NULL), which loadEntries() reads back as NaN.
    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);  // the bound text belongs to the caller
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A URI naming the file for SQLite, with every character outside the unreserved set encoded.
std::string fileUri(const std::string& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + query;
}

// Why the file is not a save of this game (another program's database), or empty when it is one,
// or a new empty file. Reads only: a file that is not ours is never changed.
std::string foreignReasonNow(sqlite3* db) {
  std::string text;
  if (stepOnce(db, "PRAGMA user_version", &text) != SQLITE_OK) return "";  // reported later
  const int version = std::atoi(text.c_str());
  // A read that fails (another copy holds a lock, damage) decides nothing here: the steps after
  // this one report or wait for it.
  std::vector<std::string> columns;
  {
    Query q(db, "SELECT name FROM pragma_table_info('prefs')");
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
      columns.emplace_back(name != nullptr ? name : "");
    }
    if (rc != SQLITE_DONE) return "";
  }
  std::string objects;
  if (stepOnce(db, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", &objects) !=
      SQLITE_OK)
    return "";
  if (columns.empty()) {
    if (version == 0 && objects == "0") return "";
    return objects == "0" ? "it has no prefs table" : "it holds other tables and no prefs table";
  }
  const std::vector<std::string> ours = {"key", "kind", "value"};
  bool match = columns == ours;
  // A newer game may add columns, never take ours away.
  if (version > kSchemaVersion) {
    match = true;
    for (const std::string& c : ours) match = match && std::find(columns.begin(), columns.end(), c) != columns.end();
  }
  return match ? "" : "its prefs table has other columns";
}

// foreignReason() on one snapshot: another copy creating the store at this moment is seen
// either before or after, never half way.
std::string foreignReason(sqlite3* db) {
  if (stepOnce(db, "BEGIN") != SQLITE_OK) return "";
  std::string why = foreignReasonNow(db);
  stepOnce(db, "ROLLBACK");
  return why;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

PrefStore::PrefStore(Log* log) : m_log(log) {}

PrefStore::~PrefStore() { closeDb(); }

bool PrefStore::open(const std::string& path) {
  closeDb();
  m_entries.clear();
  m_persistent = false;
  m_path = path;
  // SQLite reads these as a private temporary or in-memory database, which would pass for a file.
  if (path.empty() || path == ":memory:") {
    report("prefs: \"" + path + "\" is not a file name; settings are kept in memory for this run");
    return false;
  }

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string reason;
  // A save this user may not write is only read, without a write connection: SQLite would
  // otherwise leave a log and an index beside it with the save's read-only mode, and those block
  // every write once the save is writable again.
  const bool readOnlyFile = fileExists(path) && access(path.c_str(), W_OK) != 0 &&
                            (errno == EACCES || errno == EROFS);
  const bool hadLog = fileExists(path + "-wal");
  Start start = Start::Failed;
  if (readOnlyFile) {
    reason = "the file is read-only";
  } else {
    repairSideFileModes();
    start = startFile(reason);
  }
  if (start == Start::Foreign) {
    // Closing must not fold another program's log into its file (a log this open made is empty
    // and goes away with the connection).
    if (hadLog) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDb();
    report("prefs: " + path + " is not a save of this game (" + reason +
           "); it is left untouched and settings are kept in memory for this run");
    return false;
  }
  if (start == Start::Ok) {
    const int rc = loadEntries(m_db);
    if (rc == SQLITE_OK) {
      m_persistent = true;
      return true;
    }
    reason = errorOf(m_db, rc);
    start = isCorruption(rc) ? Start::Corrupt : Start::Failed;
  }
  if (start == Start::Corrupt) return replaceCorruptFile(reason, false);
  if (start == Start::Newer) {
    loadEntries(m_db);  // whatever this version can still understand
    closeDb();
    report("prefs: " + path + " was written by a newer version of the game (" + reason +
           "); using its " + std::to_string(m_entries.size()) +
           " settings, changes are kept in memory for this run");
    return false;
  }

  closeDb();
  if (ec) reason = "cannot create folder " + parent.string() + ": " + ec.message();
  if (loadReadOnly(reason)) {
    report("prefs: cannot write " + path + " (" + reason + "); using its " +
           std::to_string(m_entries.size()) + " settings, changes are kept in memory for this run");
  } else {
    report("prefs: cannot open " + path + " (" + reason +
           "); settings are kept in memory for this run");
  }
  return false;
}

void PrefStore::openInMemory() {
  closeDb();
  m_entries.clear();
  m_path.clear();
  m_persistent = false;
}

std::string PrefStore::defaultPath() {
  if (std::string p = envOrEmpty("BUSRUN_PREFS"); !p.empty()) return p;
  // Relative XDG paths are invalid and ignored, as the XDG base directory rules ask.
  if (std::string xdg = envOrEmpty("XDG_DATA_HOME"); xdg.starts_with('/'))
    return (fs::path(xdg) / "busrun" / "prefs.db").string();
  std::string home = envOrEmpty("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = pw->pw_dir;
  }
  return (fs::path(home) / ".local" / "share" / "busrun" / "prefs.db").string();
}

template <typename T>
const T* PrefStore::find(const std::string& key) const {
  const auto it = m_entries.find(key);
  return it != m_entries.end() ? std::get_if<T>(&it->second) : nullptr;
}

bool PrefStore::hasKey(const std::string& key) const { return m_entries.count(key) != 0; }

int PrefStore::getInt(const std::string& key, int fallback) const {
  const int* v = find<int>(key);
  return v != nullptr ? *v : fallback;
}

void PrefStore::setInt(const std::string& key, int value) { store(key, value); }

float PrefStore::getFloat(const std::string& key, float fallback) const {
  const float* v = find<float>(key);
  return v != nullptr ? *v : fallback;
}

void PrefStore::setFloat(const std::string& key, float value) { store(key, value); }

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
  const std::string* v = find<std::string>(key);
  return v != nullptr ? *v : fallback;
}

void PrefStore::setString(const std::string& key, const std::string& value) { store(key, value); }

std::optional<PrefStore::Kind> PrefStore::kindOf(const std::string& key) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return std::nullopt;
  return static_cast<Kind>(it->second.index());
}

void PrefStore::deleteAll() {
  m_entries.clear();
  if (m_db == nullptr) return;
  const int rc = sqlite3_step(m_deleteAll);
  sqlite3_reset(m_deleteAll);
  if (rc != SQLITE_DONE) onWriteError(rc);
}

std::string PrefStore::asidePath(const std::string& path, const std::tm& when) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
  const std::string base = path + ".corrupt-" + stamp;
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

void PrefStore::store(const std::string& key, Value value) {
  // Memory first: whatever happens to the file, this run keeps the value.
  const auto it = m_entries.insert_or_assign(key, std::move(value)).first;
  if (m_db == nullptr) return;
  const int rc = upsert(m_upsert, it->first, it->second);
  if (rc != SQLITE_OK) onWriteError(rc);
}

PrefStore::Start PrefStore::startFile(std::string& reason) {
  int rc =
      sqlite3_open_v2(m_path.c_str(), &m_db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const auto failed = [&](int code) {
    reason = errorOf(m_db, code);
    return isCorruption(code) ? Start::Corrupt : Start::Failed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

  std::string check;
  if ((rc = stepOnce(m_db, "PRAGMA quick_check", &check)) != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    reason = "integrity check: " + check;
    return Start::Corrupt;
  }
  if (sqlite3_db_readonly(m_db, "main") == 1) {
    reason = "the file is read-only";
    return Start::Failed;
  }
  // Before anything changes the file: another program's database is not ours to convert.
  if (std::string why = foreignReason(m_db); !why.empty()) {
    reason = why;
    return Start::Foreign;
  }
  // Write-ahead logging with a full sync makes every commit durable on its own and lets a second
  // running copy read while this one writes.
  std::string mode;
  if ((rc = stepWaiting(m_db, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return failed(rc);
  if (mode != "wal") {
    reason = "cannot use write-ahead logging (journal mode stays " + mode + ")";
    return Start::Failed;
  }
  if ((rc = stepOnce(m_db, "PRAGMA synchronous = FULL")) != SQLITE_OK) return failed(rc);

  if (const Start s = migrate(reason); s != Start::Ok) return s;

  if ((rc = sqlite3_prepare_v3(m_db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert,
                               nullptr)) != SQLITE_OK)
    return failed(rc);
  if ((rc = sqlite3_prepare_v3(m_db, kDeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &m_deleteAll,
                               nullptr)) != SQLITE_OK)
    return failed(rc);
  return Start::Ok;
}

PrefStore::Start PrefStore::migrate(std::string& reason) {
  const auto failed = [&](int code) {
    reason = errorOf(m_db, code);
    stepOnce(m_db, "ROLLBACK");
    return isCorruption(code) ? Start::Corrupt : Start::Failed;
  };
  std::string text;
  int rc = stepOnce(m_db, "PRAGMA user_version", &text);
  if (rc != SQLITE_OK) return failed(rc);
  if (std::atoi(text.c_str()) == kSchemaVersion) return Start::Ok;

  // Another copy may be migrating the same file: take the write lock, then look again.
  if ((rc = stepOnce(m_db, "BEGIN IMMEDIATE")) != SQLITE_OK) return failed(rc);
  if ((rc = stepOnce(m_db, "PRAGMA user_version", &text)) != SQLITE_OK) return failed(rc);
  const int version = std::atoi(text.c_str());
  if (version > kSchemaVersion) {
    stepOnce(m_db, "ROLLBACK");
    reason = "schema " + std::to_string(version) + ", this game knows up to " +
             std::to_string(kSchemaVersion);
    return Start::Newer;
  }
  for (int v = version; v < kSchemaVersion; ++v)
    if ((rc = stepOnce(m_db, kMigrations[v])) != SQLITE_OK) return failed(rc);
  // The version is a constant of this file, not user data; PRAGMA takes no bound parameters.
  const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
  if ((rc = stepOnce(m_db, setVersion.c_str())) != SQLITE_OK) return failed(rc);
  if ((rc = stepOnce(m_db, "COMMIT")) != SQLITE_OK) return failed(rc);
  return Start::Ok;
}

int PrefStore::loadEntries(sqlite3* db) {
  Query q(db, kSelectAllSql);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) readRow(q.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefStore::readRow(sqlite3_stmt* s) {
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  if (keyText == nullptr) return;
  std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  const int type = sqlite3_column_type(s, 2);
  switch (sqlite3_column_int(s, 1)) {
    case static_cast<int>(Kind::Int): {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (type == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
          v <= std::numeric_limits<int>::max())
        m_entries.insert_or_assign(std::move(key), static_cast<int>(v));
      break;
    }
    case static_cast<int>(Kind::Float): {
      const double v = sqlite3_column_double(s, 2);
      if (type == SQLITE_NULL)
        m_entries.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
      // A value beyond the float range (written by another tool) has no float: it is skipped.
      else if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
               !(std::fabs(v) > std::numeric_limits<float>::max() && std::isfinite(v)))
        m_entries.insert_or_assign(std::move(key), static_cast<float>(v));
      break;
    }
    case static_cast<int>(Kind::Text):
      if (type == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        m_entries.insert_or_assign(
            std::move(key), std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
      }
      break;
    default:  // a kind from a newer game: not ours to read
      break;
  }
}

int PrefStore::scanRows(sqlite3* db, const char* sql, const std::string* bound, std::string& lastKey,
                        int& rows) {
  Query q(db, sql);
  if (bound != nullptr && q.get() != nullptr)
    sqlite3_bind_text(q.get(), 1, bound->data(), static_cast<int>(bound->size()), SQLITE_TRANSIENT);
  rows = 0;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    readRow(q.get());
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    if (k != nullptr) lastKey.assign(k, static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 0)));
    ++rows;
  }
  return rc;
}

void PrefStore::salvageEntries(sqlite3* db) {
  // A plain scan stops at the first damaged page, but a search by key still reaches the rows
  // beyond it. So: every row in key order from the first, every row backwards from the last, and
  // in between searches for keys ever further past the last row read (the key with its last
  // character raised, then shorter prefixes raised, then single characters), until one lands
  // beyond the damage; from there the scan goes on forwards, and backwards to pick up the rows
  // the search jumped over.
  constexpr const char* kForward = "SELECT key, kind, value FROM prefs ORDER BY key";
  constexpr const char* kBackward = "SELECT key, kind, value FROM prefs ORDER BY key DESC";
  constexpr const char* kAfter = "SELECT key, kind, value FROM prefs WHERE key > ?1 ORDER BY key";
  constexpr const char* kUpTo =
      "SELECT key, kind, value FROM prefs WHERE key <= ?1 ORDER BY key DESC";
  std::string last;
  std::string ignored;
  int rows = 0;
  if (scanRows(db, kForward, nullptr, last, rows) == SQLITE_DONE) return;
  scanRows(db, kBackward, nullptr, ignored, rows);
  for (;;) {
    std::vector<std::string> probes;
    for (std::size_t n = last.size(); n >= 1; --n) {
      std::string p = last.substr(0, n);
      if (static_cast<unsigned char>(p.back()) == 0xff) continue;
      p.back() = static_cast<char>(static_cast<unsigned char>(p.back()) + 1);
      probes.push_back(std::move(p));
    }
    const unsigned first = last.empty() ? 0u : static_cast<unsigned char>(last[0]) + 1u;
    for (unsigned c = first + 1; c <= 0xff; ++c) probes.emplace_back(1, static_cast<char>(c));
    bool landed = false;
    for (const std::string& probe : probes) {
      std::string reached;
      const int rc = scanRows(db, kAfter, &probe, reached, rows);
      if (rows == 0 && rc != SQLITE_DONE) continue;  // still inside the damage
      scanRows(db, kUpTo, &probe, ignored, rows);
      if (rc == SQLITE_DONE) return;
      last = reached;
      landed = true;
      break;
    }
    if (!landed) return;
  }
}

bool PrefStore::loadReadOnly(std::string& reason) {
  // A read-only connection to a write-ahead log needs its -shm index, which SQLite creates with
  // the save's own (read-only) mode and leaves behind. Without a log to replay the file is read
  // as it is on disk and nothing is created; with one, the log is read and any side file this
  // read made is removed afterwards, so that the folder is left as it was.
  const std::string wal = m_path + "-wal";
  const std::string shm = m_path + "-shm";
  const bool hadWal = fileExists(wal);
  const bool hadShm = fileExists(shm);
  std::error_code ec;
  const bool walHasFrames = hadWal && fs::file_size(wal, ec) > 0 && !ec;
  std::vector<const char*> queries = {"mode=ro&immutable=1"};
  if (walHasFrames) queries.insert(queries.begin(), "mode=ro");
  bool ok = false;
  for (const char* query : queries) {
    sqlite3* db = nullptr;
    const std::string uri = fileUri(m_path, query);
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      m_entries.clear();
      if (std::string why = foreignReason(db); !why.empty()) {
        reason = "not a save of this game: " + why;
        rc = SQLITE_ERROR;
      } else {
        rc = loadEntries(db);
      }
    }
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK) {
      ok = true;
      break;
    }
  }
  if (!hadWal) fs::remove(wal, ec);
  if (!hadShm) fs::remove(shm, ec);
  if (!ok) m_entries.clear();
  return ok;
}

void PrefStore::repairSideFileModes() const {
  // An older read-only run may have left the log and its index read-only; once the save itself
  // is writable they take its mode again, or every later write would fail.
  struct stat save {};
  if (stat(m_path.c_str(), &save) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = m_path + suffix;
    if (fileExists(side) && access(side.c_str(), W_OK) != 0)
      chmod(side.c_str(), save.st_mode & 0666);
  }
}

bool PrefStore::writeAll() {
  if (stepOnce(m_db, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  for (const auto& [key, value] : m_entries) {
    if (upsert(m_upsert, key, value) != SQLITE_OK) {
      stepOnce(m_db, "ROLLBACK");
      return false;
    }
  }
  return stepOnce(m_db, "COMMIT") == SQLITE_OK;
}

bool PrefStore::replaceCorruptFile(const std::string& reason, bool duringRun) {
  // Keep what can still be read: entries of this run, or rows a damaged file still yields.
  if (!duringRun && m_db != nullptr) salvageEntries(m_db);
  // SQLite deletes the log when the last connection closes; it belongs with the bad file.
  if (m_db != nullptr) {
    int keep = 1;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  }
  closeDb();
  m_persistent = false;
  const std::string what = "prefs: " + m_path + " is corrupt (" + reason + ")";
  std::string aside;
  std::string error;
  if (!moveAside(aside, error)) {
    report(what + " and cannot be moved aside (" + error +
           "); settings are kept in memory for this run");
    return false;
  }
  if (startFile(error) != Start::Ok || !writeAll()) {
    if (error.empty() && m_db != nullptr) error = sqlite3_errmsg(m_db);
    closeDb();
    report(what + "; moved it to " + aside + " but cannot start a fresh store (" + error +
           "); settings are kept in memory for this run");
    return false;
  }
  m_persistent = true;
  std::string kept;
  if (duringRun)
    kept = " holding this run's settings";
  else if (!m_entries.empty())
    kept = " holding the " + std::to_string(m_entries.size()) + " settings that could be read";
  report(what + "; moved it to " + aside + " and started a fresh store" + kept);
  return true;
}

bool PrefStore::moveAside(std::string& aside, std::string& reason) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  aside = asidePath(m_path, local);
  std::error_code ec;
  fs::rename(m_path, aside, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // The log and its index belong to the bad file; a stale log beside a fresh file would be
  // replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = m_path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec && !fs::remove(from, ec)) {
      reason = "cannot move " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

void PrefStore::onWriteError(int rc) {
  const std::string reason = errorOf(m_db, rc);
  if (isCorruption(rc)) {
    replaceCorruptFile(reason, true);
    return;
  }
  // Stop writing for the rest of the run: one line in the log, not one per set.
  closeDb();
  m_persistent = false;
  report("prefs: cannot write " + m_path + " (" + reason +
         "); settings changed from now on are kept in memory for this run");
}

void PrefStore::closeDb() {
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_deleteAll);
  m_upsert = nullptr;
  m_deleteAll = nullptr;
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void PrefStore::report(const std::string& text) const {
  if (m_log != nullptr) m_log->line(text);
}

}  // namespace engine
