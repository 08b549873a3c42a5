#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/ValueMapLists.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/PatternRecord";
// The feature switch of garment resolution sets.
constexpr int kResolutionSetsFeature = 75;

KqVariant MapValue(const KqVariantMap& map)
{
    return KqVariantFromMap(map);
}

// Deletes what the owned list holds and the new current list does not, so
// that a record read over existing items neither leaks nor double-frees.
template <class T>
void DeleteDropped(const std::vector<T*>& owned, const std::vector<T*>& current)
{
    for (T* item : owned) {
        if (item && std::find(current.begin(), current.end(), item) == current.end())
            delete item;
    }
}

// The triangle indices of an array value that name a triangle of the mesh;
// indices from a file are used only inside [0, triangleCount). False when
// one was dropped.
bool ReadTriangleIndices(const KqVariantArray& values, int triangleCount, std::vector<int>& out)
{
    bool complete = true;
    for (const KqVariant& value : values) {
        // The writers store unsigned indices; the first writer stored ints.
        long long index = -1;
        int signedIndex = -1;
        unsigned int unsignedIndex = 0;
        if (value.Kind() == KQVARIANT_UINT && value.toUInt(unsignedIndex))
            index = unsignedIndex;
        else if (value.Kind() == KQVARIANT_INT && value.toInt(signedIndex))
            index = signedIndex;
        if (index >= 0 && index < triangleCount)
            out.push_back(static_cast<int>(index));
        else
            complete = false;
    }
    return complete;
}

} // namespace

// --- Writing ---

void Pattern::SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores)
{
    WriteRecordKeys(map, false, compactSteam, stores);
}

void Pattern::SaveRecord(KqVariantMap& map, bool compactSteam)
{
    SaveRecord(map, compactSteam, PieceWriteStores::OfLibrary(*Library::GetInstance()));
}

void Pattern::SaveBlockRecord(KqVariantMap& map, const PieceWriteStores& stores)
{
    WriteRecordKeys(map, true, false, stores);
}

void Pattern::SaveBlockRecord(KqVariantMap& map)
{
    SaveBlockRecord(map, PieceWriteStores::OfLibrary(*Library::GetInstance()));
}

