/*
 * Checks a pattern block from its kind and its key, through its outline, display mesh and saved
 * shape, to the patterns it holds and its place in a garment. The kind and shape tests build a
 * block on its own, while the later ones add real patterns or an editor, because links, fabrics
 * and deletion need them. Outlines are read in local coordinates and display meshes in world
 * coordinates, so expected values differ by the block's matrix. Two pieces of state outlive a
 * block, the library's play mode and the editor's block list, and the tests that touch them have
 * to restore them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "support/FreshPatternEditorTest.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::kSquare;

namespace {

using Pair = std::pair<float, float>;
// Pairs of floats can be compared with == and printed by the test framework. The comparison is
// exact, so this suits values that must come back unchanged; computed positions are checked with a
// tolerance instead.
Pair P(const vec2& v)
{
    return {v.x, v.y};
}
std::vector<Pair> Ps(const std::vector<vec2>& points)
{
    std::vector<Pair> out;
    for (const vec2& v : points)
        out.push_back(P(v));
    return out;
}
// Copies the nine elements in storage order, in which indices 6 and 7 hold the translation.
std::vector<float> M(const mat3& m)
{
    return std::vector<float>(m.m, m.m + 9);
}

// Writes the plain numbers straight into the record, without the index setters, so that values
// outside the tables, such as -1 or 7, can be tested.
PatternBlockInfo Kind(int blockType, int pairType, int dualType)
{
    PatternBlockInfo info;
    info.blockType = blockType;
    info.pairType = pairType;
    info.dualType = dualType;
    return info;
}

// The source shape is a temporary that is gone when this returns, so the block has to hold an
// outline of its own. The square runs from 0 to 100 on both axes.
std::unique_ptr<PatternBlock> SquareBlock()
{
    return std::make_unique<PatternBlock>(Shape2D(kSquare, nullptr, true, false, false));
}

// Adds half the absolute cross product of two edges for each index triple, so the winding does not
// matter. The triangle (0,0), (100,0), (100,100) gives 0.5 * 100 * 100 = 5000, and two of them
// fill the square with 10000. Overlapping triangles would count twice and show up as too large an
// area.
float MeshArea(const Mesh2D& mesh)
{
    float area = 0.0f;
    for (uint32_t t = 0; t < mesh.uiTriangleCount; ++t) {
        const vec2 a = mesh.baRest[mesh.baTri[3 * t]];
        const vec2 b = mesh.baRest[mesh.baTri[3 * t + 1]];
        const vec2 c = mesh.baRest[mesh.baTri[3 * t + 2]];
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

// The positions are local: the block's matrix is not applied to them.
std::vector<vec2> OutlineOf(const Shape2D& shape)
{
    std::vector<vec2> positions;
    for (const Point* point : shape.GetPointList())
        positions.push_back(point->GetPosition2D());
    return positions;
}

} // namespace

class PatternBlockKindTest : public QuilvanixTest::PatternMeshTest {};
class PatternBlockShapeTest : public QuilvanixTest::PatternMeshTest {};

TEST_F(PatternBlockKindTest, BlockKeysNameTheKindAndNothingOutsideTheTables)
{
    struct Case {
        PatternBlockInfo info;
        const char* key;
    };
    // A single block's key is the type name, then an underscore and the position, except that
    // Center adds nothing. A dual block has the type name alone, so position 7 spoils the key of a
    // single body but not of a dual one.
    const Case cases[] = {
        {Kind(PatternBlockTypeCollar, PatternBlockPairBack, PatternBlockSingle), "Collar_Back"},
        {Kind(PatternBlockTypeCollar, PatternBlockPairBack, PatternBlockDual), "Collar"},
        {Kind(PatternBlockTypeBody, PatternBlockPairCenter, PatternBlockSingle), "Body"},
        {Kind(PatternBlockTypeSleeves, PatternBlockPairLeft, PatternBlockSingle), "Sleeves_Left"},
        {Kind(PatternBlockTypePants, PatternBlockPairRight, PatternBlockSingle), "Pants_Right"},
        // What the index setters store for an unknown index, and any int of a file.
        {Kind(PatternBlockTypeCount, PatternBlockPairCenter, PatternBlockSingle), ""},
        {Kind(-1, PatternBlockPairCenter, PatternBlockSingle), ""},
        {Kind(PatternBlockTypeBody, 7, PatternBlockSingle), ""},
        {Kind(PatternBlockTypeBody, PatternBlockPairCount, PatternBlockSingle), ""},
        // A dual block never names its position, however stored.
        {Kind(PatternBlockTypeBody, 7, PatternBlockDual), "Body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.info.blockType << "/" << c.info.pairType << "/" << c.info.dualType);
        EXPECT_EQ(MakeBlockKey(c.info), QString::fromLatin1(c.key));
    }
    // Nine type names make 0 to 8 the valid indices, and 9 the value stored for an unknown one.
    EXPECT_EQ(PatternBlock::GetBlockTypeNames().size(), 9);
    EXPECT_EQ(PatternBlock::GetBlockTypeNames().last(), "Pants");
    EXPECT_EQ(PatternBlock::GetPairTypeNames(), QStringList({"Center", "Left", "Right", "Front", "Back"}));
    EXPECT_EQ(PatternBlock::GetDualTypeNames(), QStringList({"Single", "Dual"}));
}

TEST_F(PatternBlockKindTest, IndexSettersKeepTableIndicesAndStoreOnePastForOthers)
{
    struct Case {
        int index;
        int blockType;
        int pairType;
        int dualType;
    };
    // The tables have nine, five and two entries. Index 4 is valid as a type and as a position but
    // lies past the two dual names, so the dual type becomes 2. Negative indices end up at the
    // same one-past values 9, 5 and 2, for which type and position have no name.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {4, 4, 4, 2}, {7, 7, 5, 2}, {8, 8, 5, 2}, {9, 9, 5, 2}, {-1, 9, 5, 2},
    };
    PatternBlock block;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        block.SetBlockTypeIndex(c.index);
        block.SetPairTypeIndex(c.index);
        block.SetDualTypeIndex(c.index);
        EXPECT_EQ(block.GetBlockType(), c.blockType);
        EXPECT_EQ(block.GetPairType(), c.pairType);
        EXPECT_EQ(block.GetDualType(), c.dualType);
    }
}

TEST_F(PatternBlockShapeTest, ANewBlockIsAnEmptyKindZeroBlockOfTypeSixtyFour)
{
    PatternBlock block;
    EXPECT_EQ(block.GetType(), PatternBlock::kElementType);
    EXPECT_EQ(block.GetTransformerMode(), 2);
    EXPECT_EQ(block.GetBlockType(), 0);
    EXPECT_EQ(block.GetPairType(), 0);
    EXPECT_EQ(block.GetDualType(), 0);
    EXPECT_EQ(block.GetPointCount(), 0);
    EXPECT_TRUE(block.HasNoLinkedPatterns());
    // With no outline points, triangulating, saving and restoring must all pass through without
    // effect.
    block.TriangulateDisplayMesh();
    EXPECT_EQ(block.uiTriangleCount, 0u);
    EXPECT_EQ(block.uiVertexCount2D, 0u);
    block.SaveOriginalShape(true);
    EXPECT_TRUE(block.GetOriginalPoints().empty());
    block.RestoreOriginalShape(true);
    EXPECT_EQ(block.GetPointCount(), 0);
}

TEST_F(PatternBlockShapeTest, ABlockFromAShapeTakesItsOutlineAndMatrixAndShowsItFilled)
{
    Shape2D source(kSquare, nullptr, true, false, false);
    mat3 moved = Mat3Identity();
    // Moves the square by 50 to the right and 20 down, so local and world coordinates can be told
    // apart below.
    moved[6] = 50.0f;
    moved[7] = -20.0f;
    source.SetLocalMatrix(moved);
    PatternBlock block(source);
    EXPECT_EQ(block.GetType(), PatternBlock::kElementType);
    EXPECT_EQ(Ps(OutlineOf(block)), Ps(kSquare));
    EXPECT_EQ(M(block.GetLocalMatrix()), M(moved));
    // A square needs at least two triangles; the exact number is left to the triangulation, and
    // the total area is checked instead.
    ASSERT_GE(block.uiTriangleCount, 2u);
    EXPECT_EQ(block.baTri.size(), 3u * block.uiTriangleCount);
    EXPECT_EQ(block.baRest.size(), block.uiVertexCount2D);
    EXPECT_NEAR(MeshArea(block), 10000.0f, 1.0f);
    // The display mesh lies where the block is drawn: in world coordinates.
    for (const vec2& p : block.baRest) {
        // The square's x range 0 to 100 becomes 50 to 150 and its y range becomes -20 to 80. The
        // area check above cannot notice a missing shift, since moving a mesh keeps its area.
        EXPECT_GE(p.x, 50.0f - 1e-3f);
        EXPECT_LE(p.y, 80.0f + 1e-3f);
    }
}

TEST_F(PatternBlockShapeTest, CoincidentOutlinePointsKeepThePreviousDisplayMesh)
{
    auto block = SquareBlock();
    // These are copies, taken before the outline is spoiled, because the block's own buffers are
    // what the next triangulation might change.
    const std::vector<vec2> rest = block->baRest;
    const std::vector<uint32_t> triangles = block->baTri;
    ASSERT_FALSE(triangles.empty());
    // Corner 2 now lies exactly on corner 1. The mesh is expected to stay that of the full square,
    // although the outline has changed.
    block->GetPointList()[2]->MoveTo(block->GetPointList()[1]->GetPosition2D());
    block->TriangulateDisplayMesh();
    EXPECT_EQ(Ps(block->baRest), Ps(rest));
    EXPECT_EQ(block->baTri, triangles);
}

TEST_F(PatternBlockShapeTest, TheOriginalShapeComesBackWithOrWithoutItsMatrix)
{
    auto block = SquareBlock();
    block->SaveOriginalShape(true);
    EXPECT_EQ(Ps(block->GetOriginalPoints()), Ps(kSquare));
    for (Point* point : block->GetPointList())
        point->Translate(vec2(10.0f, 5.0f));
    mat3 turned = Mat3Identity();
    // Despite its name, this matrix only shifts by 30 along x; it does not turn anything.
    turned[6] = 30.0f;
    block->SetLocalMatrix(turned);

    // With false only the points return and the shift of 30 stays. The saved shape is not used up
    // by this, so the second call can still bring back the identity matrix saved with it.
    block->RestoreOriginalShape(false);
    EXPECT_EQ(Ps(OutlineOf(*block)), Ps(kSquare));
    EXPECT_EQ(M(block->GetLocalMatrix()), M(turned));
    block->RestoreOriginalShape(true);
    EXPECT_EQ(M(block->GetLocalMatrix()), M(Mat3Identity()));
    EXPECT_NEAR(MeshArea(*block), 10000.0f, 1.0f);
}

TEST_F(PatternBlockShapeTest, AnOriginalShapeOfAnotherPointCountIsNotRestored)
{
    auto block = SquareBlock();
    block->SaveOriginalShape(true);
    // The outline is rebuilt with another number of points.
    block->BuildPolygon({vec2(0, 0), vec2(10, 0), vec2(0, 10)}, nullptr, true, false, false);
    const std::vector<vec2> rebuilt = OutlineOf(*block);
    // Makes sure the premise holds, four saved points against a rebuilt triangle; with equal
    // counts the restore below would be allowed to happen.
    ASSERT_NE(rebuilt.size(), kSquare.size());
    block->RestoreOriginalShape(true);
    EXPECT_EQ(Ps(OutlineOf(*block)), Ps(rebuilt));
}

TEST_F(PatternBlockShapeTest, BakingKeepsTheOutlineInPlaceAroundItsOwnCentre)
{
    // The corners average to (250, 50), which is the centre that baking moves into the matrix.
    PatternBlock block(
        Shape2D({vec2(200, 0), vec2(300, 0), vec2(300, 100), vec2(200, 100)}, nullptr, true, false, false));
    block.BakeTransformIntoOutline();
    const mat3 world = block.GetWorldMatrix();
    const std::vector<vec2> expected = {vec2(200, 0), vec2(300, 0), vec2(300, 100), vec2(200, 100)};
    const std::vector<vec2> local = OutlineOf(block);
    ASSERT_EQ(local.size(), expected.size());
    for (size_t i = 0; i < local.size(); ++i) {
        // Mapping each baked local point through the world matrix must give the old position
        // again: (-50, -50) plus (250, 50) is (200, 0).
        const vec2 p = LineDetail::Map2D(world, local[i]);
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f);
    }
    EXPECT_NEAR(local[0].x, -50.0f, 1e-3f);
    EXPECT_NEAR(local[0].y, -50.0f, 1e-3f);
}

class PatternBlockHeldPatternsTest : public QuilvanixTest::FreshPatternEditorTest {};

TEST_F(PatternBlockHeldPatternsTest, APatternIsHeldOnceInTheOrderOfAddition)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    auto block = SquareBlock();
    EXPECT_TRUE(block->AddLinkedPattern(first, false));
    EXPECT_TRUE(block->AddLinkedPattern(second, true));
    // The return value tells whether the pattern was newly added. A repeat gives false whatever
    // the second argument is, and leaves both count and order alone.
    EXPECT_FALSE(block->AddLinkedPattern(first, false));
    EXPECT_FALSE(block->AddLinkedPattern(first, true));
    ASSERT_EQ(block->GetLinkedPatterns().size(), 2u);
    EXPECT_EQ(block->GetLinkedPatterns()[0], first);
    EXPECT_EQ(block->GetLinkedPatterns()[1], second);
    EXPECT_TRUE(block->HoldsPattern(second));

    block->RemoveLinkedPattern(first);
    ASSERT_EQ(block->GetLinkedPatterns().size(), 1u);
    // Removing the first pattern closes the gap, so indices into the list do not stay valid across
    // a removal.
    EXPECT_EQ(block->GetLinkedPatterns()[0], second);
    block->ClearLinkedPatterns();
    EXPECT_TRUE(block->HasNoLinkedPatterns());
}

TEST_F(PatternBlockHeldPatternsTest, FabricsOfSameNamedPatternsMakeOneRecordOfTheLastOne)
{
    Pattern* first = AddPattern();
    Pattern* second = AddPattern();
    Pattern* other = AddPattern();
    first->SetName("Front");
    second->SetName("Front");
    other->SetName("Back");
    first->SetGrainAngle(10.0f);
    second->SetGrainAngle(20.0f);
    second->SetGrainTranslation(vec2(3.0f, 4.0f));
    auto block = SquareBlock();
    block->AddLinkedPattern(first, false);
    block->AddLinkedPattern(second, false);
    block->AddLinkedPattern(other, false);

    std::vector<PatternFabricRecord> records;
    // The flag switches collecting off altogether; with false the output list stays as it was.
    block->CollectPatternFabrics(false, records);
    EXPECT_TRUE(records.empty());
    block->CollectPatternFabrics(true, records);
    // Three patterns give two records, since the name is the key. The Front record keeps the place
    // of the first pattern but carries the values of the second, a grain angle set to 20 instead
    // of 10.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].patternName, "Front");
    EXPECT_FLOAT_EQ(records[0].grainAngle, second->GetGrainAngle());
    EXPECT_EQ(P(records[0].grainTranslation), P(second->GetGrainTranslation()));
    EXPECT_EQ(records[0].fabric, second->GetFabric());
    EXPECT_EQ(records[1].patternName, "Back");

    // Carried back by name onto patterns whose grain was changed since.
    first->SetGrainAngle(0.0f);
    // Records are matched by name, so the first pattern, just set to 0, takes the angle of the
    // second one rather than the 10 it had before.
    block->ApplyPatternFabrics(true, records);
    EXPECT_FLOAT_EQ(first->GetGrainAngle(), second->GetGrainAngle());
}

TEST_F(PatternBlockHeldPatternsTest, ABlockIsPickedOnlyInModularDesign)
{
    Library* library = Library::GetInstance();
    // The library is one instance shared by the whole test process, so its mode is put back before
    // the results are checked.
    const PlayMode before = library->GetPlayMode();
    auto block = SquareBlock();
    block->RefreshBounds(true, false);
    library->SetPlayMode(PlayModeModularDesign);
    float distance = 0.0f;
    // The point (50, 0) lies on the square's edge, well within the distance of 5, so only the play
    // mode can decide between a hit and none.
    Transformer* inDesign = block->PickNearest(vec2(50, 0), 5.0f, distance, false, nullptr);
    library->SetPlayMode(PlayModeSimulation);
    Transformer* outside = block->PickNearest(vec2(50, 0), 5.0f, distance, false, nullptr);
    library->SetPlayMode(before);
    EXPECT_NE(inDesign, nullptr);
    EXPECT_EQ(outside, nullptr);
}

// The block belongs to the fixture, while the garment's editor holds at most a plain pointer to
// it.
class PatternBlockInDocumentTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        block = SquareBlock();
    }
    void TearDown() override
    {
        PatternBlockList& blocks = garment.editor.GetPatternBlocks().GetBlocks();
        // The block must leave the editor's list before the garment is cleared and before the
        // unique_ptr deletes it, or the list would keep a dangling pointer. For a test that never
        // listed the block, this erases nothing.
        blocks.erase(std::remove(blocks.begin(), blocks.end(), block.get()), blocks.end());
        garment.ClearGarment();
        QuilvanixTest::WithFabric::TearDown();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<PatternBlock> block;
};

TEST_F(PatternBlockInDocumentTest, AddingAHeldPatternAgainStillRefreshesTheDesignsBlocks)
{
    const std::vector<Pattern*> patterns = garment.AddEdgePatterns(1);
    // The refresh checked below runs over the blocks the design knows, so the block has to be
    // listed there first.
    garment.editor.GetPatternBlocks().GetBlocks().push_back(block.get());
    ASSERT_TRUE(block->AddLinkedPattern(patterns[0], false));
    // Emptying the mesh makes the refresh visible: the triangles can only come back if the block
    // is triangulated again.
    block->FreeBuffers();
    ASSERT_EQ(block->uiTriangleCount, 0u);
    // The pattern is already held, so the result is false, yet passing true as the second argument
    // still refreshes.
    EXPECT_FALSE(block->AddLinkedPattern(patterns[0], true));
    EXPECT_EQ(block->GetLinkedPatterns().size(), 1u);
    EXPECT_GE(block->uiTriangleCount, 2u);
}

TEST_F(PatternBlockInDocumentTest, DeletingTheHeldPatternsTakesThemOutOfTheGarment)
{
    garment.KeepLibraryUndoStack();
    const std::vector<Pattern*> patterns = garment.AddEdgePatterns(3);
    block->AddLinkedPattern(patterns[0], false);
    // The held patterns are the first and the third, so the deletion has to leave the one between
    // them untouched.
    block->AddLinkedPattern(patterns[2], false);
    block->DeleteLinkedPatterns(nullptr);
    EXPECT_TRUE(block->HasNoLinkedPatterns());
    ASSERT_EQ(garment.editor.GetPatterns().size(), 1u);
    EXPECT_EQ(garment.editor.GetPatterns()[0], patterns[1]);
}

TEST_F(PatternBlockInDocumentTest, MovingABlockMovesItsDisplayAreaAndThePatternListWritesItsDocumentForm)
{
    block->RefreshBounds(true, false);
    block->TranslateWithTwins(vec2(40.0f, 0.0f));
    // Starts far above any coordinate, so an empty mesh fails the check instead of passing by
    // accident. The square's left edge moves from 0 to 40.
    float minX = 1e9f;
    for (const vec2& p : block->baRest)
        minX = std::min(minX, p.x);
    EXPECT_NEAR(minX, 40.0f, 1e-3f);

    block->SetBlockName("Body");
    KqVariantMap map;
    // The call goes through the base type, as it would for an entry of a pattern list. The block's
    // own keys must still be written.
    static_cast<Pattern&>(*block).SaveRecord(map, true);
    EXPECT_TRUE(KqVariantMapContains(map, "mapPBShape"));
    EXPECT_TRUE(KqVariantMapContains(map, "qsBlockName"));
    EXPECT_TRUE(KqVariantMapContains(map, "arrPatternBlock"));
}
