// Internal lines at an angle to a segment of the current shape: the three
// angle references, extension to the far edge, a typed length, a start at
// the picked point, preview against commit, undo and redo; and a point
// added at the pick.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/SewnPatterns.h"
#include "support/ShapeWorld.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::World;

// Builds internal lines from the bottom edge or a corner of a 100-unit square and compares their
// end points with positions worked out by hand. The fixture adds the square, makes it the current
// shape and picks its bottom edge; a test then fills in a parameter set and asks the editor for a
// preview or a committed line. The editor writes its results back into that set, so a new set is
// used where defaults matter. The last two tests use the same picking state to split an edge and
// to choose the current seam line.
void ExpectNear(const vec2& got, const vec2& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-2f);
    EXPECT_NEAR(got.y, want.y, 1e-2f);
}

using Parameters = PatternEditor::PerpendicularLineParameters;

class AngledLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The square's bottom edge runs from (0, 0) to (100, 0).
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
        // The tests count undo records from zero, so the one left by adding the square has to go
        // before they start.
        editor().ClearEditor();
        editor().SetCurrentShape(pattern);
        // Building a line needs both the current shape and a picked start on it; with either
        // missing the call returns false.
        pattern->SetPickedLine(pattern->GetLineList()[0]);
    }

    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        // The editor's current and picked shapes point at the square, so they are reset before
        // DeleteAll frees it.
        editor().SetCurrentShape(nullptr);
        editor().SetPickedShape(nullptr);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    // Belongs to the garment once SetUp has added it; TearDown frees it through DeleteAll.
    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(AngledLinesTest, EachAngleReferenceExtendsToTheFarEdge)
{
    struct Case {
        const char* name;
        // What the angle is measured from: 0 is the x axis, 1 the y axis and 2 the segment itself.
        // Other values are refused.
        int kind;
        float angle;
        // Share of the bottom edge at which the line starts: 0.25 of 100 gives the point (25, 0).
        float ratio;
        vec2 end;
        float length;
    };
    // At 45 degrees the line leaves (50, 0) and meets the right edge at (100, 50), having gone 50
    // across and 50 up, which makes its length the square root of 2 times 50, about 70.7.
    const std::vector<Case> cases = {
        {"x axis at 90", 0, 90.0f, 0.5f, vec2(50, 100), 100.0f},
        {"y axis at 0", 1, 0.0f, 0.25f, vec2(25, 100), 100.0f},
        {"segment at 90", 2, 90.0f, 0.5f, vec2(50, 100), 100.0f},
        {"segment at 45", 2, 45.0f, 0.5f, vec2(100, 50), std::sqrt(2.0f) * 50.0f},
        // A segment walked the other way round still sends the line inside.
        {"segment at -90", 2, -90.0f, 0.5f, vec2(50, 100), 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parameters parameters;
        parameters.angle = c.angle;
        parameters.positionRatio = c.ratio;
        // The last argument asks for a preview. The call fills in the length it found, the
        // segment's length and the distance of the start along it, so with a ratio of 0.25 the
        // distance comes back as 25.
        ASSERT_TRUE(editor().AddPerpendicularInternalLine(c.kind, parameters, false, true));
        EXPECT_TRUE(parameters.extend);
        EXPECT_NEAR(parameters.length, c.length, 1e-2f);
        EXPECT_NEAR(parameters.segmentLength, 100.0f, 1e-3f);
        EXPECT_NEAR(parameters.distance, c.ratio * 100.0f, 1e-3f);
        const std::vector<vec2>& preview = editor().GetPerpendicularPreviewPoints();
        ASSERT_EQ(preview.size(), 2u);
        ExpectNear(preview[0], vec2(c.ratio * 100.0f, 0));
        ExpectNear(preview[1], c.end);
        // A preview changes nothing.
        EXPECT_TRUE(pattern->listInnerShape.empty());
        EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    }
}

TEST_F(AngledLinesTest, ACommittedLineIsOneUndoStepAndResetsTheRememberedValues)
{
    Parameters& remembered = editor().GetPerpendicularLineParameters();
    // Moved off its default so that the reset to 90 after the commit can be seen. The line itself
    // is built from the separate set below, which keeps the default angle.
    remembered.angle = 30.0f;
    Parameters parameters;
    parameters.extend = false;
    parameters.length = 40.0f;
    parameters.positionRatio = 0.2f;
    ASSERT_TRUE(editor().AddPerpendicularInternalLine(0, parameters, false, false));

    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* line = pattern->listInnerShape[0];
    EXPECT_FALSE(line->GetLineList().IsClosed());
    ASSERT_EQ(line->GetPointList().size(), 2u);
    // The start is 0.2 of 100 along the bottom edge, and the default 90 degrees from the x axis
    // sends the line straight up by the typed 40.
    ExpectNear(World(*line, line->GetPointList()[0]), vec2(20, 0));
    ExpectNear(World(*line, line->GetPointList()[1]), vec2(20, 40));
    EXPECT_FLOAT_EQ(remembered.angle, 90.0f);
    EXPECT_TRUE(remembered.extend);
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);

    editor().Undo();
    EXPECT_TRUE(pattern->listInnerShape.empty());
    editor().Redo();
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    ExpectNear(World(*pattern->listInnerShape[0], pattern->listInnerShape[0]->GetPointList()[1]), vec2(20, 40));
}

