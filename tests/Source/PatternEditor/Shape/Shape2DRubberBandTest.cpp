// Total length of the selected lines and the rubber-band ratio that gives
// them a chosen total length.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Shape a (scaled by 2, sides 20) with lines 0 and 1 selected, its mirrored
// symmetric twin b (sides 10) with line 0 selected, and c with nothing selected.
struct Pair {
    std::unique_ptr<Shape2D> a = MakePolygon(Square(0, 0, 10));
    std::unique_ptr<Shape2D> b = MakePolygon(Square(0, 0, 10));
    std::unique_ptr<Shape2D> c = MakePolygon(Square(0, 0, 10));
    Pair()
    {
        a->SetLocalMatrix(Matrix(2, 0, 0, 2, 0, 0));
        a->RefreshLines();
        a->SetPartner(b.get());
        a->GetLineList()[0]->Select();
        a->GetLineList()[1]->Select();
        b->GetLineList()[0]->Select();
    }
    std::vector<float> Ratios(const Shape2D& shape) const
    {
        std::vector<float> ratios;
        for (const Line* line : shape.GetLineList())
            ratios.push_back(line->GetRubberBandRatio());
        return ratios;
    }
};

} // namespace

TEST(Shape2DRubberBand, SelectedLengthsUnderTheShapesMatrix)
{
    Pair pair;
    EXPECT_FLOAT_EQ(pair.a->SumSelectedLineLengths(false), 40.0f);
    // b's line 1 is added under a's matrix; b's selected line 0 is not.
    EXPECT_FLOAT_EQ(pair.a->SumSelectedLineLengths(true), 60.0f);
    // a's line 0, selected itself, is not added to b's sum.
    EXPECT_FLOAT_EQ(pair.b->SumSelectedLineLengths(true), 10.0f);
    EXPECT_FLOAT_EQ(pair.c->SumSelectedLineLengths(true), 0.0f);
}

TEST(Shape2DRubberBand, TotalLengthGivesOneRatioToSelectedLinesAndTwins)
{
    Pair pair;
    const float unchanged = pair.c->GetLineList()[0]->GetRubberBandRatio();
    Library::GetInstance()->SetUnitCode(3); // centimetres
    // The selection measures 60 + 10 = 70 mm; 3.5 cm makes the ratio 0.5.
    ASSERT_TRUE(Shape2D::SetRubberBandTotalLength({pair.a.get(), pair.b.get(), pair.c.get()}, 3.5f));
    EXPECT_EQ(pair.Ratios(*pair.a), (std::vector<float>{0.5f, 0.5f, unchanged, unchanged}));
    EXPECT_EQ(pair.Ratios(*pair.b), (std::vector<float>{0.5f, 0.5f, unchanged, unchanged}));
    EXPECT_EQ(pair.Ratios(*pair.c), (std::vector<float>(4, unchanged)));
}

TEST(Shape2DRubberBand, RefusedWithoutLengthToShare)
{
    const struct {
        const char* name;
        bool select;
        float length;
    } rows[] = {
        {"no selected line", false, 10.0f},     {"a length that is not a number", true, std::nanf("")},
        {"an infinite length", true, INFINITY}, {"a zero length", true, 0.0f},
        {"a negative length", true, -5.0f},
    };
    for (const auto& row : rows) {
        Pair pair;
        if (!row.select) {
            pair.a->Deselect();
            pair.b->Deselect();
        }
        const std::vector<float> before = pair.Ratios(*pair.a);
        EXPECT_FALSE(Shape2D::SetRubberBandTotalLength({pair.a.get(), pair.b.get()}, row.length)) << row.name;
        EXPECT_EQ(pair.Ratios(*pair.a), before) << row.name;
    }
    // A selected line of length 0.
    auto dot = MakePolygon({vec2(0, 0), vec2(0, 0), vec2(0, 0)});
    dot->GetLineList()[0]->Select();
    EXPECT_FALSE(Shape2D::SetRubberBandTotalLength({dot.get()}, 10.0f));
}
