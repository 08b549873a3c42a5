// The pattern editor's copy buffer clearing, its redo discarding and what
// its release frees.
#include <memory>

#include <QSettings>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Puts probe objects whose destructors raise one shared counter into the lists of a PatternEditor,
// then clears the copy buffer or destroys the editor and reads how many probes were freed. The
// counter runs on from test to test, so a test that reads it sets it to zero just before the step
// it measures. The remaining tests check which redo records go, the brush settings written on
// destruction, the growth of a bounding box and the controller handed to the patterns.
int deletedItems = 0;

class CountedShape : public Shape2D {
public:
    ~CountedShape() override { ++deletedItems; }
};

class CountedElement : public Element {
public:
    ~CountedElement() override { ++deletedItems; }
};

class CountedTable : public GradingRuleTable {
public:
    ~CountedTable() override { ++deletedItems; }
};

// Fills every list of the copy buffer with one item; four of them are
// owned items that count their deletion.
void FillCopyBuffer(PatternEditor& editor)
{
    // These two lists take raw pointers, so the shapes are counted only if the editor deletes them
    // itself; the button item and the map entry are held by unique_ptr.
    editor.GetCopiedPatternList().push_back(new CountedShape);
    editor.GetCopiedShapeList().push_back(new CountedShape);
    editor.GetCopiedButtonItems().push_back(std::make_unique<CountedElement>());
    editor.GetObjectMap()[3] = std::make_unique<CountedElement>();
    editor.GetCopiedSubLayers().emplace_back();
    editor.GetCopiedButtonPositions().emplace_back(1.0f, 2.0f);
    editor.GetCopiedButtonMatrices().emplace_back();
    editor.GetCopiedButtonPairs().emplace_back(0, 1);
    editor.GetCopiedTrims()->emplace_back();
    editor.SetCopyFromOtherInstance(true);
    editor.SetPasteOffset(vec2(4.0f, 5.0f));
}

} // namespace

TEST(PatternEditorRelease, ClearingTheCopyBufferDeletesItsOwnedCopiesAndResetsThePasteOffset)
{
    PatternEditor editor;
    // An empty buffer still loses its paste offset.
    editor.SetPasteOffset(vec2(4.0f, 5.0f));
    editor.ClearCopyBuffer();
    EXPECT_EQ(editor.GetPasteOffset().x, 0.0f);

    FillCopyBuffer(editor);
    // Three deletions are due from here: the copied pattern, the copied shape and the button item.
    // The entry under key 3 of the object map has to survive.
    deletedItems = 0;
    editor.ClearCopyBuffer();
    // The object map is not part of the copy buffer.
    EXPECT_EQ(deletedItems, 3);
    EXPECT_FALSE(editor.IsCopyFromOtherInstance());
    EXPECT_EQ(editor.GetPasteOffset().y, 0.0f);
    std::vector<Shape2D*> copied;
    editor.GetCopiedShapes(copied);
    EXPECT_TRUE(copied.empty());
    EXPECT_TRUE(editor.GetCopiedButtonItems().empty());
    EXPECT_TRUE(editor.GetCopiedSubLayers().empty());
    EXPECT_TRUE(editor.GetCopiedButtonPositions().empty());
    EXPECT_TRUE(editor.GetCopiedButtonMatrices().empty());
    EXPECT_TRUE(editor.GetCopiedButtonPairs().empty());
    EXPECT_TRUE(editor.GetCopiedTrims()->empty());
    EXPECT_EQ(editor.GetObjectMap().size(), 1u);
}

