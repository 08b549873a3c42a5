// What a pattern shows after an edit: texture coordinates, the display
// state of its render meshes, the grain-line arrow, the refresh of its thick
// lines and measures, and its answers to deselection.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// Most work here starts from the flat mesh in baRest: a matrix, either the grain transform or one
// the caller gives, turns each rest point into a texture coordinate, and ReplaceBuffer or the
// cloth shape's own buffer takes the result. UploadRenderMeshes then sends baTex with the
// triangles of the front, back and side faces, and skips a face while baTex is empty, so
// coordinates have to exist before an upload. The remaining methods pass an edit on to whatever
// depends on the pattern: prints, inner shapes, stitch bands and button heads anchored to it.
// Those that need the cloth controller or the editor do nothing for that part when it is absent.
const char* const kSource = "Source/PatternEditor/PatternRenderData";

// Display states of the render meshes.
constexpr uint32_t kStateActive = 0;
constexpr uint32_t kStateDeactivated = 1;
constexpr uint32_t kStateFrozen = 3;
constexpr uint32_t kStateHighlighted = 4;

// The pattern first, then its inner shapes.
template <typename Visit>
void ForPatternAndInnerShapes(Pattern& pattern, Visit visit)
{
    // The pattern goes in as its Shape2D base, so one visitor serves the outline and the inner
    // shapes alike.
    visit(static_cast<Shape2D&>(pattern));
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner)
            visit(*inner);
    }
}

// Only elements 0, 1, 3 and 4 leave the identity, so the matrix turns about the origin and moves
// nothing. For 90 degrees they become 0, 1, -1 and 0.
mat3 Rotation2D(float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    mat3 m = Mat3Identity();
    m[0] = std::cos(radians);
    m[1] = std::sin(radians);
    m[3] = -m[1];
    m[4] = m[0];
    return m;
}

// (M·p − min) / size per axis; a side of zero extent maps to 0.
class RectangleNormaliser {
public:
    // width and height are computed from lo, and members initialise in declaration order, so lo
    // must stay declared ahead of them.
    RectangleNormaliser(const mat3& matrix, const BoundingRectangle& rectangle)
        : matrix(matrix)
        , lo(rectangle.GetMin())
        , width(rectangle.GetMax().x - lo.x)
        , height(rectangle.GetMax().y - lo.y)
    {
    }
    vec2 operator()(const vec2& p) const
    {
        // The point is mapped before it is compared with the rectangle, so the rectangle must be
        // given in the mapped space. With lo.x = 10 and width = 40, a mapped x of 30 gives 0.5.
        // Nothing is clamped: a point outside the rectangle lands below 0 or above 1.
        const vec2 q = ShapeDetail::Map2D(matrix, p);
        return vec2(width != 0.0f ? (q.x - lo.x) / width : 0.0f, height != 0.0f ? (q.y - lo.y) / height : 0.0f);
    }

private:
    mat3 matrix;
    vec2 lo;
    float width;
    float height;
};

// The mesh points along a shape's lines with every shared end once: each
// line's points but its last, and the last too when the next line (round
// the outline) has none or starts at another vertex.
std::vector<uint32_t> CollectLineMeshPoints(const Shape2D& shape)
{
    std::vector<uint32_t> out;
    const LineList& lines = shape.GetLineList();
    const size_t count = lines.size();
    for (size_t i = 0; i < count; ++i) {
        const Line* line = lines[i];
        if (!line || line->GetMeshPointIndices().size() < 2)
            continue;
        const std::vector<uint32_t>& points = line->GetMeshPointIndices();
        // Lines {0,1,2} and {2,3,0} give 0,1 and then 2,3: each last point is left to the line
        // that starts with it.
        out.insert(out.end(), points.begin(), points.end() - 1);
        // The modulo makes the last line look at the first. A lone open line {5,6,7} is its own
        // successor, and since 5 differs from 7 its end is kept.
        const Line* next = lines[(i + 1) % count];
        if (!next || next->GetMeshPointIndices().empty() || next->GetMeshPointIndices().front() != points.back())
            out.push_back(points.back());
    }
    return out;
}

