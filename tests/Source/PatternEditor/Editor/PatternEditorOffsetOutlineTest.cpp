// Offset Pattern Outline: selected outline lines pushed outwards as one undo
// step, the refusals leaving the garment and the remembered values as they
// were.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/SewnPatterns.h"
#include "support/ShapeWorld.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::ExpectOutline;

using Settings = PatternEditor::OutlineOffsetSettings;

// A closed pattern through the corners, anticlockwise.
std::unique_ptr<Pattern> MakePolygonPattern(const std::vector<vec2>& corners)
{
    // New patterns take the current fabric, so there has to be one before the pattern is made.
    QuilvanixTest::AddTestFabric();
    auto pattern = std::make_unique<Pattern>();
    std::vector<Point*> points;
    for (const vec2& corner : corners)
        points.push_back(pattern->AppendOutlinePoint(new Point(corner, false)));
    // Line i starts at corner i, and the last line leads back to corner 0. The selected indices in
    // the tests below rely on this.
    for (size_t i = 0; i < points.size(); ++i)
        pattern->AppendOutlineLine(new Line(points[i], points[(i + 1) % points.size()], false, ElementOrigin()));
    // The outline was put together piece by piece, so indices, lines and bounds are brought up to
    // date before the pattern is used.
    pattern->GetPointList().UpdatePointIndices();
    pattern->RefreshLines();
    pattern->RefreshBounds(true, false);
    return pattern;
}

// Corner kind 0 mitres the corner, 1 squares it off and 2 leaves it unfilled.
Settings Offset(float distance, int count, int cornerKind = 0, bool extend = false, bool internal = false)
{
    Settings settings;
    settings.distance = distance;
    settings.count = count;
    settings.cornerKind = cornerKind;
    settings.extendSideSegments = extend;
    settings.createInternalLine = internal;
    return settings;
}

const std::vector<vec2> kSquare = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

class OffsetOutlineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The selection is cleared first, while the selected lines still exist.
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // Also makes the new pattern the one that Outline() reads. The selection is cleared after
    // adding, so that just the given lines are selected; an empty list selects none.
    Pattern* AddPattern(const std::vector<vec2>& corners, const std::vector<int>& selected)
    {
        pattern = MakePolygonPattern(corners).release();
        editor().AddPattern(pattern, false, nullptr);
        Library::GetInstance()->ClearSelection();
        for (int index : selected)
            pattern->GetLineList()[index]->Select();
        return pattern;
    }

    std::vector<vec2> Outline() const { return QuilvanixTest::OutlineStarts(*pattern); }

    // Offsets with a preview first, as the dialog does.
    void Run(const Settings& settings)
    {
        // The result of the preview goes on to the commit, which does nothing after a failed one.
        const bool previewed = editor().PreviewOutlineOffset(settings);
        editor().OffsetPatternOutline(settings, previewed);
    }

    QuilvanixTest::LibraryPatternEditor garment;
    // Does not own the pattern, which was released to the editor; it must not be used once the
    // editor's items are deleted.
    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(OffsetOutlineTest, TheEdgeGrowsByEveryStepAsOneUndoStepAndTheValuesAreRemembered)
{
    AddPattern(kSquare, {0});
    const int64_t steps = editor().GetUndoRecordCount();

    Run(Offset(5.0f, 2, 0, false, true));
    // Two steps of 5 take the bottom to y = -10. Its old ends (0, 0) and (100, 0) stay in the
    // outline as the feet of the two side segments.
    const std::vector<vec2> grown = {vec2(0, 0),   vec2(0, -10),   vec2(100, -10),
                                     vec2(100, 0), vec2(100, 100), vec2(0, 100)};
    ExpectOutline(Outline(), grown);
    // The old edge and the step between stay as internal lines.
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // Records are counted from 0, so the index steps is the record just added.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Offset Pattern Outline"));
    EXPECT_EQ(editor().GetOutlineOffsetSettings().count, 2);
    EXPECT_TRUE(editor().GetOutlineOffsetSettings().createInternalLine);

    editor().Undo();
    ExpectOutline(Outline(), kSquare);
    // The internal lines belong to the same step and go with the outline.
    EXPECT_TRUE(pattern->listInnerShape.empty());
    editor().Redo();
    ExpectOutline(Outline(), grown);
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
}

