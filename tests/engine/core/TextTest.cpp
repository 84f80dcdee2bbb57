/*
 * Pins down how numbers become text and are parsed back, which bytes are escaped for printing, how
 * halves are rounded, and how the rotation and movement helpers behave. Text and integers are
 * compared exactly, angles and rotated axes within a tolerance.
 */
#include <gtest/gtest.h>

#include "core/Math.h"
#include "core/Text.h"

using namespace nitro;

TEST(TextTest, NumbersAsTheGameWritesThem) {
    EXPECT_EQ(toText(37.9f), "37.9");
    EXPECT_EQ(toText(2.0f), "2");
    EXPECT_EQ(padLeft("7", 3), "007");
    EXPECT_EQ(padLeft("1234", 3), "1234");
    EXPECT_EQ(str("a", 1, " ", 0.5f), "a1 0.5");
    EXPECT_EQ(parseInt("-12"), -12);
    // The whole string has to be a number that fits: a trailing letter or a value beyond int gives
    // no result, not a partial or clamped one.
    EXPECT_FALSE(parseInt("12a"));
    EXPECT_FALSE(parseInt("99999999999"));
    EXPECT_FALSE(parseInt(""));
}

TEST(TextTest, PrintableKeepsTextAndEscapesWhatATerminalWouldActOn) {
    EXPECT_EQ(printable("scene loaded: Main"), "scene loaded: Main");
    // Well-formed UTF-8 sequences of two, three and four bytes pass through unchanged.
    EXPECT_EQ(printable("caf\xc3\xa9 \xe2\x80\xa2 \xf0\x9f\x8f\x8d"),
              "caf\xc3\xa9 \xe2\x80\xa2 \xf0\x9f\x8f\x8d");
    EXPECT_EQ(printable("a\x1b[2Jb\r\n\t\x7f"), "a\\x1b[2Jb\\x0d\\x0a\\x09\\x7f");
    // The literal is split because a hex escape swallows every hex digit after it, so the 3 and 1
    // would become part of the number.
    EXPECT_EQ(printable("\xc2\x9b"
                        "31m"),
              "\\xc2\\x9b"
              "31m");                                                    // a C1 control in UTF-8
    EXPECT_EQ(printable("\xff\xc3(\xe2\x80"), "\\xff\\xc3(\\xe2\\x80");  // not UTF-8
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // at it.
    EXPECT_EQ(printable(std::string("a\0b", 3)), "a\\x00b");
}

TEST(TextTest, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2},        {2.5f, 2}, {-0.5f, 0},
                 {-1.5f, -2}, {110.4015f, 110}, {7.4f, 7}, {99.6f, 100}};
    // Ties go to the even side, so 2.5 falls to 2 while 1.5 rises to 2.
    for (auto c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(MathTest, EulerAnglesRoundTripAndAxesFollowTheLeftHandedFrame) {
    Quat q = Quat::euler(0, 90, 0);
    Vec3 f = q * Vec3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);  // yaw +90 turns forward to the right
    EXPECT_NEAR(f.z, 0, 1e-5);
    Vec3 e = Quat::euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    Vec3 neg = Quat::euler(0, -50, -70).eulerAngles();
    // Angles are read back as positive values: -50 becomes 310 and -70 becomes 290.
    EXPECT_NEAR(neg.y, 310, 1e-3);
    EXPECT_NEAR(neg.z, 290, 1e-3);
    Vec3 m = Vec3::moveTowards({0, 0, 0}, {0, 0, 1}, 2);
    EXPECT_EQ(m, (Vec3{0, 0, 1}));  // never overshoots
}
