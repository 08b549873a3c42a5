// A pattern block in the 2D pattern window (its filled area, its held
// patterns and its block-to-pattern sewing) and in the small previews of
// saved and live blocks. Every state pushed here is popped here.

#include <QColor>
#include <QOpenGLFunctions_2_1>

#include <cmath>

#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/GL/PatternBlockThumbnailLayout.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Draws pattern blocks in the 2D window and as thumbnails. In the window, ApplyRenderStates has
// the held patterns draw themselves and then adds the block outline, while DrawFill and
// DrawConnections supply the area and the sewing; of these only DrawFill also works outside
// modular design. For a thumbnail, LayOutBlockThumbnail yields the background and drawing areas,
// PaintBackground fills the first, and LoadThumbnailProjection sets a view centred on the origin,
// so points are shifted by their box centre before drawing. Thumbnails leave the viewport and both
// matrices changed, so a caller must set its own afterwards.
constexpr float kThumbnailMargin = 20.0f;
// The held patterns' drawing: shaded fill and outline.
constexpr unsigned int kHeldPatternFlags = Pattern::kDrawOutline | Pattern::kDrawShaded;
// The sewing drawing mode of block-to-pattern connections.
constexpr int kConnectionDrawMode = 15;

// A library that does not exist yet counts as not being in this mode, so callers need no null
// check of their own.
bool InModularDesign()
{
    const Library* library = Library::GetInstance();
    return library != nullptr && library->GetPlayMode() == PlayModeModularDesign;
}

