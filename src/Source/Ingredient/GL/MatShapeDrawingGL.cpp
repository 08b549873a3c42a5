/*
 * Draws the material meshes of a shape: shaded passes, selection overlays, bare geometry for names
 * or flat colour, and garment silhouettes. Draw takes its settings from the shape's draw state,
 * hands the vertex streams over and runs DrawMesh for each mesh, twice when the fabric has a back
 * side of its own. The geometry-only entry points meet in DrawGeometry, which decides visibility
 * and the name to load. Streams have to be handed over before the meshes draw, inside a client
 * attribute push that is popped afterwards. InstallMatShapeDrawing registers the one shared
 * instance.
 */
#include "Source/Ingredient/GL/MatShapeDrawingGL.h"

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Finds the shader wrapper for a Qt program. Null means fixed-function drawing, and callers test
// for it before setting uniforms.
glShader* ShaderOf(QOpenGLShaderProgram* program)
{
    if (program == nullptr || !HasShaderManager())
        return nullptr;
    glShaderManager* manager = GetShaderManager();
    return manager != nullptr ? manager->FindShaderByProgram(program) : nullptr;
}

// Mode 0 shows both sides, 1 hides back faces and other values hide front faces, the same reading
// as in IndexedMesh::ApplyCulling.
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
    // The shape decides what this pass needs, also depending on whether a shader is in use. A
    // refusal returns before the first push, so the stacks stay balanced.
    const MatShapeDrawState state = shape.GetDrawState(pass, shader != nullptr);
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
    // With frontOnly just the front faces change mode; back faces keep the one the caller had set.
    gl->glPolygonMode(state.frontOnly ? GL_FRONT : GL_FRONT_AND_BACK, static_cast<GLenum>(state.renderMode));
    // A state that asks for drawing has to come with a geometry, since the shape's pointer is
    // dereferenced here.
    HandOverStreams(*shape.GetShape());

    Material* back = BackSideMaterial(shape);
    for (MatMesh* mesh : shape.GetMatMeshes()) {
        // Set again for each mesh, so that a mesh does not depend on the matrix mode its
        // predecessor left behind.
        gl->glMatrixMode(GL_MODELVIEW);
        if (mesh != nullptr && back == nullptr) {
            DrawMesh(*mesh, pass, shape.GetTextureSwitch(), shader);
        } else if (mesh != nullptr) {
            // The front faces with the mesh's own material, the back faces
            // with the fabric's back side.
            gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
            // Both draws need culling whatever the shape's own mode says. The push around them
            // brings that mode back for the next mesh.
            gl->glEnable(GL_CULL_FACE);
            gl->glCullFace(GL_BACK);
            DrawMesh(*mesh, pass, shape.GetTextureSwitch(), shader);
            gl->glCullFace(GL_FRONT);
            // Letting go of a material never deletes it, so the mesh's own
            // comes back unchanged.
            Material* front = mesh->GetMaterial();
            // DrawMesh takes the material from the mesh, so the back side is swapped in for the
            // second draw only. It has to be swapped out again before the mesh is used elsewhere.
            mesh->SetMaterial(back);
            DrawMesh(*mesh, pass, shape.GetTextureSwitch(), shader);
            mesh->SetMaterial(front);
            gl->glPopAttrib();
        }
        gl->glMatrixMode(GL_MODELVIEW);
    }

    // A uniform belongs to the shader and is not restored by glPopAttrib. Left as it is, the
    // offset would shift the next shape drawn with this shader.
    if (state.setPositionOffset && shader != nullptr)
        shader->SetUniform1f("positionOffset", 0.0f);
    gl->glPopClientAttrib();
    gl->glPopAttrib();
}

