// The render shapes of the simulated patterns: one ClothShape in a MatShape
// per pattern, drawn as one surface or, in the thick render mode, as a front
// and a back copy joined by a rounded rim, plus the bound-mesh shapes that
// trims and prints ride on.

#include <algorithm>

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/ClothControllerRenderShapes";

bool IsThickRenderMode()
{
    // Mode 0 is the thick one, and any other value draws a single surface. The mode is read afresh
    // at each call, so the index and bound-mesh builders follow the mode at the moment they run,
    // not the one an existing shape was built with.
    return Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() == 0;
}

// The outline lines, then the lines of every hole, each with its rim
// orientation: the outline's clockwise test (inverted for a flipped zipper
// teeth pattern), the inverse of each hole's.
template <typename Visit>
void ForEachRimShape(const Pattern& pattern, Visit visit)
{
    // The visiting order, outline first and then the holes as listInnerShape has them, is what
    // ties the rim together: the point count, the vertex fill and the index build each keep a
    // running point number over this same walk. A change of order here must also be made in
    // UpdateSideTexCoords, which walks the shapes on its own.
    bool outline = pattern.IsOutlineOrientedWorld();
    if (pattern.IsZipperTeethPattern() && pattern.IsTextureUMirrored())
        outline = !outline;
    visit(static_cast<const Shape2D&>(pattern), outline);
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (inner && inner->IsHole())
            visit(*inner, !inner->IsOutlineOrientedWorld());
    }
}

// The rim faces of one shape's lines: ring c of rim point p is vertex
// 2F + c·B + p; the running point offset o goes on across shapes.
void AppendRimIndices(std::vector<uint32_t>& out, const Shape2D& shape, bool orientation, uint32_t primitiveSize,
                      uint32_t front, uint32_t ring, uint32_t segments, uint32_t& offset)
{
    // The rim vertices lie after the front and back copies, ring by ring. With F = 10, B = 4, ring
    // 2 and point 1 this gives 20 + 8 + 1 = 29.
    auto P = [&](uint32_t c, uint32_t p) { return 2u * front + c * ring + p; };
    for (const Line* line : shape.GetLineList()) {
        const uint32_t points = line ? static_cast<uint32_t>(line->GetMeshPointIndices().size()) : 0u;
        // A line of n points has n - 1 segments, so a line with one point or none adds no faces.
        // No face is made between the last point of one line and the first of the next.
        for (uint32_t k = 0; k + 1 < points; ++k) {
            const uint32_t a = offset + k;
            const uint32_t b = offset + k + 1;
            for (uint32_t c = 0; c < segments; ++c) {
                if (primitiveSize == 4) {
                    if (orientation)
                        out.insert(out.end(), {P(c, a), P(c + 1, a), P(c + 1, b), P(c, b)});
                    else
                        out.insert(out.end(), {P(c + 1, a), P(c, a), P(c, b), P(c + 1, b)});
                } else if (orientation) {
                    // The same quad as above, cut along the diagonal from (c, a) to (c + 1, b).
                    // The other orientation swaps the two rings, which turns the winding round.
                    out.insert(out.end(), {P(c, a), P(c + 1, a), P(c + 1, b), P(c, a), P(c + 1, b), P(c, b)});
                } else {
                    out.insert(out.end(), {P(c + 1, a), P(c, a), P(c, b), P(c + 1, a), P(c, b), P(c + 1, b)});
                }
            }
        }
        // The offset moves on by the full point count even if the line gave no faces, because each
        // of its points still has a column of rim vertices.
        offset += points;
    }
}

// Takes a render object off the node; one that nothing holds any more
// leaves the Library's list and goes.
void DropFromNode(Transformer3D* node, MatShape* shape)
{
    // Nothing more happens if the node did not hold the shape or if something else still refers to
    // it; in the latter case it is off the node but stays alive.
    if (!node || !shape || !node->RemoveSceneObject(shape) || shape->GetReferCount() != 0)
        return;
    auto& listed = Library::GetInstance()->GetMaterialShapes();
    const auto at = std::find(listed.begin(), listed.end(), shape);
    // Deletion depends on finding the shape in the Library's list, so one that is not listed there
    // is left alone. The ClothShape inside is not freed here; callers sweep those with
    // DeleteUnreferenced.
    if (at != listed.end()) {
        listed.erase(at);
        delete shape;
    }
}

} // namespace