// The lines that have a side face: the outline lines, then the lines of
// every hole, each with more than one mesh point.
template <typename Visit>
void ForEachSideLine(const Pattern& pattern, Visit visit)
{
    // Inner shapes that are not holes cut no edge through the cloth, so they get no side face.
    // CountSideIndices and BuildSideIndices both walk the lines through here, which keeps their
    // totals equal.
    auto visitLines = [&visit](const Shape2D& shape) {
        for (const Line* line : shape.GetLineList()) {
            if (line && line->GetMeshPointIndices().size() > 1)
                visit(*line);
        }
    };
    visitLines(pattern);
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (inner && inner->IsHole())
            visitLines(*inner);
    }
}

} // namespace

// --- Texture coordinates. ---

mat3 Pattern::GetGrainTransform() const
{
    // The fabric's weave turns with the grain line and follows the piece's
    // placement, so the texture stays put when the piece moves. A piece made
    // before any colourway has no grain entry yet: the weave is unturned.
    const mat3 placement = Mat3Inverse(GetRigidWorldTransform());
    const int entry = GetGrainEntryIndex();
    if (entry < 0 || entry >= GetGrainLineCount())
        return placement;
    const vec2 translation = GetGrainTranslation();
    // The weave is turned by the negative grain angle, because turning the coordinates one way
    // makes the image on the piece appear to turn the other way.
    const mat3 grain =
        Mat3Multiply(ShapeDetail::Translation(translation.x, translation.y), Rotation2D(-GetGrainAngle()));
    return Mat3Multiply(grain, placement);
}

void Pattern::UpdateTextureCoordinates(int* keepImageCoordinates)
{
    // The linked instances form a chain that may close into a ring, so the walk ends at null or on
    // coming back to this pattern. Instances that are not patterns are passed over.
    std::vector<Pattern*> copies{this};
    for (Instance* item = GetNext(); item && item != this; item = item->GetNext()) {
        if (auto* copy = dynamic_cast<Pattern*>(item))
            copies.push_back(copy);
    }
    for (Pattern* copy : copies) {
        // A piece made without a fabric (a bare outline) has no weave to follow.
        if (!copy->HasFabric())
            continue;
        // The argument is only read, as a flag: null or zero recomputes every copy that has a
        // fabric and a mesh. Otherwise a copy whose front material has a base colour image keeps
        // the coordinates it holds.
        if (keepImageCoordinates && *keepImageCoordinates != 0) {
            const FaceMaterial* front = copy->GetFabric()->GetFaceMaterialRaw(0);
            const Texture* base = front ? front->GetBaseColorTexture() : nullptr;
            if (base && base->GetImage())
                continue;
        }
        if (copy->baRest.empty())
            continue;
        // Each copy asks for its own transform, since placement and grain can differ between
        // copies that share an outline.
        const mat3 grain = copy->GetGrainTransform();
        std::vector<vec2> coordinates;
        coordinates.reserve(copy->baRest.size());
        for (const vec2& p : copy->baRest)
            coordinates.push_back(ShapeDetail::Map2D(grain, p));
        copy->ReplaceBuffer(std::move(coordinates));
        // The new coordinates come out unmirrored, so a mirrored zipper-teeth pattern has to be
        // mirrored again after each replacement.
        if (copy->IsZipperTeethPattern() && copy->IsTextureUMirrored())
            copy->MirrorTextureU();
    }
}

// Coordinates held by the base class win; only without them is the array computed from the grain.
// The face matters to the base call alone, as the computed array is the same for each face. Null
// means there is no mesh or no fabric.
vec2* Pattern::CreateTextureCoordinates(int face)
{
    if (vec2* held = FabricShape2D::CreateTextureCoordinates(face))
        return held;
    if (baRest.empty() || !HasFabric())
        return nullptr;
    // This array is not kept by the pattern. It passes to the caller and, coming from new[], has
    // to be released with delete[].
    auto* coordinates = new vec2[baRest.size()];
    const mat3 grain = GetGrainTransform();
    for (size_t i = 0; i < baRest.size(); ++i)
        coordinates[i] = ShapeDetail::Map2D(grain, baRest[i]);
    return coordinates;
}

