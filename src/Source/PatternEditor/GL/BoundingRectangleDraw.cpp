/*
 * Draws a bounding rectangle's selection box and its pivot mark, once through immediate-mode
 * OpenGL and once through QPainter. MakeFrame turns the bounds and the pixel size into the frame,
 * handle and stem positions that both box drawings share, while the pivot drawings work from
 * pointA alone. Pixel distances are multiplied by pixelSize to become world lengths, so they keep
 * their size on screen at different zooms. Each drawing saves the GL or painter state, changes it
 * and restores it at the end, and draws nothing for an invalid rectangle.
 */
#include <algorithm>
#include <vector>

#include <QColor>
#include <QOpenGLFunctions_2_1>
#include <QPainter>
#include <QPen>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The pivot ticks run from 3 px to 6 px off point A.
constexpr float kTickInnerPx = 3.0f;
constexpr float kTickOuterPx = 6.0f;
// A side shorter than this counts as flat for the handles.
constexpr float kFlatSide = 0.1f;
constexpr float kCentrePointSize = 4.0f;
constexpr float kPivotCentreSize = 5.0f;
constexpr float kCentreCrossFaintAlpha = 0.2f;
const vec3 kPivotHighlightColor(0.9372549f, 0.50980395f, 0.0f);
// The same colour as kPivotHighlightColor in 8-bit form (239 / 255 = 0.9372549, 130 / 255 =
// 0.50980395); change both together or the GL and painter drawings will differ.
const QColor kPivotHighlightQColor(239, 130, 0);

// The places the drawing needs, in world coordinates.
struct HandleFrame {
    float left, right, bottom, top, cx, cy, stemTop;
    vec2 handles[8];
};

// The margin is added on each side, so the centre stays that of the bounds: for x from 0 to 100
// and m = 5, left is -5, right 105 and cx 50. The handles run from the bottom left corner along
// the bottom, up the right side and back, with corners at even indices and side midpoints at odd
// ones.
HandleFrame MakeFrame(const vec2& minimum, const vec2& maximum, float pixelSize)
{
    HandleFrame f{};
    const float m = kBoxHandleOffsetPx * pixelSize;
    f.left = minimum.x - m;
    f.right = maximum.x + m;
    f.bottom = minimum.y - m;
    f.top = maximum.y + m;
    f.cx = (f.left + f.right) * 0.5f;
    f.cy = (f.bottom + f.top) * 0.5f;
    f.stemTop = f.top + kBoxRotationStemPx * pixelSize;
    const vec2 handles[8] = {vec2(f.left, f.bottom), vec2(f.cx, f.bottom), vec2(f.right, f.bottom), vec2(f.right, f.cy),
                             vec2(f.right, f.top),   vec2(f.cx, f.top),    vec2(f.left, f.top),     vec2(f.left, f.cy)};
    for (int i = 0; i < 8; ++i)
        f.handles[i] = handles[i];
    return f;
}

// The handle points drawn for the box's shape: two on a flat box, else all
// eight.
std::vector<vec2> VisibleHandles(const HandleFrame& f, float width, float height)
{
    // The sizes passed in are those of the bounds, without the margin, which would hide a flat
    // box. Height is tested first, so a box flat in both directions gets the left and right
    // handles.
    if (height < kFlatSide)
        return {vec2(f.right, f.cy), vec2(f.left, f.cy)};
    if (width < kFlatSide)
        return {vec2(f.cx, f.bottom), vec2(f.cx, f.top)};
    return std::vector<vec2>(f.handles, f.handles + 8);
}

QColor ToQColor(const vec3& c)
{
    // Clamped because QColor takes components from 0 to 1.
    return QColor::fromRgbF(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f),
                            1.0f);
}

