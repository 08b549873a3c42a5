#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SewnPatterns.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;

namespace {

// An nx × ny grid of 10 mm cells from (ox, 0), flat at height z.
// A seam not yet draped: the sides stay apart and springs pull them in.
std::unique_ptr<SeamLinePairGroup> MakeSeam(Pattern* a, std::vector<unsigned int> va, Pattern* b,
                                            std::vector<unsigned int> vb)
{
    auto group = QuilvanixTest::MakeDrapedSeam(a, std::move(va), b, std::move(vb));
    group->SetDraped(false);
    return group;
}

// Two 3 × 4 grids 30 mm apart, the right column of the first (2, 5, 8, 11)
// sewn to the left column of the second (0, 3, 6, 9), and a frozen grid
// listed first.
class ClothControllerRebuildTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> frozen;
    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<ClothController> cloth;

    // The patterns take the Library's fabric, so they are made after it.
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        frozen = QuilvanixTest::MakeFlatGrid(2, 2, -50.0f, 0.0f);
        left = QuilvanixTest::MakeFlatGrid(3, 4, 0.0f, 0.0f);
        right = QuilvanixTest::MakeFlatGrid(3, 4, 50.0f, 0.0f);
        seam = MakeSeam(left.get(), {2, 5, 8, 11}, right.get(), {0, 3, 6, 9});
        frozen->SetFreeze(true);
    }

    ClothController& Make(bool withFrozen = true)
    {
        ClothItems items;
        if (withFrozen)
            items.GetPatterns().push_back(frozen.get());
        items.GetPatterns().push_back(left.get());
        items.GetPatterns().push_back(right.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        return *cloth;
    }

    SeamLinePair& Pair() { return *seam->GetSeamLinePairs().front(); }
};

} // namespace

TEST_F(ClothControllerRebuildTest, SewnGarmentNumbersFrozenLastAndPointsSeamsAtTheLastSprings)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    EXPECT_EQ(c.uiInteractiveVertexCount, 24u);
    EXPECT_EQ(c.uiVertexCount, 28u);
    EXPECT_EQ(c.uiInteractiveTriangleCount, 24u);
    EXPECT_EQ(c.uiTriangleCount, 26u);
    // The frozen pattern (listed first) is numbered after every moving one.
    for (int v = 0; v < 4; ++v)
        EXPECT_GE(c.GetPatterns().FindVertexIndex({0, v}), 24);
    EXPECT_LT(c.GetPatterns().FindVertexIndex({1, 0}), 24);

    const uint32_t S = c.uiSpringCount;
    const std::vector<uint32_t>& springs = Pair().GetSpringIndices();
    ASSERT_EQ(springs.size(), 4u);
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(springs[k], S - 0 - 4 + k);
        const DeforQuilvaneSpring& spring = c.arrSpring[springs[k]];
        EXPECT_EQ(spring.fRestLength, 0.0f);
        EXPECT_EQ(spring.uiVertexA,
                  static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({1, static_cast<int>(2 + 3 * k)})));
        EXPECT_EQ(spring.uiVertexB,
                  static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({2, static_cast<int>(3 * k)})));
    }

    // Frozen flags: all set on the frozen pattern, none on the moving ones.
    EXPECT_EQ(frozen->arrVertexFlag2, std::vector<uint8_t>(4, 1));
    EXPECT_EQ(left->arrVertexFlag2, std::vector<uint8_t>(12, 0));
    // A rebuild gives the same numbering and the same seam indices.
    c.RebuildSimulationMesh();
    EXPECT_EQ(Pair().GetSpringIndices(), springs);
}

TEST_F(ClothControllerRebuildTest, OffsetAndInactiveSeams)
{
    struct Case {
        bool offset;
        bool active;
        size_t springs;
    };
    for (const Case& test : {Case{true, true, 4}, Case{false, false, 0}}) {
        SCOPED_TRACE(test.offset ? "offset" : "inactive");
        cloth.reset();
        seam = MakeSeam(left.get(), {2, 5, 8, 11}, right.get(), {0, 3, 6, 9});
        seam->bOffsetOnBoundary = test.offset;
        seam->SetActive(test.active);
        Pair().GetSpringIndices() = {77};
        ClothController& c = Make(false);
        c.RebuildSimulationMesh();
        ASSERT_TRUE(c.HasSimulationMesh());
        const std::vector<uint32_t>& springs = Pair().GetSpringIndices();
        ASSERT_EQ(springs.size(), test.springs);
        for (uint32_t k = 0; k < springs.size(); ++k) {
            EXPECT_EQ(springs[k], c.uiSpringCount - 4 + k);
            EXPECT_EQ(c.arrSpring[springs[k]].fRestLength, 1.0f);
        }
    }
}

// A seam laid out before its patterns were meshed, on patterns the
// document does not hold, has no mesh vertices: the rebuild says so.
TEST_F(ClothControllerRebuildTest, ASeamLineWithoutMeshVerticesIsReported)
{
    Pattern a(QuilvanixTest::Rect(0, 0, 100, 100));
    Pattern b(QuilvanixTest::Rect(150, 0, 250, 100));
    std::unique_ptr<SeamLinePairGroup> group(QuilvanixTest::SewLines(a, 1, b, 1));
    ASSERT_EQ(group->GetSeamLinePairs().size(), 1u);
    for (Pattern* pattern : {&a, &b})
        ASSERT_TRUE(pattern->Remesh(false, false));
    ASSERT_TRUE(group->GetSeamLinePairs().front()->GetSide1().GetMeshVertices().empty());
    ClothItems items;
    items.GetPatterns().push_back(&a);
    items.GetPatterns().push_back(&b);
    items.GetSeamLinePairGroups().push_back(group.get());
    cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    QuilvanixTest::WarningCapture warnings;
    cloth->RebuildSimulationMesh();
    EXPECT_TRUE(cloth->HasSimulationMesh());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("has no mesh vertices")));
    // The cloth lets go of the garment before it goes.
    cloth.reset();
}

