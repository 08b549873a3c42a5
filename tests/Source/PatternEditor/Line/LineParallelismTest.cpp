#include <vector>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "Source/PatternEditor/Line/Line.h"

using namespace Quilvane;

// Lines at 90°, 180°, 45°, 0° and a degenerate one against a horizontal
// reference: the reverse runs count as parallel, ties keep their order,
// and the degenerate line takes the fallback direction (1, 0).
TEST(LineParallelism, TheMostParallelComeFirstAndTiesKeepTheirOrder)
{
    QuilvanixTest::LineSet set;
    Line* reference = set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 0));
    const std::vector<Line*> lines{
        set.AddLine(set.AddPoint(0, 0), set.AddPoint(0, 10)),  set.AddLine(set.AddPoint(10, 0), set.AddPoint(0, 0)),
        set.AddLine(set.AddPoint(0, 0), set.AddPoint(10, 10)), set.AddLine(set.AddPoint(0, 5), set.AddPoint(20, 5)),
        set.AddLine(set.AddPoint(3, 3), set.AddPoint(3, 3)),
    };
    std::vector<int> indices{0, 1, 2, 3, 4};
    reference->SortByParallelism(lines, indices);
    EXPECT_EQ(indices, (std::vector<int>{1, 3, 4, 2, 0}));
}
