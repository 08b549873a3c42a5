// Reads a pattern piece's garment record the way a garment load does. The
// input is a value map's byte form (the record itself) or, when the bytes do
// not parse as a map, a script of damage applied to a valid record (full,
// compact-steam or block form, by the first byte) of a pattern with a mesh,
// draped positions, pins (in the pattern's list and on an outline line), an
// inner shape, a dummy shape, a memo, a triangle set, steam and an
// arrangement point: keys removed or of another kind, list items dropped or
// repeated, counts, indices and numbers made odd anywhere in the nested
// record. The record is read into a
// fresh pattern, which must stay consistent (mesh counts equal to the
// arrays, pins on vertices the mesh has, owned lists holding exactly the
// current lists' items); then it is written and read back, and read once
// more over the pattern read back. Nothing may crash, hang, leak or trip an
// assertion.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::OddFloat;
using QuilvanixFuzz::Replace;

namespace {

constexpr int kVersion = 1000;

void SetUpLibrary()
{
    Library* library = Library::GetInstance();
    if (library->GetFabricCount() == 0) {
        library->InitPlugIns(1);
        library->AddFabric(std::make_shared<Fabric>(), false, false);
    }
}

// A 100 × 100 square meshed as a 4 × 4 grid of vertices, lifted to z = 5,
// with two pins (one on the first outline line), a hole, a chalk shape, a
// memo, a triangle set, a steam stroke, a steamed triangle and an
// arrangement point. Form 0 full, 1 compact steam, 2 block.
KqVariantMap BuildValidRecord(int form)
{
    Pattern source({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
    source.SetName(QStringLiteral("Front"));
    std::vector<vec2> rest;
    std::vector<vec3> spatial;
    for (uint32_t j = 0; j < 4; ++j) {
        for (uint32_t i = 0; i < 4; ++i) {
            rest.push_back(vec2(33.0f * i, 33.0f * j));
            spatial.push_back(vec3(33.0f * i, 33.0f * j, 5.0f));
        }
    }
    std::vector<uint32_t> tri;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = 4 * j + i;
            tri.insert(tri.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    static_cast<Mesh2D&>(source) = Mesh2D(std::move(rest), std::move(tri));
    source.SetPositions(std::move(spatial));

    auto* pin = new Pin(0.0f, 5, 1, source.GetID());
    source.listPin->push_back(pin);
    source.listPinOwned->push_back(pin);
    source.listPinOwned->SetOwnsItems(true);
    Line* firstLine = source.GetLineList().empty() ? nullptr : source.GetLineList()[0];
    auto linePin = std::make_unique<Pin>(0.5f, 1, 2, source.GetID());
    if (firstLine)
        firstLine->GetPins().push_back(linePin.get());

    auto* hole = new Shape2D({vec2(40, 40), vec2(60, 40), vec2(60, 60), vec2(40, 60)}, nullptr, true, true, false);
    hole->SetOwnerPattern(&source);
    source.listInnerShape.push_back(hole);
    source.listInnerShapeOwned.push_back(hole);
    source.listInnerShapeOwned.SetOwnsItems(true);
    source.AddChild(hole);

    auto* chalk = new DummyShape2D({vec2(10, 10), vec2(20, 10), vec2(20, 20)}, &source, 4, false, false);
    source.listDummyShape.push_back(chalk);
    source.listDummyShapeOwned.push_back(chalk);

    auto* memo = new Annotation2D(&source, QStringLiteral("memo"), vec2(1, 2), true);
    source.listMemo.push_back(memo);
    source.listMemoOwned.push_back(memo);
    source.listMemoOwned.SetOwnsItems(true);

    auto* property = new PatternPhysicalProperty();
    source.listOwnedPhysicalProperty.push_back(property);
    source.listTriangleListPair.emplace_back(property, std::vector<int>{1, 4, 17});

    auto* stroke = new SteamStroke(SteamBrush(), &source);
    source.listSteamStroke.push_back(stroke);
    source.listSteamStrokeOwned.push_back(stroke);
    source.listSteamTriangle.assign(18, SteamStrokeTriangle());
    source.listSteamTriangle[3] = {0.5f, 0.75f};
    source.arrSteamTriangleIndex = {3};
    source.arrangement.SetPanName(QStringLiteral("Torso"));
    source.arrangement.SetSpiralType(2);

    KqVariantMap map;
    if (form == 2)
        source.SaveBlockRecord(map);
    else
        source.SaveRecord(map, form == 1);
    // The line's own store does not hold the pin pushed above.
    if (firstLine)
        firstLine->GetPins().clear();
    return map;
}

const KqVariantMap& ValidRecord(int form)
{
    static const KqVariantMap forms[3] = {BuildValidRecord(0), BuildValidRecord(1), BuildValidRecord(2)};
    return forms[form % 3];
}

const char* const kKeys[] = {"mapFabricShape2D",
                             "mapMesh3D",
                             "mapShape2D",
                             "listInnerShape",
                             "listDummyShape",
                             "listPin",
                             "listMemo",
                             "listTriangleListPair",
                             "mapElement",
                             "fEdgeLength",
                             "m4OffsetMatrix",
                             "listSteamTriangle",
                             "arrTriangleFactor",
                             "mapGrainLine",
                             "listPrintTexture",
                             "listReferenceLine",
                             "listSteamStroke",
                             "baPosition3D",
                             "arrSteamTriangleIndex",
                             "listSteamUsedTriangle",
                             "mapArrange",
                             "arrEdgeLengthArray",
                             "mapPatternDynamics"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

class Script {
public:
    Script(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    bool Done() const { return at >= end; }
    uint8_t Next() { return at < end ? *at++ : 0; }

private:
    const uint8_t* at;
    const uint8_t* end;
};

// An odd value in place of a leaf (the empty value removes the entry).
KqVariant OddValue(const KqVariant& value, uint8_t kind, uint8_t arg)
{
    switch (kind % 11) {
    case 0: return KqVariant();
    case 1: return KqVariantFromUInt(OddCount(arg));
    case 2: return KqVariantFromInt(static_cast<int>(OddCount(arg)));
    case 3: return KqVariantFromFloat(OddFloat(arg));
    case 4: {
        std::vector<char> bytes;
        if (value.Kind() != KQVARIANT_BYTEARRAY || !value.toByteArray(bytes) || bytes.empty())
            return KqVariantFromByteArray("\1\2\3", 3);
        const size_t at = (static_cast<size_t>(arg) * 4) % bytes.size();
        if (kind / 11 % 2 == 0) {
            bytes.resize(at);
        } else {
            const uint32_t word = OddCount(arg);
            for (size_t b = 0; b < 4 && at + b < bytes.size(); ++b)
                bytes[at + b] = static_cast<char>(word >> (8 * b));
        }
        return KqVariantFromByteArray(bytes.data(), bytes.size());
    }
    case 5: return KqVariantFromByteArray("\1\2\3", 3);
    case 6: return KqVariantFromList({});
    case 7: return KqVariantFromMap(KqVariantMap());
    case 8: return KqVariantFromBool(true);
    case 9: return KqVariantFromVec2(vec2(OddFloat(arg), 1.0f));
    default: {
        mat4 m;
        m[arg % 16] = OddFloat(arg);
        return KqVariantFromMat4(m);
    }
    }
}

// Walks down the value by the script's choices and damages what it reaches:
// an entry of a map, an element of a list (dropped, repeated or walked
// into), or a leaf.
KqVariant Damage(const KqVariant& value, Script& script, int depth)
{
    const uint8_t choice = script.Next();
    KqVariantMap map;
    KqVariantArray list;
    if (depth < 8 && choice < 224 && value.Kind() == KQVARIANT_MAP && value.toMap(map) && !map.IsEmpty()) {
        auto entry = map.GetEntries().begin();
        std::advance(entry, choice % map.Size());
        const std::string key = entry->first;
        const KqVariant damaged = Damage(entry->second, script, depth + 1);
        KqVariantMapRemove(map, key);
        KqVariantMapInsert(map, key, damaged);
        return KqVariantFromMap(map);
    }
    const bool isList = value.Kind() == KQVARIANT_LIST;
    if (depth < 8 && choice < 224 && (isList || value.Kind() == KQVARIANT_ARRAY) &&
        (isList ? value.toList(list) : value.toArray(list)) && !list.empty()) {
        const size_t index = choice % list.size();
        const uint8_t how = script.Next();
        if (how % 4 == 0)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        else if (how % 4 == 1)
            list.push_back(list[index]);
        else
            list[index] = Damage(list[index], script, depth + 1);
        KqVariantArray kept;
        for (const KqVariant& element : list)
            KqVariantArrayAppendIfSet(kept, element);
        return isList ? KqVariantFromList(kept) : KqVariantFromArray(kept);
    }
    return OddValue(value, choice, script.Next());
}

// Pins are what the reader must check against the mesh: damage to their
// vertex indices comes often.
void SetPinVertex(KqVariantMap& record, uint8_t arg, bool onLine)
{
    KqVariantMap holder = record;
    KqVariantMap shape;
    KqVariantArray lines;
    KqVariantMap line;
    if (onLine) {
        if (!KqVariantMapGetMap(record, "mapShape2D", shape) || !KqVariantMapGetList(shape, "listLine", lines) ||
            lines.empty() || !lines[arg % lines.size()].toMap(line))
            return;
        holder = line;
    }
    KqVariantArray pins;
    if (!KqVariantMapGetList(holder, "listPin", pins) || pins.empty())
        return;
    KqVariantMap pin;
    if (!pins[0].toMap(pin))
        return;
    Replace(pin, "uiLocalPointIndex", KqVariantFromUInt(arg < 64 ? arg : OddCount(arg)));
    pins[0] = KqVariantFromMap(pin);
    Replace(holder, "listPin", KqVariantFromList(pins));
    if (!onLine) {
        record = holder;
        return;
    }
    lines[arg % lines.size()] = KqVariantFromMap(holder);
    Replace(shape, "listLine", KqVariantFromList(lines));
    Replace(record, "mapShape2D", KqVariantFromMap(shape));
}

void ApplyScript(KqVariantMap& record, Script& script)
{
    while (!script.Done()) {
        const uint8_t op = script.Next();
        const uint8_t arg = script.Next();
        const std::string key = kKeys[arg % kKeyCount];
        switch (op % 5) {
        case 0: KqVariantMapRemove(record, key); break;
        case 1: Replace(record, key, OddValue(KqVariantMapFind(record, key), op / 5, arg)); break;
        case 2: SetPinVertex(record, arg, op / 5 % 2 == 1); break;
        default: {
            const KqVariant& value = KqVariantMapFind(record, key);
            if (!KqVariantIsSet(value))
                break;
            const KqVariant damaged = Damage(value, script, 1);
            KqVariantMapRemove(record, key);
            KqVariantMapInsert(record, key, damaged);
            break;
        }
        }
    }
}

template <class List>
bool SameItems(const List& owned, const List& current)
{
    if (owned.size() != current.size())
        return false;
    for (size_t i = 0; i < owned.size(); ++i) {
        if (owned[i] != current[i] || !owned[i])
            return false;
    }
    return true;
}

void CheckPins(const PinList& pins, uint32_t vertexCount)
{
    for (const Pin* pin : pins) {
        Check(pin != nullptr);
        Check(vertexCount == 0 || pin->GetLocalPointIndex() < vertexCount);
    }
}

void CheckConsistent(Pattern& pattern)
{
    // The 2D mesh.
    Check(pattern.baRest.size() == pattern.uiVertexCount2D);
    Check(pattern.baTri.size() == 3ull * pattern.uiTriangleCount);
    Check(pattern.baTex.empty() || pattern.baTex.size() == pattern.uiVertexCount2D);
    for (uint32_t index : pattern.baTri)
        Check(index < pattern.uiVertexCount2D);
    // The 3D mesh's own arrays.
    Check(pattern.HasPositions() == (pattern.GetOwnVertexCount() > 0));
    if (const uint32_t* own = pattern.GetOwnTriangleIndices()) {
        for (uint32_t i = 0; i < 3ull * pattern.GetOwnTriangleCount(); ++i)
            Check(own[i] < pattern.GetOwnVertexCount());
    }

    const uint32_t vertexCount = pattern.GetVertexCount();
    CheckPins(*pattern.listPin, vertexCount);
    for (const Line* line : pattern.GetLineList()) {
        Check(line != nullptr);
        CheckPins(line->GetPins(), vertexCount);
    }
    if (vertexCount > 0)
        Check(pattern.arrPinnedVertex.size() == vertexCount);

    Check(SameItems(pattern.listInnerShapeOwned, pattern.listInnerShape));
    Check(SameItems(pattern.listDummyShapeOwned, pattern.listDummyShape));
    Check(SameItems(pattern.listReferenceLineOwned, pattern.listReferenceLine));
    Check(SameItems(pattern.listPrintTextureOwned, pattern.listPrintTexture));
    Check(SameItems(*pattern.listPinOwned, *pattern.listPin));
    Check(SameItems(pattern.listMemoOwned, pattern.listMemo));
    Check(SameItems(pattern.listSteamStrokeOwned, pattern.listSteamStroke));

    // Triangle sets and steam pairs name triangles of the 2D mesh.
    const int triangleCount = static_cast<int>(pattern.uiTriangleCount);
    for (const TriangleListPair& set : pattern.listTriangleListPair) {
        for (int t : set.second)
            Check(t >= 0 && t < triangleCount);
    }
    // One steam pair per triangle (none on a pattern without a mesh), and
    // steam indices only of triangles the mesh has.
    Check(pattern.listSteamTriangle.size() == static_cast<size_t>(triangleCount));
    for (const SteamStrokeTriangle& pair : pattern.listSteamTriangle)
        Check(std::isfinite(pair.fLu) && std::isfinite(pair.fLv));
    for (int t : pattern.arrSteamTriangleIndex)
        Check(t >= 0 && t < triangleCount);
    // One 3D position per mesh vertex once the mesh has vertices.
    Check(vertexCount == 0 || pattern.GetOwnVertexCount() == vertexCount);
    for (uint32_t index : pattern.arrSteamDrawIndex)
        Check(index < pattern.uiVertexCount2D);

    // What the editor asks of a loaded pattern first.
    pattern.GetCenter();
    pattern.GetNormal();
    pattern.GetRadius();
}

void RunInput(const uint8_t* data, size_t size)
{
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        record = ValidRecord(size == 0 ? 0 : data[0]);
        Script script(data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
        ApplyScript(record, script);
    }

    Pattern read;
    PatternRecordOptions options;
    options.hdGarmentMode = size > 0 && (data[size - 1] & 1) != 0;
    read.LoadRecord(record, kVersion, options);
    CheckConsistent(read);

    KqVariantMap written;
    read.SaveRecord(written, false);
    Pattern again;
    again.LoadRecord(written, kVersion, options);
    CheckConsistent(again);
    Check(again.GetVertexCount() == read.GetVertexCount());
    Check(again.uiVertexCount2D == read.uiVertexCount2D && again.baTri == read.baTri);
    Check(again.listPin->size() == read.listPin->size());
    Check(again.GetLineList().size() == read.GetLineList().size());
    Check(again.listInnerShape.size() == read.listInnerShape.size());
    Check(again.listDummyShape.size() == read.listDummyShape.size());
    Check(again.listMemo.size() == read.listMemo.size());
    Check(again.listSteamTriangle == read.listSteamTriangle);
    Check(again.arrSteamTriangleIndex == read.arrSteamTriangleIndex);
    Check(again.listTriangleListPair.size() == read.listTriangleListPair.size());
    for (size_t i = 0; i < again.listTriangleListPair.size(); ++i)
        Check(again.listTriangleListPair[i].second == read.listTriangleListPair[i].second);

    // Read over a pattern that holds items already, the record replaces them.
    again.LoadRecord(record, kVersion, options);
    CheckConsistent(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixFuzz::SetUpOnce();
    SetUpLibrary();
    RunInput(data, size);
    // The patterns' fabrics leave their materials unreferenced in the
    // Library, as the program's released patterns do until its next purge:
    // purged here, the Library stays as small as the first input left it.
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
