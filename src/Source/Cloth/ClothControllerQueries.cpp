/*
 * Answers questions about a cloth: its extents, its distance to a camera's fit limits, its mesh
 * element counts, and which patterns, pins and seams match a condition. Small visitor templates
 * walk the patterns, pins, seam pairs, shape points and stitch lines, and the member functions
 * pass them lambdas that accumulate a result. Extents and clearances are folded point by point
 * from a starting value, so an empty cloth yields that starting value. The collectors append to
 * the caller's container without clearing it. Nothing is cached, so each call walks the current
 * data again; the pin group counter at the end is the one piece of state advanced here.
 */
#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// Own pins first, then those of each line in line order.
template <class Visit>
void ForEachPin(const Pattern& pattern, Visit visit)
{
    // The pin list is a pointer that may be null, unlike the line list, which is walked directly.
    if (pattern.listPin) {
        for (Pin* pin : *pattern.listPin) {
            if (pin)
                visit(pin);
        }
    }
    for (Line* line : pattern.GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                visit(pin);
        }
    }
}

bool HasTwoMeshPoints(const SeamLine& line)
{
    return line.GetMeshVertices().size() >= 2;
}

// Seam pairs whose two sides lie on two different patterns, each with at
// least two mesh points.
template <class Visit>
void ForEachSewingPair(const SeamLinePairGroupList& groups, Visit visit)
{
    // Visitors may receive one null pattern: the inequality test drops a pair when both sides are
    // null, but lets through a pair with a pattern on just one side.
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const SeamLine& a = pair->GetSide1();
            const SeamLine& b = pair->GetSide2();
            if (!HasTwoMeshPoints(a) || !HasTwoMeshPoints(b) || a.GetPattern() == b.GetPattern())
                continue;
            visit(pair, a.GetPattern(), b.GetPattern());
        }
    }
}

} // namespace

// Grows this box to enclose the other, axis by axis. Maxima (1, 5, 0) and (3, 2, 0) give (3, 5,
// 0), a corner that need not belong to either input.
void ClothController::Box::Merge(const Box& other)
{
    maximum = vec3(std::max(maximum.x, other.maximum.x), std::max(maximum.y, other.maximum.y),
                   std::max(maximum.z, other.maximum.z));
    minimum = vec3(std::min(minimum.x, other.minimum.x), std::min(minimum.y, other.minimum.y),
                   std::min(minimum.z, other.minimum.z));
}

// Midpoint of the box around patterns and trims: a minimum x of -2 and a maximum x of 6 give 2.
// Without patterns the answer is the origin, even if the cloth still has trims.
vec3 ClothController::GetCenter() const
{
    if (GetPatternCount() == 0)
        return vec3(0.0f, 0.0f, 0.0f);
    Box box;
    GetBoundingBox(box);
    return (box.minimum + box.maximum) * 0.5f;
}

void ClothController::GetBoundingBox(Box& box) const
{
    // Whatever the caller left in the box is discarded, so the result depends on this cloth alone.
    box = Box();
    Box patterns;
    // The maximum is passed before the minimum; swapping the two would turn the box inside out.
    listPattern.GetBoundingBox3D(patterns.maximum, patterns.minimum);
    box.Merge(patterns);
    box.Merge(GetTrimsBoundingBox());
}