// Draws one mesh in a pass: name, material, triangles, then the selection overlay where one
// applies. The material has to be applied before the indexed draw, which uses the state it sets.
void MatShapeDrawingGL::DrawMesh(MatMesh& mesh, int pass, bool textureSwitch, glShader* shader)
{
    if (!mesh.DrawsInPass(pass))
        return;
    PrintOverlayMatMesh* overlay = mesh.AsPrintOverlay();
    if (overlay != nullptr && !overlay->IsPrintShown())
        return;
    IndexedMesh* indexed = mesh.GetIndexedMesh();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Pieces and prints keep the texture and lighting set-up of their
    // material to themselves.
    const bool piece = mesh.GetMeshType() == MAT_MESH_PATTERN;
    // The same condition guards the pop further down, and neither operand changes in between, so
    // push and pop stay paired.
    if (piece || overlay != nullptr)
        gl->glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT);
    // In selection mode a hit on this mesh reports its ID; in ordinary rendering GL ignores the
    // call.
    gl->glLoadName(mesh.GetID());
    if (Material* material = mesh.GetMaterial()) {
        // A piece shows its selection through its pattern, never by state 5.
        const uint32_t state = piece ? mesh.GetDisplayState() : mesh.GetBoundDisplayState();
        material->Apply(static_cast<int>(state), mesh.GetTransparentAlpha(), mesh.IsReinforced(), textureSwitch,
                        shader);
    }
    if (indexed != nullptr)
        indexed->Draw(textureSwitch, shader);
    if (piece || overlay != nullptr)
        gl->glPopAttrib();

    // Pieces leave here, selected or not, because their selection is shown through the pattern.
    if (piece || !mesh.IsSelected() || !mesh.IsSelectionOverlayShown())
        return;
    // The overlay is plain glColor with lighting off, which an active shader would override. The
    // decision is stored once, so that End and Begin come as a pair.
    const bool stopShader = shader != nullptr && GraphicOption::GetInstance()->GetUseShader();
    if (stopShader)
        shader->End();
    DrawSelectionOverlay(mesh, ColorAndStyle::GetInstance()->SelectedOverlayColor);
    if (stopShader)
        shader->Begin();
}

// Lays a translucent fill over a mesh that is already drawn. A fully transparent material gets no
// fill while the avatar's joints are shown, since the fill would lie over them.
void MatShapeDrawingGL::DrawSelectionOverlay(MatMesh& mesh, const vec4& colour)
{
    Material* material = mesh.GetMaterial();
    if (material != nullptr && material->IsFullyTransparent() &&
        Library::GetInstance()->GetAvatarDisplayState().ShowJoint)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_DEPTH_TEST);
    // The fill is tested against depth but does not write it, so what is drawn later is not hidden
    // by it.
    gl->glDepthMask(GL_FALSE);
    gl->glEnable(GL_CULL_FACE);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the fill towards the viewer. Without it the fill has the same
    // depth as the surface and the two would flicker through each other.
    gl->glPolygonOffset(-2.6f, -11.0f);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glDisable(GL_LIGHTING);
    // The colour's alpha makes the fill translucent over the surface.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Texturing is switched off on as many units as the material has textures, counted from unit
    // 0; a unit left on would tint the fill.
    const size_t units = material != nullptr ? material->GetTextures().size() : 0;
    for (size_t unit = 0; unit < units; ++unit) {
        gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl->glDisable(GL_TEXTURE_2D);
    }
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    // Culling front faces draws the far side first, and the near side is then blended over it. In
    // one mixed draw the result would depend on the order of the triangles.
    gl->glCullFace(GL_FRONT);
    DrawGeometry(mesh, false);
    gl->glCullFace(GL_BACK);
    DrawGeometry(mesh, false);
    gl->glPopAttrib();
}

// Overlays a whole shape outside its own pass, so it sets up the transform and the streams itself.
// The view matrix must already be on the modelview stack.
void MatShapeDrawingGL::DrawShapeSelectionOverlay(MatShape& shape, const vec4& colour)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Shape* geometry = shape.GetShape();
    if (gl == nullptr || geometry == nullptr || !shape.IsVisible())
        return;
    const auto* node = dynamic_cast<const Transformer3D*>(shape.GetParent());
    // A parent that is not a transformer contributes no placement, and the geometry is drawn where
    // its coordinates put it.
    const mat4 world = node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(world.m);
    // The meshes draw from the streams of their shape, which only the
    // shape's own pass hands over.
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    HandOverStreams(*geometry);
    for (MatMesh* mesh : shape.GetMatMeshes())
        if (mesh != nullptr)
            DrawSelectionOverlay(*mesh, colour);
    gl->glPopClientAttrib();
    gl->glPopMatrix();
}

