// OpenGL drawing of a seam pair: the textured ribbon on the cloth in 3D, and
// in 2D the seam lines, the dashed connectors between their ends and the
// band of a pattern block's seam.

#include <algorithm>

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Takes the point at the given fraction of the seam line and carries it through its shape's world
// matrix. The shape is dereferenced without a test, so the drawing methods here call HasEnds
// first. The matrix lies column by column: m[0], m[3] and m[6] make x. With no rotation or scaling
// and m[6] = 10, a point at x = 2 lands at x = 12.
vec2 ToWorld(const SeamLine& line, float fraction)
{
    const vec2 p = line.GetPositionAtFraction(fraction);
    const mat3 m = line.GetShape()->GetWorldMatrix();
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// Guards ToWorld and the curve-point count in DrawBlockBand2D, which follow the shape and line
// pointers without a test of their own.
bool HasEnds(const SeamLine& line)
{
    return line.GetShape() && line.GetStartLine() && line.GetEndLine();
}

} // namespace

void SeamLinePair::DrawRibbon3D(const Texture* texture)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !texture || arrSeamLine[0].GetMeshVertices().empty() || arrSeamLine[1].GetMeshVertices().empty() ||
        !bAddedByUser || !HasRenderBuffers())
        return;
    const int count = static_cast<int>(pIndexBuffer.size());
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_POLYGON_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // The ribbon lies on the cloth at nearly the same depth. The negative offset pulls it towards
    // the viewer, so that it wins the usual depth test instead of flickering.
    gl->glPolygonOffset(-2.5f, -15.0f);
    texture->Bind(0, nullptr);
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The buffers are refilled only after a geometry update marked them.
    CopyVertexPositions(3, count, 0, 4, pPositionBuffer.data());
    CopyTextureCoordinates(2, count, 0, 4, pTexCoordBuffer.data());
    DrawElements(3, GL_QUAD_STRIP, 0, count, pIndexBuffer.data());
    // Client array state is not part of what glPopAttrib restores, so without vertex buffers the
    // two arrays are switched off by hand.
    if (!HasVertexBuffers()) {
        gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        gl->glDisableClientState(GL_VERTEX_ARRAY);
    }
    gl->glPopAttrib();
}

void SeamLinePair::DrawSeam2D(int mode, bool emphasised, bool selected, bool highlighted, bool twinSelected,
                              bool showAlways, float view, bool a, bool b)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !bShow || !bAddedByUser)
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    // The connectors go first, so that the seam lines are drawn over their ends.
    DrawConnectors2D(mode, selected, highlighted, twinSelected, showAlways);
    // DrawConnectors2D may return early or put back a stipple that was on before, and the seam
    // lines must start solid either way.
    gl->glDisable(GL_LINE_STIPPLE);
    for (SeamLine& side : arrSeamLine) {
        if (side.GetShape() && side.GetShape()->GetMarkFlag() == 0)
            side.Draw2D(mode, selected || emphasised, bActive, view, a, b);
    }
    gl->glPopAttrib();
}

void SeamLinePair::DrawSeam3D(bool useColor, const vec4& color, float width)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // While the sides are apart the seam is not yet a line on the cloth.
    if (!gl || !bShow || !IsSewnIn3D())
        return;
    gl->glPushAttrib(GL_CURRENT_BIT);
    arrSeamLine[0].Draw3D(useColor, color, width);
    arrSeamLine[1].Draw3D(useColor, color, width);
    gl->glPopAttrib();
}

void SeamLinePair::DrawConnectors2D(int mode, bool selected, bool highlighted, bool twinSelected, bool showAlways)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !(selected || highlighted || twinSelected || showAlways))
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_LINE_STIPPLE);
    // Factor 4 stretches the alternating bits to dashes of 4 pixels with gaps of 4 pixels.
    gl->glLineStipple(4, 0xAAAA);
    float width = 1.0f;
    vec3 color;
    GetConnectorStyle(mode, selected, highlighted, twinSelected, width, color);
    gl->glLineWidth(width);
    gl->glColor4f(color.x, color.y, color.z, 1.0f);
    if (HasEnds(arrSeamLine[0]) && HasEnds(arrSeamLine[1])) {
        gl->glBegin(GL_LINES);
        // Equal fractions are joined across the sides, 0 to 0 and then 1 to 1, which gives two
        // separate segments.
        for (float f : {0.0f, 1.0f}) {
            const vec2 p = ToWorld(arrSeamLine[0], f);
            const vec2 q = ToWorld(arrSeamLine[1], f);
            gl->glVertex2f(p.x, p.y);
            gl->glVertex2f(q.x, q.y);
        }
        gl->glEnd();
    }
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glPopAttrib();
}

void SeamLinePair::DrawBlockBand2D(bool frozen, bool selecting, bool selected)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const vec4 color = frozen ? style.Freeze_Block_Seam_Color
                              : (selecting || selected ? style.BlockBox_Seam_Color_Selecting : style.Block_Seam_Color);
    gl->glColor4f(color.x, color.y, color.z, color.w);
    if (!HasEnds(arrSeamLine[0]) || !HasEnds(arrSeamLine[1]))
        return;
    int most = 0;
    for (const SeamLine& side : arrSeamLine) {
        // A side on a single line counts its curve points plus 2, a side between two lines counts
        // those of both plus 4. The larger count sets the sampling for both sides.
        const int c = side.GetStartLine() == side.GetEndLine()
                          ? side.GetStartLine()->GetCurvePointCount() + 2
                          : side.GetStartLine()->GetCurvePointCount() + side.GetEndLine()->GetCurvePointCount() + 4;
        most = std::max(most, c);
    }
    // Two straight sides, each on one line, give most = 2 and a single step, so the band is one
    // quad. One curve point gives 3 and 10 steps.
    const int samples = most > 2 ? 5 * most - 5 : 1;
    gl->glBegin(GL_TRIANGLE_STRIP);
    // The loop includes i = samples, so that f reaches exactly 1 and the band closes at the far
    // ends.
    for (int i = 0; i <= samples; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(samples);
        const vec2 p = ToWorld(arrSeamLine[0], f);
        const vec2 q = ToWorld(arrSeamLine[1], f);
        gl->glVertex3f(p.x, p.y, 0.0f);
        gl->glVertex3f(q.x, q.y, 0.0f);
    }
    gl->glEnd();
}

} // namespace Quilvane
