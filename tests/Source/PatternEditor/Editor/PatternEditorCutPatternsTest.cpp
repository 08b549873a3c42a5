// Cutting patterns along their selected internal lines: the pieces replace
// the pattern in one undo step "Cut"; a cut that cannot be made leaves the
// garment and the undo stack as they were.
#include <cmath>
#include <set>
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
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Each test gets a garment with one fresh square. cuts keeps bare pointers to the shapes AddCut
// made so that SelectCuts can find them again; the garment itself lives as long as the fixture, so
// SetUp and TearDown must work when called repeatedly on the same editor, which the table-driven
// test below does.
class CutPatternsTest : public ::testing::Test {
protected:
    void SetUp() override { pattern = AddSquare(); }

    void TearDown() override
    {
        // The selection is cleared while the selected lines still exist, and cuts is emptied
        // before the shapes it points to go. DeleteAll is called with its class name, so exactly
        // that version runs, whatever PatternEditor may override.
        Library::GetInstance()->ClearSelection();
        cuts.clear();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // A 100 mm square at the origin; patterns may lie over each other here.
    Pattern* AddSquare()
    {
        Pattern* square = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(square, false, nullptr);
        return square;
    }

    // An open internal line of owner through the positions.
    Shape2D* AddCut(Pattern* owner, const std::vector<vec2>& positions)
    {
        auto* shape = new Shape2D(positions, owner, false, false, false);
        editor().AddInternalShape(owner, shape, false, nullptr);
        cuts.push_back(shape);
        return shape;
    }

    // Every line of every internal line added.
    void SelectCuts()
    {
        // The lines are selected, not the shapes. Shapes a test adds straight through
        // AddInternalShape are not in cuts and so stay out of this selection, which lets a test
        // place bystanders next to the cutting line.
        for (Shape2D* shape : cuts)
            for (Line* line : shape->GetLineList())
                line->Select();
    }

    std::vector<Pattern*> Patterns()
    {
        // The order of the garment's list is kept and the pointers are the garment's own, so
        // comparing the result with a one-element vector proves both that a single pattern is
        // there and that it is the same object.
        std::vector<Pattern*> out;
        for (Shape2D* shape : editor().GetPatterns())
            if (auto* p = dynamic_cast<Pattern*>(shape))
                out.push_back(p);
        return out;
    }

    static double AreaOf(const Pattern& p)
    {
        // This is the shoelace sum over the start points, with j trailing i and starting at the
        // last point. For (0,0), (100,0), (100,100), (0,100) the terms are 0, 0, 10000 and 10000,
        // so twice is 20000 and the area 10000. fabs makes the winding irrelevant. Curve points
        // are not read, so the value is right only for straight outlines.
        std::vector<vec2> points;
        for (const Line* line : p.GetLineList())
            points.push_back(line->GetStartPoint()->GetPosition2D());
        double twice = 0.0;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            twice += double(points[j].x) * points[i].y - double(points[i].x) * points[j].y;
        return std::fabs(twice) / 2.0;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
    std::vector<Shape2D*> cuts;
};

} // namespace

TEST_F(CutPatternsTest, TheSelectedLineCutsThePatternInTwoAsOneStepThatUndoAndRedoFollow)
{
    // The line sticks out 10 mm below and above the square, so it crosses the outline exactly
    // twice and leaves pieces of 30 x 100 and 70 x 100.
    AddCut(pattern, {vec2(30, -10), vec2(30, 110)});
    SelectCuts();
    const int64_t steps = editor().GetUndoRecordCount();

    EXPECT_EQ(editor().CutPatternsByInternalLines(false, false, nullptr), 0);

    std::vector<Pattern*> pieces = Patterns();
    ASSERT_EQ(pieces.size(), 2u);
    // The pieces are new objects, and the old pattern leaves the list. It is still read a few
    // lines further down, so it has to stay alive after the cut, as undo hands back this very
    // pointer.
    EXPECT_EQ(std::set<Pattern*>(pieces.begin(), pieces.end()).count(pattern), 0u);
    // A multiset makes the check independent of the order in which the pieces were added, and
    // rounding to whole square millimetres absorbs float error at the cut points.
    std::multiset<long> areas;
    for (Pattern* piece : pieces) {
        areas.insert(std::lround(AreaOf(*piece)));
        // The pieces are cut from the pattern's fabric.
        EXPECT_EQ(piece->GetFabric(), pattern->GetFabric());
        EXPECT_TRUE(piece->listInnerShape.empty());
    }
    EXPECT_EQ(areas, (std::multiset<long>{3000, 7000}));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // Records count from zero, so the number of records before the command is the index of the one
    // it added.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Cut"));

    editor().Undo();
    ASSERT_EQ(Patterns(), std::vector<Pattern*>{pattern});
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_NEAR(AreaOf(*pattern), 10000.0, 1e-3);

    editor().Redo();
    EXPECT_EQ(Patterns().size(), 2u);
}

TEST_F(CutPatternsTest, WithNothingSelectedOrACutThatCannotBeMadeNothingChanges)
{
    struct Case {
        const char* name;
        std::vector<std::vector<vec2>> lines;
        int result;
    };
    // Each failing row breaks one condition. The first line never reaches the outline; the second
    // crosses it four times, leaving at the top and coming back in; the third runs from the left
    // edge to the top edge but its first and third segments meet near (45.7, 54.3); in the last,
    // either line would do alone, but two are selected in one pattern.
    const std::vector<Case> cases = {
        {"nothing selected", {}, 0},
        {"inside only", {{vec2(20, 50), vec2(80, 50)}}, 2},
        {"in and out twice", {{vec2(20, -10), vec2(20, 110), vec2(80, 110), vec2(80, -10)}}, 2},
        {"crossing itself", {{vec2(0, 20), vec2(80, 80), vec2(80, 20), vec2(20, 80), vec2(20, 100)}}, 2},
        {"two lines", {{vec2(20, -10), vec2(20, 110)}, {vec2(80, -10), vec2(80, 110)}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<vec2>& line : c.lines)
            AddCut(pattern, line);
        SelectCuts();
        const int64_t steps = editor().GetUndoRecordCount();

        // Sewing is asked for here, so the unchanged step count also covers the sewing half of the
        // command.
        EXPECT_EQ(editor().CutPatternsByInternalLines(true, false, nullptr), c.result);

        EXPECT_EQ(Patterns(), std::vector<Pattern*>{pattern});
        EXPECT_EQ(pattern->listInnerShape.size(), c.lines.size());
        EXPECT_NEAR(AreaOf(*pattern), 10000.0, 1e-3);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        // The cases share one fixture, so it is reset by hand between them. The final SetUp leaves
        // a square behind, which the framework's own TearDown then removes.
        TearDown();
        SetUp();
    }
}

TEST_F(CutPatternsTest, APatternThatCannotBeCutStaysWhileTheOthersAreCut)
{
    // All three squares lie on the same spot. The line of second passes geometrically over the
    // other two as well, so the result shows that a line cuts its owner and not whatever lies
    // beneath it.
    Pattern* second = AddSquare();
    Pattern* third = AddSquare();
    AddCut(pattern, {vec2(20, 50), vec2(80, 50)});
    AddCut(second, {vec2(50, -10), vec2(50, 110)});
    AddCut(third, {vec2(20, 50), vec2(80, 50)});
    SelectCuts();
    const int64_t steps = editor().GetUndoRecordCount();

    // Two failures report as "several failed".
    EXPECT_EQ(editor().CutPatternsByInternalLines(false, false, nullptr), 12);

    std::vector<Pattern*> now = Patterns();
    std::set<Pattern*> kept(now.begin(), now.end());
    // Four patterns are the two that could not be cut plus the two pieces of second. The partial
    // success is still a single step, and undoing it gives the three squares.
    EXPECT_EQ(now.size(), 4u);
    EXPECT_EQ(kept.count(pattern), 1u);
    EXPECT_EQ(kept.count(third), 1u);
    EXPECT_EQ(kept.count(second), 0u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);

    editor().Undo();
    EXPECT_EQ(Patterns().size(), 3u);
}

TEST(CutPatternsMessages, EachFailureCodeHasItsDetail)
{
    // Codes 3 and 11 share one text. The codes 2 and 12, which the command returns in the tests
    // above, are among those without a detail, so a caller has to cope with an empty string.
    EXPECT_EQ(PatternEditor::CutFailureText(3), PatternEditor::CutFailureText(11));
    EXPECT_EQ(PatternEditor::CutFailureText(5), QStringLiteral("Internal Line must intersect the Pattern outline."));
    for (int code : {0, 2, 10, 12, 99})
        EXPECT_TRUE(PatternEditor::CutFailureText(code).isEmpty()) << code;
}

TEST_F(CutPatternsTest, CutAndSewSewsThePiecesToEachOtherAlongTheCutInTheSameStep)
{
    // A bent cut makes a run of two lines on each piece.
    AddCut(pattern, {vec2(30, -10), vec2(30, 50), vec2(40, 110)});
    SelectCuts();
    const size_t groups = editor().GetSeamLinePairGroups().size();
    const int64_t steps = editor().GetUndoRecordCount();

    EXPECT_EQ(editor().CutPatternsByInternalLines(true, false, nullptr), 0);

    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), groups + 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    std::vector<Pattern*> pieces = Patterns();
    ASSERT_EQ(pieces.size(), 2u);
    // The seam holds exactly the lines of either piece that lie on the cut
    // (away from the square's edges).
    const SeamLinePairGroup* seam = editor().GetSeamLinePairGroups().back();
    for (Pattern* piece : pieces) {
        size_t onCut = 0;
        for (const Line* line : piece->GetLineList()) {
            // The cut meets the bottom edge at (30, 0), bends at (30, 50) and leaves the top edge
            // at about (38.3, 100), so both of its lines have x between 1 and 99 at either end.
            // Every other line of a piece touches a corner at x = 0 or x = 100 and fails the test.
            const vec2 a = line->GetStartPoint()->GetPosition2D();
            const vec2 b = line->GetEndPoint()->GetPosition2D();
            const bool inside = a.x > 1 && a.x < 99 && b.x > 1 && b.x < 99;
            onCut += inside ? 1 : 0;
            // Comparing for equality on every line catches a seam that covers too much as well as
            // one that covers too little.
            EXPECT_EQ(seam->CoversLine(piece, line), inside) << a.x << "," << a.y;
        }
        EXPECT_EQ(onCut, 2u);
    }

    editor().Undo();
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), groups);
    EXPECT_EQ(Patterns(), std::vector<Pattern*>{pattern});
    editor().Redo();
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), groups + 1);
}