void Pattern::WriteRecordKeys(KqVariantMap& map, bool blockForm, bool compactSteam, const PieceWriteStores& stores)
{
    KqVariantMap fabricShape;
    SaveFabricShape(fabricShape, stores);
    KqVariantMapInsert(map, "mapFabricShape2D", MapValue(fabricShape));
    KqVariantMap dynamics;
    PatternDynamicsProperties::Save(dynamics);
    KqVariantMapInsert(map, "mapPatternDynamics", MapValue(dynamics));
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", MapValue(element));
    KqVariantMapInsert(map, "bDraped", KqVariantFromBool(bDraped));
    KqVariantMapInsert(map, "fEdgeLength", KqVariantFromFloat(fEdgeLength));
    KqVariantMapInsert(map, "fAdditionalRenderingThickness", KqVariantFromFloat(fAdditionalRenderingThickness));
    KqVariantMapInsert(map, "uiPatternGID", KqVariantFromUInt(GetID()));

    KqVariantMap shape;
    SaveShape2DRecord(shape);
    KqVariantMapInsert(map, "mapShape2D", MapValue(shape));

    KqVariantArray inner;
    for (Shape2D* child : listInnerShape) {
        if (!child)
            continue;
        KqVariantMap childShape;
        child->SaveShape2DRecord(childShape);
        KqVariantMap item;
        KqVariantMapInsert(item, "mapShape2D", MapValue(childShape));
        KqVariantArrayAppendIfSet(inner, MapValue(item));
    }
    KqVariantMapInsert(map, "listInnerShape", KqVariantFromList(inner));

    KqVariantArray dummies;
    listDummyShape.Save(dummies);
    KqVariantMapInsert(map, "listDummyShape", KqVariantFromList(dummies));

    KqVariantArray prints;
    const bool holesWritten = AreButtonHolesWritten();
    for (PrintTexture* print : listPrintTexture) {
        if (!print || (print->IsButtonHole() && !holesWritten))
            continue;
        KqVariantMap item;
        print->SavePrint(item, stores);
        KqVariantMapInsert(item, "bButtonHole", KqVariantFromBool(print->IsButtonHole()));
        KqVariantArrayAppendIfSet(prints, MapValue(item));
    }
    KqVariantMapInsert(map, "listPrintTexture", KqVariantFromList(prints));

    KqVariantArray referenceLines;
    listReferenceLine.Save(referenceLines);
    KqVariantMapInsert(map, "listReferenceLine", KqVariantFromList(referenceLines));
    KqVariantMapInsert(map, "v2TmpVec", KqVariantFromVec2(vec2(0.0f, 0.0f)));

    const uint32_t vertexCount = GetVertexCount();
    if (!blockForm && vertexCount != 0 && HasPositions()) {
        // The own array may hold fewer positions than the mesh has vertices
        // (a piece answering with its 2D mesh): never read past it.
        const uint32_t written = std::min(vertexCount, GetOwnVertexCount());
        std::vector<char> bytes(static_cast<size_t>(written) * 12);
        for (uint32_t v = 0; v < written; ++v) {
            const float xyz[3] = {positions[v].x, positions[v].y, positions[v].z};
            for (int k = 0; k < 3; ++k) {
                uint32_t word = 0;
                std::memcpy(&word, &xyz[k], 4);
                for (int b = 0; b < 4; ++b)
                    bytes[12 * v + 4 * k + b] = static_cast<char>(word >> (8 * b));
            }
        }
        KqVariantMapInsert(map, "baPosition3D", KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
    // A piece with a 3D topology of its own (an imported model) keeps it:
    // the fabric-shape record holds only the 2D mesh.
    if (HasTriangles()) {
        KqVariantMap mesh3D;
        Mesh3D::Save(mesh3D);
        KqVariantMapInsert(map, "mapMesh3D", MapValue(mesh3D));
    }

    KqVariantMap arrange;
    arrangement.Save(arrange);
    KqVariantMapInsert(map, "mapArrange", MapValue(arrange));
    KqVariantMapInsert(map, "m4OffsetMatrix", KqVariantFromMat4(m4OffsetMatrix));

    KqVariantArray pins;
    for (Pin* pin : *listPin) {
        if (!pin)
            continue;
        KqVariantMap item;
        pin->Save(item);
        KqVariantArrayAppendIfSet(pins, MapValue(item));
    }
    KqVariantMapInsert(map, "listPin", KqVariantFromList(pins));

    KqVariantMapInsert(map, "bReinforced", KqVariantFromBool(bReinforced));
    if (!blockForm)
        KqVariantMapInsert(map, "bSuperimposed", KqVariantFromBool(bSuperimposed));
    SetValueMapString(map, "qsCategoryForDXF", qsCategoryForDXF);
    KqVariantMapInsert(map, "uiQuantityForDXF", KqVariantFromUInt(uiQuantityForDXF));
    if (!blockForm) {
        SetValueMapString(map, "qsGradeRuleName", qsGradeRuleName);
        KqVariantMapInsert(map, "uiDefaultGradingSize", KqVariantFromUInt(uiDefaultGradingSize));
    }

    KqVariantArray sets;
    for (const TriangleListPair& pair : listTriangleListPair) {
        if (!pair.first)
            continue;
        KqVariantMap item;
        KqVariantMap property;
        pair.first->Save(property);
        KqVariantMapInsert(item, "mapTriangleListPPPPairFirst", MapValue(property));
        KqVariantArray triangles;
        for (int t : pair.second)
            triangles.push_back(KqVariantFromUInt(static_cast<unsigned int>(t)));
        KqVariantMapInsert(item, "arrTriangleListPairSecond", KqVariantFromArray(triangles));
        KqVariantArrayAppendIfSet(sets, MapValue(item));
    }
    KqVariantMapInsert(map, "listTriangleListPair", KqVariantFromList(sets));

    KqVariantArray memos;
    for (Annotation2D* memo : listMemo) {
        if (!memo)
            continue;
        KqVariantMap item;
        memo->Save(item);
        KqVariantArrayAppendIfSet(memos, MapValue(item));
    }
    KqVariantMapInsert(map, "listMemo", KqVariantFromList(memos));

    // The pairs are brought up to date with the strokes before both are
    // written.
    ReapplySteamStrokes();
    KqVariantArray strokes;
    for (SteamStroke* stroke : listSteamStroke) {
        if (!stroke)
            continue;
        KqVariantMap item;
        stroke->Save(item);
        KqVariantArrayAppendIfSet(strokes, MapValue(item));
    }
    KqVariantMapInsert(map, "listSteamStroke", KqVariantFromList(strokes));
    WriteSteamTriangleRecord(map, compactSteam && !blockForm);
    if (!blockForm)
        KqVariantMapInsert(map, "bSymmetricSewing", KqVariantFromBool(bSymmetricSewing));

    // Kept beside the keys above: the pattern's own grain line and the
    // per-triangle factors have no other place in the record.
    KqVariantMap grain;
    grainLine.Save(grain);
    KqVariantMapInsert(map, "mapGrainLine", MapValue(grain));
    if (!arrTriangleFactor.empty()) {
        KqVariantArray factors;
        for (int32_t factor : arrTriangleFactor)
            factors.push_back(KqVariantFromInt(factor));
        KqVariantMapInsert(map, "arrTriangleFactor", KqVariantFromList(factors));
    }
}

// --- Reading ---

bool Pattern::LoadBlockShape(const KqVariantMap& map)
{
    KqVariantMap shape;
    if (!KqVariantMapGetMap(map, "mapShape2D", shape))
        return true;
    return LoadShape2DRecord(shape, kGarmentRecordVersion, this, QString(), 0);
}

bool Pattern::AssignStoredFabric(uint32_t fabricIndex, const PatternRecordOptions& options)
{
    if (IsZipperTeethPattern())
        return true;
    const FabricLibrary& fabrics =
        options.documentFabrics ? *options.documentFabrics : Library::GetInstance()->GetFabrics();
    const uint32_t fabricCount = static_cast<uint32_t>(fabrics.size());
    kqAssert(fabricCount >= options.fabricIndexOffset, kSource, __LINE__);
    if (fabricCount < options.fabricIndexOffset)
        return true;
    if (fabricIndex >= fabricCount - options.fabricIndexOffset) {
        qCWarning(lcModel, "Pattern %s: fabric index %u names no fabric; the fabric is kept", qUtf8Printable(GetName()),
                  fabricIndex);
        return false;
    }
    std::shared_ptr<Fabric> fabric = fabrics[options.fabricIndexOffset + fabricIndex];
    kqAssert(fabric != nullptr, kSource, __LINE__);
    if (fabric)
        SetFabric(fabric);
    return true;
}

void Pattern::AdoptReadLists()
{
    // The owned twins take the current lists.
    DeleteDropped<Shape2D>(listInnerShapeOwned, listInnerShape);
    static_cast<std::vector<Shape2D*>&>(listInnerShapeOwned) = listInnerShape;
    listInnerShapeOwned.SetOwnsItems(true);
    DeleteDropped<DummyShape2D>(listDummyShapeOwned, listDummyShape);
    listDummyShapeOwned = listDummyShape;
    DeleteDropped<DummyShape2D>(listReferenceLineOwned, listReferenceLine);
    listReferenceLineOwned = listReferenceLine;
    DeleteDropped<PrintTexture>(listPrintTextureOwned, listPrintTexture);
    static_cast<std::vector<PrintTexture*>&>(listPrintTextureOwned) = listPrintTexture;
    listPrintTextureOwned.SetOwnsItems(true);
    DeleteDropped<Pin>(*listPinOwned, *listPin);
    static_cast<std::vector<Pin*>&>(*listPinOwned) = *listPin;
    listPinOwned->SetOwnsItems(true);
    DeleteDropped<Annotation2D>(listMemoOwned, listMemo);
    static_cast<std::vector<Annotation2D*>&>(listMemoOwned) = listMemo;
    listMemoOwned.SetOwnsItems(true);
    DeleteDropped<SteamStroke>(listSteamStrokeOwned, listSteamStroke);
    listSteamStrokeOwned = listSteamStroke;
}

void Pattern::ReadRecordEdgeLength(const KqVariantMap& map, const PatternRecordOptions& options)
{
    KqVariantArray entries;
    if (KqVariantMapGetArray(map, "arrEdgeLengthArray", entries) && !entries.empty()) {
        // Entry 0 is the normal garment mode, entry 1 the HD mode (below 0:
        // the same as entry 0). Only the first two entries mean anything.
        float values[2] = {fEdgeLength, -1.0f};
        bool finite = true;
        for (size_t i = 0; i < std::min<size_t>(entries.size(), 2); ++i)
            finite = entries[i].toFloat(values[i]) && std::isfinite(values[i]) && finite;
        if (!finite) {
            qCWarning(lcModel, "Pattern %s: a stored particle distance is not a number; the distance is kept",
                      qUtf8Printable(GetName()));
            return;
        }
        if (entries.size() != 2)
            qCWarning(lcModel, "Pattern %s: %u stored particle distances instead of 2", qUtf8Printable(GetName()),
                      static_cast<unsigned int>(entries.size()));
        const bool garment = !IsButtonHeadPattern() && !IsTrimKind();
        if (!garment) {
            fEdgeLength = std::max(values[0], kMinEdgeLength);
            return;
        }
        if (values[1] < 0.0f)
            values[1] = values[0];
        fEdgeLength = std::max(values[options.hdGarmentMode ? 1 : 0], kMinEdgeLength);
        Library* library = Library::GetInstance();
        if (!library->IsPlugInEnabled(kResolutionSetsFeature))
            return;
        for (int i = 0; i < 2; ++i) {
            // Mode 0 goes to the last custom set, mode 1 to the one before.
            if (ResGarmentData* set = library->GetDefaultResolutionItem(i == 1)) {
                set->AddEntry(GetID());
                set->SetPatternEdgeLength(GetID(), values[i]);
            }
        }
        return;
    }
    float value = fEdgeLength;
    if (KqVariantMapGetFiniteFloat(map, "fEdgeLength", value, "Pattern record"))
        fEdgeLength = std::max(value, kMinEdgeLength);
}

bool Pattern::ReadRecordPositions(const KqVariantMap& map)
{
    // One position per vertex of the mesh as read; the stored array fills
    // what it holds of them and never more.
    const uint32_t count = GetVertexCount();
    if (count == 0)
        return true;
    if (GetOwnVertexCount() != count)
        SetVertexCount(count);
    std::vector<char> bytes;
    if (!KqVariantMapGetByteArray(map, "baPosition3D", bytes))
        return true;
    const uint32_t stored = static_cast<uint32_t>(std::min<size_t>(bytes.size() / 12, UINT32_MAX));
    bool complete = stored == count && bytes.size() % 12 == 0;
    if (!complete) {
        qCWarning(lcModel, "Pattern %s: %u stored 3D positions for %u mesh vertices; the pattern is laid flat",
                  qUtf8Printable(GetName()), stored, count);
        // A shape that does not fit the mesh is no draped shape: the mesh is
        // laid out flat from its 2D positions.
        for (uint32_t v = 0; v < count; ++v)
            positions[v] = v < baRest.size() ? vec3(baRest[v].x, baRest[v].y, 0.0f) : vec3(0.0f, 0.0f, 0.0f);
        bDraped = false;
        return false;
    }
    for (uint32_t v = 0; v < count; ++v) {
        float xyz[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t word = 0;
            for (int b = 0; b < 4; ++b)
                word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[12 * v + 4 * k + b])) << (8 * b);
            std::memcpy(&xyz[k], &word, 4);
        }
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
            complete = false;
            continue;
        }
        positions[v] = vec3(xyz[0], xyz[1], xyz[2]);
    }
    return complete;
}

