/*
 * Carries what buttons and buttonholes share: an ordered list of sewing areas, a counted reference
 * to a style, the closed flag, the angle and the tacks between the areas. The first area is the
 * anchor; placement, 2D position, most selection tests and the attached side of the 3D frame are
 * taken from it. Load and LoadLegacy fill the areas together with a parallel list of pending
 * flags, and ResolveAfterLoad must follow once the garment's patterns exist, since only then do
 * the centers get their patterns. The free functions build rotations from the frames and read or
 * write a single anchor.
 */
#include "Source/Cloth/Trim/ButtonBase.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ValueMapLists.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Pi, used both as 180 degrees in radians and, doubled, as a full turn.
constexpr float kHalfTurn = 3.14159265358979f;

// A unit vector; one shorter than 1e-5 becomes (1, 0, 0).
vec3 Unit3(vec3 v)
{
    if (Vec3Length(v) < 1e-5f)
        return vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(v);
    return v;
}

// The 2D counterpart of Unit3: a degenerate edge becomes (1, 0), so the angle taken from it later
// stays finite.
vec2 Unit2(vec2 v)
{
    if (Vec2Length(v) < 1e-5f)
        return vec2(1.0f, 0.0f);
    Vec2Normalize(v);
    return v;
}

// v turned about the unit axis k by the angle (radians), Rodrigues' form.
vec3 RotateAboutAxis(const vec3& v, const vec3& k, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return v * c + Vec3Cross(k, v) * s + k * (Vec3Dot(k, v) * (1.0f - c));
}

// The 3×3 rotation (column-major) about the unit axis by the angle.
mat3 AxisAngleMatrix(const vec3& k, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0f - c;
    // Elements 0 to 2 are the first column, the image of the X axis. A quarter turn about Y gives
    // (0, 0, -1) there, so positive angles turn right-handed, as in RotateAboutAxis.
    mat3 m{};
    m[0] = t * k.x * k.x + c;
    m[1] = t * k.x * k.y + s * k.z;
    m[2] = t * k.x * k.z - s * k.y;
    m[3] = t * k.x * k.y - s * k.z;
    m[4] = t * k.y * k.y + c;
    m[5] = t * k.y * k.z + s * k.x;
    m[6] = t * k.x * k.z + s * k.y;
    m[7] = t * k.y * k.z - s * k.x;
    m[8] = t * k.z * k.z + c;
    return m;
}

// Multiplies the column vector by the column-major matrix, so m[0], m[3] and m[6] form the first
// row.
vec3 Apply(const mat3& m, const vec3& v)
{
    return vec3(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                m[2] * v.x + m[5] * v.y + m[8] * v.z);
}

// Rounding can push the dot product of two unit vectors slightly past 1, and std::acos would then
// return NaN.
float ClampUnit(float v)
{
    return std::max(-1.0f, std::min(1.0f, v));
}

// The triangle's corners on the pattern's 3D mesh.
bool TriangleCorners3D(const IPatternPiece& pattern, int triangle, vec3 (&corners)[3])
{
    int vertices[3];
    if (!pattern.GetTriangleVertices(triangle, vertices))
        return false;
    for (int k = 0; k < 3; ++k) {
        // The triangle's indices are checked against the vertex count of the 3D mesh itself. On
        // false, some corners may already be written, so callers must not use them.
        if (vertices[k] < 0 || vertices[k] >= pattern.GetMesh3DVertexCount())
            return false;
        corners[k] = pattern.GetMesh3DPosition(vertices[k]);
    }
    return true;
}

// Same steps as TriangleCorners3D but against the 2D mesh, whose vertex count is checked
// separately. The same triangle index serves both meshes, which lets a 2D angle be carried over to
// 3D.
bool TriangleCorners2D(const IPatternPiece& pattern, int triangle, vec2 (&corners)[3])
{
    int vertices[3];
    if (!pattern.GetTriangleVertices(triangle, vertices))
        return false;
    for (int k = 0; k < 3; ++k) {
        if (vertices[k] < 0 || vertices[k] >= pattern.GetMesh2DVertexCount())
            return false;
        corners[k] = pattern.GetMesh2DPosition(vertices[k]);
    }
    return true;
}

