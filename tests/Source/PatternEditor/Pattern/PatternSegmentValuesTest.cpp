// A pattern's per-segment values run over its own outline, then its inner
// shapes, in both directions, and zipper teeth keep their side geometry.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/support/SquarePattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ZipperTeeth;

namespace {

// The Library's fabric is the patterns'.
class PatternSegmentValues : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(fabric, false, false); }

    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
};

// The square with its outline line 1 and its inner triangle's line 2
// selected.
template <class P = Pattern>
struct SelectedLines : QuilvanixTest::PatternWithInner<P> {
    SelectedLines()
    {
        this->Outline(1)->Select();
        this->Inner(2)->Select();
    }
};

} // namespace

TEST_F(PatternSegmentValues, OwnOutlineFirstThenInnerShapesBothWays)
{
    SelectedLines<> shapes;
    shapes.inner->GetLineList()[2]->SetRubberBand(true, 0.8f, 1.0f);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBand(), (std::vector<bool>{false, true}));
    shapes.pattern.SetSelectedLinesRubberBandStrengthValues({3, 7});
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBandStrength(), (std::vector<int>{3, 7}));
    EXPECT_FLOAT_EQ(shapes.inner->GetLineList()[2]->GetRubberBandK(), 7000000.0f);

    shapes.pattern.SetSelectedLinesRubberBand(true);
    shapes.pattern.SetSelectedLinesDoubleSide(true);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBand(), (std::vector<bool>{true, true}));
    EXPECT_EQ(shapes.pattern.GetSelectedLinesDoubleSide(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(shapes.pattern.GetLineList()[0]->IsRubberBand());
    // The length is the own outline's only.
    EXPECT_EQ(shapes.pattern.GetSelectedLinesLength().size(), 1u);
}

TEST_F(PatternSegmentValues, ZipperTeethTakeNoSideGeometryList)
{
    SelectedLines<ZipperTeeth> teeth;
    SelectedLines<> plain;
    for (Pattern* pattern : {static_cast<Pattern*>(&teeth.pattern), static_cast<Pattern*>(&plain.pattern)})
        pattern->SetSelectedLinesSideGeometryValues({false, false});
    EXPECT_EQ(teeth.pattern.GetSelectedLinesSideGeometry(), (std::vector<bool>{true, true}));
    EXPECT_EQ(plain.pattern.GetSelectedLinesSideGeometry(), (std::vector<bool>{false, false}));
}
