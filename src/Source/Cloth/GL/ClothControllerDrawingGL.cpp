/*
 * Draws the cloth's overlays with OpenGL 2.1: fit map, seams, lines, solver records, pins,
 * measures, labels and selection marks. Draw is the main entry and calls many of the other methods
 * in a fixed order, while the picking, tool, wireframe and legend methods are entered from
 * elsewhere. They read the pattern meshes or the solver's arrays, whose indices are checked before
 * use because the array sizes can differ. OpenGL state is shared by everything here, so a method
 * that changes much of it pushes the attributes first and pops them at its end, with early returns
 * placed before the push.
 */
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QPainter>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The one kind drawn as spots of triangles per level. DrawFitMap colours other kinds vertex by
// vertex, and the legend never blends this one.
constexpr int kFitKind = 2;
// The feature switch that shows the partial-fabric regions on the cloth.
constexpr int kInnerPolygonFeature = 56;

// Pointers are handed on without a null test, so this relies on IsPatternDisplayed answering false
// for null. The callers use the result unchecked.
std::vector<const Pattern*> DisplayedPatterns(const ClothController& cloth)
{
    std::vector<const Pattern*> out;
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        if (ClothController::IsPatternDisplayed(pattern))
            out.push_back(pattern);
    }
    return out;
}

// The display type's primitive: 0 triangle outlines, 2 points of 6 pixels,
// anything else filled triangles.
void BeginDisplayType(QOpenGLFunctions_2_1* gl, int displayType)
{
    // The glBegin in each branch is left open: the caller emits its vertices and must call glEnd.
    // State is set before it, since OpenGL rejects such calls between the two.
    if (displayType == 0) {
        gl->glEnable(GL_CULL_FACE);
        gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        gl->glBegin(GL_TRIANGLES);
    } else if (displayType == 2) {
        // The callers still send three corners per triangle, and each corner then shows as a point
        // of its own.
        gl->glPointSize(6.0f);
        gl->glBegin(GL_POINTS);
    } else {
        gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl->glBegin(GL_TRIANGLES);
    }
}

void Vertex(QOpenGLFunctions_2_1* gl, const vec3& p)
{
    gl->glVertex3f(p.x, p.y, p.z);
}

// Must pass before EmitTriangle or PointOnTriangle, which index the arrays unchecked.
bool ValidTriangle(const ClothController& cloth, uint32_t t)
{
    // Triangle 4 uses the indices 12, 13 and 14, so the list needs at least 15 entries.
    if (t >= cloth.uiTriangleCount || 3 * t + 2 >= cloth.arrIndex.size())
        return false;
    for (int corner = 0; corner < 3; ++corner) {
        if (cloth.arrIndex[3 * t + corner] >= cloth.arrPosition.size())
            return false;
    }
    return true;
}

// Sends three bare vertices, so an enclosing glBegin must be open. With GL_POINTS they become
// three points.
void EmitTriangle(QOpenGLFunctions_2_1* gl, const ClothController& cloth, uint32_t t)
{
    for (int corner = 0; corner < 3; ++corner)
        Vertex(gl, cloth.arrPosition[cloth.arrIndex[3 * t + corner]]);
}

void DrawSewingThreads(QOpenGLFunctions_2_1* gl, const ClothController& cloth)
{
    gl->glLineWidth(1.0f);
    gl->glBegin(GL_LINES);
    // The colour may change between vertices inside glBegin, so threads of different colours fit
    // in one batch.
    for (const ClothController::SewingThread& thread : cloth.CollectSewingThreads()) {
        gl->glColor4f(thread.color.x, thread.color.y, thread.color.z, thread.color.w);
        Vertex(gl, thread.from);
        Vertex(gl, thread.to);
    }
    gl->glEnd();
}

// The seams as textured ribbons, on the patterns of this cloth.
void DrawSeams(const ClothController& cloth)
{
    // Runs over the seams rather than the patterns, so a seam between two shown patterns is drawn
    // once.
    for (SeamLinePairGroup* group : cloth.GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            // Drawn when either of the sewn patterns shows.
            if (pair != nullptr && pair->GetSide1().GetPattern() != nullptr &&
                pair->GetSide2().GetPattern() != nullptr &&
                (ClothController::IsPatternDisplayed(pair->GetSide1().GetPattern()) ||
                 ClothController::IsPatternDisplayed(pair->GetSide2().GetPattern())))
                pair->DrawRibbon3D(cloth.GetSeamTexture());
        }
    }
}

// Weighted sum of the corners: weights 1, 0, 0 give the first corner and three thirds the
// centroid. The triangle must have passed ValidTriangle.
vec3 PointOnTriangle(const ClothController& cloth, uint32_t t, const float weight[3])
{
    vec3 p(0.0f, 0.0f, 0.0f);
    for (int corner = 0; corner < 3; ++corner)
        p = p + cloth.arrPosition[cloth.arrIndex[3 * t + corner]] * weight[corner];
    return p;
}

// Guards PointOnEdge: both the edge and its two end vertices have to lie within their arrays.
bool ValidEdge(const ClothController& cloth, uint32_t e)
{
    return e < cloth.arrInteractiveEdge.size() && cloth.arrInteractiveEdge[e].uiVertex0 < cloth.arrPosition.size() &&
           cloth.arrInteractiveEdge[e].uiVertex1 < cloth.arrPosition.size();
}

// u runs from 0 at uiVertex0 to 1 at uiVertex1, so 0.25 lies a quarter of the way along.
vec3 PointOnEdge(const ClothController& cloth, uint32_t e, float u)
{
    const InteractiveEdge& edge = cloth.arrInteractiveEdge[e];
    const vec3& a = cloth.arrPosition[edge.uiVertex0];
    const vec3& b = cloth.arrPosition[edge.uiVertex1];
    return a + (b - a) * u;
}