// Compares the shape's identity, not its geometry. A null shape matches nothing, not even a point
// that has no pattern.
bool LiesOn(const ParametricPoint& point, const Shape2D* shape)
{
    const IPatternPiece* pattern = point.GetPattern();
    return shape != nullptr && pattern != nullptr && pattern->GetPatternShape() == shape;
}

} // namespace

ButtonBase::ButtonBase(bool head) : isHead(head) {}

// Gives the style's reference back; without this the style would keep counting an item that is
// gone.
ButtonBase::~ButtonBase()
{
    AssignStyle(nullptr);
}

// Brings whole degrees into 0 to 359 and returns the stored value. 725 becomes 5, and -361 becomes
// -361 + 360 + 360 * (360 / 360) = 359. The -1 in the negative branch makes -360 come out as 0 and
// not 360.
float ButtonBase::SetAngle(int degrees)
{
    int a = degrees;
    if (a >= 360)
        a %= 360;
    else if (a < 0)
        a = a + 360 + 360 * ((-1 - a) / 360);
    angle = static_cast<float>(a);
    return angle;
}

// The largest float stands for "no hit", so any real distance found elsewhere compares as nearer.
float ButtonBase::GetPickDistance2D(const vec2& /*point*/, int /*areaIndex*/) const
{
    return 3.4028235e38f;
}

// Each center looks for its triangle again, which is needed once a pattern's mesh has changed,
// because a point refers to a triangle by index.
void ButtonBase::RelocateSewingAreas()
{
    for (ButtonSewingArea& area : sewingAreas)
        area.center.Relocate();
}

void ButtonBase::ResolveAfterLoad(unsigned int /*version*/)
{
    Library* library = Library::GetInstance();
    ClothItems* editor = library->GetPatternEditor() != nullptr ? library->GetPatternEditorItems() : nullptr;
    if (editor == nullptr) {
        // Only a garment read through the editor resolves; an anchor left
        // unresolved keeps the item unplaced.
        qCWarning(lcModel, "Button: the sewing areas cannot be resolved without a pattern editor");
        return;
    }
    ResolveSewingAreaPatterns(editor->GetPatterns());
}

// Walks the areas and the pending flags by the same index, so the area list must not be reordered
// between loading and this call. The flags are dropped at the end: a second call resolves nothing
// and answers true.
bool ButtonBase::ResolveSewingAreaPatterns(const PatternList& patterns)
{
    bool all = true;
    for (size_t i = 0; i < sewingAreas.size() && i < pendingAreas.size(); ++i) {
        if (!pendingAreas[i])
            continue;
        // A position outside the list leaves the area without a pattern,
        // so the item reads as unplaced rather than sewn to a wrong piece.
        if (!sewingAreas[i].center.ResolveDeferredPattern(patterns))
            all = false;
    }
    pendingAreas.clear();
    return all;
}

// An index outside the list is ignored, here and in DeselectSewingArea.
void ButtonBase::SelectSewingArea(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < sewingAreas.size())
        sewingAreas[static_cast<size_t>(index)].selected = true;
}

void ButtonBase::DeselectSewingArea(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < sewingAreas.size())
        sewingAreas[static_cast<size_t>(index)].selected = false;
}

// Looks the style up by ID at each call, so a style deleted in the meantime, or an ID that now
// names another kind of element, reads as null.
ButtonStyleBase* ButtonBase::GetStyle() const
{
    if (styleID == 0)
        return nullptr;
    return dynamic_cast<ButtonStyleBase*>(UIDElement::GetInstance()->Find(styleID));
}

// Moves this item's reference from the old style to the new one. Giving the item the style it
// already has changes no count.
void ButtonBase::AssignStyle(ButtonStyleBase* style)
{
    ButtonStyleBase* old = GetStyle();
    if (old == style)
        return;
    // The count is tested first so that it cannot drop below zero.
    if (old != nullptr && old->GetReferCount() > 0)
        old->DecreaseReferCount();
    if (style != nullptr)
        style->IncreaseReferCount();
    styleID = style != nullptr ? style->GetID() : 0u;
}