TEST_F(ClothControllerRebuildTest, NothingTakingPartLeavesTheSolverAlone)
{
    ClothController& c = Make(false);
    left->SetActiveFlag(false);
    right->SetActiveFlag(false);
    c.RebuildSimulationMesh();
    EXPECT_FALSE(c.HasSimulationMesh());

    left->SetActiveFlag(true);
    right->SetActiveFlag(true);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const uint32_t vertices = c.uiVertexCount;
    left->SetActiveFlag(false);
    right->SetActiveFlag(false);
    c.RebuildSimulationMesh();
    EXPECT_TRUE(c.HasSimulationMesh());
    EXPECT_EQ(c.uiVertexCount, vertices);
}

TEST_F(ClothControllerRebuildTest, WingsAcrossInteriorEdgesAndDrapedSeams)
{
    ClothController& c = Make(false);
    seam->SetDraped(true);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    // A 3 × 4 grid has 13 interior edges; the draped seam has 3 segments.
    EXPECT_EQ(c.uiBendingWingCount, 2u * 13u + 3u);
    EXPECT_EQ(Pair().GetSeamWingStart(), 26);
    EXPECT_EQ(Pair().GetSeamWingCount(), 3u);
    EXPECT_TRUE(c.GetInertWings().empty());
    // A draped seam is welded: no springs.
    EXPECT_TRUE(Pair().GetSpringIndices().empty());
}

// A draped seam whose sides hold different numbers of points is not sewn,
// and hinges no cloth: the wings are those of the patterns alone, and the
// cloth is built without stopping the program.
TEST_F(ClothControllerRebuildTest, ASeamWhoseSidesDisagreeHingesNothing)
{
    ClothController& c = Make(false);
    seam->SetDraped(true);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    std::vector<unsigned int>& side = Pair().GetSide2().GetMeshVertices();
    ASSERT_GE(side.size(), 2u);
    side.pop_back();
    QuilvanixTest::WarningCapture warnings;
    EXPECT_EQ(c.BuildBendingWings().size(), 2u * 13u);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("Seam pair not sewn"))) << warnings.Printed();
}

// A wing whose triangle has no solver triangle used to keep stray indices
// while its number advanced; it is now value-initialised and listed inert,
// and the numbering of the others stays.
TEST_F(ClothControllerRebuildTest, UnfilledWingKeepsItsNumberAndIsInert)
{
    ClothController& c = Make(false);
    unsigned int mv = 0, mt = 0, v = 0, t = 0;
    std::vector<float> positions;
    std::vector<int> triangles;
    ASSERT_TRUE(c.ClothItems::BuildSimulationIndex(mv, mt, v, t, positions, triangles, true));
    // Drop triangle 0 of the left grid from the triangle map.
    PatternList& list = c.GetPatterns();
    const auto vertexMap = list.GetVertexIndexMap();
    const auto triangleMap = list.GetTriangleIndexMap();
    list.ClearIndexMaps();
    for (const auto& [key, g] : vertexMap)
        list.InsertVertexIndex(key, g);
    for (const auto& [key, g] : triangleMap) {
        if (key != PLIndex(0, 0))
            list.InsertTriangleIndex(key, g);
    }
    const std::vector<BendingWing> wings = c.BuildBendingWings();
    ASSERT_EQ(wings.size(), 26u);
    // Triangle 0 borders one interior edge (its diagonal) and one edge to
    // the next cell's triangle: the wings over those stay unfilled.
    EXPECT_EQ(c.GetInertWings().size(), 2u);
    for (uint32_t w : c.GetInertWings()) {
        ASSERT_LT(w, wings.size());
        EXPECT_EQ(wings[w].uiTriangle0, 0u);
        EXPECT_EQ(wings[w].uiTriangle1, 0u);
        EXPECT_EQ(wings[w].uiTipVertex0, 0u);
    }
    size_t filled = 0;
    for (size_t w = 0; w < wings.size(); ++w)
        filled += wings[w].uiTriangle0 != wings[w].uiTriangle1 ? 1 : 0;
    EXPECT_EQ(filled + c.GetInertWings().size(), wings.size());
}

TEST_F(ClothControllerRebuildTest, FrozenAndActiveFromAStoredGarmentIsKeptFrozen)
{
    left->bFreeze = true;
    left->bActive = true;
    ClothController& c = Make(false);
    EXPECT_TRUE(left->IsFrozen());
    EXPECT_FALSE(left->IsActive());
    // Activation skips such a pattern rather than stopping the program.
    left->bActive = true;
    left->setSelectedVertex.insert(0);
    right->setSelectedVertex.insert(0);
    right->SetFreeze(true);
    PatternList changed;
    std::vector<bool> oldActive;
    std::vector<bool> oldFreeze;
    c.ActivatePatterns(true, changed, oldActive, oldFreeze);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], right.get());
    EXPECT_EQ(oldActive, std::vector<bool>{false});
    EXPECT_EQ(oldFreeze, std::vector<bool>{true});
    EXPECT_TRUE(right->IsActive());
    EXPECT_FALSE(right->IsFrozen());
    // The closing re-application of the flags leaves the skipped one frozen.
    EXPECT_TRUE(left->IsFrozen());
    EXPECT_FALSE(left->IsActive());

    // Activating an active pattern changes nothing.
    left->setSelectedVertex.clear();
    changed.clear();
    oldActive.clear();
    oldFreeze.clear();
    c.ActivatePatterns(true, changed, oldActive, oldFreeze);
    EXPECT_TRUE(changed.empty());
}