TEST(PatternEditorRelease, DiscardingRedoRecordsRemovesTheHistoryRowsFromTheLast)
{
    RecordingMainFrame frame;
    PatternEditor editor;
    for (int i = 0; i < 2; ++i)
        editor.PushUndo(new UnReFunction(&editor, 0, QStringLiteral("step")));
    // Pushing may have logged calls of its own; clearing leaves just those of the discard.
    frame.calls.clear();
    // At the last record nothing goes.
    editor.DiscardRedoRecords();
    EXPECT_EQ(editor.GetUndoRecordCount(), 2u);
    EXPECT_TRUE(frame.calls.isEmpty());

    // Two undos step back before the first record, so both records are now redo records. The rows
    // go as 1, then 0, because taking row 0 first would renumber the other.
    editor.Undo();
    editor.Undo();
    frame.calls.clear();
    editor.DiscardRedoRecords();
    EXPECT_EQ(editor.GetUndoRecordCount(), 0u);
    EXPECT_EQ(frame.calls, (QStringList{QStringLiteral("RemoveHistoryItem 1"), QStringLiteral("RemoveHistoryItem 0")}));
}

TEST(PatternEditorRelease, DestroyingTheEditorFreesWhatItOwnsOnceAndWritesTheSteamBrushBack)
{
    deletedItems = 0;
    {
        PatternEditor editor;
        FillCopyBuffer(editor);
        editor.GetOwnedItems().push_back(std::make_unique<CountedElement>());
        // The grading tables belong to the editor.
        editor.GetGradingRuleTables().push_back(new CountedTable);
        // The editor writes brush settings back only after they were loaded, as the next test
        // shows by leaving this call out.
        editor.LoadSteamBrushSettings();
    }
    // Six is the four items of the copy buffer fill, map entry included, plus the owned item and
    // the grading table.
    EXPECT_EQ(deletedItems, 6);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Steam Brush/Radius")).toDouble(), 65.0);
    EXPECT_FLOAT_EQ(settings.value(QStringLiteral("Steam Brush/Value")).toFloat(), -3.0f);
}

TEST(PatternEditorRelease, WithoutASteamBrushNothingIsWritten)
{
    {
        PatternEditor editor;
    }
    // This needs settings that start without the key: a radius left by the test before would fail
    // it.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Steam Brush/Radius")));
}

TEST(PatternEditorRelease, ThePrintLayoutBoxOnlyGrows)
{
    PatternEditor editor;
    vec2 minimum(-1.0f, -1.0f);
    vec2 maximum(1.0f, 1.0f);
    // With no shapes both corners stay as they were passed in.
    PatternEditor::ExtendPrintLayoutBounds(editor, {}, minimum, maximum);
    EXPECT_EQ(minimum.x, -1.0f);
    EXPECT_EQ(maximum.y, 1.0f);

    CountedShape shape;
    shape.GetBoundsRef().SetCorners(vec2(0.0f, -5.0f), vec2(0.5f, 3.0f));
    // Each side moves only outwards: the shape's left 0 and right 0.5 lie within -1 to 1 and
    // change nothing, while its bottom -5 and top 3 replace -1 and 1. The null entry is passed
    // over.
    PatternEditor::ExtendPrintLayoutBounds(editor, {&shape, nullptr}, minimum, maximum);
    EXPECT_EQ(minimum.x, -1.0f);
    EXPECT_EQ(minimum.y, -5.0f);
    EXPECT_EQ(maximum.x, 1.0f);
    EXPECT_EQ(maximum.y, 3.0f);
}

TEST(PatternEditorRelease, EveryPatternIsAttachedToTheClothController)
{
    auto first = QuilvanixTest::MakeSquarePattern(10);
    auto second = QuilvanixTest::MakeSquarePattern(20);
    PatternEditor editor;
    editor.GetPatterns().push_back(first.get());
    editor.GetPatterns().push_back(second.get());
    Controller controller;
    editor.AttachPatternsToClothController(&controller);
    EXPECT_EQ(first->GetClothController(), &controller);
    EXPECT_EQ(second->GetClothController(), &controller);
    // The unique_ptrs own the patterns, so the list is emptied without deleting them before the
    // editor goes.
    editor.GetPatterns().Clear(false);
}
