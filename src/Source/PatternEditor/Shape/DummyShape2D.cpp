/*
 * Builds, colours, saves and loads shapes that put a kind and a layer number on top of the Shape2D
 * outline. Construction starts in InitDummy, which resets the base and records the kind; geometry
 * follows, and the kind's colour goes on last because the base sets its own. Both loaders finish
 * with the same steps: hole flag cleared, kind colour, second state flag, chalk points. The list
 * methods create the dummies and hand them to the caller.
 */
#include "Source/PatternEditor/Shape/DummyShape2D.h"

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/PatternStreamVersions.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

constexpr int kDummyShapeType = 31;
constexpr int kPatternType = 15;
constexpr int kPlainShapeType = 17;
// Chalk points of straight lines are kept every 3 mm along the line.
constexpr float kChalkSpacing = 3.0f;
// The least one dummy takes in the stream: the shape's header, matrix, two
// empty lists and the kind.
constexpr uint64_t kMinDummyBytes = 1 + 1 + 4 + 4 + 4 + 36 + 4 + 4 + 4;

// Shared by all dummies and replaced through SetKindColors. A shape copies its colour when
// ApplyKindColour runs, so existing shapes keep the old one until it runs again.
vec3 chalkColor{1.0f, 0.5f, 0.0f};
vec3 referenceLineColor{0.45f, 0.45f, 0.45f};

} // namespace

DummyShape2D::DummyShape2D()
{
    InitDummy(nullptr, DummyPlain);
}

DummyShape2D::DummyShape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner,
                           int kind, bool closed, bool centre)
{
    InitDummy(owner, kind);
    BuildFromPoints(positions, kinds, owner, closed, false, centre);
    // Building refreshes the base colour; the kind's colour comes last.
    ApplyKindColour();
    // Needs the finished outline and the owner pattern recorded by InitDummy; without a pattern
    // owner it does nothing.
    RefreshChalkPoints();
}

DummyShape2D::DummyShape2D(const std::vector<vec2>& positions, Transformer2D* owner, int kind, bool closed, bool centre)
{
    InitDummy(owner, kind);
    BuildPolygon(positions, owner, closed, false, centre);
    ApplyKindColour();
    RefreshChalkPoints();
}

DummyShape2D::DummyShape2D(const Shape2D& source, Transformer2D* owner)
{
    const auto* sourceDummy = dynamic_cast<const DummyShape2D*>(&source);
    // 0 matches none of the kinds, so a source that is not a dummy is judged by its element type
    // alone.
    const int sourceKind = sourceDummy ? sourceDummy->GetDummyType() : 0;
    int kind = DummyPlain;
    bool takeTransform = false;
    // A dummy has element type 31, so a copy of a copy can only be recognised by its kind: a
    // pattern (type 15) gives kind 5, and copying that dummy gives 5 again. A chalk dummy (kind 4)
    // matches neither branch and yields a plain dummy, kind 1.
    if (source.GetType() == kPatternType || sourceKind == DummyReferenceOfPattern) {
        kind = DummyReferenceOfPattern;
    } else if ((!sourceDummy && source.GetType() == kPlainShapeType) || sourceKind == DummyReferenceOfShape) {
        kind = DummyReferenceOfShape;
        takeTransform = true;
    }
    // Has to precede the name, geometry and matrix, since it resets the base state.
    InitDummy(owner, kind);
    SetName(QStringLiteral("Reference Line"));
    CopyGeometryFrom(source);
    if (takeTransform)
        SetLocalMatrix(source.GetLocalMatrix());
    RefreshLines();
    ApplyKindColour();
}

DummyShape2D::~DummyShape2D() = default;

void DummyShape2D::InitDummy(Transformer2D* owner, int kind)
{
    // The reset comes first so that the flags set below are not overwritten by it.
    ResetState(false, kDummyShapeType);
    SetHole(false);
    SetRenderFolded(false);
    // Lets a two-line outline count as open.
    SetSecondStateFlag(1);
    enDummyType = kind;
    // The owner keeps the dummy in its own lists; only a pattern owner is
    // recorded, as the pattern the chalk points lie on.
    if (owner)
        SetOwnerPatternIfPattern(owner);
    ApplyKindColour();
}

void DummyShape2D::ApplyKindColour()
{
    // Puts the base colour back first, so a shape whose kind changed from chalk to plain does not
    // keep the chalk colour. Kinds without a colour of their own write the base colour back
    // unchanged.
    UpdateLineColor();
    vec3 colour = GetLineColor();
    if (enDummyType == DummyChalk)
        colour = chalkColor;
    else if (enDummyType == DummyReferenceOfPattern || enDummyType == DummyReferenceOfShape)
        colour = referenceLineColor;
    SetLineColor(colour.x, colour.y, colour.z);
}

void DummyShape2D::RefreshChalkPoints()
{
    if (!GetOwnerPattern())
        return;
    for (Line* line : GetLineList()) {
        // Type 0 is a straight line; lines of other types keep the chalk points they have.
        if (line && line->GetType() == 0)
            line->RebuildChalkPoints(kChalkSpacing);
    }
}

void DummyShape2D::Save(KqVariantMap& map)
{
    // The base record gets a map of its own, apart from the dummy's two keys; LoadDummy reads it
    // back from the same key.
    KqVariantMap shapeMap;
    SaveShape2DRecord(shapeMap);
    KqVariantMapInsert(map, "mapShape2D", KqVariantFromMap(shapeMap));
    KqVariantMapInsert(map, "enDummyType", KqVariantFromInt(enDummyType));
    KqVariantMapInsert(map, "iLayerForDXF", KqVariantFromInt(iLayerForDXF));
}

