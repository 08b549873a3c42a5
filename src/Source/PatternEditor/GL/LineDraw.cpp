/*
 * Draws a single line of a shape, mostly in the 2D view, and lends its vertices to other drawings.
 * DrawForSize leads the full drawing: it saves the state, picks colour and width from the
 * selection, strokes the sampled points and then adds the control points. The stroking methods
 * share one walk over the samples and differ in where they place a point. Methods that emit
 * vertices only need a glBegin opened by the caller, while EmitGeometry and the Draw methods open
 * their own and must stay outside one.
 */
#include <vector>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

using LineDetail::Map2D;
using S = DisplayStatePointLine;

// Draw-settings bits: 8 shows control points; 16 with 8 or 2048 asks for
// the pass over every stored control point.
constexpr int kShowControlPoints = 8;
// Has no effect alone: the pass runs only if the control point bit or the alternative bit is set
// as well.
constexpr int kStoredPointPass = 16;
constexpr int kStoredPointPassAlternative = 2048;
// The point kind of a cubic Bezier handle.
constexpr int kBezierHandleKind = 3;
constexpr float kControlPointSize = 6.0f;
constexpr float kRingInnerSize = 5.0f;

void Vertex(QOpenGLFunctions_2_1* gl, const vec2& p)
{
    gl->glVertex2f(p.x, p.y);
}

void Color(QOpenGLFunctions_2_1* gl, const vec3& c)
{
    gl->glColor3f(c.x, c.y, c.z);
}

// Leaves its size and colour set, so callers save the point and current-colour state around it.
void Dot(QOpenGLFunctions_2_1* gl, const vec2& p, float size, const vec3& color)
{
    gl->glPointSize(size);
    Color(gl, color);
    gl->glBegin(GL_POINTS);
    Vertex(gl, p);
    gl->glEnd();
}

// An outer point of size 5 + ring width in the ring colour under an inner
// point of size 5 in the inner colour.
void RingedPoint(QOpenGLFunctions_2_1* gl, const vec2& p, const vec3& inner, const vec3& ring, float ringWidth)
{
    // The larger point goes first, or it would hide the inner one. A ring width of 4 puts 9 pixels
    // under 5, which leaves 2 pixels of ring on each side.
    Dot(gl, p, kRingInnerSize + ringWidth, ring);
    Dot(gl, p, kRingInnerSize, inner);
}

// The polyline shape every 2D polyline form shares: the sampled points, or
// the segment from start to end without samples; position(point) gives the
// place of a point.
template <typename Position, typename Emit>
void ForEachPolylineVertex(const std::vector<Point*>& samples, const Point* start, const Point* end, Position position,
                           Emit emit)
{
    // Samples win over the end points whenever there are any, and their pointers must not be null.
    if (!samples.empty()) {
        for (const Point* point : samples)
            emit(position(point));
        return;
    }
    const vec2 origin(0.0f, 0.0f);
    // A missing end falls back to the origin, so a line without samples still gives two vertices.
    emit(start ? position(start) : origin);
    emit(end ? position(end) : origin);
}

} // namespace

// The tests run in order of rank and the first match decides. Colour and width are set without
// being saved, so the caller has to restore them, as DrawForSize does.
void Line::ApplyDrawStyle(const DisplayState2D& state) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const DisplayStatePointLine& lines = state.lines;
    const bool selected = IsSelected();
    const bool marked = IsSelecting();
    auto use = [&](const vec3& color, float width) {
        Color(gl, color);
        gl->glLineWidth(width);
    };
    // One state index picks both the colour and the width.
    auto useState = [&](int which) { use(lines.v3Color[which], lines.fSize[which]); };

    const Shape2DServices* services = GetShape2DServices();
    // In this mode a taped line takes the tape style whatever else holds. Other lines show their
    // selection states but not the rotation axis colour.
    if (services && services->GetEditMode() == EditModeEditSeamTaping) {
        if (bSeamTaping) {
            const bool active = marked || selected;
            const vec4& c = active ? style.SEAMTAPE_SELECTED_COLOR : style.SEAMTAPE_LINE_COLOR;
            gl->glColor4f(c.x, c.y, c.z, c.w);
            gl->glLineWidth(active ? style.SEAMTAPE_SELECTED_THICKNESS : style.SEAMTAPE_LINE_THICKNESS);
            return;
        }
        if (marked && selected)
            return useState(S::SelectedAndSelecting);
        if (marked)
            return useState(S::Selecting);
        if (selected || HasSelectedControlPoint())
            return useState(S::Selected);
    } else {
        if (marked && selected)
            return useState(S::SelectedAndSelecting);
        // The axis colour ranks above a line that is only being pointed at or only selected, but
        // below one that is both.
        if (axisMark)
            return use(Rgb(style.RotationAxisColor), style.RotateSelectLineWidth);
        if (marked)
            return useState(S::Selecting);
        // A selected control point makes its line look selected too, except on type 2 or while a
        // bound handle is selected.
        if (selected || (iLineType != 2 && HasSelectedControlPoint() && !HasSelectedBoundHandle()))
            return useState(S::Selected);
    }
    // Both branches arrive here when the line has no state of its own to show; only then do linked
    // lines, the rubber band and the normal style count.
    if (AnyLinkedSelected(true, true, false) || AnyOtherInstanceHasSelectedControlPoint())
        return use(Rgb(style.SymmetricSelectedColor), lines.fSize[S::SelectedAndSelecting]);
    if (bRubberBand)
        return use(Rgb(style.RubberBandColor), lines.fSize[S::SelectedAndSelecting]);
    useState(S::Normal);
}

