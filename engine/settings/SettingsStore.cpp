#include "settings/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "core/Text.h"

namespace nitro {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,\n"
    "                       type TEXT NOT NULL CHECK (type IN ('int','float','string')),\n"
    "                       value NOT NULL)";

// An upsert updates the row in place: the key's index entry stays as it is, so rewriting a key
// adds one page to the log instead of the two that a delete plus insert (REPLACE) would.
constexpr const char* kPut =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

const char* kindName(SettingKind k) {
    switch (k) {
        case SettingKind::Int:
            return "int";
        case SettingKind::Float:
            return "float";
        case SettingKind::String:
            return "string";
    }
    return "?";
}

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string inQuotes(std::string_view s) { return str("\"", s, "\""); }

// sqlite3_bind_text treats a null pointer as SQL NULL, and an empty string_view may carry one.
const char* nonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    int step() { return rc_ = sqlite3_step(stmt_); }  // SQLITE_ROW, SQLITE_DONE or an error
    sqlite3_stmt* get() const { return stmt_; }
    std::string text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        int n = sqlite3_column_bytes(stmt_, column);
        return p ? std::string(p, static_cast<size_t>(n)) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A file created or renamed in `dir` survives a power loss only once the folder is synced too.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

#ifdef __EMSCRIPTEN__
// In a browser the data folder lives in memory; the page mounts it on the browser's
// persistent storage (IndexedDB), which takes a copy only when asked. One copy runs at a time;
// writes during it ask for one more when it is done. Module.nitroStorage.busy tells whether
// one is still running.
// clang-format off
EM_JS(void, keepInBrowser, (), {
    var s = Module.nitroStorage || (Module.nitroStorage = {busy: false, again: false, saved: 0});
    if (typeof IDBFS === "undefined") return;
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    var save = function() {
        FS.syncfs(false, function(err) {
            if (err) console.error("settings: the browser did not keep the saved game: " + err);
            else s.saved++;
            if (s.again) {
                s.again = false;
                save();
            } else {
                s.busy = false;
            }
        });
    };
    save();
});
// clang-format on
#else
void keepInBrowser() {}
#endif

}  // namespace

struct SettingsStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    // A checkpoint copies the log into the main file and syncs both, which takes milliseconds;
    // inside a write it would be a frame hitch. So the game's connection leaves checkpoints to
    // a helper thread, run once the log holds kCheckpointPages and no write has come for
    // kQuiet: the game writes in bursts (a run's end, a purchase) or at most once a frame, and
    // a checkpoint racing a burst could not finish (the log would only grow). The helper's
    // connection is open only while it checkpoints: while a second connection is open, every
    // write costs about three times as much. A passive checkpoint never blocks writers and is
    // safe against a kill. Writes that never pause reach kInlinePages, and then the writer
    // checkpoints itself, as SQLite does by default.
    static constexpr int kCheckpointPages = 256;
    static constexpr int kInlinePages = 4096;
    static constexpr auto kQuiet = std::chrono::milliseconds(10);
    std::string path;
    std::thread checkpointer;
    std::mutex mutex;
    std::condition_variable wake;
    int logPages = 0;
    std::chrono::steady_clock::time_point lastCommit;
    bool stopping = false;

    ~Database() {
        stopCheckpointer();
        sqlite3_finalize(put);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        // The last connection to close checkpoints the log into the main file.
        sqlite3_close(db);
    }
    std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Called on the game's connection after each commit, with the pages now in the log.
    static int onCommit(void* self, sqlite3* db, const char*, int pages) {
        auto* d = static_cast<Database*>(self);
        if (pages >= kInlinePages) {
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        }
        std::lock_guard lock(d->mutex);
        // Only the crossing wakes the helper; while it waits for a pause it reads lastCommit.
        bool crossing = d->logPages < kCheckpointPages && pages >= kCheckpointPages;
        d->logPages = pages;
        d->lastCommit = std::chrono::steady_clock::now();
        if (crossing) d->wake.notify_one();
        return SQLITE_OK;
    }

    void startCheckpointer(const std::string& file) {
        path = file;
        sqlite3_wal_hook(db, &Database::onCommit, this);  // replaces SQLite's own checkpoints
        checkpointer = std::thread([this] { runCheckpointer(); });
    }

    void runCheckpointer() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || logPages >= kCheckpointPages; });
            while (!stopping && std::chrono::steady_clock::now() < lastCommit + kQuiet)
                wake.wait_until(lock, lastCommit + kQuiet);
            if (stopping) return;
            // The next commit reports the log again: restarted after a complete checkpoint,
            // still long after one that a new write cut short.
            logPages = 0;
            lock.unlock();
            checkpoint();
            lock.lock();
        }
    }

    void checkpoint() const {
        sqlite3* helper = nullptr;
        if (sqlite3_open_v2(path.c_str(), &helper, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            sqlite3_exec(helper, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) ==
                SQLITE_OK)
            sqlite3_wal_checkpoint_v2(helper, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Never the last connection (the game's stays open), so closing leaves the log alone.
        sqlite3_close(helper);
    }

    void stopCheckpointer() {
        if (checkpointer.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
                wake.notify_one();
            }
            checkpointer.join();
        }
    }
};

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        openInMemory();
        return;
    }
    OpenResult r = openFile();
    if (r.status == OpenStatus::Damaged) {
        db_.reset();
        values_.clear();
        if (moveAside(r.why))
            r = openFile();
        else
            r = {OpenStatus::Failed, "a damaged file that could not be moved aside"};
    }
    if (r.status != OpenStatus::Ok) {
        db_.reset();
        values_.clear();
        Log::error(str("settings: cannot use ", inQuotes(path_), " (", r.why,
                       "); settings are kept in memory only, for this session"));
        openInMemory();
    }
}

