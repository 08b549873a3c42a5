// Pattern records (value maps) written by the pattern writer in its full,
// compact-steam and block forms, the form of the first writer and a record
// with per-mode particle distances, and damaged records.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>
#include <memory>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"
#include "support/TapingPlaceholder.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("PatternRecord");

// Takes the map by value, so the caller's record stays whole, and returns the copy without the
// given keys.
KqVariantMap Removed(KqVariantMap map, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        KqVariantMapRemove(map, key);
    return map;
}

// The square of the corpus: 100 × 100 mm meshed as a 3 × 3 grid of vertices
// (8 triangles), draped to z = 5, on the document's first fabric, with a pin,
// a memo, a triangle set on triangles 1 and 4, a steam stroke and triangle 2
// steamed, placed on a curved arrangement point.
void FillCorpusPattern(Pattern& pattern)
{
    // Needs a fabric at index 0, so EnsureDocumentFabric must have run before.
    pattern.SetFabric(Library::GetInstance()->GetFabric(0));
    pattern.SetName(QStringLiteral("Front"));
    std::vector<vec2> rest;
    std::vector<vec3> spatial;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            rest.push_back(vec2(50.0f * i, 50.0f * j));
            spatial.push_back(vec3(50.0f * i, 50.0f * j, 5.0f));
        }
    }
    std::vector<uint32_t> tri;
    for (uint32_t j = 0; j < 2; ++j) {
        for (uint32_t i = 0; i < 2; ++i) {
            // The lower left vertex of the cell, in rows of three: a + 1 is its neighbour and a +
            // 3 the vertex in the next row. For j = 0 and i = 1, a is 1 and the triangles are (1,
            // 2, 5) and (1, 5, 4). Both share the diagonal from a to a + 4 and run the same way
            // round.
            const uint32_t a = 3 * j + i;
            tri.insert(tri.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
        }
    }
    // The cast assigns the flat mesh part alone and leaves the rest of the pattern as it is. The
    // 3D positions set next were filled in the same loop, so vertex n has the same place in both
    // lists.
    static_cast<Mesh2D&>(pattern) = Mesh2D(std::move(rest), std::move(tri));
    pattern.SetPositions(std::move(spatial));
    pattern.bDraped = true;
    pattern.fEdgeLength = 25.0f;
    pattern.fLu = 0.95f;
    pattern.qsGradeRuleName = QStringLiteral("rules");
    pattern.bSymmetricSewing = true;
    pattern.arrangement.SetName(QStringLiteral("Chest_L"));
    pattern.arrangement.SetPanName(QStringLiteral("Torso"));
    pattern.arrangement.SetShapeType(Arrangement::kTypeCurved);
    pattern.arrangement.SetArcLength(0.25f);

    auto* pin = new Pin(0.0f, 4, 1, pattern.GetID());
    pattern.listPin->push_back(pin);
    // The pin is entered in two lists, and only this one is told that it owns its items, so the
    // pin has a single owner. The memo below follows the same pattern.
    pattern.listPinOwned->push_back(pin);
    pattern.listPinOwned->SetOwnsItems(true);
    auto* memo = new Annotation2D(&pattern, QStringLiteral("memo"), vec2(10, 20), true);
    pattern.listMemo.push_back(memo);
    pattern.listMemoOwned.push_back(memo);
    pattern.listMemoOwned.SetOwnsItems(true);
    auto* property = new PatternPhysicalProperty();
    property->qsPhysicalPropertyName = QStringLiteral("Stiff");
    pattern.listOwnedPhysicalProperty.push_back(property);
    pattern.listTriangleListPair.emplace_back(property, std::vector<int>{1, 4});
    auto* stroke = new SteamStroke(SteamBrush(), &pattern);
    stroke->GetPoints() = {vec2(60, 10), vec2(90, 40)};
    pattern.listSteamStroke.push_back(stroke);
    pattern.listSteamStrokeOwned.push_back(stroke);
    // One entry for each of the 8 triangles. Triangle 2 then gets its own values, and the index
    // list names that same triangle; the two must be kept in step.
    pattern.listSteamTriangle.assign(8, SteamStrokeTriangle{0.95f, 1.0f});
    pattern.listSteamTriangle[2] = {0.8f, 0.9f};
    pattern.arrSteamTriangleIndex = {2};
    // As after meshing: a reader lays the texture coordinates out again.
    pattern.UpdateTextureCoordinates(nullptr);
}