// An item counts as placed when its style still exists and its first area lies validly on a
// pattern. The state of later areas has no influence.
bool ButtonBase::IsAnchoredOnLine() const
{
    return GetStyle() != nullptr && !sewingAreas.empty() && sewingAreas.front().center.GetPattern() != nullptr &&
           sewingAreas.front().center.IsValid();
}

IPatternPiece* ButtonBase::GetFirstAnchorLine() const
{
    return sewingAreas.empty() ? nullptr : sewingAreas.front().center.GetPattern();
}

IPatternPiece* ButtonBase::GetSewingAreaPattern(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= sewingAreas.size())
        return nullptr;
    return sewingAreas[static_cast<size_t>(index)].center.GetPattern();
}

// Searches from the back and skips areas without a pattern, so the answer can belong to an earlier
// area than the last one.
IPatternPiece* ButtonBase::GetLastAnchorPattern() const
{
    for (auto it = sewingAreas.rbegin(); it != sewingAreas.rend(); ++it) {
        if (it->center.GetPattern() != nullptr)
            return it->center.GetPattern();
    }
    return nullptr;
}

// The result is an index from the front whichever way the search runs. With areas on A, B, A,
// pattern A gives 0 from the front and 2 from the back. A null pattern finds an area that has
// none.
int ButtonBase::FindSewingArea(const IPatternPiece* pattern, bool fromFront) const
{
    const int count = static_cast<int>(sewingAreas.size());
    for (int k = 0; k < count; ++k) {
        const int i = fromFront ? k : count - 1 - k;
        if (sewingAreas[static_cast<size_t>(i)].center.GetPattern() == pattern)
            return i;
    }
    return -1;
}

// An unplaced item answers (0, 0), which is also a possible real position, so callers that must
// tell them apart ask IsAnchoredOnLine first.
vec2 ButtonBase::GetAnchorPosition2D() const
{
    return IsAnchoredOnLine() ? sewingAreas.front().center.GetPosition2D() : vec2(0.0f, 0.0f);
}

bool ButtonBase::IsAnySewingAreaSelected() const
{
    return std::any_of(sewingAreas.begin(), sewingAreas.end(),
                       [](const ButtonSewingArea& area) { return area.selected; });
}

void ButtonBase::ClearSewingAreaSelection()
{
    for (ButtonSewingArea& area : sewingAreas)
        area.selected = false;
}

bool ButtonBase::HasSewingAreaOn(const Shape2D* shape) const
{
    return std::any_of(sewingAreas.begin(), sewingAreas.end(),
                       [shape](const ButtonSewingArea& area) { return LiesOn(area.center, shape); });
}

bool ButtonBase::IsAnySewingAreaInside(const Shape2D* shape) const
{
    if (shape == nullptr)
        return false;
    // The centers are world positions while IsPointInside takes the shape's own coordinates, so
    // each center is mapped back through the inverse world matrix.
    const mat3 inverse = shape->GetInverseWorldMatrix();
    for (const ButtonSewingArea& area : sewingAreas) {
        if (area.center.GetPattern() == nullptr)
            continue;
        const vec2 local = LineDetail::Map2D(inverse, area.center.GetPosition2D());
        if (shape->IsPointInside(local))
            return true;
    }
    return false;
}

// A cast across the class hierarchy: it succeeds when the complete object is also an Element, and
// gives null otherwise.
const Element* ButtonBase::GetOwnerElement() const
{
    return dynamic_cast<const Element*>(this);
}