// Unlike UpdateTextureCoordinates this ignores the grain and the linked copies: the rectangle is
// stretched to the unit square, and only this pattern's buffer is replaced.
void Pattern::ComputeTextureCoordinates(const BoundingRectangle& rectangle, const mat3& matrix)
{
    kqAssert(!baRest.empty(), kSource, __LINE__);
    const RectangleNormaliser normalised(matrix, rectangle);
    std::vector<vec2> coordinates;
    coordinates.reserve(baRest.size());
    for (const vec2& p : baRest)
        coordinates.push_back(normalised(p));
    ReplaceBuffer(std::move(coordinates));
}

// The result goes straight into the cloth shape's buffer and leaves the pattern's own coordinates
// as they were.
void Pattern::SetNormalizedTextureCoordinates(const mat3& matrix, const BoundingRectangle& rectangle)
{
    MatShape* render = GetRenderMesh();
    auto* cloth = render ? dynamic_cast<ClothShape*>(render->GetShape()) : nullptr;
    kqAssert(!baRest.empty() && cloth != nullptr, kSource, __LINE__);
    // The conditions are tested again here so that the method still leaves early if the assertion
    // lets execution continue.
    if (baRest.empty() || !cloth)
        return;
    // The vertices of the inner shapes drawn on the piece follow the
    // piece's own; with a surface offset the back layer starts at n.
    std::vector<uint32_t> innerPoints;
    for (const Shape2D* inner : listInnerShape) {
        if (inner && !inner->IsHole()) {
            const std::vector<uint32_t> points = CollectLineMeshPoints(*inner);
            innerPoints.insert(innerPoints.end(), points.begin(), points.end());
        }
    }
    // With 100 mesh vertices and 20 inner points, n and written are both 120. An offset surface
    // then needs 240 entries, and vertex 5 is stored at 5 and at 125.
    const size_t n = static_cast<size_t>(GetVertexCount()) + innerPoints.size();
    const size_t written = baRest.size() + innerPoints.size();
    const bool offset = cloth->UsesSurfaceOffset();
    std::vector<vec2>& buffer = cloth->GetTexCoordBuffer();
    // The buffer grows but never shrinks, so entries past the written range survive. New entries
    // start at (0, 0).
    buffer.resize(std::max(buffer.size(), offset ? n + written : written), vec2(0.0f, 0.0f));
    const RectangleNormaliser normalised(matrix, rectangle);
    auto store = [&](size_t index, const vec2& uv) {
        buffer[index] = uv;
        if (offset)
            buffer[n + index] = uv;
    };
    for (size_t i = 0; i < baRest.size(); ++i)
        store(i, normalised(baRest[i]));
    for (size_t k = 0; k < innerPoints.size(); ++k) {
        // A mesh point of an earlier mesh has no position: its place stays.
        if (innerPoints[k] < baRest.size())
            store(baRest.size() + k, normalised(baRest[innerPoints[k]]));
    }
    // The buffer was edited through a reference, so the shape is told once, after the last write.
    cloth->InvalidateAllBuffers();
}

// --- Render meshes. ---

uint32_t Pattern::CountSideIndices() const
{
    const Controller* cloth = GetClothController();
    kqAssert(cloth != nullptr, kSource, __LINE__);
    const uint32_t sides = cloth ? cloth->GetSideCount() : 0;
    uint32_t segments = 0;
    ForEachSideLine(*this, [&segments](const Line& line) {
        segments += static_cast<uint32_t>(line.GetMeshPointIndices().size() - 1);
    });
    // A line of p points has p - 1 segments, and each segment takes two triangles, or six indices,
    // per side layer. Lines of 5 and 7 points with 2 sides give 6 * 10 * 2 = 120.
    return 6u * segments * sides;
}

