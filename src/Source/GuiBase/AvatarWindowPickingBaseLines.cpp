// The picks of the picking mixin that look for something finer than an
// element: the avatar's surface, pattern lines, seams, line tacks and
// buttons.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Refines a window position into a point, line, segment or trim on the garment or the avatar. The
// picks for cut lines, line tacks, pattern lines and seams flatten their candidates into polylines
// with a parallel list of owners, let NearestOnScreen choose one, and use its index to look up the
// owner. The two nearest-line picks instead take the surface point under the mouse from
// PickPatternPoint and compare distances in space. The avatar and button picks narrow down what
// PickElement returns. The candidate lists are rebuilt on each call, so an index means nothing
// once the call has ended.
constexpr int kPickBox = 12;
// Beyond this a surface point has no internal line near it (mm).
constexpr float kNearestLineReach = 20.0f;

// The cast gives null when there is no controller or when it is of another type, so callers test
// the result before using it.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// A polyline on the garment: its points and which consecutive pairs are
// real segments (empty: all of them).
struct Polyline {
    std::vector<vec3> points;
    // Entry k tells about the segment from point k to point k + 1. Both searches check the size
    // first, so segments past the end of this list count as real.
    std::vector<bool> real;
    // The mesh vertex of each point, where the polyline runs on a mesh.
    std::vector<uint32_t> vertices;
};

// Indices into the list handed to NearestOnScreen; polyline −1 means no hit. t runs from 0 at the
// segment's first point to 1 at its second.
struct ScreenHit {
    int polyline = -1;
    int segment = -1;
    float t = 0.0f;
};

// Over the polylines in order, the real segment whose projection comes
// nearest to the mouse within the tolerance (device pixels), its nearest
// point in front of the camera and not hidden by the cloth; of equal
// distances the first.
ScreenHit NearestOnScreen(const std::vector<Polyline>& polylines, const vec2& mouse, float tolerance,
                          const Camera& camera)
{
    ScreenHit best;
    // Starting at the tolerance lets one comparison serve as both the reach limit and the best
    // distance so far.
    float bestDistance = tolerance;
    const vec3 eye = camera.GetPosition();
    const vec3 forward = camera.GetViewDirection();
    for (size_t i = 0; i < polylines.size(); ++i) {
        const Polyline& line = polylines[i];
        for (size_t k = 0; k + 1 < line.points.size(); ++k) {
            if (k < line.real.size() && !line.real[k])
                continue;
            const vec3& a = line.points[k];
            const vec3& b = line.points[k + 1];
            // Both ends in front of the near plane: projections of points
            // behind the eye are mirrored.
            if (Vec3Dot(a - eye, forward) < camera.GetNear() || Vec3Dot(b - eye, forward) < camera.GetNear())
                continue;
            float s = 0.0f;
            const vec2 closest =
                ClosestPointOnSegment2D(camera.ProjectToWindow(a), camera.ProjectToWindow(b), mouse, s);
            const float distance = Vec2Length(closest - mouse);
            // With a tolerance of 6, a first segment at exactly 6 is still accepted because
            // nothing has been found yet; a second one at 6 is refused, which keeps the earlier
            // candidate.
            if (distance > bestDistance || (best.polyline >= 0 && distance == bestDistance))
                continue;
            // Tested last because it casts a ray against the shown garment patterns. A hidden
            // segment leaves bestDistance unchanged, so a visible one farther from the mouse can
            // still win.
            if (AvatarWindowPickingBase::IsHiddenByCloth(a + (b - a) * s, camera))
                continue;
            best = ScreenHit{static_cast<int>(i), static_cast<int>(k), s};
            bestDistance = distance;
        }
    }
    return best;
}

// The line through the mesh vertices it passes on the pattern's draped
// mesh.
Polyline LineOnMesh(const Pattern& pattern, const Line& line)
{
    // Points and vertices stay in step with the line's indices, so segment k joins vertices[k] and
    // vertices[k + 1]; real has one entry fewer than there are points.
    Polyline out;
    const uint32_t count = pattern.GetVertexCount();
    const vec3* positions = pattern.GetPositions();
    const std::vector<uint32_t>& indices = line.GetMeshPointIndices();
    const std::vector<bool>& flags = line.GetMeshEdgeFlags();
    // An undraped pattern gives an empty polyline, which has no segments to hit. Callers still
    // store it, so their owner lists stay aligned.
    if (positions == nullptr)
        return out;
    for (size_t k = 0; k < indices.size(); ++k) {
        // A vertex off the mesh breaks the segments on both sides of it.
        const bool valid = indices[k] < count;
        // A missing edge flag counts as real. On a mesh of 500 vertices, the indices 4, 900, 7
        // give false, false: vertex 900 spoils both segments it touches.
        if (k > 0)
            out.real.push_back(valid && indices[k - 1] < count && (k - 1 >= flags.size() || flags[k - 1]));
        // The origin is a mere placeholder that keeps the numbering intact; the segments on either
        // side of it are marked as not real, so the searches skip them.
        out.points.push_back(valid ? positions[indices[k]] : vec3(0.0f, 0.0f, 0.0f));
        out.vertices.push_back(indices[k]);
    }
    return out;
}

