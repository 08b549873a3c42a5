/*
 * Checks the scaling of size numbers inside style text, for plain style sheets and for HTML. The
 * cases compare whole strings, so a lost blank or an added brace fails as surely as a wrong
 * number. The expected texts also fix the odd results for malformed sheets, which a rewrite of the
 * parser would have to reproduce.
 */
#include <gtest/gtest.h>

#include "Source/Common/StyleSheetScaling.h"

using namespace Quilvane;

namespace {

// One scaling with its exact result; `what` is printed on failure.
struct SheetCase {
    const char* what;
    float factor;
    QString text;
    QString expected;
};

} // namespace

TEST(StyleSheetScaling, SizeNumbersAreScaledAndEverythingElseIsCopied)
{
    // Each whole number is multiplied and truncated: 15 at 1.3 is 19.5 and becomes 19. In 8.25 the
    // 8 and the 25 are scaled apart, giving 16.50. The left padding of QMenu and QMenuBar gets 10
    // more after scaling: 10 at 1.3 becomes 13 + 10 = 23.
    const SheetCase cases[] = {
        {"colour digits follow an unscaled name", 1.5f, "QLabel{font-size: 12px; color: #333333;}",
         "QLabel{font-size: 18px; color: #333333;}"},
        {"a fraction is two numbers", 2.0f, "QLabel{font-size: 8.25pt;}", "QLabel{font-size: 16.50pt;}"},
        {"a number before a blank has no unit", 2.0f, "QLabel{margin-left: 10 px;}", "QLabel{margin-left: 10 px;}"},
        {"font covers font-weight", 2.0f, "QLabel{font-weight: 75;}", "QLabel{font-weight: 150;}"},
        {"width covers border-width, height max-height", 2.0f, "QFrame{border-width: 1px; max-height: 30px;}",
         "QFrame{border-width: 2px; max-height: 60px;}"},
        {"plain margin and paddings stay", 2.0f, "QLabel{margin: 4px; padding-top: 3px;}",
         "QLabel{margin: 4px; padding-top: 3px;}"},
        {"digits at the end of the body", 2.0f, "QLabel{width: 12}", "QLabel{width: 24}"},
        {"no closing brace: one body", 2.0f, "font-size: 12px;", "font-size: 24px;"},
        {"a line break after the last block", 2.0f, "QLabel{width: 5px;}\n", "QLabel{width: 10px;}\n{}"},
        {"menu padding at 1.3", 1.3f, "QMenu{padding-left: 10px;}", "QMenu{padding-left: 23px;}"},
        {"menu padding at 2.0", 2.0f, "QMenuBar{padding-left: 10px;}", "QMenuBar{padding-left: 30px;}"},
        {"menu padding at 1.0", 1.0f, "QMenu{padding-left: 10px; width: 7px;}",
         "QMenu{padding-left: 20px; width: 7px;}"},
        {"a blank before the brace: not exactly QMenu", 1.3f, "QMenu {padding-left: 10px;}",
         "QMenu {padding-left: 10px;}"},
        {"a second opening brace cuts the block", 2.0f, "A{width: 1px;B{width: 2px;}", "A{width: 2px;B}"},
        {"the factor truncates", 1.3f, "QLabel{min-width: 15px;}", "QLabel{min-width: 19px;}"},
        {"non-ASCII text is copied", 2.0f, "QLabel[text=\"größe\"]{height: 3px;}",
         "QLabel[text=\"größe\"]{height: 6px;}"},
        {"an empty text", 2.0f, "", ""},
    };
    for (const SheetCase& c : cases)
        EXPECT_EQ(ScaleStyleSheet(c.factor, c.text), c.expected) << c.what;
}

// Only text between angle brackets is scaled; "width: 12px" as visible text stays, although it
// looks like a style.
TEST(StyleSheetScaling, HtmlScalesTagsButNotVisibleText)
{
    EXPECT_EQ(ScaleHtml(2.0f, "<p style=\"margin-top:12px\">Size 12</p>"), "<p style=\"margin-top:24px\">Size 12</p>");
    EXPECT_EQ(ScaleHtml(2.0f, "<span style=\" font-size:9pt;\">width: 12px</span>"),
              "<span style=\" font-size:18pt;\">width: 12px</span>");
    EXPECT_EQ(ScaleHtml(2.0f, QString()), QString());
}

TEST(StyleSheetScaling, HugeNumbersSaturate)
{
    // Far beyond any integer type; the result stops at the largest 32-bit int instead of wrapping.
    const QString digits(200, u'9');
    EXPECT_EQ(ScaleStyleSheet(2.0f, "A{width: " + digits + "px;}"), "A{width: 2147483647px;}");
}
