#include "Source/Cloth/Trim/ButtonHead.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonStyleRecord.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {
ButtonHead::PlacementHook placementHook = nullptr;
} // namespace

ButtonHead::ButtonHead()
{
    // The largest float: a button's mesh is its model, never re-meshed finer.
    SetEdgeLength(3.4028235e38f);
}

ButtonHead::ButtonHead(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides)
    : ButtonHead()
{
    InitFromStyle(style, centers, sides, true);
}

ButtonHead::ButtonHead(ButtonHead& source, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides,
                       int preview)
    : ButtonHead()
{
    isPreview = preview != 0;
    simulatable = source.simulatable;
    InitFromStyle(source.GetHeadStyle(), centers, sides, true);
}

ButtonHead::~ButtonHead() = default;

void ButtonHead::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    if (!IsSelected())
        return;
    SelectedElement::Bits instances;
    for (const ButtonSewingArea& area : GetSewingAreas())
        instances.push_back(area.selected);
    out.emplace_back(this, std::move(instances));
}

void ButtonHead::SelectFromRecord(const SelectedElement& record)
{
    Select();
    const SelectedElement::Bits& instances = record.GetAnchorBits();
    std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    for (size_t i = 0; i < areas.size(); ++i)
        areas[i].selected = i < instances.size() && instances[i];
}

void ButtonHead::CollapseBoundsToAnchor()
{
    if (GetSewingAreas().empty() || GetFirstAnchorLine() == nullptr)
        return;
    const vec2 position = MakeAnchorPoint(GetSewingAreas().front()).GetPosition2D();
    GetBoundsRef().SetCorners(position, position);
}

void ButtonHead::SetCarrier(Transformer3D* carrier)
{
    carrierID = carrier != nullptr ? carrier->GetID() : 0u;
}

Transformer3D* ButtonHead::GetCarrier() const
{
    if (carrierID == 0)
        return nullptr;
    return dynamic_cast<Transformer3D*>(UIDElement::GetInstance()->Find(carrierID));
}

void ButtonHead::FollowTransformer()
{
    if (const Transformer3D* carrier = GetCarrier())
        SetTransformMatrix(carrier->GetWorldMatrix());
}

bool ButtonHead::LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options)
{
    const bool read = Pattern::LoadRecord(map, version, options);
    KqVariantMapGetFiniteFloat(map, "fHeightOffset", heightOffset, "ButtonHead");
    SetHeadStyle(LoadButtonStyleIndex(map, "iButtonHeadStyleIndex", Library::GetInstance()->GetListedButtonHeadStyles(),
                                      options.buttonHeadStyleOffset));
    KqVariantArray list;
    if (!KqVariantMapGetList(map, "listSewingArea", list))
        return read;
    GetSewingAreas().clear();
    unresolvedAnchors.clear();
    bool anchors = true;
    for (const KqVariant& item : list) {
        KqVariantMap entry;
        if (item.Kind() != KQVARIANT_MAP || !item.toMap(entry)) {
            anchors = false;
            continue;
        }
        ButtonSewingArea area;
        KqVariantMapGetBool(entry, "bSelected", area.selected);
        switch (LoadAnchorRecord(entry, version, static_cast<unsigned int>(options.patternIndexOffset), area.center)) {
        case AnchorRecordRead::Pending: unresolvedAnchors.push_back(GetSewingAreas().size()); break;
        case AnchorRecordRead::Damaged: anchors = false; break;
        case AnchorRecordRead::Absent: break;
        }
        GetSewingAreas().push_back(std::move(area));
    }
    return read && anchors;
}

void ButtonHead::SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores)
{
    Pattern::SaveRecord(map, compactSteam, stores);
    KqVariantMapInsert(map, "fHeightOffset", KqVariantFromFloat(heightOffset));
    SaveButtonStyleIndex(map, "iButtonHeadStyleIndex", Library::GetInstance()->GetListedButtonHeadStyles(),
                         GetHeadStyle());
    KqVariantArray list;
    for (const ButtonSewingArea& area : GetSewingAreas()) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "bSelected", KqVariantFromBool(area.selected));
        SaveAnchorRecord(entry, area.center);
        list.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listSewingArea", KqVariantFromList(list));
}

