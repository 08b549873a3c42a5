// The 3D node's value-map record: the node, its glue, its child nodes and
// its render shapes.

#include <cstdio>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/KqVariantSpan.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr const char* kGlueKey = "mapGlueData";
constexpr const char* kChildrenKey = "listChildrenTransformer3D";
constexpr const char* kTypeKey = "enElementType";
constexpr const char* kElementKey = "mapElement";
constexpr const char* kIdKey = "uiID";
constexpr const char* kSelfIdKey = "uiSelfID";
constexpr const char* kMatrixKey = "m4Matrix";
constexpr const char* kWorldKey = "m4LtoW";
constexpr const char* kReflectKey = "bReflectAM";
constexpr const char* kPriorityKey = "uiAMUpdatePriority";
constexpr const char* kClosestTimeKey = "fAMClosestTime";
constexpr const char* kShapeRenderKey = "bTransformerShapeRender";
constexpr const char* kUnifiedKey = "bUseUnifiedAnimationMatrix";
constexpr const char* kUnifiedMatrixKey = "m4UnifiedAnimationMatrix";
constexpr const char* kAccessoryKey = "bAccessory";
constexpr const char* kAccessoryPartKey = "enAccessoryPart";
constexpr const char* kExportKey = "bEnableExportOBJ";
constexpr const char* kShapesKey = "listMatShape";

// Far deeper than any skeleton; a record nested deeper would exhaust the
// stack, so its deeper levels are left out.
constexpr int kMaxDepth = 256;
int loadDepth = 0;

struct DepthGuard {
    DepthGuard() { ++loadDepth; }
    ~DepthGuard() { --loadDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The children of the node about to be read, handed down by its parent as a
// span into the parent's bytes: no level holds a copy of the subtree below
// it, so a deep record needs little more memory than its own bytes. Taken
// by Transformer3D::Load before anything else (an override reads its own
// keys after the base's).
const KqVariantSpan* handedChildren = nullptr;

// A child's record without its children, which stay in the parent's bytes
// as children; false (with toMap's message for another kind) for what is
// not a map.
bool ReadChildRecord(const KqVariantSpan& value, KqVariantMap& record, KqVariantSpan& children)
{
    if (value.kind == KQVARIANT_EMPTY)
        return false;
    if (value.kind != KQVARIANT_MAP) {
        qCWarning(lcModel, "Wrong type-conversion : toMap()");
        return false;
    }
    return KqVariantMapFromBytesHolding(record, value.data, size_t(value.size), kChildrenKey, children);
}

// The accessory part is stored as an enumeration value.
enum AccessoryPartCode : int32_t {};

// The element type code of a list entry; false when absent or of another
// kind.
bool ReadTypeCode(const KqVariantMap& entry, int& type)
{
    ElementType code = ELEMENT_DUMMY;
    if (!KqVariantMapGetEnum(entry, kTypeKey, code))
        return false;
    type = static_cast<int>(code);
    return true;
}

bool ReadFiniteMat4(const KqVariantMap& map, const char* key, mat4& out)
{
    mat4 m;
    if (!KqVariantMapGetMat4(map, key, m) || !IsFinite(m))
        return false;
    out = m;
    return true;
}

// A joint of the kind the avatar layer registers; until it has, a plain node
// that keeps the joint's type code, so that skeleton queries still find it.
// Every other type becomes a plain node.
std::unique_ptr<Transformer3D> NewChildNode(int type)
{
    if (type != ELEMENT_JOINT)
        return std::make_unique<Transformer3D>();
    const ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    if (registry.HasElementKind({ELEMENT_JOINT, {}})) {
        if (auto joint = registry.Create<Transformer3D>({ELEMENT_JOINT, {}}))
            return joint;
    }
    auto node = std::make_unique<Transformer3D>();
    node->SetType(ELEMENT_JOINT);
    return node;
}

} // namespace

void Transformer3D::Save(KqVariantMap& map)
{
    KqVariantMap glue;
    GlueData::Save(glue);
    KqVariantMapInsert(map, kGlueKey, KqVariantFromMap(glue));

    KqVariantArray childRecords;
    for (Transformer* child : children) {
        if (child == nullptr)
            continue;
        KqVariantMap record;
        KqVariantMapInsert(record, kTypeKey, KqVariantFromInt(child->GetType()));
        child->Save(record);
        childRecords.push_back(KqVariantFromMap(record));
    }
    KqVariantMapInsert(map, kChildrenKey, KqVariantFromList(childRecords));

    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, kElementKey, KqVariantFromMap(element));
    KqVariantMapInsert(map, kIdKey, KqVariantFromUInt(GetID()));
    KqVariantMapInsert(map, kSelfIdKey, KqVariantFromUInt(selfID));
    KqVariantMapInsert(map, kMatrixKey, KqVariantFromMat4(m4Matrix));
    KqVariantMapInsert(map, kWorldKey, KqVariantFromMat4(m4LtoW));
    KqVariantMapInsert(map, kReflectKey, KqVariantFromBool(bReflectAM));
    KqVariantMapInsert(map, kPriorityKey, KqVariantFromUInt(uiAMUpdatePriority));
    KqVariantMapInsert(map, kClosestTimeKey, KqVariantFromFloat(fAMClosestTime));
    KqVariantMapInsert(map, kShapeRenderKey, KqVariantFromBool(bTransformerShapeRender));
    KqVariantMapInsert(map, kUnifiedKey, KqVariantFromBool(bUseUnifiedAnimationMatrix));
    KqVariantMapInsert(map, kUnifiedMatrixKey, KqVariantFromMat4(m4UnifiedAnimationMatrix));
    KqVariantMapInsert(map, kAccessoryKey, KqVariantFromBool(bAccessory));
    KqVariantMapInsert(map, kAccessoryPartKey, KqVariantFromInt(enAccessoryPart));
    KqVariantMapInsert(map, kExportKey, KqVariantFromBool(bEnableExportOBJ));