TEST_F(OffsetOutlineTest, CornersAndSideSegmentsFollowTheirOptions)
{
    struct Case {
        const char* name;
        std::vector<vec2> corners;
        std::vector<int> selected;
        Settings settings;
        std::vector<vec2> expected;
    };
    // Its sides lean inwards by 20 over a height of 50. Carried on for 10 more they lean by
    // another 4, so the extended top runs from x = 76 to x = 24 at y = 60, where plain side
    // segments keep 80 and 20.
    const std::vector<vec2> trapezoid = {vec2(0, 0), vec2(100, 0), vec2(80, 50), vec2(20, 50)};
    // In the right angled case the bottom, moved to y = -10, runs on by the distance to (110,
    // -10). The slanted side moves by (9.285, 3.714), so its start (100, 0) comes to (109.285,
    // 3.714), and running back by 10 along its own direction gives (112.9987, -5.5709). A mitre
    // would have joined the two in one point, and an unfilled corner keeps the old point between
    // two separate offsets.
    const Case cases[] = {
        {"whole loop: every point moves, no side segments",
         kSquare,
         {0, 1, 2, 3},
         Offset(5.0f, 1),
         {vec2(-5, -5), vec2(105, -5), vec2(105, 105), vec2(-5, 105)}},
        {"mitred corner between two lines",
         kSquare,
         {0, 1},
         Offset(5.0f, 1),
         {vec2(0, 0), vec2(0, -5), vec2(105, -5), vec2(105, 100), vec2(100, 100), vec2(0, 100)}},
        {"right angled corner squares the corner off",
         trapezoid,
         {0, 1},
         Offset(10.0f, 1, 1),
         {vec2(0, 0), vec2(0, -10), vec2(110, -10), vec2(112.9987f, -5.5709f), vec2(89.2848f, 53.7139f), vec2(80, 50),
          vec2(20, 50)}},
        {"unfilled corner offsets each line on its own",
         kSquare,
         {0, 1},
         Offset(5.0f, 1, 2),
         {vec2(0, 0), vec2(0, -5), vec2(100, -5), vec2(100, 0), vec2(105, 0), vec2(105, 100), vec2(100, 100),
          vec2(0, 100)}},
        {"extended side segments carry the neighbours on",
         trapezoid,
         {2},
         Offset(10.0f, 1, 0, true),
         {vec2(0, 0), vec2(100, 0), vec2(80, 50), vec2(76, 60), vec2(24, 60), vec2(20, 50)}},
        {"plain side segments go straight out",
         trapezoid,
         {2},
         Offset(10.0f, 1),
         {vec2(0, 0), vec2(100, 0), vec2(80, 50), vec2(80, 60), vec2(20, 60), vec2(20, 50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPattern(c.corners, c.selected);
        Run(c.settings);
        ExpectOutline(Outline(), c.expected);
        EXPECT_TRUE(pattern->IsOutlineValid(false, true));
        // Empties the garment, since the next case adds its own pattern to the same editor.
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(OffsetOutlineTest, RefusalsLeaveTheGarmentAndTheRememberedValuesAlone)
{
    // A notch whose right side, pushed far, would cross the outline.
    const std::vector<vec2> notched = {vec2(0, 0),   vec2(100, 0),  vec2(100, 100), vec2(60, 100),
                                       vec2(50, 50), vec2(40, 100), vec2(0, 100)};
    struct Case {
        const char* name;
        std::vector<vec2> corners;
        std::vector<int> selected;
        Settings settings;
        // True marks settings that are good in themselves. That case is committed as if its
        // preview had failed, so the flag alone has to stop it.
        bool previewSucceeded;
    };
    // The notch is 20 wide at its top, so moving its right side by 30 takes it past the left side.
    // The distance 0.549 is just under the limit of 0.55.
    const Case cases[] = {
        {"distance below the smallest", kSquare, {0}, Offset(0.549f, 1), false},
        {"no step", kSquare, {0}, Offset(5.0f, 0), false},
        {"nothing selected", kSquare, {}, Offset(5.0f, 1), false},
        {"outline would cross itself", notched, {3}, Offset(30.0f, 1), false},
        {"accepted after a failed preview", kSquare, {0}, Offset(5.0f, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPattern(c.corners, c.selected);
        const std::vector<vec2> outline = Outline();
        const int64_t steps = editor().GetUndoRecordCount();
        // A copy, not a reference, as otherwise the comparison below would hold the settings
        // against themselves.
        const Settings remembered = editor().GetOutlineOffsetSettings();
        if (c.previewSucceeded) {
            editor().OffsetPatternOutline(c.settings, false);
        } else {
            EXPECT_FALSE(editor().PreviewOutlineOffset(c.settings));
            // Even a commit that skips the preview is refused.
            editor().OffsetPatternOutline(c.settings, true);
        }
        ExpectOutline(Outline(), outline);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        // The editor remembers the values of an accepted offset only; a refused one must not
        // replace them.
        EXPECT_EQ(editor().GetOutlineOffsetSettings().distance, remembered.distance);
        EXPECT_EQ(editor().GetOutlineOffsetSettings().count, remembered.count);
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(OffsetOutlineTest, TheSmallestDistanceIsAccepted)
{
    AddPattern(kSquare, {0});
    // Pins the limit from both sides: 0.55 passes and 0.549 does not, with the same line selected.
    EXPECT_TRUE(editor().PreviewOutlineOffset(Offset(0.55f, 1)));
    EXPECT_FALSE(editor().PreviewOutlineOffset(Offset(0.549f, 1)));
}

TEST_F(OffsetOutlineTest, AMovedPatternIsOffsetWhereItLies)
{
    AddPattern(kSquare, {0});
    mat3 moved = Mat3Identity();
    // Elements 6 and 7 hold the translation, so the pattern is moved by (300, 50).
    moved[6] = 300.0f;
    moved[7] = 50.0f;
    pattern->SetLocalMatrix(moved);
    Run(Offset(5.0f, 1));
    // The outline is read in the pattern's own coordinates. The result is therefore the same as
    // for an unmoved square, and the 300 and 50 must not show up in it.
    ExpectOutline(Outline(), {vec2(0, 0), vec2(0, -5), vec2(100, -5), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
}

// A seam on a line that would leave the outline would be left naming it;
// a whole loop keeps its lines and may be offset.
TEST_F(OffsetOutlineTest, ASewnLineIsOffsetOnlyAsPartOfAWholeLoop)
{
    AddPattern(kSquare, {});
    // Added directly and not through the fixture, so that Outline() goes on reading the first
    // pattern.
    Pattern* other = MakePolygonPattern(kSquare).release();
    editor().AddPattern(other, false, nullptr);
    SeamLinePairGroupList groups(false);
    groups.push_back(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    editor().ClearEditor();
    Library::GetInstance()->ClearSelection();
    pattern->GetLineList()[0]->Select();
    // Both counts are taken after the seam is added, which may not be mistaken for a result of the
    // offset.
    const int64_t steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    Run(Offset(5.0f, 1));
    ExpectOutline(Outline(), kSquare);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    // Run calls both the preview and the commit, but the refusal must be reported just once.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("The Pattern outline cannot be Offset. Outlines are intersecting."));

    // Adds the other three sides to the one already selected, which makes the whole loop.
    for (Line* line : pattern->GetLineList())
        line->Select();
    Run(Offset(5.0f, 1));
    // With the whole loop selected the four corners move out by 5 both ways, and no side segments
    // are added.
    ExpectOutline(Outline(), {vec2(-5, -5), vec2(105, -5), vec2(105, 105), vec2(-5, 105)});
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // The seam is still there after the offset.
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
}
