// Geometry across a seam in 3D: the triangles at a seam segment, the fold
// angle and turning a triangle about the seam.
#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace Quilvane {

namespace {

// The fold angle of a flat seam (single-precision π).
constexpr float kFlat = 3.1415927f;
// Two sides meet in 3D when facing points lie this close (mm).
constexpr float kMeetDistance = 3.0f;

struct Corners {
    uint32_t c[3];
};

// The index is not checked here: it must lie in [0, triangleCount), as a result of
// FindSegmentTriangle other than −1 does. Triangle 4 reads entries 12 to 14. The corners keep
// their stored order, because normals and edge directions are derived from it.
Corners CornersOf(const SeamSideMesh& mesh, int triangle)
{
    const uint32_t* t = mesh.triangles + 3 * static_cast<size_t>(triangle);
    return {{t[0], t[1], t[2]}};
}

// Position in the triangle's order of the corner that is neither a nor b;
// −1 when every corner is one of them.
int OppositeCorner(const Corners& t, uint32_t a, uint32_t b)
{
    for (int i = 0; i < 3; ++i) {
        if (t.c[i] != a && t.c[i] != b)
            return i;
    }
    return -1;
}

bool CornersInMesh(const SeamSideMesh& mesh, const Corners& t)
{
    return t.c[0] < mesh.vertexCount && t.c[1] < mesh.vertexCount && t.c[2] < mesh.vertexCount;
}

// The direction follows the corner order, so the same triangle wound the other way gives the
// negated normal. GetFoldAngle has to undo that when the two sides run alike along the seam.
vec3 TriangleNormal(const SeamSideMesh& mesh, const Corners& t)
{
    const vec3& c0 = mesh.positions[t.c[0]];
    vec3 n = Vec3Cross(mesh.positions[t.c[1]] - c0, mesh.positions[t.c[2]] - c0);
    Vec3Normalize(n);
    return n;
}

vec3 Scaled(const vec3& v, float s)
{
    return vec3(v.x * s, v.y * s, v.z * s);
}

} // namespace

SeamSideMesh SeamSideMesh::OfPattern(Pattern* pattern)
{
    SeamSideMesh mesh;
    // All or nothing: if the pattern or one of its arrays is absent, the caller gets a mesh whose
    // IsValid is false. The arrays are not copied, so a fold writes through the pointer the
    // pattern handed out.
    if (!pattern || !pattern->GetTriangleIndices() || !pattern->GetPositions())
        return mesh;
    mesh.triangles = pattern->GetTriangleIndices();
    mesh.triangleCount = pattern->GetTriangleCount3D();
    mesh.positions = pattern->GetPositions();
    mesh.vertexCount = pattern->GetVertexCount();
    return mesh;
}

// Const queries call this, which is why the flag is mutable. Only the first fault is logged until
// ClearFoldFault resets the flag; later ones are silent, even of another kind.
void SeamLinePair::ReportFoldFault(const char* what) const
{
    if (!bFoldFault)
        qCWarning(lcModel, "Seam pair fold query: %s", what);
    bFoldFault = true;
}

bool SeamLinePair::IsFoldIndexInRange(const SeamSideMesh& mesh, int side, int j) const
{
    const std::vector<unsigned int>& idx = GetSide(side).GetMeshVertices();
    // Segment j needs points j and j + 1, so n points allow j from 0 to n − 2: with 5 points, 3
    // passes and 4 is refused. Adding 1 on the left rather than subtracting from size() keeps an
    // empty list from wrapping around.
    if (j < 0 || static_cast<size_t>(j) + 1 >= idx.size())
        return false;
    return idx[static_cast<size_t>(j)] < mesh.vertexCount && idx[static_cast<size_t>(j) + 1] < mesh.vertexCount;
}

int SeamLinePair::FindSegmentTriangle(int side, int j) const
{
    const SeamLine& line = GetSide(side);
    if (!line.GetPattern())
        return -1;
    return FindSegmentTriangle(SeamSideMesh::OfPattern(line.GetPattern()), side, j);
}

