/*
 * Draws a render shape in one pass, and separately its style-line silhouettes, through OpenGL 2.1.
 * Draw asks the shape for its state in the pass, sets culling, depth offset and polygon mode from
 * it, then hands the meshes one by one to DrawMesh, which filters by pass and binds the material.
 * DrawOutline works out line end points per mesh and sends them to DrawLines. Each of them saves
 * the OpenGL state it changes on the attribute stack, so pushes and pops must stay paired on every
 * path.
 */
#include "Source/Ingredient/MatShapeDraw.h"

#include <QOpenGLFunctions_2_1>

#include "Simulation/MatrixMath.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/Shape.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Null means drawing without a shader: Draw passes this on to GetDrawState and to the material,
// and leaves the positionOffset uniform alone.
glShader* ShaderOf(QOpenGLShaderProgram* program)
{
    if (program == nullptr || !HasShaderManager())
        return nullptr;
    glShaderManager* manager = GetShaderManager();
    return manager != nullptr ? manager->FindShaderByProgram(program) : nullptr;
}

// Mode 0 shows both sides, 1 drops back faces, and any other value drops front faces. Draw calls
// this after its push, so the pop brings the earlier culling back.
void ApplyCulling(QOpenGLFunctions_2_1* gl, int cullMode)
{
    if (cullMode == 0) {
        gl->glDisable(GL_CULL_FACE);
        return;
    }
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(cullMode == 1 ? GL_BACK : GL_FRONT);
}

} // namespace

void MatShapeDrawingGL::Draw(MatShape& shape, int pass, QOpenGLShaderProgram* program)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    glShader* shader = ShaderOf(program);
    const MatShapeDrawState state = shape.GetDrawState(pass, shader != nullptr);
    // Leaving here is still balanced, because nothing has been pushed yet.
    if (!state.draw)
        return;

    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    ApplyCulling(gl, state.cullMode);
    if (state.polygonOffsetFill) {
        gl->glEnable(GL_POLYGON_OFFSET_FILL);
        gl->glPolygonOffset(state.offsetFactor, state.offsetUnits);
    }
    if (state.setPositionOffset && shader != nullptr)
        shader->SetUniform1f("positionOffset", state.positionOffset);
    gl->glPolygonMode(state.frontOnly ? GL_FRONT : GL_FRONT_AND_BACK, static_cast<GLenum>(state.renderMode));

    for (MatMesh* mesh : shape.GetMatMeshes()) {
        gl->glMatrixMode(GL_MODELVIEW);
        if (mesh != nullptr)
            DrawMesh(*mesh, pass, shape.GetTextureSwitch(), shader);
        gl->glMatrixMode(GL_MODELVIEW);
    }

    // Uniforms belong to the program and are not covered by the attribute stack, so the offset is
    // put back to 0 by hand; otherwise the next shape drawn with this program would inherit it.
    if (state.setPositionOffset && shader != nullptr)
        shader->SetUniform1f("positionOffset", 0.0f);
    // Pops run in the reverse order of use, though the client and server stacks are separate; each
    // needs exactly one pop for its push above.
    gl->glPopClientAttrib();
    gl->glPopAttrib();
}

// Relies on Draw having checked the OpenGL functions and set the shape's state. A mesh without a
// material leaves the previous material's set-up in place.
void MatShapeDrawingGL::DrawMesh(MatMesh& mesh, int pass, bool textureSwitch, glShader* shader)
{
    if (!mesh.DrawsInPass(pass))
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The element ID becomes the selection name, which OpenGL ignores outside selection mode.
    gl->glLoadName(mesh.GetID());
    if (Material* material = mesh.GetMaterial())
        material->Apply(static_cast<int>(mesh.GetBoundDisplayState()), mesh.GetTransparentAlpha(), mesh.IsReinforced(),
                        textureSwitch, shader);
    // The indexed mesh's own drawing (vertex arrays or buffer objects) joins
    // here once the render model draws its index lists.
}

void MatShapeDrawingGL::DrawOutline(MatShape& shape, Camera* camera)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !shape.IsVisible() || camera == nullptr)
        return;
    const ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    Shape* geometry = shape.GetShape();
    const bool garment = geometry != nullptr && geometry->GetController() != nullptr &&
                         geometry->GetController()->GetType() == ELEMENT_CLOTH_CONTROLLER;
    // Lines need a shape controlled by a cloth controller and both display switches; one switch
    // alone draws nothing.
    if (!garment || !display.ShowStyleLine || !display.ShowStyleLineSilhouette)
        return;
    // A print overlay draws no style lines.
    if (shape.GetMatMeshCount() > 0 && shape.GetMatMeshAt(0)->AsPrintOverlay() != nullptr)
        return;

    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_POLYGON_OFFSET_LINE);
    gl->glEnable(GL_POLYGON_OFFSET_POINT);
    gl->glPolygonOffset(-2.5f, -10.0f);
    gl->glLineWidth(2.0f);
    gl->glPointSize(4.0f);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    for (MatMesh* mesh : shape.GetMatMeshes()) {
        // Type 4 is GL_TRIANGLES; the silhouette is worked out from triangles sharing an edge, so
        // other primitives are left out.
        if (mesh == nullptr || !mesh->IsVisible() || mesh->GetPrimitiveType() != 4)
            continue;
        // The edge lists are kept on the mesh and built only when one of them is empty, so later
        // outlines reuse them.
        if (mesh->GetEdges().empty() || mesh->GetEdgeTriangles().empty())
            mesh->BuildEdgeAdjacency();
        const std::vector<vec3> lines = MatMesh::StyleLineSilhouette(
            mesh->GetPositions(), mesh->GetPositionCount(), mesh->GetPositionIndices(), mesh->GetIndexCount(),
            mesh->GetEdges(), mesh->GetEdgeTriangles(), Mat4Identity(), camera->GetViewMatrix());
        DrawLines(lines, display.StyleLineWidth, display.StyleLineColor);
    }
    gl->glPopAttrib();
}

void MatShapeDrawingGL::DrawLines(const std::vector<vec3>& lines, float width, const float colour[4])
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || lines.size() < 2)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(width);
    gl->glColor4fv(colour);
    gl->glBegin(GL_LINES);
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        gl->glVertex3f(lines[i].x, lines[i].y, lines[i].z);
        gl->glVertex3f(lines[i + 1].x, lines[i + 1].y, lines[i + 1].z);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

void InstallMatShapeDrawing()
{
    // A function static lives until the program exits, so the stored pointer stays valid, and a
    // repeated call installs the same object.
    static MatShapeDrawingGL drawing;
    SetMatShapeDrawing(&drawing);
}

} // namespace Quilvane