TEST_F(ClothControllerRebuildTest, PrePhaseFreezesWhatDoesNotFoldAndLoosensItsSeams)
{
    ClothController& c = Make();
    auto* fold = QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(2, 2, 8, 8));
    fold->SetInnerRestSineAngle(0.5f);
    c.PreparePrePhase();
    EXPECT_TRUE(left->IsActive());
    EXPECT_FALSE(seam->IsActive());
    EXPECT_TRUE(right->IsFrozen());
    EXPECT_TRUE(frozen->IsFrozen());

    // Once draped, a folding pattern is frozen too and its seams stay.
    seam->SetActive(true);
    right->SetFreeze(false);
    right->SetActiveFlag(true);
    left->bDraped = true;
    c.PreparePrePhase();
    EXPECT_TRUE(left->IsFrozen());
    EXPECT_TRUE(seam->IsActive());
}

namespace {

class CurvedGrid : public Pattern {
public:
    bool IsCurvedPattern() const override { return true; }
    std::vector<uint32_t> GetSharedVertices(const Pattern& other) const override
    {
        const auto found = shared.find(&other);
        return found == shared.end() ? std::vector<uint32_t>{} : found->second;
    }
    std::map<const Pattern*, std::vector<uint32_t>> shared;
};

std::unique_ptr<CurvedGrid> MakeCurvedGrid(float ox)
{
    auto curved = std::make_unique<CurvedGrid>();
    auto grid = QuilvanixTest::MakeFlatGrid(3, 3, ox, 0.0f);
    static_cast<Mesh2D&>(*curved) = static_cast<const Mesh2D&>(*grid);
    curved->SetPositions(std::vector<vec3>(grid->GetPositions(), grid->GetPositions() + grid->GetVertexCount()));
    return curved;
}

} // namespace

// Stored rest angles that no longer match the wings are captured anew
// instead of stopping the program; once captured they hold through a
// rebuild after the cloth moved.
TEST_F(ClothControllerRebuildTest, KeptRestAnglesOfMismatchedLengthAreRecaptured)
{
    auto curved = std::make_unique<CurvedGrid>();
    {
        auto grid = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 0.0f);
        static_cast<Mesh2D&>(*curved) = static_cast<const Mesh2D&>(*grid);
        std::vector<vec3> spatial(grid->GetPositions(), grid->GetPositions() + grid->GetVertexCount());
        spatial[4].z = 3.0f;
        curved->SetPositions(spatial);
    }
    curved->SetKeepRestAngle(true);
    curved->GetRestAngles() = {0.25f};
    ClothItems items;
    items.GetPatterns().push_back(curved.get());
    ClothController c(items, {}, DeforQuilvaneProperty());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    ASSERT_EQ(c.GetKeptRestAngleWings().size(), 1u);
    const std::vector<uint32_t> wings = c.GetKeptRestAngleWings().begin()->second;
    ASSERT_EQ(wings.size(), 8u);
    const std::vector<float> angles = curved->GetRestAngles();
    ASSERT_EQ(angles.size(), wings.size());
    bool bent = false;
    for (size_t k = 0; k < wings.size(); ++k) {
        EXPECT_EQ(c.arrBendingWing[wings[k]].fRestSineHalfAngle, angles[k]);
        bent = bent || angles[k] != 0.0f;
    }
    EXPECT_TRUE(bent);

    curved->GetPositions()[4].z = -6.0f;
    c.RebuildSimulationMesh();
    EXPECT_EQ(curved->GetRestAngles(), angles);
    for (size_t k = 0; k < wings.size(); ++k)
        EXPECT_EQ(c.arrBendingWing[wings[k]].fRestSineHalfAngle, angles[k]);
}

TEST_F(ClothControllerRebuildTest, LaterSubLayerOnTheSamePairWins)
{
    ClothController& c = Make(false);
    c.RebuildSimulationMesh();
    c.SetSubLayers({SubLayer(left.get(), right.get(), true), SubLayer(left.get(), right.get(), false),
                    SubLayer(left.get(), frozen.get(), true)});
    ASSERT_EQ(c.mapPatternLayerOrder.size(), 1u);
    EXPECT_EQ(c.mapPatternLayerOrder.at({0u, 1u}), 0);
}

TEST_F(ClothControllerRebuildTest, RenderStatesFollowTheDynamicsFlagsOutsideTextureMode)
{
    ClothController& c = Make();
    right->SetActiveFlag(false);
    std::vector<std::unique_ptr<MatShape>> shapes;
    for (Pattern* pattern : {frozen.get(), left.get(), right.get()}) {
        shapes.push_back(std::make_unique<MatShape>());
        shapes.back()->AddMatMesh(new PatternMatMesh);
        pattern->SetRenderMesh(shapes.back().get());
    }
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const int mode = display.GetClothRenderMode();
    struct Case {
        int renderMode;
        std::vector<uint32_t> states; // frozen, active, deactivated
    };
    for (const Case& test : {Case{0, {3, 0, 1}}, Case{3, {4, 4, 4}}}) {
        display.SetRenderMode(test.renderMode);
        c.ApplyPatternRenderStates();
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ(shapes[i]->GetMeshDisplayState(), test.states[i]) << test.renderMode << " " << i;
    }
    display.SetRenderMode(mode);
    for (Pattern* pattern : {frozen.get(), left.get(), right.get()})
        pattern->SetRenderMesh(nullptr);
}