void Color(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

// Theme colours, read once: r, g, b on 0..255.
struct ThemeColours {
    vec3 groupList;
    vec3 itemHover;
    vec3 base3Depth;
    vec3 itemSelected;
    vec3 groupSelectedBorder;
};

// Entries must be hex digits: "3366ff" becomes "#3366ff" and gives (51, 102, 255). A colour word
// would get the '#' too, fail to parse and come out as black.
vec3 ToRgb255(QString text)
{
    // A theme entry written without its '#' still names a colour.
    if (!text.startsWith(QLatin1Char('#')))
        text.prepend(QLatin1Char('#'));
    const QColor colour(text);
    return vec3(float(colour.red()), float(colour.green()), float(colour.blue()));
}

const ThemeColours& GetThemeColours()
{
    // The static is filled on the first call and kept for the life of the program, so a later
    // change to the sheet does not show here. The sheet must be loaded before the first thumbnail
    // background is painted.
    static const ThemeColours colours = [] {
        const ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
        ThemeColours c;
        c.groupList = ToRgb255(sheet->bgBlockGroupListColor);
        c.itemHover = ToRgb255(sheet->bgBlockTemplateItemHoverColor);
        c.base3Depth = ToRgb255(sheet->bgBase3DepthColor);
        c.itemSelected = ToRgb255(sheet->bgBlockTemplateItemSelectedColor);
        c.groupSelectedBorder = ToRgb255(sheet->borderBlockGroupSelectedColor);
        return c;
    }();
    return colours;
}

void Color255(QOpenGLFunctions_2_1* gl, const vec3& c)
{
    gl->glColor3f(c.x / 255.0f, c.y / 255.0f, c.z / 255.0f);
}

// A summary takes the depth colour whatever its state. Otherwise 0, 1 and 5 have their own
// colours, and every other state, 2 included, counts as selected.
vec3 BackgroundColour(int state, bool summary)
{
    const ThemeColours& theme = GetThemeColours();
    if (summary || state == 5)
        return theme.base3Depth;
    if (state == 0)
        return theme.groupList;
    if (state == 1)
        return theme.itemHover;
    return theme.itemSelected;
}

// The quad over the current viewport, then for a selected thumbnail its
// frame, open on the side that faces a dual partner.
void PaintBackground(QOpenGLFunctions_2_1* gl, const PatternBlockInfo& info, int state, bool summary)
{
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Identity matrices make the corners at -1 and 1 the edges of the viewport, whatever
    // projection the caller had. Both matrices are pushed because glPushAttrib saves the matrix
    // mode but not the matrices themselves.
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    Color255(gl, BackgroundColour(state, summary));
    gl->glBegin(GL_QUADS);
    gl->glVertex3f(1.0f, 1.0f, -1.0f);
    gl->glVertex3f(-1.0f, 1.0f, -1.0f);
    gl->glVertex3f(-1.0f, -1.0f, -1.0f);
    gl->glVertex3f(1.0f, -1.0f, -1.0f);
    gl->glEnd();
    if (!summary && state == 2) {
        Color255(gl, GetThemeColours().groupSelectedBorder);
        // Slightly inside the edge, so that the frame's lines are not cut off at the border of the
        // viewport.
        const float e = 0.99f;
        if (info.dualType == PatternBlockDual) {
            float side = 0.0f;
            if (info.pairType == PatternBlockPairRight || info.pairType == PatternBlockPairFront)
                side = 1.0f;
            else if (info.pairType == PatternBlockPairLeft || info.pairType == PatternBlockPairBack)
                side = -1.0f;
            // The strip starts and ends at x = side * e, which leaves that edge undrawn. With side
            // 1 it runs (0.99, 0.99), (-0.99, 0.99), (-0.99, -0.99), (0.99, -0.99), so the right
            // edge stays open. A dual block with another pair type gets no frame.
            if (side != 0.0f) {
                gl->glBegin(GL_LINE_STRIP);
                gl->glVertex3f(side * e, e, -e);
                gl->glVertex3f(-side * e, e, -e);
                gl->glVertex3f(-side * e, -e, -e);
                gl->glVertex3f(side * e, -e, -e);
                gl->glEnd();
            }
        } else {
            gl->glBegin(GL_LINE_LOOP);
            gl->glVertex3f(e, e, -e);
            gl->glVertex3f(-e, e, -e);
            gl->glVertex3f(-e, -e, -e);
            gl->glVertex3f(e, -e, -e);
            gl->glEnd();
        }
    }
    // Each stack has to be popped in its own matrix mode, and before glPopAttrib puts the caller's
    // mode back.
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPopAttrib();
}

// An orthographic view of a box of half sizes (hx, hy), with the margin,
// that keeps the viewport's aspect.
void LoadThumbnailProjection(QOpenGLFunctions_2_1* gl, int width, int height, float hx, float hy)
{
    const float w = float(width);
    // A height of zero counts as 1 to keep the aspect ratio finite.
    const float h = float(height > 0 ? height : 1);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    // The side that is tighter for the box gets the margin, and the other follows from the aspect.
    // At 200 by 100, half sizes (130, 40) give 130 > 80, so x = 150 and y = 75; half sizes (60,
    // 40) give y = 60 and x = 120. The width test keeps h / w from dividing by zero.
    if (width > 0 && hx > (w / h) * hy) {
        const float x = hx + kThumbnailMargin;
        const float y = (h / w) * x;
        gl->glOrtho(-x, x, -y, y, -1.0, 1.0);
    } else {
        const float y = hy + kThumbnailMargin;
        const float x = (w / h) * y;
        gl->glOrtho(-x, x, -y, y, -1.0, 1.0);
    }
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
}

// Applies an affine matrix stored by columns, with the translation in m[6] and m[7]; the bottom
// row is ignored. An identity matrix with translation (10, 5) takes (1, 2) to (11, 7).
vec2 MapPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// Frozen wins over being in the group, which wins over the second flag. ApplyOwnRenderState gives
// 24 and 25 their own outline colours, while 18 and 19 share the plain one.
int BlockCode(const PatternBlock& block, bool inGroup, bool secondFlag)
{
    if (block.IsFrozen())
        return 25;
    if (inGroup)
        return 24;
    return secondFlag ? 19 : 18;
}

// The code is handed to each held pattern's Draw2DGL; as in BlockCode, frozen overrides the flag.
int HeldPatternCode(const PatternBlock& block, bool firstFlag)
{
    if (block.IsFrozen())
        return 22;
    return firstFlag ? 21 : 20;
}

} // namespace