std::vector<uint32_t> Pattern::BuildSideIndices() const
{
    std::vector<uint32_t> indices;
    const Controller* cloth = GetClothController();
    if (!cloth)
        return indices;
    const uint32_t sides = cloth->GetSideCount();
    // Layer k of the cloth's thickness holds the 2D vertices from k·V on.
    const uint32_t layer = uiVertexCount2D;
    ForEachSideLine(*this, [&](const Line& line) {
        const std::vector<uint32_t>& points = line.GetMeshPointIndices();
        for (size_t j = 0; j + 1 < points.size(); ++j) {
            // Each step joins layer k to layer k + 1, so sides bands use sides + 1 vertex layers.
            // UploadRenderMeshes passes a vertex count of that size.
            for (uint32_t k = 0; k < sides; ++k) {
                const uint32_t a0 = points[j] + k * layer;
                const uint32_t b0 = points[j + 1] + k * layer;
                const uint32_t a1 = a0 + layer;
                const uint32_t b1 = b0 + layer;
                // With layer = 100, the segment from 3 to 4 at k = 0 gives the triangles (3, 4,
                // 103) and (4, 104, 103). Both run the same way round, so the whole band faces one
                // side.
                indices.insert(indices.end(), {a0, b0, a1, b0, b1, a1});
            }
        }
    });
    return indices;
}

void Pattern::UploadRenderMeshes()
{
    Controller* own = GetClothController();
    if (!own)
        return;
    Library* library = Library::GetInstance();
    MatShape* render = GetRenderMesh();
    kqAssert(library->GetPatternEditor() != nullptr, kSource, __LINE__);
    kqAssert(render != nullptr, kSource, __LINE__);
    if (!render)
        return;
    // Face 2 is the side; faces 0 and 1 both take the pattern's triangles. Meshes beyond the third
    // are left alone.
    const uint32_t faces = std::min(render->GetMatMeshCount(), 3u);
    for (uint32_t face = 0; face < faces; ++face) {
        MatMesh* mesh = render->GetMatMeshAt(face);
        kqAssert(mesh != nullptr, kSource, __LINE__);
        if (!mesh || baTex.empty())
            continue;
        if (face == 2) {
            const uint32_t count = CountSideIndices();
            const std::vector<uint32_t> side = BuildSideIndices();
            kqAssert(side.size() == count, kSource, __LINE__);
            // The vertex count covers every thickness layer, because the side indices reach up to
            // the last one.
            mesh->SetGeometry((own->GetSideCount() + 1) * uiVertexCount2D, baTex, side);
        } else {
            std::vector<uint32_t> triangles;
            const Mesh3D& mesh3D = *this;
            // Without 3D triangle indices the list stays empty, and the face is set to no
            // triangles instead of keeping old ones.
            if (const uint32_t* indices = mesh3D.GetTriangleIndices())
                triangles.assign(indices, indices + 3u * static_cast<size_t>(GetTriangleCount3D()));
            mesh->SetGeometry(GetVertexCount(), baTex, triangles);
        }
    }
    // The side count came from the pattern's own controller, while the refresh goes through the
    // library's, after all faces have their new geometry.
    Controller* cloth = library->GetClothController();
    kqAssert(cloth != nullptr, kSource, __LINE__);
    if (cloth)
        cloth->RefreshPatternRenderMeshes({this});
}

int32_t Pattern::PickClothAtRay(const vec3& start, const vec3& end, ClothPickRecord& record)
{
    MatMesh* front = GetFaceRenderMesh(0);
    kqAssert(front != nullptr && front->GetMeshType() == MAT_MESH_PATTERN, kSource, __LINE__);
    // The record is cleared before the early return, so a caller who gets -1 for a missing mesh
    // does not read an earlier hit.
    record = ClothPickRecord();
    if (!front)
        return -1;
    const int32_t triangle = front->PickTriangle(start, end, record);
    front->ReportPick(record);
    return triangle;
}

// --- Display state. ---

uint32_t Pattern::GetDisplayState(bool highlight) const
{
    // The order decides the state: highlighting hides all others, and an active pattern counts as
    // active without its frozen flag being asked.
    if (highlight)
        return kStateHighlighted;
    if (IsActive())
        return kStateActive;
    return IsFrozen() ? kStateFrozen : kStateDeactivated;
}

// The result is the length of the print list, null entries included, or 0 when the pattern has no
// render mesh. In that case the prints are not updated either.
int Pattern::RefreshRenderState(bool highlight)
{
    MatShape* shape = GetRenderMesh();
    if (!shape)
        return 0;
    const uint32_t state = GetDisplayState(highlight);
    shape->SetMeshDisplayState(state);
    for (PrintTexture* print : listPrintTexture) {
        if (print && print->GetRenderMesh())
            print->GetRenderMesh()->SetMeshDisplayState(state);
    }
    return static_cast<int>(listPrintTexture.size());
}