// Lists the mesh vertices that get an extra render vertex, in the order the extras are laid out
// after the mesh vertices. A point shared by two successive lines is listed once, as the start of
// the second: {5,6,7} and {7,8} give 5,6,7,8, and the closed loop {5,6}, {6,7}, {7,5} gives 5,6,7.
// BuildSplitNumbering repeats this walk and must skip and join lines by the same conditions, or
// split indices would point at the wrong vertices.
std::vector<uint32_t> ClothController::CollectInnerLineRenderPoints(const Pattern& pattern)
{
    std::vector<uint32_t> out;
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (!inner || inner->IsHole())
            continue;
        const LineList& lines = inner->GetLineList();
        const size_t count = lines.size();
        for (size_t i = 0; i < count; ++i) {
            const Line* line = lines[i];
            if (!line || line->GetMeshPointIndices().size() < 2)
                continue;
            const std::vector<uint32_t>& points = line->GetMeshPointIndices();
            out.insert(out.end(), points.begin(), points.end() - 1);
            // The modulo makes the last line look at the first, so a closed shape does not list
            // its starting point twice. A shape with a single line is compared with itself.
            const Line* next = lines[(i + 1) % count];
            if (!next || next->GetMeshPointIndices().empty() || next->GetMeshPointIndices().front() != points.back())
                out.push_back(points.back());
        }
    }
    return out;
}

// Gives B, the number of vertices in one rim ring. Shared line ends count once per line, since
// each line has its own rim columns: four outline lines of 5 points give 20, not 16.
uint32_t ClothController::CountRimPoints(const Pattern& pattern)
{
    uint32_t count = 0;
    ForEachRimShape(pattern, [&count](const Shape2D& shape, bool) {
        for (const Line* line : shape.GetLineList())
            count += line ? static_cast<uint32_t>(line->GetMeshPointIndices().size()) : 0u;
    });
    return count;
}

// Brings the node in line with the given patterns: outdated shapes are dropped, new ones built,
// and then the passes that depend on a finished shape are run. The node is stored first because
// the drops and builds below work on pClothNode.
void ClothController::AttachToClothNode(bool /*rebuildExtras*/, const PatternList& patterns, Transformer3D* node)
{
    kqAssert(node != nullptr, kSource, __LINE__);
    if (!node)
        return;
    pClothNode = node;
    // The node's shapes (patterns and what rides on them) of patterns
    // rebuilt now or no longer this controller's go; the others point back
    // at this controller.
    std::vector<MatShape*> removed;
    for (SceneObject* object : node->GetSceneObjects()) {
        auto* shape = dynamic_cast<MatShape*>(object);
        auto* cloth = shape ? dynamic_cast<ClothShape*>(shape->GetShape()) : nullptr;
        Pattern* pattern = cloth ? cloth->GetSimulatedPattern() : nullptr;
        if (!pattern)
            continue;
        const bool rebuilt = std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
        const bool ours = std::find(listPattern.begin(), listPattern.end(), pattern) != listPattern.end();
        if (rebuilt || !ours)
            removed.push_back(shape);
        else
            cloth->SetController(this);
    }
    for (MatShape* shape : removed)
        DropFromNode(node, shape);
    // Dropping a MatShape leaves its ClothShape in the Library's separate shape list, so the ones
    // without a holder are swept once after the loop.
    Library::GetInstance()->GetShapes().DeleteUnreferenced();
    listPattern.RenumberSelfIndex();
    std::vector<Pattern*> built;
    for (Shape2D* shape : patterns) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
            BuildPatternShape(pattern);
            // The pattern is listed even if no shape could be built for it. SplitRenderVertices
            // and UpdateSideTexCoords look for the render shape themselves and pass over a pattern
            // without one.
            built.push_back(pattern);
        }
    }
    // The new shapes take the current render mode (split folds, rim
    // texture, thickness, display state) and the simulation positions.
    SplitRenderVertices(built);
    UpdateSideTexCoords(built);
    UpdateRenderThicknessOffsets(patterns);
    RefreshPatternRenderMeshes(built);
    ApplyClothRenderMode(Library::GetInstance()->GetClothDisplayState().GetClothRenderMode());
    RefreshSeamDisplay();
}

