// A pattern's drawing in the 2D window: its filled cloth mesh, wireframe,
// outline with the highlight of the moment, inner shapes, pins, triangle
// regions, and the companion overlays (symmetry and instance links, picked
// point, selected vertex cells, steam colours). Every operation pops what it
// pushes of the OpenGL state.

#include <algorithm>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/GL/PatternDrawingGL.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternDraw";

// Draw-flag bits of the later steps.
constexpr unsigned int kDrawAnnotations = 0x4000000;
constexpr unsigned int kDrawOuterSeamAllowances = 0x20000000;
// The thick-line type of instruction lines.
constexpr int kInstructionLineType = 14;
// Edit modes in which a selected inner shape highlights its pattern.
constexpr int kInnerShapeHighlightModes[] = {9, 21, 4, 3, 18, 2};
// Display states the drawing tells apart.
constexpr int kStateInnerHighlight = 4;
// In Draw2DGL these two states pick the wireframe colour; other states get kWireframeColour.
constexpr int kStateWireframeSeam = 9;
constexpr int kStateWireframeSeam2 = 10;

// Colours fixed here rather than read from the style file.
constexpr vec4 kLockedFill{0.6f, 0.6f, 0.6f, 0.6f};
constexpr vec3 kWireframeColour{0.4f, 0.4f, 0.4f};
constexpr vec3 kWireframeSeamColour{0.67f, 0.824f, 0.71f};
constexpr vec3 kWireframeSeam2Colour{0.91f, 0.808f, 0.851f};
// Picked by the sign of fSuK: this one above zero, the next one below. Both have an alpha under 1,
// so they need the blending that DrawPhysicalRegions2D turns on.
constexpr vec4 kStretchRegionColour{0.764f, 0.439f, 0.082f, 0.3f};
constexpr vec4 kShrinkRegionColour{0.486f, 0.486f, 0.486f, 0.5f};
constexpr vec3 kPickedPointColour{0.0f, 0.0f, 1.0f};
constexpr vec3 kTextureSelectionColour{1.0f, 1.0f, 0.0f};
// Also the colour of the annotation marks.
constexpr vec3 kPlainOutlineColour{0.0f, 0.0f, 0.0f};

void Color(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}
void Color(QOpenGLFunctions_2_1* gl, const vec3& c)
{
    gl->glColor3f(c.x, c.y, c.z);
}

// A 3×3 2D matrix as an OpenGL 4×4 (column-major) matrix.
void MultMatrix(QOpenGLFunctions_2_1* gl, const mat3& m)
{
    // m[0], m[1] and m[3], m[4] are the two axes, m[6], m[7] the translation, so a shift by (10,
    // 20) lands in g[12] and g[13]. The entries m[2], m[5] and m[8] are dropped, so the matrix
    // must be affine; z passes through unchanged.
    const GLfloat g[16] = {m[0], m[1], 0.0f, 0.0f, m[3], m[4], 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, m[6], m[7], 0.0f, 1.0f};
    gl->glMultMatrixf(g);
}

// Indexed triangles over the 2D positions, three indices a triangle; a
// triangle naming a vertex beyond the positions (a mesh half rebuilt) is
// left out rather than read past the array.
void DrawTriangles(QOpenGLFunctions_2_1* gl, const std::vector<vec2>& positions, const uint32_t* indices,
                   size_t indexCount)
{
    // Drops an unfinished last triangle: 8 indices become 6.
    indexCount -= indexCount % 3;
    if (positions.empty() || indexCount == 0)
        return;
    std::vector<uint32_t> kept;
    // If all indices are in range, the caller's array is drawn as it is; a filtered copy is built
    // only otherwise. With 5 positions, the indices 0 1 2 2 3 7 keep just 0 1 2.
    const bool allValid = std::all_of(indices, indices + indexCount, [&](uint32_t i) { return i < positions.size(); });
    if (!allValid) {
        for (size_t t = 0; t < indexCount; t += 3) {
            if (indices[t] < positions.size() && indices[t + 1] < positions.size() && indices[t + 2] < positions.size())
                kept.insert(kept.end(), indices + t, indices + t + 3);
        }
        // From here indices points into kept, which is declared outside this block so that it
        // lives until glDrawElements has read it.
        indices = kept.data();
        indexCount = kept.size();
        if (indexCount == 0)
            return;
    }
    // Arrays the caller has enabled, such as steam colours or texture coordinates, stay in use for
    // this draw; the pop then gives the caller's vertex array setup back.
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    // A stride of 0 means tightly packed, so a vec2 must be exactly two floats. The pointers name
    // client memory that is read during glDrawElements, so no buffer object may be bound for
    // vertices or indices here.
    gl->glVertexPointer(2, GL_FLOAT, 0, positions.data());
    gl->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
    gl->glPopClientAttrib();
}