void ButtonHead::ResolveAnchors(const PatternList& patterns)
{
    for (size_t index : unresolvedAnchors) {
        if (index < GetSewingAreas().size())
            GetSewingAreas()[index].center.ResolveDeferredPattern(patterns);
    }
    unresolvedAnchors.clear();
}

ButtonHeadStyle* ButtonHead::GetHeadStyle() const
{
    if (headStyleID == 0)
        return nullptr;
    return dynamic_cast<ButtonHeadStyle*>(UIDElement::GetInstance()->Find(headStyleID));
}

void ButtonHead::SetPlacementHook(PlacementHook hook)
{
    placementHook = hook;
}

bool ButtonHead::ComputePlacement(mat4& placement, int atPoint, ParametricPoint& point)
{
    if (placementHook == nullptr)
        return false;
    placementHook(*this, placement, atPoint, point);
    return true;
}

void ButtonHead::InitFromStyle(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers,
                               const std::vector<int>& sides, bool place)
{
    (void)sides;
    (void)place;
    SetStyle(style);
    for (const ParametricPoint& center : centers) {
        ButtonSewingArea area;
        area.center = center;
        GetSewingAreas().push_back(area);
    }
}

void ButtonHead::SetStyle(ButtonHeadStyle* style)
{
    headStyleID = style != nullptr ? style->GetID() : 0u;
}

MatShape* ButtonHead::GetStyleModel() const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    const TrimMatMesh* mesh = style != nullptr ? style->GetFirstTrimMesh() : nullptr;
    return mesh != nullptr ? mesh->GetMatShape() : nullptr;
}

