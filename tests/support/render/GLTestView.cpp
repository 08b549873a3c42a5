#include "support/render/GLTestView.h"

#include <algorithm>
#include <cstdlib>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace QuilvanixTest {

using namespace Quilvane;

GLTestView::GLTestView()
{
    valid = context.Create();
}

GLTestView::~GLTestView()
{
    // The context member goes after this body but before the base classes, so a base destructor
    // would be too late to free OpenGL objects.
    if (valid && context.MakeCurrent()) {
        ReleaseGLObjects();
        DestroyShaderManager();
    }
}

bool GLTestView::MakeCurrent()
{
    return valid && context.MakeCurrent();
}

QImage GLTestView::RenderFrame(int width, int height)
{
    // Without a current context the caller gets a null image.
    if (!MakeCurrent())
        return QImage();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject frame(width, height, format);
    Resize(width, height);
    InitGLState();
    Render(width, height, false, false, &frame);
    // Raw bytes as OpenGL wrote them (no premultiplication undone), bottom
    // row first, turned to top row first.
    QImage image(width, height, QImage::Format_RGBA8888);
    // Binding again makes the read come from this frame, whatever Render left bound.
    frame.bind();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Rows are packed without padding, as the image holds them: a width of 3 takes 12 bytes.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    frame.release();
    return image.mirrored();
}

GLTestMesh::GLTestMesh(const vec3& minimum, const vec3& maximum, const vec4& color)
    : minimum(minimum)
    , maximum(maximum)
    , color(color)
{
}

void GLTestMesh::Draw(int pass, QOpenGLShaderProgram*)
{
    // Counted before the pass is filtered, so passes that draw nothing here still show up; the
    // range check keeps the index inside the array.
    if (pass >= 0 && pass < 8)
        ++drawCounts[pass];
    // Opaque geometry draws in the opaque and the depth-only pass.
    if (pass != 3 && pass != 4)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const GLfloat diffuse[4] = {color.x, color.y, color.z, color.w};
    // Lit drawing takes the material, unlit drawing the current colour, so both are set.
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    gl->glColor4fv(diffuse);
    const vec3& a = minimum;
    const vec3& b = maximum;
    struct Face {
        vec3 normal;
        vec3 corners[4];
    };
    // Corners run counter-clockwise seen from the side the normal points to, provided minimum does
    // not exceed maximum on any axis.
    const Face faces[6] = {
        {{0, 0, 1}, {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}},
        {{0, 0, -1}, {{b.x, a.y, a.z}, {a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}}},
        {{1, 0, 0}, {{b.x, a.y, b.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}}},
        {{-1, 0, 0}, {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}}},
        {{0, 1, 0}, {{a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}}},
        {{0, -1, 0}, {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}},
    };
    gl->glBegin(GL_QUADS);
    for (const Face& face : faces) {
        gl->glNormal3f(face.normal.x, face.normal.y, face.normal.z);
        for (const vec3& corner : face.corners)
            gl->glVertex3f(corner.x, corner.y, corner.z);
    }
    gl->glEnd();
}

bool FixedFitSource::ExtendFitBox(Items items, vec3& minimum, vec3& maximum, float& distance)
{
    // Recorded before the early return, so a source without items still shows what was asked.
    lastItems = items;
    if (!hasItems)
        return false;
    // The box only ever grows: 0..1 joined with -1..0.5 gives -1..1. The distance keeps the
    // smaller value.
    minimum =
        vec3(std::min(minimum.x, boxMinimum.x), std::min(minimum.y, boxMinimum.y), std::min(minimum.z, boxMinimum.z));
    maximum =
        vec3(std::max(maximum.x, boxMaximum.x), std::max(maximum.y, boxMaximum.y), std::max(maximum.z, boxMaximum.z));
    distance = std::min(distance, boxDistance);
    return true;
}

int ColorDifference(QRgb a, QRgb b)
{
    // Colours (10, 20, 30) and (13, 20, 25) differ by 5; alpha is ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace QuilvanixTest
