/*
 * Puts patterns with one known defect, or none, through the outline check and compares both the
 * verdict and the message shown. A table supplies an outline, a function that adds inner shapes or
 * prints, and the expected text; one test runs its rows, while separate tests cover the short-line
 * report, a pattern with no lines, and linked patterns. Shown messages collect in the shared
 * Messages() recorder, so the table test resets it before counting. The fixture puts a fabric into
 * the shared Library before a test builds its patterns.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Messages;
using QuilvanixTest::Rect;

namespace {

// The print is registered three times: in the current list, in the owned list and as a child of
// the pattern. The owned list is switched to owning its items, so the raw pointer in the current
// list must not be deleted separately.
void AddPrint(Pattern& pattern, const std::vector<vec2>& corners)
{
    auto* print = new PrintTexture();
    print->BuildPolygon(corners, &pattern, true, false, false);
    pattern.listPrintTexture.push_back(print);
    pattern.listPrintTextureOwned.push_back(print);
    pattern.listPrintTextureOwned.SetOwnsItems(true);
    pattern.AddChild(print);
}

// These texts are compared character by character with what the check shows, so a change of
// wording there has to be made here too.
const char* const kShortLine = "Points are too close together. Please move or delete a point.";
const char* const kCloseLines =
    "Lines or points are too close together. Please move the points further away from each other.";
const char* const kHolesOverlap = "Holes cannot overlap.";
const char* const kHoleOutside = "Holes must be placed within a Pattern.";
const char* const kPrintOutside = "Please click within a Pattern.";
const char* const kCrossing = "Pattern outlines and/or holes are intersecting.";

// One row of the table. The message doubles as the expected verdict: empty means valid, anything
// else means invalid with exactly that text.
struct OutlineCase {
    const char* name;
    std::vector<vec2> outline;
    // Called for every row without a test for emptiness, so a row that adds nothing must still
    // pass a callable; an empty std::function would throw.
    std::function<void(Pattern&)> add;
    // Empty: the pattern passes.
    std::string message;
};

// A valid 200 by 100 panel. Rows that start from it owe their failure to what the add function
// puts in.
const std::vector<vec2> kPanel = Rect(0, 0, 200, 100);

// The near misses use a gap of 0.05. In the short outline line row, (100, 100) to (100.05, 100) is
// 0.05 long, and the next line runs back over it; the short-line message is still the one
// expected.
std::vector<OutlineCase> Cases()
{
    auto none = [](Pattern&) {};
    return {
        {"clean panel", kPanel, none, ""},
        {"short outline line",
         {vec2(0, 0), vec2(200, 0), vec2(200, 100), vec2(100, 100), vec2(100.05f, 100), vec2(0, 100)},
         none,
         kShortLine},
        {"short hole line", kPanel,
         [](Pattern& p) {
             // The line from (100, 60) to (99.95, 60) is 0.05 long, so a hole's own lines are
             // measured as well as the outline's.
             AddInner(p, {vec2(60, 30), vec2(100, 30), vec2(100, 60), vec2(99.95f, 60), vec2(60, 60)}, true);
         },
         kShortLine},
        {"outline point near another line",
         {vec2(0, 0), vec2(200, 0), vec2(200, 100), vec2(100, 0.05f), vec2(0, 100)},
         none,
         kCloseLines},
        {"hole touching the outline", kPanel, [](Pattern& p) { AddInner(p, Rect(60, 0.05f, 100, 40), true); },
         kCloseLines},
        {"internal shape folding back", kPanel,
         [](Pattern& p) {
             // The third point lies 0.05 above the shape's first line at y = 10. The shape is no
             // hole, yet the distance rule still applies to it.
             AddInner(p, {vec2(10, 10), vec2(50, 10), vec2(30, 10.05f), vec2(30, 40)}, false);
         },
         kCloseLines},
        {"holes crossing", kPanel,
         [](Pattern& p) {
             // The two squares share the area from 40 to 60 in both directions, so their edges
             // cross.
             AddInner(p, Rect(20, 20, 60, 60), true);
             AddInner(p, Rect(40, 40, 80, 80), true);
         },
         kHolesOverlap},
        {"hole inside a hole", kPanel,
         [](Pattern& p) {
             // No edges cross here: the second square lies wholly within the first, and that
             // containment must count as overlap too.
             AddInner(p, Rect(20, 20, 80, 80), true);
             AddInner(p, Rect(30, 30, 50, 50), true);
         },
         kHolesOverlap},
        {"internal shapes may overlap", kPanel,
         [](Pattern& p) {
             // The same rectangles as in the crossing row, added with false instead of true: the
             // overlap rule concerns holes, not internal shapes.
             AddInner(p, Rect(20, 20, 60, 60), false);
             AddInner(p, Rect(40, 40, 80, 80), false);
         },
         ""},
        {"hole beside the pattern", kPanel, [](Pattern& p) { AddInner(p, Rect(300, 20, 340, 60), true); },
         kHoleOutside},
        {"internal shape beside the pattern", kPanel, [](Pattern& p) { AddInner(p, Rect(300, 20, 340, 60), false); },
         ""},
        {"print beside the pattern", kPanel, [](Pattern& p) { AddPrint(p, Rect(300, 20, 340, 60)); }, kPrintOutside},
        {"print half on the pattern", kPanel, [](Pattern& p) { AddPrint(p, Rect(180, 20, 240, 60)); }, ""},
        {"print covering the pattern", kPanel, [](Pattern& p) { AddPrint(p, Rect(-10, -10, 210, 110)); }, ""},
        {"hole crossing the outline", kPanel, [](Pattern& p) { AddInner(p, Rect(180, 40, 220, 60), true); }, kCrossing},
        {"crossing outline", {vec2(0, 0), vec2(100, 100), vec2(100, 0), vec2(0, 100)}, none, kCrossing},
    };
}

class PatternOutlineCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

// Each failure shows its own message once; the same verdict without
// messages shows nothing.
TEST_F(PatternOutlineCheckTest, FailuresShowTheirMessage)
{
    for (const OutlineCase& c : Cases()) {
        // Names the row in a failure, since the assertions below are shared by the whole table.
        SCOPED_TRACE(c.name);
        Pattern pattern(c.outline);
        c.add(pattern);
        // Reset after the pattern is built, so that the count covers the check alone.
        Messages().Reset();
        EXPECT_EQ(pattern.IsOutlineValid(true, true), c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(Messages().Count(), 0);
        } else {
            // An assertion rather than an expectation, because Last() below needs a message to
            // have been recorded.
            ASSERT_EQ(Messages().Count(), 1);
            EXPECT_EQ(Messages().Last().text.toStdString(), c.message);
        }
        // The second pass runs on the same pattern, so the verdict must depend neither on the
        // message switch nor on a check having run before.
        Messages().Reset();
        EXPECT_EQ(pattern.IsOutlineValid(false, true), c.message.empty());
        EXPECT_EQ(Messages().Count(), 0);
    }
}

TEST_F(PatternOutlineCheckTest, ShortLineReportNamesPatternAndPoints)
{
    // Points are numbered from 0: (100, 100) is point 3 and (100.05, 100) is point 4, as the
    // expected text names them.
    Pattern pattern({vec2(0, 0), vec2(200, 0), vec2(200, 100), vec2(100, 100), vec2(100.05f, 100), vec2(0, 100)});
    // The report prints this index unchanged, without adding 1.
    pattern.uiSelfIndex = 3;
    // The sense is opposite to IsOutlineValid: true means a defect was found.
    EXPECT_TRUE(pattern.HasTooShortLine(false));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(pattern.HasTooShortLine(true));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Two continuous points are crossed. Please remove a point."
                                                     "(Pattern: 3, Points: 3 and 4)"));
}

// A damaged file can bring a pattern without outline lines: invalid,
// quietly, never an assertion.
TEST_F(PatternOutlineCheckTest, APatternWithoutOutlineLinesIsInvalid)
{
    Pattern pattern;
    ASSERT_TRUE(pattern.GetLineList().empty());
    EXPECT_FALSE(pattern.IsOutlineValid(true, true));
    EXPECT_EQ(Messages().Count(), 0);
}

// An invalid instance fails the pattern; the symmetric twin counts only
// when asked for.
TEST_F(PatternOutlineCheckTest, InstancesAlwaysAndTwinOnRequest)
{
    const std::vector<vec2> shortOutline = {vec2(0, 0),     vec2(200, 0),       vec2(200, 100),
                                            vec2(100, 100), vec2(100.05f, 100), vec2(0, 100)};
    {
        Pattern pattern(kPanel);
        Pattern instance(shortOutline);
        // The panel is valid by itself, so its failure below can come only from the linked
        // instance, even with the twin left out by the second argument.
        pattern.LinkWith(&instance);
        EXPECT_FALSE(pattern.IsOutlineValid(false, false));
        EXPECT_FALSE(instance.IsOutlineValid(false, false));
    }
    {
        Pattern pattern(kPanel);
        Pattern twin(shortOutline);
        pattern.SetPartner(&twin);
        // The second argument brings in the twin: without it the twin's short line is ignored and
        // nothing is shown.
        EXPECT_TRUE(pattern.IsOutlineValid(true, false));
        EXPECT_EQ(Messages().Count(), 0);
        EXPECT_FALSE(pattern.IsOutlineValid(true, true));
        // One message in all, and it is the twin's defect that is reported under the pattern's
        // check.
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text.toStdString(), kShortLine);
    }
}

} // namespace