// The solver's proximity and collision records of the last step.
void DrawSolverRecords(QOpenGLFunctions_2_1* gl, const ClothController& cloth,
                       const ClothControllerDisplayState& display)
{
    // Records and positions sit in separate arrays. The smaller size bounds the loops that read
    // both.
    const size_t vertexCount = std::min(cloth.arrInteractiveVertex.size(), cloth.arrPosition.size());
    if (display.ShowProximity) {
        gl->glPushAttrib(GL_LINE_BIT);
        gl->glLineWidth(2.0f);
        gl->glBegin(GL_LINES);
        for (size_t v = 0; v < vertexCount; ++v) {
            for (const VertexTriangleProximity& record : cloth.arrInteractiveVertex[v].arrTriangleProximity) {
                if (!ValidTriangle(cloth, record.uiTriangle))
                    continue;
                // Nearly black red marks a pair that is part of an intersection, dark grey an
                // ordinary one.
                if (record.bInIntersection)
                    gl->glColor3f(0.1f, 0.0f, 0.0f);
                else
                    gl->glColor3f(0.2f, 0.2f, 0.2f);
                // One line per record, from the vertex to the point of the triangle that the
                // record's weights name.
                Vertex(gl, cloth.arrPosition[v]);
                Vertex(gl, PointOnTriangle(cloth, record.uiTriangle, record.fWeight));
            }
        }
        gl->glEnd();
        gl->glPopAttrib();
    }
    if (display.ShowEdgeProximity) {
        gl->glPushAttrib(GL_LINE_BIT);
        gl->glLineWidth(4.0f);
        gl->glBegin(GL_LINES);
        for (uint32_t e = 0; e < cloth.arrInteractiveEdge.size(); ++e) {
            if (!ValidEdge(cloth, e))
                continue;
            // The record's first parameter belongs to edge e and the second to the other edge.
            // Swapping them would put both ends of the line in the wrong place.
            for (const EdgeEdgeProximity& record : cloth.arrInteractiveEdge[e].arrEdgeProximity) {
                if (!ValidEdge(cloth, record.uiEdge))
                    continue;
                if (record.bInIntersection)
                    gl->glColor3f(0.0f, 1.0f, 1.0f);
                else
                    gl->glColor3f(0.8f, 0.8f, 0.8f);
                Vertex(gl, PointOnEdge(cloth, e, record.fParam0));
                Vertex(gl, PointOnEdge(cloth, record.uiEdge, record.fParam1));
            }
        }
        gl->glEnd();
        gl->glPopAttrib();
    }
    if (display.ShowCollision) {
        gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT);
        gl->glPointSize(4.0f);
        gl->glLineWidth(2.0f);
        gl->glBegin(GL_TRIANGLES);
        // The smaller of the record count and the solver's triangle count, so neither array is
        // overrun.
        const size_t triangleCount = std::min<size_t>(cloth.arrInteractiveTriangle.size(), cloth.uiTriangleCount);
        for (uint32_t t = 0; t < triangleCount; ++t) {
            const TriangleVertexCollision& record = cloth.arrInteractiveTriangle[t].collision;
            // A time above 1 counts as no collision. So 0.4 is drawn red, exactly 1 yellow, and
            // 1.5 not at all.
            if (record.fTime > 1.0f || !ValidTriangle(cloth, t))
                continue;
            if (record.fTime == 1.0f)
                gl->glColor3f(1.0f, 1.0f, 0.0f);
            else
                gl->glColor3f(1.0f, 0.0f, 0.0f);
            EmitTriangle(gl, cloth, t);
            if (record.uiVertex < cloth.arrPosition.size()) {
                const float third[3] = {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f};
                const vec3 centroid = PointOnTriangle(cloth, t, third);
                gl->glColor3f(0.4f, 0.4f, 0.4f);
                // The centroid is sent twice to fill up a triangle, as the batch is still
                // GL_TRIANGLES. In line polygon mode this flat triangle shows as a line from the
                // centroid to the colliding vertex.
                Vertex(gl, centroid);
                Vertex(gl, centroid);
                Vertex(gl, cloth.arrPosition[record.uiVertex]);
            }
        }
        gl->glEnd();
        gl->glBegin(GL_POINTS);
        // The same time rule for the vertex records, in cyan at exactly 1 and blue below it.
        for (size_t v = 0; v < vertexCount; ++v) {
            const VertexTriangleCollision& record = cloth.arrInteractiveVertex[v].collision;
            if (record.fTime > 1.0f)
                continue;
            if (record.fTime == 1.0f)
                gl->glColor3f(0.0f, 1.0f, 1.0f);
            else
                gl->glColor3f(0.0f, 0.0f, 1.0f);
            Vertex(gl, cloth.arrPosition[v]);
        }
        gl->glEnd();
        // Points and lines cannot share a glBegin, so the vertices are walked a second time for
        // their normals.
        gl->glColor3f(0.0f, 0.0f, 0.0f);
        gl->glBegin(GL_LINES);
        for (size_t v = 0; v < vertexCount; ++v) {
            const VertexTriangleCollision& record = cloth.arrInteractiveVertex[v].collision;
            if (record.fTime > 1.0f)
                continue;
            Vertex(gl, cloth.arrPosition[v]);
            // Stretches the normal by ten units so that its direction can be seen.
            Vertex(gl, cloth.arrPosition[v] + record.vNormal * 10.0f);
        }
        gl->glEnd();
        gl->glPopAttrib();
    }
    if (display.ShowEdgeCollision) {
        gl->glBegin(GL_LINES);
        for (uint32_t e = 0; e < cloth.arrInteractiveEdge.size(); ++e) {
            const EdgeEdgeCollision& record = cloth.arrInteractiveEdge[e].collision;
            // Both edges are checked, because the record's partner index is used for drawing just
            // like e.
            if (record.fTime > 1.0f || !ValidEdge(cloth, e) || !ValidEdge(cloth, record.uiEdge))
                continue;
            // Magenta for a covered record, yellow for the others.
            if (record.bCovered)
                gl->glColor3f(1.0f, 0.0f, 1.0f);
            else
                gl->glColor3f(1.0f, 1.0f, 0.0f);
            // Parameters 0 and 1 give the two ends, so both edges of the collision are drawn at
            // full length in the same colour.
            for (const uint32_t edge : {e, record.uiEdge}) {
                Vertex(gl, PointOnEdge(cloth, edge, 0.0f));
                Vertex(gl, PointOnEdge(cloth, edge, 1.0f));
            }
        }
        gl->glEnd();
    }
}