// Draws a mesh without touching its material. Callers must have handed the shape's streams over.
// passFlag goes on as noQuads, so true draws the mesh's own index list.
void MatShapeDrawingGL::DrawGeometry(MatMesh& mesh, bool passFlag)
{
    IndexedMesh* indexed = mesh.GetIndexedMesh();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (indexed == nullptr || gl == nullptr || !mesh.IsVisible())
        return;
    if (PrintOverlayMatMesh* overlay = mesh.AsPrintOverlay()) {
        // Buttonholes follow the button switch: when buttons are hidden they are neither drawn nor
        // picked.
        if (overlay->IsButtonHole() && !Library::GetInstance()->GetClothDisplayState().ShowButton)
            return;
        gl->glLoadName(mesh.GetID());
        indexed->DrawGeometryOnly(passFlag);
        return;
    }
    if (mesh.GetMeshType() == MAT_MESH_PATTERN) {
        // Replaces the name the caller may have loaded, so a hit on a piece reports its pattern
        // and not the mesh. Without a pattern the caller's name stays.
        if (const Pattern* pattern = mesh.GetPattern())
            gl->glLoadName(pattern->GetID());
    }
    indexed->DrawGeometryOnly(passFlag);
}

// Passes the geometry's positions and normals on for the draws that follow. A stream the geometry
// lacks is skipped. The two counts are asked for separately, as they may differ.
void MatShapeDrawingGL::HandOverStreams(Shape& geometry)
{
    const int count = static_cast<int>(geometry.GetVertexCount());
    if (const float* positions = geometry.GetPositionData())
        geometry.CopyVertexPositions(3, count, 0, 4, positions);
    if (const float* normals = geometry.GetNormalData())
        geometry.CopyNormals(3, static_cast<int>(geometry.GetNormalCount()), 0, 4, normals);
}

// Returns the material for back faces, or null when one draw with the mesh's own material is
// enough. It applies only to a pattern's geometry under a cloth controller, in cloth render mode
// 1.
Material* MatShapeDrawingGL::BackSideMaterial(MatShape& shape)
{
    Shape* geometry = shape.GetShape();
    Pattern* pattern = geometry != nullptr ? geometry->GetPattern() : nullptr;
    const Controller* controller = geometry != nullptr ? geometry->GetController() : nullptr;
    if (pattern == nullptr || controller == nullptr || controller->GetType() != ELEMENT_CLOTH_CONTROLLER ||
        Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() != 1)
        return nullptr;
    std::shared_ptr<Fabric> fabric = pattern->GetFabric();
    if (!fabric || !fabric->HasBackFaceMaterial())
        return nullptr;
    Material* back = fabric->GetMaterial(1);
    // When both faces share one material a second draw would add nothing, so that case also
    // returns null.
    return back != fabric->GetMaterial(0) ? back : nullptr;
}

// Draws the shape's meshes without materials, with IDs as names if asked. The last parameter is
// unnamed and has no effect. No transform is applied here: callers put theirs on the stack first.
void MatShapeDrawingGL::DrawMeshGeometry(MatShape& shape, bool loadNames, bool passFlag, bool)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !shape.IsVisible())
        return;
    Shape* geometry = shape.GetShape();
    kqAssert(geometry != nullptr, "Source/Ingredient/MatShapeDraw", __LINE__);
    if (geometry == nullptr)
        return;
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    HandOverStreams(*geometry);
    for (MatMesh* mesh : shape.GetMatMeshes()) {
        kqAssert(mesh != nullptr && mesh->GetMaterial() != nullptr, "Source/Ingredient/MatShapeDraw", __LINE__);
        // Fully transparent meshes are left out, so they cannot be picked either. A mesh without a
        // material trips the assertion but is still drawn.
        if (mesh == nullptr || (mesh->GetMaterial() != nullptr && mesh->GetMaterial()->IsFullyTransparent()))
            continue;
        // Loaded before DrawGeometry, which may put the pattern's ID in its place.
        if (loadNames)
            gl->glLoadName(mesh->GetID());
        DrawGeometry(*mesh, passFlag);
    }
    gl->glPopClientAttrib();
}

