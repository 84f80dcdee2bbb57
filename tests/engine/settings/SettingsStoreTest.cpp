/*
 * Checks SettingsStore from two sides: through its own calls, and through the SQLite file it
 * writes, which the helpers craft, damage or read directly. One parameterised suite runs the same
 * operations on a file and in memory. Further tests cover reopening, a process killed while
 * writing, damaged or write-protected files and single bad rows. Most of them close one store
 * before opening the next on the same path, so that the second has to rely on what reached the
 * disk.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
// The tests craft and inspect files in the store's on-disk format, which outside tools rely
// on; SQLite reaches this program through the settings library it tests.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>

#include "core/Log.h"
#include "core/Text.h"
#include "support/TestEngine.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// Opening creates the file if it does not exist, which the damage cases rely on. A failed ASSERT
// returns only from this helper, not from the calling test.
void execSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // SQLite leaves the message null on success, hence the fallback; sqlite3_free accepts null.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Rows of the file as outside tools see them: key -> "type:typeof(value):value".
std::map<std::string, std::string> rawRows(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so that a wrong path fails here instead of creating an empty database.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM settings", -1, &s,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) {
        auto col = [&](int i) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        };
        // typeof is evaluated inside the query, so fetching the columns as text does not alter it:
        // a float 1234.5 comes out as "float:real:1234.5".
        rows[col(0)] = col(1) + ":" + col(2) + ":" + col(3);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Owns a temporary folder and removes it with its contents. Declare it before a store that uses
// it, so that the store is destroyed, and its file closed, first.
class TempDir {
  public:
    TempDir() : dir_(test::makeTempDir("settings")) {}
    ~TempDir() {
        // The error_code overload reports a failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file(const std::string& name = SettingsStore::kFileName) const {
        return (fs::path(dir_) / name).string();
    }

  private:
    std::string dir_;
};

// Every operation behaves the same on a file and in memory.
class SettingsStoreKinds : public ::testing::TestWithParam<bool> {
  protected:
    TempDir dir;
    // Members are initialised in declaration order, so dir has to stand above store, whose
    // initialiser asks it for the path.
    SettingsStore store{GetParam() ? dir.file() : ""};
};

}  // namespace

TEST_P(SettingsStoreKinds, DefaultsKindsAndReplacement) {
    EXPECT_EQ(store.persistent(), GetParam());
    EXPECT_EQ(store.getInt("TotalCoins"), 0);
    EXPECT_EQ(store.getInt("TOLVO_LAST_REQUEST_GAMES_PLAYED", -9999), -9999);
    EXPECT_EQ(store.getFloat("BestDistance"), 0.0f);
    EXPECT_EQ(store.getString("scoreCity"), "");
    EXPECT_EQ(store.getString("WordsFound", "0"), "0");
    EXPECT_FALSE(store.hasKey("TotalCoins"));

    // The extremes of int32_t, here and further down, show that no value is reserved or cut off.
    ASSERT_TRUE(store.setInt("TotalCoins", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(store.setFloat("BestDistance", 37.9f));
    // The explicit length 6 keeps the text beyond the embedded zero byte, where a plain literal
    // would end after "12". The space ends the octal escape; without it \034 would be a single
    // character.
    ASSERT_TRUE(store.setString("scoreCity", std::string("12\0 34", 6)));
    // The empty string is a valid key like any other.
    ASSERT_TRUE(store.setInt("", 7));
    EXPECT_EQ(store.getInt("TotalCoins"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.getFloat("BestDistance"), 37.9f);
    EXPECT_EQ(store.getString("scoreCity"), std::string("12\0 34", 6));
    EXPECT_EQ(store.getInt(""), 7);
    EXPECT_FALSE(store.hasKey("totalcoins"));  // keys are case-sensitive

    {
        LogCapture log;
        // Another kind than the key holds reads as the default, with one warning per key.
        EXPECT_EQ(store.getFloat("TotalCoins", 1.5f), 1.5f);
        EXPECT_EQ(store.getString("TotalCoins", "x"), "x");
        EXPECT_EQ(store.getInt("BestDistance", 3), 3);
        // TotalCoins was misread twice, as float and as string, yet warns once.
        EXPECT_EQ(log.count("warning: settings: \"TotalCoins\""), 1);
        EXPECT_EQ(log.count("warning: settings: \"BestDistance\""), 1);
    }

    // A write replaces value and kind.
    ASSERT_TRUE(store.setString("TotalCoins", "many"));
    EXPECT_EQ(store.getInt("TotalCoins", 5), 5);
    EXPECT_EQ(store.getString("TotalCoins"), "many");
    EXPECT_EQ(store.kindOf("TotalCoins"), SettingKind::String);
    ASSERT_TRUE(store.setInt("TotalCoins", std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(store.getInt("TotalCoins"), std::numeric_limits<int32_t>::max());

    {
        LogCapture log;
        // NaN is refused, and the refused write leaves the earlier value in place.
        EXPECT_FALSE(store.setFloat("BestDistance", std::nanf("")));
        EXPECT_TRUE(log.contains("error: settings: refused to write \"BestDistance\""));
        EXPECT_EQ(store.getFloat("BestDistance"), 37.9f);
    }

    EXPECT_TRUE(store.deleteKey("BestDistance"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.deleteKey("NeverWritten"));
    EXPECT_FALSE(store.hasKey("BestDistance"));
    EXPECT_EQ(store.getFloat("BestDistance"), 0.0f);
    EXPECT_TRUE(store.hasKey("TotalCoins"));
    // What remains is TotalCoins, scoreCity and the empty key.
    EXPECT_EQ(store.size(), 3u);
    EXPECT_TRUE(store.deleteAll());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.hasKey("TotalCoins"));
    EXPECT_EQ(store.getInt("TotalCoins", 11), 11);
    EXPECT_TRUE(store.flush());
}

// Names the two runs File and Memory in the test output instead of numbering them.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, SettingsStoreKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(SettingsStore, StateSurvivesReopenInTheContractFormat) {
    TempDir dir;
    {
        SettingsStore store(dir.file());
        store.setInt("TotalCoins", 120);
        store.setInt("isBIKE3Purchased", 1);
        store.setFloat("BestDistance", 1234.5f);
        store.setString("scoreCity", "1234");
        store.setString("scoreHighway", "99");
        store.setInt("scoreHighway", 5);  // replaced with another kind
        store.setInt("Gone", 1);
        store.deleteKey("Gone");
        // A flush leaves everything in the main file and the log empty.
        ASSERT_TRUE(store.flush());
        // Checked while the store is still open, because SQLite normally deletes the log when the
        // last connection closes and file_size would then throw.
        EXPECT_EQ(fs::file_size(dir.file() + "-wal"), 0u);
        // Searches the raw bytes, since a read through SQLite would also merge in rows that are
        // only in the log.
        EXPECT_NE(readBytes(dir.file()).find("isBIKE3Purchased"), std::string::npos);
    }
    EXPECT_EQ(rawRows(dir.file()), (std::map<std::string, std::string>{
                                       {"BestDistance", "float:real:1234.5"},
                                       {"TotalCoins", "int:integer:120"},
                                       {"isBIKE3Purchased", "int:integer:1"},
                                       {"scoreCity", "string:text:1234"},
                                       {"scoreHighway", "int:integer:5"},
                                   }));
    SettingsStore again(dir.file());
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.size(), 5u);
    EXPECT_EQ(again.getInt("TotalCoins"), 120);
    EXPECT_EQ(again.getFloat("BestDistance"), 1234.5f);
    EXPECT_EQ(again.getString("scoreCity"), "1234");
    EXPECT_EQ(again.kindOf("scoreHighway"), SettingKind::Int);
    EXPECT_FALSE(again.hasKey("Gone"));
    again.deleteAll();
    // The store is still open here: a second connection must see the deletion without a flush.
    EXPECT_TRUE(rawRows(dir.file()).empty());
}

// A child process writes; the parent kills it with SIGKILL at a random point and then expects
// every write the child had acknowledged (after the call returned) to be in the file.
TEST(SettingsStore, AcknowledgedWritesSurviveKill) {
    TempDir dir;
    const std::string path = dir.file();
    constexpr int kRounds = 4;
    constexpr int kWrites = 3000;
    // Putting the round in the key, as in "r0k5", keeps later rounds from overwriting what earlier
    // ones wrote, so those writes can be checked again after every kill.
    auto keyOf = [](int round, int i) { return str("r", round, "k", i); };
    // The fixed seed repeats the same kill counts in each run; only the exact moment of the kill
    // varies.
    std::mt19937 rng(1);
    std::map<std::string, int> acknowledged;  // key -> write index, over all rounds

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log::setConsoleEnabled(false);
            SettingsStore store(path);
            for (int i = 0; i < kWrites; ++i) {
                std::string key = keyOf(round, i);
                // The index decides both kind and value, so the parent can recompute what to
                // expect: 3 is stored as an int, 4 as the float 4.5 and 5 as the string "v5".
                bool ok = i % 3 == 0   ? store.setInt(key, i)
                          : i % 3 == 1 ? store.setFloat(key, i + 0.5f)
                                       : store.setString(key, str("v", i));
                // A counter rewritten in place, as the coin balance is.
                ok = ok && store.setInt("Counter", round * kWrites + i);
                // The index is sent only after both writes have returned, which is what makes it
                // an acknowledgement. The child leaves with _exit, so it does not run the exit
                // handlers it inherited from the test process.
                if (!ok || write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
                // A pause now and then lets the log be checkpointed in the background, so
                // some kills land during a checkpoint.
                if (i % 128 == 127) usleep(15000);
            }
            // Having finished, the child waits for the signal; ending normally would look like a
            // failed write to the WIFSIGNALED check.
            for (;;) pause();
        }
        // The parent must give up its copy of the write end, or the draining loop below would
        // block forever instead of reaching the end of the pipe once the child is dead.
        close(fds[1]);
        // At most 1500 of the 3000 writes are awaited, so the child usually still has work to do
        // when it is killed.
        const int killAfter = std::uniform_int_distribution<int>(1, kWrites / 2)(rng);
        int acks = 0, last = -1, i = 0;
        while (acks < killAfter && read(fds[0], &i, sizeof i) == sizeof i) {
            acknowledged[keyOf(round, i)] = i;
            last = i;
            ++acks;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed a write";
        // Acknowledgements still in the pipe were also returned writes.
        while (read(fds[0], &i, sizeof i) == sizeof i) {
            acknowledged[keyOf(round, i)] = i;
            last = i;
        }
        close(fds[0]);
        ASSERT_EQ(acks, killAfter);

        SettingsStore store(path);
        ASSERT_TRUE(store.persistent());
        int missing = 0;
        // Covers all rounds so far, so that recovery from this kill must not lose what survived
        // the earlier ones.
        for (auto& [key, i] : acknowledged) {
            bool ok = i % 3 == 0   ? store.getInt(key, -1) == i
                      : i % 3 == 1 ? store.getFloat(key, -1) == i + 0.5f
                                   : store.getString(key) == str("v", i);
            if (!ok) ++missing;
        }
        EXPECT_EQ(missing, 0) << "round " << round << ", killed after write " << last;
        // The write in flight at the kill may or may not have landed, nothing else.
        int counter = store.getInt("Counter", -1) - round * kWrites;
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
    }
}

namespace {

// One way to make a file the store must reject; make receives the path and leaves the file there.
struct DamagedCase {
    const char* name;
    void (*make)(const std::string& path);
};

// The generator has a fixed seed, so the bytes are the same in each run.
void garbageBytes(const std::string& path) {
    std::mt19937 rng(7);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 5000; ++i) out.put(static_cast<char>(rng()));
}

// A healthy database, but without a settings table.
void anotherSchema(const std::string& path) {
    execSql(path,
            "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}

// The table has the right name but lacks the type column.
void otherColumns(const std::string& path) {
    execSql(path,
            "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);"
            "INSERT INTO settings VALUES ('TotalCoins', '5');");
}

// The column declarations agree with the store's own and the row looks usable, but nothing in the
// table restricts what type may hold. Such a file is still expected to be moved aside.
void noTypeCheck(const std::string& path) {
    execSql(path,
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
            "value NOT NULL); INSERT INTO settings VALUES ('TotalCoins', 'int', 5);");
}

void corruptPages(const std::string& path) {
    {
        SettingsStore store(path);
        // 200 values of 100 characters take about 20,000 bytes, enough to spread over several
        // pages. The block closes the store before the file is overwritten.
        for (int i = 0; i < 200; ++i) store.setString(str("key", i), std::string(100, 'x'));
    }
    // Opening for both input and output keeps the existing content; output alone would truncate
    // the file.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);  // page 2 onwards: the table's pages, past the header
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(0xA5));
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

}  // namespace

TEST_P(DamagedFile, IsMovedAsideAndDefaultsReturn) {
    TempDir dir;
    const std::string path = dir.file();
    GetParam().make(path);
    // Taken before the store opens the file, to prove later that the move changed no byte.
    const std::string original = readBytes(path);
    std::string moved;
    {
        LogCapture log;
        SettingsStore store(path);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(store.getInt("TotalCoins", 0), 0);
        // An ASSERT, because the lines below take the last log line apart and need one to exist.
        ASSERT_EQ(log.count("warning: settings: \"" + path + "\" is damaged"), 1)
            << (log.lines().empty() ? "" : log.lines()[0]);
        const std::string& line = log.lines().back();
        const std::string marker = "moved it to \"";
        size_t at = line.find(marker);
        ASSERT_NE(at, std::string::npos) << line;
        at += marker.size();
        // Cuts out the path between the marker's opening quote and the next quote.
        moved = line.substr(at, line.find('"', at) - at);
        EXPECT_TRUE(startsWith(moved, path + ".damaged-")) << moved;
        EXPECT_EQ(readBytes(moved), original);  // kept as found, for whoever wants it back
        EXPECT_TRUE(store.setInt("TotalCoins", 3));
    }
    // The fresh file works and the damaged one stays aside.
    LogCapture log;
    SettingsStore again(path);
    EXPECT_EQ(again.getInt("TotalCoins"), 3);
    // No second warning: the replacement file must open as an intact one.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(fs::exists(moved));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         ::testing::Values(DamagedCase{"GarbageBytes", garbageBytes},
                                           DamagedCase{"AnotherSchema", anotherSchema},
                                           DamagedCase{"OtherColumns", otherColumns},
                                           DamagedCase{"NoTypeCheck", noTypeCheck},
                                           DamagedCase{"CorruptPages", corruptPages}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Runs `body` in a child process as a user that file modes apply to (root writes read-only
// files regardless): "nobody" when the test runs as root. Returns the child's exit status.
int unprivileged(int (*body)(const std::string&), const std::string& path) {
    // A child is needed because the change of user cannot be taken back and would hamper the tests
    // that follow.
    pid_t child = fork();
    if (child == 0) {
        Log::setConsoleEnabled(false);
        // The group has to change first: once the user is no longer root, the process may not
        // change it. Exit status 100 means that this step failed, and 101 below that the child did
        // not exit normally, so neither can be mistaken for a result of body.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body(path));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
// Gives 0 if the store works on its file and 1 if it fell back to memory.
int openStore(const std::string& path) { return SettingsStore(path).persistent() ? 0 : 1; }
}  // namespace

TEST(SettingsStore, WriteProtectionIsToldOnlyOfAnIntactFile) {
    TempDir dir;
    const std::string path = dir.file();
    fs::permissions(fs::path(path).parent_path(), fs::perms::all);  // "nobody" may move files
    // Intact but write-protected: left where it is, the session runs in memory.
    {
        SettingsStore store(path);
        ASSERT_TRUE(store.setInt("TotalCoins", 40));
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string intact = readBytes(path);
    EXPECT_EQ(unprivileged(openStore, path), 1);
    EXPECT_EQ(readBytes(path), intact);
    // Damaged and write-protected: moved aside like any damaged file, and a fresh one made.
    fs::remove(path);
    garbageBytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string damaged = readBytes(path);
    EXPECT_EQ(unprivileged(openStore, path), 0);
    int aside = 0;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
        std::string name = e.path().filename().string();
        // A log file may be moved along with the database; only the database itself is counted.
        if (startsWith(name, "settings.db.damaged-") && !endsWith(name, "-wal")) {
            ++aside;
            EXPECT_TRUE(readBytes(e.path().string()) == damaged) << name;
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(readBytes(path) != damaged);
}

TEST(SettingsStore, BadRowsAreSkippedAndTheRestKept) {
    TempDir dir;
    const std::string path = dir.file();
    { SettingsStore create(path); }
    // The value column declares no type, so each literal keeps its own. The first two rows are
    // good, as an integer 2 is acceptable for a float. The others are text under int, 2 to the
    // power of 40, which exceeds 32 bits, a number under string, and a blob.
    execSql(path,
            "INSERT INTO settings VALUES ('TotalCoins', 'int', 120);"
            "INSERT INTO settings VALUES ('Whole', 'float', 2);"
            "INSERT INTO settings VALUES ('NotANumber', 'int', 'abc');"
            "INSERT INTO settings VALUES ('TooBig', 'int', 1099511627776);"
            "INSERT INTO settings VALUES ('Number', 'string', 5);"
            "INSERT INTO settings VALUES ('Blob', 'string', x'00ff');");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(store.getInt("TotalCoins"), 120);
    EXPECT_EQ(store.getFloat("Whole"), 2.0f);
    EXPECT_EQ(store.size(), 2u);
    for (const char* key : {"NotANumber", "TooBig", "Number", "Blob"}) {
        EXPECT_FALSE(store.hasKey(key));
        EXPECT_EQ(log.count(str("warning: settings: skipped the stored key \"", key, "\"")), 1)
            << key;
    }
    // Bad rows alone do not condemn the file, which stays in place.
    EXPECT_FALSE(log.contains("damaged"));
    // Writing a skipped key replaces its bad row.
    EXPECT_TRUE(store.setInt("NotANumber", 4));
    EXPECT_EQ(rawRows(path)["NotANumber"], "int:integer:4");
}