namespace {

// The world points of a render object's shape.
template <class Visit>
void ForEachWorldPoint(const MatShape* render, Visit visit)
{
    // A null render object, a missing shape and missing position data all end the same way: no
    // point is visited.
    const Shape* shape = render ? render->GetShape() : nullptr;
    const float* data = shape ? shape->GetPositionData() : nullptr;
    if (!data)
        return;
    const mat4 toWorld = shape->GetMatrix();
    // Positions are packed as three floats per vertex, so vertex 2 is read from data[6], data[7]
    // and data[8]. The matrix is fetched once, before the loop, and applied to each point.
    for (uint32_t i = 0, n = shape->GetVertexCount(); i < n; ++i)
        visit(Mat4TransformPoint(toWorld, vec3(data[3 * i], data[3 * i + 1], data[3 * i + 2])));
}

ClothController::Box TrimBox(const TrimObject& trim)
{
    ClothController::Box box;
    ForEachWorldPoint(trim.GetTrimShape(), [&box](const vec3& p) {
        // A single point is merged as a box whose two corners coincide, so one Merge call updates
        // both extremes. A trim with no points returns the default Box.
        ClothController::Box point;
        point.maximum = p;
        point.minimum = p;
        box.Merge(point);
    });
    return box;
}

// Selection is read from the trim's render object, so a trim without one counts as not selected.
// IsTrimShown treats visibility the same way.
bool IsTrimSelected(const TrimObject& trim)
{
    const MatShape* shape = trim.GetTrimShape();
    return shape && shape->IsSelected();
}

bool IsTrimShown(const TrimObject& trim)
{
    const MatShape* shape = trim.GetTrimShape();
    return shape && shape->IsVisible();
}

// Keeps the input order and drops null entries before the predicate runs, which is why the
// predicates can take a reference.
std::vector<TrimObject*> TrimsWhere(const std::vector<TrimObject*>& trims, bool (*keep)(const TrimObject&))
{
    std::vector<TrimObject*> out;
    for (TrimObject* trim : trims) {
        if (trim && keep(*trim))
            out.push_back(trim);
    }
    return out;
}

ClothController::Box MergedBox(const std::vector<TrimObject*>& trims)
{
    ClothController::Box box;
    for (const TrimObject* trim : trims) {
        if (trim)
            box.Merge(TrimBox(*trim));
    }
    return box;
}

// Clearance starts, and stays for a cloth beyond the fitting limits, here.
constexpr float kClearanceStart = 3000.0f;

// Lowers the running clearance to the smaller of the two values the camera gives for this point.
// Starting from 3000, values of 120 and 80 leave 80; a later point can only reduce it further.
void KeepClearance(const Camera& camera, const vec3& p, float& clearance)
{
    clearance = std::min(clearance, camera.GetFitClearance(p, true));
    clearance = std::min(clearance, camera.GetFitClearance(p, false));
}

// The render objects of a thick line: its stitch rows, then its rows of
// 3D stitch objects.
template <class Visit>
void ForEachRegionShape(const ThickParametricLine* line, Visit visit)
{
    // Null lines are accepted here because ForEachStitchLine passes on list entries unchecked. In
    // return, visitors get only non-null render objects, though the Shape inside may still be
    // null.
    if (!line)
        return;
    for (ThickRegion* region : line->GetRegions()) {
        if (region && region->GetMatShape())
            visit(region->GetMatShape());
    }
    for (const TrimObject* trim : line->GetTrims()) {
        if (trim && trim->GetTrimShape())
            visit(trim->GetTrimShape());
    }
}

// The decorative stitch lines of every pattern and its inner shapes, then
// the seam stitches of every seam group.
template <class Visit>
void ForEachStitchLine(const ClothController& cloth, Visit visit)
{
    // The walk cannot be stopped early; a visitor that has its answer must ignore the remaining
    // lines itself.
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        if (!pattern)
            continue;
        for (const ThickParametricLine* line : pattern->GetDecorStitches())
            visit(line);
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (!inner)
                continue;
            for (const ThickParametricLine* line : inner->GetDecorStitches())
                visit(line);
        }
    }
    for (const SeamLinePairGroup* group : cloth.GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (const SeamLineStitchPair* stitch : group->GetStitchViewPairs())
            visit(stitch);
    }
}

struct ElementCounts {
    uint32_t vertices = 0;
    uint32_t triangles = 0;
    uint32_t quads = 0;
};

// Totals all three counts in one walk over the stitch lines. Each public getter below runs the
// whole walk and keeps one field, so asking for all three costs three walks.
ElementCounts CountStitches(const ClothController& cloth)
{
    ElementCounts counts;
    ForEachStitchLine(cloth, [&counts](const ThickParametricLine* line) {
        ForEachRegionShape(line, [&counts](const MatShape* render) {
            const Shape* shape = render->GetShape();
            if (!shape)
                return;
            // Vertices are added once per shape, outside the mesh loop, because the shape's
            // indexed meshes share them. Adding them per mesh would count them repeatedly.
            counts.vertices += shape->GetVertexCount();
            for (const IndexedMesh* mesh : shape->GetIndexedMeshes()) {
                if (!mesh)
                    continue;
                // Three indices make a triangle, so 12 indices add 4. Meshes of other primitive
                // types add nothing here, while the quad count below is added whatever the type.
                if (mesh->GetPrimitiveType() == IndexedMesh::Triangles)
                    counts.triangles += mesh->GetIndexCount() / 3u;
                counts.quads += mesh->GetQuadCount();
            }
        });
    });
    return counts;
}

} // namespace

ClothController::Box ClothController::GetTrimsBoundingBox() const
{
    return MergedBox(GetKindItems<TrimObject>());
}

ClothController::Box ClothController::GetSelectedTrimsBoundingBox() const
{
    return MergedBox(TrimsWhere(GetKindItems<TrimObject>(), IsTrimSelected));
}

ClothController::Box ClothController::GetShownTrimsBoundingBox() const
{
    return MergedBox(TrimsWhere(GetKindItems<TrimObject>(), IsTrimShown));
}

