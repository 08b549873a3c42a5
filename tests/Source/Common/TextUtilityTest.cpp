/*
 * Checks small text helpers that share no state: line and list search, colours, name order,
 * durations, line ends, rounding, digests and HTTP status lines. Most cases sit at the edges, such
 * as empty, malformed or oversized input, where the helpers are expected to return a defined
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Source/Common/TextUtility.h"

using namespace Quilvane;

TEST(TextUtilityTest, FirstLineAndListSearch)
{
    EXPECT_EQ(FirstLine("one\ntwo"), "one");
    EXPECT_EQ(FirstLine("one"), "one");
    // Stricter than empty: the result has to be a null QString.
    EXPECT_TRUE(FirstLine("").isNull());
    EXPECT_TRUE(ListContainsText("b", {"a", "b"}));
    EXPECT_FALSE(ListContainsText("B", {"a", "b"}));
}

// Digits are read in pairs as red, green and blue. "12" gives only red, 0x12 = 18, and missing
// pairs are 0. Dashes are skipped, and a fourth pair does not change the alpha of 255.
TEST(TextUtilityTest, ColourFromHexDigits)
{
    EXPECT_EQ(ColorFromHexString("#ff8000"), QColor(255, 128, 0, 255));
    EXPECT_EQ(ColorFromHexString("12"), QColor(18, 0, 0, 255));
    EXPECT_EQ(ColorFromHexString("#FF-80-00-7F"), QColor(255, 128, 0, 255));
    EXPECT_EQ(ColorFromHexString("xyz!"), QColor(0, 0, 0, 255));
}

TEST(TextUtilityTest, NumberedNamesSortByTheirTrailingNumber)
{
    EXPECT_TRUE(CompareNumberedNames("Fabric 9", "Fabric 10"));
    EXPECT_FALSE(CompareNumberedNames("Fabric 10", "Fabric 9"));
    // Equal names must compare as not less, as sorting with this function requires.
    EXPECT_FALSE(CompareNumberedNames("Fabric 9", "Fabric 9"));
    EXPECT_TRUE(CompareNumberedNames("Fabric", "Fabric 1"));
    EXPECT_TRUE(CompareNumberedNames("Apple 20", "Banana 1"));
    EXPECT_TRUE(CompareNumberedNames("9", "10"));
    // Numbers longer than any integer type still compare by value.
    EXPECT_TRUE(CompareNumberedNames("x99999999999999999999", "x100000000000000000000"));
    EXPECT_TRUE(CompareNumberedNames("x007", "x8"));
}

TEST(TextUtilityTest, Durations)
{
    // 3725.5 s = 1 * 3600 + 2 * 60 + 5.5.
    EXPECT_EQ(FormatDuration(3725.5), "1 : 2 : 5.50");
    EXPECT_EQ(FormatDuration(0.0), "0 : 0 : 0.00");
    // Rounding the hundredths carries into the seconds and minutes.
    EXPECT_EQ(FormatDuration(59.999), "0 : 1 : 0.00");
    EXPECT_EQ(FormatDuration(-5.0), "0 : 0 : 0.00");
    EXPECT_EQ(FormatDuration(std::nan("")), "0 : 0 : 0.00");
    // Here the fraction is cut, not rounded: 5.9 seconds give "5".
    EXPECT_EQ(SplitDuration(3725.9), QStringList({"1", "2", "5"}));
    EXPECT_EQ(SplitDuration(std::numeric_limits<double>::infinity()).size(), 3);
}

TEST(TextUtilityTest, TrimLineEndRemovesOneTerminatorWithinTheBuffer)
{
    char lineFeed[] = "abc\n";
    TrimLineEnd(lineFeed, sizeof(lineFeed));
    EXPECT_STREQ(lineFeed, "abc");

    char crlf[] = "abc\r\n";
    TrimLineEnd(crlf, sizeof(crlf));
    // Only the line feed goes; the carriage return before it stays.
    EXPECT_STREQ(crlf, "abc\r");

    char empty[] = "";
    TrimLineEnd(empty, sizeof(empty));
    EXPECT_STREQ(empty, "");

    // No terminator within the given size: nothing is read past it.
    char unterminated[4] = {'a', 'b', '\n', 'x'};
    TrimLineEnd(unterminated, sizeof(unterminated));
    // Compared by size, because the array has no terminator for a string comparison to stop at.
    EXPECT_EQ(std::memcmp(unterminated, "ab\nx", 4), 0);
}

TEST(TextUtilityTest, RoundingAndDigest)
{
    EXPECT_FLOAT_EQ(RoundFloat(1.2345f, 2), 1.23f);
    // A half rounds away from zero, not to the even 2.
    EXPECT_FLOAT_EQ(RoundFloat(2.5f, 0), 3.0f);
    EXPECT_EQ(GetMD5HexString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GetMD5HexString(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TextUtilityTest, HttpStatusLines)
{
    struct Case {
        const char* response;
        bool result;
        const char* code;
        const char* reason;
    };
    // False does not mean unreadable: the 200 line gives false yet fills code and reason, while a
    // malformed line leaves both empty.
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\nServer: x\r\n\r\n", true, "404", "Not Found"},
        {"HTTP/1.1 503 Service  Unavailable", true, "503", "Service  Unavailable"},
        {"HTTP/1.1 200 OK\r\n", false, "200", "OK"},
        {"HTTP/1.1 200", false, "", ""},
        {"HTTP/1.1 2000", false, "", ""},
        {"garbage 404 Not Found", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        // Preset so that a failed parse has to clear them.
        QString code = "stale";
        QString reason = "stale";
        EXPECT_EQ(ParseHttpStatusLine(c.response, code, reason), c.result) << c.response;
        EXPECT_EQ(code, c.code) << c.response;
        EXPECT_EQ(reason, c.reason) << c.response;
    }
}