// The 2D mesh's own triangles.
void DrawMeshTriangles(QOpenGLFunctions_2_1* gl, const Mesh2D& mesh)
{
    // The smaller size wins, so a triangle count ahead of the index array does not read past it:
    // with 30 indices and a count of 12 triangles, 30 are used and not 36.
    DrawTriangles(gl, mesh.baRest, mesh.baTri.data(), std::min<size_t>(mesh.baTri.size(), 3u * mesh.uiTriangleCount));
}

bool InList(int value, const int* first, const int* last)
{
    return std::find(first, last, value) != last;
}

bool IsInnerShapeSelected(const Pattern& pattern)
{
    for (const Shape2D* shape : pattern.listInnerShape) {
        if (shape && shape->IsSelected())
            return true;
    }
    return false;
}

// The pattern is simulated: it has its own cloth link, or the document's
// cloth simulates it.
bool HasClothLink(const Pattern& pattern)
{
    if (pattern.GetClothController())
        return true;
    const Controller* cloth = Library::GetInstance()->GetClothController();
    return cloth && cloth->SimulatesPattern(&pattern);
}

// The outline lines in one colour and width (pixels), the selection states
// in the style's colours.
DisplayState2D OutlineState(unsigned int flags, const vec3& colour, float width = 1.0f)
{
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    DisplayState2D state;
    state.iFlags = static_cast<int32_t>(flags);
    // Lines and points get the same four colours. SelectedAndSelecting takes SelectedColor, so
    // selected wins over selecting.
    for (DisplayStatePointLine* part : {&state.lines, &state.points}) {
        part->v3Color[DisplayStatePointLine::Normal] = colour;
        part->v3Color[DisplayStatePointLine::Selected] = Rgb(style->SelectedColor);
        part->v3Color[DisplayStatePointLine::Selecting] = Rgb(style->SelectingColor);
        part->v3Color[DisplayStatePointLine::SelectedAndSelecting] = Rgb(style->SelectedColor);
    }
    // Only the lines take the width; the points keep the sizes that DisplayState2D starts with.
    for (float& size : state.lines.fSize)
        size = width;
    return state;
}

// The shape's outline lines under its world matrix.
void DrawShapeOutline(QOpenGLFunctions_2_1* gl, const Shape2D& shape, const DisplayState2D& state,
                      const KqGradingRuleData* table)
{
    // The world matrix is multiplied onto the current one, so a caller must not have applied it
    // already. The matrix mode stays at modelview afterwards, since glPopMatrix restores the
    // matrix and not the mode.
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, shape.GetWorldMatrix());
    shape.GetLineList().DrawGL(state, table, -1);
    gl->glPopMatrix();
}

// Each annotation as a mark at its position, in the current matrix (the
// annotation's owner frame).
void DrawAnnotationMarks(QOpenGLFunctions_2_1* gl, const Annotation2DList& annotations)
{
    // Without this the size of 5 would carry over to the pins, for which Draw2DGL sets no size of
    // their own.
    gl->glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glPointSize(5.0f);
    Color(gl, kPlainOutlineColour);
    gl->glBegin(GL_POINTS);
    for (const Annotation2D* annotation : annotations) {
        if (annotation) {
            const vec2 p = annotation->GetPosition2D();
            gl->glVertex2f(p.x, p.y);
        }
    }
    gl->glEnd();
    gl->glPopAttrib();
}

} // namespace

