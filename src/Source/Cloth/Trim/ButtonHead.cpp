/*
 * Keeps a button as a mesh copied from its style and laid in the scene by a matrix. Taking a style
 * copies its mesh and three model points and rescales the placement the button already has. The
 * closed flag and the editor's arbiters decide whether the anchor is the button's own area 0 or
 * the bind point of a buttonhole, and that anchor feeds the glue. A change of glue runs through
 * SetGlued and RefreshPairing, which ends either in the arbiter's Fasten or in RebuildTacks.
 * InstallButtonPlacement has to run before ComputePlacement can give a placement.
 */
#include "Source/Cloth/Trim/ButtonHead.h"

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// One pointer shared by every button. While it is null, ComputePlacement returns false.
ButtonHead::PlacementHook placementHook = nullptr;

constexpr const char* kSource = "Source/Cloth/Trim/ButtonHead";

} // namespace

ButtonHead::ButtonHead() : ButtonBase(true)
{
    // The largest float: a button's mesh is its model, never re-meshed finer.
    SetEdgeLength(3.4028235e38f);
    SetName(QStringLiteral("ButtonHead_%1").arg(GetID()));
    ResetModelPoints();
}

ButtonHead::ButtonHead(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides)
    : ButtonHead()
{
    InitFromStyle(style, centers, sides, true);
}

// Makes a button like the source but on other anchors; the areas start unselected, as only centers
// and sides are handed over. The order of the steps counts, because InitFromStyle reads some of
// these values and overwrites others.
ButtonHead::ButtonHead(ButtonHead& source, const std::vector<ParametricPoint>& centers, const std::vector<int>& sides,
                       int preview)
    : ButtonHead()
{
    kqAssert(!centers.empty() && centers.size() == sides.size(), kSource, __LINE__);
    SetPreview(preview != 0);
    // Set directly and before InitFromStyle, whose last step glues a button that is not
    // simulatable. SetSimulatable would try to glue at once, before there is an area to glue to.
    simulatable = source.simulatable;
    InitFromStyle(source.GetHeadStyle(), centers, sides, true);
    SetAngle(source.GetAngle());
    // Has to follow InitFromStyle, which puts the style's own offset in place. The setter then
    // moves the button by the difference between the two.
    SetHeightOffset(source.GetHeightOffsetForDisplay());
    SetPendingOffset(source.GetPendingOffset());
    // Needs the areas made above, as flags are copied only between equal, non-zero numbers of
    // areas.
    CopyMeasureFlags(source);
}

ButtonHead::~ButtonHead() = default;

void ButtonHead::ResetModelPoints()
{
    for (ParametricPoint& point : modelPoints)
        point.Reset();
}

// Adds one area per center behind those already there, so it is meant for a button without areas.
// With place false the mesh is copied and scaled but not placed.
void ButtonHead::InitFromStyle(ButtonHeadStyle* style, const std::vector<ParametricPoint>& centers,
                               const std::vector<int>& sides, bool place)
{
    ResetMesh2D();
    SetStyle(style);
    // The offset is stored directly because SetHeightOffset expects display units, shifts the mesh
    // and clears the simulation.
    if (style != nullptr)
        heightOffset = style->GetHeightOffset();
    for (size_t i = 0; i < centers.size(); ++i) {
        ButtonSewingArea area;
        area.center = centers[i];
        // A list of sides shorter than the centers leaves the remaining areas on side 0.
        area.attachedSide = i < sides.size() ? sides[i] : 0;
        GetSewingAreas().push_back(area);
    }
    SetName(QStringLiteral("ButtonHead_%1").arg(GetID()));
    // The button's own collision is its model's: no cloth thickness.
    if (style != nullptr) {
        if (const std::shared_ptr<Fabric> fabric = style->GetFabric())
            fabric->SetThickness(0.0f);
    }
    SetAdditionalCollisionThickness(0.0f);
    if (place) {
        ParametricPoint empty;
        ApplyStyleMesh(empty);
    }
    // Comes last because gluing reads the center of area 0; before the areas are added there would
    // be no anchor and the button would stay unglued.
    if (!simulatable)
        SetGlued(true);
}