// Vertices held by a constraint or in contact, as blue points.
void DrawConstraints(QOpenGLFunctions_2_1* gl, const ClothController& cloth)
{
    gl->glPushAttrib(GL_POINT_BIT);
    gl->glPointSize(4.0f);
    gl->glColor3f(0.0f, 0.0f, 1.0f);
    gl->glBegin(GL_POINTS);
    // States and positions are separate arrays, so the shorter one sets the limit.
    const size_t count = std::min(cloth.arrVertexState.size(), cloth.arrPosition.size());
    for (size_t v = 0; v < count; ++v) {
        const int32_t state = cloth.arrVertexState[v];
        // Drawn when the bit of value 4 is set, whatever else is, or when the state is exactly 1
        // or 2. So 5 is drawn, while 0 and 3 are not.
        if ((state & 4) != 0 || state == 1 || state == 2)
            Vertex(gl, cloth.arrPosition[v]);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

void Color(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

void DrawPolylines(QOpenGLFunctions_2_1* gl, const std::vector<std::vector<vec3>>& polylines)
{
    // Each polyline needs its own strip, otherwise the end of one would be joined to the start of
    // the next.
    for (const std::vector<vec3>& polyline : polylines) {
        gl->glBegin(GL_LINE_STRIP);
        for (const vec3& p : polyline)
            Vertex(gl, p);
        gl->glEnd();
    }
}

// The intersection paths of the last step as thin ribbons through their
// crossing points, coloured by the kinds of their two ends.
void DrawIntersections(QOpenGLFunctions_2_1* gl, const ClothController& cloth)
{
    gl->glBegin(GL_TRIANGLES);
    for (const IntersectionPath& path : cloth.arrIntersectionPath) {
        Color(gl, ClothController::GetIntersectionColor(path.iEndType[0], path.iEndType[1], path.bSkip));
        std::vector<vec3> points;
        // A path item names a triangle and a slot in that triangle's crossing list. The crossing
        // in turn names the cut edge and the place along it.
        for (const Intersection& item : path) {
            if (item.uiTriangle >= cloth.arrInteractiveTriangle.size())
                continue;
            const auto& crossings = cloth.arrInteractiveTriangle[item.uiTriangle].arrIntersection;
            // A crossing that cannot be resolved is dropped, and the ribbon then runs straight
            // between its neighbours.
            if (item.uiIndex >= crossings.size() || !ValidEdge(cloth, crossings[item.uiIndex].uiEdge))
                continue;
            points.push_back(PointOnEdge(cloth, crossings[item.uiIndex].uiEdge, crossings[item.uiIndex].fEdgeParam));
        }
        // Three points give two pieces, while none or one give nothing. Written as k + 1 so that
        // an empty list does not wrap the unsigned size.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            Vertex(gl, points[k]);
            Vertex(gl, points[k + 1]);
            // The third corner sits a hair above the second, which turns the segment into the
            // sliver that GL_TRIANGLES needs.
            Vertex(gl, points[k + 1] + vec3(0.0f, 0.0f, 0.01f));
        }
    }
    gl->glEnd();
}

// count faces of size corners from the index list, at the pattern's 3D
// positions; a face with an index beyond the mesh is left out.
void EmitFaces(QOpenGLFunctions_2_1* gl, const Pattern& pattern, GLenum mode, size_t corners,
               const std::vector<uint32_t>& indices, uint32_t count)
{
    const uint32_t vertexCount = pattern.GetVertexCount();
    gl->glBegin(mode);
    // Ends at count or at the last complete face, whichever comes first. Ten indices of quads give
    // two faces, and the two left over are ignored.
    for (size_t f = 0; f < count && corners * f + corners <= indices.size(); ++f) {
        const uint32_t* face = &indices[corners * f];
        // The whole face is tested before its first corner is sent, as a partial face would shift
        // the corners of those after it.
        if (std::any_of(face, face + corners, [&](uint32_t v) { return v >= vertexCount; }))
            continue;
        for (size_t k = 0; k < corners; ++k)
            Vertex(gl, pattern.GetMesh3DPosition(static_cast<int>(face[k])));
    }
    gl->glEnd();
}

// The overlay shader with its depth bias (which pulls what it draws in
// front of the surface under it) and the active camera's clip distances;
// null when the shader is not loaded, and the caller offsets the polygons
// instead.
glShader* BeginDepthShader(float bias)
{
    glShaderManager* manager = HasShaderManager() ? GetShaderManager() : nullptr;
    glShader* shader = manager ? manager->FindShaderById(1) : nullptr;
    // Nothing has been begun at this point, so a caller that gets null has no shader to end.
    if (!shader || !shader->IsLinked())
        return nullptr;
    // The shader has to be active before its uniforms are set, since OpenGL applies them to the
    // program in use.
    shader->Begin();
    shader->SetUniform1f("depthBias", bias);
    // Without an active camera the clip distances keep the values they had.
    if (const Camera* camera = Library::GetInstance()->GetActive3DCamera()) {
        shader->SetUniform1f("cameraNear", camera->GetNear());
        shader->SetUniform1f("cameraFar", camera->GetFar());
    }
    return shader;
}

void EndDepthShader(glShader* shader)
{
    // Accepts null, so callers can pass on the result of BeginDepthShader without a test.
    if (!shader)
        return;
    // The shader object is shared, so the bias goes back to 0 while it is still active. Otherwise
    // its next user would inherit the shift.
    shader->SetUniform1f("depthBias", 0.0f);
    shader->End();
}

// A line of a shape lying on the pattern, laid on the cloth: each sample of
// the line through the triangle of the pattern's 2D mesh under it (the
// nearest within half a millimetre); samples off the mesh are left out.
std::vector<vec3> LineOnCloth(const Pattern& pattern, const Shape2D& shape, const Line& line)
{
    std::vector<vec3> points;
    const mat3 m = shape.GetWorldMatrix();
    const uint32_t vertexCount = pattern.GetVertexCount();
    const auto add = [&](const vec2& local) {
        // Columns of the 3x3 matrix lie one after the other, with the shift in elements 6 and 7.
        // Without rotation or scale, a shift of (10, 20) takes (1, 2) to (11, 22).
        const vec2 p(m[0] * local.x + m[3] * local.y + m[6], m[1] * local.x + m[4] * local.y + m[7]);
        int32_t triangle = -1;
        vec3 w(0.0f, 0.0f, 0.0f);
        // The found triangle is also checked against the index list: triangle 2 needs nine
        // entries.
        if (!pattern.FindInGridOrNearest(p, triangle, w, 1e-6f, true, 0.5f) || triangle < 0 ||
            pattern.baTri.size() < 3u * size_t(triangle) + 3u)
            return;
        const uint32_t* c = &pattern.baTri[3u * size_t(triangle)];
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount)
            return;
        // Weights found on the flat mesh are applied to the 3D corners of the same triangle, which
        // is how the line follows the drape.
        points.push_back(pattern.GetMesh3DPosition(static_cast<int>(c[0])) * w.x +
                         pattern.GetMesh3DPosition(static_cast<int>(c[1])) * w.y +
                         pattern.GetMesh3DPosition(static_cast<int>(c[2])) * w.z);
    };
    // Pieces share their end points, so the start is added for the first piece alone: (p0,p1) and
    // (p1,p2) give p0, p1, p2.
    bool first = true;
    ShapeDetail::ForEachPolylinePiece(&line, [&](const vec2& a, const vec2& b) {
        if (first)
            add(a);
        first = false;
        add(b);
    });
    // Dropped samples leave no break in the result, so the points on either side of a gap are
    // joined directly.
    return points;
}

// The base polylines and chalk lines drawn on the patterns, in their own
// colours and widths, selected ones highlighted.
void DrawBasePolylines(QOpenGLFunctions_2_1* gl, const ClothController& cloth)
{
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        if (!ClothController::IsPatternDisplayed(pattern))
            continue;
        for (const DummyShape2D* dummy : pattern->listDummyShape) {
            if (!dummy)
                continue;
            const bool selected = dummy->IsSelected();
            // Chalk lines have colours and widths of their own in the style; the other kinds fall
            // back to the base line colour.
            if (dummy->GetDummyType() == DummyChalk) {
                Color(gl, selected ? style.CHALK_SELECTED_COLOR : style.CHALK_DRAWING_COLOR);
                gl->glLineWidth(selected ? style.CHALK_SELECTED_THICKNESS : style.CHALK_DRAWING_THICKNESS);
            } else {
                Color(gl, selected ? style.SelectedColor : style.BaseLineColor);
                gl->glLineWidth(selected ? 2.0f : 1.0f);
            }
            for (const Line* line : dummy->GetLineList()) {
                if (!line)
                    continue;
                // The width is set before this, as OpenGL does not accept glLineWidth inside
                // glBegin. Each line gets its own strip, so separate lines are not joined.
                gl->glBegin(GL_LINE_STRIP);
                for (const vec3& p : LineOnCloth(*pattern, *dummy, *line))
                    Vertex(gl, p);
                gl->glEnd();
            }
        }
    }
    gl->glPopAttrib();
}