QPen CosmeticPen(const QColor& color, float width, Qt::PenStyle style = Qt::SolidLine)
{
    // A cosmetic pen keeps its width in device pixels whatever the painter's scale.
    QPen pen(color, width, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// Hovering wins over highlighting, and the plain editor colour is the fallback. The UV guide
// colours apply just while hovering and when the caller asks for them, as DrawGL does for the box
// handles but not for the rotation handle.
vec3 BoundingRectangle::GetHandleCentreColor(bool withUVGuide) const
{
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    if (pivotHoverFlag) {
        const Shape2DServices* services = GetShape2DServices();
        if (withUVGuide && services && services->IsUVGuideShown())
            return Rgb(services->IsUVGuideManualLine() ? style.UVGuide_Manualline_Color : style.UVGuide_Autoline_Color);
        return Rgb(style.SelectingColor);
    }
    if (pivotHighlightFlag)
        return kPivotHighlightColor;
    return Rgb(style.PatternEditorColor);
}

void BoundingRectangle::DrawGL(float pixelSize, const vec3& color, float pointSize) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !IsValid())
        return;
    const HandleFrame f = MakeFrame(minimum, maximum, pixelSize);
    auto vertex = [gl](float x, float y) { gl->glVertex2f(x, y); };
    auto points = [&](const std::vector<vec2>& at, float size, const vec3& c) {
        gl->glPointSize(size);
        gl->glColor3f(c.x, c.y, c.z);
        gl->glBegin(GL_POINTS);
        for (const vec2& p : at)
            vertex(p.x, p.y);
        gl->glEnd();
    };
    auto frame = [&]() {
        gl->glBegin(GL_LINE_STRIP);
        vertex(f.left, f.bottom);
        vertex(f.right, f.bottom);
        vertex(f.right, f.top);
        vertex(f.left, f.top);
        vertex(f.left, f.bottom);
        gl->glEnd();
    };

    // The saved groups cover what is changed below: enables, stipple pattern, point size, current
    // colour, and the blend function, which belongs to the colour buffer group. An early return
    // must stay above this line, or the push would lack its pop.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    gl->glDisable(GL_POINT_SMOOTH);
    // A grey frame under the dashed one, so that the dashes read on any
    // background.
    gl->glColor3f(0.8f, 0.8f, 0.8f);
    frame();
    gl->glEnable(GL_LINE_STIPPLE);
    // The alternating bits, each repeated 4 times, give dashes and gaps of 4 pixels; the grey
    // frame shows through the gaps.
    gl->glLineStipple(4, 0xAAAA);
    gl->glColor3f(color.x, color.y, color.z);
    frame();
    gl->glDisable(GL_LINE_STIPPLE);

    // The faint cross needs blending to be faint.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glColor4f(color.x, color.y, color.z, centreCrossFlag ? 1.0f : kCentreCrossFaintAlpha);
    gl->glBegin(GL_LINES);
    vertex(f.cx, f.bottom);
    vertex(f.cx, f.top);
    vertex(f.left, f.cy);
    vertex(f.right, f.cy);
    gl->glEnd();
    gl->glDisable(GL_BLEND);

    const std::vector<vec2> handles = VisibleHandles(f, GetWidth(), GetHeight());
    // Each handle is a large point with a smaller one on top, which leaves a border in the box
    // colour: a pointSize of 3 gives 8 pixels under 4, a border of 2. The order matters, since the
    // larger point would cover the centre.
    points(handles, pointSize + 5.0f, color);
    points(handles, kCentrePointSize, GetHandleCentreColor(true));

    // Point smoothing, off until now for square box handles, makes the rotation handle round.
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glColor3f(color.x, color.y, color.z);
    gl->glBegin(GL_LINES);
    vertex(f.cx, f.top);
    vertex(f.cx, f.stemTop);
    gl->glEnd();
    const std::vector<vec2> rotation{vec2(f.cx, f.stemTop)};
    points(rotation, pointSize + 5.0f, color);
    points(rotation, kCentrePointSize, GetHandleCentreColor(false));
    gl->glPopAttrib();
}