void Line::Draw(const DisplayState2D& state) const
{
    DrawForSize(state, -1);
}

void Line::DrawForSize(const DisplayState2D& state, int sizeIndex) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    ApplyDrawStyle(state);
    // A negative index means the base shape. It has to be sorted out before the cast, which would
    // turn -1 into a huge unsigned number.
    if (sizeIndex < 0)
        DrawPolyline();
    else
        DrawPolylineForSize(static_cast<unsigned int>(sizeIndex));
    gl->glPopAttrib();
    // Comes after the pop because the control points save their own state, and being later they
    // lie over the line.
    DrawControlPoints(state.iFlags);
}

void Line::DrawPolyline() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glBegin(GL_LINE_STRIP);
    ForEachPolylineVertex(
        sampledPoints, startPoint, endPoint, [](const Point* p) { return p->GetPosition2D(); },
        [gl](const vec2& p) { Vertex(gl, p); });
    gl->glEnd();
}

void Line::DrawPolylineForSize(unsigned int sizeIndex) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glBegin(GL_LINE_STRIP);
    ForEachPolylineVertex(
        sampledPoints, startPoint, endPoint, [sizeIndex](const Point* p) { return p->GetPositionForSize(sizeIndex); },
        [gl](const vec2& p) { Vertex(gl, p); });
    gl->glEnd();
}

// The callback runs between glBegin and glEnd, so it may only issue vertices. An empty one is
// turned away before glBegin, as calling it would throw.
void Line::DrawPolylineTransformed(const std::function<void(const vec2&)>& emit) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !emit)
        return;
    gl->glBegin(GL_LINE_STRIP);
    ForEachPolylineVertex(
        sampledPoints, startPoint, endPoint, [](const Point* p) { return p->GetPosition2D(); }, emit);
    gl->glEnd();
}

void Line::EmitGeometry(const mat3& m) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    // Holding the matrix by reference is enough, since the callback has done its work before this
    // call returns.
    DrawPolylineTransformed([gl, &m](const vec2& p) { Vertex(gl, Map2D(m, p)); });
}

void Line::DrawPolylineStyled(const mat3& m, float width, const vec4& color) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    // A curve without samples has nothing to show; a straight line is its chord.
    if (iLineType != 0 && sampledPoints.empty())
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(width);
    gl->glColor4f(color.x, color.y, color.z, color.w);
    gl->glBegin(GL_LINE_STRIP);
    // A straight line goes from end to end here even if it has samples.
    if (iLineType == 0) {
        Vertex(gl, Map2D(m, StartPosition()));
        Vertex(gl, Map2D(m, EndPosition()));
    } else {
        for (const Point* point : sampledPoints)
            Vertex(gl, Map2D(m, point->GetPosition2D()));
    }
    gl->glEnd();
    gl->glPopAttrib();
}

// Sets no colour or width, so the caller's values apply. The points come from the pattern's mesh,
// and fewer than two of them draw nothing.
void Line::DrawStyleLine3D(const Pattern& pattern) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const std::vector<vec3> points = pattern.GetMeshPolyline3D(uiMeshPointIndex);
    if (!gl || points.size() < 2)
        return;
    gl->glBegin(GL_LINE_STRIP);
    for (const vec3& p : points)
        gl->glVertex3f(p.x, p.y, p.z);
    gl->glEnd();
}

