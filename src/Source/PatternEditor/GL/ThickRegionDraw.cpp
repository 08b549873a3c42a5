// OpenGL drawing of a band in the pattern window: stitch rows as textured
// quads, instruction lines and outer seam allowances as outlines, and the
// normal-map quads painted into a pattern's texture.

#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Passed to kqAssert with the line number, so that a failed check can be traced to its place.
const char* const kDrawSource = "Source/PatternEditor/GL/ThickRegionDraw";

// The textured stitch shader of the shader manager.
constexpr int kStitchShaderId = 3;
// Instruction lines are of this thick-line type.
constexpr int kInstructionLineType = 14;

// Widens a 2D affine matrix to the column-major 4x4 that glMultMatrixf expects: m[6] and m[7]
// become the translation and z passes through unchanged. With a pure move by (5, 2) the point (1,
// 1) lands at (6, 3). It multiplies whatever matrix is current, so callers select the modelview
// stack and push it first.
void MultMatrix(QOpenGLFunctions_2_1* gl, const mat3& m)
{
    const GLfloat g[16] = {m[0], m[1], 0.0f, 0.0f, m[3], m[4], 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, m[6], m[7], 0.0f, 1.0f};
    gl->glMultMatrixf(g);
}

void EmitQuads(QOpenGLFunctions_2_1* gl, const std::vector<ThickRegionQuad>& quads)
{
    gl->glBegin(GL_QUADS);
    for (const ThickRegionQuad& quad : quads) {
        // A quad without exactly four corners is left out whole, because GL_QUADS groups vertices
        // by fours and a stray one would shift the corners of the quads after it.
        if (quad.corners.size() != 4)
            continue;
        for (size_t k = 0; k < 4; ++k) {
            // Corners without a texture coordinate use (0, 0): if two are given, corners 0 and 1
            // take them and corners 2 and 3 sample the origin.
            const vec2 t = k < quad.texCoords.size() ? quad.texCoords[k] : vec2(0.0f, 0.0f);
            // The coordinate goes before its vertex, as glVertex2f takes the current one along.
            gl->glTexCoord2f(t.x, t.y);
            gl->glVertex2f(quad.corners[k].x, quad.corners[k].y);
        }
    }
    gl->glEnd();
}

// True for types 3 to 7, both ends included. The seam allowance outline then gets no extra point
// at that end of the line.
bool EndsAtCorner(int cornerType)
{
    return cornerType >= 3 && cornerType <= 7;
}

// Also proves that line is not null, which lets both drawing methods dereference it after a true
// result.
bool OnInstructionLine(const ThickRegion& region)
{
    const ThickRegionKind kind = region.GetKind();
    return (kind == ThickRegionKind::WidthBand || kind == ThickRegionKind::InstructionSymbol) &&
           region.GetLine() != nullptr && region.GetLine()->GetThickLineType() == kInstructionLineType;
}

// An index out of range or a null vertex gives the origin instead of a read past the list.
vec2 VertexAt(const ThickRegionVertexList& vertices, int32_t index)
{
    return index >= 0 && size_t(index) < vertices.size() && vertices[index] != nullptr ? vertices[index]->position
                                                                                       : vec2(0.0f, 0.0f);
}

} // namespace

// The flag matters to stitch rows only: outer seam allowances and instruction lines are drawn and
// done with before it is looked at.
void ThickRegion::Draw2D(bool flag)
{
    if (IsOuterSeamAllowance()) {
        DrawOuterSeamAllowanceOutline();
        return;
    }
    if (OnInstructionLine(*this)) {
        const ColorAndStyle& style = *ColorAndStyle::GetInstance();
        DrawInstructionOutline(line->IsSelected() ? style.Pattern_Symbol_Line_Selected_Color
                                                  : style.Pattern_Symbol_Line_Color);
        return;
    }
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    Material* material = GetMaterial();
    // These tests come before the first push, so an early return leaves the attribute and matrix
    // stacks balanced.
    if (kind != ThickRegionKind::Stitch || !flag || material == nullptr || gl == nullptr || shape == nullptr)
        return;
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT |
                     GL_LIGHTING_BIT);
    gl->glEnable(GL_LIGHTING);
    // EmitQuads sends no normals, so this one current normal lights all the quads, which lie flat
    // in the xy plane.
    gl->glNormal3f(0.0f, 0.0f, 1.0f);
    const vec3 a = material->GetAmbientColor();
    const vec4 d = material->GetColor();
    // The ambient colour has three parts and gets alpha 1. The opacity comes from the diffuse
    // alpha, the one that fixed-function lighting uses.
    const GLfloat ambient[4] = {a.x, a.y, a.z, 1.0f};
    const GLfloat diffuse[4] = {d.x, d.y, d.z, d.w};
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    // Stays null when shaders are switched off, when there is no shader manager or when the id is
    // not found; each case ends in the fixed pipeline below.
    glShader* shader = nullptr;
    if (GraphicOption::GetInstance()->GetUseShader() && HasShaderManager()) {
        shader = GetShaderManager()->FindShaderById(kStitchShaderId);
        if (shader != nullptr) {
            shader->Begin();
            // Set after Begin, because a uniform goes to the program in use.
            shader->SetUniform1i("bUseTexture", 1);
            gl->glColor4fv(diffuse);
        }
    }
    // Without a program the fixed pipeline textures the quads.
    if (shader == nullptr)
        gl->glEnable(GL_TEXTURE_2D);
    material->BindTexturesForShader(shader);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, shape->GetWorldMatrix());
    EmitQuads(gl, quads);
    gl->glPopMatrix();
    if (shader != nullptr) {
        // Put back while the program is still in use: uniforms belong to the program, and
        // glPopAttrib does not restore them.
        shader->SetUniform1i("bUseTexture", 0);
        shader->End();
    }
    gl->glPopAttrib();
}

