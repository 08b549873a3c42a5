// The pattern's overlays on its cloth in the 3D window: outlines, internal
// and partial-fabric regions, labels, vertex patches and the arrangement
// ghost.

#include <set>

#include <QOpenGLFunctions_2_1>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Draws what lies over a pattern's 3D cloth with immediate-mode OpenGL. Curves go through
// DrawLineStrips, which has each line draw itself on the pattern. Filled areas go through
// EmitTriangles, which pairs the pattern's triangle indices with a position array: the current
// mesh positions from Positions3D or the stored arranged ones. Methods that set colours or modes
// do so between glPushAttrib and glPopAttrib, with their early returns placed before the push. The
// vertex patches set no state and take the caller's colour.
void Vertex(QOpenGLFunctions_2_1* gl, const vec3& p)
{
    gl->glVertex3f(p.x, p.y, p.z);
}

// The render mesh exists and is hidden.
bool IsHidden(const Pattern& pattern)
{
    // Without a render mesh the answer is false, so DrawOutline3D and DrawForTool still draw such
    // a pattern.
    return pattern.GetRenderMesh() != nullptr && !pattern.GetRenderMesh()->IsVisible();
}

// The pattern is passed beside the shape because an inner shape's lines are drawn on the cloth of
// the pattern that holds it; for the pattern's own outline both arguments are the same object.
void DrawLineStrips(const Pattern& pattern, const Shape2D& shape)
{
    for (const Line* line : shape.GetLineList()) {
        if (line != nullptr)
            line->DrawStyleLine3D(pattern);
    }
}

// Per listed vertex, its share of every triangle around it: the quad from
// the vertex through the midpoint of one edge, the centroid and the
// midpoint of the other edge; together they cover the cloth nearer to the
// vertex than to any other.
void EmitVertexShareQuads(QOpenGLFunctions_2_1* gl, const Pattern& pattern, const std::set<uint32_t>& vertices)
{
    const uint32_t* indices = pattern.GetTriangleIndices();
    if (vertices.empty() || indices == nullptr)
        return;
    const uint32_t vertexCount = pattern.GetVertexCount();
    const uint32_t triangles = pattern.GetTriangleCount3D();
    gl->glBegin(GL_QUADS);
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint32_t* c = indices + 3u * size_t(t);
        // One index out of range drops the whole triangle, since its centroid needs all three
        // corners.
        if (c[0] >= vertexCount || c[1] >= vertexCount || c[2] >= vertexCount)
            continue;
        if (vertices.count(c[0]) == 0 && vertices.count(c[1]) == 0 && vertices.count(c[2]) == 0)
            continue;
        vec3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = pattern.GetMesh3DPosition(static_cast<int>(c[k]));
        const vec3 centroid = (p[0] + p[1] + p[2]) * (1.0f / 3.0f);
        for (int k = 0; k < 3; ++k) {
            if (vertices.count(c[k]) == 0)
                continue;
            // Each quad covers a third of its triangle. With corners (0,0), (6,0), (0,6) the
            // centroid is (2,2), and corner 0 gets (0,0), (3,0), (2,2), (0,3): area 6 of 18.
            // Neighbouring corners share an edge midpoint, so their patches meet without overlap.
            Vertex(gl, p[k]);
            Vertex(gl, (p[k] + p[(k + 1) % 3]) * 0.5f);
            Vertex(gl, centroid);
            Vertex(gl, (p[k] + p[(k + 2) % 3]) * 0.5f);
        }
    }
    gl->glEnd();
}

// The 3D triangles of the listed 2D triangles (all with null) at the
// positions, inside the caller's state.
void EmitTriangles(QOpenGLFunctions_2_1* gl, const Pattern& pattern, const std::vector<vec3>& positions,
                   const std::vector<int>* triangles)
{
    const auto emit = [&](uint32_t t) {
        // Triangle t reads indices 3t to 3t + 2, so t = 4 needs at least 15 entries. A triangle
        // that fails a check is left out whole, which keeps the vertices inside glBegin in groups
        // of three.
        if (t >= pattern.uiTriangleCount || 3 * size_t(t) + 2 >= pattern.baTri.size())
            return;
        const uint32_t* c = &pattern.baTri[3 * size_t(t)];
        if (c[0] >= positions.size() || c[1] >= positions.size() || c[2] >= positions.size())
            return;
        for (int k = 0; k < 3; ++k)
            Vertex(gl, positions[c[k]]);
    };
    gl->glBegin(GL_TRIANGLES);
    // Null and empty differ: null draws the whole pattern, an empty list draws nothing.
    if (triangles) {
        for (const int t : *triangles) {
            // A negative number would turn into a huge index in the cast, so it is dropped first.
            if (t >= 0)
                emit(static_cast<uint32_t>(t));
        }
    } else {
        for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t)
            emit(t);
    }
    gl->glEnd();
}

// Entry v holds the position of mesh vertex v, the same numbering that baTri uses, so the result
// can go straight to EmitTriangles.
std::vector<vec3> Positions3D(const Pattern& pattern)
{
    std::vector<vec3> out(pattern.GetVertexCount());
    for (uint32_t v = 0; v < out.size(); ++v)
        out[v] = pattern.GetMesh3DPosition(static_cast<int>(v));
    return out;
}

} // namespace