// Unlike DrawPolyline, this has no fallback to the end points: without samples it emits nothing.
void Line::EmitSampledVertices() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    for (const Point* point : sampledPoints)
        Vertex(gl, point->GetPosition2D());
}

void Line::EmitPointVertices() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const unsigned int count = GetPointCount();
    for (unsigned int i = 0; i < count; ++i) {
        if (const Point* point = GetPoint(i))
            Vertex(gl, point->GetPosition2D());
    }
}

// The vertices are meant for an open GL_LINES, where each two form a segment, so their number must
// stay even.
void Line::EmitVerticesBetween(float a, float b) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    // A single sample stands for no curve.
    if (iLineType != 0 && sampledPoints.size() == 1)
        return;
    // An empty range, such as 0.3 to 0.3, gives the same vertex twice: a segment of no length that
    // keeps the pairs in step.
    if (a == b) {
        const vec2 p = EvaluateAt(a);
        Vertex(gl, p);
        Vertex(gl, p);
        return;
    }
    // A curve left without samples gives its chord.
    std::vector<vec2> pairs;
    GetSegmentsBetween(a, b, pairs);
    for (const vec2& p : pairs)
        Vertex(gl, p);
}

// Works in two layers: the points that belong to the line's type, then an optional pass that lays
// highlights over them. Type 0 is straight and has none.
void Line::DrawControlPoints(int flags) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || iLineType == 0)
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const bool show = (flags & kShowControlPoints) != 0;
    gl->glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    if (iLineType == 1 && show && !listPoint.empty()) {
        const Point* head = listPoint[0];
        const vec2& p = head->GetPosition2D();
        // The marks rank from pointed at, through selected, to selected on a linked line, and the
        // first that holds sets the colours.
        if (AnyInstanceControlPointMarked()) {
            RingedPoint(gl, p, Rgb(style.CurveOutlineColor), Rgb(style.SelectingColor), 4.0f);
        } else if (head->IsSelected()) {
            RingedPoint(gl, p, Rgb(style.CurveOutlineColor), Rgb(style.CurveOutlineColor), 2.0f);
        } else if (AnyOtherInstanceHasSelectedControlPoint() || PartnerHasSelectedControlPoint()) {
            RingedPoint(gl, p, Rgb(style.SymmetricSelectedColor), Rgb(style.SymmetricSelectedColor), 2.0f);
        } else {
            const vec3 c = Rgb(style.CurveOutlineColor);
            // The inner point is a lighter tint of the ring. A component of 0.8 becomes 1.2, which
            // OpenGL clamps to 1.
            RingedPoint(gl, p, vec3(c.x + 0.4f, c.y + 0.4f, c.z + 0.4f), c, 2.0f);
        }
    } else if ((iLineType == 2 || iLineType == 4) && show) {
        const unsigned int n = GetCurvePointCount();
        for (unsigned int i = 0; i < n; ++i) {
            const Point* point = listPoint[i];
            vec3 color = Rgb(style.CurveOutlineColor);
            // Only type 2 colours its selected and linked points here; type 4 keeps the outline
            // colour until the pass below.
            if (iLineType == 2) {
                if (point->IsSelected())
                    color = Rgb(style.SelectedColor);
                else if (point->AnyLinkedSelected(true, true, false))
                    color = Rgb(style.SymmetricSelectedColor);
            }
            Dot(gl, point->GetPosition2D(), kControlPointSize, color);
        }
    }
    // Flags 24 (16 and 8) run the pass in full. Flags 2064 (16 and 2048) run it too, but without
    // the control point bit it is left with the Bezier handles.
    const bool storedPass =
        (flags & kStoredPointPass) != 0 && (flags & (kShowControlPoints | kStoredPointPassAlternative)) != 0;
    if (storedPass) {
        for (const Point* point : listPoint) {
            if (!point)
                continue;
            // A handle is drawn only while it is pointed at and not selected; the other kinds need
            // the control point bit.
            if (point->GetKind() == kBezierHandleKind) {
                if (point->IsSelecting() && !point->IsSelected())
                    Dot(gl, point->GetPosition2D(), kControlPointSize, Rgb(style.SelectingColor));
            } else if (show) {
                if (point->IsSelected() || point->IsSelecting())
                    Dot(gl, point->GetPosition2D(), kControlPointSize, Rgb(style.SelectedColor));
                else if (point->AnyLinkedSelected(true, true, false))
                    Dot(gl, point->GetPosition2D(), kControlPointSize, Rgb(style.SymmetricSelectedColor));
            }
        }
    }
    gl->glPopAttrib();
}

} // namespace Quilvane