TEST_F(ClothControllerRebuildTest, FoldLinesGiveTheirWingsTheShapesAngleAndHolesGetNone)
{
    auto grid = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 0.0f);
    Shape2D* fold = QuilvanixTest::AddInner(*grid, QuilvanixTest::Rect(2, 2, 8, 8));
    Shape2D* hole = QuilvanixTest::AddInner(*grid, QuilvanixTest::Rect(12, 2, 18, 8), true);
    for (Shape2D* shape : {fold, hole}) {
        // Its first line runs down the middle column (1, 4, 7), both
        // segments on mesh edges.
        Line* line = shape->GetLineList().front();
        line->GetMeshPointIndices() = {1, 4, 7};
        line->GetMeshEdgeFlags() = {false, true, true};
        shape->SetInnerRestSineAngle(0.5f);
        shape->SetInnerBKScale(2.0f);
        shape->GetBendingWingIndices() = {99};
    }
    ClothItems items;
    items.GetPatterns().push_back(grid.get());
    ClothController c(items, {}, DeforQuilvaneProperty());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const std::vector<uint32_t>& wings = fold->GetBendingWingIndices();
    ASSERT_EQ(wings.size(), 2u);
    for (uint32_t w : wings) {
        EXPECT_EQ(c.arrBendingWing[w].fRestSineHalfAngle, 0.5f);
        EXPECT_EQ(c.arrBendingWing[w].fStiffnessScale, 2.0f);
    }
    EXPECT_TRUE(hole->GetBendingWingIndices().empty());
}

// The two kinds of seam spring sit last in the solver's springs: seam
// spring k at S - C2 - C1 + k, offset seam spring k at S - C2 + k.
TEST_F(ClothControllerRebuildTest, SeamAndOffsetSeamSpringsAreNumberedFromTheEnd)
{
    auto offset = MakeSeam(left.get(), {0, 1}, right.get(), {1, 2});
    offset->bOffsetOnBoundary = true;
    offset->SetActive(true); // hands the group's settings to its pairs
    ClothItems items;
    items.GetPatterns().push_back(frozen.get());
    items.GetPatterns().push_back(left.get());
    items.GetPatterns().push_back(right.get());
    items.GetSeamLinePairGroups().push_back(seam.get());
    items.GetSeamLinePairGroups().push_back(offset.get());
    ClothController c(items, {}, DeforQuilvaneProperty());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const uint32_t S = c.uiSpringCount;
    const uint32_t C1 = 4;
    const uint32_t C2 = 2;
    const std::vector<uint32_t>& seams = Pair().GetSpringIndices();
    const std::vector<uint32_t>& offsets = offset->GetSeamLinePairs().front()->GetSpringIndices();
    ASSERT_EQ(seams.size(), C1);
    ASSERT_EQ(offsets.size(), C2);
    for (uint32_t k = 0; k < C1; ++k) {
        EXPECT_EQ(seams[k], S - C2 - C1 + k);
        EXPECT_EQ(c.arrSpring[seams[k]].fRestLength, 0.0f);
    }
    for (uint32_t k = 0; k < C2; ++k) {
        EXPECT_EQ(offsets[k], S - C2 + k);
        EXPECT_EQ(c.arrSpring[offsets[k]].fRestLength, 1.0f);
        EXPECT_EQ(c.arrSpring[offsets[k]].uiVertexA,
                  static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({1, static_cast<int>(k)})));
    }
    // The frozen pattern, listed first, is numbered after both moving ones.
    for (int v = 0; v < 4; ++v)
        EXPECT_GE(c.GetPatterns().FindVertexIndex({0, v}), static_cast<int>(c.uiInteractiveVertexCount));
}

TEST_F(ClothControllerRebuildTest, LineEdgesTakeTheirSegmentLengthAndTheRubberBandRatio)
{
    Shape2D* inner = QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(2, 2, 8, 8));
    ASSERT_GE(inner->GetLineList().size(), 2u);
    Line* band = inner->GetLineList()[0];
    Line* single = inner->GetLineList()[1];
    // The bottom row (0, 1, 2): two 10 mm mesh edges.
    band->GetMeshPointIndices() = {0, 1, 2};
    band->GetMeshEdgeFlags() = {false, true, true};
    single->GetMeshPointIndices() = {4};
    single->GetMeshEdgeFlags() = {false};
    single->GetSpringIndices() = {5};
    struct Case {
        bool rubberBand;
        float rest;
    };
    for (const Case& test : {Case{true, 9.0f}, Case{false, 10.0f}}) {
        SCOPED_TRACE(test.rubberBand);
        band->SetRubberBand(test.rubberBand, 0.9f, band->GetRubberBandK());
        ClothController& c = Make(false);
        c.RebuildSimulationMesh();
        ASSERT_TRUE(c.HasSimulationMesh());
        const std::vector<uint32_t>& springs = band->GetSpringIndices();
        ASSERT_EQ(springs.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            const DeforQuilvaneSpring& spring = c.arrSpring[springs[k]];
            const auto a = static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({0, static_cast<int>(k)}));
            const auto b = static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({0, static_cast<int>(k + 1)}));
            EXPECT_EQ(std::min(spring.uiVertexA, spring.uiVertexB), std::min(a, b));
            EXPECT_EQ(std::max(spring.uiVertexA, spring.uiVertexB), std::max(a, b));
            // A band's springs are marked and shorten through their rest
            // ratio; plain ones keep the segment.
            EXPECT_EQ(spring.bOverride0, test.rubberBand);
            EXPECT_FLOAT_EQ(spring.bOverride0 ? spring.fRestLength * spring.fOverrideRestRatio : spring.fRestLength,
                            test.rest);
        }
        EXPECT_TRUE(single->GetSpringIndices().empty());
    }
    // An inactive pattern's lines list no springs.
    right->SetActiveFlag(true);
    left->SetActiveFlag(false);
    ClothController& c = Make(false);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    EXPECT_TRUE(band->GetSpringIndices().empty());
}

