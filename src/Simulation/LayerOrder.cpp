// Layer-order queries: whether a stored pattern or vertex order applies to
// two close mesh elements, and the normal pointing from the lower element to
// the upper one.

#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"

namespace Quilvane {

namespace {

// The elements a query compares: their normal, their pattern ids, the
// triangles an id must be found on, and their vertices.
// Lists point into the mesh records (queries run inside hot loops and
// allocate nothing); a triangle keeps its own id and index inline.
struct LayerElement {
    vec3 normal;
    // The list pointers hold only while the mesh arrays keep their storage, so an element must not
    // outlive the query that builds it.
    const uint32_t* patterns;
    size_t patternCount;
    const uint32_t* triangles;
    size_t triangleCount;
    // Storage for a triangle's one-entry lists. The pointers above then refer to this same object,
    // so a copied element would still point into the one it was copied from.
    uint32_t ownPattern;
    uint32_t ownTriangle;
    uint32_t vertices[3];
    int vertexCount;
};

enum class Kind { Vertex, Edge, Triangle };

} // namespace

namespace {

// Fills in place: a triangle's lists point at the element itself.
void MakeElement(const DeforQuilvane& s, Kind kind, uint32_t index, LayerElement& e)
{
    e = LayerElement{};
    switch (kind) {
    case Kind::Vertex: {
        const InteractiveVertex& v = s.arrInteractiveVertex[index];
        e.normal = s.arrVertexNormal[index];
        e.patterns = v.arrLayerGroup.data();
        e.patternCount = v.arrLayerGroup.size();
        e.triangles = v.arrTriangle.data();
        e.triangleCount = v.arrTriangle.size();
        e.vertices[0] = index;
        e.vertexCount = 1;
        break;
    }
    case Kind::Edge: {
        const InteractiveEdge& ed = s.arrInteractiveEdge[index];
        // The sum of the two end normals is rescaled to unit length, so that the facing threshold
        // in QueryOrder means the same angle for a long sum as for a short one.
        e.normal = s.arrVertexNormal[ed.uiVertex0] + s.arrVertexNormal[ed.uiVertex1];
        Vec3Normalize(e.normal);
        e.patterns = ed.arrLayerGroup.data();
        e.patternCount = ed.arrLayerGroup.size();
        e.triangles = ed.arrTriangle.data();
        e.triangleCount = ed.arrTriangle.size();
        e.vertices[0] = ed.uiVertex0;
        e.vertices[1] = ed.uiVertex1;
        e.vertexCount = 2;
        break;
    }
    case Kind::Triangle: {
        e.normal = s.arrTriangleNormal[index];
        const int32_t group = s.arrInteractiveTriangle[index].iLayerGroup;
        // A negative group means the triangle has no pattern. The cast turns -1 into a huge id,
        // but patternCount is then 0, so the id is never looked up.
        e.ownPattern = static_cast<uint32_t>(group);
        e.patterns = &e.ownPattern;
        e.patternCount = group >= 0 ? 1 : 0;
        e.ownTriangle = index;
        e.triangles = &e.ownTriangle;
        e.triangleCount = 1;
        for (int k = 0; k < 3; ++k)
            e.vertices[k] = s.arrIndex[3 * index + k];
        e.vertexCount = 3;
        break;
    }
    }
}

// The pattern id is compared as a signed value because iLayerGroup is signed. An element without
// triangles gives false.
bool HasTriangleOfPattern(const DeforQuilvane& s, const LayerElement& e, uint32_t pattern)
{
    for (size_t i = 0; i < e.triangleCount; ++i) {
        if (s.arrInteractiveTriangle[e.triangles[i]].iLayerGroup == static_cast<int32_t>(pattern))
            return true;
    }
    return false;
}

// checkX: the X side must have a triangle of the pattern (all but the
// vertex-triangle query); checkY: the same for Y (edge-edge, vertex-vertex).
bool QueryOrder(const DeforQuilvane& s, const LayerElement& X, const LayerElement& Y, bool facingTest, bool checkX,
                bool checkY, uint8_t& flag, vec3& normal)
{
    // The absolute value lets opposed normals pass; only elements standing nearly upright to each
    // other are turned away. For unit normals 0.3 is an angle of about 72.5 degrees, so 80 degrees
    // (0.17) is refused and 60 degrees (0.5) goes on.
    if (facingTest && std::fabs(Vec3Dot(X.normal, Y.normal)) < 0.3f)
        return false;
    // The first stored pair that passes its check decides, so the order of the pattern lists
    // matters when several pairs are stored. When no pair does, flag and normal keep the caller's
    // values.
    for (size_t i = 0; i < X.patternCount; ++i) {
        const uint32_t p = X.patterns[i];
        for (size_t j = 0; j < Y.patternCount; ++j) {
            const uint32_t q = Y.patterns[j];
            auto forward = s.mapPatternLayerOrder.find({p, q});
            if (forward != s.mapPatternLayerOrder.end() && (!checkX || HasTriangleOfPattern(s, X, p))) {
                // The flag tells whose normal is returned: 1 for X, 0 for Y. A stored 0 reverses
                // that normal.
                flag = 1;
                normal = forward->second == 0 ? -X.normal : X.normal;
                return true;
            }
            // This is also reached when the forward entry exists but X has no triangle of pattern
            // p, so a failed check does not end the search.
            auto backward = s.mapPatternLayerOrder.find({q, p});
            if (backward != s.mapPatternLayerOrder.end() && (!checkY || HasTriangleOfPattern(s, Y, q))) {
                flag = 0;
                normal = backward->second == 0 ? -Y.normal : Y.normal;
                return true;
            }
        }
    }
    // Vertex orders are a fallback, read only after no pattern pair has decided. An edge against a
    // triangle tries up to 2 * 3 = 6 vertex pairs.
    for (int i = 0; i < X.vertexCount; ++i) {
        for (int j = 0; j < Y.vertexCount; ++j) {
            const uint32_t x = X.vertices[i], y = Y.vertices[j];
            auto forward = s.mapVertexLayerOrder.find({x, y});
            if (forward != s.mapVertexLayerOrder.end()) {
                // The flag still names the owner of the normal, but here the key {x, y} selects Y,
                // while a pattern key {p, q} selects X. The sign test differs too: every stored
                // value other than 1 reverses the normal.
                flag = 0;
                normal = forward->second != 1 ? -Y.normal : Y.normal;
                return true;
            }
            auto backward = s.mapVertexLayerOrder.find({y, x});
            if (backward != s.mapVertexLayerOrder.end()) {
                flag = 1;
                normal = backward->second != 1 ? -X.normal : X.normal;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool DeforQuilvane::QueryVertexTriangleOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const
{
    // The record array is compared with the vertex count because MakeElement indexes it without a
    // bounds check.
    if (x >= uiVertexCount || y >= uiTriangleCount || arrInteractiveVertex.size() != uiVertexCount)
        return false;
    LayerElement X, Y;
    MakeElement(*this, Kind::Vertex, x, X);
    MakeElement(*this, Kind::Triangle, y, Y);
    return QueryOrder(*this, X, Y, true, false, false, flag, normal);
}

bool DeforQuilvane::QueryEdgeEdgeOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const
{
    if (x >= uiEdgeCount || y >= uiEdgeCount)
        return false;
    LayerElement X, Y;
    MakeElement(*this, Kind::Edge, x, X);
    MakeElement(*this, Kind::Edge, y, Y);
    return QueryOrder(*this, X, Y, true, true, true, flag, normal);
}

bool DeforQuilvane::QueryEdgeTriangleOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const
{
    if (x >= uiEdgeCount || y >= uiTriangleCount)
        return false;
    LayerElement X, Y;
    MakeElement(*this, Kind::Edge, x, X);
    MakeElement(*this, Kind::Triangle, y, Y);
    // Only the edge needs the pattern check. The triangle's single pattern is read from its own
    // record, so the check would be met by the triangle itself.
    return QueryOrder(*this, X, Y, true, true, false, flag, normal);
}

bool DeforQuilvane::QueryVertexVertexOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const
{
    if (x >= uiVertexCount || y >= uiVertexCount || arrInteractiveVertex.size() != uiVertexCount)
        return false;
    LayerElement X, Y;
    MakeElement(*this, Kind::Vertex, x, X);
    MakeElement(*this, Kind::Vertex, y, Y);
    // The facing test is off here, so two vertices can be ordered whatever the angle between their
    // normals.
    return QueryOrder(*this, X, Y, false, true, true, flag, normal);
}

} // namespace Quilvane
