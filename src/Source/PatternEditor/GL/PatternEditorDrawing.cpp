// One frame of the 2D pattern window: background, grid, patterns, seams, the
// transform box, the current tool's overlays and the texts beside the
// cursor. Each layer is drawn by its own class; this file orders them and
// restores every OpenGL state it pushes.

#include <algorithm>
#include <initializer_list>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Display-word bits the frame reads itself.
constexpr uint32_t kPickedPointsBit = 1u << 4;
constexpr uint32_t kTransformBoxBit = 1u << 18;
constexpr uint32_t kSeamLinesBit = 1u << 21;
// Seam-line styles: the stitch modes, and the sewing-length check.
constexpr int kSeamStyleStitch = 13;
constexpr int kSeamStyleLengthCheck = 9;
constexpr int kSeamStyleRemembered = 18;
// The red of the offset-line preview lengths.
constexpr vec3 kOffsetPreviewRed{204.0f / 255.0f, 0.0f, 0.0f};
constexpr uint32_t kStitchLinesBit = 1u << 20;
constexpr uint32_t kPuckeringLinesBit = 1u << 22;
// Line type of a curve through points.
constexpr int kCurveLineType = 2;
// A box corner must move this far (pixels) before the pivot re-centres.
constexpr float kPivotRecentrePixels = 2.0f;

bool InModes(int mode, std::initializer_list<int> modes)
{
    for (const int m : modes) {
        if (m == mode)
            return true;
    }
    return false;
}

// The group's pairs in the style.
void DrawSeamGroup(SeamLinePairGroup& group, int style, float viewScale)
{
    // The length check draws in its warning style only the sewings it flags.
    if (style == kSeamStyleLengthCheck && !group.FailsSewingLengthCheck(*Library::GetInstance()))
        style = 0;
    const bool selected = group.IsSelected();
    for (SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair)
            pair->DrawSeam2D(style, false, selected, false, false, false, viewScale, false, false);
    }
}

// The seam groups in the style, the group being edited left out.
void DrawSeamGroups(const SeamLinePairGroupList& groups, const SeamLinePairGroup* excluded, int style, float viewScale)
{
    for (SeamLinePairGroup* group : groups) {
        if (group && group != excluded)
            DrawSeamGroup(*group, style, viewScale);
    }
}

// The side lines of the sewing being drawn, in the style.
void DrawSewingInProgress(const SeamLinePairGroup& group, int style, float viewScale)
{
    for (int side = 0; side < 2; ++side) {
        for (const ThickParametricLine* line : group.GetSide(side)) {
            if (line && line->GetShape())
                line->DrawStyled(static_cast<uint32_t>(style), false, viewScale, false, false, side == 1);
        }
    }
}

// The shape's stitch and puckering lines as the display bits ask.
void DrawStitchLines(Shape2D& shape, bool stitches, bool puckering)
{
    if (stitches)
        shape.GetDecorStitches().DrawAll(true, false);
    if (puckering)
        shape.GetOuterPuckering().DrawAll(true, false);
}

// The line under the cursor, over the shape's outline, in the colour.
void DrawHoveredLine(const Shape2D* shape, const vec4& colour, float width, bool skipCurves)
{
    const Line* line = shape ? shape->GetPickedLine() : nullptr;
    if (!line || (skipCurves && line->GetType() == kCurveLineType))
        return;
    line->DrawPolylineStyled(shape->GetWorldMatrix(), width, colour);
}

void DrawLabel(const PatternEditor::CursorLabel& label)
{
    ClothControllerDrawingGL::DrawTextLabel(label.position.x, label.position.y, label.text,
                                            vec4(label.colour.x, label.colour.y, label.colour.z, 1.0f));
}