SettingsStore::~SettingsStore() = default;

SettingsStore::OpenResult SettingsStore::openDatabase(const char* name) {
    db_ = std::make_unique<Database>();
    int rc = sqlite3_open_v2(
        name, &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return {OpenStatus::Failed, "cannot open it: " + db_->error()};
    // Another process on the same file (a second copy of the game) holds locks only briefly.
    sqlite3_busy_timeout(db_->db, 1000);
    return {};
}

SettingsStore::OpenResult SettingsStore::openFile() {
    auto failure = [this](int rc, const char* what) {
        return OpenResult{isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed,
                          str(what, ": ", db_->error())};
    };
    fs::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return {OpenStatus::Failed, "cannot create its folder: " + ec.message()};

    OpenResult r = openDatabase(path_.c_str());
    if (r.status != OpenStatus::Ok) return r;
    // SQLite quietly opens a write-protected file read-only; every write would then fail. That
    // is told only after the damage checks: a damaged file is moved aside all the same.
    const bool readOnly = sqlite3_db_readonly(db_->db, "main") == 1;

    // Verified before anything is written, so a foreign or broken file is moved aside as found.
    {
        Statement check(db_->db, "PRAGMA quick_check");
        if (!check.ok()) return failure(check.rc(), "not a readable database");
        int rc = check.step();
        if (rc == SQLITE_ROW) {
            std::string verdict = check.text(0);
            if (verdict != "ok") return {OpenStatus::Damaged, "corrupt: " + verdict};
        } else if (rc != SQLITE_DONE) {
            return failure(rc, "not a readable database");
        }
    }
    bool created = false;
    r = checkSchema(created, !readOnly);
    if (r.status != OpenStatus::Ok) return r;
    if (readOnly) return {OpenStatus::Failed, "the file is write-protected"};

    {
        Statement wal(db_->db, "PRAGMA journal_mode=WAL");
        if (!wal.ok()) return failure(wal.rc(), "cannot set its journal mode");
        int rc = wal.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return failure(rc, "cannot set its journal mode");
        walMode_ = rc == SQLITE_ROW && wal.text(0) == "wal";
    }
    // WAL with NORMAL keeps every commit across a process kill without a sync per write.
    // Without WAL only FULL keeps the file consistent across a power loss.
    int rc = db_->exec(walMode_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return failure(rc, "cannot set its sync mode");
    // A library built without the log (the browser build's) needs no warning.
    if (!walMode_ && !sqlite3_compileoption_used("OMIT_WAL"))
        Log::warning(str("settings: ", inQuotes(path_),
                         " cannot use a write-ahead log; every write syncs in full"));

    r = loadRows();
    if (r.status != OpenStatus::Ok) return r;
    if (!prepareStatements()) return failure(SQLITE_ERROR, "cannot prepare its statements");
    if (created) syncFolder(file.parent_path());
    // A library built without thread support keeps its own checkpoints inside writes.
    if (walMode_ && sqlite3_threadsafe() != 0) db_->startCheckpointer(path_);
    persistent_ = true;
    return {};
}

SettingsStore::OpenResult SettingsStore::checkSchema(bool& created, bool mayCreate) {
    auto failure = [this](int rc) {
        return OpenResult{isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed,
                          "cannot read its schema: " + db_->error()};
    };
    int others = 0;
    std::string settingsKind, settingsSql;
    {
        Statement objects(db_->db,
                          "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', "
                          "'view') AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
        if (!objects.ok()) return failure(objects.rc());
        int rc;
        while ((rc = objects.step()) == SQLITE_ROW) {
            if (objects.text(1) == "settings") {
                settingsKind = objects.text(0);
                settingsSql = objects.text(2);
            } else {
                ++others;
            }
        }
        if (rc != SQLITE_DONE) return failure(rc);
    }
    if (settingsKind.empty()) {
        // An empty database (a new file, a zero-length file) gets the table; a database that
        // holds something else is not ours to add to.
        if (others > 0) return {OpenStatus::Damaged, "holds another schema: no settings table"};
        if (!mayCreate) return {OpenStatus::Failed, "the file is write-protected"};
        int rc = db_->exec(kCreateTable);
        if (rc != SQLITE_OK) return failure(rc);
        created = true;
        return {};
    }
    if (settingsKind != "table")
        return {OpenStatus::Damaged, "holds another schema: settings is a view"};

    struct Column {
        const char* name;
        const char* type;
        bool primaryKey;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}};
    Statement info(db_->db, "PRAGMA table_info(settings)");
    if (!info.ok()) return failure(info.rc());
    size_t n = 0;
    bool same = true;
    int rc;
    while ((rc = info.step()) == SQLITE_ROW) {
        if (n < std::size(kColumns)) {
            const Column& c = kColumns[n];
            same = same && info.text(1) == c.name &&
                   sqlite3_stricmp(info.text(2).c_str(), c.type) == 0 &&
                   sqlite3_column_int(info.get(), 3) == 1 &&
                   (sqlite3_column_int(info.get(), 5) != 0) == c.primaryKey;
        }
        ++n;
    }
    if (rc != SQLITE_DONE) return failure(rc);
    if (!same || n != std::size(kColumns))
        return {OpenStatus::Damaged, "holds another schema: the settings table has other columns"};
    // The columns do not show the type check; the statement the table was made with does.
    auto normal = [](std::string_view sql) {
        std::string out;
        for (char c : sql)
            if (!std::isspace(static_cast<unsigned char>(c)))
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    if (normal(settingsSql) != normal(kCreateTable))
        return {OpenStatus::Damaged,
                "holds another schema: the settings table lacks the type check of the format"};
    return {};
}

SettingsStore::OpenResult SettingsStore::loadRows() {
    auto failure = [this](int rc) {
        return OpenResult{isDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed,
                          "cannot read its rows: " + db_->error()};
    };
    Statement rows(db_->db, "SELECT key, type, value, typeof(value) FROM settings");
    if (!rows.ok()) return failure(rows.rc());
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        std::string key = rows.text(0);
        std::string type = rows.text(1);
        int valueType = sqlite3_column_type(s, 2);
        auto skip = [&](std::string_view why) {
            Log::warning(str("settings: skipped the stored key ", inQuotes(key), ": ", why));
        };
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            skip("the key is not text");
        } else if (type == "int" && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                skip(str("the int value ", v, " is out of range"));
            else
                values_.emplace(std::move(key), static_cast<int32_t>(v));
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // Outside tools may store a whole float as an integer; it still reads as that float.
            values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (type == "string" && valueType == SQLITE_TEXT) {
            values_.emplace(std::move(key), rows.text(2));
        } else {
            skip(str("a value of type ", rows.text(3), " does not fit the kind \"", type, "\""));
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        return failure(rc);
    }
    return {};
}

bool SettingsStore::prepareStatements() {
    sqlite3* db = db_->db;
    return sqlite3_prepare_v2(db, kPut, -1, &db_->put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &db_->remove,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM settings", -1, &db_->removeAll, nullptr) ==
               SQLITE_OK;
}

void SettingsStore::openInMemory() {
    persistent_ = false;
    walMode_ = false;
    // The same SQL path as a file, so a memory store refuses exactly what a file store would.
    if (openDatabase(":memory:").status == OpenStatus::Ok && db_->exec(kCreateTable) == SQLITE_OK &&
        prepareStatements())
        return;
    Log::error("settings: cannot set up an in-memory database: " + db_->error());
    db_.reset();
}

bool SettingsStore::moveAside(const std::string& why) {
    const std::string base = path_ + ".damaged-" + timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = str(base, "-", n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::error(str("settings: ", inQuotes(path_), " is damaged (", why,
                       ") but could not be moved aside: ", ec.message()));
        return false;
    }
    // The old log would be replayed onto the new file, so it goes with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string from = path_ + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) fs::remove(from, ec);
    }
    fs::remove(path_ + "-shm", ec);
    syncFolder(fs::path(path_).parent_path());
    Log::warning(str("settings: ", inQuotes(path_), " is damaged (", why, "); moved it to ",
                     inQuotes(target), " and starting from defaults"));
    return true;
}

// ---- reads ----

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::warnKind(std::string_view key, const Value& held, SettingKind asked) const {
    if (!warnedKind_.emplace(key).second) return;
    Log::warning(str("settings: ", inQuotes(key), " holds ", kindName(SettingKind(held.index())),
                     " but is read as ", kindName(asked), "; the reader gets its default"));
}

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int32_t>(v)) return *i;
    warnKind(key, *v, SettingKind::Int);
    return defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* f = std::get_if<float>(v)) return *f;
    warnKind(key, *v, SettingKind::Float);
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = find(key);
    if (!v) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(v)) return *s;
    warnKind(key, *v, SettingKind::String);
    return std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<SettingKind> SettingsStore::kindOf(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    return SettingKind(v->index());
}

