/*
 * Saves patterns into variant maps, reads them into new patterns and compares the two, with maps
 * edited in between to stand for damaged or older files. The fixture puts two fabrics into the
 * shared Library and Fill builds a pattern with the content most round trips need; fabric indices
 * in the records count on that order. LoadRecord returns false when it had to drop or repair
 * something, but it still loads the rest, so tests check the result as well as the return value.
 * Saving does not overwrite a key already in the map, so edited entries are removed before the new
 * value is inserted.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"
#include "tests/support/SquarePattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::GiveSquareMesh;
using QuilvanixTest::kSquare;

// Adds one item to both the current and the owned list. It does not make the owned list
// responsible for deletion; callers switch that on with SetOwnsItems(true).
template <class T>
void Own(std::vector<T*>& current, std::vector<T*>& owned, T* item)
{
    current.push_back(item);
    owned.push_back(item);
}

// Stands for a pattern made of zipper teeth, whose fabric a load must leave alone.
class ZipperTeethStandIn : public Pattern {
public:
    using Pattern::Pattern;
    bool IsZipperTeethPattern() const override { return true; }
};

class PatternRecordTest : public ::testing::Test {
protected:
    // Cotton becomes fabric 0 and Denim fabric 1. The index tests below depend on this order.
    void SetUp() override
    {
        library = Library::GetInstance();
        for (const char* name : {"Cotton", "Denim"}) {
            auto fabric = std::make_shared<Fabric>();
            fabric->SetFabricName(QString::fromLatin1(name));
            library->AddFabric(fabric, false, false);
            fabrics.push_back(fabric);
        }
    }

    // A meshed, draped square on the second fabric with one of everything
    // the record carries.
    void Fill(Pattern& source)
    {
        // The mesh has four vertices and two triangles, so the vertex and triangle indices used
        // below must stay under 4 and 2. It comes first because the pin, the steam data and the
        // texture coordinates refer to it.
        GiveSquareMesh(source);
        source.SetFabric(fabrics[1]);
        source.SetName(QStringLiteral("Front"));
        // Well above the least distance of 0.8, below which a load would raise the value.
        source.fEdgeLength = 12.5f;
        source.bDraped = true;
        source.iLayer = 2;
        source.fLu = 0.9f;
        source.fAdditionalRenderingThickness = 0.25f;
        source.bReinforced = true;
        source.bSuperimposed = true;
        source.qsCategoryForDXF = QStringLiteral("cat");
        source.uiQuantityForDXF = 3;
        source.qsGradeRuleName = QStringLiteral("rules");
        source.uiDefaultGradingSize = 2;
        source.bSymmetricSewing = true;
        source.m4OffsetMatrix[12] = 7.0f;
        source.arrangement.SetName(QStringLiteral("Chest_L"));
        source.arrangement.SetPanName(QStringLiteral("Torso"));
        source.arrangement.SetArcLength(-0.25f);
        source.arrangement.SetShapeType(Arrangement::kTypeCurved);
        source.arrangement.SetSpiralType(Arrangement::kSpiralUp);
        // The pin sits on local vertex 3. Its third argument, 4, decides where a pin group counter
        // stands after a load: at 5.
        Own<Pin>(*source.listPin, *source.listPinOwned, new Pin(0.0f, 3, 4, source.GetID()));
        source.listPinOwned->SetOwnsItems(true);
        Own<Annotation2D>(source.listMemo, source.listMemoOwned,
                          new Annotation2D(&source, QStringLiteral("memo"), vec2(1, 2), true));
        source.listMemoOwned.SetOwnsItems(true);
        auto* property = new PatternPhysicalProperty();
        property->qsPhysicalPropertyName = QStringLiteral("Stiff");
        // The property is owned by this list; the pair on the next line only refers to it and
        // assigns it to triangle 1.
        source.listOwnedPhysicalProperty.push_back(property);
        source.listTriangleListPair.emplace_back(property, std::vector<int>{1});
        Own<SteamStroke>(source.listSteamStroke, source.listSteamStrokeOwned, new SteamStroke(SteamBrush(), &source));
        // One pair per triangle. Triangle 0 carries 0.9, the same as fLu above, so it counts as
        // the pattern's own value; triangle 1 differs and is the one listed as steamed.
        source.listSteamTriangle = {{0.9f, 1.0f}, {0.5f, 0.75f}};
        source.arrSteamTriangleIndex = {1};
        // As after meshing: the reader lays the texture coordinates out again.
        source.UpdateTextureCoordinates(nullptr);
    }

    // Points to the shared instance, which the fixture does not own.
    Library* library = nullptr;
    // Kept in the order of the Library, so fabrics[i] is the fabric a record with index i names.
    std::vector<std::shared_ptr<Fabric>> fabrics;
};

TEST_F(PatternRecordTest, PatternWithItsFabricRoundTrips)
{
    Pattern source(kSquare);
    Fill(source);
    KqVariantMap map;
    source.SaveRecord(map, false);

    Pattern read;
    ASSERT_TRUE(read.LoadRecord(map, 1000, {}));
    // The very same fabric object is expected, found through its stored index and not copied.
    EXPECT_EQ(read.GetFabric(), fabrics[1]);
    EXPECT_EQ(read.GetName(), QStringLiteral("Front"));
    EXPECT_FLOAT_EQ(read.fEdgeLength, 12.5f);
    EXPECT_TRUE(read.bDraped);
    EXPECT_EQ(read.iLayer, 2);
    EXPECT_FLOAT_EQ(read.fLu, 0.9f);
    EXPECT_FLOAT_EQ(read.fAdditionalRenderingThickness, 0.25f);
    EXPECT_TRUE(read.bReinforced);
    EXPECT_TRUE(read.bSuperimposed);
    EXPECT_EQ(read.qsCategoryForDXF, QStringLiteral("cat"));
    EXPECT_EQ(read.uiQuantityForDXF, 3u);
    EXPECT_EQ(read.qsGradeRuleName, QStringLiteral("rules"));
    EXPECT_EQ(read.uiDefaultGradingSize, 2u);
    EXPECT_TRUE(read.bSymmetricSewing);
    EXPECT_FLOAT_EQ(read.m4OffsetMatrix[12], 7.0f);
    EXPECT_EQ(read.arrangement.GetName(), QStringLiteral("Chest_L"));
    EXPECT_EQ(read.arrangement.GetPanName(), QStringLiteral("Torso"));
    EXPECT_FLOAT_EQ(read.arrangement.GetArcLength(), -0.25f);
    EXPECT_EQ(read.arrangement.GetShapeType(), Arrangement::kTypeCurved);
    EXPECT_EQ(read.arrangement.GetSpiralType(), Arrangement::kSpiralUp);
    EXPECT_FALSE(read.bNeedsInitialPlacement);
    EXPECT_EQ(read.GetMesh2DTriangleCount(), 2);
    ASSERT_EQ(read.GetMesh3DVertexCount(), 4);
    EXPECT_FLOAT_EQ(read.GetMesh3DPosition(2).x, 100.0f);
    // A height of 5 can only come from the stored positions; a mesh laid flat would have 0 here.
    EXPECT_FLOAT_EQ(read.GetMesh3DPosition(2).z, 5.0f);
    ASSERT_EQ(read.listPin->size(), 1u);
    EXPECT_EQ((*read.listPin)[0]->GetLocalPointIndex(), 3u);
    // Reading the pin must also set the flag of its vertex, not just add the pin to the list.
    EXPECT_EQ(read.arrPinnedVertex[3], 1);
    ASSERT_EQ(read.listMemo.size(), 1u);
    EXPECT_EQ(read.listMemo[0]->GetText(), QStringLiteral("memo"));
    ASSERT_EQ(read.listTriangleListPair.size(), 1u);
    EXPECT_EQ(read.listTriangleListPair[0].second, std::vector<int>{1});
    // The pair has to be tied to a property again on reading; its name, checked below, shows that
    // it is the stored one.
    ASSERT_NE(read.listTriangleListPair[0].first, nullptr);
    EXPECT_EQ(read.listTriangleListPair[0].first->qsPhysicalPropertyName, QStringLiteral("Stiff"));
    EXPECT_EQ(read.listSteamStroke.size(), 1u);
    EXPECT_EQ(read.listSteamTriangle, source.listSteamTriangle);
    EXPECT_EQ(read.arrSteamTriangleIndex, std::vector<int>{1});
    EXPECT_EQ(read.arrVertexFlag1.size(), 4u);

    // Written again, the record holds the same keys with the same values
    // (the group ID is the element's own, and so are the IDs the outline's
    // points and lines write).
    KqVariantMap again;
    read.SaveRecord(again, false);
    // These two entries differ between any two patterns by their IDs, so they are taken out of
    // both maps before the comparison.
    for (KqVariantMap* m : {&map, &again}) {
        KqVariantMapRemove(*m, "uiPatternGID");
        KqVariantMapRemove(*m, "mapShape2D");
    }
    for (const auto& [key, value] : map.GetEntries())
        EXPECT_TRUE(value == KqVariantMapFind(again, key)) << key;
    // The loop above checks the first map's keys alone; equal sizes rule out extra keys in the
    // second.
    EXPECT_EQ(map.Size(), again.Size());
}

// Compares three forms: the full record, the block's part, which leaves out several keys, and the
// compact record, which stores steam values for the steamed triangles only.
TEST_F(PatternRecordTest, KeysOfTheFullAndTheBlockForm)
{
    Pattern source(kSquare);
    Fill(source);
    KqVariantMap full, block, compact;
    source.SaveRecord(full, false);
    source.SaveBlockRecord(block);
    source.SaveRecord(compact, true);

    // Present in the full record and left out of the block's.
    for (const char* key :
         {"baPosition3D", "bSuperimposed", "qsGradeRuleName", "uiDefaultGradingSize", "bSymmetricSewing"}) {
        EXPECT_TRUE(KqVariantMapContains(full, key)) << key;
        EXPECT_FALSE(KqVariantMapContains(block, key)) << key;
    }
    for (const char* key : {"mapFabricShape2D", "mapPatternDynamics", "mapElement", "mapArrange", "v2TmpVec",
                            "listTriangleListPair", "listSteamTriangle", "arrSteamTriangleIndex"})
        EXPECT_TRUE(KqVariantMapContains(block, key)) << key;

    KqVariantArray steam;
    ASSERT_TRUE(KqVariantMapGetList(full, "listSteamTriangle", steam));
    // The full form writes a pair for both triangles, steamed or not.
    EXPECT_EQ(steam.size(), 2u);
    EXPECT_FALSE(KqVariantMapContains(compact, "listSteamTriangle"));
    // The compact form uses another key and holds one entry, for triangle 1, the single index in
    // arrSteamTriangleIndex.
    ASSERT_TRUE(KqVariantMapGetList(compact, "listSteamUsedTriangle", steam));
    EXPECT_EQ(steam.size(), 1u);

    // The compact form restores every triangle's pair: the listed one from
    // the record, the others the pattern's own.
    Pattern read;
    EXPECT_TRUE(read.LoadRecord(compact, 1000, {}));
    // Triangle 1 gets {0.5, 0.75} back from the record. Triangle 0 is not in it and is filled from
    // the pattern's own values, whose 0.9 is fLu.
    const std::vector<SteamStrokeTriangle> expected = {{0.9f, 1.0f}, {0.5f, 0.75f}};
    EXPECT_EQ(read.listSteamTriangle, expected);

    // A block's pattern part leaves the positions as created: one per
    // vertex, not filled.
    Pattern fromBlock;
    EXPECT_TRUE(fromBlock.LoadRecord(block, 1000, {}));
    ASSERT_EQ(fromBlock.GetMesh3DVertexCount(), 4);
    // The source has 5 at this vertex, so 0 shows that no stored position was used.
    EXPECT_FLOAT_EQ(fromBlock.GetMesh3DPosition(2).z, 0.0f);
    // The block does not hold this key. The value is the default for version 1000, not something
    // read.
    EXPECT_TRUE(fromBlock.bSymmetricSewing);
}

// The second save finds the key present and leaves it, so 30 stays although the pattern now has
// 40. Writing changed values needs a new map or the key removed first.
TEST_F(PatternRecordTest, SavingTwiceIntoOneMapKeepsTheFirstValues)
{
    Pattern source(kSquare);
    source.fEdgeLength = 30.0f;
    KqVariantMap map;
    source.SaveRecord(map, false);
    source.fEdgeLength = 40.0f;
    source.SaveRecord(map, false);
    float stored = 0.0f;
    ASSERT_TRUE(KqVariantMapGetFloat(map, "fEdgeLength", stored));
    EXPECT_FLOAT_EQ(stored, 30.0f);
}

TEST_F(PatternRecordTest, ARecordOfOnlyANameGivesDefaults)
{
    KqVariantMap element;
    SetValueMapString(element, "qsName", QStringLiteral("Back"));
    KqVariantMap map;
    // Nothing but the name is stored: no outline, mesh or fabric. The load must still succeed.
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));

    // The two versions lie on either side of the point where a missing bSymmetricSewing starts to
    // mean true.
    for (int version : {999, 1000}) {
        Pattern read;
        EXPECT_TRUE(read.LoadRecord(map, version, {}));
        EXPECT_EQ(read.GetName(), QStringLiteral("Back"));
        // Even without a stored value the edge length may not fall below the least distance of
        // 0.8.
        EXPECT_GE(read.fEdgeLength, 0.8f);
        EXPECT_TRUE(read.listPin->empty());
        EXPECT_TRUE(read.listInnerShape.empty());
        EXPECT_TRUE(read.listSteamTriangle.empty());
        EXPECT_EQ(read.bSymmetricSewing, version >= 1000) << version;
    }
}

TEST_F(PatternRecordTest, StoredPositionsOfAnotherCountLayTheMeshFlat)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    source.bDraped = true;
    KqVariantMap good;
    source.SaveRecord(good, false);
    std::vector<char> bytes;
    ASSERT_TRUE(KqVariantMapGetByteArray(good, "baPosition3D", bytes));
    // Four vertices with three floats of four bytes each make 48 bytes, or 12 per position.
    ASSERT_EQ(bytes.size(), 48u);

    struct Case {
        const char* name;
        size_t size;
    };
    // Fewer positions, more positions (a file whose count outgrew the mesh)
    // and a size that is no whole number of positions.
    for (const Case& c : {Case{"fewer", 24}, Case{"more", 96}, Case{"ragged", 50}}) {
        std::vector<char> changed(c.size, 0);
        // Copies no more than both buffers hold: the short case is cut off, and the longer ones
        // keep their zero bytes at the end.
        std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), c.size), changed.begin());
        // Each case edits its own copy, so the good record stays intact for the next one.
        KqVariantMap map = good;
        KqVariantMapRemove(map, "baPosition3D");
        KqVariantMapInsert(map, "baPosition3D", KqVariantFromByteArray(changed.data(), changed.size()));
        Pattern read;
        // The load reports the mismatch but still gives a usable mesh, which the checks below look
        // at.
        EXPECT_FALSE(read.LoadRecord(map, 1000, {})) << c.name;
        ASSERT_EQ(read.GetMesh3DVertexCount(), 4) << c.name;
        // The record says draped, yet a mesh laid flat is not, so the flag has to be dropped along
        // with the positions.
        EXPECT_FALSE(read.bDraped) << c.name;
        for (int v = 0; v < 4; ++v) {
            // The flat layout takes x from the 2D mesh and sets the height to 0, where the stored
            // positions had 5.
            EXPECT_FLOAT_EQ(read.GetMesh3DPosition(v).x, read.GetMesh2DPosition(v).x) << c.name;
            EXPECT_FLOAT_EQ(read.GetMesh3DPosition(v).z, 0.0f) << c.name;
        }
    }
}

TEST_F(PatternRecordTest, TriangleIndicesOutsideTheMeshAreIgnored)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    auto* property = new PatternPhysicalProperty();
    source.listOwnedPhysicalProperty.push_back(property);
    // With two triangles only 0 and 1 exist. Of 1, 2, -1, 0 the load keeps 1 and 0, in their
    // stored order.
    source.listTriangleListPair.emplace_back(property, std::vector<int>{1, 2, -1, 0});
    source.listSteamTriangle = {{0.5f, 0.5f}, {0.5f, 0.5f}};
    source.arrSteamTriangleIndex = {1, 2, -1, 0};
    // The writer rebuilds the steamed-triangle list from the pairs, so the
    // damaged list is put into the record as a damaged file would hold it.
    const auto damageSteamIndices = [](KqVariantMap& record) {
        KqVariantMapRemove(record, "arrSteamTriangleIndex");
        KqVariantMapInsert(record, "arrSteamTriangleIndex", KqVariantFromArrayOf(std::vector<int>{1, 2, -1, 0}));
    };
    KqVariantMap map;
    source.SaveRecord(map, false);
    // Done after saving, because the save itself would have replaced the damaged list.
    damageSteamIndices(map);

    Pattern read;
    // Ignoring the bad indices still counts as a repair, so the load returns false.
    EXPECT_FALSE(read.LoadRecord(map, 1000, {}));
    ASSERT_EQ(read.listTriangleListPair.size(), 1u);
    EXPECT_EQ(read.listTriangleListPair[0].second, (std::vector<int>{1, 0}));
    EXPECT_EQ(read.arrSteamTriangleIndex, (std::vector<int>{1, 0}));

    // The compact form whose indices do not match its entries resets the
    // pairs and empties the indices.
    KqVariantMap compact;
    source.SaveRecord(compact, true);
    // Now four indices stand against at most two stored entries, as the mesh has two triangles.
    // Which entry belongs to which index can no longer be told, so nothing is taken from either.
    damageSteamIndices(compact);
    Pattern mismatched;
    EXPECT_FALSE(mismatched.LoadRecord(compact, 1000, {}));
    EXPECT_TRUE(mismatched.arrSteamTriangleIndex.empty());
    // Two default pairs: the list keeps its length of one pair per triangle, but not the 0.5
    // values.
    EXPECT_EQ(mismatched.listSteamTriangle, std::vector<SteamStrokeTriangle>(2));

    // Without a mesh no triangle can be named.
    KqVariantMapRemove(map, "mapFabricShape2D");
    Pattern bare;
    EXPECT_FALSE(bare.LoadRecord(map, 1000, {}));
    EXPECT_TRUE(bare.listSteamTriangle.empty());
    EXPECT_TRUE(bare.arrSteamTriangleIndex.empty());
}

TEST_F(PatternRecordTest, TriangleSetsOfTheFirstWriterStillLoad)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    KqVariantMap map;
    source.SaveRecord(map, false);
    KqVariantMap property;
    SetValueMapString(property, "qsPhysicalPropertyName", QStringLiteral("Old"));
    KqVariantMap item;
    KqVariantMapInsert(item, "mapPhysicalProperty", KqVariantFromMap(property));
    // The older form is a list of single integers instead of a packed array. Index 7 lies outside
    // the two triangles and is dropped, which is why the load returns false.
    KqVariantMapInsert(item, "arrTriangleIndex", KqVariantFromList({KqVariantFromInt(1), KqVariantFromInt(7)}));
    // A set without a property overrides nothing and is left out, so that
    // what is read is what is written back.
    KqVariantMap bare;
    KqVariantMapInsert(bare, "arrTriangleIndex", KqVariantFromList({KqVariantFromInt(2)}));
    KqVariantMapRemove(map, "listTriangleListPair");
    // The set without a property comes first, so finding the other at position 0 below shows that
    // it was skipped and left no gap.
    KqVariantMapInsert(map, "listTriangleListPair",
                       KqVariantFromList({KqVariantFromMap(bare), KqVariantFromMap(item)}));

    Pattern read;
    EXPECT_FALSE(read.LoadRecord(map, 1000, {}));
    ASSERT_EQ(read.listTriangleListPair.size(), 1u);
    EXPECT_EQ(read.listTriangleListPair[0].second, std::vector<int>{1});
    ASSERT_NE(read.listTriangleListPair[0].first, nullptr);
    // Saving what was read and loading it again must give the same single set, now through the
    // current writer.
    KqVariantMap written;
    read.SaveRecord(written, false);
    Pattern again;
    again.LoadRecord(written, 1000, {});
    ASSERT_EQ(again.listTriangleListPair.size(), 1u);
    EXPECT_EQ(again.listTriangleListPair[0].second, std::vector<int>{1});
}

TEST_F(PatternRecordTest, InnerShapesLoadNestedOrAsTheirOwnRecords)
{
    Pattern source(kSquare);
    KqVariantMap shape;
    // Built without an owner pattern, so the owner checked after loading must have been set by the
    // reader.
    Shape2D hole({vec2(40, 40), vec2(60, 40), vec2(60, 60), vec2(40, 60)}, nullptr, true, true, false);
    hole.SaveShape2DRecord(shape);
    // The same shape is offered in two ways: wrapped under mapShape2D, and directly as its own
    // record. The third map has a hole flag but no outline.
    KqVariantMap nested;
    KqVariantMapInsert(nested, "mapShape2D", KqVariantFromMap(shape));
    KqVariantMap unrelated;
    KqVariantMapInsert(unrelated, "bHole", KqVariantFromBool(true));
    KqVariantMap map;
    source.SaveRecord(map, false);
    // The save may have written this key already, and an insert would then leave the old list in
    // place.
    KqVariantMapRemove(map, "listInnerShape");
    KqVariantMapInsert(
        map, "listInnerShape",
        KqVariantFromList({KqVariantFromMap(nested), KqVariantFromMap(shape), KqVariantFromMap(unrelated)}));

    Pattern read;
    EXPECT_TRUE(read.LoadRecord(map, 1000, {}));
    // Two of the three entries are shapes. The third is passed over without making the load fail.
    ASSERT_EQ(read.listInnerShape.size(), 2u);
    for (Shape2D* inner : read.listInnerShape) {
        EXPECT_EQ(inner->GetPointList().size(), 4u);
        EXPECT_EQ(inner->GetOwnerPattern(), &read);
    }
}

// The first entry is the edge length for normal mode, the second the one for HD. The expected
// values follow from that choice, then from the fallbacks and the lower limit.
TEST_F(PatternRecordTest, EdgeLengthArrayPicksTheGarmentMode)
{
    struct Case {
        std::vector<float> entries;
        bool hd;
        float expected;
    };
    // In the second row normal mode picks 0.5, which is raised to 0.8; the 12 beside it plays no
    // part. In the last row the third entry is not used either.
    const Case cases[] = {
        {{20.0f, -1.0f}, true, 20.0f}, // HD entry below 0 stands for entry 0
        {{0.5f, 12.0f}, false, 0.8f}, // raised to the least distance
        {{8.0f, 12.0f}, true, 12.0f},      {{9.0f}, true, 9.0f}, // one entry serves both modes
        {{7.0f, 6.0f, 5.0f}, false, 7.0f},
    };
    for (const Case& c : cases) {
        KqVariantArray entries;
        for (float e : c.entries)
            entries.push_back(KqVariantFromFloat(e));
        KqVariantMap map;
        KqVariantMapInsert(map, "arrEdgeLengthArray", KqVariantFromArray(entries));
        // A different value under the single key shows that the array takes precedence: 50 is
        // expected in none of the rows.
        KqVariantMapInsert(map, "fEdgeLength", KqVariantFromFloat(50.0f));
        PatternRecordOptions options;
        options.hdGarmentMode = c.hd;
        Pattern read;
        read.LoadRecord(map, 1000, options);
        EXPECT_FLOAT_EQ(read.fEdgeLength, c.expected) << c.entries.size() << " entries";
    }
}

TEST_F(PatternRecordTest, FabricIndexIsCountedFromTheOffsetAndKeptWhenOutside)
{
    Pattern source(kSquare);
    source.SetFabric(fabrics[0]);
    KqVariantMap map;
    source.SaveRecord(map, false);

    // The file's fabric 0 is the document's fabric 1 after an offset of 1.
    PatternRecordOptions options;
    // The stored index is 0, so 0 + 1 leads to fabrics[1].
    options.fabricIndexOffset = 1;
    Pattern shifted;
    EXPECT_TRUE(shifted.LoadRecord(map, 1000, options));
    EXPECT_EQ(shifted.GetFabric(), fabrics[1]);

    // 0 + 2 is past the two fabrics in the Library. The load returns false and leaves the fabric
    // that was set before.
    options.fabricIndexOffset = 2;
    Pattern outside;
    outside.SetFabric(fabrics[1]);
    EXPECT_FALSE(outside.LoadRecord(map, 1000, options));
    EXPECT_EQ(outside.GetFabric(), fabrics[1]);

    // Index 0 would be valid here and name fabrics[0], yet the zipper teeth keep their own fabric
    // and the load still succeeds.
    ZipperTeethStandIn teeth(kSquare);
    teeth.SetFabric(fabrics[1]);
    EXPECT_TRUE(teeth.LoadRecord(map, 1000, {}));
    EXPECT_EQ(teeth.GetFabric(), fabrics[1]);
}

// Checks that the fabric list, the UV switch and the pin counter handed in by the caller are used
// in place of the Library's, for writing as well as reading.
TEST_F(PatternRecordTest, TheWalksOwnStoresNameTheFabricsTheSwitchAndThePinCounter)
{
    // The Library writes UV transforms and holds the pattern's fabric
    // second; the walk's own stores write none and hold it third.
    library->InitPlugIns(0);
    library->SetPlugInEnabled(120, true);
    Pattern source(kSquare);
    Fill(source);
    // The pattern and the print both get a transform, so a missing key below is due to the switch
    // and not to there being nothing to write.
    source.SetUVTransform(Mat3Identity());
    auto* print = new PrintTexture();
    print->SetOwningPattern(&source);
    print->SetUVTransform(Mat3Identity());
    Own<PrintTexture>(source.listPrintTexture, source.listPrintTextureOwned, print);
    source.listPrintTextureOwned.SetOwnsItems(true);
    // An additional fabric at the front moves the pattern's fabric to index 2, while it is 1 in
    // the Library. The stored number thus shows which list was used.
    const FabricLibrary written{std::make_shared<Fabric>(), fabrics[0], fabrics[1]};
    KqVariantMap map;
    // The false turns off the UV transforms for this save, although the Library itself would write
    // them.
    source.SaveRecord(map, false, PieceWriteStores{written, false});

    KqVariantMap fabricShape;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapFabricShape2D", fabricShape));
    unsigned int stored = 0;
    ASSERT_TRUE(KqVariantMapGetUInt(fabricShape, "iFabricIndex", stored));
    EXPECT_EQ(stored, 2u);
    EXPECT_FALSE(KqVariantMapContains(fabricShape, "m3LtoUV"));
    KqVariantArray prints;
    KqVariantMap printRecord, printShape;
    ASSERT_TRUE(KqVariantMapGetList(map, "listPrintTexture", prints));
    ASSERT_EQ(prints.size(), 1u);
    ASSERT_TRUE(prints[0].toMap(printRecord));
    ASSERT_TRUE(KqVariantMapGetMap(printRecord, "mapFabricShape2D", printShape));
    // The switch has to reach the prints inside the pattern, not just the pattern's own shape.
    EXPECT_FALSE(KqVariantMapContains(printShape, "m3LtoUV"));
    // The Library's own stores, as before.
    KqVariantMap libraryMap, libraryShape;
    source.SaveRecord(libraryMap, false);
    ASSERT_TRUE(KqVariantMapGetMap(libraryMap, "mapFabricShape2D", libraryShape));
    ASSERT_TRUE(KqVariantMapGetUInt(libraryShape, "iFabricIndex", stored));
    EXPECT_EQ(stored, 1u);
    EXPECT_TRUE(KqVariantMapContains(libraryShape, "m3LtoUV"));

    // Index 2 names a fabric of the reader's list that the Library lacks,
    // and the pins count on the reader's counter. (No print kind is
    // registered here to read the print back.)
    KqVariantMapRemove(map, "listPrintTexture");
    auto third = std::make_shared<Fabric>();
    // The reader's list has yet another fabric at position 2, so the load must return third and
    // not the fabric the source had.
    const FabricLibrary document{fabrics[0], fabrics[1], third};
    unsigned int pinGroups = 0;
    // Taken before the load and compared afterwards: the Library's counter must not move when the
    // caller supplies one.
    const unsigned int libraryPinGroups = library->NextPinGroupIndex();
    PatternRecordOptions options;
    options.documentFabrics = &document;
    options.pinGroupCounter = &pinGroups;
    Pattern read;
    EXPECT_TRUE(read.LoadRecord(map, 1000, options));
    EXPECT_EQ(read.GetFabric(), third);
    // From 0 to 5, one past the 4 given to the pin in Fill.
    EXPECT_EQ(pinGroups, 5u);
    EXPECT_EQ(library->NextPinGroupIndex(), libraryPinGroups);
}

TEST_F(PatternRecordTest, ReadingTwiceReplacesItemsWithoutLeakOrDoubleFree)
{
    Pattern source(kSquare);
    auto* memo = new Annotation2D(&source, QStringLiteral("memo"), vec2(1, 2), true);
    // This memo goes into the current list only, so the source does not own it and the test
    // deletes it by hand.
    source.listMemo.push_back(memo);
    KqVariantMap map;
    source.SaveRecord(map, false);
    // The list is emptied before the memo is deleted, so that the source holds no pointer to freed
    // memory when it is destroyed.
    source.listMemo.clear();
    delete memo;

    Pattern read;
    read.LoadRecord(map, 1000, {});
    // The second load must take the first memo out of the current list, the owned list and the
    // children; a count of 2 below would mean one was left behind.
    read.LoadRecord(map, 1000, {});
    EXPECT_EQ(read.listMemo.size(), 1u);
    EXPECT_EQ(read.listMemoOwned.size(), 1u);
    EXPECT_EQ(read.GetChildren().size(), 1u);
}

TEST_F(PatternRecordTest, MergeVertexGroupsJoinsIntoTheSmallerIndex)
{
    Pattern pattern(kSquare);
    // Eight empty groups, so valid vertex indices run from 0 to 7.
    pattern.arrWeldGroup.assign(8, {});
    pattern.arrWeldGroup[5] = {6};
    // The larger index is passed first, yet the smaller one, 3, receives the group. It gathers
    // itself, 5 and the 6 that belonged to 5, while 5 and 6 now refer to 3 alone.
    pattern.MergeVertexGroups(5, 3);
    EXPECT_EQ(pattern.arrWeldGroup[3], (std::set<uint32_t>{3, 5, 6}));
    EXPECT_EQ(pattern.arrWeldGroup[5], std::set<uint32_t>{3});
    EXPECT_EQ(pattern.arrWeldGroup[6], std::set<uint32_t>{3});

    const auto before = pattern.arrWeldGroup;
    // Merging a vertex with itself, or with index 99 beyond the eight groups, must change nothing.
    pattern.MergeVertexGroups(4, 4);
    pattern.MergeVertexGroups(2, 99);
    EXPECT_EQ(pattern.arrWeldGroup, before);
}

TEST_F(PatternRecordTest, ButtonHolesMoveBehindTheOtherChildren)
{
    Pattern pattern(kSquare);
    // Registers a print fully: owner, both lists and children. Reordering concerns the print list
    // and the children, so an item has to be in both.
    auto add = [&pattern](PrintTexture* print) {
        print->SetOwningPattern(&pattern);
        Own<PrintTexture>(pattern.listPrintTexture, pattern.listPrintTextureOwned, print);
        pattern.AddChild(print);
        return print;
    };
    pattern.listPrintTextureOwned.SetOwnsItems(true);
    // Added first on purpose: the children start as hole, print, memo and have to change to print,
    // memo, hole. The other two keep their order.
    PrintTexture* hole = add(new ButtonHole());
    PrintTexture* print = add(new PrintTexture());
    auto* memo = new Annotation2D(&pattern, QStringLiteral("memo"), vec2(1, 2), true);
    Own<Annotation2D>(pattern.listMemo, pattern.listMemoOwned, memo);
    pattern.listMemoOwned.SetOwnsItems(true);
    pattern.AddChild(memo);

    pattern.OrderChildrenButtonHolesLast();
    const std::vector<Transformer*> order(pattern.GetChildren().begin(), pattern.GetChildren().end());
    EXPECT_EQ(order, (std::vector<Transformer*>{print, memo, hole}));
    // The print list is reordered too, from hole, print to print, hole, so that it agrees with the
    // children.
    EXPECT_EQ(std::vector<PrintTexture*>(pattern.listPrintTexture.begin(), pattern.listPrintTexture.end()),
              (std::vector<PrintTexture*>{print, hole}));

    // Without button holes nothing moves.
    Pattern plain(kSquare);
    // With no children at all the call must simply do nothing.
    plain.OrderChildrenButtonHolesLast();
    EXPECT_TRUE(plain.GetChildren().empty());
}

} // namespace