// Takes the render shapes of the controller's patterns and of their prints off the node and clears
// the links to them. Without a node it does nothing, and the links stay as they are.
void ClothController::DropRenderShapes()
{
    if (!pClothNode)
        return;
    for (Shape2D* shape : listPattern) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // The link goes first: the shape may be deleted with its drop.
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (MatShape* rendered = print ? print->GetRenderMesh() : nullptr) {
                print->SetRenderMesh(nullptr);
                DropFromNode(pClothNode, rendered);
            }
        }
        if (MatShape* rendered = pattern->GetRenderMesh()) {
            pattern->SetRenderMesh(nullptr);
            DropFromNode(pClothNode, rendered);
        }
    }
    // Swept last, when the MatShapes that held the cloth shapes have been dropped.
    Library::GetInstance()->GetShapes().DeleteUnreferenced();
}

// Builds the drawable shape of one pattern and returns it, or null if the pattern is null, lacks a
// fabric or has no mesh. A curved pattern that already has a render mesh keeps it and just gets
// the controller set again; otherwise vertices, index groups and materials are made anew. Both
// ways end in the common tail, which refreshes the display state and builds the prints and trims.
MatShape* ClothController::BuildPatternShape(Pattern* pattern)
{
    if (!pattern)
        return nullptr;
    const bool curved = pattern->IsCurvedPattern();
    MatShape* matShape = curved ? pattern->GetRenderMesh() : nullptr;
    if (matShape) {
        if (auto* cloth = dynamic_cast<ClothShape*>(matShape->GetShape()))
            cloth->SetController(this);
    } else {
        // A pattern read from a file may lack its fabric: its shape cannot
        // be drawn, but the rest of the garment can.
        if (!pattern->HasFabric()) {
            qCWarning(lcModel) << "ClothController::BuildPatternShape: pattern" << pattern->GetName()
                               << "has no fabric; its render shape is skipped";
            return nullptr;
        }
        // A pattern not meshed yet has nothing to draw.
        if (pattern->GetVertexCount() == 0 || pattern->GetTriangleCount3D() == 0)
            return nullptr;
        // A rebuilt shape replaces the pattern's old one and its prints'.
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print)
                DropFromNode(pClothNode, print->GetRenderMesh());
        }
        DropFromNode(pClothNode, pattern->GetRenderMesh());
        // Curved patterns are drawn as one surface even in the thick mode. BuildRenderIndices
        // refuses them by the same test, so the two conditions must stay alike.
        const bool thick = IsThickRenderMode() && !curved;
        const std::vector<uint32_t> linePoints = CollectInnerLineRenderPoints(*pattern);
        const uint32_t meshCount = pattern->GetVertexCount();
        // F is the size of one surface: the mesh vertices followed by the inner line extras. The
        // thick layout is front, back, then S + 1 rings of B rim points. For 100 mesh vertices, 8
        // extras, B = 20 and S = 4, F is 108 and the total is 2 * 108 + 20 * 5 = 316.
        const uint32_t F = meshCount + static_cast<uint32_t>(linePoints.size());
        const uint32_t B = thick ? CountRimPoints(*pattern) : 0u;
        const uint32_t S = static_cast<uint32_t>(uiRimSegmentCount);
        const uint32_t total = thick ? 2u * F + B * (S + 1u) : F;

        std::vector<float> positions(3u * size_t(total), 0.0f);
        std::vector<float> texCoords(2u * size_t(total), 0.0f);
        // Records for each render vertex which mesh vertex it copies, so that several render
        // vertices can follow the same simulated point.
        std::vector<uint32_t> sourceIndex(total, 0u);
        auto put = [&](uint32_t at, uint32_t source) {
            const vec3 p = pattern->GetMesh3DPosition(static_cast<int>(source));
            const vec2 t = source < pattern->baTex.size() ? pattern->baTex[source] : vec2(0.0f, 0.0f);
            positions[3u * at] = p.x;
            positions[3u * at + 1] = p.y;
            positions[3u * at + 2] = p.z;
            texCoords[2u * at] = t.x;
            texCoords[2u * at + 1] = t.y;
            sourceIndex[at] = source;
        };
        // The extras start as plain duplicates of their mesh vertices. They come into use when
        // SplitRenderVertices writes their numbers into the triangle indices.
        for (uint32_t v = 0; v < F; ++v) {
            const uint32_t source = v < meshCount ? v : linePoints[v - meshCount];
            put(v, source);
            if (thick)
                put(v + F, source);
        }
        if (thick) {
            // This running point number has to advance exactly as the offset in AppendRimIndices
            // does: one step per point, null lines skipped, going on across shapes.
            uint32_t p = 0;
            ForEachRimShape(*pattern, [&](const Shape2D& shape, bool) {
                for (const Line* line : shape.GetLineList()) {
                    if (!line)
                        continue;
                    for (uint32_t source : line->GetMeshPointIndices()) {
                        // The S + 1 rings of a point all start at the same position, so the rim
                        // has no width in these arrays.
                        for (uint32_t c = 0; c <= S; ++c)
                            put(2u * F + c * B + p, source);
                        ++p;
                    }
                }
            });
        }

        std::vector<uint32_t> counts;
        std::vector<const uint32_t*> arrays;
        std::vector<uint32_t> quadCounts;
        std::vector<const uint32_t*> quadArrays;
        RenderIndexRecord triangles;
        RenderIndexRecord quads;
        std::vector<uint32_t> single;
        const uint32_t triangleCount = pattern->GetTriangleCount3D();
        if (thick) {
            triangles.primitiveSize = 3;
            triangles.primitiveCount = triangleCount;
            triangles.frontVertexCount = F;
            triangles.ringSize = B;
            BuildRenderIndices(triangles, pattern);
            // The three groups are front, back and rim, in the order of the three materials
            // fetched below.
            kqAssert(triangles.arrays.size() == 3, kSource, __LINE__);
            for (size_t i = 0; i < triangles.arrays.size(); ++i) {
                counts.push_back(static_cast<uint32_t>(triangles.arrays[i].size()));
                // These pointers look into the record's own vectors, so the record must stay in
                // place and unresized until the ClothShape has been constructed.
                arrays.push_back(triangles.arrays[i].data());
            }
            if (pattern->uiQuadCount > 0) {
                quads.primitiveSize = 4;
                quads.primitiveCount = pattern->uiQuadCount;
                quads.frontVertexCount = F;
                quads.ringSize = B;
                BuildRenderIndices(quads, pattern);
                for (size_t i = 0; i < quads.arrays.size(); ++i) {
                    quadCounts.push_back(static_cast<uint32_t>(quads.arrays[i].size()));
                    quadArrays.push_back(quads.arrays[i].data());
                }
            }
        } else {
            if (const uint32_t* indices = pattern->GetTriangleIndices())
                single.assign(indices, indices + 3u * size_t(triangleCount));
            counts.push_back(static_cast<uint32_t>(single.size()));
            arrays.push_back(single.data());
        }

        auto* cloth = new ClothShape(total, positions.data(), nullptr, texCoords.data(), sourceIndex.data(),
                                     sourceIndex.data(), counts, arrays, pattern, pattern, quadCounts, quadArrays,
                                     quadArrays.size() == arrays.size());
        cloth->SetController(this);
        Library* library = Library::GetInstance();
        library->GetShapes().push_back(cloth);
        std::vector<Material*> materials;
        // One material per index group. The fabric can be used without a test here because
        // patterns without one have already returned.
        for (unsigned int face = 0; face < (thick ? 3u : 1u); ++face)
            materials.push_back(pattern->GetFabric()->GetMaterial(face));
        matShape = new MatShape(cloth, &materials, nullptr);
        library->GetMaterialShapes().push_back(matShape);
    }

    // Common tail.
    matShape->SetVisible(pattern->IsVisible());
    uint32_t state = 0;
    // Frozen wins over inactive: a pattern that is both gets state 3.
    if (pattern->IsFrozen())
        state = 3;
    else if (!pattern->IsActive())
        state = 1;
    matShape->SetMeshDisplayState(state);
    matShape->SetReinforced(pattern->bReinforced);
    matShape->SetName(pattern->GetName());
    if (pClothNode)
        pClothNode->AddSceneObject(matShape);
    BuildPrintShapes(pattern);
    BuildPatternThickLineTrims(pattern, 3);
    BuildSeamThickLineTrims(pattern, SeamLineStitchPair::kTopstitch);
    return matShape;
}

