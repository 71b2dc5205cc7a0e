#include "engine/prefs/pref_store.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>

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
  Start start = startFile(reason);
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
  if (loadReadOnly()) {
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
  while ((rc = q.step()) == SQLITE_ROW) {
    sqlite3_stmt* s = q.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (keyText == nullptr) continue;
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
      case static_cast<int>(Kind::Float):
        if (type == SQLITE_NULL)
          m_entries.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
          m_entries.insert_or_assign(std::move(key),
                                     static_cast<float>(sqlite3_column_double(s, 2)));
        break;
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
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PrefStore::loadReadOnly() {
  // A read-only connection still needs the -shm file of a write-ahead log; when the folder does
  // not allow creating it, read the file as it is on disk.
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string uri = fileUri(m_path, query);
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      m_entries.clear();
      rc = loadEntries(db);
    }
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK) return true;
  }
  m_entries.clear();
  return false;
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
  if (!duringRun && m_db != nullptr) loadEntries(m_db);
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
