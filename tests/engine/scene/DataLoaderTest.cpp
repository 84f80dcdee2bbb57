/*
 * Checks that bad JSON text ends in a DataError with the file, the place and a reason, and that
 * the accepted extras, comments and repeated keys, give a well defined tree. The texts are parsed
 * from memory; the file name is only a label that must come back in the error.
 */
#include <gtest/gtest.h>

#include "scene/DataNode.h"

using namespace nitro;

namespace {
// Builds depth arrays inside each other: nested(2) is "[[]]".
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}  // namespace

// The inputs 100000 levels deep would risk the stack of a parser that recursed without a limit.
// The last one is not even closed, yet must fail for its depth, so the limit has to act while
// reading and not after the whole text.
TEST(DataLoaderTest, EveryBadTextIsADataErrorNamingTheFile) {
    struct Case {
        std::string text;
        std::string path;
        const char* words;
    } cases[] = {
        {R"({"speed": 1e999})", "",
         "invalid JSON at line 1, column 15: number overflow parsing '1e999'"},
        {"{\"name\": \"\xff\"}", "", "invalid JSON at line 1, column 11: syntax error"},
        {"{\"a\": 1,\n \"b\": }", "", "invalid JSON at line 2, column 7"},
        {"", "", "invalid JSON at line 1, column 1"},
        {"[1] [2]", "", "invalid JSON"},
        {nested(101),
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
         "nested deeper than 100 levels"},
        {R"({"objects": [{"children": )" + nested(100000) + "}]}", "/objects/0/children/0/0/0",
         "nested deeper than 100 levels"},
        {std::string(100000, '['), "/0/0/0", "nested deeper than 100 levels"},
    };
    for (auto& c : cases) {
        try {
            // Reaching the next line means nothing was thrown, which is a failure for every case
            // here.
            parseDataText(c.text, "scenes/Bad.json");
            ADD_FAILURE() << "parsed: " << c.text.substr(0, 60);
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "scenes/Bad.json");
            // Compares only as much of the path as the case gives, so a very deep case can list
            // just its first steps.
            EXPECT_EQ(e.path().substr(0, c.path.size()), c.path) << e.path().substr(0, 60);
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(DataLoaderTest, NestingUpToTheLimitCommentsAndRepeatedKeys) {
    // The limit is inclusive: 100 levels parse, while 101 fail in the test above.
    EXPECT_TRUE(parseDataText(nested(100), "deep.json")->root.isArray());
    // A key given twice keeps its first place and its last value, in small and large objects.
    std::string large = "{";
    // Writes k0 to k39, each followed by a comma, so the closing k3 makes 41 entries for 40
    // distinct keys.
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    large += "\"k3\": 99}";
    auto doc = parseDataText(large, "large.json");
    ASSERT_EQ(doc->root.size(), 40u);
    EXPECT_EQ(doc->root.members()[3].first, "k3");
    EXPECT_EQ(doc->root.find("k3")->asNumber(), 99);
    auto small = parseDataText(
        "// a comment\n{\"a\": 1, /* and another */ \"b\": [true, null], \"a\": 2}", "small.json");
    ASSERT_EQ(small->root.size(), 2u);
    EXPECT_EQ(small->root.members()[0].first, "a");
    EXPECT_EQ(small->root.find("a")->asNumber(), 2);
    EXPECT_EQ(small->root.find("b")->path(), "/b");
    // Paths name array elements by an index from 0, so the null after true is "/b/1".
    EXPECT_EQ((*small->root.find("b"))[1].path(), "/b/1");
    EXPECT_TRUE((*small->root.find("b"))[1].isNull());
}