// Kinds 2 and 8 are the same test on the first area. Kinds 7 and 9 differ when that area is
// selected: 7 accepts it, while 9 wants the item selected without it. Kinds 5 and 6 split heads
// into glued and free, so a buttonhole matches neither.
bool ButtonBase::MatchesState(int kind) const
{
    const Element* owner = GetOwnerElement();
    const bool ownerSelected = owner != nullptr && owner->IsSelected();
    const bool firstSelected = !sewingAreas.empty() && sewingAreas.front().selected;
    switch (kind) {
    case 0: return true;
    case 1: return ownerSelected;
    case 2:
    case 8: return firstSelected;
    case 3: {
        const IPatternPiece* pattern = GetFirstAnchorLine();
        const Shape2D* shape = pattern != nullptr ? pattern->GetPatternShape() : nullptr;
        return shape != nullptr && shape->IsSelected();
    }
    case 4: {
        IPatternPiece* pattern = GetFirstAnchorLine();
        // Narrower than kind 2: the shape under the first area must be a Pattern, not some other
        // Shape2D.
        return firstSelected && pattern != nullptr && dynamic_cast<Pattern*>(pattern->GetPatternShape()) != nullptr;
    }
    case 5: return isHead && owner != nullptr && owner->IsGlued();
    case 6: return isHead && owner != nullptr && !owner->IsGlued();
    case 7: return firstSelected || ownerSelected;
    case 9: return ownerSelected && !firstSelected;
    default: return false;
    }
}

// Adds one record with a bit per area in list order, the order ApplySelection reads them back in.
// An item that is not selected adds nothing, even if some of its areas are.
void ButtonBase::CollectSelection(std::vector<SelectedElement>& out) const
{
    const Element* owner = GetOwnerElement();
    if (owner == nullptr || !owner->IsSelected())
        return;
    SelectedElement::Bits bits;
    for (const ButtonSewingArea& area : sewingAreas)
        bits.push_back(area.selected);
    out.emplace_back(owner, std::move(bits));
}

void ButtonBase::ApplySelection(const SelectedElement& record)
{
    const SelectedElement::Bits& bits = record.GetAnchorBits();
    // Areas beyond the recorded bits are deselected: bits {1, 0} applied to three areas select
    // just the first.
    for (size_t i = 0; i < sewingAreas.size(); ++i)
        sewingAreas[i].selected = i < bits.size() && bits[i];
}

// Turns the stack of layers over: the order is reversed and each area changes to the other side.
// The former last area becomes the anchor.
void ButtonBase::ReverseSewingAreas()
{
    std::reverse(sewingAreas.begin(), sewingAreas.end());
    for (ButtonSewingArea& area : sewingAreas)
        area.attachedSide = area.attachedSide == 0 ? 1 : 0;
}

// Copies which of the four directions are shown, not the measured distances. Areas are matched by
// position, so lists of different length are left alone, and an area whose counterpart has no
// valid center keeps its flags.
void ButtonBase::CopyMeasureFlags(const ButtonBase& other)
{
    if (sewingAreas.empty() || sewingAreas.size() != other.sewingAreas.size())
        return;
    for (size_t i = 0; i < sewingAreas.size(); ++i) {
        if (!other.sewingAreas[i].center.IsValid())
            continue;
        for (int code = 0; code < 4; ++code)
            sewingAreas[i].measure.SetDirectionShown(code, other.sewingAreas[i].measure.IsDirectionShown(code));
    }
}

// Shrinking cuts areas off the back. Growing needs an anchor to search from and replaces the whole
// list with the layers found there, which may be fewer than asked for and still answers true. An
// unchanged or negative count answers false.
bool ButtonBase::SetSewingAreaCount(int count)
{
    if (count < 0 || static_cast<size_t>(count) == sewingAreas.size())
        return false;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return false;
    const size_t n = static_cast<size_t>(count);
    if (n < sewingAreas.size()) {
        sewingAreas.resize(n);
        return true;
    }
    if (sewingAreas.empty())
        return false;
    std::vector<ParametricPoint> centers;
    std::vector<int> sides;
    editor->FindButtonLayers(sewingAreas.front().center, static_cast<unsigned int>(n), sewingAreas.front().attachedSide,
                             centers, sides);
    // No cloth under the anchor (or no simulated garment) finds no layer:
    // the item keeps the areas it has.
    if (centers.empty() || centers.size() != sides.size())
        return false;
    std::vector<ButtonSewingArea> rebuilt(centers.size());
    for (size_t i = 0; i < centers.size(); ++i) {
        // Measures are carried over by position. Growing from one area to three keeps the measure
        // of area 0 and gives the other two default ones.
        if (i < sewingAreas.size())
            rebuilt[i].measure = sewingAreas[i].measure;
        rebuilt[i].center = centers[i];
        rebuilt[i].attachedSide = sides[i];
        rebuilt[i].selected = true;
    }
    sewingAreas = std::move(rebuilt);
    return true;
}