// The silhouette and the open borders of the cloth in black.
void DrawOutline(QOpenGLFunctions_2_1* gl, const ClothController& cloth, const mat4& view)
{
    gl->glLineWidth(3.0f);
    gl->glColor3f(0.0f, 0.0f, 0.0f);
    gl->glBegin(GL_LINES);
    for (const InteractiveEdge& edge : cloth.arrInteractiveEdge) {
        if (edge.uiVertex0 >= cloth.arrPosition.size() || edge.uiVertex1 >= cloth.arrPosition.size())
            continue;
        // An edge with a single triangle is an open border and is drawn from any direction.
        bool draw = edge.arrTriangle.size() == 1;
        if (edge.arrTriangle.size() == 2 && edge.arrTriangle[0] < cloth.arrTriangleNormal.size() &&
            edge.arrTriangle[1] < cloth.arrTriangleNormal.size()) {
            // Normals are turned into view space, where the sign of z tells which way a triangle
            // faces.
            const float z0 = Mat4TransformVector(view, cloth.arrTriangleNormal[edge.arrTriangle[0]]).z;
            const float z1 = Mat4TransformVector(view, cloth.arrTriangleNormal[edge.arrTriangle[1]]).z;
            // Opposite signs mean the surface turns away here: 0.3 and -0.2 give -0.06, so the
            // edge is drawn. Two of the same sign, or one exactly 0, are not.
            draw = z0 * z1 < 0.0f;
        }
        if (draw) {
            Vertex(gl, cloth.arrPosition[edge.uiVertex0]);
            Vertex(gl, cloth.arrPosition[edge.uiVertex1]);
        }
    }
    gl->glEnd();
    DrawPolylines(gl, cloth.CollectLinePolylines(ClothController::LineOverlay::Outline));
}

} // namespace