    KqVariantArray shapeRecords;
    for (SceneObject* object : sceneObjects) {
        if (object == nullptr)
            continue;
        // A render shape without geometry has nothing to restore.
        if (object->GetType() == ELEMENT_MAT_SHAPE) {
            const auto* shape = dynamic_cast<const MatShape*>(object);
            if (shape == nullptr || shape->GetShape() == nullptr)
                continue;
        }
        KqVariantMap record;
        KqVariantMapInsert(record, kTypeKey, KqVariantFromInt(object->GetType()));
        object->Save(record);
        shapeRecords.push_back(KqVariantFromMap(record));
    }
    KqVariantMapInsert(map, kShapesKey, KqVariantFromList(shapeRecords));
}

void Transformer3D::Load(const KqVariantMap& map, unsigned int version, const KqVariantMap& passThrough,
                         Transformer3DIdMap& idMap, ShapeIdMap& shapeMap, const PatternList* patterns,
                         int patternOffset, const QString& path)
{
    KqVariantSpan children = KqVariantSpanOf(KqVariantMapFind(map, kChildrenKey));
    if (handedChildren != nullptr) {
        children = *handedChildren;
        handedChildren = nullptr;
    }
    KqVariantMap glue;
    if (KqVariantMapGetMap(map, kGlueKey, glue))
        GlueData::Load(glue, patterns, patternOffset);

    const DepthGuard depth;
    std::vector<KqVariantSpan> childRecords;
    if (loadDepth >= kMaxDepth && children.kind != KQVARIANT_EMPTY)
        qCWarning(lcModel, "Transformer3D: nodes nested deeper than %d levels are left out", kMaxDepth);
    else if (KqVariantSpanToList(children, childRecords)) {
        for (const KqVariantSpan& value : childRecords) {
            KqVariantMap record;
            KqVariantSpan grandchildren;
            if (!ReadChildRecord(value, record, grandchildren))
                continue;
            int type = ELEMENT_TRANSFORMER;
            ReadTypeCode(record, type);
            std::unique_ptr<Transformer3D> child = NewChildNode(type);
            handedChildren = &grandchildren;
            child->Load(record, version, passThrough, idMap, shapeMap, patterns, patternOffset, path);
            handedChildren = nullptr;
            Transformer3D* attached = child.release();
            AddChild(attached);
        }
    }

    KqVariantMap element;
    if (KqVariantMapGetMap(map, kElementKey, element))
        Element::Load(element);
    unsigned int savedId = 0;
    if (KqVariantMapGetUInt(map, kIdKey, savedId))
        idMap.emplace(savedId, this);

    KqVariantMapGetUInt(map, kSelfIdKey, selfID);
    // Stored as read: the caller updates the world matrices once the whole
    // tree is in place.
    ReadFiniteMat4(map, kMatrixKey, m4Matrix);
    ReadFiniteMat4(map, kWorldKey, m4LtoW);
    KqVariantMapGetBool(map, kReflectKey, bReflectAM);
    KqVariantMapGetUInt(map, kPriorityKey, uiAMUpdatePriority);
    KqVariantMapGetFiniteFloat(map, kClosestTimeKey, fAMClosestTime, "Transformer3D");
    KqVariantMapGetBool(map, kShapeRenderKey, bTransformerShapeRender);
    KqVariantMapGetBool(map, kUnifiedKey, bUseUnifiedAnimationMatrix);
    ReadFiniteMat4(map, kUnifiedMatrixKey, m4UnifiedAnimationMatrix);
    bool accessory = bAccessory;
    if (KqVariantMapGetBool(map, kAccessoryKey, accessory)) {
        // The top of a loaded tree (an avatar root among them) is never an
        // accessory: a root so marked would delete itself with its
        // accessories.
        if (accessory && loadDepth == 1)
            qCWarning(lcModel, "Transformer3D: the accessory flag on the root of a record is ignored");
        else
            bAccessory = accessory;
    }
    AccessoryPartCode part{};
    if (KqVariantMapGetEnum(map, kAccessoryPartKey, part))
        enAccessoryPart = static_cast<int32_t>(part);
    KqVariantMapGetBool(map, kExportKey, bEnableExportOBJ);

    KqVariantArray shapeRecords;
    if (!KqVariantMapGetList(map, kShapesKey, shapeRecords))
        return;
    for (const KqVariant& value : shapeRecords) {
        KqVariantMap record;
        int type = ELEMENT_DUMMY;
        if (!value.toMap(record) || !ReadTypeCode(record, type) || type != ELEMENT_MAT_SHAPE)
            continue;
        auto* shape = new MatShape();
        shape->Load(record, version, shapeMap, path);
        AddSceneObject(shape);
        Library::GetInstance()->GetMaterialShapes().push_back(shape);
    }
}

void Transformer3D::LoadStandalone(const KqVariantMap& map, const PatternList* patterns, int patternOffset,
                                   const QString& path)
{
    const KqVariantMap passThrough;
    Transformer3DIdMap idMap;
    ShapeIdMap shapeMap;
    Load(map, 0, passThrough, idMap, shapeMap, patterns, patternOffset, path);
}

} // namespace Quilvane