// For each old pattern, puts a copy of its areas on the paired new pattern, at the same local
// position and side. With areas on A and C and the pair A to B, the list becomes B, A, C when
// before is set and A, B, C otherwise. Patterns beyond the shorter list are ignored. The copies
// start with default measures.
void ButtonBase::RemapSewingAreas(const std::vector<IPatternPiece*>& oldPatterns,
                                  const std::vector<IPatternPiece*>& newPatterns, bool before)
{
    const size_t pairs = std::min(oldPatterns.size(), newPatterns.size());
    for (size_t i = 0; i < pairs; ++i) {
        if (oldPatterns[i] == nullptr)
            continue;
        for (size_t k = 0; k < sewingAreas.size(); ++k) {
            if (sewingAreas[k].center.GetPattern() != oldPatterns[i])
                continue;
            ButtonSewingArea added;
            added.center.SetPattern(newPatterns[i]);
            added.center.SetLocalPosition(sewingAreas[k].center.GetLocalPosition());
            added.attachedSide = sewingAreas[k].attachedSide;
            const size_t at = before ? k : k + 1;
            sewingAreas.insert(sewingAreas.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
            // Step over the area just placed and the one it stands beside.
            ++k;
        }
    }
}

// An area without a pattern or a valid center keeps the measure it had.
void ButtonBase::UpdateMeasures()
{
    for (ButtonSewingArea& area : sewingAreas) {
        IPatternPiece* pattern = area.center.GetPattern();
        if (pattern && area.center.IsValid())
            area.measure.BuildForPoint(pattern->GetPatternShape(), area.center.GetPosition2D(), false);
    }
}

void ButtonBase::DeleteTacks()
{
    tacks.clear();
}

void ButtonBase::AppendTack(const ParametricPoint& first, const ParametricPoint& second, float length)
{
    tacks.push_back(std::make_unique<Tack>(first, second, length));
}

// Ties the areas into a chain with tacks of length 0, starting at the first. An invalid later area
// is bridged: with areas 0 to 3 and area 2 invalid, the tacks are 0-1 and 1-3.
void ButtonBase::AppendAreaChainTacks()
{
    if (sewingAreas.empty())
        return;
    size_t from = 0;
    for (size_t i = 1; i < sewingAreas.size(); ++i) {
        if (!sewingAreas[i].center.IsValid())
            continue;
        AppendTack(sewingAreas[from].center, sewingAreas[i].center, 0.0f);
        from = i;
    }
}

// Finds the 3D axes of the item at the point by measuring, in 2D, the angle from a triangle edge
// to the wanted direction and turning the same edge by that angle on the 3D triangle. Without a
// valid point the outputs are left untouched; without usable triangle corners they become the X
// and Y axes.
void ButtonBase::ComputeFrameAtPoint(vec3& direction, vec3& normal, const ParametricPoint& point) const
{
    IPatternPiece* pattern = point.GetPattern();
    if (pattern == nullptr || !point.IsValid())
        return;
    direction = vec3(1.0f, 0.0f, 0.0f);
    normal = vec3(0.0f, 1.0f, 0.0f);
    vec3 c3[3];
    vec2 c2[3];
    const int triangle = point.GetTriangleIndex();
    if (!TriangleCorners3D(*pattern, triangle, c3) || !TriangleCorners2D(*pattern, triangle, c2))
        return;
    normal = Unit3(Vec3Cross(c3[1] - c3[0], c3[2] - c3[0]));

    const Shape2D* shape = pattern->GetPatternShape();
    const mat3 toPattern = shape != nullptr ? shape->GetInverseWorldMatrix() : Mat3Identity();
    // The edge and the reference direction must be in the same coordinates before an angle between
    // them means anything, so the 2D mesh corners are mapped into the pattern's own space.
    const vec2 edge = Unit2(LineDetail::Map2D(toPattern, c2[1]) - LineDetail::Map2D(toPattern, c2[0]));
    const mat3 own = shape != nullptr ? shape->GetLocalMatrix() : Mat3Identity();
    // The sign of the 2D determinant: negative means that the shape's local matrix mirrors it.
    const bool unmirrored = own[0] * own[4] - own[3] * own[1] >= 0.0f;

    vec2 reference = unmirrored ? vec2(1.0f, 0.0f) : vec2(-1.0f, 0.0f);
    if (!isHead) {
        const auto* hole = dynamic_cast<const ButtonHole*>(this);
        const std::vector<vec2> outline = hole != nullptr ? hole->GetOutlineWorldPoints() : std::vector<vec2>();
        // A buttonhole with a four-point outline is aligned with the side from its first to its
        // second point. With another number of points it keeps the default reference.
        if (outline.size() == 4) {
            reference = Unit2(LineDetail::Map2D(toPattern, outline[1]) - LineDetail::Map2D(toPattern, outline[0]));
        }
    }
    // The angle arrives in degrees and RotateAboutAxis takes radians. A head's own angle is added
    // here; a buttonhole's is not.
    float theta = ClothController::Vec2AngleFromTo(edge, reference) * kHalfTurn / 180.0f;
    if (isHead)
        theta += static_cast<float>(GetAngle()) * kHalfTurn / 180.0f;
    // A mirrored shape turns the other way, so 30 degrees becomes 330.
    if (!unmirrored)
        theta = 2.0f * kHalfTurn - theta;
    // The first corner pair is the same edge as in 2D; both sides must use corners 0 and 1 for the
    // angle to carry over.
    direction = RotateAboutAxis(Unit3(c3[1] - c3[0]), normal, theta);
    // On side 1 both axes are negated, which keeps them perpendicular. The side is taken from the
    // first area, even when the point belongs to another one.
    if (!sewingAreas.empty() && sewingAreas.front().attachedSide == 1) {
        direction = -direction;
        normal = -normal;
    }
}

// Describes the tilt that takes the Y axis onto the surface normal as an axis and an angle in
// degrees. The outputs stay unchanged when the item is not placed or the triangle cannot be read.
void ButtonBase::ComputeTiltAtPoint(const ButtonStyleBase* /*style*/, const ParametricPoint& point, int side,
                                    vec3& normal, vec3& axis, float& degrees) const
{
    if (!IsAnchoredOnLine())
        return;
    IPatternPiece* pattern = point.GetPattern();
    vec3 c[3];
    if (pattern == nullptr || !TriangleCorners3D(*pattern, point.GetTriangleIndex(), c))
        return;
    normal = Unit3(Vec3Cross(c[1] - c[0], c[2] - c[0]));
    if (side == 1)
        normal = -normal;
    // This is the cross product of Y and the normal. A normal of (0, 0, 1) gives the axis (1, 0,
    // 0) and 90 degrees. For a vertical normal the product vanishes and Unit3 supplies the X axis,
    // which suits both 0 and 180 degrees.
    axis = Unit3(vec3(normal.z, 0.0f, -normal.x));
    degrees = std::acos(ClampUnit(normal.y)) * 180.0f / 3.141592f;
}

// Builds the rotation that takes the X axis to x and the Y axis to y, in two turns. Both inputs
// must be unit vectors and perpendicular, or the second turn would move Y off y again.
mat3 RotationFromFrame(const vec3& x, const vec3& y)
{
    vec3 axis1 = Vec3Cross(vec3(0.0f, 1.0f, 0.0f), y);
    // When y is parallel to Y there is no cross product to use. The X axis then serves for y = -Y,
    // where the angle is a half turn, and has no effect when the angle is 0.
    axis1 = Vec3Length(axis1) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Unit3(axis1);
    const mat3 r1 = AxisAngleMatrix(axis1, std::acos(ClampUnit(y.y)));
    const vec3 turnedX = Apply(r1, vec3(1.0f, 0.0f, 0.0f));
    vec3 axis2 = Vec3Cross(turnedX, x);
    // With x opposite to the turned X axis the cross product vanishes too, and a half turn about y
    // brings them together without disturbing y.
    axis2 = Vec3Length(axis2) < 1e-5f ? y : Unit3(axis2);
    const mat3 r2 = AxisAngleMatrix(axis2, std::acos(ClampUnit(Vec3Dot(x, turnedX))));
    // The right-hand matrix acts first, so r1 sets Y before r2 turns X about it.
    return Mat3Multiply(r2, r1);
}

void ButtonBase::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsName", name);
    KqVariantMapInsert(map, "bClosed", KqVariantFromBool(closed));
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(angle));
    KqVariantArray list;
    for (const ButtonSewingArea& area : sewingAreas) {
        KqVariantMap item;
        // A center on no pattern has no place to name; the area reads back
        // without one, as it was.
        if (area.center.GetPattern() != nullptr) {
            KqVariantMap center;
            area.center.Save(center);
            KqVariantMapInsert(item, "mapCenter", KqVariantFromMap(center));
        }
        // Written outside the pattern test, so an area without a pattern still keeps its side and
        // its measure.
        KqVariantMapInsert(item, "enAttachedSide", KqVariantFromInt(area.attachedSide));
        KqVariantMap measure;
        area.measure.Save(measure);
        KqVariantMapInsert(item, "measure2D", KqVariantFromMap(measure));
        list.push_back(KqVariantFromMap(item));
    }
    // Written also when empty, so a reader tells "no areas" from "not saved".
    KqVariantMapInsert(map, "listButtonSewingArea", KqVariantFromList(list));
}