// Draws the overlays in layers. The fit map comes first, then seams and lines, solver records,
// pins, outline and measures. Names, selected vertices and anchors come last so that they end up
// on top. Lines that need solver arrays wait for a simulation mesh, and the outline, cut lines and
// anchors also need a camera.
void ClothControllerDrawingGL::Draw(ClothController& cloth, bool outline, Camera* camera, bool /*shaderOn*/)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Returns before the push below, so the attribute stack stays balanced.
    if (gl == nullptr || !cloth.IsRenderShapeDisplayed())
        return;
    Library* library = Library::GetInstance();
    const ClothControllerDisplayState& display = library->GetClothDisplayState();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const int fitMapMode = display.GetFitMapMode();
    const bool hasMesh = cloth.HasSimulationMesh();

    // The steps below change these groups freely, and the pop at the end gives them back to the
    // caller.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT |
                     GL_CURRENT_BIT);
    // Without a fit map, polygons are drawn as lines, so the triangles of the solver records and
    // intersections show as wires.
    gl->glPolygonMode(GL_FRONT_AND_BACK, fitMapMode != -1 ? GL_FILL : GL_LINE);
    // Lets overlays pass at the same depth as the surface they lie on, where the default GL_LESS
    // would reject them.
    gl->glDepthFunc(GL_LEQUAL);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_LIGHTING);

    // There must be one value per solver vertex. Values from a mesh of another size would colour
    // the wrong places, so the map is then left out.
    if (fitMapMode != -1 && hasMesh && cloth.GetFitMapValues().size() == cloth.arrPosition.size())
        DrawFitMap(library->GetFitmapProperties(), cloth, fitMapMode);

    // Seams as ribbons unless the shader draws them from the normal bumps.
    const GraphicOption& options = *GraphicOption::GetInstance();
    if (!(options.GetUseNormalBump() && options.GetUseShader()) && display.ShowSeamLine && !display.ShowStyleLine)
        DrawSeams(cloth);

    // Without a camera the internal lines get an identity view.
    const mat4 view = camera != nullptr ? camera->GetViewMatrix() : Mat4Identity();
    // Collected once and used again for the style lines below.
    const std::vector<const Pattern*> displayed = DisplayedPatterns(cloth);
    for (const Pattern* pattern : displayed) {
        if (display.ShowInternalLine && !display.ShowStyleLine)
            pattern->DrawInternalLines3D(style.InternalLineColor3D, style.InternalLineWidth3D, view);
        if (display.ShowInternalPolygon && library->IsPlugInEnabled(kInnerPolygonFeature))
            pattern->DrawInnerPolygons3D();
    }
    // Style lines take the place of the seams, internal lines and base polylines, each of which
    // tests this switch before drawing.
    if (display.ShowStyleLine) {
        gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
        gl->glLineWidth(display.StyleLineWidth);
        gl->glColor4fv(display.StyleLineColor);
        for (const Pattern* pattern : displayed) {
            for (const Line* line : ClothController::CollectOverlayLines(*pattern, ClothController::LineOverlay::Style))
                line->DrawStyleLine3D(*pattern);
        }
        gl->glPopAttrib();
    }

    // Size for points drawn by the steps below that do not choose their own.
    gl->glPointSize(4.0f);
    if (display.ShowSeamSpring) {
        DrawSewingThreads(gl, cloth);
        DrawTacks(cloth);
    }
    if (display.ShowBasePolyline && !display.ShowStyleLine)
        DrawBasePolylines(gl, cloth);

    gl->glLineWidth(4.0f);
    // These steps read the solver's arrays, which are of use only while a mesh exists. The pins
    // below are drawn without one.
    if (hasMesh) {
        DrawSolverRecords(gl, cloth, display);
        if (display.ShowIntersection)
            DrawIntersections(gl, cloth);
        if (display.ShowConstraint)
            DrawConstraints(gl, cloth);
    }
    if (display.ShowUserSpecifiedConstraint)
        DrawPins(cloth);

    // The silhouette depends on the direction of view, so there is no outline without a camera,
    // not even with an identity view.
    if (outline && hasMesh && camera != nullptr)
        DrawOutline(gl, cloth, camera->GetViewMatrix());

    for (const Pattern* pattern : cloth.CollectArrangementGhostPatterns())
        pattern->DrawArrangementGhost();
    // Goes by the presence of a render mesh instead of the displayed list.
    if (display.ShowLineLength) {
        for (int i = 0; i < cloth.GetPatternCount(); ++i) {
            const Pattern* pattern = cloth.GetPatternAt(i);
            if (pattern != nullptr && pattern->GetRenderMesh() != nullptr)
                pattern->DrawLineLengths3D();
        }
    }
    if (display.ShowGarmentMeasure)
        DrawGarmentMeasures(cloth, true);

    // Cut lines are to be solid, whatever stipple the steps above left on. The final pop restores
    // the caller's setting.
    gl->glDisable(GL_LINE_STIPPLE);
    if (camera != nullptr)
        DrawCutLines(cloth, *camera);
    // From here on the marks show through the cloth. DrawSelectedVertices turns the test on again
    // for itself, and its own pop brings back this state.
    gl->glDisable(GL_DEPTH_TEST);
    if (display.ShowPatternName) {
        gl->glColor3f(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < cloth.GetPatternCount(); ++i) {
            if (const Pattern* pattern = cloth.GetPatternAt(i))
                pattern->DrawName3D();
        }
    }
    if (cloth.HasSelectedVertices())
        DrawSelectedVertices(cloth);
    if (camera != nullptr)
        DrawAnchors(*camera);

    // Pairs with the push near the top. A return added in between would have to pop as well.
    gl->glPopAttrib();
}

// Marks the selected anchors with small blue spheres.
void ClothControllerDrawingGL::DrawAnchors(const Camera& camera)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const std::vector<vec3> anchors = ClothController::CollectSelectedAnchors();
    if (gl == nullptr || anchors.empty())
        return;
    // No push is made here, so the glPopAttrib at the end relies on this call having made one.
    // Both must go together if either is removed.
    BeginOverlayLines(gl, true);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glColor3f(0.0f, 0.0f, 0.8f);
    // The radius is asked of the camera at each anchor, for a size given in pixels, instead of
    // being fixed in garment units.
    for (const vec3& anchor : anchors)
        DrawSphere(anchor, camera.PixelSizeAt(anchor, 4.0f), 10, 10);
    gl->glPopAttrib();
}

// Builds the sphere from bands between circles of latitude, one quad strip per band. With 10
// slices and 10 stacks that is 10 strips of 22 vertices.
void ClothControllerDrawingGL::DrawSphere(const vec3& centre, float radius, int slices, int stacks)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Fewer than 3 slices or 2 stacks enclose no volume. The negated test on the radius turns away
    // NaN as well as zero and negative values.
    if (gl == nullptr || slices < 3 || stacks < 2 || !(radius > 0.0f))
        return;
    const float pi = 3.14159265f;
    for (int i = 0; i < stacks; ++i) {
        // Latitudes run from -90 to 90 degrees: with 10 stacks the first band spans -90 to -72.
        const float a0 = pi * static_cast<float>(i) / static_cast<float>(stacks) - 0.5f * pi;
        const float a1 = pi * static_cast<float>(i + 1) / static_cast<float>(stacks) - 0.5f * pi;
        gl->glBegin(GL_QUAD_STRIP);
        // One step more than there are slices, because the last pair repeats the first and closes
        // the band.
        for (int j = 0; j <= slices; ++j) {
            const float b = 2.0f * pi * static_cast<float>(j) / static_cast<float>(slices);
            // Upper circle before lower in each pair. The order fixes the winding, and with it
            // which side counts as the front.
            for (const float a : {a1, a0}) {
                // A unit vector from the centre, so it serves both as the normal and, scaled by
                // the radius, as the offset.
                const vec3 n(std::cos(a) * std::cos(b), std::sin(a), std::cos(a) * std::sin(b));
                gl->glNormal3f(n.x, n.y, n.z);
                Vertex(gl, centre + n * radius);
            }
        }
        gl->glEnd();
    }
}