// Swaps the style and keeps the button where it is. A null style only drops the old one: mesh,
// model points and placement stay as they were.
void ButtonHead::SetStyle(ButtonHeadStyle* style)
{
    // Read before AssignStyle, since GetStyleScale works from whichever style is current.
    const vec3 oldScale = GetStyleScale();
    AssignStyle(style);
    if (style == nullptr)
        return;
    SetFabric(style->GetFabric());
    // The mesh has to be in place before the model points, whose triangle indices are checked
    // against the new triangle count.
    CopyStyleMesh();
    for (int i = 0; i < 3; ++i) {
        const ButtonStyleAnchor& anchor = style->GetAnchor(i);
        // A model without that triangle leaves the point unset.
        if (anchor.triangleIndex < GetOwnTriangleCount())
            modelPoints[i] = ParametricPoint(this, static_cast<int>(anchor.triangleIndex), anchor.barycentric);
        else
            modelPoints[i].Reset();
    }
    // The placement keeps its place and takes the new style's size.
    const vec3 newScale = GetStyleScale();
    mat4 m = GetTransformMatrix();
    // The placement already holds the old scale, so only the change is applied: from 0.5 to 0.75
    // the ratio is 1.5. Coming from no style the old scale is 1 and the ratio is the new scale
    // itself. No divisor is zero, as GetStyleScale replaces factors of 1e-5 or less by 1.
    const vec3 ratio(newScale.x / oldScale.x, newScale.y / oldScale.y, newScale.z / oldScale.z);
    for (int row = 0; row < 3; ++row) {
        // Elements 0 to 2, 4 to 6 and 8 to 10 are the model's x, y and z axes in the scene, so the
        // size changes along the button's own axes however it is turned. Elements 12 to 14 hold
        // the position and are left alone.
        m[row] *= ratio.x;
        m[4 + row] *= ratio.y;
        m[8 + row] *= ratio.z;
    }
    ApplyTransform(m, true);
    RebuildFaceData();
}

// Null without a style, and also when the style is of another kind, so callers have to test the
// result.
ButtonHeadStyle* ButtonHead::GetHeadStyle() const
{
    return dynamic_cast<ButtonHeadStyle*>(GetStyle());
}

MatShape* ButtonHead::GetStyleModel() const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    return style != nullptr ? style->GetMatShape() : nullptr;
}

// The factors from the model's own extents to the sizes the style asks for. A planar size of 12 on
// a model 24 wide gives 0.5 for x and z; a thickness of 3 on a model 2 thick gives 1.5 for y.
vec3 ButtonHead::GetStyleScale() const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr)
        return vec3(1.0f, 1.0f, 1.0f);
    // A style without model extents keeps the model's own size.
    const float width = style->GetObjWidth() > 1e-5f ? style->GetPlanarSize() / style->GetObjWidth() : 1.0f;
    const float height = style->GetObjThickness() > 1e-5f ? style->GetThickness() / style->GetObjThickness() : 1.0f;
    // A requested size of 0 would give a factor of 0, flatten the mesh and make SetStyle divide by
    // zero, so such a factor becomes 1.
    return vec3(width > 1e-5f ? width : 1.0f, height > 1e-5f ? height : 1.0f, width > 1e-5f ? width : 1.0f);
}

// --- The style-user interface. ---

ButtonStyleBase* ButtonHead::GetUsedStyle() const
{
    return GetStyle();
}

// The factors are relative to the present size, not to the model, so calls build up: 2 and then
// 0.5 brings back the first size.
void ButtonHead::ApplyStyleScale(float widthFactor, float thicknessFactor)
{
    mat4 m = GetTransformMatrix();
    for (int row = 0; row < 3; ++row) {
        m[row] *= widthFactor;
        m[4 + row] *= thicknessFactor;
        m[8 + row] *= widthFactor;
    }
    ApplyTransform(m, true);
    RebuildFaceData();
}