// Deactivating a pattern takes the unselected buttons sewn on it along, in
// the order pattern, button, button; a button placed on no pattern stays.
TEST_F(ClothControllerRebuildTest, ButtonsSewnOnAPatternAreSwitchedWithIt)
{
    ButtonHead first;
    ButtonHead second;
    ButtonHead loose;
    ButtonSewingArea area;
    area.center = ParametricPoint(left.get(), 0, vec3(1.0f, 0.0f, 0.0f));
    for (ButtonHead* head : {&first, &second})
        head->GetSewingAreas().push_back(area);
    ClothItems items;
    for (Pattern* pattern : std::initializer_list<Pattern*>{left.get(), &first, right.get(), &second, &loose})
        items.GetPatterns().push_back(pattern);
    ClothController c(items, {}, DeforQuilvaneProperty());
    left->setSelectedVertex.insert(0);
    PatternList changed;
    std::vector<bool> oldActive;
    std::vector<bool> oldFreeze;
    c.ActivatePatterns(false, changed, oldActive, oldFreeze);
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0], left.get());
    EXPECT_EQ(changed[1], &first);
    EXPECT_EQ(changed[2], &second);
    EXPECT_EQ(oldActive, std::vector<bool>(3, true));
    EXPECT_EQ(oldFreeze, std::vector<bool>(3, false));
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(right->IsActive());
    EXPECT_TRUE(loose.IsActive());
    left->setSelectedVertex.clear();
}

// Curved patterns that share a boundary are joined by closing seam springs
// after those of the seam-line pairs; no pair lists them.
TEST_F(ClothControllerRebuildTest, SharedBoundariesOfCurvedPatternsJoinAfterTheSeams)
{
    auto a = MakeCurvedGrid(100.0f);
    auto b = MakeCurvedGrid(150.0f);
    a->shared[b.get()] = {2, 5, 8, 1, 4, 7};
    b->shared[a.get()] = {0, 3, 6, 1, 4, 7};
    ClothItems items;
    for (Pattern* pattern : std::initializer_list<Pattern*>{left.get(), right.get(), a.get(), b.get()})
        items.GetPatterns().push_back(pattern);
    items.GetSeamLinePairGroups().push_back(seam.get());
    ClothController c(items, {}, DeforQuilvaneProperty());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const uint32_t S = c.uiSpringCount;
    const std::vector<uint32_t>& springs = Pair().GetSpringIndices();
    ASSERT_EQ(springs.size(), 4u);
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(springs[k], S - 10 + k);
    for (uint32_t k = 0; k < 6; ++k) {
        const DeforQuilvaneSpring& join = c.arrSpring[S - 6 + k];
        EXPECT_EQ(join.iType, c.arrSpring[springs[0]].iType);
        EXPECT_EQ(join.fRestLength, 0.0f);
        EXPECT_EQ(join.uiVertexA,
                  static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({2, static_cast<int>(a->shared[b.get()][k])})));
        EXPECT_EQ(join.uiVertexB,
                  static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({3, static_cast<int>(b->shared[a.get()][k])})));
    }

    // Lists of different lengths give no joins at all.
    b->shared[a.get()].pop_back();
    c.RebuildSimulationMesh();
    EXPECT_EQ(Pair().GetSpringIndices().front(), c.uiSpringCount - 4);
}

// A seam needs one moving side: active to frozen sews, frozen to frozen
// does not.
TEST_F(ClothControllerRebuildTest, SeamsBetweenFrozenPatternsMakeNoSprings)
{
    frozen->SetFreeze(false);
    frozen->SetActiveFlag(true);
    struct Case {
        bool leftFrozen;
        size_t springs;
    };
    for (const Case& test : {Case{false, 4}, Case{true, 0}}) {
        SCOPED_TRACE(test.leftFrozen);
        left->SetFreeze(test.leftFrozen);
        left->SetActiveFlag(!test.leftFrozen);
        right->SetFreeze(true);
        ClothController& c = Make();
        c.RebuildSimulationMesh();
        ASSERT_TRUE(c.HasSimulationMesh());
        EXPECT_EQ(Pair().GetSpringIndices().size(), test.springs);
    }
}