int SeamLinePair::FindSegmentTriangle(const SeamSideMesh& mesh, int side, int j) const
{
    if (!mesh.IsValid())
        return -1;
    if (!IsFoldIndexInRange(mesh, side, j)) {
        ReportFoldFault("seam segment beyond the side's mesh points");
        return -1;
    }
    const std::vector<unsigned int>& idx = GetSide(side).GetMeshVertices();
    const uint32_t a = idx[static_cast<size_t>(j)];
    const uint32_t b = idx[static_cast<size_t>(j) + 1];
    // Incident triangles are listed in increasing order: the last triangle
    // of a's list that b shares is the highest such triangle.
    int found = -1;
    // The scan has no early exit, since the highest matching index is wanted, so every lookup
    // costs one pass over the whole mesh. GetFoldAngle makes up to four such passes per segment.
    for (uint32_t t = 0; t < mesh.triangleCount; ++t) {
        const Corners c = CornersOf(mesh, static_cast<int>(t));
        const bool hasA = c.c[0] == a || c.c[1] == a || c.c[2] == a;
        const bool hasB = c.c[0] == b || c.c[1] == b || c.c[2] == b;
        // The third corner is tested too, so that callers may index positions with all three
        // corners of the result unchecked.
        if (hasA && hasB && CornersInMesh(mesh, c))
            found = static_cast<int>(t);
    }
    if (found < 0)
        ReportFoldFault("no mesh triangle holds the seam segment");
    return found;
}

namespace {

// How the two sides run along segment 0; Apart when they cannot be compared.
enum class Winding { Opposed, Aligned, Apart };

} // namespace

// Decides from segment 0 alone and lets the answer stand for the whole seam. On each side the seam
// edge is taken in the order its triangle runs through it. Consistently wound neighbours run
// through a shared edge in opposite directions (Opposed); the same direction means that one side
// is turned over (Aligned).
static Winding CompareWindings(const SeamLinePair& pair, const SeamSideMesh* meshes, bool& faulted)
{
    uint32_t u[2];
    uint32_t v[2];
    for (int k = 0; k < 2; ++k) {
        const int t = pair.FindSegmentTriangle(meshes[k], k, 0);
        if (t < 0)
            return Winding::Apart;
        const std::vector<unsigned int>& idx = pair.GetSide(k).GetMeshVertices();
        const Corners c = CornersOf(meshes[k], t);
        const int o = OppositeCorner(c, idx[0], idx[1]);
        if (o < 0)
            return Winding::Apart;
        // Stepping on cyclically from the off-seam corner gives the seam edge in winding order.
        // For corners 7, 9, 4 and seam points 4 and 7, o is 1, so u is 4 and v is 7.
        u[k] = c.c[(o + 1) % 3];
        v[k] = c.c[(o + 2) % 3];
    }
    const vec3* p0 = meshes[0].positions;
    const vec3* p1 = meshes[1].positions;
    const auto close = [](const vec3& a, const vec3& b) { return Vec3Length(a - b) <= kMeetDistance; };
    // The sign of the dot product selects which ends should coincide: start with start when the
    // edges run alike, start with end otherwise. Both ends must then lie within kMeetDistance.
    if (Vec3Dot(p1[v[1]] - p1[u[1]], p0[v[0]] - p0[u[0]]) > 0.0f) {
        if (close(p0[u[0]], p1[u[1]]) && close(p0[v[0]], p1[v[1]]))
            return Winding::Aligned;
    } else if (close(p0[u[0]], p1[v[1]]) && close(p0[v[0]], p1[u[1]])) {
        return Winding::Opposed;
    }
    // Set only when both edges were found but lie too far apart. The earlier Apart returns leave
    // it untouched.
    faulted = true;
    return Winding::Apart;
}

bool SeamLinePair::AreWindingsAligned() const
{
    return AreWindingsAligned(SeamSideMesh::OfPattern(arrSeamLine[0].GetPattern()),
                              SeamSideMesh::OfPattern(arrSeamLine[1].GetPattern()));
}

bool SeamLinePair::AreWindingsAligned(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1) const
{
    if (!mesh0.IsValid() || !mesh1.IsValid()) {
        ReportFoldFault("a side has no mesh");
        return false;
    }
    const SeamSideMesh meshes[2] = {mesh0, mesh1};
    bool apart = false;
    const Winding w = CompareWindings(*this, meshes, apart);
    if (apart)
        ReportFoldFault("the sides do not meet within 3 mm");
    // False covers opposed windings as well as sides that could not be compared.
    return w == Winding::Aligned;
}