void ThickRegion::DrawInstructionOutline(const vec4& colour)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The kind and line type are tested again here, so a call that does not come from Draw2D
    // cannot outline some other region.
    if (gl == nullptr || !OnInstructionLine(*this) || line->GetShape() == nullptr)
        return;
    gl->glPushAttrib(GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, line->GetShape()->GetWorldMatrix());
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    gl->glLineWidth(1.0f);
    if (kind == ThickRegionKind::InstructionSymbol) {
        // A symbol's edges are its strokes: each one apart.
        for (const ThickRegionEdge* edge : edges) {
            const vec2 s = VertexAt(vertices, edge->startIndex);
            const vec2 e = VertexAt(vertices, edge->endIndex);
            gl->glBegin(GL_LINE_STRIP);
            gl->glVertex2f(s.x, s.y);
            gl->glVertex2f(e.x, e.y);
            gl->glEnd();
        }
    } else {
        // A band is one connected strip. Edges 0-1 and 1-2 send vertices 0, 1, 1, 2; the repeated
        // vertex adds a segment of no length, and edges that do not meet are joined by a straight
        // segment.
        gl->glBegin(GL_LINE_STRIP);
        for (const ThickRegionEdge* edge : edges) {
            const vec2 s = VertexAt(vertices, edge->startIndex);
            const vec2 e = VertexAt(vertices, edge->endIndex);
            gl->glVertex2f(s.x, s.y);
            gl->glVertex2f(e.x, e.y);
        }
        gl->glEnd();
    }
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ThickRegion::DrawOuterSeamAllowanceOutline()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Only a region whose start line and end line are the same is outlined.
    if (gl == nullptr || line == nullptr || line->GetShape() == nullptr || line->GetStartLine() != line->GetEndLine())
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const vec4& colour = style.Seam_Allowance_Outline_Color;
    gl->glPushAttrib(GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, line->GetShape()->GetWorldMatrix());
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    gl->glLineWidth(static_cast<float>(style.Seam_Allowance_Outline_Thickness));
    // A closed line has no free ends, so neither end position is added to the strip.
    const bool loop = line->IsWholeLoop(true);
    gl->glBegin(GL_LINE_STRIP);
    // On an open line the strip starts at the line's own start position and runs from there to the
    // first edge. With a type of 3 to 7 it starts at the first edge instead.
    if (!loop && !EndsAtCorner(line->GetStartOuterSeamAllowanceType())) {
        const vec2 p = line->GetStartPosition();
        gl->glVertex2f(p.x, p.y);
    }
    for (const ThickRegionEdge* edge : edges) {
        const vec2 s = VertexAt(vertices, edge->startIndex);
        const vec2 e = VertexAt(vertices, edge->endIndex);
        gl->glVertex2f(s.x, s.y);
        gl->glVertex2f(e.x, e.y);
    }
    // The same rule for the other end, after the edges so that the strip finishes on the line.
    if (!loop && !EndsAtCorner(line->GetEndOuterSeamAllowanceType())) {
        const vec2 p = line->GetEndPosition();
        gl->glVertex2f(p.x, p.y);
    }
    gl->glEnd();
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ThickRegion::DrawTexturedQuads(glShader* program, const std::map<const Shape2D*, mat3>& placements)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const Texture* texture = GetNormalMapTexture();
    const int intensity = GetNormalMapIntensity();
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    // An intensity of 0 counts as no normal map, so no state is touched for it.
    if (gl == nullptr || texture == nullptr || intensity == 0 || shape == nullptr)
        return;
    const auto placement = placements.find(line->GetPattern());
    // A pattern without a placement is a caller's mistake. The test after the assert keeps the end
    // iterator from being dereferenced should the assert return.
    kqAssert(placement != placements.end(), kDrawSource, __LINE__);
    if (placement == placements.end())
        return;
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_TEXTURE_2D);
    texture->Bind(0, program);
    // Has to follow Bind, as it changes the texture bound at that moment. Clamping in T keeps the
    // edge of a row from blending in texels of the opposite edge.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (program != nullptr)
        program->SetUniform1f("intensityInPercentage", static_cast<float>(intensity));
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    // Each call multiplies on the right, so a vertex passes through the shape's world matrix first
    // and the placement second. Swapping the two lines would apply the placement in the shape's
    // own coordinates.
    MultMatrix(gl, placement->second);
    MultMatrix(gl, shape->GetWorldMatrix());
    EmitQuads(gl, quads);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

} // namespace Quilvane