// The pattern's lines in the pick's order: its outline, then the lines of
// its inner shapes (internal lines; withHoles also those of holes), each
// with the shape it belongs to.
void CollectPatternLines(const Pattern& pattern, bool outline, bool withHoles, std::vector<const Line*>& lines,
                         std::vector<const Shape2D*>& owners)
{
    // Appends to both lists together, so that owners[i] is the shape of lines[i]. The pattern is
    // passed as a shape itself, so its outline lines have the pattern as their owner.
    const auto add = [&](const Shape2D& shape) {
        for (const Line* line : shape.GetLineList())
            if (line != nullptr) {
                lines.push_back(line);
                owners.push_back(&shape);
            }
    };
    // The outline has to come first: both searches keep the earlier of two equal distances, so an
    // outline line beats an internal line that coincides with it.
    if (outline)
        add(pattern);
    for (const Shape2D* inner : pattern.listInnerShape)
        if (inner != nullptr && (withHoles || !inner->IsHole()))
            add(*inner);
}

// The garment patterns of the cloth a line pick looks at: shown, neither
// trim pieces nor buttons.
std::vector<Pattern*> LinePickPatterns(const ClothController& cloth)
{
    std::vector<Pattern*> out;
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        Pattern* pattern = cloth.GetPatternAt(i);
        // Patterns without draped positions are left out as well, since neither the line search
        // nor the cloth ray has a mesh to work on there.
        if (pattern != nullptr && pattern->IsGarmentPattern() && pattern->IsVisible() &&
            pattern->GetPositions() != nullptr)
            out.push_back(pattern);
    }
    return out;
}

// The nearest real segment of the lines to a point in space: line index,
// segment, distance; line −1 for none.
struct SpaceHit {
    int line = -1;
    int segment = -1;
    // Starts at the largest float so that the first real segment measured replaces it.
    float distance = std::numeric_limits<float>::max();
};

// Sets no limit on the distance; a caller that wants one must test the returned distance itself.
// Equal distances keep the earlier line.
SpaceHit NearestInSpace(const std::vector<Polyline>& polylines, const vec3& point)
{
    SpaceHit best;
    for (size_t i = 0; i < polylines.size(); ++i) {
        const Polyline& line = polylines[i];
        for (size_t k = 0; k + 1 < line.points.size(); ++k) {
            if (k < line.real.size() && !line.real[k])
                continue;
            float s = 0.0f;
            const float distance =
                Vec3Length(ClosestPointOnSegment3D(line.points[k], line.points[k + 1], point, s) - point);
            if (distance < best.distance) {
                best = SpaceHit{static_cast<int>(i), static_cast<int>(k), distance};
            }
        }
    }
    return best;
}

// The point of the draped mesh at the triangle's barycentric weights.
vec3 PointOnDrapedMesh(const Pattern& pattern, int triangle, const vec3& weights)
{
    const uint32_t* corners = pattern.GetTriangleIndices();
    const vec3* positions = pattern.GetPositions();
    // A missing mesh or an index out of range gives the origin, which a caller can't tell from a
    // real point there, so pass a triangle that was hit on this same pattern.
    if (corners == nullptr || positions == nullptr || triangle < 0 ||
        static_cast<uint32_t>(triangle) >= pattern.GetTriangleCount3D())
        return vec3(0.0f, 0.0f, 0.0f);
    // Each triangle takes three consecutive indices: triangle 5 starts at entry 15.
    const uint32_t* c = corners + 3 * static_cast<uint32_t>(triangle);
    return positions[c[0]] * weights.x + positions[c[1]] * weights.y + positions[c[2]] * weights.z;
}

} // namespace

