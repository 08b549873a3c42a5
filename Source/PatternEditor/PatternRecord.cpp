#include <algorithm>
#include <cmath>
#include <memory>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ElementKindRegistry.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternPhysicalProperty.h"
#include "Source/PatternEditor/SteamStroke.h"

namespace Quilvane {

namespace {

KqVariant MapValue(const KqVariantMap& map) { return KqVariantFromMap(map); }

// The maps of a list value; elements that are no maps are skipped.
std::vector<KqVariantMap> ReadMapList(const KqVariantMap& map, const char* key)
{
    std::vector<KqVariantMap> maps;
    KqVariantArray list;
    if (!KqVariantMapGetList(map, key, list))
        return maps;
    for (const KqVariant& element : list) {
        KqVariantMap item;
        if (element.toMap(item))
            maps.push_back(std::move(item));
    }
    return maps;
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

} // namespace

void Pattern::WriteRecord(KqVariantMap& map, bool withMeshes)
{
    KqVariantMap fabricShape;
    FabricShape2D::Save(fabricShape);
    KqVariantMapInsert(map, "mapFabricShape2D", MapValue(fabricShape));
    if (withMeshes) {
        KqVariantMap mesh3D;
        Mesh3D::Save(mesh3D);
        KqVariantMapInsert(map, "mapMesh3D", MapValue(mesh3D));
    }

    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", MapValue(element));
    KqVariantMapInsert(map, "bDraped", KqVariantFromBool(bDraped));
    KqVariantMapInsert(map, "fEdgeLength", KqVariantFromFloat(fEdgeLength));
    KqVariantMap dynamics;
    PatternDynamicsProperties::Save(dynamics);
    KqVariantMapInsert(map, "mapPatternDynamics", MapValue(dynamics));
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
    for (PrintTexture* print : listPrintTexture) {
        if (!print)
            continue;
        KqVariantMap item;
        print->Save(item);
        KqVariantMapInsert(item, "bButtonHole", KqVariantFromBool(print->IsButtonHole()));
        KqVariantArrayAppendIfSet(prints, MapValue(item));
    }
    KqVariantMapInsert(map, "listPrintTexture", KqVariantFromList(prints));

    KqVariantArray referenceLines;
    listReferenceLine.Save(referenceLines);
    KqVariantMapInsert(map, "listReferenceLine", KqVariantFromList(referenceLines));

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
    KqVariantMapInsert(map, "bSuperimposed", KqVariantFromBool(bSuperimposed));
    SetValueMapString(map, "qsCategoryForDXF", qsCategoryForDXF);
    KqVariantMapInsert(map, "uiQuantityForDXF", KqVariantFromUInt(uiQuantityForDXF));
    SetValueMapString(map, "qsGradeRuleName", qsGradeRuleName);
    KqVariantMapInsert(map, "uiDefaultGradingSize", KqVariantFromUInt(uiDefaultGradingSize));

    KqVariantArray sets;
    for (const TriangleListPair& pair : listTriangleListPair) {
        KqVariantMap item;
        if (pair.first) {
            KqVariantMap property;
            pair.first->Save(property);
            KqVariantMapInsert(item, "mapPhysicalProperty", MapValue(property));
        }
        KqVariantArray triangles;
        for (int t : pair.second)
            triangles.push_back(KqVariantFromInt(t));
        KqVariantMapInsert(item, "arrTriangleIndex", KqVariantFromList(triangles));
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
    ResetShrinkage();
    KqVariantArray strokes;
    for (SteamStroke* stroke : listSteamStroke) {
        if (!stroke)
            continue;
        KqVariantMap item;
        stroke->Save(item);
        KqVariantArrayAppendIfSet(strokes, MapValue(item));
    }
    KqVariantMapInsert(map, "listSteamStroke", KqVariantFromList(strokes));

    WriteSteamTriangleRecord(map, false);

    KqVariantMapInsert(map, "bSymmetricSewing", KqVariantFromBool(bSymmetricSewing));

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

bool Pattern::ReadShapeRecord(const KqVariantMap& map, int version, const QString& folder)
{
    KqVariantMap shape;
    if (!KqVariantMapGetMap(map, "mapShape2D", shape))
        return true;
    return LoadShape2DRecord(shape, version, this, folder, 0);
}

bool Pattern::ReadLegacyStream(FILE*, int, const QString&)
{
    qWarning("Pattern %s: the old garment stream is not read", qUtf8Printable(GetName()));
    return false;
}

bool Pattern::ReadRecord(const KqVariantMap& map, int version, const QString& folder,
                         const FabricLibrary* fabrics)
{
    bool complete = true;

    // The fabric shape (fabric, grain lines, 2D mesh) and the 3D mesh come
    // first: the pins are checked against the mesh.
    KqVariantMap fabricShape;
    if (KqVariantMapGetMap(map, "mapFabricShape2D", fabricShape)) {
        uint32_t fabricIndex = 0;
        const bool hasIndex = KqVariantMapContains(fabricShape, "iFabricIndex");
        LoadFabricShape(fabricShape, version, folder, fabricIndex, true);
        Library* library = Library::GetInstance();
        if (!fabrics && library)
            fabrics = &library->GetFabrics();
        if (hasIndex && fabrics && !AssignFabricFromIndex(fabricIndex, *fabrics))
            complete = false;
    }
    KqVariantMap mesh3D;
    if (KqVariantMapGetMap(map, "mapMesh3D", mesh3D) && !Mesh3D::Load(mesh3D))
        complete = false;

    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    KqVariantMapGetBool(map, "bDraped", bDraped);
    float value = 0.0f;
    if (KqVariantMapGetFloat(map, "fEdgeLength", value) && std::isfinite(value))
        fEdgeLength = std::max(value, kMinEdgeLength);
    KqVariantMap dynamics;
    if (KqVariantMapGetMap(map, "mapPatternDynamics", dynamics))
        PatternDynamicsProperties::Load(GetID(), dynamics, 0, true);
    if (KqVariantMapGetFloat(map, "fAdditionalRenderingThickness", value) && std::isfinite(value))
        fAdditionalRenderingThickness = value;

    if (!ReadShapeRecord(map, version, folder))
        complete = false;

    // Inner shapes.
    if (KqVariantMapContains(map, "listInnerShape")) {
        listInnerShape.Clear(false);
        for (const KqVariantMap& item : ReadMapList(map, "listInnerShape")) {
            KqVariantMap shape;
            if (!KqVariantMapGetMap(item, "mapShape2D", shape))
                continue;
            auto* inner = new Shape2D();
            if (!inner->LoadShape2DRecord(shape, version, this, folder, 0)) {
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
                qWarning("Pattern %s: a print was not read: %s", qUtf8Printable(GetName()), qUtf8Printable(error));
                complete = false;
                continue;
            }
            made->SetOwningPattern(this);
            if (!made->LoadPrint(item, version, folder)) {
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

    if (KqVariantMapContains(map, "listPin")) {
        listPin->Clear(false);
        for (const KqVariantMap& item : ReadMapList(map, "listPin"))
            listPin->push_back(new Pin(item, version, Library::GetInstance()->NextPinGroupIndex(), GetID()));
    }

    KqVariantMapGetBool(map, "bReinforced", bReinforced);
    KqVariantMapGetBool(map, "bSuperimposed", bSuperimposed);
    GetValueMapString(map, "qsCategoryForDXF", qsCategoryForDXF);
    KqVariantMapGetUInt(map, "uiQuantityForDXF", uiQuantityForDXF);
    GetValueMapString(map, "qsGradeRuleName", qsGradeRuleName);
    KqVariantMapGetUInt(map, "uiDefaultGradingSize", uiDefaultGradingSize);

    if (KqVariantMapContains(map, "listTriangleListPair")) {
        ClearTriangleSetOverlays();
        const int triangleCount = static_cast<int>(GetTriangleCount3D());
        for (const KqVariantMap& item : ReadMapList(map, "listTriangleListPair")) {
            PatternPhysicalProperty* property = nullptr;
            KqVariantMap propertyMap;
            if (KqVariantMapGetMap(item, "mapPhysicalProperty", propertyMap)) {
                property = new PatternPhysicalProperty();
                property->Load(propertyMap);
                listOwnedPhysicalProperty.push_back(property);
            }
            std::vector<int> triangles;
            KqVariantArray indices;
            KqVariantMapGetList(item, "arrTriangleIndex", indices);
            for (const KqVariant& index : indices) {
                int t = -1;
                // Triangles the mesh does not have are dropped.
                if (index.toInt(t) && t >= 0 && t < triangleCount)
                    triangles.push_back(t);
                else
                    complete = false;
            }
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

    KqVariantMapGetBool(map, "bSymmetricSewing", bSymmetricSewing);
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

    bNeedsInitialPlacement = false;
    RebuildPinnedVertices();
    return complete;
}

} // namespace Quilvane
