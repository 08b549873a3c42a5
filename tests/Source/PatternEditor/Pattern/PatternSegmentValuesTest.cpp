// A pattern's per-segment values run over its own outline, then its inner
// shapes, in both directions, and zipper teeth keep their side geometry.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

const std::vector<vec2> kSquare = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

class ZipperTeeth : public Pattern {
public:
    using Pattern::Pattern;
    bool IsZipperTeethPattern() const override { return true; }
};

// The Library's fabric is the patterns'.
class PatternSegmentValues : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(fabric, false, false); }

    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
};

// A pattern with its outline line 1 and its inner triangle's line 2
// selected.
template <class P = Pattern>
struct PatternWithInner {
    PatternWithInner()
    {
        inner = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false, false);
        pattern.listInnerShape.push_back(inner);
        pattern.listInnerShapeOwned.push_back(inner);
        pattern.listInnerShapeOwned.SetOwnsItems(true);
        pattern.AddChild(inner);
        for (Shape2D* shape : {static_cast<Shape2D*>(&pattern), inner})
            for (Line* line : shape->GetLineList())
                line->Deselect();
        pattern.GetLineList()[1]->Select();
        inner->GetLineList()[2]->Select();
    }

    P pattern{kSquare};
    Shape2D* inner = nullptr;
};

} // namespace

TEST_F(PatternSegmentValues, OwnOutlineFirstThenInnerShapesBothWays)
{
    PatternWithInner<> shapes;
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
    PatternWithInner<ZipperTeeth> teeth;
    PatternWithInner<> plain;
    for (Pattern* pattern : {static_cast<Pattern*>(&teeth.pattern), static_cast<Pattern*>(&plain.pattern)})
        pattern->SetSelectedLinesSideGeometryValues({false, false});
    EXPECT_EQ(teeth.pattern.GetSelectedLinesSideGeometry(), (std::vector<bool>{true, true}));
    EXPECT_EQ(plain.pattern.GetSelectedLinesSideGeometry(), (std::vector<bool>{false, false}));
}