// The lines and seams write straight into the solver's tables, which exist
// only with a simulation mesh.
TEST_F(ClothControllerRebuildTest, SpringAndWingTablesAreTheSolversOwn)
{
    ClothController& c = Make(false);
    Controller& base = c;
    EXPECT_EQ(base.GetSpringTable(), nullptr);
    EXPECT_EQ(base.GetBendingWingTable(), nullptr);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    EXPECT_EQ(base.GetSpringTable(), &c.arrSpring);
    EXPECT_EQ(base.GetBendingWingTable(), &c.arrBendingWing);
    EXPECT_FALSE(c.arrSpring.empty());
    c.ClearSimulation();
    EXPECT_EQ(base.GetSpringTable(), nullptr);
    EXPECT_EQ(base.GetBendingWingTable(), nullptr);
}

// Bands and tapes mark the springs along them with their ratio and
// stiffness; a spring on two bands keeps the shorter; a band switched off
// loses its marks on the next refresh, and lines of a deactivated pattern
// mark nothing.
TEST_F(ClothControllerRebuildTest, LineSettingsMarkTheSpringsOfBandsAndTapes)
{
    Shape2D* inner = QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(2, 2, 8, 8));
    ASSERT_GE(inner->GetLineList().size(), 3u);
    Line* band = inner->GetLineList()[0];
    Line* tighter = inner->GetLineList()[1];
    Line* tape = inner->GetLineList()[2];
    band->GetMeshPointIndices() = {0, 1, 2};
    band->GetMeshEdgeFlags() = {false, true, true};
    band->SetRubberBand(true, 0.9f, 500.0f);
    tighter->GetMeshPointIndices() = {1, 2};
    tighter->GetMeshEdgeFlags() = {false, true};
    tighter->SetRubberBand(true, 0.5f, 700.0f);
    tape->GetMeshPointIndices() = {3, 4};
    tape->GetMeshEdgeFlags() = {false, true};
    tape->SetSeamTaping(true);
    ClothController& c = Make(false);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    ASSERT_EQ(band->GetSpringIndices().size(), 2u);
    ASSERT_EQ(tighter->GetSpringIndices().size(), 1u);
    ASSERT_EQ(tape->GetSpringIndices().size(), 1u);
    ASSERT_EQ(band->GetSpringIndices()[1], tighter->GetSpringIndices()[0]);
    const auto spring = [&](Line* line, size_t k) -> const DeforQuilvaneSpring& {
        return c.arrSpring[line->GetSpringIndices()[k]];
    };
    struct Expected {
        Line* line;
        size_t k;
        float ratio;
        float stiffness;
    };
    for (const Expected& e :
         {Expected{band, 0, 0.9f, 500.0f}, Expected{band, 1, 0.5f, 700.0f}, Expected{tape, 0, 1.0f, 10000000.0f}}) {
        const DeforQuilvaneSpring& s = spring(e.line, e.k);
        EXPECT_TRUE(s.bOverride0);
        EXPECT_FLOAT_EQ(s.fRestLength, 10.0f);
        EXPECT_FLOAT_EQ(s.fOverrideRestRatio, e.ratio);
        EXPECT_FLOAT_EQ(s.fOverrideStiffness, e.stiffness);
    }
    size_t marked = 0;
    for (const DeforQuilvaneSpring& s : c.arrSpring)
        marked += s.bOverride0 ? 1 : 0;
    EXPECT_EQ(marked, 3u);

    band->SetRubberBand(false, 0.9f, 500.0f);
    tighter->SetRubberBand(false, 0.5f, 700.0f);
    c.RefreshLineSprings(false);
    EXPECT_FALSE(spring(band, 0).bOverride0);
    EXPECT_FALSE(spring(band, 1).bOverride0);
    EXPECT_TRUE(spring(tape, 0).bOverride0);

    // A deactivated pattern keeps its lists but marks nothing.
    left->SetActiveFlag(false);
    c.ReapplyLineSettings(false);
    EXPECT_FALSE(spring(tape, 0).bOverride0);
    tape->SetSeamTaping(false);
}

// The vertices held for a drag go free when it ends, except where a pin
// (its own or a weld partner's) or a freeze still holds them.
TEST_F(ClothControllerRebuildTest, CommittedDragFreesOnlyWhatNothingElseHolds)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    c.LinkVertices({1, 5}, {2, 3});
    right->arrPinnedVertex.assign(right->GetVertexCount(), 0);
    right->arrPinnedVertex[3] = 1;
    const PLIndex free{1, 0};
    const PLIndex welded{1, 5};
    const PLIndex frozenVertex{0, 1};
    for (const PLIndex& v : {free, welded, frozenVertex})
        c.FixVertex(v);
    const auto state = [&](const PLIndex& v) {
        const int s = c.GetPatterns().FindVertexIndex(v);
        return s >= 0 ? c.arrVertexState[static_cast<size_t>(s)] : -1;
    };
    ASSERT_EQ(state(free), kVertexFixed);
    c.CommitMovedVertices();
    EXPECT_EQ(state(free), kVertexFree);
    EXPECT_EQ(state(welded), kVertexFixed);
    EXPECT_EQ(state(frozenVertex), kVertexFixed);
    for (const Pattern* p : {frozen.get(), left.get(), right.get()}) {
        for (uint8_t flag : p->arrVertexFlag1)
            EXPECT_EQ(flag, 0);
    }
}

