#include <vector>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The end-point colour of every kind without a style of its own.
const vec3 kEndPointColor(0.1f, 0.5f, 0.7f);
const vec3 kWhite(1.0f, 1.0f, 1.0f);

// The 2D affine transform as a GL column-major 4×4 matrix.
void MultMatrix(QOpenGLFunctions_2_1* gl, const mat3& m)
{
    const GLfloat g[16] = {m[0], m[1], 0.0f, 0.0f, m[3], m[4], 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, m[6], m[7], 0.0f, 1.0f};
    gl->glMultMatrixf(g);
}

// The widths, colours and sizes one styled drawing uses.
struct LineStyle {
    float alpha = 1.0f;
    float width = 2.0f;
    vec3 lineColor = kWhite;
    float startSize = 6.0f;
    float endSize = 6.0f;
    vec3 endColor = kEndPointColor;
};

// One outline line's part of a span: from the entry to the exit parameter.
struct Stretch {
    Line* line = nullptr;
    float entry = 0.0f;
    float exit = 0.0f;
};

// The parts of a span that is not a whole loop, from the start line in the
// travel direction. One more step than there are lines: a span that ends
// behind its start on the start line comes back to that line once.
std::vector<Stretch> TravelStretches(const ParametricLine& span)
{
    std::vector<Stretch> out;
    const LineList& outline = span.GetShape()->GetLineList();
    const int n = static_cast<int>(outline.size());
    const bool forwards = span.GetDirection();
    int i = span.GetStartLineIndex();
    float entry = span.GetStartRatio();
    for (int step = 0; i >= 0 && step <= n; ++step) {
        Line* line = outline[static_cast<size_t>(i)];
        const bool endAhead = forwards ? span.GetEndRatio() >= entry : span.GetEndRatio() <= entry;
        const bool last = line == span.GetEndLine() && endAhead;
        const float exit = last ? span.GetEndRatio() : (forwards ? 1.0f : 0.0f);
        out.push_back({line, entry, exit});
        if (last)
            break;
        // Wrapping both ways keeps the walk inside the list whatever the
        // outline.
        i = forwards ? (i + 1) % n : (i + n - 1) % n;
        entry = forwards ? 0.0f : 1.0f;
    }
    return out;
}

// The current cloth position of a mesh vertex; false for a vertex outside
// the mesh (indices of a line may be older than the mesh).
bool MeshVertex(const IPatternPiece& mesh, int64_t vertex, vec3& out)
{
    if (vertex < 0 || vertex >= mesh.GetMesh3DVertexCount())
        return false;
    out = mesh.GetMesh3DPosition(static_cast<int>(vertex));
    return true;
}

// The cloth place of a line parameter, between the two mesh vertices around
// it; false when the line cannot be placed on the mesh.
bool MeshPlace(const IPatternPiece& mesh, const Line& line, float t, bool flat, vec3& out)
{
    int a = -1;
    int b = -1;
    float s = 0.0f;
    line.LocateOnMesh(t, a, b, s, flat);
    vec3 pa;
    vec3 pb;
    if (!MeshVertex(mesh, a, pa) || !MeshVertex(mesh, b, pb))
        return false;
    out = pa * (1.0f - s) + pb * s;
    return true;
}

// A line without mesh points has nothing to place; one with them needs a
// ratio table per mesh point.
bool MeshRatiosReady(Line& line, bool flat)
{
    const size_t n = line.GetMeshPointIndices().size();
    return n == 0 || (flat ? line.GetFlatMeshPointRatios() : line.GetMeshPointRatios()).size() == n;
}

} // namespace

