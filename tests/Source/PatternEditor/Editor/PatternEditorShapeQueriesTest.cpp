// The shape and pattern questions of the 2D context menus: for each
// selection the answers match what the commands behind the entries would
// do, and asking changes neither the garment, the undo stack nor the
// selection.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

struct Answers {
    bool extrude = false;
    bool align = false;
    bool distribute = false;
    bool clone = false;
    bool swap = false;
    bool offset = false;
    bool cut = false;
    int merge = 2;
    bool duplicate = false;
    bool attach = false;

    bool operator==(const Answers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answers& a)
{
    return out << "extrude " << a.extrude << " align " << a.align << " distribute " << a.distribute << " clone "
               << a.clone << " swap " << a.swap << " offset " << a.offset << " cut " << a.cut << " merge " << a.merge
               << " duplicate " << a.duplicate << " attach " << a.attach;
}

class ShapeQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = AddSquare(0.0f);
        beside = AddSquare(100.0f);
        apart = AddSquare(300.0f);
        Library::GetInstance()->ClearSelection();
    }

    void TearDown() override
    {
        for (Pattern* pattern : {a, beside, apart})
            pattern->SetPartner(nullptr);
        Library::GetInstance()->ClearSelection();
        editor().SetPickedShape(nullptr);
        editor().SetCurrentShape(nullptr);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    Pattern* AddSquare(float x)
    {
        Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        if (x != 0.0f)
            pattern->TranslateByWorldOffset(vec2(x, 0));
        pattern->RefreshBounds(true, false);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    Shape2D* AddInner(Pattern* owner, const std::vector<vec2>& positions, bool closed)
    {
        auto* shape = new Shape2D(positions, owner, closed, false, false);
        editor().AddInternalShape(owner, shape, false, nullptr);
        Library::GetInstance()->ClearSelection();
        return shape;
    }

    static void SelectLines(Shape2D* shape, const std::vector<size_t>& lines)
    {
        for (size_t k : lines)
            shape->GetLineList()[k]->Select();
    }

    static void SelectAllLines(Shape2D* shape)
    {
        for (Line* line : shape->GetLineList())
            line->Select();
    }

    // Every line and point, as a click on the shape selects it.
    static void SelectWhole(Shape2D* shape)
    {
        SelectAllLines(shape);
        for (Point* point : shape->GetPointList())
            point->Select();
    }

    // What a right click on the pattern's line leaves behind.
    void Pick(Pattern* pattern, size_t line)
    {
        editor().SetPickedShape(pattern);
        pattern->SetPickedLine(pattern->GetLineList()[line]);
    }

    void ClearSelectionAndPicks()
    {
        Library::GetInstance()->ClearSelection();
        editor().SetPickedShape(nullptr);
        for (Pattern* pattern : {a, beside, apart})
            pattern->SetPickedLine(nullptr);
    }

    PrintTexture* AddGraphic(Pattern& pattern)
    {
        auto* print = new PrintTexture();
        print->BuildPolygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}}, &pattern, true, false, false);
        print->SetOwningPattern(&pattern);
        pattern.listPrintTexture.push_back(print);
        pattern.listPrintTextureOwned.push_back(print);
        pattern.listPrintTextureOwned.SetOwnsItems(true);
        pattern.AddChild(print);
        return print;
    }

    Answers Ask()
    {
        PatternEditor& e = editor();
        Answers answers;
        answers.extrude = e.CanExtrudeLine();
        answers.align = e.CanAlignOrDistribute(false);
        answers.distribute = e.CanAlignOrDistribute(true);
        answers.clone = e.CanCloneAsPattern();
        answers.swap = e.CanSwapSelectedLines();
        answers.offset = e.CanOffsetAsInternalLine();
        answers.cut = e.CanCutPattern();
        answers.merge = e.GetMergeState();
        answers.duplicate = e.CanDuplicateToSymmetricPattern();
        answers.attach = e.CanAttachPattern();
        return answers;
    }

    static std::vector<SelectedElement> Selection()
    {
        std::vector<SelectedElement> out;
        Library::GetInstance()->CollectSelectedElements(out);
        return out;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* a = nullptr;
    Pattern* beside = nullptr;
    Pattern* apart = nullptr;
};

} // namespace