// Turning a pattern's grain by a quarter turn swaps the weft and warp
// shares of its wings' bending; the other pattern's stay, and a refresh
// without a change keeps what the build gave.
TEST_F(ClothControllerRebuildTest, TurnedGrainSwapsTheBendingSharesOfItsWings)
{
    ClothController& c = Make(false);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    std::map<int, int> patternOfTriangle;
    for (const auto& [key, s] : c.GetPatterns().GetTriangleIndexMap())
        patternOfTriangle[s] = key.first;
    std::vector<float> built;
    for (const BendingWing& wing : c.arrBendingWing)
        built.push_back(wing.fUWeight);
    c.RefreshBendingRestData();
    size_t onLeft = 0;
    for (size_t w = 0; w < built.size(); ++w)
        EXPECT_FLOAT_EQ(c.arrBendingWing[w].fUWeight, built[w]) << w;

    left->SetGrainAngle(left->GetCurrentAngle() + 90.0f);
    for (size_t w = 0; w < built.size(); ++w) {
        const BendingWing& wing = c.arrBendingWing[w];
        const auto owner = patternOfTriangle.find(static_cast<int>(wing.uiTriangle0));
        ASSERT_NE(owner, patternOfTriangle.end());
        const bool turned = c.GetPatternAt(owner->second) == left.get();
        onLeft += turned ? 1 : 0;
        EXPECT_NEAR(wing.fUWeight, turned ? 1.0f - built[w] : built[w], 1e-5f) << w;
    }
    EXPECT_GT(onLeft, 0u);
}

// The scene's changes reach the cloth: its solids join the colliders
// (the skins already there stay), a changed pattern clears the simulation,
// the thread count goes to the solver, and the cloth names its own
// patterns as its pieces.
TEST_F(ClothControllerRebuildTest, SceneChangesReachTheCloth)
{
    ClothController& c = Make(false);
    Controller& base = c;
    Mesh skin;
    base.AddCollider(&skin);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    base.SetSolverThreadCount(3);
    EXPECT_EQ(c.iThreadCount, 3);

    EXPECT_EQ(base.GetClothPiece(left.get()), left.get());
    EXPECT_EQ(base.GetClothPiece(frozen.get()), nullptr);

    Mesh plane;
    DeforQuilvaneProperty parameters;
    parameters.fAirDamping = 3.5f;
    c.PrepareCollision(false);
    base.UpdateColliders(nullptr, {&plane}, parameters);
    base.UpdateColliders(nullptr, {&plane}, parameters);
    EXPECT_TRUE(c.HasSimulationMesh());
    EXPECT_EQ(c.listCollider, (std::vector<Mesh*>{&skin, &plane}));
    EXPECT_EQ(c.fAirDamping, 3.5f);
    EXPECT_FALSE(c.bPrepared);
    base.RemoveCollider(&plane);
    EXPECT_EQ(c.listCollider, std::vector<Mesh*>{&skin});

    EXPECT_EQ(c.CountMergedVertices(), 24);
    base.ResetItemState();
    EXPECT_FALSE(c.HasSimulationMesh());
    EXPECT_TRUE(c.GetRepresentativeVertexMap().empty());
    c.listCollider.clear();
}

// The force on an outline line is the sum of the step's forces on its
// points, in kilogram-force; a line without points, or one that does not
// exist, carries none.
TEST_F(ClothControllerRebuildTest, LineForceSumsTheForcesOnItsPoints)
{
    Line bottom;
    bottom.GetMeshPointIndices() = {0, 1, 2};
    Line empty;
    left->GetLineList().push_back(&bottom);
    left->GetLineList().push_back(&empty);
    ClothController& c = Make(false);
    EXPECT_EQ(Vec3Length(c.GetLineForce(0, 0)), 0.0f);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    c.arrRhs.assign(c.uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (int v = 0; v < 3; ++v)
        c.arrRhs[static_cast<size_t>(c.GetPatterns().FindVertexIndex({0, v}))] = vec3(0.0f, -9806.65f, 1.0f);
    const vec3 force = c.GetLineForce(0, 0);
    EXPECT_NEAR(force.y, -3.0f, 1e-4f);
    EXPECT_NEAR(force.z, 3.0f * 0.00010197162f, 1e-7f);
    EXPECT_EQ(Vec3Length(c.GetLineForce(0, 1)), 0.0f);
    EXPECT_EQ(Vec3Length(c.GetLineForce(0, 2)), 0.0f);
    EXPECT_EQ(Vec3Length(c.GetLineForce(5, 0)), 0.0f);
    left->GetLineList().clear();
}

namespace {

// A stroke that replays itself as a 30 % weft shrink of triangle 0.
class ShrinkFirstTriangle : public SteamStroke {
public:
    explicit ShrinkFirstTriangle(Shape2D* pattern) : SteamStroke(SteamBrush(), pattern) {}
    bool Reapply(std::vector<SteamStrokeTriangle>& pairs) override
    {
        if (pairs.empty())
            return false;
        pairs[0].fLu = 0.7f;
        return true;
    }
};

} // namespace

// The rest shape is the flat mesh at height 1, one rest vertex per mapped
// vertex; the fixed flags outlive the rebuild, the pinned ones follow the
// pins, and only the frozen pattern stays held in the solver.
TEST_F(ClothControllerRebuildTest, RestShapeFlagsAndHeldVerticesAfterTheRebuild)
{
    ClothController& c = Make();
    left->arrVertexFlag1.assign(12, 0);
    left->arrVertexFlag1[3] = 1;
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());

    ASSERT_EQ(c.GetRestVertexCount(), 28u);
    std::vector<float> rest;
    std::vector<int> corners;
    std::vector<float> angles;
    c.FillRestShape(rest, corners, &angles);
    ASSERT_EQ(rest.size(), 3u * 28u);
    ASSERT_EQ(corners.size(), 3u * c.uiTriangleCount);
    for (size_t r = 0; r < 28; ++r)
        EXPECT_EQ(rest[3 * r + 2], 1.0f);
    // Every solver triangle's rest corners lie where its pattern's flat
    // corners are.
    for (int t = 0; t < 12; ++t) {
        const int g = c.GetPatterns().FindTrianglePairIndex({1, t});
        ASSERT_GE(g, 0);
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = left->baTri[3 * static_cast<size_t>(t) + static_cast<size_t>(k)];
            const int r = corners[3 * static_cast<size_t>(g) + static_cast<size_t>(k)];
            EXPECT_EQ(rest[3 * static_cast<size_t>(r)], left->baRest[v].x);
            EXPECT_EQ(rest[3 * static_cast<size_t>(r) + 1], left->baRest[v].y);
        }
    }

    EXPECT_EQ(left->arrVertexFlag1[3], 1);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(c.arrVertexState[static_cast<size_t>(c.GetPatterns().FindPairIndex({0, v}))], kVertexFixed);
    // The fixed vertex is held again by its flag; the others move.
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ(c.arrVertexState[static_cast<size_t>(c.GetPatterns().FindPairIndex({1, v}))],
                  v == 3 ? kVertexFixed : kVertexFree)
            << v;
}