// Appends the front, back and rim index arrays for triangles or quads, depending on primitiveSize.
// The caller sets the primitive size and count, F and B beforehand, and F and B must be those of
// the vertex layout. The record is left untouched for a null or curved pattern and outside the
// thick mode.
void ClothController::BuildRenderIndices(RenderIndexRecord& record, Pattern* pattern) const
{
    if (!pattern || pattern->IsCurvedPattern() || !IsThickRenderMode())
        return;
    const uint32_t size = record.primitiveSize;
    const uint32_t frontCount = size * record.primitiveCount;
    const uint32_t S = static_cast<uint32_t>(uiRimSegmentCount);
    uint32_t rimCount = 0;
    ForEachRimShape(*pattern, [&](const Shape2D& shape, bool) {
        for (const Line* line : shape.GetLineList()) {
            const size_t points = line ? line->GetMeshPointIndices().size() : 0u;
            // Each segment gives S faces of 4 quad indices or 6 triangle indices. A line of 5
            // points with S = 4 adds 4 * 4 * 4 = 64 or 4 * 4 * 6 = 96. The count must agree with
            // what AppendRimIndices writes, which is asserted below.
            if (points >= 2)
                rimCount += static_cast<uint32_t>(points - 1) * S * (size == 4 ? 4u : 6u);
        }
    });
    record.groupCounts.insert(record.groupCounts.end(), {frontCount, frontCount, rimCount});
    if (size == 3)
        record.secondCounts.push_back(3u * record.primitiveCount);

    const uint32_t* source = nullptr;
    if (size == 4)
        source = pattern->baQuad.size() >= frontCount ? pattern->baQuad.data() : nullptr;
    else
        source = pattern->GetTriangleIndices();
    // Without a source the indices stay zero, so the group keeps its announced size but its faces
    // collapse to a point.
    std::vector<uint32_t> front(frontCount, 0u);
    if (source)
        std::copy(source, source + frontCount, front.begin());
    std::vector<uint32_t> back(frontCount, 0u);
    const uint32_t F = record.frontVertexCount;
    for (uint32_t i = 0; i < frontCount; i += size) {
        // The back faces the other way: the corners after the first reverse.
        back[i] = front[i] + F;
        // With F = 108 the triangle (4, 7, 9) becomes (112, 117, 115) and the quad (0, 1, 2, 3)
        // becomes (108, 111, 110, 109). SplitRenderVertices relies on this corner order when it
        // rewrites the back.
        for (uint32_t k = 1; k < size; ++k)
            back[i + k] = front[i + size - k] + F;
    }
    std::vector<uint32_t> rim;
    rim.reserve(rimCount);
    uint32_t offset = 0;
    ForEachRimShape(*pattern, [&](const Shape2D& shape, bool orientation) {
        AppendRimIndices(rim, shape, orientation, size, F, record.ringSize, S, offset);
    });
    kqAssert(rim.size() == rimCount, kSource, __LINE__);
    record.arrays.push_back(std::move(front));
    record.arrays.push_back(std::move(back));
    record.arrays.push_back(std::move(rim));
}