// ---- writes ----

bool SettingsStore::setInt(std::string_view key, int32_t value) { return write(key, value); }
bool SettingsStore::setFloat(std::string_view key, float value) { return write(key, value); }
bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

bool SettingsStore::write(std::string_view key, Value value) {
    auto kind = SettingKind(value.index());
    if (kind == SettingKind::Float && std::isnan(std::get<float>(value))) {
        // SQLite stores a NaN as NULL, which the table does not hold.
        Log::error(
            str("settings: refused to write ", inQuotes(key), ": the float is not a number"));
        return false;
    }
    if (db_) {
        sqlite3_stmt* s = db_->put;
        sqlite3_bind_text(s, 1, nonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, kindName(kind), -1, SQLITE_STATIC);
        if (auto* i = std::get_if<int32_t>(&value))
            sqlite3_bind_int(s, 3, *i);
        else if (auto* f = std::get_if<float>(&value))
            sqlite3_bind_double(s, 3, *f);
        else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(s);
        std::string error = rc == SQLITE_DONE ? std::string() : db_->error();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) {
            Log::error(str("settings: could not write ", inQuotes(key), ": ", error));
            return false;
        }
    }
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    if (!warnedKind_.empty())
        if (auto w = warnedKind_.find(key); w != warnedKind_.end()) warnedKind_.erase(w);
    if (persistent_) keepInBrowser();
    return true;
}

