#pragma once
// The persistent key-value store of the game: string keys (case-sensitive) mapping to a 32-bit
// integer, a 32-bit float or a text.
//
// On disk it is one SQLite file holding one table:
//
//   CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,
//                          type TEXT NOT NULL CHECK (type IN ('int','float','string')),
//                          value NOT NULL);   -- INTEGER, REAL or TEXT to match type
//
// Reads are served from an in-memory copy (a hash lookup, no I/O); writes go through to the
// file at once, one small transaction each.
//
// Durability: the file is in WAL journal mode with synchronous=NORMAL. A write that returned
// has reached the operating system, so it survives the process being killed (kill -9, a crash)
// and the file is never left unreadable; only a power loss or OS crash may drop the last few
// writes since the previous flush (never the file's consistency). flush() checkpoints the
// log into the main file with full syncs, which also makes everything written so far survive
// a power loss. Without WAL (a file system without shared memory) every commit syncs in full.
// The log is copied into the main file (checkpointed, with its syncs) on a helper thread in
// the pauses between writes, so a write never waits for a sync; only writes that never pause
// for 4096 commits checkpoint inside a write.
//
// In a browser the file lives in the page's memory (SQLite built without the log, so every
// commit is complete in the file), and after each write the data folder is copied to the
// browser's persistent storage in the background (one copy at a time, the next one after it):
// a reload keeps every write whose copy finished.
//
// Damage: opening a file that is not a database, has corrupt pages or holds another schema
// moves it aside (renamed next to it as "<name>.damaged-YYYYMMDD-HHMMSS", with its log file)
// with a warning that names both paths, and the store starts empty. Single rows that do not
// fit the schema (an unknown type, a value of the wrong kind, an int out of range) are skipped
// with a warning naming the key and left in the file untouched; every other key keeps its
// value. A file that cannot be opened for another reason (permissions, I/O errors) is left
// alone and the store runs in memory, with an error logged. Opening never throws.
//
// One store per file at a time: the in-memory copy does not see writes by other connections.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace nitro {

enum class SettingKind { Int, Float, String };

class SettingsStore {
  public:
    // The file name of the store inside the data folder.
    static constexpr const char* kFileName = "settings.db";

    // Opens (or creates, with its parent folders and the table) the store at `path`. An empty
    // path gives an in-memory store that lives and dies with this object.
    explicit SettingsStore(std::string path = "");
    ~SettingsStore();  // closes the file; everything written stays written
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file this store was asked to keep, "" for an in-memory store.
    const std::string& path() const { return path_; }
    // False for an in-memory store, also one that fell back to memory because the file could
    // not be used.
    bool persistent() const { return persistent_; }

    // A key that is absent yields `defaultValue`; so does a key holding another kind, with a
    // warning the first time (until the key is written again).
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    // Replace any previous value and kind of the key. On return the value is in the file (see
    // durability above). A value the store refuses (a NaN float, the disk full, the file
    // gone read-only) logs an error, leaves the previous value in place and returns false.
    bool setInt(std::string_view key, int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // The kind the key holds, nothing when absent.
    std::optional<SettingKind> kindOf(std::string_view key) const;
    size_t size() const { return values_.size(); }

    // Removing an absent key succeeds and does nothing. False (with an error logged) when
    // the file refused the change, which then is not made.
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Forces everything written so far onto persistent storage (costs a few syncs: call it
    // for writes that must survive a power loss, not after every write). True on success.
    bool flush();

  private:
    using Value = std::variant<int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Database;
    enum class OpenStatus { Ok, Damaged, Failed };
    struct OpenResult {
        OpenStatus status = OpenStatus::Ok;
        std::string why;
    };

    OpenResult openFile();
    OpenResult openDatabase(const char* name);
    OpenResult checkSchema(bool& created, bool mayCreate);
    OpenResult loadRows();
    bool prepareStatements();
    void openInMemory();
    bool moveAside(const std::string& why);
    bool write(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    void warnKind(std::string_view key, const Value& held, SettingKind asked) const;

    std::string path_;
    bool persistent_ = false;
    bool walMode_ = false;
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    // Keys whose kind mismatch has been reported; a write of the key clears it.
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warnedKind_;
};

}  // namespace nitro
