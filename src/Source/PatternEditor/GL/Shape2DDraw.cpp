/*
 * Draws the selection boxes of a shape tree, either with OpenGL or through a QPainter, and the
 * frame around the UV-guide selection. Both selection walks handle a shape's own box first and
 * then recurse into its child shapes. The guide frame stands apart from these walks: it reads a
 * box held by the shape services, so that box must be filled before the frame is drawn.
 */
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

const vec3 kBlack(0.0f, 0.0f, 0.0f);
// The UV-guide frame stands this far outside the selection box, in world
// units whatever the zoom.
constexpr float kUVGuideMargin = 15.0f;

// The child shapes in list order (other nodes carry no selection box).
template <typename Children, typename ShapeDraw>
void ForEachChildShape(const Children& children, ShapeDraw draw)
{
    for (Transformer* child : children) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            draw(shape);
    }
}

} // namespace

bool Shape2D::DrawSelectionGL(float pixelSize)
{
    const auto* parent = dynamic_cast<const Shape2D*>(GetParent());
    // A wholly selected pattern stands for its contents, so its child shapes draw no box and their
    // subtrees are not visited. The recursion below ignores the returned true.
    if (parent && parent->GetType() == ShapeDetail::kPatternType && parent->IsWhollySelected(true))
        return true;
    if (IsSelected())
        bounds.DrawGL(pixelSize, kBlack, 1.0f);
    ForEachChildShape(GetChildren(), [pixelSize](Shape2D* shape) { shape->DrawSelectionGL(pixelSize); });
    return false;
}

void Shape2D::DrawSelectionQt(QPainter* painter, float pixelSize)
{
    if (!painter)
        return;
    const bool highlighted = secondStateFlag != 0;
    // The highlight colour takes precedence when the shape is also selected.
    if (IsSelected() || highlighted)
        bounds.DrawQt(painter, pixelSize, highlighted ? Rgb(ColorAndStyle::GetInstance()->SelectingColor) : kBlack);
    ForEachChildShape(GetChildren(),
                      [painter, pixelSize](Shape2D* shape) { shape->DrawSelectionQt(painter, pixelSize); });
}

void Shape2D::DrawUVGuideFrame()
{
    Shape2DServices* services = GetShape2DServices();
    if (!services)
        return;
    BoundingRectangle* box = services->GetSelectionBox();
    if (!box)
        return;
    // With nothing selected the box is emptied, so that a later selection does not grow from old
    // extents. This happens even without an OpenGL context.
    if (!services->HasSelectedItems()) {
        box->Reset();
        return;
    }
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // An empty box would put the frame at the float limits.
    if (!gl || !box->IsValid())
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // A box from (0, 0) to (100, 50) gives a frame from (-15, -15) to (115, 65).
    const vec2 low(box->GetMin().x - kUVGuideMargin, box->GetMin().y - kUVGuideMargin);
    const vec2 high(box->GetMax().x + kUVGuideMargin, box->GetMax().y + kUVGuideMargin);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(style.UVGuideLineWidth);
    if (services->IsUVGuideManualLine()) {
        const vec3 c = Rgb(style.UVGuide_Manualline_Color);
        gl->glColor3f(c.x, c.y, c.z);
    } else {
        const vec3 c = Rgb(style.UVGuide_Autoline_Color);
        gl->glColor3f(c.x, c.y, c.z);
        gl->glEnable(GL_LINE_STIPPLE);
        gl->glLineStipple(4, 0xAAAA);
    }
    gl->glBegin(GL_LINE_STRIP);
    gl->glVertex2f(low.x, low.y);
    gl->glVertex2f(high.x, low.y);
    gl->glVertex2f(high.x, high.y);
    gl->glVertex2f(low.x, high.y);
    gl->glVertex2f(low.x, low.y);
    gl->glEnd();
    gl->glPopAttrib();
}

} // namespace Quilvane