namespace {
// An enumeration without named values but with a fixed underlying type can hold any int32_t, so an
// unexpected stored number is read first and sorted out afterwards.
enum class AttachedSide : int32_t {};
} // namespace

// Missing keys leave the name, the closed flag and the angle as they were, but the areas are
// replaced in any case, so a map without the list leaves none. Centers still need
// ResolveSewingAreaPatterns afterwards.
void ButtonBase::Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int patternOffset)
{
    GetValueMapString(map, "qsName", name);
    KqVariantMapGetBool(map, "bClosed", closed);
    float read = angle;
    if (KqVariantMapGetFiniteFloat(map, "fAngle", read, "Button"))
        angle = read;
    sewingAreas.clear();
    pendingAreas.clear();
    // Entries that are not maps are skipped by the list reader.
    for (const KqVariantMap& item : ReadMapList(map, "listButtonSewingArea")) {
        ButtonSewingArea area;
        bool pending = false;
        KqVariantMap center;
        if (KqVariantMapGetMap(item, "mapCenter", center)) {
            // Only a center that names a pattern position is marked for resolving; marking one
            // without it would make the later pass look for a pattern that was never recorded.
            pending = KqVariantMapContains(center, "uiPatternSelfIndex");
            area.center.Load(center, version, patterns, patternOffset, true, true);
        }
        AttachedSide side{};
        if (KqVariantMapGetEnum(item, "enAttachedSide", side))
            area.attachedSide = static_cast<int32_t>(side) == 1 ? 1 : 0;
        KqVariantMap measure;
        if (KqVariantMapGetMap(item, "measure2D", measure))
            area.measure.Load(measure);
        // The two lists grow together, one flag per area, which is what lets the resolving pass
        // use a single index.
        sewingAreas.push_back(std::move(area));
        pendingAreas.push_back(pending);
    }
}

