// OpenGL drawing of one seam line: its styled line in the 2D pattern window,
// the line with its direction tick on the cloth in 3D, and the band along its
// mesh edges in 2D.

#include <cmath>
#include <vector>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Where along the seam the direction tick stands.
constexpr float kTickFraction = 0.2f;

// The line's mesh point at or before parameter t along its 3D ratios: 0
// before the first (and for a line with fewer than two), the last but one
// after the last.
size_t MeshPointAtOrBefore(Line& line, float t)
{
    const size_t n = line.GetMeshPointIndices().size();
    const std::vector<float>& ratios = line.GetMeshPointRatios();
    if (n < 2 || ratios.size() != n || t < ratios[0])
        return 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (std::fabs(t - ratios[k]) <= 1e-5f || (ratios[k] < t && t < ratios[k + 1]))
            return k;
    }
    return n - 2;
}

// The cloth positions of the mesh points of the outline lines the seam runs
// over, in seam direction: from the mesh point of the start on the start
// line to that of the end on the end line. Empty when the start line is not
// on the outline, or when both ends fall on one mesh point of one line.
std::vector<vec3> SeamMeshPath(const SeamLine& seam, const IPatternPiece& mesh)
{
    std::vector<vec3> path;
    const int startIndex = seam.GetStartLineIndex();
    if (startIndex < 0 || !seam.GetEndLine())
        return path;
    const size_t startPoint = MeshPointAtOrBefore(*seam.GetStartLine(), seam.GetStartRatio());
    const size_t endPoint = MeshPointAtOrBefore(*seam.GetEndLine(), seam.GetEndRatio());
    if (seam.GetStartLine() == seam.GetEndLine() && startPoint == endPoint)
        return path;

    const LineList& outline = seam.GetShape()->GetLineList();
    const int n = static_cast<int>(outline.size());
    const bool forwards = seam.GetDirection();
    const int vertexCount = mesh.GetMesh3DVertexCount();
    int previous = -1;
    int i = startIndex;
    // As the 2D walk: one more step than there are lines, for an end behind
    // the start on the start line.
    for (int step = 0; step <= n; ++step) {
        Line* line = outline[static_cast<size_t>(i)];
        const std::vector<uint32_t>& vertices = line->GetMeshPointIndices();
        const auto count = static_cast<int>(vertices.size());
        if (count > 0) {
            const int from = step == 0 ? static_cast<int>(startPoint) : (forwards ? 0 : count - 1);
            const int end = static_cast<int>(endPoint);
            const bool last = line == seam.GetEndLine() && (forwards ? end >= from : end <= from);
            const int to = last ? end : (forwards ? count - 1 : 0);
            const int stride = forwards ? 1 : -1;
            for (int k = from; k != to + stride; k += stride) {
                if (k < 0 || k >= count)
                    break;
                const auto vertex = static_cast<int>(vertices[static_cast<size_t>(k)]);
                // Neighbouring lines share their corner vertex.
                if (vertex == previous || vertex < 0 || vertex >= vertexCount)
                    continue;
                path.push_back(mesh.GetMesh3DPosition(vertex));
                previous = vertex;
            }
            if (last)
                break;
        } else if (line == seam.GetEndLine() && step > 0) {
            break;
        }
        i = forwards ? (i + 1) % n : (i + n - 1) % n;
    }
    return path;
}

// The path vertex the tick stands on: with the outline the end of the
// stretch that holds the fraction, against it its start (a fraction on a
// vertex picks that vertex).
size_t TickVertex(const std::vector<vec3>& path, bool forwards)
{
    const size_t m = path.size();
    if (m < 2)
        return 0;
    std::vector<float> along(m, 0.0f);
    for (size_t k = 1; k < m; ++k)
        along[k] = along[k - 1] + Vec3Length(path[k] - path[k - 1]);
    const float total = along[m - 1];
    if (!(total > 0.0f))
        return 0;
    if (forwards) {
        for (size_t k = 1; k < m; ++k) {
            if (along[k] / total >= kTickFraction)
                return k;
        }
        return m - 1;
    }
    size_t chosen = 0;
    for (size_t k = 1; k < m; ++k) {
        if (along[k] / total <= kTickFraction)
            chosen = k;
    }
    return chosen;
}

// The height of what the camera shows at a point, in world units.
float ViewSizeAt(const Camera& camera, const vec3& point)
{
    const float height = 2.0f * camera.GetHalfHeight();
    const int mode = camera.GetProjectionMode();
    if (mode == Camera::OrthographicWidth || mode == Camera::OrthographicHeight)
        return height;
    if (camera.GetNear() <= 0.0f)
        return 0.0f;
    const float depth = Vec3Dot(point - camera.GetPosition(), camera.GetViewDirection());
    return height * std::fabs(depth) / camera.GetNear();
}