// Takes mesh and model points from the source without AssignStyle, so the button goes on using the
// style it has. The caller supplies the factors for the placement, where SetStyle works them out
// itself.
void ButtonHead::TakeStyleContent(const ButtonHeadStyle& source, const vec3& keepScale)
{
    CopyStyleMesh(&source);
    for (int i = 0; i < 3; ++i) {
        const ButtonStyleAnchor& anchor = source.GetAnchor(i);
        // A model without that triangle leaves the point unset.
        if (anchor.triangleIndex < GetOwnTriangleCount())
            modelPoints[i] = ParametricPoint(this, static_cast<int>(anchor.triangleIndex), anchor.barycentric);
        else
            modelPoints[i].Reset();
    }
    mat4 m = GetTransformMatrix();
    for (int row = 0; row < 3; ++row) {
        m[row] *= keepScale.x;
        m[4 + row] *= keepScale.y;
        m[8 + row] *= keepScale.z;
    }
    ApplyTransform(m, true);
    RebuildFaceData();
}

// --- Thread length and collision. ---

float ButtonHead::GetHeightOffsetForDisplay() const
{
    return Library::GetInstance()->ToDisplayUnit(heightOffset);
}

// Moves the button by the change of offset along the line from model point 0 to model point 1:
// going from 2 to 5 in internal units shifts it by 3. Without a mesh or either point only the
// value is stored, and the shift is not made up for later here.
void ButtonHead::SetHeightOffset(float displayValue)
{
    const float old = heightOffset;
    heightOffset = Library::GetInstance()->FromDisplayUnit(displayValue);
    if (GetOwnVertexCount() > 0 && modelPoints[0].IsValid() && modelPoints[1].IsValid()) {
        vec3 axis = ModelPointPosition(1) - ModelPointPosition(0);
        Vec3Normalize(axis);
        // The translation is multiplied from the left, so it acts in scene directions after the
        // placement, matching the axis taken from the placed points.
        ApplyTransform(Mat4Multiply(Mat4Translation(axis * (heightOffset - old)), GetTransformMatrix()), true);
    }
    if (Controller* controller = Library::GetInstance()->GetClothController())
        controller->ClearSimulation();
}

// Glue is the opposite of simulatable: a button the simulation does not move is held on its anchor
// instead. An unchanged value returns early and so keeps the running simulation.
void ButtonHead::SetSimulatable(bool value)
{
    if (value == simulatable)
        return;
    simulatable = value;
    SetGlued(!value);
    if (Controller* controller = Library::GetInstance()->GetClothController())
        controller->ClearSimulation();
}

// --- Glue and pairing. ---

void ButtonHead::SetGlued(bool value)
{
    glued = false;
    glueAnchor.Reset();
    if (value) {
        // For a fastened button this is the buttonhole's bind point, so the glue holds it to the
        // buttonhole's pattern, not to its own.
        const ParametricPoint anchor = GetAnchorPoint();
        if (anchor.IsValid() && anchor.GetPattern() != nullptr) {
            // Each weight a little below a third, so the glue point lies
            // inside the triangle.
            glueAnchor = ParametricPoint(anchor.GetPattern(), anchor.GetTriangleIndex(),
                                         vec3(0.33333299f, 0.33333299f, 0.33333299f));
            glued = true;
        }
    }
    // Runs for both values, because the tack from the button to area 0 exists only while the
    // button is not glued.
    RefreshPairing();
}

bool ButtonHead::IsGlued() const
{
    return glued;
}

// Brings glue back in line with the simulatable flag, for instance when SetGlued found no valid
// anchor earlier. Nothing happens for previews or without a cloth controller.
void ButtonHead::SyncGlue()
{
    if (Library::GetInstance()->GetClothController() == nullptr || IsPreview())
        return;
    if (simulatable && glued)
        SetGlued(false);
    else if (!simulatable && !glued)
        SetGlued(true);
}