// Draws the pins in two passes, so that no marker patch is painted after a neighbouring pin's
// point.
void ClothControllerDrawingGL::DrawPins(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const std::vector<std::pair<const Pattern*, const Pin*>> pins = cloth.CollectDisplayedPins();
    if (gl == nullptr || pins.empty())
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the filled patches towards the viewer, so they do not flicker against
    // the cloth they lie on.
    gl->glPolygonOffset(-1.0f, -3.0f);
    // Turned on here so that the pins are hidden behind cloth whatever the caller had set.
    gl->glEnable(GL_DEPTH_TEST);
    gl->glPointSize(5.0f);
    // The markers first, translucent patches of the cloth around each pinned
    // vertex, then the points on them.
    for (const auto& [pattern, pin] : pins) {
        vec4 marker, point;
        ClothController::GetPinColors(*pattern, *pin, marker, point);
        Color(gl, marker);
        pattern->DrawVertexMarker(pin->GetLocalPointIndex());
    }
    // Opened only after the marker pass, because between glBegin and glEnd just vertex data may be
    // sent, not another object's drawing.
    gl->glBegin(GL_POINTS);
    for (const auto& [pattern, pin] : pins) {
        vec4 marker, point;
        ClothController::GetPinColors(*pattern, *pin, marker, point);
        Color(gl, point);
        Vertex(gl, pattern->GetMesh3DPosition(static_cast<int>(pin->GetLocalPointIndex())));
    }
    gl->glEnd();
    gl->glPopAttrib();
}

// Draws translucent green quads on the selected vertices, lifted off the cloth by the overlay
// shader or, without it, by a polygon offset.
void ClothControllerDrawingGL::DrawSelectedVertices(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(1.0f);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Draw calls this with the depth test switched off. Without this line, vertices on the far
    // side would shine through.
    gl->glEnable(GL_DEPTH_TEST);
    // The fallback offset applies only when this returns null, so the two ways of lifting are
    // never added together.
    glShader* shader = BeginDepthShader(0.6f);
    if (!shader) {
        gl->glEnable(GL_POLYGON_OFFSET_FILL);
        gl->glPolygonOffset(-1.0f, -3.0f);
    }
    gl->glColor4f(0.0f, 0.8f, 0.0f, 0.6f);
    for (const Pattern* pattern : DisplayedPatterns(cloth))
        pattern->DrawSelectedVertexQuads();
    EndDepthShader(shader);
    // Has no effect when the shader was used, and the pop restores the caller's setting in either
    // case.
    gl->glDisable(GL_POLYGON_OFFSET_FILL);
    gl->glPopAttrib();
}

// Draws the patterns that have a render mesh, hidden ones included, as there is no display test
// here.
void ClothControllerDrawingGL::DrawForPicking(const ClothController& cloth, bool withNames)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        MatShape* shape = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
        if (shape == nullptr)
            continue;
        // The name is the pattern's index in the controller, so a hit leads straight back to it.
        // OpenGL accepts glLoadName only when the name stack is not empty, so the caller must have
        // pushed a name first.
        if (withNames)
            gl->glLoadName(static_cast<GLuint>(i));
        shape->DrawForPicking(false, false);
    }
}

// Outlines the displayed patterns except the trim kinds. The three last arguments are handed on to
// the pattern as they are.
void ClothControllerDrawingGL::DrawPatternOutlines(const ClothController& cloth, float width, bool holes, bool others,
                                                   int unused)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Colour is not chosen here, and the pushed groups do not include the current colour.
    gl->glPushAttrib(GL_COLOR_BUFFER_BIT | GL_LINE_BIT | GL_POINT_BIT);
    gl->glLineWidth(width);
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        if (ClothController::IsPatternDisplayed(pattern) && !pattern->IsTrimKind())
            pattern->DrawOutline3D(holes, others, unused);
    }
    gl->glPopAttrib();
}

// Passes each pattern to its own tool drawing without a display test. What shows is left to the
// pattern and the flags.
void ClothControllerDrawingGL::DrawPatternsForTool(const ClothController& cloth, int highlight, bool inner, bool force,
                                                   bool overlay)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !cloth.IsRenderShapeDisplayed())
        return;
    // The patterns draw with state of their own choosing, so everything is saved instead of single
    // groups.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_LIGHTING);
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        if (const Pattern* pattern = cloth.GetPatternAt(i))
            pattern->DrawForTool(highlight, inner, force, overlay);
    }
    gl->glPopAttrib();
}

// Draws the seam pairs in white at the style's width. Unlike DrawSeams it does not ask whether
// either pattern is displayed.
void ClothControllerDrawingGL::DrawSewingForTool(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_LIGHTING);
    const float width = ColorAndStyle::GetInstance()->SeamLinePairWidth3D;
    for (SeamLinePairGroup* group : cloth.GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair != nullptr)
                pair->DrawSeam3D(false, vec4(1.0f, 1.0f, 1.0f, 1.0f), width);
        }
    }
    gl->glPopAttrib();
}

// Lays the mesh edges over the cloth, followed by the picked vertex, both pulled forward by the
// same shader.
void ClothControllerDrawingGL::DrawWireframeOverlay(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !cloth.IsRenderShapeDisplayed())
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The select and pin tools get a greenish wire, other tools a reddish one.
    if (Library::GetInstance()->IsSelectOrPinTool())
        gl->glColor4f(0.584f, 0.667f, 0.608f, 0.7f);
    else
        gl->glColor4f(0.705f, 0.569f, 0.627f, 0.7f);
    glShader* shader = BeginDepthShader(0.7f);
    if (!shader) {
        // Line polygons have their own offset switch. The fill switch used elsewhere would do
        // nothing in this polygon mode.
        gl->glEnable(GL_POLYGON_OFFSET_LINE);
        gl->glPolygonOffset(-1.0f, -5.0f);
    }
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        const Pattern* pattern = cloth.GetPatternAt(i);
        // Buttons, trims, inactive and frozen patterns are left out. A pattern without a render
        // mesh is still drawn, while one that has it must also be displayed.
        if (pattern == nullptr || pattern->IsButtonHead() || pattern->IsTrimKind() || !pattern->IsActive() ||
            pattern->IsFrozen() ||
            (pattern->GetRenderMesh() != nullptr && !ClothController::IsPatternDisplayed(pattern)))
            continue;
        // A quad mesh shows its quads, then the triangles left over.
        if (pattern->IsQuadMesh()) {
            EmitFaces(gl, *pattern, GL_QUADS, 4, pattern->baQuad, pattern->uiQuadCount);
            EmitFaces(gl, *pattern, GL_TRIANGLES, 3, pattern->baQuadTriangle, pattern->uiQuadTriangleCount);
        } else {
            EmitFaces(gl, *pattern, GL_TRIANGLES, 3, pattern->baTri, pattern->uiTriangleCount);
        }
    }
    // A larger bias than the wire's 0.7, so that the marker of the picked vertex comes out in
    // front of the lines.
    if (shader)
        shader->SetUniform1f("depthBias", 0.8f);
    // Called while the shader is still active, because its bias is what lifts the marker.
    DrawPickedVertexMarkers(cloth);
    EndDepthShader(shader);
    gl->glPopAttrib();
}