// --- Grain line. ---

void Pattern::UpdateGrainLine()
{
    // The bounds must be refreshed first, because the arrow's centre is read from them.
    RefreshBounds(false, false);
    vec2 centre = GetBounds().GetCenter();
    const bool placement = Library::GetInstance()->IsPlacementOnFabricMode();
    if (placement)
        centre = ShapeDetail::Map2D(GetPlacementOnFabricMatrix(), centre);
    // On the fabric the arrow lies at angle 0. Elsewhere the piece's rotation and the grain add
    // up: 30 and 45 degrees give 75.
    const float angle = placement ? 0.0f : GetWorldRotationDegrees() + GetGrainAngle();
    grainLine.SetCenter(centre);
    grainLine.ComputeArrow(angle);
}

// --- Refresh families. ---

void Pattern::RebuildThickLines()
{
    // The bands are rebuilt before the attachments are updated. The second flag goes with decor
    // stitches, the third with puckering in RebuildThickLines2.
    RebuildBandsOf(&Shape2D::GetDecorStitches);
    UpdateMeshAttachments(false, true, false, false);
}

void Pattern::RebuildThickLines2()
{
    RebuildBandsOf(&Shape2D::GetOuterPuckering);
    UpdateMeshAttachments(false, false, true, false);
}

// The member pointer says which list to fetch from each shape, so both band families share one
// walk.
void Pattern::RebuildBandsOf(ThickParametricLineList& (Shape2D::*lines)())
{
    ForPatternAndInnerShapes(*this, [lines](Shape2D& shape) {
        for (ThickParametricLine* line : (shape.*lines)()) {
            if (line)
                line->RebuildStitchRegions();
        }
    });
}

void Pattern::RebuildThickLineRegions()
{
    // Inner shapes carry no outer seam allowance of the garment's outline.
    for (ThickParametricLine* line : GetOuterSeamAllowanceLines()) {
        if (line)
            line->RebuildStitchRegions();
    }
}

// --- Measures, segment links, hooks and deselection. ---

void Pattern::UpdateMeasures()
{
    Library* library = Library::GetInstance();
    ClothItems* items = library->GetPatternEditor() ? library->GetPatternEditorItems() : nullptr;
    if (!items)
        return;
    // A button head refers to its anchor and is found by scanning all the editor's patterns for
    // one anchored here.
    for (Shape2D* shape : items->GetPatterns()) {
        auto* button = dynamic_cast<Pattern*>(shape);
        if (button && button->IsButtonHeadPattern() && button->GetAnchorLine() == this)
            button->UpdateAnchorMeasures();
    }
    for (Shape2D* inner : listInnerShape) {
        if (inner)
            inner->UpdateMeasure();
    }
    for (PrintTexture* print : listPrintTexture) {
        if (print)
            print->UpdateMeasures();
    }
}

void Pattern::RebuildLineSegmentLinks()
{
    ForPatternAndInnerShapes(*this, [](Shape2D& shape) { shape.LinkLineSegments(); });
}

void Pattern::ForwardHook(int a, int b, int c)
{
    if (Controller* cloth = GetClothController())
        cloth->ForwardHook(a, b, c);
}

void Pattern::DeselectAll()
{
    // The qualified call runs Shape2D's version directly, with no virtual dispatch.
    Shape2D::DeselectPartial();
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->SetRefreshFlag(1);
}

void Pattern::RefreshAnchoredButtons()
{
    Library* library = Library::GetInstance();
    ClothItems* items = library->GetPatternEditor() ? library->GetPatternEditorItems() : nullptr;
    if (!items)
        return;
    for (Shape2D* shape : items->GetPatterns()) {
        auto* button = dynamic_cast<Pattern*>(shape);
        // The pattern itself is excluded, so a button head never rebuilds its own style mesh from
        // here.
        if (button && button != this && button->IsButtonHeadPattern() && button->GetAnchorLine() == this)
            button->ApplyStyleMesh(nullptr);
    }
}

} // namespace Quilvane