bool DummyShape2D::ReadLegacyDummy(FILE* file, int version, Transformer2D* owner, const QString& folder)
{
    if (version < kGarmentBinaryVersion) {
        qCWarning(lcModel, "Dummy shape stream (version %d): the text form is not read", version);
        return false;
    }
    if (owner)
        SetOwnerPatternIfPattern(owner);
    // The base reader is given an owner only if it is a pattern (type 15). Any other shape,
    // another dummy for instance, is passed as null.
    Shape2D* pattern = owner ? dynamic_cast<Shape2D*>(owner) : nullptr;
    if (pattern && pattern->GetType() != kPatternType)
        pattern = nullptr;
    // Read into locals, so a stream that ends early leaves the kind and layer members unchanged.
    int32_t kind = enDummyType;
    int32_t layer = iLayerForDXF;
    // The order is that of the stream: shape, kind, layer. Streams before kDummyStreamLayerVersion
    // hold no layer, and reading one there would consume the first bytes of whatever follows.
    if (!ReadLegacy(file, version, pattern, folder, 0) || !ReadStreamInt32(file, kind) ||
        (version >= kDummyStreamLayerVersion && !ReadStreamInt32(file, layer)))
        return false;
    // Reading the base may have replaced the element type, so it is set again before anything
    // depends on it.
    SetType(kDummyShapeType);
    enDummyType = kind;
    iLayerForDXF = layer;
    SetHole(false);
    ApplyKindColour();
    SetSecondStateFlag(1);
    RefreshChalkPoints();
    return true;
}

bool DummyShape2D::LoadDummy(const KqVariantMap& map, int version, Transformer2D* owner, const QString& folder)
{
    // Done before the lines are loaded, because RefreshChalkPoints at the end returns at once
    // without an owner pattern.
    if (owner)
        SetOwnerPatternIfPattern(owner);
    bool ok = true;
    KqVariantMap shapeMap;
    if (KqVariantMapGetMap(map, "mapShape2D", shapeMap)) {
        Shape2D* ownerPattern = owner ? dynamic_cast<Shape2D*>(owner) : nullptr;
        if (ownerPattern && ownerPattern->GetType() != kPatternType)
            ownerPattern = nullptr;
        // A refusal does not end the load: the kind, layer and colour below are still applied, and
        // the result is passed on through the return value.
        ok = LoadShape2DRecord(shapeMap, version, ownerPattern, folder, 0);
        // The shape record carries the base's type; a dummy stays a dummy.
        SetType(kDummyShapeType);
    }
    // Starts from the current kind, so a map without the key leaves it as it is.
    DummyShapeType kind = static_cast<DummyShapeType>(enDummyType);
    if (KqVariantMapGetEnum(map, "enDummyType", kind))
        enDummyType = kind;
    KqVariantMapGetInt(map, "iLayerForDXF", iLayerForDXF);
    SetHole(false);
    ApplyKindColour();
    SetSecondStateFlag(1);
    RefreshChalkPoints();
    return ok;
}

vec3 DummyShape2D::GetChalkColor()
{
    return chalkColor;
}

vec3 DummyShape2D::GetReferenceLineColor()
{
    return referenceLineColor;
}

void DummyShape2D::SetKindColors(const vec3& chalk, const vec3& referenceLine)
{
    chalkColor = chalk;
    referenceLineColor = referenceLine;
}

void DummyShape2DList::Save(KqVariantArray& list) const
{
    // Null entries are left out, so positions in the saved list can differ from those in memory.
    for (DummyShape2D* dummy : *this) {
        if (!dummy)
            continue;
        KqVariantMap map;
        dummy->Save(map);
        KqVariantArrayAppendIfSet(list, KqVariantFromMap(map));
    }
}

void DummyShape2DList::Load(const KqVariantArray& list, int version, Transformer2D* owner, const QString& folder)
{
    for (const KqVariant& item : list) {
        KqVariantMap map;
        if (!item.toMap(map))
            continue;
        auto* dummy = new DummyShape2D();
        // The result is not looked at: a dummy is appended for each map, even when its shape
        // record was refused.
        dummy->LoadDummy(map, version, owner, folder);
        push_back(dummy);
    }
}

bool DummyShape2DList::ReadLegacy(FILE* file, int version, Transformer2D* owner, const QString& folder)
{
    uint32_t count = 0;
    if (version < kGarmentBinaryVersion) {
        int n = 0;
        // The text form passes only with a count of zero, which leaves nothing to read. Any other
        // count fails, since the dummies' text would stay unread in the stream.
        if (ScanStreamText(file, "DummyShapeCount: %d\n", {&n}) != 1 || n < 0)
            return false;
        count = static_cast<uint32_t>(n);
        if (count != 0) {
            qCWarning(lcModel, "Dummy shape stream (version %d): %u dummy shapes in the text form are not read",
                      version, count);
            return false;
        }
        return true;
    }
    if (!ReadStreamUInt32(file, count))
        return false;
    // Checked before the loop, so a damaged count cannot set off a long run of allocations. The
    // minimum adds up to 62 bytes, so 10 dummies need at least 620 bytes left.
    if (!StreamCanHold(file, count, kMinDummyBytes)) {
        qCWarning(lcModel, "Dummy shape stream: %u dummy shapes do not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto* dummy = new DummyShape2D();
        // Appended before it is read, so that the caller also gets hold of, and can delete, the
        // dummy on which reading fails.
        push_back(dummy);
        if (!dummy->ReadLegacyDummy(file, version, owner, folder))
            return false;
    }
    return true;
}

} // namespace Quilvane