// Fields come in a fixed order without keys, so each one, even an unwanted one, must be consumed
// for the next to be read at the right place. A read that fails part way answers false and keeps
// the fields and areas read so far.
bool ButtonBase::LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int patternOffset)
{
    uint32_t length = 0;
    // Comparing the length with the bytes left stops a damaged length from causing a huge
    // allocation.
    if (!ReadStreamUInt32(file, length) || length > StreamBytesLeft(file))
        return false;
    std::string bytes(length, '\0');
    if (length > 0 && std::fread(bytes.data(), 1, length, file) != length)
        return false;
    name = FromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!ReadStreamBool(file, closed))
        return false;
    if (version < kGarmentRecordVersion && !SkipStreamBytes(file, 1))
        return false;
    if (version >= kGarmentButtonAngleVersion && !ReadStreamFloat(file, angle))
        return false;
    sewingAreas.clear();
    pendingAreas.clear();
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    // Each area takes at least 32 bytes: a count beyond the stream is damage.
    if (static_cast<uint64_t>(count) * 32u > StreamBytesLeft(file))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ButtonSewingArea area;
        if (!area.center.ReadStream(file, version, patterns, patternOffset, true, true))
            return false;
        if (version < kGarmentRecordVersion && !SkipStreamBytes(file, 4))
            return false;
        int32_t side = 0;
        if (!ReadStreamInt32(file, side))
            return false;
        area.attachedSide = side == 1 ? 1 : 0;
        if (version < kGarmentRecordVersion) {
            if (!SkipStreamBytes(file, 1))
                return false;
            // Records before this version hold three more points per area. They are read and
            // thrown away to bring the stream to the next area.
            for (int k = 0; k < 3; ++k) {
                ParametricPoint dropped;
                if (!dropped.ReadStream(file, version, patterns, patternOffset, true, true))
                    return false;
            }
        }
        sewingAreas.push_back(std::move(area));
        // Unlike in Load, each center is marked for resolving, since this format has no key whose
        // absence could be noticed.
        pendingAreas.push_back(true);
    }
    return true;
}