// The pattern's shrinkage goes to every one of its solver triangles again,
// and a steamed triangle then takes its stroke's value over it.
TEST_F(ClothControllerRebuildTest, DynamicsAndSteamStrokesReachTheNewSolverTriangles)
{
    ClothController& c = Make(false);
    left->fLu = 0.9f;
    ShrinkFirstTriangle stroke(left.get());
    left->listSteamStroke.push_back(&stroke);
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const auto solverTriangle = [&](int pattern, int t) -> DeforQuilvaneTriangle& {
        return c.arrSolverTriangle[static_cast<size_t>(c.GetPatterns().FindTrianglePairIndex({pattern, t}))];
    };
    EXPECT_FLOAT_EQ(solverTriangle(0, 0).fLu, 0.7f);
    for (int t = 1; t < 12; ++t)
        EXPECT_FLOAT_EQ(solverTriangle(0, t).fLu, 0.9f) << t;
    EXPECT_FLOAT_EQ(solverTriangle(1, 0).fLu, right->fLu);
    EXPECT_EQ(left->arrSteamTriangleIndex, std::vector<int>{0});
    left->listSteamStroke.clear();
}

TEST_F(ClothControllerRebuildTest, ReleasedMeshKeepsParametersAndColliders)
{
    ClothController& c = Make(false);
    Mesh collider;
    c.AddCollider(&collider);
    c.fAirDamping = 0.25f;
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    ASSERT_GT(c.uiSpringCount, 0u);
    c.ReleaseSimulationMesh();
    EXPECT_FALSE(c.HasSimulationMesh());
    EXPECT_EQ(c.uiVertexCount, 0u);
    EXPECT_EQ(c.uiTriangleCount, 0u);
    EXPECT_EQ(c.uiInteractiveVertexCount, 0u);
    EXPECT_EQ(c.uiSpringCount, 0u);
    EXPECT_EQ(c.uiBendingWingCount, 0u);
    EXPECT_TRUE(c.arrSolverTriangle.empty());
    EXPECT_TRUE(c.arrVertexState.empty());
    EXPECT_EQ(c.fAirDamping, 0.25f);
    EXPECT_EQ(c.listCollider, std::vector<Mesh*>{&collider});
    // The next rebuild starts from nothing and gives the same mesh.
    c.RebuildSimulationMesh();
    EXPECT_TRUE(c.HasSimulationMesh());
    EXPECT_EQ(c.uiVertexCount, 24u);
}

// One cell folded a quarter turn along its diagonal: the wings across the
// fold read the sine of half of it.
TEST_F(ClothControllerRebuildTest, BendingWingAngleOfAQuarterFold)
{
    auto cell = QuilvanixTest::MakeFlatGrid(2, 2, 0.0f, 0.0f);
    ClothItems items;
    items.GetPatterns().push_back(cell.get());
    ClothController c(items, {}, DeforQuilvaneProperty());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    ASSERT_GT(c.uiBendingWingCount, 0u);
    for (uint32_t w = 0; w < c.uiBendingWingCount; ++w)
        EXPECT_NEAR(c.GetBendingWingAngle(w), 0.0f, 1e-6f);

    // Turn the second wing's tip about the hinge by 90 degrees.
    const BendingWing& wing = c.arrBendingWing[0];
    const vec3 a = c.arrPosition[wing.uiHingeVertex0];
    const vec3 b = c.arrPosition[wing.uiHingeVertex1];
    vec3 axis = b - a;
    axis = axis * (1.0f / std::sqrt(Vec3Dot(axis, axis)));
    const vec3 tip = c.arrPosition[wing.uiTipVertex1] - a;
    const vec3 along = axis * Vec3Dot(tip, axis);
    const vec3 across = tip - along;
    c.arrPosition[wing.uiTipVertex1] = a + along + Vec3Cross(axis, across);
    EXPECT_NEAR(std::fabs(c.GetBendingWingAngle(0)), std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(c.GetBendingWingAngle(c.uiBendingWingCount), 0.0f);
}
