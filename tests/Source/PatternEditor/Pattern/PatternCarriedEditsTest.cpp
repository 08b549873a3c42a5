/*
 * Checks that an edit made on a Pattern reaches what hangs on it: outline and inner lines, prints,
 * button holes, annotations and the shared fabric. The fixture puts a fabric into the Library
 * singleton before a test body builds its patterns. The line tests select some lines, call a
 * setter on the pattern and read the lines back; two of them run over one table of setters, so a
 * new line property needs only a new row. The transform tests compare places in the world before
 * and after SetTransforms.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/support/SquarePattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::kSquare;
using QuilvanixTest::PatternWithInner;
using QuilvanixTest::ZipperTeeth;

namespace {

// A print placed on the pattern, which owns it.
PrintTexture* AddPrint(Pattern& pattern)
{
    // The print goes into two lists, and the second is told to own its items, so the returned
    // pointer is only borrowed and must not be deleted by the test. The print is not made a child
    // of the pattern here; a test that needs this calls AddChild itself.
    auto* print = new PrintTexture();
    pattern.listPrintTexture.push_back(print);
    pattern.listPrintTextureOwned.push_back(print);
    pattern.listPrintTextureOwned.SetOwnsItems(true);
    return print;
}

class PatternCarriedEditsTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(fabric, false, false); }

    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
};

// One setter pair, and how to read the property back from a line.
struct LineSetter {
    // Names the row in a failure message, as the loops pass it to SCOPED_TRACE.
    const char* name;
    std::function<void(Pattern&)> single; // the value 7 (or true)
    std::function<void(Pattern&)> list; // the values {3, 5} (or {true, false})
    std::function<float(const Line&)> read; // the value as a float
    // What a line reads before any edit. The tests compare unselected lines with it to show that
    // the setter passed them by.
    float unset;
    float singleValue;
    float first;
    float second;
};

std::vector<LineSetter> Setters()
{
    // Inputs and readings differ in scale for some rows. The rubber band K is given in millions,
    // so 7 reads back as 7000000 and the list {3, 5} as 3000000 and 5000000.
    return {
        {"RubberBandK", [](Pattern& p) { p.SetSelectedLinesRubberBandK(7); },
         [](Pattern& p) {
             p.SetLinesRubberBandK({3, 5});
         },
         [](const Line& l) { return l.GetRubberBandK(); }, 10000000.0f, 7000000.0f, 3000000.0f, 5000000.0f},
        {"SeamTapingWidth", [](Pattern& p) { p.SetSelectedLinesSeamTapingWidth(7.0f); },
         [](Pattern& p) {
             p.SetLinesSeamTapingWidth({3.0f, 5.0f});
         },
         [](const Line& l) { return l.GetSeamTapingWidth(); }, 10.0f, 7.0f, 3.0f, 5.0f},
        {"SideRadius", [](Pattern& p) { p.SetSelectedLinesSideRadius(7); },
         [](Pattern& p) {
             // The side radius is a percentage and is read back unscaled; an untouched line reads
             // 100.
             p.SetLinesSideRadius({3, 5});
         },
         [](const Line& l) { return static_cast<float>(l.GetSideRadiusPercent()); }, 100.0f, 7.0f, 3.0f, 5.0f},
        {"RubberBandRatio", [](Pattern& p) { p.SetSelectedLinesRubberBandRatio(70); },
         [](Pattern& p) {
             // The ratio goes in as a percentage and comes out as a fraction: 30 reads as 0.3, and
             // an untouched line reads 0.8.
             p.SetLinesRubberBandRatio({30, 50});
         },
         [](const Line& l) { return l.GetRubberBandRatio(); }, 0.8f, 0.7f, 0.3f, 0.5f},
        {"RubberBand", [](Pattern& p) { p.SetSelectedLinesRubberBand(true); },
         [](Pattern& p) {
             // Flags are read as 1 or 0 so that they fit the same float comparison as the other
             // rows.
             p.SetLinesRubberBand({true, false});
         },
         [](const Line& l) { return l.IsRubberBand() ? 1.0f : 0.0f; }, 0.0f, 1.0f, 1.0f, 0.0f},
        {"DoubleSide", [](Pattern& p) { p.SetSelectedLinesDoubleSide(true); },
         [](Pattern& p) {
             p.SetLinesDoubleSide({true, false});
         },
         [](const Line& l) { return static_cast<float>(l.GetDoubleSide()); }, 0.0f, 1.0f, 1.0f, 0.0f},
    };
}

} // namespace

TEST_F(PatternCarriedEditsTest, AListReachesTheOutlineAndStartsAgainInEachInnerShape)
{
    for (const LineSetter& setter : Setters()) {
        SCOPED_TRACE(setter.name);
        // Built anew for each setter, so that neither the selection nor a value from the row
        // before can leak into this one.
        PatternWithInner<> fixture;
        fixture.Outline(0)->Select();
        fixture.Outline(2)->Select();
        fixture.Inner(1)->Select();
        setter.list(fixture.pattern);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Outline(0)), setter.first);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Outline(1)), setter.unset);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Outline(2)), setter.second);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Inner(0)), setter.unset);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Inner(1)), setter.first);
    }
}

TEST_F(PatternCarriedEditsTest, ASingleValueReachesInnerLinesEvenWithoutSelectedOutlineLines)
{
    for (const LineSetter& setter : Setters()) {
        SCOPED_TRACE(setter.name);
        PatternWithInner<> fixture;
        // The only selected line lies in the inner shape. A setter that gave up on finding no
        // selected outline line would fail here.
        fixture.Inner(2)->Select();
        setter.single(fixture.pattern);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(setter.read(*fixture.Outline(i)), setter.unset);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Inner(2)), setter.singleValue);
        EXPECT_FLOAT_EQ(setter.read(*fixture.Inner(0)), setter.unset);
    }
}

// One target length gives a different ratio on each line, as it is divided by the line's own
// length: 10 / 100 = 0.1 on the outline and 10 / 20 = 0.5 on the inner line.
TEST_F(PatternCarriedEditsTest, TargetLengthGivesTheRatioOfEachLine)
{
    PatternWithInner<> fixture;
    fixture.Outline(0)->Select(); // 100 mm
    fixture.Inner(0)->Select(); // 20 mm
    fixture.pattern.SetSelectedLinesRubberBandLength(10.0f);
    EXPECT_FLOAT_EQ(fixture.Outline(0)->GetRubberBandRatio(), 0.1f);
    EXPECT_FLOAT_EQ(fixture.Inner(0)->GetRubberBandRatio(), 0.5f);
}

TEST_F(PatternCarriedEditsTest, TapingSlidersWriteTheTapingFabricOnly)
{
    PatternWithInner<> fixture;
    fixture.Outline(0)->Select();
    fixture.Outline(1)->Select();
    fixture.pattern.SetLinesSeamTaping({true, false});
    ASSERT_NE(fixture.Outline(0)->GetTapingFabric(), nullptr);
    EXPECT_EQ(fixture.Outline(1)->GetTapingFabric(), nullptr);
    fixture.pattern.SetSelectedLinesSeamTapingStretch(50.0f);
    fixture.pattern.SetSelectedLinesSeamTapingBending(20.0f);
    // This is a copy of the properties, so it has to be taken after both sliders have been set.
    // Stretch 50 arrives as 330000 and bending 20 as 600, the same in the u and v directions.
    const PatternPhysicalProperty taping = fixture.Outline(0)->GetTapingFabric()->GetPhysicalProperty();
    EXPECT_FLOAT_EQ(taping.fSuK, 330000.0f);
    EXPECT_FLOAT_EQ(taping.fSvK, 330000.0f);
    EXPECT_FLOAT_EQ(taping.fBuK, 600.0f);
    EXPECT_FLOAT_EQ(taping.fBvK, 600.0f);
    // Moving the sliders must not create a taping fabric on a selected line that has none.
    EXPECT_EQ(fixture.Outline(1)->GetTapingFabric(), nullptr);
}

TEST_F(PatternCarriedEditsTest, ZipperTeethKeepTheirSideGeometry)
{
    PatternWithInner<ZipperTeeth> teeth;
    PatternWithInner<> plain;
    teeth.Outline(0)->Select();
    teeth.Inner(0)->Select();
    // The list holds one value, which is enough for both lines because the inner shape starts
    // again at the first. Zipper teeth ignore the request to switch side geometry off.
    teeth.pattern.SetLinesSideGeometry({false});
    EXPECT_TRUE(teeth.Outline(0)->HasSideGeometry());
    EXPECT_TRUE(teeth.Inner(0)->HasSideGeometry());

    // The same steps on a plain pattern do switch it off, which shows that the edit reaches both
    // lines and that the teeth are the reason it had no effect above.
    plain.Outline(0)->Select();
    plain.Inner(0)->Select();
    plain.pattern.SetLinesSideGeometry({false});
    EXPECT_FALSE(plain.Outline(0)->HasSideGeometry());
    EXPECT_FALSE(plain.Inner(0)->HasSideGeometry());
}

TEST_F(PatternCarriedEditsTest, TheShownFlagReachesPrintsOnlyWhenItChanges)
{
    Pattern pattern(kSquare);
    PrintTexture* print = AddPrint(pattern);

    // Hidden by hand so that print and pattern disagree; otherwise a needless write from the next
    // call would go unseen.
    print->SetVisible(false);
    pattern.SetDisplayFlag(true); // already shown: the print is left as it is
    EXPECT_FALSE(print->IsVisible());
    pattern.SetDisplayFlag(false);
    EXPECT_FALSE(pattern.GetDisplayFlag());
    print->SetVisible(true);
    pattern.SetDisplayFlag(true);
    EXPECT_TRUE(print->IsVisible());
    // The print was visible just before, so finding it hidden shows that a real change of the flag
    // is passed on.
    pattern.SetDisplayFlag(false);
    EXPECT_FALSE(print->IsVisible());
}

TEST_F(PatternCarriedEditsTest, OpacityShowsOnEveryPatternOfTheFabric)
{
    Pattern first(kSquare);
    Pattern second(kSquare);
    // The test only means something if both patterns use one fabric. The opacity is kept on that
    // fabric's front material, so setting it through the first pattern shows on the second.
    ASSERT_EQ(first.GetFabric(), second.GetFabric());
    first.SetOpacity(0.25f);
    EXPECT_FLOAT_EQ(second.GetFabric()->GetFaceMaterial(kFaceFront)->GetOpacity(), 0.25f);
}

TEST_F(PatternCarriedEditsTest, CarriedPrintsKeepTheirWorldPlace)
{
    Pattern pattern(kSquare);
    PrintTexture* print = AddPrint(pattern);
    mat3 printMatrix = Mat3Identity();
    // Elements 6 and 7 of the matrix hold the shift in x and y, so the print sits 5 to the right
    // within its pattern.
    printMatrix[6] = 5.0f;
    print->SetLocalMatrix(printMatrix);
    const mat3 before = pattern.GetLocalMatrix();

    mat3 moved = Mat3Identity();
    moved[6] = 40.0f;
    moved[7] = -10.0f;
    // With the last argument true, the prints' local matrices are changed to make up for the move.
    // The pattern goes 40 to the right, so the print's local x becomes 5 - 40 = -35.
    pattern.SetTransforms({{&pattern, moved}}, false, true);
    EXPECT_EQ(pattern.GetLocalMatrix()[6], 40.0f);
    // pattern × print is the same place as before.
    const mat3 placedBefore = Mat3Multiply(before, printMatrix);
    const mat3 placedAfter = Mat3Multiply(pattern.GetLocalMatrix(), print->GetLocalMatrix());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(placedAfter[i], placedBefore[i], 1e-4f) << i;

    // With the last argument false, the pattern goes back but the print's local matrix is left
    // alone, so its x is still -35.
    pattern.SetTransforms({{&pattern, before}}, false, false);
    EXPECT_NEAR(print->GetLocalMatrix()[6], 5.0f - 40.0f, 1e-4f);
}

// A new transform carries the flat mesh and its grid along; the prints keep
// their place in the world, while a button hole stays on its spot of the
// pattern and its anchor finds its triangle there.
TEST_F(PatternCarriedEditsTest, NewTransformCarriesTheMeshAndButtonHolesFollowThePattern)
{
    Pattern pattern(kSquare);
    ASSERT_TRUE(pattern.Remesh(false, false));
    // Copied before the move, since the transform rewrites baRest. The two are later compared
    // vertex by vertex, which needs the same size and order.
    const std::vector<vec2> rest = pattern.baRest;
    PrintTexture* print = AddPrint(pattern);
    pattern.AddChild(print);
    auto* hole = new ButtonHole();
    hole->BuildPolygon({vec2(40, 40), vec2(50, 40), vec2(50, 50), vec2(40, 50)}, nullptr, true, false, false);
    pattern.listPrintTexture.push_back(hole);
    // AddPrint has already made this list own its items, so the pattern owns the hole too.
    pattern.listPrintTextureOwned.push_back(hole);
    pattern.AddChild(hole);
    auto anchor = std::make_unique<ParametricPoint>();
    anchor->SetPattern(&pattern);
    // The anchor sits at the centre of the hole, whose corners run from 40 to 50 in x and y.
    anchor->SetLocalPosition(vec2(45, 45));
    hole->SetParametricPoint(std::move(anchor));
    const mat3 printBefore = print->GetWorldMatrix();

    // A quarter turn and a shift.
    mat3 moved = Mat3Identity();
    // These elements send (x, y) to (140 - y, x - 10). The hole's centre (45, 45) therefore lands
    // on (95, 35).
    moved[0] = 0.0f;
    moved[1] = 1.0f;
    moved[3] = -1.0f;
    moved[4] = 0.0f;
    moved[6] = 140.0f;
    moved[7] = -10.0f;
    pattern.SetTransforms({{&pattern, moved}}, false, true);

    ASSERT_EQ(pattern.baRest.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const vec2 expected = LineDetail::Map2D(moved, rest[i]);
        EXPECT_NEAR(pattern.baRest[i].x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(pattern.baRest[i].y, expected.y, 1e-3f) << i;
    }
    // Starts as no triangle, so the check passes only if the lookup finds one. The probe (20, 70)
    // is carried to (70, 10), which a grid left behind by the move could not be relied on to
    // resolve.
    int triangle = -1;
    vec3 weights;
    pattern.LocateWithHint(LineDetail::Map2D(moved, vec2(20, 70)), triangle, weights);
    EXPECT_GE(triangle, 0);

    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(print->GetWorldMatrix()[i], printBefore[i], 1e-4f) << i;

    const vec2 spot = LineDetail::Map2D(moved, vec2(45, 45));
    vec2 mean(0, 0);
    // The weight 0.25 averages the four corners, so it fits only a hole with four points. The mean
    // is in the hole's own coordinates and still has to go through its world matrix.
    for (const Point* point : hole->GetPointList())
        mean = mean + point->GetPosition2D() * 0.25f;
    const vec2 centre = LineDetail::Map2D(hole->GetWorldMatrix(), mean);
    EXPECT_NEAR(centre.x, spot.x, 1e-3f);
    EXPECT_NEAR(centre.y, spot.y, 1e-3f);
    const ParametricPoint* placed = hole->GetParametricPoint();
    // The anchor's local position stays at (45, 45); only its place in the window follows the
    // pattern, to (95, 35).
    EXPECT_NEAR(placed->GetLocalPosition().x, 45.0f, 1e-3f);
    EXPECT_NEAR(placed->GetLocalPosition().y, 45.0f, 1e-3f);
    EXPECT_TRUE(placed->IsValid());
    EXPECT_NEAR(placed->GetPosition2D().x, spot.x, 1e-3f);
    EXPECT_NEAR(placed->GetPosition2D().y, spot.y, 1e-3f);
}

TEST_F(PatternCarriedEditsTest, AnnotationsTakeTheFontSize)
{
    Pattern pattern(kSquare);
    auto* memo = new Annotation2D(&pattern, QStringLiteral("note"), vec2(5, 5), false);
    // The memo is listed by hand, once for use and once for ownership, before the font size is set
    // through the pattern.
    pattern.listMemo.push_back(memo);
    pattern.listMemoOwned.push_back(memo);
    pattern.listMemoOwned.SetOwnsItems(true);
    pattern.SetAnnotationFontSize(20);
    EXPECT_EQ(memo->GetFontSize(), 20);
}