// Draws the pattern layer by layer. Most layers are switched by flags, the pins by the library's
// render flag. The fill has an attribute scope of its own, so its lighting and material end before
// the lines begin; a second scope spans all the rest, up to the final pop. The early return comes
// before the first push, which keeps the attribute stack balanced. The mesh is drawn from its
// positions in the current matrix, while outlines and pins are first put under a world matrix.
void Pattern::Draw2DGL(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !IsVisible())
        return;
    const Library* library = Library::GetInstance();
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const int editMode = library->GetPatternEditorMode();
    const bool placementOrUV = library->IsPlacementOrUVEditorMode();
    const bool modularFrozen = library->GetPlayMode() == PlayModeModularDesign && IsFrozen();
    const std::shared_ptr<Fabric> fabric = GetFabricConst();
    FaceMaterial* front = fabric ? fabric->GetFaceMaterial(0) : nullptr;
    const bool fabricUsedBySelection = fabric && fabric->IsUsedBySelectedPattern();

    // Fill.
    gl->glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT |
                     GL_TEXTURE_BIT);
    if (flags & (kDrawFilledWhite | kDrawFilled)) {
        // Filled white implies shading, whether or not kDrawShaded is set.
        const bool shaded = (flags & kDrawFilledWhite) || (flags & kDrawShaded);
        if (shaded) {
            gl->glEnable(GL_LIGHTING);
            // No normal array is supplied, so this one normal along +z lights the whole flat mesh.
            // It belongs to the current state saved above.
            gl->glNormal3f(0.0f, 0.0f, 1.0f);
            gl->glPolygonMode(GL_FRONT, GL_FILL);
        } else {
            gl->glDisable(GL_LIGHTING);
        }
        gl->glDisable(GL_TEXTURE_2D);
        // White stays in use for kDrawFilledWhite and for a pattern without a front material.
        vec4 ambient{1.0f, 1.0f, 1.0f, 1.0f};
        vec4 diffuse = ambient;
        if (!(flags & kDrawFilledWhite) && shaded && front) {
            const vec4 material = front->GetColor();
            // Ambient is made opaque while diffuse keeps the material's alpha, and under OpenGL
            // lighting the alpha of the result comes from diffuse. A material of (0.2, 0.4, 0.6,
            // 0.5) is thus filled with alpha 0.5. At most one case below changes this: the mark
            // flag first, then the editing transparency, then freezing, so a marked pattern that
            // is also frozen gets kLockedFill.
            ambient = vec4(material.x, material.y, material.z, 1.0f);
            diffuse = material;
            if (GetMarkFlag()) {
                ambient = diffuse = kLockedFill;
            } else if (((editMode == EditModeEditGrainLine && !fabricUsedBySelection) ||
                        editMode == EditModeEditPattern) &&
                       !placementOrUV) {
                // Only the alpha changes here; the material's colour is kept.
                ambient.w = diffuse.w = style->TextureEdit_Pattern_Transparency;
            } else if (modularFrozen) {
                ambient = diffuse = style->Freeze_Blockbox_Face_Color;
                ambient.w = diffuse.w = style->Freeze_BlockPattern_Transparency;
            }
        }
        if (shaded) {
            const GLfloat a[4] = {ambient.x, ambient.y, ambient.z, ambient.w};
            const GLfloat d[4] = {diffuse.x, diffuse.y, diffuse.z, diffuse.w};
            gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a);
            gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, d);
        } else if (GetMarkFlag()) {
            Color(gl, style->PatternLockColor);
        } else if (inSync && HasClothLink(*this) && GetUpdateLevel() <= kInSyncUpdateLevel) {
            // This takes all three: the caller's inSync, a cloth link, and an update level of at
            // most kInSyncUpdateLevel. If one is missing, the non-sync colour is used. Lighting is
            // off in this branch, so the colour shows as it is.
            Color(gl, style->PatternSyncColor);
        } else {
            Color(gl, style->PatternNonSyncColor);
        }
        DrawMeshTriangles(gl, *this);
    }
    gl->glPopAttrib();

    // Wireframe.
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    if (flags & kDrawWireframe) {
        gl->glDisable(GL_LIGHTING);
        gl->glDisable(GL_TEXTURE_2D);
        // Line mode turns the triangle fallback below into a wireframe; the quad edges are lines
        // already. The mode lasts until the final pop unless a later step changes it.
        gl->glPolygonMode(GL_FRONT, GL_LINE);
        gl->glLineWidth(1.0f);
        if (state == kStateWireframeSeam)
            Color(gl, kWireframeSeamColour);
        else if (state == kStateWireframeSeam2)
            Color(gl, kWireframeSeam2Colour);
        else
            Color(gl, kWireframeColour);
        // A quad takes 8 indices, four edges of two ends each, so 3 quads need 24 indices and give
        // 12 lines. If the edge array is too short for the count, the triangles are drawn instead.
        if (uiQuadCount > 0 && baQuadEdge.size() >= 8u * uiQuadCount && !baRest.empty()) {
            gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            gl->glEnableClientState(GL_VERTEX_ARRAY);
            gl->glVertexPointer(2, GL_FLOAT, 0, baRest.data());
            gl->glDrawElements(GL_LINES, static_cast<GLsizei>(8u * uiQuadCount), GL_UNSIGNED_INT, baQuadEdge.data());
            gl->glPopClientAttrib();
        } else {
            DrawMeshTriangles(gl, *this);
        }
    }

    // Annotations.
    const bool placement = library->IsPlacementOnFabricMode();
    // The same flag also switches the instruction lines further down.
    if (flags & kDrawAnnotations) {
        if (placement) {
            DrawAnnotationsPlaced(camera);
        } else {
            gl->glMatrixMode(GL_MODELVIEW);
            gl->glPushMatrix();
            // The marks are given in the pattern's own frame, so they need its world matrix; the
            // placed variant uses the placement matrix instead.
            MultMatrix(gl, GetWorldMatrix());
            DrawAnnotationMarks(gl, listMemo);
            gl->glPopMatrix();
        }
    }

    // Outline, with the highlight of the moment.
    if (flags & kDrawOutline) {
        vec3 colour = kPlainOutlineColour;
        unsigned int outlineFlags = flags;
        const bool innerSelected = IsInnerShapeSelected(*this);
        // The first case that matches decides the colour: selected fabric, then in grain-line mode
        // a selected pattern or a fabric used by the selection, then freezing, a selected inner
        // shape, and a selected tack. The extra highlight bits go into outlineFlags only, so the
        // inner shapes below still start from the caller's flags.
        if (fabric && fabric->IsSelected()) {
            colour = Rgb(style->Fabric_Highlight_Color_TZ);
            outlineFlags |= kDrawHighlighted;
        } else if (fabric && editMode == EditModeEditGrainLine && Shape2D::IsSelected()) {
            colour = kTextureSelectionColour;
        } else if (fabric && editMode == EditModeEditGrainLine && fabricUsedBySelection) {
            colour = Rgb(style->Fabric_Highlight_Color_TZ);
            outlineFlags |= kDrawInnerHighlight;
        } else if (modularFrozen) {
            colour = Rgb(style->Freeze_BlockPattern_OutLine_Color);
        } else if (innerSelected &&
                   InList(editMode, std::begin(kInnerShapeHighlightModes), std::end(kInnerShapeHighlightModes))) {
            colour = Rgb(style->SelectingColor);
        } else if (editMode == EditModeEditTack && HasSelectedTack()) {
            colour = Rgb(style->SelectingColor);
        }
        DrawShapeOutline(gl, *this, OutlineState(outlineFlags, colour), table);
    }

    // Outer seam allowances, then instruction lines.
    if (flags & kDrawOuterSeamAllowances) {
        if (placement)
            DrawSeamAllowancesPlaced();
        else
            GetOuterSeamAllowanceLines().DrawAll(true, true);
    }
    if (flags & kDrawAnnotations) {
        if (placement) {
            DrawInstructionLinesPlaced();
        } else {
            // True only while instruction lines are added or annotations transformed; the placed
            // variant passes false in each mode.
            const bool direction = editMode == EditModeAddInstructionLine || editMode == EditModeTransformAnnotation;
            GetInstructionLines().DrawType(kInstructionLineType, true, direction);
            for (const Shape2D* shape : listInnerShape) {
                if (shape)
                    shape->GetInstructionLines().DrawType(kInstructionLineType, true, direction);
            }
        }
    }

    // Inner shapes, in the caller's state.
    if (flags & kDrawInnerShapes) {
        // The highlight bit is added for the inner shapes alone; flags itself is not changed.
        const unsigned int innerFlags = state == kStateInnerHighlight ? flags | kDrawInnerHighlight : flags;
        for (const Shape2D* shape : listInnerShape) {
            if (shape)
                DrawShapeOutline(gl, *shape, OutlineState(innerFlags, kPlainOutlineColour), table);
        }
    }

    // Buttonholes: their outline, slit and bind point, and the marks of the
    // layers below. Each draws in its own frame from the world's.
    if (flags & kDrawInnerShapes) {
        // The cast picks out the buttonholes and also gives null for a null entry, so that needs
        // no check of its own.
        for (PrintTexture* print : listPrintTexture) {
            if (auto* hole = dynamic_cast<ButtonHole*>(print)) {
                hole->Draw2D(state, true);
                hole->DrawAnchorMarks2D(flags);
            }
        }
    }

    // Pins of the pattern and of its outline lines.
    if (!library->GetRenderFlag2D()) {
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glPushMatrix();
        // Both sets of pins lie in the pattern's frame, its own by position and those of a line by
        // a parameter evaluated on that line, so one matrix and one batch of points serve both.
        MultMatrix(gl, GetWorldMatrix());
        Color(gl, style->PinColor);
        gl->glBegin(GL_POINTS);
        // The pattern may have no pin list; the pins of its lines are drawn all the same.
        if (listPin) {
            for (const Pin* pin : *listPin) {
                if (pin) {
                    const vec2 p = pin->GetPositionInPatternCoordinate();
                    gl->glVertex2f(p.x, p.y);
                }
            }
        }
        for (const Line* line : GetLineList()) {
            if (!line)
                continue;
            for (const Pin* pin : line->GetPins()) {
                if (pin) {
                    const vec2 p = line->EvaluateAt(pin->GetAlpha());
                    gl->glVertex2f(p.x, p.y);
                }
            }
        }
        gl->glEnd();
        gl->glPopMatrix();
    }

    // The regions are drawn from the mesh positions with no placement matrix, so they are left out
    // while patterns are placed on fabric.
    if ((flags & kDrawTriangleRegions) && !library->IsPlacementOnFabricMode())
        DrawPhysicalRegions2D();
    gl->glPopAttrib();
}