void ButtonHead::Replace(bool keepLoadedTransform)
{
    if (keepLoadedTransform) {
        ApplyTransform(GetTransformMatrix(), true);
    } else {
        ParametricPoint empty;
        ApplyStyleMesh(empty);
    }
}

// The button stores no link to its buttonhole; each call searches the editor's arbiters and takes
// the first that has this head. A closed button can therefore still have no hole, and callers must
// treat closed and paired as separate states.
ButtonHole* ButtonHead::GetPairedHole() const
{
    if (!IsClosed())
        return nullptr;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return nullptr;
    for (ButtonArbiter* arbiter : editor->GetKindItems<ButtonArbiter>()) {
        if (arbiter != nullptr && arbiter->HasHead(this))
            return arbiter->GetHole();
    }
    return nullptr;
}

// A closed button without a hole falls back to its own area 0, whereas GetAnchorLine gives null in
// that case.
ParametricPoint ButtonHead::GetAnchorPoint() const
{
    if (const ButtonHole* hole = GetPairedHole())
        return hole->GetBindPoint();
    if (!GetSewingAreas().empty())
        return GetSewingAreas().front().center;
    return ParametricPoint();
}

IPatternPiece* ButtonHead::GetAnchorLine() const
{
    if (IsClosed()) {
        if (Library::GetInstance()->GetPatternEditor() == nullptr)
            return nullptr;
        const ButtonHole* hole = GetPairedHole();
        return hole != nullptr ? hole->GetFirstAnchorLine() : nullptr;
    }
    return GetFirstAnchorLine();
}

// False for an open button and for a closed one without a hole; true only when a hole is found
// that lacks its anchor or one of its two bind points.
bool ButtonHead::IsPairedHoleUnplaced() const
{
    if (!IsClosed())
        return false;
    const ButtonHole* hole = GetPairedHole();
    return hole != nullptr &&
           (!hole->IsAnchoredOnLine() || !hole->GetBindPoint().IsValid() || !hole->GetLayerBindPoint().IsValid());
}

void ButtonHead::RefreshPairing()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    // A fastened button's tacks are its arbiter's, which fastens anew.
    if (IsClosed() && GetPairedHole() != nullptr) {
        // Every arbiter with this head fastens anew, not just the first one, which is the one
        // GetPairedHole reports.
        for (ButtonArbiter* arbiter : editor->GetKindItems<ButtonArbiter>()) {
            if (arbiter != nullptr && arbiter->HasHead(this))
                arbiter->Fasten();
        }
        return;
    }
    RebuildTacks();
}

void ButtonHead::RebuildTacks()
{
    if (GetSewingAreas().empty() || !IsAnchoredOnLine())
        return;
    DeleteTacks();
    // This tack of length 0 holds the button to its main anchor. A closed button is held by its
    // arbiter and a glued one by its glue, so neither gets it. An open, unglued button with three
    // valid areas has three tacks, this one and two of the chain; glued, it has two.
    if (!IsClosed() && !IsGlued() && modelPoints[0].IsValid())
        AppendTack(modelPoints[0], GetSewingAreas().front().center, 0.0f);
    AppendAreaChainTacks();
}

// The validity and display tests apply only while there is a cloth controller. A closed button
// without a hole counts as ready; one with a hole waits until the hole is placed.
bool ButtonHead::IsReadyForSimulation() const
{
    Library* library = Library::GetInstance();
    if (!library->GetClothDisplayState().ShowButton || !IsAnchoredOnLine())
        return false;
    if (library->GetClothController() != nullptr) {
        if (!GetSewingAreas().front().center.IsValid() || !GetDisplayFlag())
            return false;
        const auto* pattern = dynamic_cast<const Pattern*>(GetSewingAreas().front().center.GetPattern());
        if (pattern != nullptr && !pattern->GetDisplayFlag())
            return false;
    }
    if (!IsClosed())
        return true;
    const ButtonHole* hole = GetPairedHole();
    return hole == nullptr || hole->IsPlaced();
}

