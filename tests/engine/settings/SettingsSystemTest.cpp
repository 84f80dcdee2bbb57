/*
 * Checks that installing the settings system opens a store in the engine's data folder and that
 * the static Settings calls reach it. Several engines are created in turn, each in its own scope,
 * so that stored values must come back from disk and must not leak into an engine with another
 * folder. Without the system, the facade has to raise an assertion.
 */
#include "settings/SettingsSystem.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "core/Assert.h"
#include "core/Text.h"
#include "scene/Engine.h"
#include "settings/Settings.h"
#include "settings/SettingsModule.h"
#include "support/TestEngine.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// The declared columns of the file's settings table, as "name type notnull pk;...".
std::string columnsOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &s, nullptr);
        // The statement stays null if it could not be prepared; the result is then an empty
        // string.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            auto text = [&](int i) {
                return reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            };
            // In a table_info row, column 1 is the name, 2 the declared type, 3 the not-null flag
            // and 5 the primary key position. The untyped value column therefore reads "value  1
            // 0;" with two spaces.
            out += str(text(1), " ", text(2), " ", sqlite3_column_int(s, 3), " ",
                       sqlite3_column_int(s, 5), ";");
        }
        sqlite3_finalize(s);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed in either case.
    sqlite3_close(db);
    return out;
}

EngineOptions optionsFor(const std::string& dataDir) {
    EngineOptions o;
    o.dataDir = dataDir;
    return o;
}

}  // namespace

TEST(SettingsSystem, CreatesFolderAndFileAtStartAndServesTheFacade) {
    const std::string root = test::makeTempDir("settings-system");
    const std::string dataDir = root + "/a/b";
    const std::string file = dataDir + "/settings.db";
    {
        // Neither a nor b exists yet, so the whole chain of folders has to be created.
        Engine engine(optionsFor(dataDir));
        installSettingsSystem(engine);
        installSettingsSystem(engine);  // a second install keeps the one system
        EXPECT_EQ(columnsOf(file), "key TEXT 1 1;type TEXT 1 0;value  1 0;");
        EXPECT_EQ(Settings::store().path(), file);
        EXPECT_EQ(Settings::getInt("TotalCoins", 0), 0);
        EXPECT_TRUE(Settings::setInt("TotalCoins", 250));
        EXPECT_TRUE(Settings::setFloat("BestDistance", 10.5f));
        EXPECT_TRUE(Settings::setString("scoreCity", "1234"));
        EXPECT_TRUE(Settings::hasKey("scoreCity"));
        EXPECT_TRUE(Settings::deleteKey("scoreCity"));
        EXPECT_TRUE(Settings::flush());
    }
    {
        // The next engine, quite possibly at the same address, reads its own store.
        Engine engine(optionsFor(root + "/other"));
        installSettingsSystem(engine);
        EXPECT_FALSE(Settings::hasKey("TotalCoins"));
    }
    {
        Engine engine(optionsFor(dataDir));
        installSettingsSystem(engine);
        EXPECT_EQ(Settings::getInt("TotalCoins", 0), 250);
        EXPECT_EQ(Settings::getFloat("BestDistance"), 10.5f);
        EXPECT_FALSE(Settings::hasKey("scoreCity"));
        EXPECT_TRUE(Settings::deleteAll());
        EXPECT_EQ(Settings::getInt("TotalCoins", 0), 0);
    }
    fs::remove_all(root);
}

TEST(SettingsSystem, WithoutDataFolderTheStoreIsInMemory) {
    Engine engine(optionsFor(""));
    installSettingsSystem(engine);
    EXPECT_FALSE(Settings::store().persistent());
    EXPECT_TRUE(Settings::setInt("TotalCoins", 3));
    EXPECT_EQ(Settings::getInt("TotalCoins"), 3);
}

TEST(SettingsSystem, FacadeWithoutTheSystemIsAProgrammerError) {
    // Throwing turns a failed assertion into something EXPECT_THROW can catch.
    setAssertHandler([](std::string_view message, const char*, int) {
        throw std::logic_error(std::string(message));
    });
    {
        Engine engine(optionsFor(""));
        EXPECT_THROW(Settings::getInt("TotalCoins"), std::logic_error);
    }
    // The engine is gone by now, which must be caught just like an engine without the system.
    EXPECT_THROW(Settings::setInt("TotalCoins", 1), std::logic_error);
    // The handler is global, so it is cleared to keep it from later tests.
    setAssertHandler({});
}
