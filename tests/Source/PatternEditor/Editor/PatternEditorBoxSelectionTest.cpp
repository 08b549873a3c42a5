// Box (rubber band) and lasso selection by edit mode, with the one "Select"
// step of a gesture.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "support/Fake2DWindow.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// A pair compares exactly with EXPECT_EQ and prints both numbers when the check fails.
std::pair<float, float> Xy(const vec2& v)
{
    return {v.x, v.y};
}

// Differs from a plain pattern only in its answer to IsPipingPattern, so a test with it shows what
// that answer alone changes in the selection.
struct PipingStrip : Pattern {
    bool IsPipingPattern() const override { return true; }
};

// One pixel is one millimetre: the band's tolerance is 8 mm, the lasso
// closes within 10 mm.
class BoxSelectionTest : public ::testing::Test {
protected:
    // The window must be the frame's host before a mode set on it can reach the editor. The
    // Library is one instance for the whole process, so a selection left by an earlier test is
    // cleared here.
    void SetUp() override
    {
        garment.frame.Set2DWindowHost(&window);
        window.SetMode(21);
        Library::GetInstance()->ClearSelection();
    }
    // The editor's list holds plain pointers to patterns that the fixture owns. It is emptied
    // before the members are destroyed, so the editor is not left pointing at freed patterns.
    void TearDown() override { editor().GetPatterns().clear(); }

    PatternEditor& editor() { return garment.editor; }

    // A 100 mm square with its lower left corner at x.
    template <typename T = Pattern>
    T* Add(float x = 0.0f)
    {
        // The square serves only as a template: its corner positions are copied into new points of
        // a T, moved right by x, and the template is dropped on return.
        std::unique_ptr<Pattern> square = MakeSquarePattern(100.0f);
        auto pattern = std::make_unique<T>();
        for (Point* point : square->GetPointList())
            pattern->AppendOutlinePoint(new Point(point->GetPosition2D() + vec2(x, 0.0f), false));
        // The remainder closes the outline: the last line, i = 3, runs from point 3 back to point
        // 0.
        for (size_t i = 0; i < 4; ++i)
            pattern->AppendOutlineLine(
                new Line(pattern->GetPointList()[i], pattern->GetPointList()[(i + 1) % 4], false, ElementOrigin()));
        pattern->GetPointList().UpdatePointIndices();
        pattern->RefreshLines();
        pattern->RefreshBounds(true, false);
        // Taken before the move, which leaves the unique pointer empty. The caller and the editor
        // borrow this pointer while the fixture's vector keeps ownership.
        T* raw = pattern.get();
        owned.push_back(std::move(pattern));
        editor().GetPatterns().push_back(raw);
        return raw;
    }

    // Plays one whole gesture: mode, press, drag, release and reset. The mode stays set on the
    // window afterwards, and toggle stands for Shift held at the release.
    void Band(int mode, vec2 from, vec2 to, bool toggle)
    {
        window.SetMode(mode);
        editor().StartRubberBand(from);
        editor().SetRubberBandEnd(to);
        editor().SelectByRubberBand(toggle, true);
        editor().Reset();
    }