// Covers the patterns flagged for rendering, using their 3D mesh vertices, and leaves trims out.
// If no piece is flagged, the default Box is returned.
ClothController::Box ClothController::GetShownPatternsBoundingBox() const
{
    Box box;
    for (size_t i = 0; i < listPattern.size(); ++i) {
        const IPatternPiece* piece = listPattern.GetPatternPiece(i);
        if (!piece || !piece->IsRenderMeshFlagged())
            continue;
        for (int v = 0, n = piece->GetMesh3DVertexCount(); v < n; ++v) {
            const vec3 p = piece->GetMesh3DPosition(v);
            box.maximum =
                vec3(std::max(box.maximum.x, p.x), std::max(box.maximum.y, p.y), std::max(box.maximum.z, p.z));
            box.minimum =
                vec3(std::min(box.minimum.x, p.x), std::min(box.minimum.y, p.y), std::min(box.minimum.z, p.z));
        }
    }
    return box;
}

uint32_t ClothController::GetStitchQuadCount() const
{
    return CountStitches(*this).quads;
}

uint32_t ClothController::GetStitchTriangleCount() const
{
    return CountStitches(*this).triangles;
}

uint32_t ClothController::GetStitchVertexCount() const
{
    return CountStitches(*this).vertices;
}

float ClothController::GetPatternsCameraClearance(const Camera& camera) const
{
    float clearance = kClearanceStart;
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        // Positions are dereferenced in the loop below, so patterns that have none must be skipped
        // first.
        if (!pattern || !pattern->HasPositions())
            continue;
        for (uint32_t v = 0; v < pattern->GetVertexCount(); ++v)
            KeepClearance(camera, pattern->GetPositions()[v], clearance);
    }
    return clearance;
}

// Uses only its arguments, which lets the callers choose between all, selected and shown trims. An
// empty list gives kClearanceStart, as does one whose trims have no points.
float ClothController::GetTrimsCameraClearance(const Camera& camera, std::vector<TrimObject*> trims)
{
    float clearance = kClearanceStart;
    for (const TrimObject* trim : trims) {
        if (trim)
            ForEachWorldPoint(trim->GetTrimShape(), [&](const vec3& p) { KeepClearance(camera, p, clearance); });
    }
    return clearance;
}

float ClothController::GetCameraClearance(const Camera& camera) const
{
    // The nearer of the two groups decides: 500 for patterns and 200 for trims give 200. Neither
    // part exceeds kClearanceStart, so the result doesn't either.
    return std::min(GetPatternsCameraClearance(camera), GetTrimsCameraClearance(camera, GetKindItems<TrimObject>()));
}

float ClothController::GetSelectedTrimsCameraClearance(const Camera& camera) const
{
    return GetTrimsCameraClearance(camera, TrimsWhere(GetKindItems<TrimObject>(), IsTrimSelected));
}

float ClothController::GetShownTrimsCameraClearance(const Camera& camera) const
{
    return GetTrimsCameraClearance(camera, TrimsWhere(GetKindItems<TrimObject>(), IsTrimShown));
}

// Finds the element whose render object holds this shape, searching the trims first and then the
// stitch lines. The found flag and the returned pointer agree: true comes with an element, false
// with null.
Element* ClothController::FindItemOwningShape(const Shape* shape, bool& found) const
{
    found = false;
    // Needed because a render object may have no Shape; a null argument would otherwise match the
    // first such object.
    if (!shape)
        return nullptr;
    for (TrimObject* trim : GetKindItems<TrimObject>()) {
        if (trim && trim->GetTrimShape() && trim->GetTrimShape()->GetShape() == shape) {
            found = true;
            return trim;
        }
    }
    Element* answer = nullptr;
    ForEachStitchLine(*this, [&](const ThickParametricLine* line) {
        // The walk goes on after a match, so this test skips the remaining lines and keeps the
        // first answer.
        if (found)
            return;
        ForEachRegionShape(line, [&](const MatShape* render) {
            if (!found && render->GetShape() == shape) {
                found = true;
                // For a 3D stitch object the answer is the line that carries it, not the object
                // itself. The cast is needed because the walk hands out const lines while the
                // caller gets a mutable element.
                answer = const_cast<ThickParametricLine*>(line);
            }
        });
    });
    return answer;
}

bool ClothController::AreRenderShapesShown() const
{
    return pClothNode && pClothNode->IsVisible();
}

bool ClothController::IsFitMapShown()
{
    // A mode of -1 means no fit map is shown; any other value counts as shown.
    return Library::GetInstance()->GetClothDisplayState().GetFitMapMode() != -1;
}

void ClothController::CollectSelectedPatterns(std::vector<Pattern*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern && pattern->IsSelected())
            out.push_back(pattern);
    }
}

void ClothController::CollectSelectedPatterns(PatternList& out) const
{
    std::vector<Pattern*> patterns;
    CollectSelectedPatterns(patterns);
    for (Pattern* pattern : patterns)
        out.push_back(pattern);
}