void Pattern::DrawOutline3D(bool holes, bool others, int /*unused*/) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || IsHidden(*this))
        return;
    gl->glPushAttrib(GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    DrawLineStrips(*this, *this);
    for (const Shape2D* inner : listInnerShape) {
        // The two flags select independently: holes true with others false draws the outline and
        // the holes but no other inner shape.
        if (inner != nullptr && (inner->IsHole() ? holes : others))
            DrawLineStrips(*this, *inner);
    }
    gl->glPopAttrib();
}

// Needs a render mesh but, unlike DrawOutline3D, does not ask whether it is visible. Colour and
// width reach the lines as current OpenGL state, not as arguments.
void Pattern::DrawInternalLines3D(const vec4& color, float width, const mat4& /*view*/) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || GetRenderMesh() == nullptr)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(width);
    gl->glColor4f(color.x, color.y, color.z, color.w);
    for (const Line* line : ClothController::CollectOverlayLines(*this, ClothController::LineOverlay::Internal))
        line->DrawStyleLine3D(*this);
    gl->glPopAttrib();
}

void Pattern::DrawInnerPolygons3D() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || listTriangleListPair.empty())
        return;
    // Fetched once, before the loop, because all regions index the same vertices.
    const std::vector<vec3> positions = Positions3D(*this);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glEnable(GL_POLYGON_OFFSET_LINE);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // The fill lies exactly on the cloth's triangles; the negative offset pulls its depth towards
    // the viewer so that it wins the depth test against them.
    gl->glPolygonOffset(-2.6f, -11.0f);
    gl->glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so the translucent fill cannot hide something drawn after
    // it.
    gl->glDepthMask(GL_FALSE);
    for (const TriangleListPair& region : listTriangleListPair) {
        if (region.first == nullptr || region.first->fSuK == 0.0f)
            continue;
        // The sign of fSuK picks the tint, orange-brown above zero and grey below; zero was
        // skipped above.
        if (region.first->fSuK > 0.0f)
            gl->glColor4f(0.764f, 0.439f, 0.082f, 0.3f);
        else
            gl->glColor4f(0.486f, 0.486f, 0.486f, 0.5f);
        EmitTriangles(gl, *this, positions, &region.second);
    }
    gl->glPopAttrib();
}

void Pattern::DrawName3D() const
{
    if (IsTrimKind() || GetVertexCount() == 0 || GetName().isEmpty())
        return;
    // The label sits at the mean of all vertices, which can lie off the cloth: for a piece bent
    // into a tube it falls inside the tube. The check for no vertices also keeps the division
    // below from being by zero.
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
        sum = sum + GetMesh3DPosition(static_cast<int>(v));
    ClothControllerDrawingGL::DrawTextLabel3D(sum * (1.0f / static_cast<float>(GetVertexCount())), GetName());
}

void Pattern::DrawLineLengths3D() const
{
    for (const ClothController::LengthLabel& label : ClothController::CollectLineLengthLabels(*this))
        ClothControllerDrawingGL::DrawTextLabel3D(label.position, label.text, vec4(0.9529f, 0.1f, 0.2549f, 1.0f));
}

void Pattern::DrawSelectedVertexQuads() const
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        EmitVertexShareQuads(gl, *this, setSelectedVertex);
}

// The set holds this one vertex. A number outside the mesh matches no accepted triangle, so
// nothing is drawn.
void Pattern::DrawVertexMarker(uint32_t vertex) const
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        EmitVertexShareQuads(gl, *this, {vertex});
}

void Pattern::DrawArrangementGhost() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // With fewer arranged positions than vertices there is no ghost at all, instead of one with
    // triangles missing.
    if (gl == nullptr || arrArrangedPosition3D.size() < GetVertexCount())
        return;
    // The polygon group also saves the polygon offset switch, so GL_ENABLE_BIT is not needed here.
    gl->glPushAttrib(GL_POLYGON_BIT | GL_CURRENT_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    gl->glPolygonOffset(-1.0f, -1.0f);
    const vec4& color = ColorAndStyle::GetInstance()->APOINT_GHOST_PATTERN_COLOR;
    gl->glColor4f(color.x, color.y, color.z, color.w);
    EmitTriangles(gl, *this, arrArrangedPosition3D, nullptr);
    gl->glPopAttrib();
}

void Pattern::DrawForTool(int highlight, bool inner, bool force, bool overlay) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || IsHidden(*this))
        return;
    const bool marked = IsSelected() || force;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    // The width starts at 2 and grows with highlight: 3 gives 5, while a negative value stays at
    // 2.
    gl->glLineWidth(2.0f + static_cast<float>(std::max(highlight, 0)));
    if (marked)
        DrawLineStrips(*this, *this);
    if (inner) {
        for (const Shape2D* shape : listInnerShape) {
            if (shape != nullptr)
                DrawLineStrips(*this, *shape);
        }
    }
    // The tint needs both the overlay flag and a selected or forced pattern, while the inner
    // shapes above depend on their own flag alone.
    if (overlay && marked) {
        gl->glDisable(GL_LIGHTING);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl->glEnable(GL_POLYGON_OFFSET_FILL);
        gl->glPolygonOffset(-2.6f, -11.0f);
        const vec4& color = ColorAndStyle::GetInstance()->SelectedOverlayColor;
        gl->glColor4f(color.x, color.y, color.z, color.w);
        EmitTriangles(gl, *this, Positions3D(*this), nullptr);
    }
    gl->glPopAttrib();
}

} // namespace Quilvane