vec3 ButtonHead::GetStyleScale() const
{
    return vec3(1.0f, 1.0f, 1.0f);
}
mat3 ButtonHead::ComputeOrientation(bool, ParametricPoint&)
{
    return Mat3Identity();
}
void ButtonHead::ComputePlacement(mat4& out, bool, ParametricPoint&)
{
    out = GetTransformMatrix();
}
mat3 ButtonHead::GetUnscaledRotation() const
{
    return Mat3Identity();
}
float ButtonHead::SetAngle(int degrees)
{
    return static_cast<float>(degrees);
}
void ButtonHead::SetHeightOffset(float displayValue)
{
    heightOffset = displayValue;
}
float ButtonHead::GetHeightOffsetForDisplay() const
{
    return heightOffset;
}
void ButtonHead::SetSimulatable(bool value)
{
    simulatable = value;
}
void ButtonHead::SetGlued(bool) {}
bool ButtonHead::IsGlued() const
{
    return false;
}
void ButtonHead::SyncGlue() {}
void ButtonHead::Replace(bool) {}
ParametricPoint ButtonHead::GetAnchorPoint() const
{
    return GetSewingAreas().empty() ? ParametricPoint() : GetSewingAreas().front().center;
}
IPatternPiece* ButtonHead::GetAnchorLine() const
{
    return GetFirstAnchorLine();
}
ButtonHole* ButtonHead::GetPairedHole() const
{
    return nullptr;
}
void ButtonHead::RefreshPairing() {}
bool ButtonHead::IsReadyForSimulation() const
{
    return IsAnchoredOnLine();
}
bool ButtonHead::GetTopPosition(vec3& out) const
{
    out = vec3(0.0f, 0.0f, 0.0f);
    return false;
}
MatShape* ButtonHead::EnsureMatShape(bool)
{
    return nullptr;
}
void ButtonHead::BuildMatShape(Transformer3D*) {}
void ButtonHead::DeleteMatShape() {}
Transformer3D* ButtonHead::GetRenderTransformer() const
{
    return nullptr;
}
void ButtonHead::ApplyStyleMesh(ParametricPoint& point)
{
    if (point.GetPattern()) {
        if (GetSewingAreas().empty())
            GetSewingAreas().emplace_back();
        GetSewingAreas().front().center = point;
    }
    if (!IsAnchoredOnLine())
        return;
    vec3* positions = GetPositions();
    const uint32_t count = GetOwnVertexCount();
    if (!positions || count == 0)
        return;
    vec3 centre(0.0f, 0.0f, 0.0f);
    for (uint32_t i = 0; i < count; ++i)
        centre = centre + positions[i];
    centre = centre * (1.0f / static_cast<float>(count));
    const vec3 shift = GetSewingAreas().front().center.GetPosition3D() - centre;
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = positions[i] + shift;
}
void ButtonHead::ApplyStyleMesh(const ParametricPoint* point)
{
    ParametricPoint value = point != nullptr ? *point : ParametricPoint();
    ApplyStyleMesh(value);
}
void ButtonHead::ApplyTransform(const mat4& m, bool)
{
    ButtonBase::SetTransformMatrix(m);
}
void ButtonHead::ResetTransform() {}
void ButtonHead::RebuildFaceData() {}
void ButtonHead::ResetMesh2D() {}
int ButtonHead::Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit)
{
    return PickModelRay(origin, direction, hit);
}
int ButtonHead::PickModelRay(const vec3&, const vec3&, Mesh3DHit&) const
{
    return -1;
}
void ButtonHead::FindNearestVertex(const std::pair<int, int>& in, std::pair<int, int>& out) const
{
    out = {in.first, -1};
}
void ButtonHead::GetModelVertexWorld(vec3& out, int) const
{
    out = vec3(0.0f, 0.0f, 0.0f);
}
float ButtonHead::GetPickDistance2D(const vec2&, int) const
{
    return 3.4028235e38f;
}
void ButtonHead::Draw2D(unsigned int, bool, int, Camera*, const KqGradingRuleData*) {}
void ButtonHead::Draw3D() {}
void ButtonHead::DrawLockIcon(const vec3&, int) {}
void ButtonHead::SetVisible(bool visible)
{
    Pattern::SetVisible(visible);
}
Material* ButtonHead::GetMaterial(const unsigned int& face)
{
    return Pattern::GetMaterial(face);
}
bool ButtonHead::IsSelected() const
{
    return Pattern::IsSelected();
}
void ButtonHead::Select()
{
    Pattern::Select();
}
bool ButtonHead::SelectUnlessLinkedSelected()
{
    return Pattern::SelectUnlessLinkedSelected();
}
void ButtonHead::Deselect()
{
    Pattern::Deselect();
}
vec3 ButtonHead::GetCenter() const
{
    return Pattern::GetCenter();
}
vec3 ButtonHead::GetNormal() const
{
    return Pattern::GetNormal();
}
bool ButtonHead::IsWhollySelected(bool withChildren) const
{
    return Pattern::IsWhollySelected(withChildren);
}
std::shared_ptr<Fabric> ButtonHead::GetFabric()
{
    return Pattern::GetFabric();
}
std::shared_ptr<Fabric> ButtonHead::GetFabricConst() const
{
    return Pattern::GetFabricConst();
}
void ButtonHead::CollectMaterials(std::vector<Material*>& materials)
{
    Pattern::CollectMaterials(materials);
}
vec2 ButtonHead::ComputeDistributeOffset(const BoundingRectangle&, float, uint64_t, int)
{
    return vec2(0.0f, 0.0f);
}
void ButtonHead::AccumulateDistributeExtent(float&, const vec2&, bool) const {}
bool ButtonHead::ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options)
{
    return Pattern::ReadLegacyStream(file, version, options);
}
void ButtonHead::ResolveAfterLoad(const PatternList& patterns, unsigned int)
{
    ResolveAnchors(patterns);
}
void ButtonHead::ResetModelPoints() {}
vec3 ButtonHead::ModelPointPosition(int) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}
const vec3* ButtonHead::StyleModelPositions(uint32_t& count) const
{
    count = 0;
    return nullptr;
}
ButtonHeadStyle* ButtonHead::SelectLoadedStyle(const KqVariantMap*, int64_t, int)
{
    return nullptr;
}

void PlaceButtonHead(ButtonHead& button, mat4& placement, int atPoint, ParametricPoint& point)
{
    button.ComputePlacement(placement, atPoint != 0, point);
}

void InstallButtonPlacement()
{
    ButtonHead::SetPlacementHook(&PlaceButtonHead);
}

} // namespace Quilvane