bool AvatarWindowPickingBase::IsHiddenByCloth(const vec3& point, const Camera& camera)
{
    const ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return false;
    const vec3 origin = camera.GetPosition();
    const vec3 toward = point - origin;
    const float distance = Vec3Length(toward);
    // A point practically at the eye has no usable direction, and dividing by its distance would
    // blow up; it counts as visible.
    if (distance < 1e-5f)
        return false;
    // Unit length makes the ray parameter t a distance that can be compared with the point's own.
    const vec3 direction = toward * (1.0f / distance);
    // A line lies on its cloth: only cloth clearly in front of it hides it.
    const float slack = 1.0f + 0.007f * distance;
    for (const Pattern* pattern : LinePickPatterns(*cloth)) {
        vec3 weights;
        float t = 0.0f;
        // At a distance of 1000 the slack is 1 + 7 = 8, so cloth hides the point when it is met
        // before 992. Without the slack, the cloth a line lies on could hide it through rounding
        // alone. One such pattern settles the answer.
        if (pattern->IntersectRay(origin, direction, weights, t) >= 0 && t < distance - slack)
            return true;
    }
    return false;
}

bool AvatarWindowPickingBase::PickAvatarSurface(int x, int y, vec3& point, vec3& normal, Camera* camera)
{
    // With the avatar alone in the mask, garment in front of it doesn't block the pick.
    auto* mesh =
        dynamic_cast<MatMesh*>(PickElement(x, y, PickKindAvatar, true, false, false, kPickBox, kPickBox, camera));
    vec3 origin;
    vec3 direction;
    if (mesh == nullptr || !MouseRay(camera, x, y, origin, direction))
        return false;
    MeshRayHit hit;
    // PickElement also tries the corners and edge midpoints of its box, so it can return a mesh
    // that the ray through the exact position misses. That counts as a miss here, and point and
    // normal stay untouched.
    if (IntersectMesh(*mesh, origin, direction, hit) < 0.0f)
        return false;
    normal = TriangleNormal(hit.corners[0], hit.corners[1], hit.corners[2]);
    // Corner 0 gets what u and v leave over: u = 0.2 and v = 0.3 weight the corners 0.5, 0.2 and
    // 0.3.
    point = hit.corners[0] * (1.0f - hit.u - hit.v) + hit.corners[1] * hit.u + hit.corners[2] * hit.v;
    return true;
}

MatMesh* AvatarWindowPickingBase::PickAvatarMesh(int x, int y, Camera* camera)
{
    // Accepts a mesh that just the edge of the pick box touches, where PickAvatarSurface would
    // return false.
    return dynamic_cast<MatMesh*>(PickElement(x, y, PickKindAvatar, true, false, false, kPickBox, kPickBox, camera));
}

ButtonHead* AvatarWindowPickingBase::PickButtonHead(int x, int y, Camera* camera)
{
    // The avatar is in the mask so that a body part in front of a button blocks it; the cast below
    // then yields null.
    Element* hit =
        PickElement(x, y, PickKindPatterns | PickKindAvatar, false, false, false, kPickBox, kPickBox, camera);
    // A hit on a pattern's mesh stands for that pattern, so it is swapped for the pattern before
    // the test for a button.
    if (auto* mesh = dynamic_cast<MatMesh*>(hit); mesh != nullptr && mesh->GetMeshType() == MAT_MESH_PATTERN)
        hit = mesh->GetPattern();
    return dynamic_cast<ButtonHead*>(hit);
}

ButtonHole* AvatarWindowPickingBase::PickButtonHole(int x, int y, Camera* camera)
{
    // A buttonhole is found through the overlay mesh that carries it as its print texture; a hit
    // on another kind of mesh, or on an overlay with a different print, gives null.
    auto* overlay = dynamic_cast<PrintOverlayMatMesh*>(
        PickElement(x, y, PickKindPatterns | PickKindAvatar, false, false, false, kPickBox, kPickBox, camera));
    return overlay != nullptr ? dynamic_cast<ButtonHole*>(overlay->GetPrintTexture()) : nullptr;
}