// The result is zeroed first, so on false it reads as the origin and not as a position.
bool ButtonHead::GetTopPosition(vec3& out) const
{
    out = vec3(0.0f, 0.0f, 0.0f);
    if (GetHeadStyle() == nullptr || !IsAnchoredOnLine() || IsPairedHoleUnplaced())
        return false;
    if (IsClosed()) {
        const ButtonHole* hole = GetPairedHole();
        if (hole != nullptr && !hole->GetBindPoint().IsValid())
            return false;
    }
    out = ModelPointPosition(1);
    return true;
}

// --- Element and shape overrides. ---

void ButtonHead::SetVisible(bool visible)
{
    // The render shape follows at once; the button keeps the flag too, as
    // the cloth takes it when it builds the shape anew.
    Pattern::SetVisible(visible);
    if (MatShape* mesh = GetRenderMesh())
        mesh->SetVisible(visible);
}

Material* ButtonHead::GetMaterial(const unsigned int& face)
{
    ButtonHeadStyle* style = GetHeadStyle();
    return style != nullptr ? style->GetMaterial(face) : nullptr;
}

// Selection lives in the areas alone, so one selected area is enough to select the button.
bool ButtonHead::IsSelected() const
{
    return IsAnySewingAreaSelected();
}

void ButtonHead::Select()
{
    kqAssert(!GetSewingAreas().empty(), kSource, __LINE__);
    if (!GetSewingAreas().empty())
        SelectSewingArea(0);
}

// True means only that the button has an area; under other tools it is returned although nothing
// was selected.
bool ButtonHead::SelectUnlessLinkedSelected()
{
    kqAssert(!GetSewingAreas().empty(), kSource, __LINE__);
    if (GetSewingAreas().empty())
        return false;
    Library* library = Library::GetInstance();
    if (library->IsButtonTool() || library->GetCurrent3DTool() == 0)
        SelectSewingArea(0);
    return true;
}

void ButtonHead::Deselect()
{
    Pattern::Deselect();
    // IsSelected reads the areas, so the base call alone would leave the button selected.
    ClearSewingAreaSelection();
}

// The anchor on the cloth, not the middle of the button's mesh.
vec3 ButtonHead::GetCenter() const
{
    if (GetSewingAreas().empty())
        return Pattern::GetCenter();
    return GetSewingAreas().front().center.GetPosition3D();
}

vec3 ButtonHead::GetNormal() const
{
    if (GetSewingAreas().empty())
        return Pattern::GetNormal();
    return Vec3Normalized(GetSewingAreas().front().center.GetNormal3D());
}

bool ButtonHead::IsWhollySelected(bool withChildren) const
{
    if (IsSelected())
        return true;
    if (GetSewingAreas().empty())
        return false;
    const auto* pattern = dynamic_cast<const Pattern*>(GetSewingAreas().front().center.GetPattern());
    // A button counts as selected along with the pattern it is sewn to, unless that pattern is
    // itself a button head.
    return pattern != nullptr && !pattern->IsButtonHeadPattern() && pattern->IsWhollySelected(withChildren);
}

// The style's fabric; without a style the shape's own, so that a shape
// that has a fabric always gives one.
std::shared_ptr<Fabric> ButtonHead::GetFabric()
{
    ButtonHeadStyle* style = GetHeadStyle();
    std::shared_ptr<Fabric> fabric = style != nullptr ? style->GetFabric() : std::shared_ptr<Fabric>();
    // Without a style's fabric the button keeps the one it was made with, so
    // that a button with a fabric always answers one.
    if (!fabric && HasFabric())
        return Pattern::GetFabric();
    return fabric;
}

std::shared_ptr<Fabric> ButtonHead::GetFabricConst() const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    std::shared_ptr<Fabric> fabric = style != nullptr ? style->GetFabricConst() : std::shared_ptr<Fabric>();
    if (!fabric && HasFabric())
        return Pattern::GetFabricConst();
    return fabric;
}

