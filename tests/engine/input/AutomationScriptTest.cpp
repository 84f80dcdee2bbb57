/*
 * Checks that AutomationScript::parse turns lines of timed commands into a list of ScriptCommand
 * values, and that a malformed line throws a ScriptError naming the file and the line. The second
 * argument of parse is the file name that appears in those messages. Comments and blank lines give
 * no command but still count as lines, so positions match what an editor shows.
 */
#include <gtest/gtest.h>

#include "input/AutomationScript.h"

using namespace nitro;

TEST(AutomationScriptTest, ParsesEveryCommand) {
    auto s = AutomationScript::parse(
        "# a ride\n"
        "0 tilt -0.5\n"
        "0.5 key down UpArrow   # nitrous\n"
        "1 key up UpArrow\n"
        "1 pointer down 10 20\n"
        "1.5 pointer move 11 21\n"
        "2 pointer up 12 22\n"
        "2 press pauseIngame\n"
        "2.1 release resume\n"
        "3 tap MODEL : Hunter\n"
        "4 drag 0 0 100 0 0.5\n"
        "5 screenshot out/shot.png\n"
        "\n"
        "6 quit\n"
        "6 wait Ad Close\n",
        "ride.txt");
    // The script has fifteen lines; the opening comment and the blank line give nothing, which
    // leaves thirteen commands.
    ASSERT_EQ(s.commands.size(), 13u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Tilt);
    EXPECT_FLOAT_EQ(s.commands[0].value, -0.5f);
    EXPECT_EQ(s.commands[1].key, Key::UpArrow);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_EQ(s.commands[3].a, (Vec2{10, 20}));
    // A name runs to the end of its line and keeps its inner spaces and colon without any quoting.
    EXPECT_EQ(s.commands[8].text, "MODEL : Hunter");
    // A drag keeps its end point in b and its last number as the duration.
    EXPECT_EQ(s.commands[9].b, (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(s.commands[9].duration, 0.5f);
    EXPECT_EQ(s.commands[10].text, "out/shot.png");
    EXPECT_EQ(s.commands[11].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(s.commands[12].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(s.commands[12].text, "Ad Close");
}

TEST(AutomationScriptTest, AByteOrderMarkIsNotPartOfTheFirstLine) {
    auto s = AutomationScript::parse("\xEF\xBB\xBF# saved by an editor\n0.5 quit\n", "bom.txt");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].line, 2);
    // Here the mark sits directly before a number, which could not be read as a time if the three
    // bytes stayed. The literal is split so that the digit 1 does not join the hex escape.
    auto first = AutomationScript::parse(
        "\xEF\xBB\xBF"
        "1 quit\n",
        "bom.txt");
    ASSERT_EQ(first.commands.size(), 1u);
    EXPECT_EQ(first.commands[0].time, 1.0);
}

TEST(AutomationScriptTest, MalformedLinesNameTheirLine) {
    // The line is the one the error must name, and words is only a part of the message. The case
    // that opens with a comment and a blank line expects 3.
    struct Case {
        const char* text;
        int line;
        const char* words;
    } cases[] = {
        {"0 tilt 0\nsoon quit\n", 2, "time in seconds"},
        {"1 quit\n0.5 quit\n", 2, "must not decrease"},
        {"0 tilt 2\n", 1, "between -1 and 1"},
        {"0 key press A\n", 1, "key down NAME"},
        {"0 key down Hyper\n", 1, "unknown key"},
        {"# ok\n\n0 pointer down 1\n", 3, "pointer down|move|up X Y"},
        {"0 drag 0 0 1 1\n", 1, "drag X1 Y1 X2 Y2 S"},
        {"0 tap\n", 1, "tap NAME"},
        {"0 jump\n", 1, "unknown command"},
        {"-1 quit\n", 1, "negative"},
        {"0\n", 1, "missing command"},
        {"0 pointer down 1e30 5\n", 1, "the number for X is beyond"},
        {"0 drag 0 0 1 1 1e300\n", 1, "the number for S is beyond"},
    };
    for (auto& c : cases) {
        try {
            AutomationScript::parse(c.text, "bad.txt");
            // Reached only when parse accepts a bad line; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find("bad.txt:" + std::to_string(c.line) + ":"),
                      std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}