// x and drawWidth go in as starting values and come back from the layout. They are written before
// the OpenGL check, so a caller gets them even when no background is painted. The viewport is left
// on the background area, and the caller must set it again for the drawing itself.
void PatternBlockInfo::SetupThumbnailViewport(int width, int height, int state, int& x, int& drawWidth) const
{
    BlockThumbnailLayout layout;
    layout.x = x;
    layout.drawWidth = drawWidth;
    LayOutBlockThumbnail(*this, IsNarrowBlockType(blockType), width, false, layout);
    x = layout.x;
    drawWidth = layout.drawWidth;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !layout.hasBackground)
        return;
    gl->glViewport(layout.backgroundX, 0, layout.backgroundWidth, height);
    PaintBackground(gl, *this, state, false);
}

void PatternBlockSummary::DrawThumbnail(const QString& key, int width, int height) const
{
    // A summary draws only under its own key. This comes before any painting, so a mismatch leaves
    // the viewport untouched.
    if (points.empty() || MakeBlockKey(info) != key)
        return;
    BlockThumbnailLayout layout;
    LayOutBlockThumbnail(info, IsNarrowBlockType(info.blockType), width, true, layout);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    if (layout.hasBackground) {
        gl->glViewport(layout.backgroundX, 0, layout.backgroundWidth, height);
        PaintBackground(gl, info, 0, true);
    }
    // The background may still be wanted when there is no room for a drawing, hence this check
    // after the painting.
    if (layout.drawWidth == 0)
        return;
    gl->glViewport(layout.x, 0, layout.drawWidth, height);
    BoundingRectangle box;
    for (const vec2& p : points)
        box.Extend(p);
    const vec2 c = box.GetCenter();
    // Half sizes are measured from the centre: a box from 0 to 100 has centre 50 and half size 50.
    // DrawOutlineWithPoints moves the points by that same centre, which puts them in the middle of
    // this view.
    LoadThumbnailProjection(gl, layout.drawWidth, height, std::fabs(box.GetMax().x - c.x),
                            std::fabs(box.GetMax().y - c.y));
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    DrawOutlineWithPoints(points, box.GetMin(), box.GetMax(), false);
    gl->glPopAttrib();
}

// Draws the points as dots and then as a closed outline, both relative to the middle of the two
// corners. Those corners must be the box that the projection was built from, or the outline shifts
// off centre. Colour and point size are set without being saved, so callers wrap the call in
// glPushAttrib.
void DrawOutlineWithPoints(const std::vector<vec2>& points, const vec2& minCorner, const vec2& maxCorner,
                           bool highlight)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || points.empty())
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    const vec2 m((minCorner.x + maxCorner.x) * 0.5f, (minCorner.y + maxCorner.y) * 0.5f);
    Color(gl, highlight ? style->TemplateWindow_BlockBox_Outline_Selected_Color
                        : style->TemplateWindow_BlockBox_Outline_Unselected_Color);
    gl->glPointSize(style->TemplateWindow_BlockBox_PointSize);
    gl->glBegin(GL_POINTS);
    for (const vec2& p : points)
        gl->glVertex2f(p.x - m.x, p.y - m.y);
    gl->glEnd();
    gl->glBegin(GL_LINE_STRIP);
    for (const vec2& p : points)
        gl->glVertex2f(p.x - m.x, p.y - m.y);
    // A line strip does not close itself, so the first point is repeated.
    gl->glVertex2f(points.front().x - m.x, points.front().y - m.y);
    gl->glEnd();
}

void DrawBlockThumbnail(PatternBlock* block, const QString& key, int width, int height, const PatternBlockInfo& filter,
                        int state)
{
    if (block == nullptr || MakeBlockKey(block->GetBlockInfo()) != key)
        return;
    // Both start at zero, so a layout that assigns no drawing area ends in the return below.
    int x = 0;
    int drawWidth = 0;
    block->GetBlockInfo().SetupThumbnailViewport(width, height, state, x, drawWidth);
    if (drawWidth == 0)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glViewport(x, 0, drawWidth, height);
    // In the filter -1 matches anything: block type -1 highlights every block, and a given block
    // type with pair type -1 highlights both halves of a pair. The state affects only the
    // background, the highlight only the outline colour.
    const bool highlight =
        filter.blockType == -1 || (filter.blockType == block->GetBlockType() &&
                                   (filter.pairType == -1 || filter.pairType == block->GetPairType()));
    block->DrawThumbnail(drawWidth, height, highlight);
}