CutLineShape* AvatarWindowPickingBase::PickCutLineShape(int x, int y, Camera* camera)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr || camera == nullptr || !Library::GetInstance()->GetClothDisplayState().ShowCutLine3DPattern)
        return nullptr;
    std::vector<Polyline> polylines;
    std::vector<CutLineShape*> shapes;
    for (CutLineShape* shape : cloth->GetCutLineShapes()) {
        if (shape == nullptr || shape->IsOnAvatar())
            continue;
        for (const CutLineShape::Polyline& line : shape->GetLines()) {
            // The empty flag list makes each consecutive pair a real segment. A closed line
            // repeats its first point to gain the closing segment: 4 points become 5, with 4
            // segments. With two points or fewer that would just retrace the same stretch.
            Polyline polyline{line.points, {}, {}};
            if (line.bClosed && line.points.size() > 2)
                polyline.points.push_back(line.points.front());
            polylines.push_back(std::move(polyline));
            // Pushed once per line, so a shape with three lines appears three times and the
            // polyline index leads straight to its shape.
            shapes.push_back(shape);
        }
    }
    // The reach is half the box in device pixels: 12 / 2 = 6 at a ratio of 1, and 12 at a ratio of
    // 2.
    const ScreenHit hit = NearestOnScreen(polylines, vec2(static_cast<float>(x), static_cast<float>(y)),
                                          kPickBox / 2.0f * devicePixelRatio, *camera);
    return hit.polyline >= 0 ? shapes[static_cast<size_t>(hit.polyline)] : nullptr;
}

TackLine* AvatarWindowPickingBase::PickTackLine(int x, int y, Camera* camera)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr || camera == nullptr)
        return nullptr;
    std::vector<Polyline> polylines;
    std::vector<TackLine*> lines;
    for (TackLinePair* pair : cloth->GetTackLinePairs()) {
        if (pair == nullptr)
            continue;
        // Side 0 goes in before side 1, which decides between them when both lie equally near the
        // mouse.
        for (int side = 0; side < 2; ++side) {
            TackLine& line = pair->GetLine(side);
            polylines.push_back(Polyline{line.CollectDrawPositions(), {}, {}});
            // Stores the address of the pair's own line, so the returned pointer stays tied to
            // that line and the caller doesn't own it.
            lines.push_back(&line);
        }
    }
    const ScreenHit hit = NearestOnScreen(polylines, vec2(static_cast<float>(x), static_cast<float>(y)),
                                          kPickBox / 2.0f * devicePixelRatio, *camera);
    return hit.polyline >= 0 ? lines[static_cast<size_t>(hit.polyline)] : nullptr;
}

Pattern* AvatarWindowPickingBase::PickPatternLineSegment(int x, int y, int box, bool allInternalLines, int& a, int& b,
                                                         float& t, Camera* camera)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr || camera == nullptr)
        return nullptr;
    std::vector<Polyline> polylines;
    std::vector<Pattern*> owners;
    for (Pattern* pattern : LinePickPatterns(*cloth)) {
        std::vector<const Line*> lines;
        std::vector<const Shape2D*> shapes;
        CollectPatternLines(*pattern, true, allInternalLines, lines, shapes);
        for (const Line* line : lines) {
            polylines.push_back(LineOnMesh(*pattern, *line));
            // One entry per line rather than per pattern, to match the polylines.
            owners.push_back(pattern);
        }
    }
    const ScreenHit hit = NearestOnScreen(polylines, vec2(static_cast<float>(x), static_cast<float>(y)),
                                          static_cast<float>(box) / 2.0f * devicePixelRatio, *camera);
    // On a miss a, b and t keep whatever the caller had in them.
    if (hit.polyline < 0)
        return nullptr;
    const Polyline& line = polylines[static_cast<size_t>(hit.polyline)];
    // Segments touching a vertex off the mesh are marked as not real, so both indices returned
    // here lie within the pattern's mesh.
    a = static_cast<int>(line.vertices[static_cast<size_t>(hit.segment)]);
    b = static_cast<int>(line.vertices[static_cast<size_t>(hit.segment) + 1]);
    t = hit.t;
    return owners[static_cast<size_t>(hit.polyline)];
}

const Line* AvatarWindowPickingBase::PickNearestPatternLine(int x, int y, Pattern*& pattern, Camera* camera)
{
    int triangle = -1;
    vec3 weights;
    // The avatar takes part so that it can block the garment behind it. The pattern is reported
    // even if no line is found: a null result with a pattern set means that it has no usable line.
    pattern = PickPatternPoint(x, y, PickKindPatterns | PickKindAvatar, false, triangle, weights, camera);
    if (pattern == nullptr)
        return nullptr;
    const vec3 surface = PointOnDrapedMesh(*pattern, triangle, weights);
    std::vector<const Line*> lines;
    std::vector<const Shape2D*> shapes;
    CollectPatternLines(*pattern, true, true, lines, shapes);
    std::vector<Polyline> polylines;
    for (const Line* line : lines)
        polylines.push_back(LineOnMesh(*pattern, *line));
    // The nearest line is taken however far away it is, holes included, unlike in
    // PickNearestInternalLine.
    const SpaceHit hit = NearestInSpace(polylines, surface);
    return hit.line >= 0 ? lines[static_cast<size_t>(hit.line)] : nullptr;
}