// A pattern takes the document's first fabric when it is made.
void EnsureDocumentFabric()
{
    // The library is shared by the whole process. A fabric is added only when there is none, so
    // repeated calls do not pile up fabrics, and a library already filled keeps its own first
    // fabric.
    Library* library = Library::GetInstance();
    if (library->GetFabricCount() == 0)
        library->AddFabric(std::make_shared<Fabric>(), false, false);
}

// Form 0 is the full record, 1 the one with compact steam data and 2 the block record. Each call
// fills a new pattern, and the fabric must be there before that pattern is made. The result is
// normalised so that two calls can be compared.
KqVariantMap Written(int form)
{
    EnsureDocumentFabric();
    Pattern pattern;
    FillCorpusPattern(pattern);
    KqVariantMap map;
    if (form == 2)
        pattern.SaveBlockRecord(map);
    else
        pattern.SaveRecord(map, form == 1);
    return NormalisedPatternRecord(map);
}

KqVariantMap Full()
{
    return Written(0);
}

// The first writer's form: the 3D mesh's own record in place of the stored
// positions, the triangle sets under their first keys, no symmetric-sewing
// flag (read as a record of version 999).
KqVariantMap FirstWriter()
{
    EnsureDocumentFabric();
    Pattern pattern;
    FillCorpusPattern(pattern);
    KqVariantMap mesh3D;
    // The cast picks the save of the 3D mesh part, so this map holds that mesh alone and not the
    // pattern record. The pattern here and the one behind Full are filled by the same function, so
    // their geometry agrees.
    static_cast<Mesh3D&>(pattern).Save(mesh3D);
    KqVariantMap set;
    KqVariantMap property;
    SetValueMapString(property, "qsPhysicalPropertyName", QStringLiteral("Stiff"));
    KqVariantMapInsert(set, "mapPhysicalProperty", KqVariantFromMap(property));
    // The same triangles, 1 and 4, that the filled pattern pairs with this property, here as a
    // list of integers under the older key.
    KqVariantMapInsert(set, "arrTriangleIndex", KqVariantFromList({KqVariantFromInt(1), KqVariantFromInt(4)}));
    // Starts from the full record and takes out what this form lacks. The 3D mesh added below then
    // supplies the positions that were removed with "baPosition3D".
    KqVariantMap map =
        Removed(Full(), {"baPosition3D", "bSymmetricSewing", "listSteamTriangle", "arrSteamTriangleIndex", "v2TmpVec"});
    map = Replaced(map, "listTriangleListPair", KqVariantFromList({KqVariantFromMap(set)}));
    KqVariantMapInsert(map, "mapMesh3D", KqVariantFromMap(mesh3D));
    return map;
}

KqVariantArray FloatArray(std::initializer_list<float> values)
{
    KqVariantArray array;
    for (float v : values)
        array.push_back(KqVariantFromFloat(v));
    return array;
}

KqVariantArray IntArray(std::initializer_list<int> values)
{
    KqVariantArray array;
    for (int v : values)
        array.push_back(KqVariantFromInt(v));
    return array;
}

} // namespace

// Returns a copy in which the values that FillCorpusPattern does not fix are set to constants: the
// pattern's identifier becomes 1, and the taping placeholders in the shape get fixed values.
// Without this, records of equal patterns could differ in their bytes. A record without a shape
// map gets only the identifier.
KqVariantMap NormalisedPatternRecord(const KqVariantMap& record)
{
    KqVariantMap map = Replaced(record, "uiPatternGID", KqVariantFromUInt(1));
    KqVariantMap shape;
    if (KqVariantMapGetMap(map, "mapShape2D", shape))
        map = Replaced(map, "mapShape2D", KqVariantFromMap(WithFixedTapingPlaceholders(shape)));
    return map;
}