// A short stroke across the seam, turned to face the viewer, that shows
// which way it runs.
void DrawDirectionTick3D(QOpenGLFunctions_2_1* gl, const SeamLine& seam, const IPatternPiece& mesh)
{
    const std::vector<vec3> path = SeamMeshPath(seam, mesh);
    if (path.empty())
        return;
    const Camera* camera = Library::GetInstance()->GetActive3DCamera();
    if (!camera)
        return;
    const size_t chosen = TickVertex(path, seam.GetDirection());
    const vec3 p = path[chosen];
    const vec3 next = chosen + 1 < path.size() ? path[chosen + 1] : p;
    const vec3 d = Vec3Normalized(p - next);
    const vec3 c = Vec3Cross(d, camera->GetViewDirection()) * (ViewSizeAt(*camera, p) / -200.0f);
    gl->glLineWidth(2.0f);
    gl->glBegin(GL_LINES);
    gl->glVertex3f(p.x - c.x, p.y - c.y, p.z - c.z);
    gl->glVertex3f(p.x + c.x, p.y + c.y, p.z + c.z);
    gl->glEnd();
}

// The unit normal of the 2D edge from a to b.
vec2 EdgeNormal(const vec2& a, const vec2& b)
{
    vec2 n(a.y - b.y, b.x - a.x);
    Vec2Normalize(n);
    return n;
}

} // namespace

void SeamLine::Draw2D(int mode, bool selected, bool active, float view, bool showDirection, bool pairsMode) const
{
    // Pairs mode only forces end points that pattern blocks would hide; the
    // styled drawing shows them on every shape.
    static_cast<void>(pairsMode);
    DrawStyled(static_cast<uint32_t>(mode), active, view, showDirection, selected, false);
}

void SeamLine::Draw3D(bool useColor, const vec4& color, float width) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || (!ParametricLine::IsValid(false) && (!GetShape() || !GetStartLine())))
        return;
    const auto* mesh = dynamic_cast<const IPatternPiece*>(ParametricLine::GetPattern());
    if (!mesh)
        return;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glLineWidth(width);
    if (useColor)
        gl->glColor4f(color.x, color.y, color.z, color.w);
    else
        gl->glColor4f(GetColor().x, GetColor().y, GetColor().z, 0.6f);
    ParametricLine::Draw3D(true, false);
    DrawDirectionTick3D(gl, *this, *mesh);
    gl->glPopAttrib();
}

void SeamLine::DrawMeshBand2D() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const Pattern* owner = GetPattern();
    const size_t m = arrMeshPointIndex.size();
    if (!gl || !owner || m < 2)
        return;
    const int vertexCount = owner->GetMesh2DVertexCount();
    std::vector<vec2> points;
    points.reserve(m);
    for (unsigned int index : arrMeshPointIndex) {
        // Indices from before a remesh: the band waits for the new ones.
        if (index >= static_cast<unsigned int>(vertexCount))
            return;
        points.push_back(owner->GetMesh2DPosition(static_cast<int>(index)));
    }
    std::vector<vec2> edgeNormals(m - 1);
    for (size_t k = 0; k + 1 < m; ++k)
        edgeNormals[k] = EdgeNormal(points[k], points[k + 1]);
    // Interior points take the mean of their two edges' normals, so that
    // neighbouring quads meet; an edge that turns right back keeps its own.
    std::vector<vec2> normals(m);
    normals[0] = edgeNormals[0];
    normals[m - 1] = edgeNormals[m - 2];
    for (size_t i = 1; i + 1 < m; ++i) {
        vec2 mean = edgeNormals[i - 1] + edgeNormals[i];
        normals[i] = Vec2Length(mean) > 1e-5f ? mean * (1.0f / Vec2Length(mean)) : edgeNormals[i - 1];
    }

    gl->glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glBegin(GL_QUADS);
    for (size_t k = 0; k + 1 < m; ++k) {
        const vec2 a0 = points[k] + normals[k] * 0.5f;
        const vec2 a1 = points[k] - normals[k] * 0.5f;
        const vec2 b1 = points[k + 1] - normals[k + 1] * 0.5f;
        const vec2 b0 = points[k + 1] + normals[k + 1] * 0.5f;
        gl->glVertex2f(a0.x, a0.y);
        gl->glVertex2f(a1.x, a1.y);
        gl->glVertex2f(b1.x, b1.y);
        gl->glVertex2f(b0.x, b0.y);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

} // namespace Quilvane
