// The pattern editor's lookups: elements by ID, the current items that are
// still in the garment, record levels, display flags and the selection test
// of the clone-as-pattern command, the seam group and pair under the tools,
// the length tools' line path and the test swatches' elongation.
#include <memory>

#include <gtest/gtest.h>

#include "Source/PatternEditor/EdgePatternGarment.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2DFixtures.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

using namespace Quilvane;
using QuilvanixTest::FakePattern;

namespace {

// An undo record that reports whatever level the test gives it, so that the editor's level lookup
// has a known number to return.
class LevelRecord : public UnReFunction {
public:
    LevelRecord(Editor2D* editor, int level) : UnReFunction(editor, 0, QString()), level(level) {}
    int GetUpdateLevel() const override { return level; }

private:
    int level;
};

// An editor holding one pattern with one internal shape.
struct EditorWithPattern {
    // The pattern goes into the editor twice, once in the pattern list and once among its
    // children. The two are separate: a test can empty the list alone and see which lookups depend
    // on it.
    EditorWithPattern()
    {
        pattern.inner.push_back(inner.get());
        editor.GetPatterns().push_back(&pattern);
        editor.AddChild(&pattern);
    }
    // Members are destroyed in reverse order, so the inner shape and the pattern go before the
    // editor. Both ties are cut here first, or the editor would be left holding pointers to them.
    // The pattern is a plain member, so the list must let go of it without deleting it.
    ~EditorWithPattern()
    {
        editor.GetPatterns().Clear(false);
        pattern.DetachFromParent();
    }
    PatternEditor editor;
    FakePattern pattern;
    std::unique_ptr<Shape2D> inner = QuilvanixTest::MakePolygon(QuilvanixTest::Square(0, 0, 10));
};

} // namespace

TEST(PatternEditorLookups, FindByIDFindsTheEditorItsSeamGroupsAndItsChildren)
{
    EditorWithPattern garment;
    PatternEditor& editor = garment.editor;
    auto* group = new SeamLinePairGroup;
    editor.GetSeamLinePairGroups().push_back(group);
    // The cast names the path to Element through Transformer2D, and the lookup has to return that
    // same address.
    EXPECT_EQ(editor.FindByID(editor.GetID()), static_cast<Element*>(static_cast<Transformer2D*>(&editor)));
    EXPECT_EQ(editor.FindByID(group->GetID()), group);
    EXPECT_EQ(editor.FindByID(garment.pattern.GetID()), &garment.pattern);
    EXPECT_EQ(editor.FindByID(0xFFFFFFF0u), nullptr);
    // The test frees the group itself, so the list has to drop its pointer before the delete.
    editor.GetSeamLinePairGroups().clear();
    delete group;
}

TEST(PatternEditorLookups, TheCurrentPatternIsNullOnceItLeftTheGarment)
{
    EditorWithPattern garment;
    PatternEditor& editor = garment.editor;
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), nullptr);
    editor.SetCurrentShape(&garment.pattern);
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), &garment.pattern);
    EXPECT_EQ(editor.GetCurrentInternalShapeIfValid(), nullptr);
    // An internal shape as the current shape answers both lookups: the pattern that holds it and
    // the shape itself. With the pattern current, the internal lookup gave null.
    editor.SetCurrentShape(garment.inner.get());
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), &garment.pattern);
    EXPECT_EQ(editor.GetCurrentInternalShapeIfValid(), garment.inner.get());
    // Only the list is emptied; the current shape stays set. Both lookups must therefore turn null
    // because the pattern is no longer listed.
    editor.GetPatterns().Clear(false);
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), nullptr);
    EXPECT_EQ(editor.GetCurrentInternalShapeIfValid(), nullptr);
}

TEST(PatternEditorLookups, TheRecordLevelTakesThePendingLevelOnlyWithTheFlag)
{
    PatternEditor editor;
    // This becomes record 0, with level 4.
    editor.PushUndo(new LevelRecord(&editor, 4));
    editor.SetPendingUpdateLevel(5);
    struct Case {
        bool withPending;
        int index;
        int level;
    };
    // Without the flag, index 0 gives the record's 4, and the indices -1 and 7, which name no
    // record, give 0. With the flag the pending 5 wins over both the missing record's 0 and the 4.
    for (const Case& c :
         {Case{false, 0, 4}, Case{false, -1, 0}, Case{false, 7, 0}, Case{true, -1, 5}, Case{true, 0, 5}}) {
        EXPECT_EQ(editor.GetUndoRecordLevel(c.withPending, c.index), c.level) << c.withPending << " " << c.index;
    }
    // A pending level below the record's does not lower it: with 3 pending against 4 the answer
    // stays 4, so the larger of the two counts.
    editor.SetPendingUpdateLevel(3);
    EXPECT_EQ(editor.GetUndoRecordLevel(true, 0), 4);
}