// Draws the garment's measures. A selected one is highlighted only if the caller asks for it.
void ClothControllerDrawingGL::DrawGarmentMeasures(const ClothController& cloth, bool highlightSelected)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const std::vector<GarmentMeasure*>& measures = cloth.GetGarmentMeasures();
    if (gl == nullptr || measures.empty())
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glDisable(GL_LIGHTING);
    for (const GarmentMeasure* measure : measures) {
        if (measure)
            measure->Draw3D(highlightSelected && measure->IsSelected());
    }
    gl->glPopAttrib();
    // The depth function is not among the groups pushed above, so the pop would not undo a change
    // made by a measure. This puts back the setting that Draw works with.
    gl->glDepthFunc(GL_LEQUAL);
}

// Pushes no state of its own: within Draw, the enclosing push covers what the shapes change.
void ClothControllerDrawingGL::DrawCutLines(const ClothController& cloth, const Camera& camera)
{
    Library* library = Library::GetInstance();
    // Nothing is drawn unless the pattern editor's items exist and the display switch is on.
    if (!library->GetPatternEditorItems() || !library->GetClothDisplayState().ShowCutLine3DPattern)
        return;
    // The cut-line-on-pattern tools draw them wide enough to grab.
    const int tool = library->GetCurrent3DTool();
    const float width = tool == 39 || tool == 41 ? 15.0f : 4.0f;
    for (const CutLineShape* shape : cloth.GetCutLineShapes()) {
        if (shape)
            shape->Draw(width, camera.GetPosition());
    }
}

// Marks the vertex under the cursor with one large point.
void ClothControllerDrawingGL::DrawPickedVertexMarkers(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const PLIndex& picked = cloth.GetPickedVertex();
    const Pattern* pattern = IsValidPLIndex(picked) ? cloth.GetPatternAt(picked.first) : nullptr;
    // A picked index can outlive a change of the mesh, so it is compared with the present vertex
    // count before its position is read.
    if (pattern == nullptr || static_cast<uint32_t>(picked.second) >= pattern->GetVertexCount())
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glPointSize(10.0f);
    Color(gl, ColorAndStyle::GetInstance()->SelectingColor);
    gl->glBegin(GL_POINTS);
    Vertex(gl, pattern->GetMesh3DPosition(picked.second));
    gl->glEnd();
    gl->glPopAttrib();
}

namespace {

// The text in the colour on a clear image, rows from the bottom as OpenGL reads
// pixels; empty for an empty text.
QImage TextImage(const QString& text, const vec4& color)
{
    // The null image returned here is what DrawTextImage tests for.
    if (text.isEmpty())
        return {};
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // At least one pixel each way, since text without any advance would otherwise give an image
    // that cannot be painted.
    const QSize size(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()));
    // Four bytes in the order red, green, blue, alpha, the layout that DrawTextImage names to
    // glDrawPixels.
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read again below.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(color.x, color.y, color.z, color.w));
        // Text is placed by its baseline, so it starts one ascent below the top edge. At 0 it
        // would be cut off.
        painter.drawText(0, metrics.ascent(), text);
    }
    // QImage stores the top row first and glDrawPixels expects the bottom row first, hence the
    // vertical flip.
    return image.mirrored();
}

// Paints at the current raster position, which the caller must set beforehand.
void DrawTextImage(QOpenGLFunctions_2_1* gl, const QImage& image)
{
    if (image.isNull())
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_DEPTH_TEST);
    // Needed for the clear background: without blending, the label would cover the scene with a
    // solid box.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Rows of four-byte pixels always meet this alignment. Pixel store settings are client state,
    // so the pop below does not restore the previous value.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glDrawPixels(image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    gl->glPopAttrib();
}

} // namespace

void ClothControllerDrawingGL::DrawTextLabel(float x, float y, const QString& text, const vec4& color)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // The position goes through the current matrices. If it falls outside the clip volume, OpenGL
    // marks it invalid and the whole label is dropped, not just cut off.
    gl->glRasterPos2f(x, y);
    DrawTextImage(gl, TextImage(text, color));
}

void ClothControllerDrawingGL::DrawTextLabel3D(const vec3& position, const QString& text, const vec4& color)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Only the anchor point is projected. The text keeps its pixel size at any distance.
    gl->glRasterPos3f(position.x, position.y, position.z);
    DrawTextImage(gl, TextImage(text, color));
}