// Draws the shape under a fixed grey light and a matte material, independent of the scene's
// lights. The matrix passed in takes the place of the parent's world matrix, which is not applied
// here.
void MatShapeDrawingGL::DrawWithDefaultLight(MatShape& shape, const mat4& matrix)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_LIGHTING);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    // The light's direction is transformed by the current modelview matrix. With identity it is in
    // eye coordinates, so the light comes from the viewer whatever the camera or the matrix of the
    // shape.
    gl->glLoadIdentity();
    const GLfloat direction[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    gl->glEnable(GL_LIGHT0);
    gl->glLightfv(GL_LIGHT0, GL_POSITION, direction);
    gl->glLightfv(GL_LIGHT0, GL_AMBIENT, half);
    gl->glLightfv(GL_LIGHT0, GL_DIFFUSE, half);
    gl->glLightfv(GL_LIGHT0, GL_SPECULAR, half);
    gl->glPopMatrix();
    ApplyMatteMaterial(gl);
    gl->glPushMatrix();
    gl->glMultMatrixf(matrix.m);
    DrawMeshGeometry(shape, true, false, true);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

// Fills the shape with one unlit colour at its place in the world. Blending is not switched on
// here, so the colour's alpha counts only if the caller has enabled it.
void MatShapeDrawingGL::DrawFlatColour(MatShape& shape, const vec4& colour)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    gl->glPolygonOffset(-2.6f, -11.0f);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl->glDisable(GL_LIGHTING);
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    const auto* node = dynamic_cast<const Transformer3D*>(shape.GetParent());
    const mat4 world = node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(world.m);
    DrawMeshGeometry(shape, true, false, false);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

// Draws the silhouette lines of a garment as seen from the camera. Shapes outside a cloth
// controller draw none, and both style line switches have to be on.
void MatShapeDrawingGL::DrawOutline(MatShape& shape, Camera* camera)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !shape.IsVisible() || camera == nullptr)
        return;
    const ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    Shape* geometry = shape.GetShape();
    const bool garment = geometry != nullptr && geometry->GetController() != nullptr &&
                         geometry->GetController()->GetType() == ELEMENT_CLOTH_CONTROLLER;
    if (!garment || !display.ShowStyleLine || !display.ShowStyleLineSilhouette)
        return;
    // A print overlay draws no style lines.
    if (shape.GetMatMeshCount() > 0 && shape.GetMatMeshAt(0)->AsPrintOverlay() != nullptr)
        return;

    // The glPopAttrib at the end of this method closes the attribute group that BeginOverlayLines
    // opens.
    BeginOverlayLines(gl, false);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    for (MatMesh* mesh : shape.GetMatMeshes()) {
        if (mesh == nullptr || !mesh->IsVisible() || mesh->GetPrimitiveType() != 4)
            continue;
        // The adjacency is built on first need and stays with the mesh. The silhouette itself
        // depends on the view, so it is worked out anew on each draw.
        if (mesh->GetEdges().empty() || mesh->GetEdgeTriangles().empty())
            mesh->BuildEdgeAdjacency();
        const std::vector<vec3> lines = MatMesh::StyleLineSilhouette(
            mesh->GetPositions(), mesh->GetPositionCount(), mesh->GetPositionIndices(), mesh->GetIndexCount(),
            mesh->GetEdges(), mesh->GetEdgeTriangles(), Mat4Identity(), camera->GetViewMatrix());
        DrawLines(lines, display.StyleLineWidth, display.StyleLineColor);
    }
    gl->glPopAttrib();
}

// Takes the points in pairs, one line for each pair, not as a connected strip.
void MatShapeDrawingGL::DrawLines(const std::vector<vec3>& lines, float width, const float colour[4])
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || lines.size() < 2)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(width);
    gl->glColor4fv(colour);
    gl->glBegin(GL_LINES);
    // An odd point at the end has no partner and is dropped: 5 points give 2 lines. Testing i + 1
    // keeps the second read within the list.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        gl->glVertex3f(lines[i].x, lines[i].y, lines[i].z);
        gl->glVertex3f(lines[i + 1].x, lines[i + 1].y, lines[i + 1].z);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

void InstallMatShapeDrawing()
{
    // The static object outlives its registration, so the stored pointer stays valid until the
    // program ends.
    static MatShapeDrawingGL drawing;
    SetMatShapeDrawing(&drawing);
}

} // namespace Quilvane