// Makes the shape and also enters it in the Library's list. MakeBoundMeshShape alone leaves it
// unlisted, so its caller has to see to the shape.
ClothShape* ClothController::BuildBoundMeshShape(Mesh2D* mesh, int faceType, int patternIndex)
{
    ClothShape* shape = MakeBoundMeshShape(mesh, faceType, patternIndex);
    if (shape)
        Library::GetInstance()->GetShapes().push_back(shape);
    return shape;
}

// Makes a shape whose vertices are bound to the pattern's triangles by corner numbers and weights.
// Returns null for a missing mesh or pattern or a face type outside 0 to 2. In the thick mode type
// 0 gives both sides, 1 the front and 2 the back; otherwise one front surface is made whatever the
// type.
ClothShape* ClothController::MakeBoundMeshShape(Mesh2D* mesh, int faceType, int patternIndex)
{
    Pattern* pattern = GetPatternAt(patternIndex);
    kqAssert(faceType >= 0 && faceType <= 2, kSource, __LINE__);
    if (!mesh || !pattern || faceType < 0 || faceType > 2)
        return nullptr;
    bool front = true;
    bool back = false;
    if (IsThickRenderMode()) {
        front = faceType != 2;
        back = faceType != 1;
    }
    const uint32_t n = mesh->uiVertexCount2D;
    const uint32_t V = front && back ? 2u * n : n;
    std::vector<float> positions(3u * size_t(V), 0.0f);
    std::vector<float> texCoords(2u * size_t(V), 0.0f);
    std::vector<ShapeBindingRecord> records(V);
    const uint32_t patternVertices = pattern->GetVertexCount();
    for (uint32_t v = 0; v < n; ++v) {
        ShapeBindingRecord record;
        vec3 p(0.0f, 0.0f, 0.0f);
        // A vertex without a triangle point keeps a default binding and starts at the origin.
        if (v < mesh->arrTrianglePoint.size()) {
            const TrianglePoint& point = mesh->arrTrianglePoint[v];
            for (int k = 0; k < 3; ++k) {
                record.vertex[k] = point.uiCorner[k];
                record.weight[k] = point.fWeight[k];
                // The start position is the weighted sum of the three corners. A corner outside
                // the pattern's mesh adds nothing to it, though its number is still stored in the
                // binding.
                if (point.uiCorner[k] < patternVertices)
                    p = p + pattern->GetMesh3DPosition(static_cast<int>(point.uiCorner[k])) * point.fWeight[k];
            }
        }
        const vec2 t = v < mesh->baTex.size() ? mesh->baTex[v] : vec2(0.0f, 0.0f);
        for (uint32_t copy = 0; copy < (V == n ? 1u : 2u); ++copy) {
            // The back copy of vertex v is v + n, with the same position, texture coordinate and
            // binding; the two sides differ in their triangles.
            const uint32_t at = v + copy * n;
            positions[3u * at] = p.x;
            positions[3u * at + 1] = p.y;
            positions[3u * at + 2] = p.z;
            texCoords[2u * at] = t.x;
            texCoords[2u * at + 1] = t.y;
            records[at] = record;
        }
    }
    const std::vector<uint32_t>& tri = mesh->baTri;
    const size_t triangleIndexCount = 3u * size_t(mesh->uiTriangleCount);
    std::vector<uint32_t> indices;
    auto appendSwapped = [&](uint32_t shift) {
        // Swapping the last two corners turns the face round. With n = 50 and both sides present,
        // (3, 4, 5) becomes (53, 55, 54). The loop stops at a whole triangle if the index array is
        // shorter than the triangle count says.
        for (size_t i = 0; i + 2 < triangleIndexCount && i + 2 < tri.size(); i += 3)
            indices.insert(indices.end(), {tri[i] + shift, tri[i + 2] + shift, tri[i + 1] + shift});
    };
    if (front)
        indices.assign(tri.begin(), tri.begin() + std::min(tri.size(), triangleIndexCount));
    // With the back alone there is just one set of vertices, so its indices must not be shifted.
    if (back)
        appendSwapped(front ? n : 0u);
    auto* shape =
        new ClothShape(V, positions.data(), nullptr, texCoords.data(), {static_cast<uint32_t>(indices.size())},
                       {indices.data()}, records.data(), mesh, pattern);
    shape->SetController(this);
    return shape;
}