// Tints the triangles of each region by the sign of its fSuK, gathering their indices so that
// DrawTriangles draws the region in one go. A region with an fSuK of 0 gets no tint. The blend
// function is the caller's.
void Pattern::DrawPhysicalRegions2D()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_BLEND);
    // The tint writes no depth, so it cannot hide by depth what is drawn after it.
    gl->glDepthMask(GL_FALSE);
    // Draw2DGL may have left the front faces in line mode after its wireframe step, so fill is set
    // again here.
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (const TriangleListPair& region : listTriangleListPair) {
        // The test below also skips a null entry where the assert lets execution go on.
        kqAssert(region.first != nullptr, kSource, __LINE__);
        if (!region.first || region.first->fSuK == 0.0f)
            continue;
        Color(gl, region.first->fSuK > 0.0f ? kStretchRegionColour : kShrinkRegionColour);
        std::vector<uint32_t> indices;
        for (int t : region.second) {
            // Regions name triangles of an earlier mesh after a remesh.
            if (t < 0 || static_cast<uint32_t>(t) >= uiTriangleCount || 3u * t + 2 >= baTri.size())
                continue;
            indices.insert(indices.end(), baTri.begin() + 3 * t, baTri.begin() + 3 * t + 3);
        }
        DrawTriangles(gl, baRest, indices.data(), indices.size());
    }
    gl->glPopAttrib();
}