// --- The anchor record of the older forms. ---

void SaveAnchorRecord(KqVariantMap& map, const ParametricPoint& anchor)
{
    if (!anchor.GetPattern())
        return;
    KqVariantMap center;
    anchor.Save(center);
    KqVariantMapInsert(map, "mapCenter", KqVariantFromMap(center));
}

// Tells a missing anchor from an unreadable one. Pending means that the point was read but its
// pattern still has to be resolved against the garment's list, because an empty list is passed
// here.
AnchorRecordRead LoadAnchorRecord(const KqVariantMap& map, int version, unsigned int patternBase,
                                  ParametricPoint& anchor)
{
    if (!KqVariantMapContains(map, "mapCenter"))
        return AnchorRecordRead::Absent;
    KqVariantMap center;
    unsigned int stored = 0;
    // Read into a scratch point, so that a damaged record keeps the
    // anchor as it was; an anchor must name its pattern.
    ParametricPoint read;
    const PatternList none;
    // The stored number itself is not used; reading it checks that the key is there and holds an
    // unsigned number.
    if (!KqVariantMapGetMap(map, "mapCenter", center) || !KqVariantMapGetUInt(center, "uiPatternSelfIndex", stored) ||
        !read.Load(center, version, none, patternBase, true, true)) {
        qCWarning(lcModel, "Button anchor record: a damaged anchor is not read; the button stays unplaced");
        return AnchorRecordRead::Damaged;
    }
    anchor = read;
    return AnchorRecordRead::Pending;
}

// Besides the two trim classes, a print overlay that says it is a buttonhole counts as well. Null
// fails all three casts and gives false.
bool IsButtonOrButtonHole(const Element* element)
{
    if (dynamic_cast<const ButtonHead*>(element) != nullptr || dynamic_cast<const ButtonHole*>(element) != nullptr)
        return true;
    const auto* overlay = dynamic_cast<const PrintOverlayMatMesh*>(element);
    return overlay != nullptr && overlay->IsButtonHole();
}

} // namespace Quilvane