TEST_F(CutPatternsTest, TheTraceToolsCutWithNothingSelectedLeavesNoStep)
{
    // The line could cut the square, but SelectCuts is left out on purpose: what is tested is the
    // missing selection, not the geometry.
    AddCut(pattern, {vec2(30, -10), vec2(30, 110)});
    const int64_t steps = editor().GetUndoRecordCount();

    editor().CutPatternsByTracedLines(false);

    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(Patterns(), std::vector<Pattern*>{pattern});
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
}

TEST_F(CutPatternsTest, InternalShapesWhollyInsideAPieceGoOntoIt)
{
    // This closed square spans x from 60 to 80 and so lies within the right piece, which runs from
    // 30 to 100. It is added without AddCut so that SelectCuts passes it over.
    editor().AddInternalShape(pattern,
                              new Shape2D(std::vector<vec2>{vec2(60, 40), vec2(80, 40), vec2(80, 60), vec2(60, 60)},
                                          pattern, true, false, false),
                              false, nullptr);
    // Across the cut: it belongs to neither piece.
    editor().AddInternalShape(pattern,
                              new Shape2D(std::vector<vec2>{vec2(10, 80), vec2(50, 80)}, pattern, false, false, false),
                              false, nullptr);
    AddCut(pattern, {vec2(30, -10), vec2(30, 110)});
    // Clearing first makes the cutting line the only thing selected, whatever adding the shapes
    // may have left selected.
    Library::GetInstance()->ClearSelection();
    SelectCuts();

    ASSERT_EQ(editor().CutPatternsByInternalLines(false, false, nullptr), 0);

    std::vector<Pattern*> pieces = Patterns();
    ASSERT_EQ(pieces.size(), 2u);
    // The order of the pieces is not relied on; 7000 against 3000 square millimetres tells them
    // apart.
    Pattern* wide = AreaOf(*pieces[0]) > AreaOf(*pieces[1]) ? pieces[0] : pieces[1];
    Pattern* narrow = wide == pieces[0] ? pieces[1] : pieces[0];
    ASSERT_EQ(wide->listInnerShape.size(), 1u);
    EXPECT_TRUE(narrow->listInnerShape.empty());
    // The shape keeps its place when it changes owner: its first corner is still at (60, 40).
    const vec2 corner = wide->listInnerShape[0]->GetLineList()[0]->GetStartPoint()->GetPosition2D();
    EXPECT_NEAR(corner.x, 60.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 40.0f, 1e-3f);

    editor().Undo();
    ASSERT_EQ(Patterns(), std::vector<Pattern*>{pattern});
    // Undo brings back all three shapes: the square, the line that went to neither piece and the
    // cutting line.
    EXPECT_EQ(pattern->listInnerShape.size(), 3u);
}