// Outlines this pattern in the symmetry style and joins its centre to its partner's with a line.
// The partner's outline is not drawn, so that takes a call on the partner. bSymmetricSewing
// chooses between two sets of widths and colours. Nothing is drawn if the partner is null or not a
// Pattern.
void Pattern::DrawSymmetryLink2DGL()
{
    auto* partner = dynamic_cast<Pattern*>(GetPartner());
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!partner || !gl)
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const bool sewing = bSymmetricSewing;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    const float outlineWidth =
        sewing ? style->Symmetric_With_Sewing_Outline_Thickness : style->Symmetric_Outline_Thickness;
    vec4 outline = sewing ? style->Symmetric_With_Sewing_Outline_Color : style->Symmetric_Outline_Color;
    if (IsFrozen())
        outline.w = style->Freeze_Symmetric_Transparency;
    DrawShapeOutline(gl, *this, OutlineState(0, Rgb(outline), outlineWidth), nullptr);
    // The centres are used in the current matrix; the world matrix of the outline has been popped
    // by now.
    const vec2 from = partner->GetBoundingBoxCenter();
    const vec2 to = GetBoundingBoxCenter();
    gl->glLineWidth(sewing ? style->Symmetric_With_Sewing_Line_Thickness : style->Symmetric_Line_Thickness);
    Color(gl, sewing ? style->Symmetric_With_Sewing_Line_Color : style->SymmetricLineColor);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(from.x, from.y);
    gl->glVertex2f(to.x, to.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// Draws one line, from the pattern that GetPrevious gives to this one, so a chain of instances is
// shown by a call on each of them. A pattern that is its own previous has nothing to link to.
void Pattern::DrawInstanceLink2DGL()
{
    auto* previous = dynamic_cast<Pattern*>(GetPrevious());
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!previous || previous == this || !gl)
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    // A pattern with a partner gets its outline from DrawSymmetryLink2DGL, so only the line is
    // drawn for it here and the two outlines do not cover each other.
    if (!dynamic_cast<Pattern*>(GetPartner())) {
        vec4 outline = style->Instance_Outline_Color;
        if (IsFrozen())
            outline.w = style->Freeze_Instance_Transparency;
        DrawShapeOutline(gl, *this, OutlineState(0, Rgb(outline), style->Instance_Outline_Thickness), nullptr);
    }
    const vec2 from = previous->GetBoundingBoxCenter();
    const vec2 to = GetBoundingBoxCenter();
    gl->glLineWidth(style->Instance_Line_Thickness);
    Color(gl, style->Instance_Line_Color);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(from.x, from.y);
    gl->glVertex2f(to.x, to.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// Marks the picked point of a selected pattern. The point is kept as a triangle and two weights,
// so its position is worked out from the mesh at each draw and follows the vertices when they
// move.
void Pattern::DrawPickedSurfacePoint2DGL()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !Shape2D::IsSelected() || iPickedTriangle < 0 ||
        static_cast<uint32_t>(iPickedTriangle) >= uiTriangleCount)
        return;
    const size_t t = 3u * static_cast<size_t>(iPickedTriangle);
    // The index slots are checked before they are read, and the vertices they name before the
    // positions are read, so the order of these tests matters.
    if (t + 2 >= baTri.size() || baTri[t] >= baRest.size() || baTri[t + 1] >= baRest.size() ||
        baTri[t + 2] >= baRest.size())
        return;
    const vec2 a = baRest[baTri[t]];
    const vec2 b = baRest[baTri[t + 1]];
    const vec2 c = baRest[baTri[t + 2]];
    // The weights belong to b and c, and a gets the rest. For a (0, 0), b (10, 0), c (0, 20) and
    // weights of 0.5 and 0.25 the point is (5, 5).
    const vec2 p(a.x + fPickedWeight1 * (b.x - a.x) + fPickedWeight2 * (c.x - a.x),
                 a.y + fPickedWeight1 * (b.y - a.y) + fPickedWeight2 * (c.y - a.y));
    gl->glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glPointSize(ColorAndStyle::GetInstance()->PickingPointSize2D);
    Color(gl, kPickedPointColour);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(p.x, p.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// Draws the triangles around the selected vertices in one batch. It sets no colour, blending or
// polygon mode, so the caller must have set them.
void Pattern::DrawSelectedVertexCells2DGL()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || setSelectedVertex.empty())
        return;
    // The cells of a vertex: the 2D triangles around it.
    std::vector<uint32_t> indices;
    // Stops at the triangle count or the end of the indices, whichever comes first: with 10
    // indices and a count of 4, triangle 3 would need index 11, so only triangles 0 to 2 are
    // looked at.
    for (uint32_t t = 0; t < uiTriangleCount && 3u * t + 2 < baTri.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            if (setSelectedVertex.count(baTri[3u * t + k])) {
                indices.insert(indices.end(), baTri.begin() + 3 * t, baTri.begin() + 3 * t + 3);
                // One selected corner is enough. Going on would add a triangle with two selected
                // corners twice, which shows when it is drawn blended.
                break;
            }
        }
    }
    DrawTriangles(gl, baRest, indices.data(), indices.size());
}