void PatternBlock::DrawFill(Camera* /*view*/, bool /*inGroup*/)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !IsVisible())
        return;
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    vec4 colour = style->BlockBlox_SimulationMode_Color;
    // Only modular design tells a block with patterns from an empty one by colour; elsewhere the
    // simulation colour stays. Freezing then replaces just the alpha, which shows only if the
    // caller has blending enabled.
    if (InModularDesign())
        colour = linkedPatterns.empty() ? style->BlockBox_Empty_Color : style->BlockBox_Color;
    if (IsFrozen())
        colour.w = style->Freeze_BlockTransparency;
    gl->glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    Color(gl, colour);
    // The smaller of the two counts limits the loop: 12 indices with a triangle count of 3 give 9.
    // The test i + 2 < indexCount also leaves out an incomplete last triple.
    const size_t indexCount = std::min<size_t>(baTri.size(), 3u * uiTriangleCount);
    if (indexCount >= 3) {
        gl->glBegin(GL_TRIANGLES);
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t v = baTri[i + k];
                if (v < baRest.size())
                    gl->glVertex2f(baRest[v].x, baRest[v].y);
            }
        }
        gl->glEnd();
    }
    gl->glPopAttrib();
}

void PatternBlock::ApplyRenderStates(Camera* view, bool inGroup, bool firstFlag, bool secondFlag)
{
    if (!InModularDesign())
        return;
    // The first flag matters only for the held patterns here; the call to ApplyOwnRenderState
    // below passes false in its place.
    const int patternCode = HeldPatternCode(*this, firstFlag);
    for (Shape2D* shape : linkedPatterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // Trim patterns of these four kinds are left out, as are linked shapes that are not
        // patterns.
        if (pattern == nullptr || pattern->IsPipingPattern() || pattern->IsButtonHeadPattern() ||
            pattern->IsZipperTeethPattern() || pattern->IsBindingPattern())
            continue;
        // The held patterns draw as everywhere else; their frozen look comes
        // from the pattern's own drawing in this mode.
        pattern->Draw2DGL(kHeldPatternFlags, false, patternCode, view, nullptr);
    }
    // The block after its patterns, in its plain outline width.
    ApplyOwnRenderState(view, inGroup, false, secondFlag);
}

void PatternBlock::ApplyOwnRenderState(Camera* view, bool inGroup, bool firstFlag, bool secondFlag)
{
    if (!InModularDesign())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !IsVisible())
        return;
    const int code = BlockCode(*this, inGroup, secondFlag);
    const ColorAndStyle* style = ColorAndStyle::GetInstance();
    // The block's outline in the block colours: active (in the group) or
    // plain, wider while the first draw flag asks for emphasis.
    const vec4 outline = code == 24   ? style->BlockBox_Outline_Active_Color
                         : code == 25 ? style->Freeze_BlockBox_Pattern_Outline_Color
                                      : style->BlockBox_Outline_Color;
    // The points are in the block's own coordinates, so each is moved by the world matrix before
    // it is emitted.
    const mat3 world = GetWorldMatrix();
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glLineWidth(firstFlag ? 2.0f * style->BlockBox_Pattern_Width : style->BlockBox_Pattern_Width);
    Color(gl, outline);
    gl->glBegin(GL_LINE_LOOP);
    for (const Point* point : GetPointList()) {
        if (point) {
            const vec2 p = MapPoint(world, point->GetPosition2D());
            gl->glVertex2f(p.x, p.y);
        }
    }
    gl->glEnd();
    gl->glPopAttrib();
}