void ParametricLine::DrawEndPoint(float size, const vec3& color, float alpha, bool atStart) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || size == 0.0f || !pShape)
        return;
    const vec2 p = atStart ? GetStartPosition() : GetEndPosition();
    gl->glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, pShape->GetWorldMatrix());
    gl->glPointSize(size);
    gl->glColor4f(color.x, color.y, color.z, alpha);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(p.x, p.y);
    gl->glEnd();
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ParametricLine::Draw2D(float startSize, float endSize, const vec3& startColor, const vec3& endColor,
                            float lineWidth, const vec3& lineColor, float alpha, bool drawStart, bool drawEnd) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    if (!IsValid(false)) {
        if (pShape && pStartLine)
            DrawEndPoint(startSize, startColor, alpha, true);
        return;
    }
    const LineList& outline = pShape->GetLineList();
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, pShape->GetWorldMatrix());
    gl->glLineWidth(lineWidth);
    gl->glColor4f(lineColor.x, lineColor.y, lineColor.z, alpha);
    gl->glBegin(GL_LINES);
    if (IsWholeLoop(false)) {
        for (const Line* line : outline) {
            if (line)
                line->EmitVerticesBetween(0.0f, 1.0f);
        }
    } else {
        for (const Stretch& part : TravelStretches(*this)) {
            if (part.line && part.entry != part.exit)
                part.line->EmitVerticesBetween(part.entry, part.exit);
        }
    }
    gl->glEnd();
    gl->glPopMatrix();
    gl->glPopAttrib();
    if (drawStart)
        DrawEndPoint(startSize, startColor, alpha, true);
    if (drawEnd)
        DrawEndPoint(endSize, endColor, alpha, false);
}

void ParametricLine::Draw2D(float endSize, const vec3& endColor, float lineWidth, const vec3& lineColor, float alpha,
                            bool drawEnds) const
{
    Draw2D(endSize, endSize, endColor, endColor, lineWidth, lineColor, alpha, drawEnds, drawEnds);
}