void Pattern::DrawSteamColors2D()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Colours are read with the same indices as positions, so there must be at least as many of
    // them; OpenGL does not check this. If there are fewer, nothing is drawn.
    if (!gl || arrSteamTriangleIndex.empty() || arrSteamDrawIndex.empty() || arrSteamDrawColor.size() < baRest.size())
        return;
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Only the colours are set up here. DrawTriangles adds the positions inside a nested push,
    // during which this array stays enabled.
    gl->glEnableClientState(GL_COLOR_ARRAY);
    gl->glColorPointer(4, GL_FLOAT, 0, arrSteamDrawColor.data());
    DrawTriangles(gl, baRest, arrSteamDrawIndex.data(), arrSteamDrawIndex.size() - arrSteamDrawIndex.size() % 3);
    gl->glPopClientAttrib();
}

// Draws the mesh in one flat colour, moved so that offset lands at the origin: with an offset of
// (100, 50) the vertex (120, 80) goes to (20, 30). The shift is made on the vertices, so the
// matrix stack is not touched.
void Pattern::DrawMeshTriangles2D(const vec2& offset)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glPushAttrib(GL_CURRENT_BIT);
    Color(gl, ColorAndStyle::GetInstance()->TemplateWindow_BlockBox_Pattern_Color);
    gl->glBegin(GL_TRIANGLES);
    for (uint32_t t = 0; t < uiTriangleCount && 3u * t + 2 < baTri.size(); ++t) {
        const uint32_t* corners = &baTri[3u * t];
        // The whole triangle is left out. Skipping a single corner would push the later ones into
        // the wrong triangles, as GL_TRIANGLES takes vertices in threes.
        if (corners[0] >= baRest.size() || corners[1] >= baRest.size() || corners[2] >= baRest.size())
            continue;
        for (int k = 0; k < 3; ++k)
            gl->glVertex2f(baRest[corners[k]].x - offset.x, baRest[corners[k]].y - offset.y);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

// Draws the wireframe if asked, then the outline, with no fill and no grading table. Trim kinds
// draw nothing.
void Pattern::DrawMeshPreview2D(unsigned int flags)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || IsTrimKind())
        return;
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    if (flags & kDrawWireframe) {
        gl->glPolygonMode(GL_FRONT, GL_LINE);
        gl->glLineWidth(1.0f);
        DrawMeshTriangles(gl, *this);
        gl->glPolygonMode(GL_FRONT, GL_FILL);
    }
    DrawShapeOutline(gl, *this, OutlineState(flags, kPlainOutlineColour), nullptr);
    gl->glPopAttrib();
}

