// The runs of selected outline lines that the outline offset and the offset
// lines both build on, and an outline offset whose run wraps past the start
// of the outline.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using Span = PatternEditor::OutlineRunSpan;

// An outline of n lines; only their selection plays a part.
struct Outline {
    // Lays the points along the x axis and closes the loop. With n = 4 the lines join points 0-1,
    // 1-2, 2-3 and 3-0.
    explicit Outline(size_t n)
    {
        // The points come first, since line i also needs point i + 1 and the last line needs point
        // 0.
        for (size_t i = 0; i < n; ++i)
            points.push_back(std::make_unique<Point>(vec2(static_cast<float>(i), 0.0f), false));
        for (size_t i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<Line>(points[i].get(), points[(i + 1) % n].get(), false, ElementOrigin()));
            // The list holds plain pointers; the unique_ptrs in owned keep the lines alive.
            lines.push_back(owned.back().get());
        }
    }
    // Empties the list while its lines still exist. The members then go in reverse order of
    // declaration, so the lines in owned are destroyed before the points they were built on.
    ~Outline() { lines.clear(); }
    // Only adds to the selection, so an Outline serves a single case. The returned list belongs to
    // this object and must not outlive it.
    LineList& Select(const std::vector<size_t>& selected)
    {
        for (size_t index : selected)
            lines[index]->Select();
        return lines;
    }
    std::vector<std::unique_ptr<Point>> points;
    std::vector<std::unique_ptr<Line>> owned;
    LineList lines;
};

// Compares the spans in order, so the order in which the runs are found counts too.
void ExpectRuns(const std::vector<Span>& actual, const std::vector<Span>& expected)
{
    // A wrong count leaves this helper before the loop could index past the end of actual; the
    // calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << i;
        EXPECT_EQ(actual[i].last, expected[i].last) << i;
        EXPECT_EQ(actual[i].wholeLoop, expected[i].wholeLoop) << i;
    }
}

} // namespace

TEST(SelectedOutlineRuns, FollowTheCornerKindAndWrapOnlyOnClosedOutlines)
{
    struct Case {
        const char* name;
        size_t lines;
        std::vector<size_t> selected;
        bool closed;
        // 0 and 1 let neighbouring selected lines join into one run, 2 keeps them apart.
        int corner;
        std::vector<Span> expected;
    };
    const Case cases[] = {
        {"nothing selected", 4, {}, true, 0, {}},
        {"every line of a closed outline is a whole loop", 4, {0, 1, 2, 3}, true, 1, {{0, 3, true}}},
        {"every line of an open outline is one run", 4, {0, 1, 2, 3}, false, 0, {{0, 3, false}}},
        {"a run across the start comes first and stays one", 6, {0, 1, 3, 5}, true, 0, {{5, 1, false}, {3, 3, false}}},
        {"an open outline does not wrap", 6, {0, 1, 3, 5}, false, 0, {{0, 1, false}, {3, 3, false}, {5, 5, false}}},
        {"the unfilled corner makes a run of every line",
         4,
         {0, 1, 2, 3},
         true,
         2,
         {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outline outline(c.lines);
        ExpectRuns(PatternEditor::FindSelectedOutlineRuns(outline.Select(c.selected), c.closed, c.corner), c.expected);
    }
}

// The left and bottom sides of the square are one run across the outline's
// start: the corner between them is mitred, not left open.
TEST(OutlineOffsetGeometry, ARunAcrossTheOutlinesStartIsOffsetAsOneRun)
{
    QuilvanixTest::LibraryPatternEditor garment;
    // The raw pointer is kept because the test goes on reading the pattern after the editor has
    // been given it.
    Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
    garment.editor.AddPattern(pattern, false, nullptr);
    Library::GetInstance()->ClearSelection();
    pattern->GetLineList()[0]->Select();
    pattern->GetLineList()[3]->Select();

    PatternEditor::OutlineOffsetSettings settings;
    settings.distance = 5.0f;
    settings.count = 1;
    ASSERT_TRUE(garment.editor.PreviewOutlineOffset(settings));
    garment.editor.OffsetPatternOutline(settings, true);

    std::vector<vec2> outline;
    for (const Line* line : pattern->GetLineList())
        outline.push_back(line->GetStartPoint()->GetPosition2D());
    // The bottom moves to y = -5 and the left side to x = -5, so they meet at (-5, -5). At the
    // free ends (100, 0) and (0, 100) stay and short side segments lead out to (100, -5) and (-5,
    // 100), which makes six points of four.
    const std::vector<vec2> expected = {vec2(-5, -5),   vec2(100, -5), vec2(100, 0),
                                        vec2(100, 100), vec2(0, 100),  vec2(-5, 100)};
    ASSERT_EQ(outline.size(), expected.size());
    // The outline may start anywhere on the loop.
    size_t shift = 0;
    while (shift < outline.size() && Vec2Distance(outline[shift], expected[0]) > 1e-3f)
        ++shift;
    // When no point lies at (-5, -5), the search ends with shift equal to the size, and the test
    // stops here.
    ASSERT_LT(shift, outline.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Reads the loop from the matching point on and wraps at its end, so the start is free but
        // the direction is not.
        const vec2& p = outline[(i + shift) % outline.size()];
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_TRUE(pattern->IsOutlineValid(false, true));

    // The selection is cleared through the Library singleton, which outlives this test, and while
    // the selected lines still exist.
    Library::GetInstance()->ClearSelection();
    garment.editor.ClearEditor();
    garment.editor.ClothItems::DeleteAll();
}

// A loop of a single curved line has no corner at its start point: it is
// refused with the message and stays as it was.
TEST(OutlineOffsetGeometry, AOneLineLoopIsRefusedAndKeptAsItWas)
{
    QuilvanixTest::LibraryPatternEditor garment;
    QuilvanixTest::AddTestFabric();
    auto* pattern = new Pattern();
    Point* point = pattern->AppendOutlinePoint(new Point(vec2(0, 0), false));
    // Start and end are the same Point, so this one line closes the outline by itself.
    pattern->AppendOutlineLine(new Line(point, point, {vec2(100, 0), vec2(100, 100), vec2(0, 100)}, 2, false,
                                        ElementOrigin(), ElementOrigin()));
    pattern->GetPointList().UpdatePointIndices();
    pattern->RefreshLines();
    pattern->RefreshBounds(true, false);
    garment.editor.AddPattern(pattern, false, nullptr);
    Library::GetInstance()->ClearSelection();
    pattern->GetLineList()[0]->Select();
    // Both counts are taken after the pattern is added, so that any change comes from the offset.
    const int64_t steps = garment.editor.GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    PatternEditor::OutlineOffsetSettings settings;
    settings.distance = 5.0f;
    // No preview was run, yet true is passed, so the refusal has to come from the commit itself.
    garment.editor.OffsetPatternOutline(settings, true);

    ASSERT_EQ(pattern->GetLineList().size(), 1u);
    const vec2 start = pattern->GetLineList()[0]->GetStartPoint()->GetPosition2D();
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(start.y, 0.0f, 1e-4f);
    EXPECT_EQ(garment.editor.GetUndoRecordCount(), steps);
    // Exactly one message is expected, while the undo count stays the same.
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown + 1);

    Library::GetInstance()->ClearSelection();
    garment.editor.ClearEditor();
    garment.editor.ClothItems::DeleteAll();
}