bool Pattern::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    bool complete = true;
    const QString& folder = options.folder;

    // The fabric shape (fabric index, grain lines, 2D mesh) and a 3D mesh
    // topology of its own come first: everything after is checked against
    // the mesh.
    KqVariantMap fabricShape;
    uint32_t fabricIndex = 0;
    bool hasFabricIndex = false;
    if (KqVariantMapGetMap(map, "mapFabricShape2D", fabricShape)) {
        hasFabricIndex = KqVariantMapContains(fabricShape, "iFabricIndex");
        LoadFabricShape(fabricShape, version, folder, fabricIndex, true);
    }
    KqVariantMap mesh3D;
    if (KqVariantMapGetMap(map, "mapMesh3D", mesh3D) && !Mesh3D::Load(mesh3D))
        complete = false;
    BuildVertexTriangleLists();

    if (hasFabricIndex && !AssignStoredFabric(fabricIndex, options))
        complete = false;

    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    KqVariantMapGetBool(map, "bDraped", bDraped);
    ReadRecordEdgeLength(map, options);
    KqVariantMap dynamics;
    if (KqVariantMapGetMap(map, "mapPatternDynamics", dynamics))
        PatternDynamicsProperties::Load(GetID(), dynamics, GetFabric(), options.hdGarmentMode ? 1 : 0,
                                        !IsButtonHeadPattern() && !IsTrimKind());
    KqVariantMapGetFiniteFloat(map, "fAdditionalRenderingThickness", fAdditionalRenderingThickness, "Pattern record");
    // The group ID is the element's ID in this model: it is written for
    // other readers and not read back.

    KqVariantMap shape;
    if (KqVariantMapGetMap(map, "mapShape2D", shape) &&
        !LoadShape2DRecord(shape, version, this, folder, options.shapeIndexOffset))
        complete = false;

    if (KqVariantMapContains(map, "listInnerShape")) {
        listInnerShape.Clear(false);
        for (const KqVariantMap& item : ReadMapList(map, "listInnerShape")) {
            // Our writer nests each shape under "mapShape2D"; an entry that
            // is the shape record itself is read as it stands.
            KqVariantMap innerShape;
            if (KqVariantMapContains(item, "mapShape2D")) {
                if (!KqVariantMapGetMap(item, "mapShape2D", innerShape))
                    continue;
            } else if (KqVariantMapContains(item, "listPoint")) {
                innerShape = item;
            } else {
                continue;
            }
            auto* inner = new Shape2D();
            if (!inner->LoadShape2DRecord(innerShape, version, this, folder, options.shapeIndexOffset)) {
                delete inner;
                complete = false;
                continue;
            }
            inner->SetOwnerPattern(this);
            listInnerShape.push_back(inner);
            AddChild(inner);
        }
    }

    KqVariantArray list;
    if (KqVariantMapGetList(map, "listDummyShape", list)) {
        listDummyShape.clear();
        listDummyShape.Load(list, version, this, folder);
    }

    if (KqVariantMapContains(map, "listPrintTexture")) {
        listPrintTexture.Clear(false);
        for (const KqVariantMap& item : ReadMapList(map, "listPrintTexture")) {
            bool hole = false;
            KqVariantMapGetBool(item, "bButtonHole", hole);
            // Button holes are made by a higher folder, which registered
            // their kind; a kind nobody registered drops the item.
            const ElementKindKey kind{PrintTexture::kElementType, hole ? PrintTexture::kButtonHoleVariant : ""};
            QString error;
            std::unique_ptr<PrintTexture> made = ElementKindRegistry::GetInstance().Create<PrintTexture>(kind, &error);
            if (!made) {
                qCWarning(lcModel, "Pattern %s: a print was not read: %s", qUtf8Printable(GetName()),
                          qUtf8Printable(error));
                complete = false;
                continue;
            }
            made->SetOwningPattern(this);
            if (!made->LoadPrint(item, version, folder, static_cast<unsigned int>(options.patternIndexOffset),
                                 options.buttonHoleStyleOffset)) {
                complete = false;
                continue;
            }
            PrintTexture* print = made.release();
            listPrintTexture.push_back(print);
            AddChild(print);
        }
    }

    list.clear();
    if (KqVariantMapGetList(map, "listReferenceLine", list)) {
        listReferenceLine.clear();
        listReferenceLine.Load(list, version, this, folder);
    }
    // The prints' fabrics refresh their swatches; the document's refill of
    // its per-colourway material lists before that is not wired.
    for (PrintTexture* print : listPrintTexture) {
        if (std::shared_ptr<Fabric> printFabric = print ? print->GetFabric() : nullptr)
            printFabric->RefreshSwatches();
    }

    // "v2TmpVec" carries nothing. The per-2D-vertex array of the old stream
    // exists with one zero per vertex.
    arrVertexIntLegacy.assign(uiVertexCount2D, 0);
    // The automatic draping mode does not fit the positions to the avatar:
    // the program has no template skinsuit binding.
    if (!ReadRecordPositions(map))
        complete = false;

    KqVariantMap arrange;
    if (KqVariantMapGetMap(map, "mapArrange", arrange))
        arrangement.Load(arrange);
    mat4 offsetMatrix;
    if (KqVariantMapGetMat4(map, "m4OffsetMatrix", offsetMatrix)) {
        if (IsFinite(offsetMatrix))
            m4OffsetMatrix = offsetMatrix;
        else
            complete = false;
    }

    listPin->Clear(false);
    unsigned int& pinGroupCounter =
        options.pinGroupCounter ? *options.pinGroupCounter : Library::GetInstance()->NextPinGroupIndex();
    for (const KqVariantMap& item : ReadMapList(map, "listPin"))
        listPin->push_back(new Pin(item, version, pinGroupCounter, GetID()));

    KqVariantMapGetBool(map, "bReinforced", bReinforced);
    KqVariantMapGetBool(map, "bSuperimposed", bSuperimposed);
    GetValueMapString(map, "qsCategoryForDXF", qsCategoryForDXF);
    KqVariantMapGetUInt(map, "uiQuantityForDXF", uiQuantityForDXF);
    GetValueMapString(map, "qsGradeRuleName", qsGradeRuleName);
    KqVariantMapGetUInt(map, "uiDefaultGradingSize", uiDefaultGradingSize);

    if (KqVariantMapContains(map, "listTriangleListPair")) {
        ClearTriangleSetOverlays();
        // The sets name triangles of the 2D mesh.
        const int triangleCount = static_cast<int>(uiTriangleCount);
        for (const KqVariantMap& item : ReadMapList(map, "listTriangleListPair")) {
            // The current keys, else those of the first writer (the property
            // optional, the indices a list of ints).
            KqVariantMap propertyMap;
            KqVariantArray indices;
            const bool current = KqVariantMapGetMap(item, "mapTriangleListPPPPairFirst", propertyMap);
            if (current ? !KqVariantMapGetArray(item, "arrTriangleListPairSecond", indices)
                        : !KqVariantMapGetList(item, "arrTriangleIndex", indices))
                continue;
            // A first writer's set without a property overrides nothing, and
            // no record could hold it again: it is left out.
            if (!current && !KqVariantMapGetMap(item, "mapPhysicalProperty", propertyMap))
                continue;
            auto* property = new PatternPhysicalProperty();
            property->Load(propertyMap);
            listOwnedPhysicalProperty.push_back(property);
            std::vector<int> triangles;
            if (!ReadTriangleIndices(indices, triangleCount, triangles))
                complete = false;
            // The region's corner index arrays for its overlay are not built
            // here: the pattern has no triangle-set operation.
            listTriangleListPair.emplace_back(property, std::move(triangles));
        }
    }

    if (KqVariantMapContains(map, "listMemo")) {
        listMemo.Clear(false);
        for (const KqVariantMap& item : ReadMapList(map, "listMemo")) {
            auto* memo = new Annotation2D();
            memo->SetOwnerShape(this);
            memo->Load(item);
            listMemo.push_back(memo);
            AddChild(memo);
        }
    }

    if (KqVariantMapContains(map, "listSteamStroke")) {
        listSteamStroke.clear();
        for (const KqVariantMap& item : ReadMapList(map, "listSteamStroke")) {
            auto* stroke = new SteamStroke(SteamBrush(), this);
            if (!stroke->Load(item))
                complete = false;
            listSteamStroke.push_back(stroke);
        }
    }
    if (!ReadSteamTriangleRecord(map))
        complete = false;

    if (!KqVariantMapGetBool(map, "bSymmetricSewing", bSymmetricSewing))
        bSymmetricSewing = version >= kGarmentRecordVersion;

    KqVariantMap grain;
    if (KqVariantMapGetMap(map, "mapGrainLine", grain))
        grainLine.Load(grain);
    KqVariantArray factors;
    if (KqVariantMapGetList(map, "arrTriangleFactor", factors)) {
        arrTriangleFactor.clear();
        for (const KqVariant& factor : factors) {
            int f = 1;
            factor.toInt(f);
            arrTriangleFactor.push_back(f);
        }
    }

    // Pins naming vertices the mesh does not have are dropped before any
    // per-vertex array is indexed with them.
    if (DropPinsBeyondMesh() > 0)
        complete = false;

    // Texture coordinates anew; the render state's refresh (without
    // highlight) is the render side's, once it exists.
    int option = 0;
    UpdateTextureCoordinates(&option);

    AdoptReadLists();
    bNeedsInitialPlacement = false;
    ResetVertexFlags(true);
    return complete;
}

} // namespace Quilvane