// The damaged records start from Full and change chosen entries. The record with lengths per mode
// has its single edge length taken out first, so the array with 18 and -1 is the only source of
// that value.
std::vector<CorpusFile> PatternRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("full.rec"), [] { return MapBytes(Full()); }},
        {kFolder, QStringLiteral("compact-steam.rec"), [] { return MapBytes(Written(1)); }},
        {kFolder, QStringLiteral("block.rec"), [] { return MapBytes(Written(2)); }},
        {kFolder, QStringLiteral("first-writer-v999.rec"), [] { return MapBytes(FirstWriter()); }},
        {kFolder, QStringLiteral("edge-length-per-mode.rec"),
         [] {
             return MapBytes(Replaced(Removed(Full(), {"fEdgeLength"}), "arrEdgeLengthArray",
                                      KqVariantFromArray(FloatArray({18.0f, -1.0f}))));
         }},
        {kFolder, QStringLiteral("positions-of-another-mesh.rec"),
         [] {
             // Room for five positions of three 4-byte floats, 60 bytes in all. The mesh has nine
             // vertices and would need 108, so the array is a whole number of positions but does
             // not fit this mesh.
             const std::vector<char> bytes(5 * 12, 0);
             return MapBytes(Replaced(Full(), "baPosition3D", KqVariantFromByteArray(bytes.data(), bytes.size())));
         }},
        {kFolder, QStringLiteral("triangle-indices-outside-mesh.rec"),
         [] {
             // The mesh has triangles 0 to 7, so 2 is valid, 8 is the first number past the end
             // and -1 lies below the range.
             KqVariantMap map = Replaced(Full(), "arrSteamTriangleIndex", KqVariantFromArray(IntArray({2, 8, -1})));
             KqVariantArray sets;
             KqVariantMapGetList(map, "listTriangleListPair", sets);
             KqVariantMap set;
             // The filled pattern has one triangle set, so index 0 exists. The set is read out as
             // a map of its own, changed, and put back in a new list, since changing it alone
             // would not alter the record.
             sets.at(0).toMap(set);
             KqVariantArray triangles;
             // 1 and 4 are the set's own triangles and 8 is just past the end. 4000000000 fits an
             // unsigned 32-bit number but not a signed one, where the same bits read as
             // -294967296.
             for (unsigned int t : {1u, 4u, 8u, 4000000000u})
                 triangles.push_back(KqVariantFromUInt(t));
             set = Replaced(set, "arrTriangleListPairSecond", KqVariantFromArray(triangles));
             return MapBytes(Replaced(map, "listTriangleListPair", KqVariantFromList({KqVariantFromMap(set)})));
         }},
        {kFolder, QStringLiteral("steam-entries-short.rec"),
         [] {
             KqVariantArray steam;
             KqVariantMapGetList(Full(), "listSteamTriangle", steam);
             // Keeps the entries for triangles 0 to 2, so the steamed triangle 2 still has its
             // values while triangles 3 to 7 have none.
             steam.resize(3);
             return MapBytes(Replaced(Full(), "listSteamTriangle", KqVariantFromList(steam)));
         }},
        {kFolder, QStringLiteral("wrong-kinds.rec"),
         [] {
             // Four faults in one record: a float where the arrangement map belongs, a map in
             // place of the pin list, an integer in place of the position bytes, and an edge
             // length that is a float but not a number.
             KqVariantMap map = Replaced(Full(), "mapArrange", KqVariantFromFloat(1.0f));
             map = Replaced(map, "listPin", KqVariantFromMap(KqVariantMap()));
             map = Replaced(map, "fEdgeLength", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
             return MapBytes(Replaced(map, "baPosition3D", KqVariantFromInt(3)));
         }},
    };
}

} // namespace QuilvanixTest