float SeamLinePair::GetFoldAngle(int j) const
{
    return GetFoldAngle(SeamSideMesh::OfPattern(arrSeamLine[0].GetPattern()),
                        SeamSideMesh::OfPattern(arrSeamLine[1].GetPattern()), j);
}

float SeamLinePair::GetFoldAngle(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1, int j) const
{
    const size_t n0 = arrSeamLine[0].GetMeshVertices().size();
    // A segment beyond side 0 is quietly flat, with no fault flagged. A segment that only side 1
    // lacks is reported by FindSegmentTriangle.
    if (j < 0 || static_cast<size_t>(j) + 1 >= n0)
        return kFlat;
    if (!mesh0.IsValid() || !mesh1.IsValid()) {
        ReportFoldFault("a side has no mesh");
        return kFlat;
    }
    const SeamSideMesh meshes[2] = {mesh0, mesh1};
    Corners tri[2];
    vec3 normal[2];
    for (int k = 0; k < 2; ++k) {
        const int t = FindSegmentTriangle(meshes[k], k, j);
        if (t < 0)
            return kFlat;
        tri[k] = CornersOf(meshes[k], t);
        normal[k] = TriangleNormal(meshes[k], tri[k]);
    }
    bool apart = false;
    const Winding w = CompareWindings(*this, meshes, apart);
    if (w == Winding::Apart) {
        ReportFoldFault("the sides do not meet within 3 mm");
        return kFlat;
    }
    // Sides that run alike have normals on opposite faces of the cloth. Turning the second one
    // over makes a flat seam give parallel normals, hence the angle π.
    if (w == Winding::Aligned)
        normal[1] = Scaled(normal[1], -1.0f);
    const std::vector<unsigned int>& idx0 = arrSeamLine[0].GetMeshVertices();
    const int o = OppositeCorner(tri[0], idx0[static_cast<size_t>(j)], idx0[static_cast<size_t>(j) + 1]);
    if (o < 0) {
        ReportFoldFault("a seam triangle has no corner off the seam");
        return kFlat;
    }
    const uint32_t g = tri[0].c[(o + 1) % 3];
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float d = std::clamp(Vec3Dot(normal[0], normal[1]), -1.0f, 1.0f);
    const float a = std::acos(d);
    const vec3 off = mesh0.positions[tri[0].c[o]] - mesh0.positions[g];
    // acos gives only the size of the bend, 0 to π. Its direction comes from whether side 0's
    // triangle rises towards side 1's normal. Normals at 90° give 3π/2 if it does and π/2 if not;
    // a flat seam gives π either way.
    return Vec3Dot(normal[1], off) >= 0.0f ? kFlat + a : kFlat - a;
}

bool SeamLinePair::IsSewnIn3D() const
{
    if (!HasShapes())
        return false;
    return IsSewnIn3D(SeamSideMesh::OfPattern(arrSeamLine[0].GetPattern()),
                      SeamSideMesh::OfPattern(arrSeamLine[1].GetPattern()));
}

bool SeamLinePair::IsSewnIn3D(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1) const
{
    const Shape2D* p0 = arrSeamLine[0].ParametricLine::GetPattern();
    const Shape2D* p1 = arrSeamLine[1].ParametricLine::GetPattern();
    const std::vector<unsigned int>& idx0 = arrSeamLine[0].GetMeshVertices();
    const std::vector<unsigned int>& idx1 = arrSeamLine[1].GetMeshVertices();
    // Both sides on one pattern, pairs not added by the user and unequal point counts all answer
    // false. None of these flags a fold fault.
    if (!HasShapes() || p0 == p1 || !bAddedByUser || idx0.size() != idx1.size())
        return false;
    if (!mesh0.IsValid() || !mesh1.IsValid())
        return false;
    for (size_t i = 0; i < idx0.size(); ++i) {
        if (idx0[i] >= mesh0.vertexCount || idx1[i] >= mesh1.vertexCount)
            return false;
        if (Vec3Length(mesh0.positions[idx0[i]] - mesh1.positions[idx1[i]]) > kMeetDistance)
            return false;
    }
    return true;
}