void ParametricLine::DrawStyled(uint32_t kind, bool useOwnColor, float viewScale, bool showDirection, bool highlight,
                                bool otherSide) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !pShape || pShape->GetMarkFlag() != 0)
        return;
    gl->glLoadName(GetID());
    if (highlight) {
        const vec3 c = v3Color;
        Draw2D(8.0f, 8.0f, c * 0.9f, c * 0.9f, 4.0f, vec3(c.x * c.x, c.y * c.y, c.z * c.z), 0.6f, true, true);
        return;
    }

    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const bool linked = IsSelected() || AnyLinkedSelected(true, true, false);
    const bool picked = iSelectedPart != 0 || linked;
    const bool startPicked = iSelectedPart == 1 || iSelectedPart == 3 || linked;
    const bool endPicked = iSelectedPart == 2 || iSelectedPart == 3 || linked;
    const vec3 general = linked ? Rgb(style.SymmetricSelectedColor)
                                : (useOwnColor ? (kind == 1 ? Rgb(style.GhostSeamLineColor) : v3Color) : kWhite);
    // No seam line carries a warning mark of its own here; the other side
    // of a pair is the warning case.
    auto seam = [&](const vec3& otherwise) { return otherSide ? Rgb(style.WarningColor) : otherwise; };
    const float freeSize = style.GhostSeamLineFreeSewingPointSize;

    LineStyle s;
    auto pickedSizes = [&] {
        s.startSize = startPicked ? 8.0f : 6.0f;
        s.endSize = endPicked ? 8.0f : 6.0f;
    };
    auto sizes = [&](float size) { s.startSize = s.endSize = size; };
    pickedSizes();
    s.width = picked ? 4.0f : 2.0f;
    s.lineColor = general;
    // The tick keeps white without the own colour, even when linked.
    vec3 tick = otherSide ? Rgb(style.WarningColor)
                          : (useOwnColor ? (kind == 1 ? Rgb(style.GhostSeamLineColor)
                                                      : (linked ? Rgb(style.SymmetricSelectedColor) : v3Color))
                                         : kWhite);
    switch (kind) {
    case 0: s.alpha = 0.6f; break;
    case 1:
        s.width = style.GhostSeamLineWidth;
        // Only the end picked on its own grows here.
        s.startSize = iSelectedPart == 1 || linked ? 8.0f : 0.0f;
        s.endSize = iSelectedPart == 2 || linked ? 8.0f : 0.0f;
        break;
    case 2:
        s.width = style.GhostSeamLineWidth;
        sizes(freeSize);
        s.endColor = Rgb(style.GhostSeamLinePointColor);
        break;
    case 3:
    case 4:
        s.width = style.GhostSeamLineWidth;
        s.lineColor = tick = seam(Rgb(style.MtoNGhostColor));
        sizes(kind == 3 ? style.GhostSeamLinePointSize : freeSize);
        if (kind == 4)
            s.endColor = Rgb(style.GhostSeamLinePointColor);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        s.width = style.GhostSeamLineWidth;
        s.lineColor = tick = seam(kind == 5 || kind == 7 ? Rgb(style.MtoN_MColor) : Rgb(style.MtoN_NColor));
        if (kind >= 7) {
            sizes(freeSize);
            s.endColor = Rgb(style.GhostSeamLinePointColor);
        }
        break;
    case 9:
        s.width = 4.0f;
        s.lineColor = tick = Rgb(style.WarningColor);
        break;
    case 10:
        s.width = style.GhostSeamLineWidth;
        s.lineColor = Rgb(style.MtoNGhostColor);
        sizes(freeSize);
        if (!otherSide)
            tick = Rgb(style.MtoNGhostColor);
        break;
    case 11:
        s.width = 4.0f;
        s.lineColor = Rgb(style.PleatSewingGuideLineColor);
        sizes(freeSize);
        if (!otherSide)
            tick = Rgb(style.PleatSewingGuideLineColor);
        break;
    case 16:
    case 17:
        s.width = picked ? 4.0f : style.BlockBox_Seam_Outline_Width;
        s.lineColor = Rgb(kind == 16 ? style.BlockBox_Seam_Outline_Color : style.BlockBox_Seamed_Outline_Color);
        if (kind == 16)
            s.endColor = Rgb(style.BlockBox_Seam_Color);
        break;
    case 18:
        s.width = 8.0f;
        s.lineColor = Rgb(style.WarningColor);
        break;
    default: break;
    }

    // No shape is a pattern block here, so end points always show.
    Draw2D(s.startSize, s.endSize, s.endColor, s.endColor, s.width, s.lineColor, s.alpha, true, true);
    if (kind == 16 || kind == 17) {
        const vec3 inner =
            Rgb(kind == 16 ? style.BlockBox_Seam_Outline_Color_In : style.BlockBox_Seamed_Outline_Color_In);
        Draw2D(0.0f, inner, style.BlockBox_Seam_Outline_Width_In, inner, s.alpha, false);
    }

    if (!showDirection || kind == 16 || !IsValid(false))
        return;
    Line* line = nullptr;
    float t = 0.0f;
    if (!FindLineAtFraction(0.2f, line, t) || !line)
        return;
    const vec2 chord = line->EvaluateAt(1.0f) - line->EvaluateAt(0.0f);
    vec2 across(-chord.y, chord.x);
    Vec2Normalize(across);
    across *= viewScale / 50.0f;
    const vec2 at = GetPositionAtFraction(0.2f);
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, pShape->GetWorldMatrix());
    gl->glLineWidth(s.width + 1.0f);
    gl->glColor4f(tick.x, tick.y, tick.z, s.alpha);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(at.x - across.x, at.y - across.y);
    gl->glVertex2f(at.x + across.x, at.y + across.y);
    gl->glEnd();
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ParametricLine::Draw3D(bool showEndPoints, bool flat) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const auto* mesh = dynamic_cast<const IPatternPiece*>(GetPattern());
    if (!gl || !pShape || !mesh)
        return;
    const Camera* camera = Library::GetInstance()->GetActive3DCamera();
    // 1 mm towards the viewer keeps the line above the cloth it lies on.
    const vec3 lift = camera ? -camera->GetViewDirection() : vec3(0.0f, 0.0f, 0.0f);
    const bool valid = IsValid(false);
    const bool loop = valid && IsWholeLoop(false);
    std::vector<Stretch> parts;
    if (valid && !loop)
        parts = TravelStretches(*this);

    std::vector<vec3> strip;
    if (loop) {
        for (Line* line : pShape->GetLineList()) {
            if (!line)
                continue;
            for (uint32_t vertex : line->GetMeshPointIndices()) {
                vec3 p;
                if (MeshVertex(*mesh, vertex, p))
                    strip.push_back(p);
            }
        }
    } else {
        for (const Stretch& part : parts) {
            // A line whose mesh has changed since its ratios were made
            // would place the span wrongly: nothing is drawn until they are
            // made again.
            if (part.line && !MeshRatiosReady(*part.line, flat))
                return;
        }
        for (const Stretch& part : parts) {
            if (!part.line)
                continue;
            Line& line = *part.line;
            const std::vector<uint32_t>& vertices = line.GetMeshPointIndices();
            const std::vector<float>& ratios = flat ? line.GetFlatMeshPointRatios() : line.GetMeshPointRatios();
            vec3 p;
            // A single mesh point gives no edge to place the ends on.
            if (vertices.size() < 2 || !MeshPlace(*mesh, line, part.entry, flat, p))
                continue;
            strip.push_back(p + lift);
            const auto n = static_cast<int>(vertices.size());
            for (int k = 0; k < n; ++k) {
                const int j = bDirection ? k : n - 1 - k;
                const float r = ratios[static_cast<size_t>(j)];
                const bool inside = bDirection ? r > part.entry && r < part.exit : r < part.entry && r > part.exit;
                if (inside && MeshVertex(*mesh, vertices[static_cast<size_t>(j)], p))
                    strip.push_back(p + lift);
            }
            if (MeshPlace(*mesh, line, part.exit, flat, p))
                strip.push_back(p + lift);
        }
    }
    if (strip.size() >= 2) {
        gl->glBegin(GL_LINE_STRIP);
        for (const vec3& p : strip)
            gl->glVertex3f(p.x, p.y, p.z);
        gl->glEnd();
    }

    if (!showEndPoints)
        return;
    gl->glPushAttrib(GL_POINT_BIT);
    // An invalid line (a drag just started) shows only its start.
    const struct {
        const Line* line;
        float t;
        bool picked;
    } ends[] = {{pStartLine, fRatioStart, iSelectedPart == 1 || iSelectedPart == 3},
                {valid ? pEndLine : nullptr, fRatioEnd, iSelectedPart == 2 || iSelectedPart == 3}};
    for (const auto& end : ends) {
        vec3 p;
        if (!end.line || !MeshPlace(*mesh, *end.line, end.t, flat, p))
            continue;
        p += lift;
        gl->glPointSize(end.picked ? 8.0f : 6.0f);
        gl->glBegin(GL_POINTS);
        gl->glVertex3f(p.x, p.y, p.z);
        gl->glEnd();
    }
    gl->glPopAttrib();
}

} // namespace Quilvane

namespace Quilvane {

namespace {

// The view scale the direction tick of a thick line is sized by.
constexpr float kThickLineViewScale = 50.0f;

} // namespace

void ThickParametricLineList::DrawAll(bool ownColor, bool direction) const
{
    // The bands first (a seam allowance's outline, a stitch row's textured
    // dashes), the paths over them.
    for (const ThickParametricLine* line : *this) {
        if (line)
            line->DrawRegions(true, false, 0, false, false);
    }
    for (const ThickParametricLine* line : *this) {
        if (line)
            line->DrawStyled(static_cast<uint32_t>(line->GetThickLineType()), ownColor, kThickLineViewScale, direction,
                             false, false);
    }
}

void ThickParametricLineList::DrawType(int type, bool ownColor, bool direction) const
{
    for (const ThickParametricLine* line : *this) {
        if (line && line->GetThickLineType() == type)
            line->DrawStyled(static_cast<uint32_t>(type), ownColor, kThickLineViewScale, direction, false, false);
    }
}

} // namespace Quilvane