Element* AvatarWindowPickingBase::PickNearestInternalLine(int x, int y, vec3& surfacePoint,
                                                          std::pair<int, int>& vertices, Camera* camera,
                                                          bool internalOnly)
{
    // Reset before the first return, so that each failure leaves the invalid pair.
    vertices = {-1, -1};
    int triangle = -1;
    vec3 weights;
    Pattern* pattern = PickPatternPoint(x, y, PickKindPatterns | PickKindAvatar, false, triangle, weights, camera);
    if (pattern == nullptr)
        return nullptr;
    // Written before the line search, so the caller has the surface point even when no line is
    // near enough.
    surfacePoint = PointOnDrapedMesh(*pattern, triangle, weights);
    std::vector<const Line*> lines;
    std::vector<const Shape2D*> shapes;
    // Lines of holes are left out in both modes; internalOnly drops just the outline.
    CollectPatternLines(*pattern, !internalOnly, false, lines, shapes);
    std::vector<Polyline> polylines;
    for (const Line* line : lines)
        polylines.push_back(LineOnMesh(*pattern, *line));
    const SpaceHit hit = NearestInSpace(polylines, surfacePoint);
    // A line at exactly 20 mm is accepted, one at 20.5 mm refused.
    if (hit.line < 0 || hit.distance > kNearestLineReach)
        return nullptr;
    const Polyline& line = polylines[static_cast<size_t>(hit.line)];
    vertices = {static_cast<int>(line.vertices[static_cast<size_t>(hit.segment)]),
                static_cast<int>(line.vertices[static_cast<size_t>(hit.segment) + 1])};
    const Shape2D* shape = shapes[static_cast<size_t>(hit.line)];
    // Outline lines were collected with the pattern itself as their owner, so equal addresses mean
    // the outline was hit. The const_cast is needed because the collected list holds const shapes.
    return shape == pattern ? static_cast<Element*>(pattern) : const_cast<Shape2D*>(shape);
}

SeamLinePairGroup* AvatarWindowPickingBase::PickSeamSegment(int x, int y, int& pairIndex, int& segmentIndex,
                                                            Camera* camera)
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr || camera == nullptr)
        return nullptr;
    struct Owner {
        SeamLinePairGroup* group;
        int pair;
    };
    std::vector<Polyline> polylines;
    std::vector<Owner> owners;
    for (SeamLinePairGroup* group : cloth->GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        SeamLinePairList& pairs = group->GetSeamLinePairs();
        for (size_t p = 0; p < pairs.size(); ++p) {
            const SeamLinePair* pair = pairs[p];
            if (pair == nullptr)
                continue;
            // Both sides are stored under the same pair index, so the result doesn't tell which
            // side was hit.
            for (int side = 0; side < 2; ++side) {
                const SeamLine& seam = pair->GetSide(side);
                const Pattern* pattern = seam.GetPattern();
                // A side without a visible, draped pattern is skipped before either list grows,
                // which keeps polylines and owners aligned; the pair's other side can still be
                // picked.
                if (pattern == nullptr || !pattern->IsVisible() || pattern->GetPositions() == nullptr)
                    continue;
                Polyline line;
                for (const unsigned int vertex : seam.GetMeshVertices())
                    if (vertex < pattern->GetVertexCount())
                        line.points.push_back(pattern->GetPositions()[vertex]);
                polylines.push_back(std::move(line));
                owners.push_back(Owner{group, static_cast<int>(p)});
            }
        }
    }
    const ScreenHit hit = NearestOnScreen(polylines, vec2(static_cast<float>(x), static_cast<float>(y)),
                                          kPickBox / 2.0f * devicePixelRatio, *camera);
    // pairIndex and segmentIndex are left untouched on a miss, so read them after checking the
    // returned group.
    if (hit.polyline < 0)
        return nullptr;
    const Owner& owner = owners[static_cast<size_t>(hit.polyline)];
    pairIndex = owner.pair;
    segmentIndex = hit.segment;
    return owner.group;
}

} // namespace Quilvane