// A line between two copies: solid in the window colour under the stippled
// colour, so that the gaps of the stipple read as the background; with
// 4-pixel end points.
void DrawGhostLine(QOpenGLFunctions_2_1* gl, const vec2& from, const vec2& to, const vec4& solid, const vec4* stippled)
{
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(1.0f);
    gl->glColor4f(solid.x, solid.y, solid.z, solid.w);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(from.x, from.y);
    gl->glVertex2f(to.x, to.y);
    gl->glEnd();
    if (stippled) {
        gl->glEnable(GL_LINE_STIPPLE);
        gl->glLineStipple(4, 0xAAAA);
        gl->glColor4f(stippled->x, stippled->y, stippled->z, stippled->w);
        gl->glBegin(GL_LINES);
        gl->glVertex2f(from.x, from.y);
        gl->glVertex2f(to.x, to.y);
        gl->glEnd();
        gl->glDisable(GL_LINE_STIPPLE);
    }
    gl->glPointSize(4.0f);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(from.x, from.y);
    gl->glVertex2f(to.x, to.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// The offset lines a dialog previews, in the internal shape colour.
void DrawOffsetLinePreview(QOpenGLFunctions_2_1* gl, const std::vector<PatternEditor::OffsetLinePreview>& lines,
                           const vec4& colour, float width)
{
    if (lines.empty())
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(std::max(width, 1.0f));
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    for (const PatternEditor::OffsetLinePreview& line : lines) {
        if (!line.pattern)
            continue;
        const mat3 world = line.pattern->GetWorldMatrix();
        gl->glBegin(GL_LINE_STRIP);
        for (const vec2& p : line.points) {
            const vec2 w = LineDetail::Map2D(world, p);
            gl->glVertex2f(w.x, w.y);
        }
        gl->glEnd();
    }
    gl->glPopAttrib();
}

} // namespace

void PatternEditor::DrawCopyPreview()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Camera* camera = GetActive2DCamera();
    if (!gl || !camera)
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const bool patterns = !copiedPatterns.empty();
    const bool shapes = !patterns && !copiedShapes.empty();
    const bool prints = !patterns && !shapes && !copiedPrintTextures.empty();
    if (!patterns && !shapes && !prints)
        return;
    const bool mirrored = IsPasteMirrored();
    const int listStyle = mirrored && IsPlacingCopyMode() ? 11 : 1;
    const vec2 reference = GetPasteCentre();
    const vec2 offset = GetPasteOffset();
    const vec3 innerColour = Rgb(style->InternalShapeColor);
    for (int i = 0; i < pasteRepeatCount; ++i) {
        const vec2 shift = offset * static_cast<float>(i + 1);
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glPushMatrix();
        gl->glTranslatef(shift.x, shift.y, 0.0f);
        if (mirrored) {
            gl->glTranslatef(reference.x, reference.y, 0.0f);
            gl->glScalef(-1.0f, 1.0f, 1.0f);
            gl->glTranslatef(-reference.x, -reference.y, 0.0f);
        }
        if (patterns) {
            for (Shape2D* shape : copiedPatterns) {
                if (auto* pattern = dynamic_cast<Pattern*>(shape))
                    pattern->Draw2D(displayFlags, true, listStyle, camera, nullptr);
            }
        } else if (shapes) {
            for (const Shape2D* shape : copiedShapes) {
                if (shape)
                    PatternWindowGhostBase::DrawOutline(*shape, innerColour, 0);
            }
        }
        gl->glPopMatrix();
        if (pasteRepeatLinesHidden)
            continue;
        const vec2 from = reference + offset * static_cast<float>(i);
        const vec2 to = reference + shift;
        if (prints) {
            DrawGhostLine(gl, from, to, vec4(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
        } else {
            const vec4& stipple = i == 0 ? style->Translation_Ghost_Color : style->Guide_Line_Color;
            DrawGhostLine(gl, from, to, style->PatternEditorColor, &stipple);
        }
    }
    CursorLabel label;
    if (MakePasteOffsetLabel(label))
        DrawLabel(label);
}

void PatternEditor::DrawPrintLayoutGrid() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const PrintLayoutGrid& grid = printLayoutGrid;
    const vec4& colour = ColorAndStyle::GetInstance()->PRINT_PAPER_GUIDE;
    const float right = grid.originX + static_cast<float>(grid.columns) * grid.cellWidth;
    const float top = grid.originY + static_cast<float>(grid.rows) * grid.cellHeight;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(4, 0xAAAA);
    gl->glLineWidth(1.0f);
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
    gl->glBegin(GL_LINES);
    for (int32_t i = 0; i <= grid.columns; ++i) {
        const float x = grid.originX + static_cast<float>(i) * grid.cellWidth;
        gl->glVertex2f(x, grid.originY);
        gl->glVertex2f(x, top);
    }
    for (int32_t j = 0; j <= grid.rows; ++j) {
        const float y = grid.originY + static_cast<float>(j) * grid.cellHeight;
        gl->glVertex2f(grid.originX, y);
        gl->glVertex2f(right, y);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

void PatternEditor::InitGLState2D()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const vec4 clear = GetClearColour2D();
    gl->glClearColor(clear.x, clear.y, clear.z, clear.w);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthRange(0.0, 1.0);
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(GL_BACK);
    gl->glShadeModel(GL_SMOOTH);
    gl->glPolygonMode(GL_FRONT, GL_FILL);
    gl->glPointSize(4.0f);
    // The 2D window draws in painter's order: no depth, light or culling.
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_CULL_FACE);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glEnable(GL_BLEND);
    // Alpha composes "over" in both forms: with the colour factors on the
    // alpha too, a smoothed line would leave see-through pixels in an opaque
    // frame that is read back.
    const GraphicOption* options = GraphicOption::GetInstance();
    if (options->GetUsePremultipliedAlpha() && options->GetUseShader())
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    const GLfloat lightPosition[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat light[4] = {0.83f, 0.83f, 0.83f, 1.0f};
    gl->glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    gl->glLightfv(GL_LIGHT0, GL_AMBIENT, light);
    gl->glLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    gl->glLightfv(GL_LIGHT0, GL_SPECULAR, light);
    gl->glEnable(GL_LIGHT0);
    ApplyMatteMaterial(gl);
}

void PatternEditor::Draw2D(int width, int height, QOpenGLFramebufferObject* frame)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Camera* camera = GetActive2DCamera();
    if (!gl || !camera)
        return;
    Library* library = Library::GetInstance();
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const int mode = GetEditMode();

    if (frame)
        frame->bind();
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);

    // A capture keeps the caller's viewport and projection.
    const bool captureMode = library->IsContextMenuSuppressed();
    if (!captureMode) {
        camera->SetViewport(0, 0, width, height);
        camera->ApplyProjection(false, false, true);
    }

    if (transparentCapture) {
        gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        const vec4 clear = GetClearColour2D();
        gl->glClearColor(clear.x, clear.y, clear.z, clear.w);
    }
    gl->glClearDepth(1.0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    camera->ApplyViewMatrix(false, false);

    const float pixel = camera->PixelsToWorld(1.0f);
    const float viewScale = camera->GetHalfWidth();

    // Placement on fabric and the UV editor show their own object alone,
    // which their tools draw.
    if (!library->IsPlacementOrUVEditorMode()) {
        if (!captureMode)
            DrawGrid(width);

        // Patterns; in the modular design the block fills lie under them and
        // the blocks, with the patterns they hold, are drawn over them.
        const bool modular = library->GetPlayMode() == PlayModeModularDesign;
        PatternBlockManager& design = GetPatternBlocks();
        if (modular)
            design.DrawBlockFills(camera);
        const int listStyle = GetPatternListStyle(mode);
        const bool inSync = synchronizedPosition == curStackPos;
        for (Shape2D* shape : GetPatterns()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->Draw2D(displayFlags, inSync, listStyle, camera, nullptr);
        }
        if (modular) {
            design.ApplyBlockRenderStates(camera, false, false);
            design.DrawConnections(camera, (displayFlags & kSeamLinesBit) != 0);
        }

        // Seam lines.
        if ((displayFlags & kSeamLinesBit) && library->GetPlayMode() != PlayModeModularDesign) {
            const bool stitchModes = InModes(mode, {31, 33, 53, 55});
            const int seamStyle = stitchModes                         ? kSeamStyleStitch
                                  : GetViewSwitch(kCheckSewingLength) ? kSeamStyleLengthCheck
                                                                      : 0;
            DrawSeamGroups(GetSeamLinePairGroups(), editedSeamGroup, seamStyle, viewScale);
        }

        if (displayFlags & kPickedPointsBit) {
            for (Shape2D* shape : GetPatterns()) {
                if (auto* pattern = dynamic_cast<Pattern*>(shape))
                    pattern->DrawPickedSurfacePoint2D();
            }
        }

        // The transform box follows the selection; after a switch between
        // Edit Pattern and Transform Pattern its pivot goes back to the
        // middle once the box has really moved.
        const bool showBox = (displayFlags & kTransformBoxBit) && HasBoxTransformableSelection();
        if (showBox) {
            std::vector<Shape2D*> selected;
            CollectSelectedShapes(selected, false);
            const vec2 oldMin = selectionBox.GetMin();
            const vec2 oldMax = selectionBox.GetMax();
            BoundingRectangle::FitShapes(selectionBox, selected, transformPointAndLine);
            const float moved =
                std::max(Vec2Distance(oldMin, selectionBox.GetMin()), Vec2Distance(oldMax, selectionBox.GetMax()));
            if (moved > kPivotRecentrePixels * pixel && IsTransformBoxResetPending()) {
                selectionBox.SetPointA(selectionBox.GetCenter());
                selectionBox.SetPointB(selectionBox.GetCenter());
                SetTransformBoxResetPending(false);
            }
            const vec3 boxColour = transformPointAndLine ? Rgb(style->Transform_Line_1_Color) : vec3(0.0f, 0.0f, 0.0f);
            selectionBox.DrawGL(pixel, boxColour, 4.0f);
        }

        // Tacks, which their own mode draws itself.
        if (!IsTackMode()) {
            for (Basting* basting : GetBastings()) {
                if (const auto* tack = dynamic_cast<const Tack*>(basting))
                    tack->Draw2D(false);
            }
        }

        // The shapes being transformed or placed.
        int selectionStyle = 0;
        const uint32_t selectionFlags = GetTransformSelectionFlags(mode, selectionStyle);
        for (Shape2D* shape : GetTransformSelection()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->Draw2D(selectionFlags, inSync, selectionStyle, camera, nullptr);
        }
        if (modular && !GetTransformSelection().empty())
            design.ApplyOwnRenderStates(camera, true, false);

        // Stitches of the unlocked patterns and their visible inner shapes,
        // then those on the user's seams.
        const bool stitches = (displayFlags & kStitchLinesBit) != 0;
        const bool puckering = (displayFlags & kPuckeringLinesBit) != 0;
        for (Shape2D* shape : GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (!pattern || pattern->GetMarkFlag())
                continue;
            DrawStitchLines(*pattern, stitches, puckering);
            for (Shape2D* inner : pattern->listInnerShape) {
                if (inner && inner->IsVisible())
                    DrawStitchLines(*inner, stitches, puckering);
            }
        }
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (group && group->IsAddedByUser()) {
                group->GetStitchViewPairs().Draw(stitches, puckering);
                group->GetPuckeringViewPairs().Draw(stitches, puckering);
            }
        }

        // Rubber band.
        if (InModes(mode, {9, 11, 13, 21, 22, 29, 30, 31, 32, 33, 39, 40, 44, 50, 53, 54, 55, 65, 68, 69}))
            DrawSelectionRectangle();

        // The current tool's overlay.
        const SeamLinePairGroup* building = sewingInProgress.get();
        const bool shift = (library->GetHeldKeyBits() & PatternWindowAction::kShiftHeld) != 0;
        if (IsPolygonDrawMode()) {
            DrawGhost();
        } else if ((mode == 5 || mode == 6) && building) {
            const bool many = mode == 6 || building->GetSide(0).size() >= 2 || building->GetSide(1).size() >= 2;
            DrawSewingInProgress(*building, shift || many ? 3 : 1, viewScale);
        } else if ((mode == 7 || mode == 8) && building) {
            DrawSewingInProgress(*building, shift || mode == 8 || building->IsManyToMany() ? 4 : 2, viewScale);
        } else if (mode == 11 && currentSeamLinePairGroup) {
            DrawSeamGroup(*currentSeamLinePairGroup, currentSeamLinePairGroup->IsManyToMany() ? 3 : 1, viewScale);
        } else if (mode == 10 || mode == 69) {
            const Shape2D* shape = currentShape ? currentShape : GetHoveredShape();
            DrawHoveredLine(shape, style->AddPointColor, 2.0f, false);
        } else if (mode == 16) {
            DrawHoveredLine(GetHoveredShape(), style->CurveOutlineColor, 2.0f, true);
        } else if (IsPlacingCopyMode()) {
            DrawCopyPreview();
        } else if (mode == 2 || ((mode == 1 || mode == 4) && GetGhostPoints().size() == 4)) {
            // The dart or the rectangle being drawn, closed.
            const std::vector<vec2>& ghost = GetGhostPoints();
            const vec4& colour = mode == 2   ? style->DartColor
                                 : mode == 1 ? style->PatternColor
                                             : style->InternalShapeColor;
            gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
            gl->glLineWidth(std::max(style->m_Ghost2DLineWidth, 1.0f));
            gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
            gl->glBegin(GL_LINE_LOOP);
            for (const vec2& p : ghost)
                gl->glVertex2f(p.x, p.y);
            gl->glEnd();
            gl->glPopAttrib();
        }

        DrawOffsetLinePreview(gl, GetOffsetLinePreview(), style->InternalShapeColor, style->m_Ghost2DLineWidth);
        DrawOffsetLinePreview(gl, GetCurveLinePreview(), style->InternalShapeColor, style->m_Ghost2DLineWidth);

        // The mode tool's own overlay (its preview lines).
        if (PatternWindowAction* tool = GetCompanionTool())
            tool->Draw();

        // The group Edit Sewing works on, while it is still sound.
        if (SeamLinePairGroup* remembered = GetCurrentSeamGroupIfValid())
            DrawSeamGroup(*remembered, kSeamStyleRemembered, viewScale);

        // The offset-line preview lengths.
        for (const PreviewMark& mark : temporaryListPair[connectListInUse]) {
            ClothControllerDrawingGL::DrawTextLabel(
                mark.position.x, mark.position.y, FormatDisplayLength(mark.length),
                vec4(kOffsetPreviewRed.x, kOffsetPreviewRed.y, kOffsetPreviewRed.z, 1.0f));
        }

        // The UV guide box, fitted to the patterns while still empty.
        if (GetUVGuideFlag() && mode != 50) {
            if (!uvGuideBox.IsValid()) {
                std::vector<Shape2D*> patterns(GetPatterns().begin(), GetPatterns().end());
                BoundingRectangle::FitToShapes(uvGuideBox, patterns);
            }
            uvGuideBox.DrawGL(pixel, Rgb(style->UVGuide_Autoline_Color), 4.0f);
        }

        if (IsPrintLayoutGridShown())
            DrawPrintLayoutGrid();

        if (showBox)
            selectionBox.DrawPivotGL(pixel, vec3(0.0f, 0.0f, 0.0f), 4.0f);

        // The texts beside the cursor, where the current tool keeps one.
        if (GetCurrentTool()) {
            for (const CursorLabel& label : CollectCursorLabels(GetGhostCurrentPoint(), captureMode))
                DrawLabel(label);
        }
    }

    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glPopAttrib();
}

} // namespace Quilvane