// Colours the cloth by the chosen kind of fit value. The kind equal to kFitKind draws its two
// levels of spots in flat colours, the others colour each corner by its own value.
void ClothControllerDrawingGL::DrawFitMap(const FitmapProperties& properties, const ClothController& cloth, int kind)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const FitmapProperties::Row* row = properties.GetRow(kind);
    // The value count is tested here too, since the vertex indices below are used for the values
    // as well as for the positions.
    if (gl == nullptr || row == nullptr || !cloth.HasSimulationMesh() ||
        cloth.GetFitMapValues().size() != cloth.arrPosition.size())
        return;

    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the map slightly in front of the cloth it covers, so that the two do not fight at
    // equal depth.
    gl->glPolygonOffset(-1.0f, -3.0f);

    vec3 readoutPosition;
    float readout = 0.0f;
    // The readout is drawn first, and only if the cloth has one to give.
    if (cloth.GetFitMapReadout(readoutPosition, readout)) {
        gl->glColor3f(0.0f, 0.0f, 0.0f);
        DrawTextLabel3D(readoutPosition, properties.GetValueText(kind, readout));
    }

    if (kind == kFitKind) {
        // Both the spots and their colours are looked up by level 0 and 1, so any other number of
        // ranges draws no spots.
        if (row->ranges.size() == 2) {
            // The tighter level last, on top.
            for (int level = 1; level >= 0; --level) {
                const FitmapProperties::Range& range = row->ranges[static_cast<size_t>(level)];
                gl->glColor4f(range.color[0], range.color[1], range.color[2], range.opacity);
                BeginDisplayType(gl, row->displayType);
                for (const std::set<int>& spot : cloth.GetFitMapSpots(level)) {
                    for (const int t : spot) {
                        // A negative index turns into a huge unsigned number and fails this test:
                        // -1 becomes 4294967295.
                        if (ValidTriangle(cloth, static_cast<uint32_t>(t)))
                            EmitTriangle(gl, cloth, static_cast<uint32_t>(t));
                    }
                }
                gl->glEnd();
            }
            const int level = cloth.GetSelectedFitMapLevel();
            const int selected = cloth.GetSelectedFitMapSpot(level);
            // The selected spot may stem from an earlier map, so it is checked against the present
            // number of spots before it is used as an index.
            if (level != -1 && selected >= 0 && selected < cloth.GetFitMapSpotCount(level)) {
                gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
                gl->glEnable(GL_POLYGON_OFFSET_LINE);
                // A stronger pull than the fills' -1, so the outline of the selected spot stays
                // visible on top of them.
                gl->glPolygonOffset(-2.0f, -3.0f);
                gl->glColor3f(138.0f / 255.0f, 232.0f / 255.0f, 0.0f);
                gl->glBegin(GL_TRIANGLES);
                for (const int t : cloth.GetFitMapSpots(level)[static_cast<size_t>(selected)]) {
                    if (ValidTriangle(cloth, static_cast<uint32_t>(t)))
                        EmitTriangle(gl, cloth, static_cast<uint32_t>(t));
                }
                gl->glEnd();
            }
        }
    } else {
        // Only the patterns on show.
        std::vector<bool> shown(static_cast<size_t>(cloth.GetPatternCount()));
        for (int i = 0; i < cloth.GetPatternCount(); ++i)
            shown[static_cast<size_t>(i)] = ClothController::IsPatternDisplayed(cloth.GetPatternAt(i));
        BeginDisplayType(gl, row->displayType);
        // The key holds the pattern index first and the value is the solver's triangle, which ties
        // each solver triangle back to a pattern that may be hidden.
        for (const auto& [key, solverTriangle] : cloth.GetSimulationPatternList()->GetTriangleIndexMap()) {
            const auto t = static_cast<uint32_t>(solverTriangle);
            // The pattern index is tested before it is used on the list of shown patterns, so the
            // order of these conditions matters.
            if (key.first < 0 || static_cast<size_t>(key.first) >= shown.size() ||
                !shown[static_cast<size_t>(key.first)] || solverTriangle < 0 || !ValidTriangle(cloth, t))
                continue;
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t v = cloth.arrIndex[3 * t + corner];
                // The colour is set per corner, so under smooth shading it runs evenly across the
                // triangle.
                const FitmapProperties::Rgba c = properties.GetColor(kind, cloth.GetFitMapValue(v));
                gl->glColor4f(c.red, c.green, c.blue, c.alpha);
                Vertex(gl, cloth.arrPosition[v]);
            }
        }
        gl->glEnd();
    }

    gl->glDisable(GL_POLYGON_OFFSET_FILL);
    gl->glPopAttrib();
}

// Draws the colour bar in the upper right corner with its labels, in pixels that grow with scale.
// It assumes a projection with the origin at the bottom left.
void ClothControllerDrawingGL::DrawFitMapLegend(const FitmapProperties& properties, const ClothController* cloth,
                                                int width, int height, int kind, float scale)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const FitmapProperties::Row* row = properties.GetRow(kind);
    if (gl == nullptr || row == nullptr)
        return;
    const float s = scale;
    const float barWidth = 12.0f * s;
    const float cellHeight = 25.0f * s;
    gl->glPushMatrix();
    // Leaves a margin of 42 units at the right and 40 at the top: a view of 800 by 600 at scale 1
    // puts the bar's corner at (758, 560).
    gl->glTranslatef(static_cast<float>(width) - 12.0f * s - 30.0f * s, static_cast<float>(height) - 40.0f * s, 0.0f);
    const bool gradient = kind != kFitKind && row->colorType != 1;
    const size_t count = row->ranges.size();
    gl->glBegin(GL_QUADS);
    for (size_t i = 0; i < count; ++i) {
        const FitmapProperties::Range& top = row->ranges[i];
        // Each cell fades into the colour of the next one. The last has no successor and stays
        // flat, as do all cells when there is no gradient.
        const FitmapProperties::Range& bottom = gradient && i + 1 < count ? row->ranges[i + 1] : top;
        // Cells stack downwards from the corner: at scale 1, cell 2 reaches from -50 to -75.
        const float y = -static_cast<float>(i) * cellHeight;
        gl->glColor3f(top.color[0], top.color[1], top.color[2]);
        gl->glVertex2f(barWidth, y);
        gl->glVertex2f(0.0f, y);
        gl->glColor3f(bottom.color[0], bottom.color[1], bottom.color[2]);
        gl->glVertex2f(0.0f, y - cellHeight);
        gl->glVertex2f(barWidth, y - cellHeight);
    }
    gl->glEnd();
    std::vector<float> ratios;
    std::vector<int> spots;
    // Without a cloth both lists stay empty, and the labels are made from the properties alone.
    for (int level = 0; level < 2 && cloth != nullptr; ++level) {
        ratios.push_back(cloth->GetFitMapAreaRatio(level));
        spots.push_back(cloth->GetFitMapSpotCount(level));
    }
    gl->glColor3f(0.0f, 0.0f, 0.0f);
    // Drawn before the matrix is popped, since the label positions are relative to the bar's
    // corner.
    for (const FitmapProperties::LegendLabel& label : properties.GetLegendLabels(kind, scale, ratios, spots))
        DrawTextLabel(label.x, label.y, label.text);
    gl->glPopMatrix();
}

void InstallClothControllerDrawing()
{
    // Static, so the installed pointer stays valid after this returns. A second call installs the
    // same object again.
    static ClothControllerDrawingGL drawing;
    SetClothControllerDrawing(&drawing);
}

} // namespace Quilvane