void PatternBlock::DrawConnections(Camera* view, bool withView)
{
    if (!IsVisible() || !InModularDesign())
        return;
    const Library* library = Library::GetInstance();
    const PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    // The groups are checked in a pass of their own, so that all rebuilding is over before the
    // first seam is drawn.
    for (SeamLinePairGroup* group : patternConnections) {
        if (group == nullptr)
            continue;
        // A group with no built pairs counts as invalid too, which is how its pairs get built the
        // first time.
        bool valid = !group->GetBuiltPairs().empty();
        for (SeamLinePair* pair : group->GetBuiltPairs()) {
            // Both sides of a pair must still be lines that the editor accepts. Without an editor
            // only null pairs can be found, and one bad pair is enough to rebuild the whole group.
            if (pair == nullptr || (editor != nullptr && (!editor->IsValidParametricLine(&pair->GetSide(0)) ||
                                                          !editor->IsValidParametricLine(&pair->GetSide(1))))) {
                valid = false;
                break;
            }
        }
        if (!valid)
            group->RebuildSeamLinePairs();
    }
    // The scale is 1 only when the caller asks for the view and passes a camera; otherwise it is
    // 0.
    const float viewScale = withView && view != nullptr ? 1.0f : 0.0f;
    for (SeamLinePairGroup* group : patternConnections) {
        if (group == nullptr)
            continue;
        const bool selected = group->IsSelected();
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair == nullptr)
                continue;
            // The band goes first and the seam lines follow over the same pair.
            pair->DrawBlockBand2D(IsFrozen(), false, selected);
            pair->DrawSeam2D(kConnectionDrawMode, false, selected, false, false, false, viewScale, false, false);
        }
    }
}

void PatternBlock::DrawThumbnail(int width, int height, bool highlight)
{
    if (GetPointList().empty() || baRest.empty())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    BoundingRectangle withControls;
    BoundingRectangle outlineBox;
    // The box that includes the controls sets the projection, the shift and the outline's corners
    // alike, so fill, outline and held patterns stay aligned.
    ComputeBoundsInto(withControls, outlineBox, false);
    const vec2 c = withControls.GetCenter();
    LoadThumbnailProjection(gl, width, height, std::fabs(withControls.GetMax().x - c.x),
                            std::fabs(withControls.GetMax().y - c.y));
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    Color(gl, ColorAndStyle::GetInstance()->TemplateWindow_BlockBox_Face_Color);
    const mat3 world = GetWorldMatrix();
    const size_t indexCount = std::min<size_t>(baTri.size(), 3u * uiTriangleCount);
    gl->glBegin(GL_TRIANGLES);
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = baTri[i + k];
            if (v < baRest.size()) {
                // World position first, then the shift to the box centre: with the centre at (300,
                // 200), a mapped point (310, 195) is drawn at (10, -5).
                const vec2 p = MapPoint(world, baRest[v]);
                gl->glVertex2f(p.x - c.x, p.y - c.y);
            }
        }
    }
    gl->glEnd();
    std::vector<vec2> outline;
    // The outline helper does no world mapping, so it is handed points that are already placed.
    for (const Point* point : GetPointList()) {
        if (point)
            outline.push_back(MapPoint(world, point->GetPosition2D()));
    }
    DrawOutlineWithPoints(outline, withControls.GetMin(), withControls.GetMax(), highlight);
    // Held plain patterns: their outlines, placed as they lie in the block.
    Color(gl, ColorAndStyle::GetInstance()->TemplateWindow_BlockBox_Pattern_Color);
    for (const Shape2D* shape : linkedPatterns) {
        const auto* pattern = dynamic_cast<const Pattern*>(shape);
        if (pattern == nullptr || pattern->GetPatternSubclassCode() != 0)
            continue;
        // Each pattern has its own world matrix but is shifted by the block's centre, not its own,
        // which keeps its place within the block.
        const mat3 patternWorld = pattern->GetWorldMatrix();
        gl->glBegin(GL_LINE_LOOP);
        for (const Point* point : pattern->GetPointList()) {
            if (point) {
                const vec2 p = MapPoint(patternWorld, point->GetPosition2D());
                gl->glVertex2f(p.x - c.x, p.y - c.y);
            }
        }
        gl->glEnd();
    }
    gl->glPopAttrib();
}

} // namespace Quilvane
