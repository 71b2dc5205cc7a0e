#pragma once
// Saved preferences, the game's only persistent state: typed entries (int, float, text) by key.
// Reads come from memory; every change is written through to an SQLite file and committed
// durably before the call returns, so a killed game loses nothing it had already set. A file
// that is corrupt, read-only or on a full disk never stops the game: the store logs one line and
// keeps going (a corrupt file is moved aside and replaced, an unwritable one is used in memory).

#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// One thread uses a store; two stores (or two running games) may share a file.
class PrefStore {
 public:
  // What an entry holds; one entry per key.
  enum class Kind { Int, Float, Text };

  // The log receives one line per problem with the file; it may be null.
  explicit PrefStore(Log* log = nullptr);
  // Closes the file; every set has already been committed.
  ~PrefStore();
  // Not copyable: the store owns its connection to the file.
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens or creates the store file (creating parent folders) and loads its entries, replacing
  // what the store held. Never throws. Returns false when the store could only start in memory
  // (the reason is logged); entries of a file that can be read but not written are still loaded.
  bool open(const std::string& path);
  // Starts an empty store that lives only in memory, for tests and --prefs-less runs.
  void openInMemory();
  // $BUSRUN_PREFS if set, else $XDG_DATA_HOME/busrun/prefs.db, else ~/.local/share/busrun/prefs.db.
  static std::string defaultPath();

  // True when the key holds an entry of any kind.
  bool hasKey(const std::string& key) const;
  // The integer stored under key, or fallback when it is absent or of another kind.
  int getInt(const std::string& key, int fallback = 0) const;
  // Stores an integer under key, replacing any entry of another kind.
  void setInt(const std::string& key, int value);
  // The float stored under key, or fallback when it is absent or of another kind.
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  // Stores a float under key; it reads back bit for bit, also after a reopen.
  void setFloat(const std::string& key, float value);
  // The text stored under key, or fallback when it is absent or of another kind.
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // Stores a text under key, replacing any entry of another kind.
  void setString(const std::string& key, const std::string& value);
  // Erases every entry, in memory and in the file.
  void deleteAll();
  // The kind of the entry under key, or nothing when the key is absent.
  std::optional<Kind> kindOf(const std::string& key) const;

  // The file given to open(); empty for an in-memory store.
  const std::string& path() const { return m_path; }
  // True while changes reach the file; false once they only live in memory for this run.
  bool persistent() const { return m_persistent; }

  // Where a corrupt store file is moved: "<path>.corrupt-YYYYmmdd-HHMMSS" for the given time,
  // with "-2", "-3"... appended when that name is already taken.
  static std::string asidePath(const std::string& path, const std::tm& when);

 private:
  // Alternatives in the order of Kind, so that index() is the kind.
  using Value = std::variant<int, float, std::string>;
  // How far startFile() got with a file.
  enum class Start { Ok, Corrupt, Newer, Foreign, Failed };

  template <typename T>
  const T* find(const std::string& key) const;
  void store(const std::string& key, Value value);
  Start startFile(std::string& reason);
  Start migrate(std::string& reason);
  int loadEntries(sqlite3* db);
  void readRow(sqlite3_stmt* row);
  void salvageEntries(sqlite3* db);
  int scanRows(sqlite3* db, const char* sql, const std::string* bound, std::string& lastKey, int& rows);
  bool loadReadOnly(std::string& reason);
  void repairSideFileModes() const;
  bool writeAll();
  bool replaceCorruptFile(const std::string& reason, bool duringRun);
  bool moveAside(std::string& aside, std::string& reason) const;
  void onWriteError(int rc);
  void closeDb();
  void report(const std::string& text) const;

  Log* m_log = nullptr;
  std::string m_path;
  std::unordered_map<std::string, Value> m_entries;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
  bool m_persistent = false;
};

}  // namespace engine