TEST(PatternEditorLookups, TheDisplayFlagsStartWithAnnotationsAndOuterAllowancesShown)
{
    PatternEditor editor;
    EXPECT_TRUE(editor.IsAnnotationShown());
    EXPECT_TRUE(editor.IsOuterSeamAllowanceShown());
    EXPECT_FALSE(editor.IsGradingViewOn());
    EXPECT_FALSE(editor.IsMeasureFeedbackOn());
    EXPECT_TRUE(editor.GetViewSwitch(PatternEditor::kShowDummyShapes));
    EXPECT_TRUE(editor.GetViewSwitch(PatternEditor::kFrameDrawn));
    EXPECT_EQ(editor.GetPleatsSize(), 2);
    // A new editor stores the text NULL here, so a check for an empty string would not recognise
    // the unset avatar.
    EXPECT_EQ(editor.GetStoredAvatarId(), QStringLiteral("NULL"));
    EXPECT_EQ(editor.GetStoredPelvisId(), -1);
}

TEST(PatternEditorLookups, CloneAsPatternNeedsASelectedClosedInternalShapeAndNoSelectedPattern)
{
    EditorWithPattern garment;
    PatternEditor& editor = garment.editor;
    auto open = QuilvanixTest::MakePolygon({vec2(20, 0), vec2(30, 0), vec2(30, 10)}, false);
    garment.pattern.inner.push_back(open.get());
    open->Select();
    EXPECT_FALSE(editor.HasSelectedClosedInternalShapeOnly());
    // The open shape is still selected, so a closed one beside it is enough and the open one does
    // not stand in the way.
    garment.inner->Select();
    EXPECT_TRUE(editor.HasSelectedClosedInternalShapeOnly());
    // The pattern gets an outline of its own before it is selected. The closed internal shape
    // stays selected, so the answer turns false because of the pattern alone.
    garment.pattern.BuildPolygon(QuilvanixTest::Square(0, 0, 100), nullptr, true, false, false);
    garment.pattern.Select();
    EXPECT_FALSE(editor.HasSelectedClosedInternalShapeOnly());
}

namespace {

using QuilvanixTest::SewLines;

class SeamAndPathLookupsTest : public QuilvanixTest::EdgePatternGarment {};

} // namespace

TEST_F(SeamAndPathLookupsTest, TheEditedGroupIsForgottenOnceALineLeavesTheGarment)
{
    Pattern* a = AddPattern({0, 100});
    Pattern* b = AddPattern({0, 100});
    SeamLinePairGroup* group = AddGroup(SewLines(*a, 1, *b, 1));
    // The group is valid as long as it is in the garment and the patterns of both its sides are
    // listed.
    editor().SetEditedSeamGroup(group);
    EXPECT_EQ(editor().GetCurrentSeamGroupIfValid(), group);

    // Pattern a goes back alone, so the group keeps one side in the garment and loses the other.
    editor().GetPatterns().Clear(false);
    editor().GetPatterns().push_back(a);
    EXPECT_EQ(editor().GetCurrentSeamGroupIfValid(), nullptr);
    // The lookup does more than answer null: it also resets the stored group. A later call cannot
    // bring it back, even once b is listed again.
    EXPECT_EQ(editor().GetEditedSeamGroup(), nullptr);

    // A group that left the garment goes the same way.
    editor().GetPatterns().push_back(b);
    // The failed lookup above cleared the edited group, so it has to be set again.
    editor().SetEditedSeamGroup(group);
    editor().GetSeamLinePairGroups().Base::clear();
    EXPECT_EQ(editor().GetCurrentSeamGroupIfValid(), nullptr);
}

TEST_F(SeamAndPathLookupsTest, TheSeamPairIsFoundAtAnEndOfItsSideOnTheCurrentShape)
{
    Pattern* a = AddPattern({0, 100});
    Pattern* b = AddPattern({0, 100});
    SeamLinePairGroup* group = AddGroup(SewLines(*a, 1, *b, 1));
    // Starts at a value that is neither a found index nor the -1 of a miss, which shows that a
    // failed lookup writes the index too.
    int index = 7;
    EXPECT_EQ(editor().FindSeamPairAtCurrentShape(vec2(0, 0), index), nullptr);
    EXPECT_EQ(index, -1);

    editor().SetCurrentShape(a);
    // The point lies 0.3 beside the corner (100, 0), so an end is matched within a tolerance and
    // not exactly.
    EXPECT_EQ(editor().FindSeamPairAtCurrentShape(vec2(100.3f, 0), index), group);
    EXPECT_EQ(index, 0);
    // The middle of the 100 by 50 pattern is far from both ends of the seam side, and the index
    // found before is reset to -1.
    EXPECT_EQ(editor().FindSeamPairAtCurrentShape(vec2(50, 25), index), nullptr);
    EXPECT_EQ(index, -1);
    // The far side lies on b, not on the current shape.
    editor().SetCurrentShape(AddPattern({0, 100}));
    EXPECT_EQ(editor().FindSeamPairAtCurrentShape(vec2(0, 0), index), nullptr);
}

