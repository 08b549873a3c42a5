// The pattern editor's lookups: elements by ID, the current items that are
// still in the garment, record levels, display flags and the selection test
// of the clone-as-pattern command.
#include <memory>

#include <gtest/gtest.h>

#include "Shape2DFixtures.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnReFunction.h"

using namespace Quilvane;
using QuilvanixTest::FakePattern;

namespace {

// An undo record that reports whatever level the test gives it, so that the level lookup can be
// checked against a known number.
class LevelRecord : public UnReFunction {
public:
    LevelRecord(Editor2D* editor, int level) : UnReFunction(editor, 0, QString()), level(level) {}
    int GetUpdateLevel() const override { return level; }

private:
    int level;
};

// An editor holding one pattern with one internal shape.
struct EditorWithPattern {
    EditorWithPattern()
    {
        pattern.inner.push_back(inner.get());
        editor.GetPatterns().push_back(&pattern);
        editor.AddChild(&pattern);
    }
    // The pattern is a member, destroyed before the editor. It therefore leaves both the pattern
    // list and the editor's children first, and the list is cleared with false because it must not
    // delete an object it does not own.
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
    // The cast through Transformer2D fixes which base path leads to the Element that is compared.
    EXPECT_EQ(editor.FindByID(editor.GetID()), static_cast<Element*>(static_cast<Transformer2D*>(&editor)));
    EXPECT_EQ(editor.FindByID(group->GetID()), group);
    EXPECT_EQ(editor.FindByID(garment.pattern.GetID()), &garment.pattern);
    EXPECT_EQ(editor.FindByID(0xFFFFFFF0u), nullptr);
    // The test deletes the group itself, so the editor's list has to let go of the pointer first.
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
    // With an internal shape current, both lookups answer: one gives the pattern that holds the
    // shape, the other the shape itself.
    editor.SetCurrentShape(garment.inner.get());
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), &garment.pattern);
    EXPECT_EQ(editor.GetCurrentInternalShapeIfValid(), garment.inner.get());
    // Only the pattern list is emptied; the test does not reset the current shape. The lookups
    // must therefore check the current shape against the garment instead of returning the stored
    // pointer.
    editor.GetPatterns().Clear(false);
    EXPECT_EQ(editor.GetCurrentPatternIfValid(), nullptr);
    EXPECT_EQ(editor.GetCurrentInternalShapeIfValid(), nullptr);
}

TEST(PatternEditorLookups, TheRecordLevelTakesThePendingLevelOnlyWithTheFlag)
{
    PatternEditor editor;
    editor.PushUndo(new LevelRecord(&editor, 4));
    editor.SetPendingUpdateLevel(5);
    struct Case {
        bool withPending;
        int index;
        int level;
    };
    // The one record has level 4 and the pending level is 5. Without the flag, index 0 gives 4,
    // while -1 and 7 lie outside the records and give 0. With the flag the higher level wins: 5
    // over 0 at index -1, and 5 over 4 at index 0.
    for (const Case& c :
         {Case{false, 0, 4}, Case{false, -1, 0}, Case{false, 7, 0}, Case{true, -1, 5}, Case{true, 0, 5}}) {
        EXPECT_EQ(editor.GetUndoRecordLevel(c.withPending, c.index), c.level) << c.withPending << " " << c.index;
    }
    // A pending level below the record's does not lower the result: of 4 and 3, 4 remains.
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
    // The starting avatar ID is the text NULL, which is neither a null nor an empty QString, so
    // isEmpty() does not detect it.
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
    // The open shape stays selected, so it does not stand in the way once a closed one is selected
    // too.
    garment.inner->Select();
    EXPECT_TRUE(editor.HasSelectedClosedInternalShapeOnly());
    // The fake pattern gets an outline and is then selected. The closed internal shape is still
    // selected, so it is the pattern that turns the answer to false.
    garment.pattern.BuildPolygon(QuilvanixTest::Square(0, 0, 100), nullptr, true, false, false);
    garment.pattern.Select();
    EXPECT_FALSE(editor.HasSelectedClosedInternalShapeOnly());
}