void BoundingRectangle::DrawPivotGL(float pixelSize, const vec3& color, float pointSize) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !IsValid())
        return;
    const float inner = kTickInnerPx * pixelSize;
    const float outer = kTickOuterPx * pixelSize;
    const vec2& a = pointA;
    // The blend function is not changed here, so the colour buffer group that DrawGL saves is not
    // needed.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glColor3f(color.x, color.y, color.z);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(a.x, a.y + inner);
    gl->glVertex2f(a.x, a.y + outer);
    gl->glVertex2f(a.x, a.y - inner);
    gl->glVertex2f(a.x, a.y - outer);
    gl->glVertex2f(a.x + inner, a.y);
    gl->glVertex2f(a.x + outer, a.y);
    gl->glVertex2f(a.x - inner, a.y);
    gl->glVertex2f(a.x - outer, a.y);
    gl->glEnd();
    gl->glPointSize(2.0f * pointSize + 5.0f);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(a.x, a.y);
    gl->glEnd();
    const vec3 centre = GetHandleCentreColor(false);
    gl->glColor3f(centre.x, centre.y, centre.z);
    gl->glPointSize(kPivotCentreSize);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(a.x, a.y);
    gl->glEnd();
    gl->glPopAttrib();
}

void BoundingRectangle::DrawQt(QPainter* painter, float pixelSize, const vec3& color) const
{
    if (!painter || !IsValid())
        return;
    const HandleFrame f = MakeFrame(minimum, maximum, pixelSize);
    const QColor c = ToQColor(color);
    painter->save();
    painter->setPen(CosmeticPen(c, 1.0f, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    // Integer coordinates, as the print pages place it.
    const QPoint corner(static_cast<int>(f.left), static_cast<int>(f.bottom));
    const QPoint opposite(static_cast<int>(f.right), static_cast<int>(f.top));
    painter->drawRect(QRect(corner, opposite));
    painter->drawLine(QPointF(f.cx, f.top), QPointF(f.cx, f.stemTop));
    if (centreCrossFlag) {
        painter->drawLine(QPointF(f.cx, f.bottom), QPointF(f.cx, f.top));
        painter->drawLine(QPointF(f.left, f.cy), QPointF(f.right, f.cy));
    }
    QPen outer = CosmeticPen(c, 6.0f);
    outer.setCapStyle(Qt::RoundCap);
    QPen inner = CosmeticPen(Qt::white, 4.0f);
    inner.setCapStyle(Qt::RoundCap);
    // The ninth point is the rotation handle at the stem's end. With round caps a point is drawn
    // as a disc, and the white 4 pixel disc over the 6 pixel one leaves a ring 1 pixel wide.
    for (int i = 0; i < 9; ++i) {
        const QPointF at = i < 8 ? QPointF(f.handles[i].x, f.handles[i].y) : QPointF(f.cx, f.stemTop);
        painter->setPen(outer);
        painter->drawPoint(at);
        painter->setPen(inner);
        painter->drawPoint(at);
    }
    painter->restore();
}

void BoundingRectangle::DrawPivotQt(QPainter* painter, float pixelSize, const vec3& color) const
{
    if (!painter || !IsValid())
        return;
    const QPointF a(pointA.x, pointA.y);
    painter->save();
    // The outer dot takes its colour and cap from the painter's current pen, so the caller must
    // set that first; the color argument is used for the ticks.
    QPen pen = painter->pen();
    pen.setWidthF(7.0);
    painter->setPen(pen);
    painter->drawPoint(a);
    // White is the fallback here, where GetHandleCentreColor would give the editor colour.
    QColor centre(Qt::white);
    if (pivotHoverFlag)
        centre = ToQColor(Rgb(ColorAndStyle::GetInstance()->SelectingColor));
    else if (pivotHighlightFlag)
        centre = kPivotHighlightQColor;
    QPen centrePen = pen;
    centrePen.setColor(centre);
    centrePen.setWidthF(5.0);
    painter->setPen(centrePen);
    painter->drawPoint(a);
    const double inner = kTickInnerPx * pixelSize;
    const double outer = kTickOuterPx * pixelSize;
    painter->setPen(CosmeticPen(ToQColor(color), 1.0f));
    painter->drawLine(QPointF(a.x(), a.y() + inner), QPointF(a.x(), a.y() + outer));
    painter->drawLine(QPointF(a.x(), a.y() - inner), QPointF(a.x(), a.y() - outer));
    painter->drawLine(QPointF(a.x() + inner, a.y()), QPointF(a.x() + outer, a.y()));
    painter->drawLine(QPointF(a.x() - inner, a.y()), QPointF(a.x() - outer, a.y()));
    painter->restore();
}

} // namespace Quilvane