void ClothController::CollectPatternsWithSelectedTwin(std::vector<Pattern*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        // Patterns that are selected themselves are left out, so this result never overlaps that
        // of CollectSelectedPatterns.
        if (!pattern || pattern->IsSelected())
            continue;
        // The partner is converted to Element to reach its selection state. A null partner, or one
        // that is not an Element, gives null and the pattern is skipped.
        const auto* twin = dynamic_cast<const Element*>(pattern->GetPartner());
        if (twin && twin->IsSelected())
            out.push_back(pattern);
    }
}

void ClothController::CollectPatternsWithSelectedTwin(PatternList& out) const
{
    std::vector<Pattern*> patterns;
    CollectPatternsWithSelectedTwin(patterns);
    for (Pattern* pattern : patterns)
        out.push_back(pattern);
}

void ClothController::CollectPinsOfGroupInPattern(int patternIndex, unsigned int group, std::vector<Pin*>& out) const
{
    const Pattern* pattern = GetPatternAt(patternIndex);
    if (!pattern)
        return;
    // Covers the pattern's own pins and those on its lines, since a group may include both.
    ForEachPin(*pattern, [&](Pin* pin) {
        if (pin->GetGroupIndex() == group)
            out.push_back(pin);
    });
}

void ClothController::CollectPinsOfGroup(unsigned int group, std::vector<Pin*>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i)
        CollectPinsOfGroupInPattern(i, group, out);
}

void ClothController::CollectSelectedPinGroups(std::set<unsigned int>& out) const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i)) {
            ForEachPin(*pattern, [&](Pin* pin) {
                if (pin->IsSelected())
                    out.insert(pin->GetGroupIndex());
            });
        }
    }
}

uint32_t ClothController::GetPatternTriangleCount() const
{
    uint32_t count = 0;
    for (int i = 0; i < GetPatternCount(); ++i) {
        // The pattern's own triangles take precedence, with the 2D mesh count as the fallback.
        // That count is signed, so it is clamped to zero before the cast; -1 would otherwise
        // become 4294967295.
        if (const Pattern* pattern = GetPatternAt(i))
            count += pattern->GetOwnTriangleIndices() != nullptr
                         ? pattern->GetOwnTriangleCount()
                         : static_cast<uint32_t>(std::max(0, pattern->GetMesh2DTriangleCount()));
    }
    return count;
}

uint32_t ClothController::GetPatternQuadCount() const
{
    uint32_t count = 0;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i))
            count += pattern->uiQuadCount;
    }
    return count;
}

float ClothController::GetFitMapRatio(int level) const
{
    // Only levels 0 and 1 index the array; any other level, negative ones included, returns 0
    // instead of reading out of bounds.
    return level == 0 || level == 1 ? arrFitMapRegionRatio[static_cast<size_t>(level)] : 0.0f;
}

// True if some seam pair joins the two patterns, in either order. Unlike ForEachSewingPair, this
// does not ask for mesh points, so seams without them count too. Passing the same pattern twice
// asks whether it is sewn to itself.
bool ClothController::AreSewnTogether(const Pattern* a, const Pattern* b) const
{
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const Pattern* first = pair->GetSide1().GetPattern();
            const Pattern* second = pair->GetSide2().GetPattern();
            // Sides without a pattern are skipped, so a null argument can never match.
            if (!first || !second)
                continue;
            if ((first == a && second == b) || (first == b && second == a))
                return true;
        }
    }
    return false;
}

void ClothController::CollectSeamPairsToUnselected(const Pattern* pattern, std::vector<SeamLinePair*>& out) const
{
    if (!pattern)
        return;
    // A binding pattern collects all its sewing pairs, even those leading to selected patterns.
    const bool binding = pattern->IsBindingPattern();
    ForEachSewingPair(listSeamLinePairGroup, [&](SeamLinePair* pair, const Pattern* a, const Pattern* b) {
        if (a != pattern && b != pattern)
            return;
        const Pattern* other = a == pattern ? b : a;
        // A pair whose other side has no pattern is kept as well, as if that side were unselected.
        if (binding || !other || !other->IsSelected())
            out.push_back(pair);
    });
}

bool ClothController::HasSelectedPatternSewnToUnselected() const
{
    std::vector<Pattern*> selected;
    CollectSelectedPatterns(selected);
    std::vector<SeamLinePair*> pairs;
    for (const Pattern* pattern : selected) {
        CollectSeamPairsToUnselected(pattern, pairs);
        // The vector needs no clearing between patterns: the loop only continues while it is
        // empty.
        if (!pairs.empty())
            return true;
    }
    return false;
}

unsigned int ClothController::NextPinGroup()
{
    // The counter lives in the Library instance, not in this cloth. It is raised before being
    // returned, so a stored 4 becomes 5 and the caller receives 5.
    return ++Library::GetInstance()->NextPinGroupIndex();
}

} // namespace Quilvane