void ButtonHead::CollectMaterials(std::vector<Material*>& materials)
{
    if (ButtonHeadStyle* style = GetHeadStyle())
        style->CollectMaterials(materials);
}

// Horizontally the targets run up from the minimum x: with 10, spacing 5, index 2 and an anchor at
// 12 the offset is 20 - 12 = 8. Vertically they run down from the maximum y: with 100 and an
// anchor at 70 it is 90 - 70 = 20. Any other axis gives zero. The offset is only stored as
// pending; the button does not move here.
vec2 ButtonHead::ComputeDistributeOffset(const vec2& referenceMin, const vec2& referenceMax, float spacing,
                                         uint64_t index, int axis)
{
    const vec2 p = GetAnchorPosition2D();
    const float step = static_cast<float>(index) * spacing;
    vec2 offset(0.0f, 0.0f);
    if (axis == 0)
        offset = vec2(step + referenceMin.x - p.x, 0.0f);
    else if (axis == 1)
        offset = vec2(0.0f, referenceMax.y - step - p.y);
    SetPendingOffset(offset);
    return offset;
}

// The two directions subtract in opposite order: an anchor at (4, 9) against a reference of (10,
// 2) adds 6 horizontally and 7 vertically. An anchor beyond the reference lowers the total.
void ButtonHead::AccumulateDistributeExtent(float& total, const vec2& reference, bool vertical) const
{
    const vec2 p = GetAnchorPosition2D();
    total += vertical ? p.y - reference.y : reference.x - p.x;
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
    const SelectedElement::Bits& instances = record.GetAnchorBits();
    std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    // Areas are matched by index. A record of two bits on three areas deselects the third, and
    // surplus bits are ignored.
    for (size_t i = 0; i < areas.size(); ++i)
        areas[i].selected = i < instances.size() && instances[i];
}

// Gives the bounds zero size at the anchor's 2D position; without an anchor pattern they stay as
// they are.
void ButtonHead::CollapseBoundsToAnchor()
{
    if (GetSewingAreas().empty() || GetFirstAnchorLine() == nullptr)
        return;
    const vec2 position = MakeAnchorPoint(GetSewingAreas().front()).GetPosition2D();
    GetBoundsRef().SetCorners(position, position);
}

// --- Carrier. ---

void ButtonHead::SetCarrier(Transformer3D* carrier)
{
    // Kept as an ID, with 0 for none, so that no pointer to a deleted carrier is left behind.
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
    // The carrier's matrix replaces the button's placement and is not combined with it.
    if (const Transformer3D* carrier = GetCarrier())
        ApplyTransform(carrier->GetWorldMatrix(), true);
}

// --- The placement entry. ---

void ButtonHead::SetPlacementHook(PlacementHook hook)
{
    placementHook = hook;
}

// True says only that the hook ran; the hook may still leave the placement as it was.
bool ButtonHead::ComputePlacement(mat4& placement, int atPoint, ParametricPoint& point)
{
    if (placementHook == nullptr)
        return false;
    placementHook(*this, placement, atPoint, point);
    return true;
}

void PlaceButtonHead(ButtonHead& button, mat4& placement, int atPoint, ParametricPoint& point)
{
    if (button.GetHeadStyle() == nullptr)
        return;
    // Following the cloth: a glued button stands on its anchor, a free one
    // keeps the place its simulated mesh shows.
    const bool onPoint = atPoint != 0 || button.IsGlued() || point.GetPattern() != nullptr;
    // Standing on the anchor needs an anchored button, and without one the placement stays
    // untouched. A free button passes even when it is not anchored.
    if (onPoint && !button.IsAnchoredOnLine())
        return;
    button.ComputePlacement(placement, onPoint, point);
}

void InstallButtonPlacement()
{
    ButtonHead::SetPlacementHook(&PlaceButtonHead);
}

} // namespace Quilvane
