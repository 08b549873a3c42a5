/*
 * Checks how a stitch pair turns a stretch of a seam, given as two ratios from 0 to 1, into
 * stitches on the lines of both sides, and how it passes styles, flags, selection and highlights
 * on to them. The usual path is to build a seam with SewnEdges, set the stitch type, lay the
 * stitches with Attach or AttachWhole, and then change or ask the pair. The stitches hold much of
 * the state, so many of the pair's answers are gathered from them and differ when it has none. The
 * last test drives a whole list of pairs through counting, collecting, exporting and picking of
 * regions.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamLineStitchTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // A style that lays one band, so that holding it shows in the regions.
    static void GiveOneStitchLine(TopStitchStyleProperty& style)
    {
        auto stitch = std::make_unique<StitchProperty>();
        // Being enabled with a line count of 1 gives one region per stitch; the region counts in
        // the tests below rest on that.
        stitch->SetEnabled(true);
        stitch->SetNumberOfLines(1);
        // The style takes over the stitch property, which therefore lives as long as the style
        // does.
        style.GetMultiStitch()->AppendStitch(std::move(stitch));
    }

    static float TotalLength(const std::vector<SeamLineStitch*>& stitches)
    {
        float total = 0.0f;
        for (const SeamLineStitch* stitch : stitches)
            total += stitch->GetLength(false);
        return total;
    }
};

} // namespace

// Side 0: lines of 100 and 300 mm; side 1: one line of 400 mm. The stretch
// 0.25 … 0.75 starts on the boundary of side 0's lines: the first line gets
// a stitch of no length at its end, the second one from its start to two
// thirds along it.
TEST_F(SeamLineStitchTest, StretchOnALineBoundaryLaysAnEmptyStitchThenTheRest)
{
    SewnEdges seam({0, 100, 400}, 2, {0, 400}, 1);
    SeamLineStitchPair pair;
    pair.SetStitchType(SeamLineStitchPair::kTopstitch);
    // The ratios are given larger first. Attach puts them in order, so the pair holds 0.25 to
    // 0.75, which is 100 to 300 mm along each side.
    pair.Attach(seam.group.get(), 0.75f, 0.25f, false);
    EXPECT_FLOAT_EQ(pair.GetStartRatio(), 0.25f);
    EXPECT_FLOAT_EQ(pair.GetEndRatio(), 0.75f);
    EXPECT_EQ(pair.GetOwnerGroup(), seam.group.get());

    const std::vector<SeamLineStitch*>& side0 = pair.GetStitches(0);
    ASSERT_EQ(side0.size(), 2u);
    // The empty stitch is kept, not dropped, so code that divides by a stitch's length must be
    // ready for zero.
    EXPECT_NEAR(side0[0]->GetStartOutlineParameter(false), side0[0]->GetEndOutlineParameter(false), 1e-6f);
    EXPECT_NEAR(side0[0]->GetLength(false), 0.0f, 1e-3f);
    EXPECT_EQ(side0[1]->GetStartLine(), seam.a->GetLineList()[1]);
    EXPECT_NEAR(side0[1]->GetEndRatio(), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(side0[1]->GetLength(false), 200.0f, 0.01f);

    const std::vector<SeamLineStitch*>& side1 = pair.GetStitches(1);
    ASSERT_EQ(side1.size(), 1u);
    // Side 1 is a single line as long as the side, so the ratios on the line equal those of the
    // stretch. On side 0 they have to be converted: 300 mm along the side is 200 of the second
    // line's 300 mm.
    EXPECT_NEAR(side1[0]->GetStartRatio(), 0.25f, 1e-5f);
    EXPECT_NEAR(side1[0]->GetEndRatio(), 0.75f, 1e-5f);
    for (const SeamLineStitch* stitch : {side0[0], side0[1], side1[0]}) {
        EXPECT_EQ(stitch->GetThickLineType(), SeamLineStitchPair::kTopstitch);
        EXPECT_EQ(stitch->GetShape(), stitch == side1[0] ? seam.b.get() : seam.a.get());
    }
}

TEST_F(SeamLineStitchTest, StretchesOverSeveralLinesAndTheWholeSeam)
{
    // Lengths are in mm and both sides are 400 long, so the sums for the two sides agree in each
    // case. Across the boundary, 0.2 to 0.5 is 80 to 200 mm: 20 on the first line and 100 on the
    // second. A stretch that ends on the boundary, 40 to 100 mm, adds no empty stitch on the
    // second line, unlike one that starts there.
    const struct {
        const char* name;
        float a;
        float b;
        std::vector<float> lengths0;
        std::vector<float> lengths1;
    } cases[] = {
        {"whole seam", 0.0f, 1.0f, {100, 300}, {400}},
        {"inside the first line", 0.05f, 0.2f, {60}, {60}},
        {"across the boundary", 0.2f, 0.5f, {20, 100}, {120}},
        {"end on the boundary ends on the earlier line", 0.1f, 0.25f, {60}, {60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seam and pair are built anew for each case, so no stitches from the case before can be
        // counted.
        SewnEdges seam({0, 100, 400}, 2, {0, 400}, 1);
        SeamLineStitchPair pair;
        pair.SetStitchType(SeamLineStitchPair::kTopstitch);
        pair.Attach(seam.group.get(), c.a, c.b, false);
        for (int side = 0; side < 2; ++side) {
            const std::vector<float>& want = side == 0 ? c.lengths0 : c.lengths1;
            const std::vector<SeamLineStitch*>& got = pair.GetStitches(side);
            ASSERT_EQ(got.size(), want.size()) << side;
            for (size_t j = 0; j < want.size(); ++j)
                EXPECT_NEAR(got[j]->GetLength(false), want[j], 0.01f) << side << " " << j;
        }
    }
}

TEST_F(SeamLineStitchTest, PlacementIsRefusedWithoutAGroupOrWithAShapelessLine)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPair pair;
    // A null group is accepted quietly: neither call sets an owner or lays a stitch.
    pair.Attach(nullptr, 0.2f, 0.4f, false);
    pair.AttachWhole(nullptr);
    EXPECT_EQ(pair.GetOwnerGroup(), nullptr);
    EXPECT_FALSE(pair.HasStitchesOnSide(0));

    // SetRatios needs stitches on side 0.
    pair.SetRatios(seam.group.get(), 0.2f, 0.4f);
    EXPECT_EQ(pair.GetOwnerGroup(), nullptr);

    pair.AttachWhole(seam.group.get());
    EXPECT_EQ(pair.GetStitches(0).size(), 1u);
    // SetRatios puts its two values in order, as Attach does, so the start becomes 0.3.
    pair.SetRatios(seam.group.get(), 0.6f, 0.3f);
    EXPECT_FLOAT_EQ(pair.GetStartRatio(), 0.3f);
    // The stitches are not laid again by a new stretch.
    EXPECT_NEAR(pair.GetStitches(0)[0]->GetLength(false), 100.0f, 0.01f);

    // One line without a shape is enough to refuse the placement. The refusal comes before
    // anything is changed: the start stays 0.3 and does not become 0.
    seam.group->GetSide(1)[0]->SetShape(nullptr);
    pair.Attach(seam.group.get(), 0.0f, 0.1f, false);
    EXPECT_FLOAT_EQ(pair.GetStartRatio(), 0.3f);
}

TEST_F(SeamLineStitchTest, AZeroLengthSideOfSeveralLinesGetsNoStitches)
{
    SewnEdges seam({0, 100}, 1, {0, 100, 200}, 2);
    // Both lines of side 1 shrunk to nothing.
    for (ThickParametricLine* line : seam.group->GetSide(1)) {
        // This is turned off before the end ratio goes to 0, since a line whose two ends meet has
        // to count as having no length here, not as a full loop.
        line->SetFullLoopOnMeet(false);
        line->SetEndRatio(0.0f);
    }
    SeamLineStitchPair pair;
    pair.AttachWhole(seam.group.get());
    // A side without length does not stop the placement; the other side is laid as usual. The pair
    // then has stitches on side 0 and none on side 1.
    EXPECT_EQ(pair.GetStitches(0).size(), 1u);
    EXPECT_TRUE(pair.GetStitches(1).empty());
}

TEST_F(SeamLineStitchTest, NamesAndElementTypesFollowTheType)
{
    SeamLineStitchPair pair;
    // A new pair has a name with underscores. Setting the type replaces it with a differently
    // worded one, while UpdateName alone leaves it as it is.
    EXPECT_EQ(pair.GetName(), QStringLiteral("SeamLine_Topstitch_%1").arg(pair.GetID()));
    EXPECT_EQ(pair.GetType(), SeamLineStitchPair::kTopstitchPairType);
    EXPECT_EQ(pair.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnBothSides);
    EXPECT_FALSE(pair.ThickParametricLine::GetExtendStart());
    pair.UpdateName();
    EXPECT_EQ(pair.GetName(), QStringLiteral("SeamLine_Topstitch_%1").arg(pair.GetID()));

    pair.SetStitchType(SeamLineStitchPair::kTopstitch);
    EXPECT_EQ(pair.GetName(), QStringLiteral("SeamLine Stitch Pair_%1").arg(pair.GetID()));
    EXPECT_EQ(pair.GetType(), 55);
    pair.SetStitchType(SeamLineStitchPair::kPuckering);
    EXPECT_EQ(pair.GetName(), QStringLiteral("SeamLine Puckering Pair_%1").arg(pair.GetID()));
    EXPECT_EQ(pair.GetType(), 61);
    // The type 11 does not bring the element type back to 55; the 61 set for puckering stays.
    pair.SetStitchType(11);
    EXPECT_EQ(pair.GetType(), 61);

    SeamLineStitch stitch;
    EXPECT_EQ(stitch.GetType(), SeamLineStitch::kElementType);
    // A single stitch has element types of its own, and its type follows the thick line type as
    // the pair's does.
    stitch.SetThickLineType(8);
    EXPECT_EQ(stitch.GetType(), 60);
}

TEST_F(SeamLineStitchTest, DirectionTypeChoosesTheStyledSides)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    TopStitchStyleProperty style;
    GiveOneStitchLine(style);
    SeamLineStitchPair pair;
    pair.SetStitchType(SeamLineStitchPair::kTopstitch);
    pair.AttachWhole(seam.group.get());
    pair.SetStitchStyle(&style);
    EXPECT_EQ(pair.GetStitchStyle(), &style);
    EXPECT_EQ(pair.GetStitches(1)[0]->GetTopStitchStyle(), &style);
    // The region shows that the style was applied and not just stored: the style's one line lays
    // one band on the stitch.
    EXPECT_EQ(pair.GetStitches(0)[0]->GetRegions().size(), 1u);
    EXPECT_TRUE(pair.GetStitches(0)[0]->IsOnFirstSide());
    EXPECT_FALSE(pair.GetStitches(1)[0]->IsOnFirstSide());

    // Taking the style off side 0 also removes the bands it had laid there.
    pair.SetTopStitchStyleDirectionType(ThickParametricLine::kStyleOnSideB);
    EXPECT_EQ(pair.GetStitches(0)[0]->GetTopStitchStyle(), nullptr);
    EXPECT_TRUE(pair.GetStitches(0)[0]->GetRegions().empty());
    EXPECT_EQ(pair.GetStitches(1)[0]->GetTopStitchStyle(), &style);

    // Side 0's stitches had lost the style, yet they get it back: the pair still finds it when the
    // direction type changes from one side to the other.
    pair.SetTopStitchStyleDirectionType(ThickParametricLine::kStyleOnSideA);
    EXPECT_EQ(pair.GetStitches(0)[0]->GetTopStitchStyle(), &style);
    EXPECT_EQ(pair.GetStitches(1)[0]->GetTopStitchStyle(), nullptr);

    // A new stretch keeps the style the stitches had.
    pair.Attach(seam.group.get(), 0.1f, 0.5f, false);
    // Attach lays new stitches, so pointers to earlier ones must not be kept. The split between
    // the sides also carries over: side 1 stays without the style.
    EXPECT_EQ(pair.GetStitches(0)[0]->GetTopStitchStyle(), &style);
    EXPECT_EQ(pair.GetStitches(1)[0]->GetTopStitchStyle(), nullptr);
    // A preview lays type-6 stitches.
    pair.Attach(seam.group.get(), 0.1f, 0.5f, true);
    EXPECT_EQ(pair.GetStitches(0)[0]->GetThickLineType(), 6);
    pair.DeleteStitches();
}

TEST_F(SeamLineStitchTest, PuckeringStyleGoesToBothSides)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    PuckeringProperty puckering;
    SeamLineStitchPair pair;
    pair.SetStitchType(SeamLineStitchPair::kPuckering);
    pair.AttachWhole(seam.group.get());
    pair.SetPuckeringStyle(&puckering);
    EXPECT_EQ(pair.GetPuckeringStyle(), &puckering);
    // Side 1 is asked directly, because the answer of the pair alone would not show that both
    // sides were reached.
    EXPECT_EQ(pair.GetStitches(1)[0]->GetPuckering(), &puckering);
    pair.DeleteStitches();
}

TEST_F(SeamLineStitchTest, BalancingStretchesTheShorterSide)
{
    SewnEdges seam({0, 200}, 1, {0, 100}, 1);
    SeamLineStitchPair pair;
    pair.AttachWhole(seam.group.get());
    pair.BalanceSides();
    // The scale goes to the side with the greater length and is the ratio of the two lengths, 200
    // / 100 = 2. The other side keeps 1.
    EXPECT_FLOAT_EQ(pair.GetStitches(0)[0]->GetWidthScale(), 2.0f);
    EXPECT_FLOAT_EQ(pair.GetStitches(1)[0]->GetWidthScale(), 1.0f);

    SewnEdges other({0, 100}, 1, {0, 300}, 1);
    // Laying the stitches on another seam starts from new scales: side 0 reads 1 again, not the 2
    // from before, and side 1 gets 300 / 100 = 3.
    pair.AttachWhole(other.group.get());
    pair.BalanceSides();
    EXPECT_FLOAT_EQ(pair.GetStitches(0)[0]->GetWidthScale(), 1.0f);
    EXPECT_FLOAT_EQ(pair.GetStitches(1)[0]->GetWidthScale(), 3.0f);
}

TEST_F(SeamLineStitchTest, FlagsAreAskedOfTheStitchesAndStored)
{
    SewnEdges seam({0, 100, 200}, 2, {0, 200}, 1);
    SeamLineStitchPair pair;
    pair.SetStitchType(SeamLineStitchPair::kTopstitch);
    pair.AttachWhole(seam.group.get());
    // The pair hands the flag to its stitches on both sides. Its own answer is true as long as no
    // stitch says otherwise.
    pair.SetFlip(true);
    EXPECT_TRUE(pair.GetFlip());
    // One stitch out of three is enough to make the pair's answer false, and the flag stored in
    // the pair then reads false as well. Side 1 is judged by its own stitch and stays true.
    pair.GetStitches(0)[1]->SetFlip(false);
    EXPECT_FALSE(pair.GetFlip());
    EXPECT_FALSE(pair.ThickParametricLine::GetFlip());
    EXPECT_FALSE(pair.GetSideFlip(0));
    EXPECT_TRUE(pair.GetSideFlip(1));

    pair.SetSideFlip(0, true);
    EXPECT_TRUE(pair.GetSideFlip(0));
    // Setting the side is enough to bring the stored flag up to date; the pair's GetFlip is not
    // called in between.
    EXPECT_TRUE(pair.ThickParametricLine::GetFlip());

    pair.SetExtendEnd(true);
    for (int side = 0; side < 2; ++side) {
        for (const SeamLineStitch* stitch : pair.GetStitches(side))
            EXPECT_TRUE(stitch->GetExtendEnd());
    }
    pair.SetCurved(true);
    EXPECT_TRUE(pair.GetStitches(1)[0]->GetCurved());

    // Without stitches every flag reads true.
    pair.DeleteStitches();
    // This flag was not switched on in this test, so the true comes from there being no stitch to
    // say no. Code that acts on a flag should first ask whether the pair has stitches.
    EXPECT_TRUE(pair.GetExtendStart());
}

TEST_F(SeamLineStitchTest, PickedEndsAndSelection)
{
    SewnEdges seam({0, 100, 200}, 2, {0, 200}, 1);
    SeamLineStitchPair pair;
    EXPECT_EQ(pair.GetPickedEnd(), 0);
    pair.AttachWhole(seam.group.get());
    EXPECT_FALSE(pair.IsSelected());
    EXPECT_EQ(pair.GetPickedEnd(), 0);

    pair.Select();
    // With the whole pair selected the answer is 3. An end picked on a stitch takes precedence
    // over that, whichever side the stitch is on.
    EXPECT_EQ(pair.GetPickedEnd(), 3);
    pair.GetStitches(1)[0]->SetSelectedPart(1);
    EXPECT_EQ(pair.GetPickedEnd(), 1);
    pair.GetStitches(1)[0]->SetSelectedPart(0);
    pair.GetStitches(0)[1]->SetSelectedPart(2);
    EXPECT_EQ(pair.GetPickedEnd(), 2);

    std::vector<Element*> picked;
    SeamLineStitchPairList list(false);
    list.push_back(&pair);
    // The stitch with a picked end is collected, not the pair, and the return value is the number
    // of entries added.
    EXPECT_EQ(list.CollectSelectedStitches(picked), 1);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], static_cast<Element*>(pair.GetStitches(0)[1]));

    pair.Deselect();
    EXPECT_FALSE(pair.IsSelected());
    // Deselecting the pair also clears the parts picked on its stitches; otherwise a leftover part
    // would make the pair count as selected again.
    EXPECT_EQ(pair.GetStitches(0)[1]->GetSelectedPart(), 0);
    // A picked stitch alone makes the pair selected.
    pair.GetStitches(0)[0]->SetSelectedPart(3);
    EXPECT_TRUE(pair.IsSelected());
}

TEST_F(SeamLineStitchTest, InnerShapeSidesAndHighlights)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPair pair;
    // Without stitches the answer is true, as with the flags, so it means something only once the
    // pair is placed. The seam's lines are on the pattern itself, which makes it false.
    EXPECT_TRUE(pair.IsSideOnInnerShapes(0));
    pair.AttachWhole(seam.group.get());
    EXPECT_FALSE(pair.IsSideOnInnerShapes(0));

    SeamLineStitchPair second;
    second.AttachWhole(seam.group.get());
    SeamLineStitchPairList list(false);
    list.push_back(&pair);
    list.push_back(&second);
    list.SetHighlight(10);
    // Orders count down through the list and end just above the given value: with 10 and two
    // pairs, the first gets 12 and the second 11. The stitches take the order of their pair.
    EXPECT_EQ(pair.GetHighlightOrder(), 12);
    EXPECT_EQ(second.GetStitches(1)[0]->GetHighlightOrder(), 11);
    EXPECT_TRUE(second.GetStitches(1)[0]->IsHighlighted());
    list.ClearHighlight();
    // Clearing sets the order to 1, not to 0, so the order alone does not tell whether something
    // is highlighted.
    EXPECT_EQ(pair.GetHighlightOrder(), 1);
    EXPECT_FALSE(second.GetStitches(1)[0]->IsHighlighted());
}

// A copy on another group stays on its source's group until it is placed
// again; a puckering copy takes its own name.
TEST_F(SeamLineStitchTest, CopiesTakeTheSourcesStitchesAndOwner)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SewnEdges other({0, 100}, 1, {0, 100}, 1);
    TopStitchStyleProperty style;
    GiveOneStitchLine(style);
    SeamLineStitchPair source;
    source.SetStitchType(SeamLineStitchPair::kTopstitch);
    source.Attach(seam.group.get(), 0.2f, 0.6f, false);
    source.SetStitchStyle(&style);
    source.SetTopStitchStyleDirectionType(ThickParametricLine::kStyleOnSideB);

    SeamLineStitchPair copy(other.group.get(), &source, true);
    // The group passed to the constructor is not used when stitches are copied, because they still
    // lie on the lines of the source's group.
    EXPECT_EQ(copy.GetOwnerGroup(), seam.group.get());
    EXPECT_FLOAT_EQ(copy.GetStartRatio(), 0.2f);
    EXPECT_EQ(copy.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnSideB);
    ASSERT_EQ(copy.GetStitches(1).size(), 1u);
    EXPECT_EQ(copy.GetStitches(1)[0]->GetTopStitchStyle(), &style);
    EXPECT_EQ(copy.GetStitches(0)[0]->GetTopStitchStyle(), nullptr);
    EXPECT_EQ(copy.GetStitches(0)[0]->GetShape(), seam.a.get());

    source.SetStitchType(SeamLineStitchPair::kPuckering);
    SeamLineStitchPair puckering(other.group.get(), &source, false);
    EXPECT_EQ(puckering.GetType(), 61);
    // The name uses the ID of the copy and has underscores, unlike the name SetStitchType gives a
    // puckering pair.
    EXPECT_EQ(puckering.GetName(), QStringLiteral("SeamLine_Puckering_%1").arg(puckering.GetID()));

    // The type 3 is not one the constructor copies from. The new pair then belongs to the group it
    // was given and starts without stitches, although the source has some.
    source.SetStitchType(3);
    SeamLineStitchPair plain(other.group.get(), &source, false);
    EXPECT_EQ(plain.GetOwnerGroup(), other.group.get());
    EXPECT_FALSE(plain.HasStitchesOnSide(0));

    // Copying from null empties the pair: it loses both its owner and its stitches, and does not
    // keep what it had.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetOwnerGroup(), nullptr);
    EXPECT_FALSE(copy.HasStitchesOnSide(1));
}

// The list's region operations reach every band of every stitch, side 0
// first, pair by pair: counts summed, render shapes with the stitch names,
// export numbers running on over the shapes, and the first band whose
// render shape a ray hits.
TEST_F(SeamLineStitchTest, RegionOperationsReachEveryStitchOfEveryPair)
{
    SewnEdges seam({0, 100, 200}, 2, {0, 200}, 1);
    TopStitchStyleProperty style;
    GiveOneStitchLine(style);
    // One small triangle per band, band k at x = 10 k; declared first so
    // that the bands are gone before their shapes.
    std::vector<std::unique_ptr<MatShape>> shapes;
    SeamLineStitchPair first;
    SeamLineStitchPair second;
    SeamLineStitchPairList list(false);
    list.push_back(&first);
    // A list may hold null entries, and each list operation below has to step over this one.
    list.push_back(nullptr);
    list.push_back(&second);
    std::vector<ThickRegion*> bands;
    for (SeamLineStitchPair* pair : {&first, &second}) {
        pair->SetStitchType(SeamLineStitchPair::kTopstitch);
        pair->AttachWhole(seam.group.get());
        pair->SetStitchStyle(&style);
        // The collected addresses are good only while the stitches and their style stay as they
        // are, so nothing is placed or styled again before the end.
        pair->VisitRegions([&](ThickRegion& band) { bands.push_back(&band); });
    }
    // Two stitches on side 0 and one on side 1, one band each.
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[0]->GetLine(), first.GetStitches(0)[0]);
    EXPECT_EQ(bands[2]->GetLine(), first.GetStitches(1)[0]);
    EXPECT_EQ(bands[3]->GetLine(), second.GetStitches(0)[0]);
    for (size_t k = 0; k < bands.size(); ++k) {
        const float x = 10.0f * static_cast<float>(k);
        shapes.push_back(std::make_unique<MatShape>(
            std::vector<vec3>{vec3(x, 0.0f, 0.0f), vec3(x + 2.0f, 0.0f, 0.0f), vec3(x, 2.0f, 0.0f)},
            std::vector<uint32_t>{0, 1, 2}));
        bands[k]->SetMatShape(shapes.back().get());
        // The counts 1 to 6 are set by hand and differ from the 3 vertices of each shape, which
        // tells sums over the bands' own counts from sums over the shapes.
        bands[k]->uiVertexCount2D = static_cast<uint32_t>(k + 1);
        bands[k]->uiTriangleCount = 1;
    }
    bands[1]->SetMatShape(nullptr);

    using Count = SeamLineStitchPairList::RegionCount;
    // 1 + 2 + 3 + 4 + 5 + 6 = 21. The second band is included though it has no shape, as the sums
    // do not look at shapes. The second pair alone gives 4 + 5 + 6 = 15.
    EXPECT_EQ(list.SumRegionCounts(Count::Vertices), 21u);
    EXPECT_EQ(list.SumRegionCounts(Count::Triangles), 6u);
    EXPECT_EQ(list.SumRegionCounts(Count::Quads), 0u);
    EXPECT_EQ(second.CountVertices(), 15u);

    std::vector<MatShape*> meshes;
    std::vector<QString> names;
    list.CollectRegionMeshes(meshes, names);
    ASSERT_EQ(meshes.size(), 5u);
    // The band without a shape is left out and leaves no gap, so place 1 holds the shape of the
    // third band. Meshes and names run in step.
    EXPECT_EQ(meshes[1], shapes[2].get());
    EXPECT_EQ(names[1], first.GetStitches(1)[0]->GetName());

    std::map<IndexPair, uint32_t> numbers;
    std::set<IndexPair> used;
    uint32_t meshCounter = 4;
    uint32_t vertexCounter = 100;
    // Both counters go in as the first free number and come out as the next one. Five shapes of 3
    // vertices take meshes 4 to 8 and vertices 100 to 114. The key is the mesh number with the
    // vertex's place in its shape, so (5, 2) is the last vertex of the second shape: 103 + 2 =
    // 105.
    list.ExportRegions(numbers, used, meshCounter, vertexCounter);
    EXPECT_EQ(meshCounter, 9u);
    EXPECT_EQ(vertexCounter, 115u);
    EXPECT_EQ(used.size(), 15u);
    EXPECT_EQ(numbers.at(IndexPair(4, 0)), 100u);
    EXPECT_EQ(numbers.at(IndexPair(5, 2)), 105u);

    // A camera without a viewport takes no edge near the ray as a hit.
    Camera camera;
    camera.SetViewportSize(0, 0, 0, 0);
    int hit = -1;
    const vec3 inFourth(30.5f, 0.5f, 0.0f);
    // The shapes lie in the plane z = 0 and the ray runs from z = 5 to z = -5, so it crosses that
    // plane at the chosen point. That point is inside the triangle at x = 30, which belongs to the
    // second pair.
    ThickRegionPickQuery ray{inFourth + vec3(0.0f, 0.0f, 5.0f), inFourth - vec3(0.0f, 0.0f, 5.0f), &camera};
    EXPECT_EQ(list.Pick(ray, hit), shapes[3].get());
    EXPECT_EQ(hit, 1);
    // The band without a render shape is passed over; a ray beside every
    // shape picks nothing.
    const vec3 beside(15.0f, 15.0f, 0.0f);
    ray = {beside + vec3(0.0f, 0.0f, 5.0f), beside - vec3(0.0f, 0.0f, 5.0f), &camera};
    // Pick writes hit on a miss too: the 1 from the pick before is replaced by 0.
    EXPECT_EQ(list.Pick(ray, hit), nullptr);
    EXPECT_EQ(hit, 0);

    list.SelectAll();
    EXPECT_TRUE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    first.DeleteStitches();
    second.DeleteStitches();
}
