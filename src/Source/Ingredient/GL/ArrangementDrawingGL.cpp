/*
 * Draws arrangement points as translucent discs floating off the surface of the pan they name.
 * DrawAll reads the shared radius once and passes each non-null point of the library to Draw. Draw
 * finds the pan by name, turns the point's arc length and height into a frame on that pan's
 * surface, and draws in that frame. It multiplies onto the current matrix without setting the
 * matrix mode, so the modelview matrix with the view already applied must be current.
 */
#include "Source/Ingredient/GL/ArrangementDrawingGL.h"

#include <cmath>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kDiscSegments = 30;

// A linear search in library order: when two pans share a name the first one wins. An empty name
// returns null without touching the library.
const Pan* FindPan(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const Pan* pan : Library::GetInstance()->GetPans())
        if (pan != nullptr && pan->GetName() == name)
            return pan;
    return nullptr;
}

// A filled disc in the frame's first two axes, about its origin.
void Disc(QOpenGLFunctions_2_1* gl, float radius)
{
    gl->glBegin(GL_TRIANGLE_FAN);
    gl->glVertex3f(0.0f, 0.0f, 0.0f);
    // The loop includes k = kDiscSegments, whose angle is a full turn, so the last rim vertex
    // meets the first and closes the fan: 31 rim vertices in steps of 12 degrees.
    for (int k = 0; k <= kDiscSegments; ++k) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(kDiscSegments);
        gl->glVertex3f(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    }
    gl->glEnd();
}

void Colour(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

} // namespace

void ArrangementDrawingGL::Draw(const Arrangement& point, float radius)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !point.IsVisible())
        return;
    const Pan* pan = FindPan(point.GetPanName());
    if (pan == nullptr)
        return;
    const mat4 frame = pan->GetSurfaceFrame(pan->NormalizedToSurface(point.GetArcLength(), point.GetHeight()));
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const auto* twin = dynamic_cast<const Arrangement*>(point.GetPartner());

    // The colour buffer bit keeps the blend function and the polygon bit the fill mode, both
    // changed below.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    gl->glPushMatrix();
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_CULL_FACE);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The frame's third axis points away from the volume: the disc lies just
    // off the surface, so that the body does not cover it.
    gl->glMultMatrixf(frame.m);
    gl->glTranslatef(0.0f, 0.0f, point.GetOffset() + 1.0f);
    if (twin != nullptr) {
        Colour(gl, style->Arrangement_Point_Symmetric_Outline_Color);
        Disc(gl, radius + style->Arrangement_Point_Symmetric_Outline_Thickness);
    }
    // The order is the priority: a point's own selection hides its twin's highlight, and either
    // hides the mouse-over colour.
    if (point.IsSelected())
        Colour(gl, style->Arrangement_Selected_Color);
    else if (twin != nullptr && twin->IsSelected())
        Colour(gl, style->Arrangement_Point_Symmetric_Highlight_Color);
    else if (point.IsMouseOver())
        Colour(gl, style->APOINT_MOUSEOVER_COLOR);
    else
        Colour(gl, vec4(0.149f, 0.506f, 1.0f, 0.7f));
    // This adds to the earlier translation: with an offset of 0 the ring lies at 1 and the disc at
    // 2.5. The disc thus covers the ring's middle and leaves only the outline thickness showing
    // around it.
    gl->glTranslatef(0.0f, 0.0f, 1.5f);
    Disc(gl, radius);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ArrangementDrawingGL::DrawAll()
{
    Library* library = Library::GetInstance();
    const float radius = library->GetArrangementPointRadius();
    for (const Arrangement* point : library->GetArrangements())
        if (point != nullptr)
            Draw(*point, radius);
}

} // namespace Quilvane