TEST_F(SeamAndPathLookupsTest, DegenerateLinesCountOnListedPatternsOnly)
{
    Pattern* sound = AddPattern({0, 100});
    // The extra position splits the bottom line into one of 0.05 and one of 99.95; the short one
    // counts as degenerate.
    Pattern* degenerate = AddPattern({0, 0.05f, 100});
    // The degenerate pattern is already in the garment here, but only the patterns passed in are
    // looked at.
    EXPECT_FALSE(editor().AnyPatternHasDegenerateLine({sound}));
    EXPECT_TRUE(editor().AnyPatternHasDegenerateLine({sound, degenerate}));
    EXPECT_FALSE(editor().AnyPatternHasDegenerateLine({}));
}

// Path: the bottom line (100 mm) then the right side (50 mm).
TEST_F(SeamAndPathLookupsTest, AFractionOfTheLinePathFallsOnItsLine)
{
    Pattern* a = AddPattern({0, 100});
    Line* line = nullptr;
    float parameter = -1.0f;
    float total = -1.0f;
    // No line path has been set yet, so there is nothing to locate on, even with a valid pattern.
    EXPECT_FALSE(editor().LocateFractionOnLinePath(a, 0.5f, line, parameter, total));
    editor().SetLinePath({a->GetLineList()[0], a->GetLineList()[1]});
    EXPECT_FALSE(editor().LocateFractionOnLinePath(nullptr, 0.5f, line, parameter, total));

    struct Case {
        float fraction;
        int line;
        float parameter;
    };
    // Of 150 mm in all, 0.5 is 75 mm, which is 0.75 of the first line. 0.8 is 120 mm, 20 mm into
    // the second line, so 20 / 50 = 0.4. At 1.0 the call still succeeds but gives no line, written
    // here as -1, and parameter 0.
    for (const Case& c : {Case{0.0f, 0, 0.0f}, Case{0.5f, 0, 0.75f}, Case{0.8f, 1, 0.4f}, Case{1.0f, -1, 0.0f}}) {
        SCOPED_TRACE(c.fraction);
        ASSERT_TRUE(editor().LocateFractionOnLinePath(a, c.fraction, line, parameter, total));
        EXPECT_FLOAT_EQ(total, 150.0f);
        EXPECT_EQ(line, c.line < 0 ? nullptr : a->GetLineList()[c.line]);
        EXPECT_NEAR(parameter, c.parameter, 1e-5f);
    }
}

TEST_F(SeamAndPathLookupsTest, TheSwatchElongationComparesTheMeanHeightsOfLinesZeroAndTwo)
{
    Pattern* swatch = AddPattern({0, 100});
    // Assigns the mesh part of the pattern only, so the outline lines used below stay: four
    // points, with the triangles 0-1-2 and 0-2-3.
    static_cast<Mesh2D&>(*swatch) = Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 50), vec2(0, 50)}, {0, 1, 2, 0, 2, 3});
    swatch->SetPositions({vec3(0, 10, 0), vec3(100, 12, 0), vec3(100, -40, 0), vec3(0, -44, 0)});
    swatch->GetLineList()[0]->GetMeshPointIndices() = {0, 1};
    swatch->GetLineList()[2]->GetMeshPointIndices() = {2, 3};
    EXPECT_FLOAT_EQ(editor().MeasureSwatchElongation(0), 53.0f);
    // A line without mesh points counts with a mean height of 0, which leaves 11 - 0 = 11.
    swatch->GetLineList()[2]->GetMeshPointIndices().clear();
    EXPECT_FLOAT_EQ(editor().MeasureSwatchElongation(0), 11.0f);
    // The garment holds one pattern, so 1 and -1 are both out of range and give 0.
    EXPECT_EQ(editor().MeasureSwatchElongation(1), 0.0f);
    EXPECT_EQ(editor().MeasureSwatchElongation(-1), 0.0f);
}