TEST_F(ShapeQueriesTest, EachSelectionGetsTheAnswersOfItsCommandsAndAskingChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        Answers want;
    };
    const Case cases[] = {
        {"nothing selected", [] {}, {}},
        {"one pattern",
         [&] {
             SelectWhole(a);
             Pick(a, 1);
         },
         {.extrude = true}},
        {"two patterns sharing a side",
         [&] {
             SelectLines(a, {1});
             SelectLines(beside, {3});
             Pick(a, 1);
         },
         {.extrude = true, .align = true, .distribute = true, .merge = 0, .attach = true}},
        // The merge fits the second pattern onto the first wherever it lies.
        {"two patterns apart",
         [&] {
             SelectLines(a, {1});
             SelectLines(apart, {3});
             Pick(a, 1);
         },
         {.extrude = true, .align = true, .distribute = true, .merge = 0, .attach = true}},
        // Every outline line of the picked pattern leaves no range to join.
        {"a whole outline and a line of another",
         [&] {
             SelectAllLines(a);
             SelectLines(beside, {3});
             Pick(a, 1);
         },
         {.extrude = true, .align = true, .distribute = true, .merge = 1, .attach = true}},
        {"three patterns",
         [&] {
             SelectLines(a, {1});
             SelectLines(beside, {3});
             SelectLines(apart, {0});
             Pick(a, 1);
         },
         {.extrude = true, .align = true, .distribute = true, .merge = 1}},
        // Whole patterns leave the merge no open range on either.
        {"two whole patterns",
         [&] {
             SelectWhole(a);
             SelectWhole(beside);
             Pick(a, 1);
         },
         {.extrude = true, .align = true, .distribute = true, .merge = 1}},
        {"two sides of one pattern",
         [&] {
             SelectLines(a, {1});
             SelectLines(a, {3});
         },
         {.extrude = true, .offset = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSelectionAndPicks();
        c.select();
        const std::vector<SelectedElement> before = Selection();
        const int64_t steps = editor().GetUndoRecordCount();
        EXPECT_EQ(Ask(), c.want);
        EXPECT_TRUE(IsSameSelection(before, Selection()));
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        EXPECT_EQ(editor().GetPatterns().size(), 3u);
    }
}

TEST_F(ShapeQueriesTest, WhileSewingIsEditedAMergeFollowsThePickedSeamLineOnly)
{
    // The same two picked runs that merge outside the sewing mode: in it
    // the merge goes by the picked seam line, and there is none.
    SelectLines(a, {1});
    SelectLines(beside, {3});
    Pick(a, 1);
    ASSERT_EQ(editor().GetMergeState(), 0);
    // The edit mode is the current tool's, which a 2D window holds.
    Fake2DWindow window;
    garment.frame.Set2DWindowHost(&window);
    editor().SetEditMode(11, false, false);
    ASSERT_EQ(editor().GetEditMode(), 11);
    EXPECT_EQ(editor().GetMergeState(), 2);
    editor().ClearEditor();
    garment.frame.Set2DWindowHost(nullptr);
}

TEST_F(ShapeQueriesTest, InternalShapesAnswerForCloneCutAndSwap)
{
    Shape2D* closed = AddInner(a, {vec2(20, 20), vec2(60, 20), vec2(60, 60), vec2(20, 60)}, true);
    Shape2D* open = AddInner(a, {vec2(30, -10), vec2(30, 110)}, false);
    struct Case {
        const char* name;
        std::function<void()> select;
        Answers want;
    };
    const Case cases[] = {
        // A closed shape selected whole clones as a pattern; its lines are
        // selected internal lines, which a cut takes up (and refuses there).
        {"closed internal shape", [&] { SelectWhole(closed); }, {.clone = true, .cut = true}},
        {"open internal line crossing the pattern", [&] { SelectAllLines(open); }, {.cut = true}},
        // An outline line and an internal line of one pattern: the swap
        // redraws the outline along the line; their points are two items to
        // align or distribute.
        {"outline line and internal line",
         [&] {
             SelectLines(a, {0});
             SelectAllLines(open);
         },
         {.extrude = true, .align = true, .distribute = true, .swap = true, .offset = true, .cut = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library::GetInstance()->ClearSelection();
        c.select();
        const std::vector<SelectedElement> before = Selection();
        const int64_t steps = editor().GetUndoRecordCount();
        EXPECT_EQ(Ask(), c.want);
        EXPECT_TRUE(IsSameSelection(before, Selection()));
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        EXPECT_EQ(a->listInnerShape.size(), 2u);
    }

    // The answer is the command's: a closed shape of a pattern selected
    // whole would copy the pattern, so neither clones.
    Library::GetInstance()->ClearSelection();
    SelectWhole(closed);
    SelectWhole(a);
    EXPECT_FALSE(editor().CanCloneAsPattern());
}

TEST_F(ShapeQueriesTest, AGraphicDuplicatesOnlyToASymmetricTwin)
{
    PrintTexture* graphic = AddGraphic(*a);
    Library::GetInstance()->ClearSelection();
    graphic->Select();
    EXPECT_FALSE(editor().CanDuplicateToSymmetricPattern());

    QuilvanixTest::MirrorPatterns(*a, *beside);
    Library::GetInstance()->ClearSelection();
    graphic->Select();
    const std::vector<SelectedElement> before = Selection();
    const int64_t steps = editor().GetUndoRecordCount();
    EXPECT_TRUE(editor().CanDuplicateToSymmetricPattern());
    EXPECT_TRUE(IsSameSelection(before, Selection()));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(beside->listPrintTexture.size(), 0u);

    // The command copies exactly what the query saw.
    editor().DuplicateGraphicsToSymmetricPattern();
    EXPECT_EQ(beside->listPrintTexture.size(), 1u);

    // An unselected graphic is nothing to duplicate.
    Library::GetInstance()->ClearSelection();
    EXPECT_FALSE(editor().CanDuplicateToSymmetricPattern());
}