bool SettingsStore::deleteKey(std::string_view key) {
    // The file is asked even for a key not in memory: it may hold a row that was skipped.
    if (db_) {
        sqlite3_stmt* s = db_->remove;
        sqlite3_bind_text(s, 1, nonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(s);
        std::string error = rc == SQLITE_DONE ? std::string() : db_->error();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) {
            Log::error(str("settings: could not delete ", inQuotes(key), ": ", error));
            return false;
        }
    }
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto w = warnedKind_.find(key); w != warnedKind_.end()) warnedKind_.erase(w);
    if (persistent_) keepInBrowser();
    return true;
}

bool SettingsStore::deleteAll() {
    if (db_) {
        int rc = sqlite3_step(db_->removeAll);
        std::string error = rc == SQLITE_DONE ? std::string() : db_->error();
        sqlite3_reset(db_->removeAll);
        if (rc != SQLITE_DONE) {
            Log::error("settings: could not delete all keys: " + error);
            return false;
        }
    }
    values_.clear();
    warnedKind_.clear();
    if (persistent_) keepInBrowser();
    return true;
}

bool SettingsStore::flush() {
    // Without a log every commit has already been synced in full.
    if (!persistent_ || !walMode_ || !db_) return true;
    Statement checkpoint(db_->db, "PRAGMA wal_checkpoint(TRUNCATE)");
    int rc = checkpoint.ok() ? checkpoint.step() : checkpoint.rc();
    bool done = rc == SQLITE_ROW && sqlite3_column_int(checkpoint.get(), 0) == 0;
    if (!done) Log::error("settings: could not flush to disk: " + db_->error());
    return done;
}

}  // namespace nitro