// Takes the place of the annotation step of Draw2DGL during placement, with the placement matrix
// instead of the world matrix. The camera is not used.
void Pattern::DrawAnnotationsPlaced(Camera* /*camera*/)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, GetPlacementOnFabricMatrix());
    DrawAnnotationMarks(gl, listMemo);
    gl->glPopMatrix();
}

void Pattern::DrawSeamAllowancesPlaced()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    // Line and point sizes are restored here, but not the current colour; Draw2DGL holds that in
    // its own scope.
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix(gl, GetPlacementOnFabricMatrix());
    GetOuterSeamAllowanceLines().DrawAll(true, true);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void Pattern::DrawInstructionLinesPlaced()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    // One matrix serves the pattern's instruction lines and those of its inner shapes, so the
    // shapes' own world matrices are not applied.
    MultMatrix(gl, GetPlacementOnFabricMatrix());
    GetInstructionLines().DrawType(kInstructionLineType, true, false);
    for (const Shape2D* shape : listInnerShape) {
        if (shape)
            shape->GetInstructionLines().DrawType(kInstructionLineType, true, false);
    }
    gl->glPopMatrix();
    gl->glPopAttrib();
}

// Draws the textured mesh in the fabric's frame, then the outline on top. The texture needs a
// cloth link, a base colour texture and a texture coordinate for each vertex; if one of these is
// lacking, the outline is drawn alone.
void Pattern::DrawTexturedForImageGL()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl || !IsVisible())
        return;
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    const std::shared_ptr<Fabric> fabric = GetFabricConst();
    const FaceMaterial* front = fabric ? fabric->GetFaceMaterial(0) : nullptr;
    Texture* texture = front ? front->GetBaseColorTexture() : nullptr;
    if (HasClothLink(*this) && texture && baTex.size() >= baRest.size() && !baRest.empty()) {
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glEnable(GL_TEXTURE_2D);
        gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        gl->glPolygonMode(GL_FRONT, GL_FILL);
        // The bind loads a texture matrix of its own; the fabric's frame
        // replaces it.
        gl->glMatrixMode(GL_TEXTURE);
        gl->glPushMatrix();
        texture->Bind(0, nullptr);
        // Popped before the loop below, so the matrix loaded by the bind is gone and the fabric's
        // frame is applied to the caller's texture matrix.
        gl->glPopMatrix();
        const vec2 translation = GetGrainTranslation();
        for (GLenum mode : {GLenum(GL_TEXTURE), GLenum(GL_MODELVIEW)}) {
            gl->glMatrixMode(mode);
            gl->glPushMatrix();
            // OpenGL applies the later call to a vertex first, so the translation comes before the
            // rotation. With a grain angle of 90 and a translation of (10, 0), the point (10, 5)
            // goes to (0, 5) and then to (5, 0).
            gl->glRotatef(-GetGrainAngle(), 0.0f, 0.0f, 1.0f);
            gl->glTranslatef(-translation.x, -translation.y, 0.0f);
        }
        gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        gl->glEnableClientState(GL_VERTEX_ARRAY);
        gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // The texture coordinates serve as positions too, so the mesh is drawn where it lies on
        // the fabric and not at its rest positions.
        gl->glVertexPointer(2, GL_FLOAT, 0, baTex.data());
        gl->glTexCoordPointer(2, GL_FLOAT, 0, baTex.data());
        // Passing baTex as the positions makes the index check run against the array that is
        // really read.
        DrawTriangles(gl, baTex, baTri.data(), std::min<size_t>(baTri.size(), 3u * uiTriangleCount));
        gl->glPopClientAttrib();
        for (GLenum mode : {GLenum(GL_MODELVIEW), GLenum(GL_TEXTURE)}) {
            // glPopMatrix acts on the stack of the current mode, so the mode is set before each
            // pop.
            gl->glMatrixMode(mode);
            gl->glPopMatrix();
        }
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glDisable(GL_TEXTURE_2D);
    }
    std::vector<vec2> outline;
    std::vector<int> kinds;
    GetOutlinePolyline(outline, kinds);
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    gl->glPolygonMode(GL_FRONT, GL_LINE);
    // Selected wins over selecting, and its outline is twice as wide.
    if (Shape2D::IsSelected()) {
        gl->glLineWidth(2.0f);
        Color(gl, Rgb(style->SelectedColor));
    } else if (IsSelecting()) {
        gl->glLineWidth(1.0f);
        Color(gl, Rgb(style->SelectingColor));
    } else {
        gl->glLineWidth(1.0f);
        Color(gl, kPlainOutlineColour);
    }
    gl->glBegin(GL_LINE_STRIP);
    for (const vec2& p : outline)
        gl->glVertex2f(p.x, p.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// Gives callers a table of drawing functions, so they can draw a pattern without naming the OpenGL
// methods. The table is built on the first call, and later calls return the same object. The
// lambdas capture nothing: the pattern comes in with each call, and the table keeps hold of none.
const PatternDrawing& GetPatternDrawingGL()
{
    static const PatternDrawing drawing = [] {
        PatternDrawing table;
        table.draw2D = [](Pattern& pattern, unsigned int flags, bool inSync, int state, Camera* camera,
                          const KqGradingRuleData* grading) {
            pattern.Draw2DGL(flags, inSync, state, camera, grading);
        };
        table.drawSymmetryLink2D = [](Pattern& pattern) { pattern.DrawSymmetryLink2DGL(); };
        table.drawInstanceLink2D = [](Pattern& pattern) { pattern.DrawInstanceLink2DGL(); };
        table.drawPickedSurfacePoint2D = [](Pattern& pattern) { pattern.DrawPickedSurfacePoint2DGL(); };
        table.drawSelectedVertexCells2D = [](Pattern& pattern) { pattern.DrawSelectedVertexCells2DGL(); };
        table.drawTexturedForImage = [](Pattern& pattern) { pattern.DrawTexturedForImageGL(); };
        return table;
    }();
    return drawing;
}

} // namespace Quilvane