    size_t Steps() { return editor().GetUndoRecordCount(); }
    // Counts the points' own flags, so a partly selected shape gives a number between zero and its
    // point count.
    static size_t SelectedPoints(const Shape2D* shape)
    {
        size_t n = 0;
        for (const Point* point : shape->GetPointList())
            n += point->IsSelected() ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the patterns go first and the garment with its
    // editor last, which is why TearDown has to empty the editor's list.
    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    std::vector<std::unique_ptr<Pattern>> owned;
};

// The spot (300, 300) is far from the square, and a drag of 0.05 mm still counts as a click on
// empty ground.
TEST_F(BoxSelectionTest, AClickWithoutDragClearsWithOneStepAndWithShiftChangesNothing)
{
    Pattern* p = Add();
    p->Select();
    Band(21, vec2(300, 300), vec2(300.05f, 300), true);
    EXPECT_TRUE(p->IsWhollySelected(true));
    EXPECT_EQ(Steps(), 0u);

    Band(21, vec2(300, 300), vec2(300.05f, 300), false);
    EXPECT_FALSE(p->IsSelected());
    ASSERT_EQ(Steps(), 1u);
    EXPECT_EQ(editor().GetUndoRecord(0)->GetText(), QStringLiteral("Select"));
    editor().Undo();
    EXPECT_TRUE(p->IsWhollySelected(true));

    // Nothing selected before, nothing after: no step.
    Library::GetInstance()->ClearSelection();
    Band(21, vec2(300, 300), vec2(300, 300), false);
    // The one record counted is the step undone above, which stays in the count; this click has
    // added none.
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(BoxSelectionTest, APartialBoxSelectsNothingInTransformPatternAndTheCoveredPartsInEditPattern)
{
    // The band's edges stay at least 20 mm away from every corner, more than the 8 mm tolerance,
    // so the expected counts do not depend on it.
    struct Case {
        int mode;
        vec2 to;
        size_t points;
    };
    // The band from (-20, -20) covers the corners at x = 0 up to y = 120.
    const Case cases[] = {
        {21, vec2(50, 120), 0},
        {9, vec2(50, 120), 2},
        {21, vec2(120, 120), 4},
        {9, vec2(120, 120), 4},
    };
    // Each case starts with a fresh, unselected square. The editor's list is emptied before the
    // owner frees the old pattern, so it never holds a dead pointer.
    for (const Case& c : cases) {
        Library::GetInstance()->ClearSelection();
        editor().GetPatterns().clear();
        owned.clear();
        Pattern* p = Add();
        Band(c.mode, vec2(-20, -20), c.to, false);
        EXPECT_EQ(SelectedPoints(p), c.points) << c.mode;
        if (c.mode == 9 && c.points == 2) {
            // The left edge, and no other line.
            int lines = 0;
            for (const Line* line : p->GetLineList())
                lines += line->IsSelected() ? 1 : 0;
            // A line needs both ends covered: (0, 0) and (0, 100) bound the left edge, while the
            // top and bottom edges have just one end each in the band.
            EXPECT_EQ(lines, 1);
        }
    }
}

// The band up to y = 50 covers the two lower corners, points 0 and 1. The selected one goes off,
// the other comes on, and point 2 at y = 100 keeps its state.
TEST_F(BoxSelectionTest, WithShiftTheCoveredPartsToggle)
{
    Pattern* p = Add();
    p->GetPointList()[0]->Select();
    Band(9, vec2(-20, -20), vec2(120, 50), true);
    EXPECT_FALSE(p->GetPointList()[0]->IsSelected());
    EXPECT_TRUE(p->GetPointList()[1]->IsSelected());
    EXPECT_FALSE(p->GetPointList()[2]->IsSelected());
}

// The right twin starts at x = 300, beyond the band's end at 120, so it is never hit itself; its
// full selection makes the left one switch as a whole.
TEST_F(BoxSelectionTest, ThePartnerOfAWhollySelectedTwinTogglesWhole)
{
    Pattern* left = Add();
    Pattern* right = Add(300.0f);
    left->SetPartner(right);
    right->Select();
    ASSERT_TRUE(right->IsWhollySelected(true));

    // Only two corners of the left pattern lie in the band.
    Band(9, vec2(-20, -20), vec2(120, 50), true);
    EXPECT_TRUE(left->IsWhollySelected(true));
    // The same band again takes the whole left pattern out, not just its two covered corners.
    Band(9, vec2(-20, -20), vec2(120, 50), true);
    EXPECT_FALSE(left->IsSelected());
    EXPECT_TRUE(right->IsWhollySelected(true));
}

// Both bands cover the strip completely, so the mode alone decides the result.
TEST_F(BoxSelectionTest, TrimPatternsAreLeftOutExceptInTheUVGuideMode)
{
    auto* strip = Add<PipingStrip>();
    Band(21, vec2(-20, -20), vec2(120, 120), false);
    EXPECT_FALSE(strip->IsSelected());
    Band(50, vec2(-20, -20), vec2(120, 120), false);
    EXPECT_TRUE(strip->IsWhollySelected(false));
}

// Toggle is false in both calls, which in a real gesture would clear the selection. The pattern
// staying selected shows that they stop before the clearing.
TEST_F(BoxSelectionTest, NothingHappensWithoutARubberBandOrALasso)
{
    Pattern* p = Add();
    p->Select();
    editor().SelectByRubberBand(false, true);
    editor().SelectByLasso(vec2(0, 0), false, true);
    EXPECT_TRUE(p->IsSelected());
    EXPECT_EQ(Steps(), 0u);
}

class LassoSelectionTest : public BoxSelectionTest {
protected:
    // The double click flag is set before every call, so that one from an earlier click cannot
    // close the lasso later.
    void Click(vec2 at, bool doubleClick = false, bool toggle = false)
    {
        editor().SetPressWasDoubleClick(doubleClick);
        editor().SelectByLasso(at, toggle, true);
    }
    // The ghost points are the lasso's vertices, the starting one included: one click after the
    // start gives 2.
    size_t Vertices() { return editor().GetGhostPoints().size(); }
};

TEST_F(LassoSelectionTest, ClicksAddVerticesAndTheFirstVertexClosesFromThree)
{
    Pattern* inside = Add();
    Pattern* outside = Add(400.0f);
    inside->Select();
    outside->Select();
    window.SetMode(21);
    editor().StartLasso(vec2(-50, -50));

    // Without Shift every click clears the selection at once.
    Click(vec2(200, -50));
    EXPECT_FALSE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(Vertices(), 2u);

    // With two vertices a click at the first one adds a copy of it.
    Click(vec2(-45, -50));
    // The click at (-45, -50) is 5 mm from the first vertex, inside the 10 mm radius, so it snaps
    // there, but two vertices are too few to close.
    ASSERT_EQ(Vertices(), 3u);
    EXPECT_EQ(Xy(editor().GetGhostPoints().back()), Xy(vec2(-50, -50)));
    // The copy comes out of the point list and of the list of point types, which run in parallel,
    // so the outline goes on from two vertices.
    editor().PopGhostPoint();
    editor().PopGhostPointType();

    Click(vec2(200, 200));
    Click(vec2(-50, 200));
    EXPECT_TRUE(editor().IsLassoActive());
    // About 5.7 mm from the start, with four vertices placed, so this click closes the lasso. The
    // polygon from -50 to 200 holds the first square and ends well before the one at x = 400.
    Click(vec2(-46, -46));
    EXPECT_FALSE(editor().IsLassoActive());
    EXPECT_TRUE(inside->IsWhollySelected(true));
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(Vertices(), 0u);
    // The clearing at the first click and the selection at the closing one together make a single
    // step.
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(LassoSelectionTest, ADoubleClickClosesWhereverItHappens)
{
    Pattern* p = Add();
    window.SetMode(9);
    editor().StartLasso(vec2(-50, -50));
    Click(vec2(60, -50));
    Click(vec2(-50, 60));
    // The point of the double click is not a vertex itself: with (300, 300) in the outline the
    // corner (100, 100) would be selected too. The triangle's long side is x + y = 10, which
    // leaves only the origin inside.
    Click(vec2(300, 300), true);
    EXPECT_FALSE(editor().IsLassoActive());
    // The triangle holds the corner at the origin and nothing else.
    EXPECT_TRUE(p->GetPointList()[0]->IsSelected());
    EXPECT_EQ(SelectedPoints(p), 1u);
}

// The release at (3, 3) is about 4.2 mm from the only vertex. It adds no second vertex, even when
// the press counted as a double click.
TEST_F(LassoSelectionTest, TheReleaseOfTheStartingPressAddsNothing)
{
    Add();
    editor().StartLasso(vec2(0, 0));
    Click(vec2(3, 3), true);
    EXPECT_EQ(Vertices(), 1u);
    Click(vec2(50, 0));
    EXPECT_EQ(Vertices(), 2u);
}

} // namespace

namespace {

// The band ends at x = 120 and misses the second pattern, whose one selected point goes only
// because the call without toggle clears first.
TEST_F(BoxSelectionTest, WholePatternsInTheBandAreSelectedOrWithShiftToggledEachTimeAStep)
{
    Pattern* inside = Add();
    Pattern* outside = Add(300.0f);
    outside->GetPointList()[0]->Select();
    editor().StartRubberBand(vec2(-20, -20));
    editor().SetRubberBandEnd(vec2(120, 120));

    editor().SelectWholePatterns(true, false);
    EXPECT_TRUE(inside->IsWhollySelected(true));
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(Steps(), 1u);
    // The band has not been reset, so the second call works on the same rectangle and turns the
    // covered pattern off again.
    editor().SelectWholePatterns(true, true);
    EXPECT_FALSE(inside->IsSelected());
    EXPECT_EQ(Steps(), 2u);
}

// The last click is 2 mm from the start and closes the lasso; the clicks before it record no step
// of their own.
TEST_F(LassoSelectionTest, AClosedLassoInModeThirteenSelectsWholePatternsAsOneStep)
{
    Pattern* inside = Add();
    Add(300.0f);
    window.SetMode(13);
    editor().StartLasso(vec2(-50, -50));
    Click(vec2(200, -50));
    Click(vec2(200, 200));
    Click(vec2(-50, 200));
    Click(vec2(-50, -48));
    EXPECT_FALSE(editor().IsLassoActive());
    EXPECT_TRUE(inside->IsWhollySelected(true));
    EXPECT_EQ(Steps(), 1u);
}

} // namespace

namespace {

TEST_F(BoxSelectionTest, TacksTakeTheEndsInTheBandAndShiftTakesSelectedEndsOut)
{
    // With Shift each covered end switches on its own: both ends less the first leave the second,
    // and the second plus the first give both. A tack left with no end is no longer selected, and
    // its modeAfter is then not compared.
    struct Case {
        vec2 to;
        bool toggle;
        int32_t modeBefore; // −1 unselected
        bool selectedAfter;
        int32_t modeAfter;
    };
    // The tack's first end is at (10, 10), its second at (90, 90).
    const Case cases[] = {
        {vec2(100, 100), false, -1, true, Basting::kBothEnds},
        {vec2(50, 50), false, -1, true, Basting::kFirstEnd},
        {vec2(100, 100), true, Basting::kBothEnds, false, 0},
        {vec2(50, 50), true, Basting::kBothEnds, true, Basting::kSecondEnd},
        {vec2(50, 50), true, Basting::kSecondEnd, true, Basting::kBothEnds},
    };
    Pattern* p = Add();
    for (const Case& c : cases) {
        Library::GetInstance()->ClearSelection();
        ParametricPoint first;
        first.SetPattern(p);
        first.SetLocalPosition(vec2(10, 10));
        // The copy keeps the pattern set on the first end, so only the position needs changing.
        ParametricPoint second = first;
        second.SetLocalPosition(vec2(90, 90));
        auto* tack = new Tack(first, second, 0.0f);
        editor().GetBastings().push_back(tack);
        if (c.modeBefore >= 0)
            tack->SetMode(c.modeBefore);
        Band(66, vec2(0, 0), c.to, c.toggle);
        EXPECT_EQ(tack->IsSelected(), c.selectedAfter) << c.to.x << c.toggle;
        if (c.selectedAfter)
            EXPECT_EQ(tack->GetSelectMode(), c.modeAfter) << c.to.x << c.toggle;
        // The tack leaves the editor's list before it is deleted, so the next case's band does not
        // run over a freed object.
        editor().GetBastings().pop_back();
        delete tack;
    }
}

} // namespace

namespace {

// A button with instances at (10, 10) and (90, 90) of the square at the
// origin, and a buttonhole anchored at (50, 20) on it.
class ButtonBoxSelectionTest : public LassoSelectionTest {
protected:
    // The base SetUp comes first because it connects the window and clears the Library's
    // selection, on which the steps counted later depend.
    void SetUp() override
    {
        LassoSelectionTest::SetUp();
        square = Add();
        // Made after the square, which gives the Library its fabric.
        button = Add<ButtonHead>(500.0f);
        // The button's own outline lies at x = 500, outside the bands and lassos of these tests,
        // so it can be hit only through these two anchors on the square.
        for (const vec2& at : {vec2(10, 10), vec2(90, 90)}) {
            ButtonSewingArea area;
            area.center.SetPattern(square);
            area.center.SetLocalPosition(at);
            button->GetSewingAreas().push_back(area);
        }
        hole = new ButtonHole();
        hole->BuildPolygon({vec2(45, 15), vec2(55, 15), vec2(55, 25), vec2(45, 25)}, nullptr, true, false, false);
        hole->SetOwningPattern(square);
        auto anchor = std::make_unique<ParametricPoint>();
        anchor->SetPattern(square);
        anchor->SetLocalPosition(vec2(50, 20));
        hole->SetParametricPoint(std::move(anchor));
        square->listPrintTexture.push_back(hole);
        square->listPrintTextureOwned.push_back(hole);
        // The test never deletes the hole: the square's second list owns it, while the first list
        // and the child link only refer to it.
        square->listPrintTextureOwned.SetOwnsItems(true);
        square->AddChild(hole);
    }

    // The marks follow the order of the sewing areas: first the instance at (10, 10), then the one
    // at (90, 90).
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (const ButtonSewingArea& area : button->GetSewingAreas())
            marks.push_back(area.selected);
        return marks;
    }

    Pattern* square = nullptr;
    ButtonHead* button = nullptr;
    ButtonHole* hole = nullptr;
};

// The third band covers everything, so the marks swap from {false, true} to {true, false} and the
// hole comes on. The fourth takes out the first instance alone; the hole, 15 mm beyond the band's
// right edge, stays selected.
TEST_F(ButtonBoxSelectionTest, TheBandTakesTheInstancesInsideAndShiftTogglesThem)
{
    struct Case {
        vec2 from, to;
        bool toggle;
        std::vector<bool> marks;
        bool holeSelected;
    };
    // Each case starts from the one before it; the hole lies at (50, 20).
    const Case cases[] = {
        {vec2(0, 0), vec2(30, 30), false, {true, false}, false},
        // Without Shift the earlier instance leaves with the cleared selection.
        {vec2(80, 80), vec2(95, 95), false, {false, true}, false},
        {vec2(0, 0), vec2(100, 100), true, {true, false}, true},
        {vec2(0, 0), vec2(30, 30), true, {false, false}, true},
    };
    // Counted as a difference, so records made during SetUp would not matter.
    const size_t steps = Steps();
    for (const Case& c : cases) {
        Band(47, c.from, c.to, c.toggle);
        EXPECT_EQ(Marks(), c.marks) << c.to.x << c.toggle;
        // The button counts as selected exactly while at least one of its instances is marked.
        EXPECT_EQ(button->IsSelected(), c.marks[0] || c.marks[1]) << c.to.x << c.toggle;
        EXPECT_EQ(hole->IsSelected(), c.holeSelected) << c.to.x << c.toggle;
    }
    // Each gesture changed which instances are selected: one step each,
    // and undo gives the instances back.
    ASSERT_EQ(Steps(), steps + 4);
    editor().Undo();
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
    // Two more undos go back to the state after the first case. Its marks equal those after the
    // third, so the redo below, which must give {false, true}, tells the two apart.
    editor().Undo();
    editor().Undo();
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(button->IsSelected());
    editor().Redo();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
    // The pattern pass does not run in the button mode.
    EXPECT_FALSE(square->GetPointList()[0]->IsSelected());
}

// The triangle's long side is x + y = 100: the instance at (10, 10) and the hole around (50, 20)
// lie inside, the instance at (90, 90) outside. The click at (1, 1) is within the closing radius.
TEST_F(ButtonBoxSelectionTest, AClosedLassoTakesTheInstancesInside)
{
    window.SetMode(47);
    editor().StartLasso(vec2(0, 0));
    Click(vec2(100, 0));
    Click(vec2(0, 100));
    Click(vec2(1, 1));
    EXPECT_FALSE(editor().IsLassoActive());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(hole->IsSelected());
    EXPECT_EQ(Steps(), 1u);
}

// Ends count as joined by distance, not by sharing a point: the run starts 0.5 mm from the corner
// (100, 100) and is joined, while the other line starts 1.5 mm from (0, 100) and is not.
TEST_F(BoxSelectionTest, ADoubleClickedLineSelectsTheLinesThatContinueItEndToEnd)
{
    Pattern* square = Add();
    Pattern* far = Add(400.0f);
    // An open run leaving the square's corner (100, 100) within 1 mm, and
    // one beginning 1.5 mm from its corner (0, 100).
    Shape2D* run = QuilvanixTest::AddInner(
        *square,
        new Shape2D(std::vector<vec2>{vec2(100.5f, 100), vec2(150, 150), vec2(200, 150)}, square, false, false, false));
    Shape2D* apart = QuilvanixTest::AddInner(
        *square, new Shape2D(std::vector<vec2>{vec2(-1.5f, 100), vec2(-50, 100)}, square, false, false, false));
    // Three positions of an open shape give two lines; the check stops the test before the lines
    // are used by index.
    ASSERT_EQ(run->GetLineList().size(), 2u);

    // Nothing without a hovered line.
    editor().SelectConnectedLines(run);
    EXPECT_FALSE(run->GetLineList()[0]->IsSelected());

    // From the run's first line the chain grows at both ends: along the
    // run, and round the square from its corner back to (100, 100).
    run->SetPickedLine(run->GetLineList()[0]);
    editor().SelectConnectedLines(run);
    // The cast gives both list entries the same pointer type, without which the loop's list would
    // not compile. All four sides of the square and both lines of the run must be selected.
    for (const Shape2D* shape : {static_cast<Shape2D*>(square), run})
        for (const Line* line : shape->GetLineList())
            EXPECT_TRUE(line->IsSelected());
    for (const Shape2D* shape : {static_cast<Shape2D*>(far), apart})
        for (const Line* line : shape->GetLineList())
            EXPECT_FALSE(line->IsSelected());
    // SelectConnectedLines changes the selection without recording a step of its own.
    EXPECT_EQ(Steps(), 0u);
}

} // namespace