TEST_F(AngledLinesTest, APickedPointStartsTheLineAndTheOppositeSegmentTurnsIt)
{
    // The corner (100, 0) starts the right edge and ends the bottom edge.
    pattern->SetPickedLine(nullptr);
    // With a point picked, the line starts there and the position ratio plays no part.
    pattern->SetPickedPoint(pattern->GetPointList()[1]);
    Parameters parameters;
    parameters.extend = false;
    parameters.length = 10.0f;
    ASSERT_TRUE(editor().AddPerpendicularInternalLine(2, parameters, false, true));
    ExpectNear(editor().GetPerpendicularPreviewPoints()[0], vec2(100, 0));
    // The reference is the right edge, which runs upwards from the corner; a left turn of 90
    // degrees points to the left, so 10 units end at (90, 0).
    ExpectNear(editor().GetPerpendicularPreviewPoints()[1], vec2(90, 0));

    parameters.oppositeSegment = true;
    ASSERT_TRUE(editor().AddPerpendicularInternalLine(2, parameters, false, true));
    // Now the bottom edge is the reference. It runs to the right, so the same left turn points up
    // and the end is (100, 10).
    ExpectNear(editor().GetPerpendicularPreviewPoints()[1], vec2(100, 10));
}

TEST_F(AngledLinesTest, ARayThatMeetsNoEdgeSwitchesExtendOff)
{
    Parameters parameters;
    // Measured from the x axis, -90 points down and out of the square, and it is not turned
    // inwards as it is when measured from the segment. With no edge to reach, the call still
    // succeeds but uses the given length of 12.
    parameters.angle = -90.0f;
    parameters.length = 12.0f;
    ASSERT_TRUE(editor().AddPerpendicularInternalLine(0, parameters, false, true));
    EXPECT_FALSE(parameters.extend);
    EXPECT_FLOAT_EQ(parameters.length, 12.0f);
}

TEST_F(AngledLinesTest, NothingIsBuiltWithoutASegmentOrALength)
{
    Parameters parameters;
    parameters.extend = false;
    parameters.length = 0.0f;
    EXPECT_FALSE(editor().AddPerpendicularInternalLine(0, parameters, false, false));
    // NaN makes every ordered comparison false, so a check such as length <= 0 would let it pass.
    parameters.length = NAN;
    EXPECT_FALSE(editor().AddPerpendicularInternalLine(0, parameters, false, false));
    // A valid length again, so that the next refusal can come from the unknown kind alone.
    parameters.length = 10.0f;
    EXPECT_FALSE(editor().AddPerpendicularInternalLine(7, parameters, false, false));
    pattern->SetPickedLine(nullptr);
    EXPECT_FALSE(editor().AddPerpendicularInternalLine(0, parameters, false, false));
    editor().SetCurrentShape(nullptr);
    EXPECT_FALSE(editor().AddPerpendicularInternalLine(0, parameters, false, false));
    // The calls above asked for commits, not previews, so a line built by mistake would show up
    // here or in the undo count.
    EXPECT_TRUE(pattern->listInnerShape.empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
}

TEST_F(AngledLinesTest, APointIsAddedAtThePickAsOneUndoStep)
{
    editor().SetPickedShape(pattern);
    // 0.3 along the bottom edge is (30, 0). The new point goes in after the corner (0, 0), at
    // index 1, and the count rises from 4 to 5.
    pattern->SetPickedLineParam(0.3f);
    ASSERT_TRUE(editor().AddPointAtPick());
    ASSERT_EQ(pattern->GetPointList().size(), 5u);
    ExpectNear(World(*pattern, pattern->GetPointList()[1]), vec2(30, 0));
    editor().Undo();
    EXPECT_EQ(pattern->GetPointList().size(), 4u);

    // At an end of the line there is nothing to split.
    pattern->SetPickedLine(pattern->GetLineList()[0]);
    pattern->SetPickedLineParam(1.0f);
    EXPECT_FALSE(editor().AddPointAtPick());
    editor().SetPickedShape(nullptr);
    EXPECT_FALSE(editor().AddPointAtPick());
}

TEST_F(AngledLinesTest, TheCurrentThickLineIsTheSetOneElseThePickedSeamSide)
{
    EXPECT_EQ(editor().GetCurrentParametricLine(), nullptr);
    auto other = QuilvanixTest::MakeEdgePattern({0, 100});
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    SeamLinePairGroupList groups(false);
    groups.push_back(group.get());
    // The pick at (25, 2) lies 2 units above the bottom edge.
    ASSERT_TRUE(editor().PickSeamPair(groups, pattern, vec2(25, 2), 6.0f, vec2(0, 0), false));
    ParametricLine* seam = &editor().GetPickedSeamPair()->GetSide(editor().GetPickedSeamSide());
    EXPECT_EQ(editor().GetCurrentParametricLine(), seam);

    ParametricLine set;
    // The seam side is still picked here, so this shows that a line set explicitly takes
    // precedence.
    editor().SetCurrentParametricLine(&set);
    EXPECT_EQ(editor().GetCurrentParametricLine(), &set);
    // The set line is a local object, so the editor must let go of it before the test ends.
    editor().SetCurrentParametricLine(nullptr);
    // The centre is 50 units from each edge, so nothing is hit. A failed pick also drops the
    // earlier pair, which leaves no current line and no pointer into the group that is freed when
    // the test ends.
    EXPECT_FALSE(editor().PickSeamPair(groups, pattern, vec2(50, 50), 6.0f, vec2(0, 0), false));
    EXPECT_EQ(editor().GetCurrentParametricLine(), nullptr);
}