void SeamLinePair::FoldOtherSide(int side, int j, float target)
{
    FoldOtherSide(SeamSideMesh::OfPattern(arrSeamLine[0].GetPattern()),
                  SeamSideMesh::OfPattern(arrSeamLine[1].GetPattern()), side, j, target);
}

// Moves a single vertex, the off-seam corner of the segment's triangle on the side opposite to the
// one given. The two seam vertices stay where they are, so the seam itself keeps its shape.
void SeamLinePair::FoldOtherSide(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1, int side, int j, float target)
{
    const int t = (side + 1) % 2;
    const SeamSideMesh& mesh = t == 0 ? mesh0 : mesh1;
    const int triangle = FindSegmentTriangle(mesh, t, j);
    if (triangle < 0)
        return;
    const std::vector<unsigned int>& idx = GetSide(t).GetMeshVertices();
    const Corners c = CornersOf(mesh, triangle);
    const int oi = OppositeCorner(c, idx[static_cast<size_t>(j)], idx[static_cast<size_t>(j) + 1]);
    if (oi < 0) {
        ReportFoldFault("a seam triangle has no corner off the seam");
        return;
    }
    const uint32_t o = c.c[oi];
    const uint32_t a = c.c[(oi + 1) % 3];
    const uint32_t b = c.c[(oi + 2) % 3];
    // At a corner of the outline the third vertex can be a seam point as well. Turning it would
    // pull the seam apart, so the triangle is left alone.
    if (std::find(idx.begin(), idx.end(), o) != idx.end())
        return;
    vec3* p = mesh.positions;
    vec3 w = p[b] - p[a];
    Vec3Normalize(w);
    const SeamSideMesh meshes[2] = {mesh0, mesh1};
    bool apart = false;
    const Winding winding = CompareWindings(*this, meshes, apart);
    if (winding == Winding::Apart) {
        ReportFoldFault("the sides do not meet within 3 mm");
        return;
    }
    // A positive turn about w must increase the fold angle whichever side moves. That holds for
    // side 0's own edge direction and for an opposed side 1; an aligned side 1 runs the other way
    // and needs its axis reversed.
    if (winding == Winding::Aligned && t == 1)
        w = Scaled(w, -1.0f);
    // Only the difference is turned, so the current angle must be read before the vertex moves.
    // From flat (π) to a target of 3π/2 the turn is π/2.
    const float theta = target - GetFoldAngle(mesh0, mesh1, j);
    const float cs = std::cos(theta);
    const float sn = std::sin(theta);
    const vec3 r = p[o] - p[b];
    // Rodrigues: cos θ·r + (1 − cos θ)(w·r)w + sin θ·(w × r).
    const vec3 turned = Scaled(r, cs) + Scaled(w, (1.0f - cs) * Vec3Dot(w, r)) + Scaled(Vec3Cross(w, r), sn);
    p[o] = p[b] + turned;
}

void SeamLinePair::SetRestFoldFromMesh()
{
    SetRestFoldFromMesh(SeamSideMesh::OfPattern(arrSeamLine[0].GetPattern()),
                        SeamSideMesh::OfPattern(arrSeamLine[1].GetPattern()));
}

// Reduces the draped shape to a bend direction: the segments vote and the rest sine becomes 1 or
// −1, never a value between. At least two points on both sides are needed, which also keeps the
// segment count above zero.
void SeamLinePair::SetRestFoldFromMesh(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1)
{
    const size_t n = std::min(arrSeamLine[0].GetMeshVertices().size(), arrSeamLine[1].GetMeshVertices().size());
    if (n < 2 || !mesh0.IsValid() || !mesh1.IsValid())
        return;
    int votes = 0;
    const size_t segments = n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The sign of the half-angle sine follows the side of the hinge the
        // bend goes to, which the fold angle already tells.
        const float angle = GetFoldAngle(mesh0, mesh1, static_cast<int>(i));
        // A segment whose angle falls back to flat counts as a positive vote.
        votes += angle >= kFlat ? 1 : -1;
    }
    // With 3 votes up and 2 down the mean is 0.2 and the sine 1. A tie gives 0 and also ends at 1.
    SetRestSineAngle(static_cast<float>(votes) / static_cast<float>(segments) >= 0.0f ? 1.0f : -1.0f);
}

} // namespace Quilvane
