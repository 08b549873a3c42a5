/*
 * Manages the lifetime of a band and the basic geometry its builders share. Each constructor with
 * arguments hands over to the set-up method for its kind of style, while Init brings a region back
 * to an empty stitch band and Clear deletes just the outline. Edges, vertices, render arrays and
 * the owned width are raw pointers that belong to the region, so Init and the destructor both free
 * them. Points are merged in pattern space and then mapped into the space of the line's shape,
 * which is reached through the line each time. The shown material is held apart from this geometry
 * and changes only through RefreshColorway.
 */
#include "Source/PatternEditor/Line/ThickRegion.h"

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {
// Builders treat points closer than this (mm) as one.
constexpr float kCoincidence = 1e-5f;
} // namespace

ThickRegion::ThickRegion()
{
    Init();
}

ThickRegion::ThickRegion(ThickParametricLine* line, PuckeringProperty* puckering, int side, bool rebuild)
{
    SetUpAsPuckering(line, puckering, ThickRegionKind::Puckering, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, int64_t value, ThickRegionKind kind, int side, bool rebuild)
{
    SetUpWithValue(line, value, kind, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, SeamLineNormalMapProperty* seamNormalMap, const int& side,
                         bool rebuild)
{
    SetUpAsSeamNormalMap(line, seamNormalMap, ThickRegionKind::SeamNormalMap, side, rebuild);
}

ThickRegion::ThickRegion(ThickParametricLine* line, StitchNormalMapProperty* stitchNormalMap, bool rebuild)
{
    SetUpAsStitchNormalMap(line, stitchNormalMap, ThickRegionKind::StitchNormalMap, rebuild);
}

// One style record serves two kinds of band, and asNormalMap picks which. The clip choice counts
// for real stitch rows only; a normal-map band ignores it.
ThickRegion::ThickRegion(ThickParametricLine* line, StitchProperty* stitch, bool asNormalMap, int side, bool clip,
                         bool rebuild)
{
    const ThickRegionKind k = asNormalMap ? ThickRegionKind::StitchNormalMap : ThickRegionKind::Stitch;
    SetUpAsStitch(line, stitch, k, side, rebuild);
    // Stored after the set-up call, because an Init run during set-up would put the flag back to
    // false.
    if (k == ThickRegionKind::Stitch)
        clipToPattern = clip;
}

// The region later frees ownedWidth with plain delete, so it must come from a single new float and
// must not be shared with another region.
ThickRegion::ThickRegion(ThickParametricLine* line, float* ownedWidth, const int& side, float widthValue, bool rebuild)
{
    SetUpAsWidthBand(line, ownedWidth, ThickRegionKind::WidthBand, side, widthValue, rebuild);
}

// The link is cut only while the render shape still points to this band, so a band that has since
// taken its place there keeps its own link.
ThickRegion::~ThickRegion()
{
    // The render shape must not keep a link to a destroyed band.
    if (matShape != nullptr && matShape->GetThickRegion() == this)
        matShape->SetThickRegion(nullptr);
    FreeBuffers();
    delete[] renderPositions;
    renderPositions = nullptr;
    delete[] renderNormals;
    renderNormals = nullptr;
    Clear();
    quadOfVertex.clear();
    renderLayer = 2;
    delete ownedWidth;
    ownedWidth = nullptr;
    if (vertexBuffers != nullptr)
        DeleteVertexBuffers();
}

// Also usable on a region already in use. On the first run, from a constructor, the member
// initialisers have made the pointers null, so the deletes do nothing. The owned width is freed
// here, so a new one has to be stored after this call, not before.
void ThickRegion::Init()
{
    SetName(QStringLiteral("ThickRegion"));
    // A region set up again must not leak what it held; a fresh one holds
    // nothing.
    Clear();
    quadOfVertex.clear();
    delete[] renderPositions;
    renderPositions = nullptr;
    delete[] renderNormals;
    renderNormals = nullptr;
    delete ownedWidth;
    ownedWidth = nullptr;
    if (vertexBuffers != nullptr)
        DeleteVertexBuffers();
    boundTriangles.clear();
    renderIndices.clear();
    renderEntryCount = 0;

    kind = ThickRegionKind::Stitch;
    side = 0;
    line = nullptr;
    value = 0;
    puckering = nullptr;
    stitch = nullptr;
    stitchNormalMap = nullptr;
    seamNormalMap = nullptr;
    matShape = nullptr;
    row = 0;
    texCoordsOnBind = false;
    stitchIndex = 0;
    renderLayer = 2;
    flagA = true;
    flagB = true;
    clipToPattern = false;
    widthValue = 0.0f;
    widthScale = 1.0f;
    startCap = vec2(0.0f, 0.0f);
    endCap = vec2(0.0f, 0.0f);
    Mesh2D::Reset();
    // Buffers are made only for a bound mesh, so a region that was just set
    // up gets none; the call keeps the one place buffers start.
    CreateVertexBuffers();
}

// Edges and vertices must each appear once in their list and belong to no other region, or they
// would be deleted twice. Quads are held by value and need no delete. The emptied lists make a
// repeated call harmless, as when the destructor follows an earlier Clear.
void ThickRegion::Clear()
{
    for (ThickRegionEdge* edge : edges)
        delete edge;
    edges.clear();
    for (ThickRegionVertex* vertex : vertices)
        delete vertex;
    vertices.clear();
    quads.clear();
}

// Scans from the front and returns the first match, not the nearest, with its position unchanged.
// With (0, 0) in the list, (0.000005, 0) returns that vertex, while (0.00002, 0) lies beyond the
// limit and is added with index 1. The scan is linear, so adding many points costs quadratic time.
ThickRegionVertex* ThickRegion::FindOrAddVertex(const vec2& point, ThickRegionVertexList& list)
{
    for (ThickRegionVertex* vertex : list) {
        const float dx = vertex->position.x - point.x;
        const float dy = vertex->position.y - point.y;
        if (std::sqrt(dx * dx + dy * dy) < kCoincidence)
            return vertex;
    }
    auto* added = new ThickRegionVertex;
    added->position = point;
    added->flag = 0;
    // Read before the push, so the index equals the vertex's place in the list; removing or
    // reordering entries later would break that match.
    added->index = static_cast<int32_t>(list.size());
    list.push_back(added);
    return added;
}

// Overwrites the positions in place, so it must run once per build, after all work in pattern
// space; a second call would map local points again. Without a line or shape the points stay in
// pattern space.
void ThickRegion::TransformVerticesToShape()
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (shape == nullptr)
        return;
    const mat3 toShape = shape->GetInverseWorldMatrix();
    for (ThickRegionVertex* vertex : vertices)
        vertex->position = LineDetail::Map2D(toShape, vertex->position);
}

// Quads carry their own corner copies, so mapping the vertices does not move them and they need
// this separate pass, likewise once per build.
void ThickRegion::TransformQuadsToShape()
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    if (shape == nullptr)
        return;
    const mat3 toShape = shape->GetInverseWorldMatrix();
    for (ThickRegionQuad& quad : quads)
        for (vec2& corner : quad.corners)
            corner = LineDetail::Map2D(toShape, corner);
}

// Expects a point still in pattern space; one already mapped to the shape would be transformed
// twice. A missing shape breaks the precondition here, whereas the two transforms simply skip it.
bool ThickRegion::IsPointInsideShape(const vec2& point) const
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    KQ_ASSERT(shape != nullptr);
    if (shape == nullptr)
        return false;
    return shape->IsPointInside(LineDetail::Map2D(shape->GetInverseWorldMatrix(), point));
}

Material* ThickRegion::GetShownMaterial() const
{
    return static_cast<Material*>(shownMaterial.Get());
}

// Follows the stitch to its current material and takes the front face. If the stitch or its
// current material is missing, the held material is released and becomes null. The result is a
// snapshot, so a later colourway switch shows only after another call.
void ThickRegion::RefreshColorway()
{
    const Material2D* current = stitch != nullptr ? stitch->GetMaterials().GetCurrent() : nullptr;
    shownMaterial.Set(current != nullptr ? current->GetFace(kFaceFront) : nullptr);
}

} // namespace Quilvane
