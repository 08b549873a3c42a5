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

void ButtonHead::ApplyStyleMesh(const ParametricPoint* point)
{
    if (point) {
        if (GetSewingAreas().empty())
            GetSewingAreas().emplace_back();
        GetSewingAreas().front().center = *point;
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

void ButtonHead::SetTransformMatrix(const mat4& m)
{
    vec3* positions = GetPositions();
    const uint32_t count = GetOwnVertexCount();
    if (templatePositions.size() != count) {
        // The mesh as it stands, taken back into the button's own frame.
        const mat4 toModel = Mat4InverseRigid(GetTransformMatrix());
        templatePositions.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            templatePositions[i] = Mat4TransformPoint(toModel, positions[i]);
    }
    ButtonBase::SetTransformMatrix(m);
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = Mat4TransformPoint(m, templatePositions[i]);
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

void ButtonHead::SetHeadStyle(ButtonHeadStyle* style)
{
    headStyleID = style != nullptr ? style->GetID() : 0u;
    AssignStyle(style);
}

ButtonHeadStyle* ButtonHead::GetHeadStyle() const
{
    if (headStyleID == 0)
        return nullptr;
    return dynamic_cast<ButtonHeadStyle*>(UIDElement::GetInstance()->Find(headStyleID));
}

MatShape* ButtonHead::GetHeadStyleShape() const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    const TrimMatMesh* mesh = style != nullptr ? style->GetFirstTrimMesh() : nullptr;
    return mesh != nullptr ? mesh->GetMatShape() : nullptr;
}

void ButtonHead::SetPlacementHook(PlacementHook hook)
{
    placementHook = hook;
}

bool ButtonHead::ComputePlacement(mat4& placement, int face, ParametricPoint& point)
{
    if (placementHook == nullptr)
        return false;
    placementHook(*this, placement, face, point);
    return true;
}

} // namespace Quilvane