// Wraps a trim's shape with its one material, lists it in the Library and puts it on the cloth
// node if there is one. A null shape gives null. The ClothShape itself is not listed here.
MatShape* ClothController::CreateTrimMatShape(ClothShape* shape, int /*faceSide*/, Material* material,
                                              Pattern* /*pattern*/, ThickRegion* owner)
{
    if (!shape)
        return nullptr;
    std::vector<Material*> materials{material};
    auto* matShape = new MatShape(shape, &materials, owner);
    Library::GetInstance()->GetMaterialShapes().push_back(matShape);
    if (pClothNode)
        pClothNode->AddSceneObject(matShape);
    return matShape;
}

// Tells whether the pair names an existing pattern and, within it, an existing vertex or, with
// vertexFlag off, a triangle. For a button head pattern the limits come from the render shape
// instead of the pattern's mesh; without that shape the limit stays 0 and no index passes.
bool ClothController::IsValidIndexPair(const PLIndex& pair, bool vertexFlag) const
{
    if (!IsValidPLIndex(pair) || pair.first >= GetPatternCount())
        return false;
    const Pattern* pattern = GetPatternAt(pair.first);
    if (!pattern)
        return false;
    uint32_t limit = 0;
    if (pattern->IsButtonHeadPattern()) {
        const MatShape* shape = pattern->GetRenderMesh();
        if (vertexFlag)
            limit = shape ? shape->GetVertexCount() : 0u;
        else if (shape && shape->GetShape() && !shape->GetShape()->GetIndexedMeshes().empty())
            limit = shape->GetShape()->GetIndexedMeshes()[0]->GetIndexCount() / 3u;
    } else {
        limit = vertexFlag ? pattern->GetVertexCount() : pattern->GetTriangleCount3D();
    }
    return static_cast<uint32_t>(pair.second) < limit;
}

} // namespace Quilvane
