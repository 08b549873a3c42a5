/*
 * Draws a list's patterns as line outlines, either in the line styles of a display state or as
 * polylines of one colour and width. The styled drawing makes two passes over the list, button
 * heads last, and changes only its own copy of the state. It places each pattern through the
 * modelview matrix, whereas the single-colour drawing hands the world matrix to each line.
 */
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Trim patterns drawn without the 2D render flag take these draw settings.
constexpr int kTrimFlags = 0x9000;

bool IsButtonHeadEntry(const Shape2D* shape)
{
    const auto* pattern = dynamic_cast<const Pattern*>(shape);
    return pattern && pattern->IsButtonHead();
}

// The pattern's outline in the line styles of state, under its world matrix.
void DrawOutline(QOpenGLFunctions_2_1* gl, const Shape2D* pattern, const DisplayState2D& state)
{
    const mat3 m = pattern->GetWorldMatrix();
    // Widens the 2D matrix to OpenGL's column-major 4x4: m[6] and m[7], the translation, land in
    // the fourth column, and z passes unchanged.
    const GLfloat g[16] = {m[0], m[1], 0.0f, 0.0f, m[3], m[4], 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, m[6], m[7], 0.0f, 1.0f};
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(g);
    pattern->GetLineList().DrawGL(state, nullptr, -1);
    gl->glPopMatrix();
}

} // namespace

void PatternList::Draw2D(int flags, const DisplayState2D& state, bool drawTrims) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!gl)
        return;
    const Library* library = Library::GetInstance();
    const bool uvEditor = library && library->IsUVEditorMode();
    DisplayState2D work(state);
    for (const Shape2D* pattern : *this) {
        if (!pattern || IsButtonHeadEntry(pattern))
            continue;
        // Set afresh for each pattern, since a trim earlier in the list may have left kTrimFlags
        // here.
        work.iFlags = flags;
        if (pattern->IsTrimKind()) {
            if (!drawTrims && !uvEditor)
                continue;
            if (!library || !library->GetRenderFlag2D())
                work.iFlags = kTrimFlags;
        }
        DrawOutline(gl, pattern, work);
    }
    // Button heads sit over every other pattern.
    work.iFlags = flags;
    // This pass has no trim test, so a button head is drawn with the caller's flags even when
    // drawTrims is false.
    for (const Shape2D* pattern : *this) {
        if (pattern && IsButtonHeadEntry(pattern))
            DrawOutline(gl, pattern, work);
    }
}

// Trims and button heads get no special treatment here and are drawn in list order.
void PatternList::DrawOutlines(const vec4& color, float width) const
{
    for (const Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        const mat3 m = pattern->GetWorldMatrix();
        for (const Line* line : pattern->GetLineList()) {
            if (line)
                line->DrawPolylineStyled(m, width, color);
        }
    }
}

} // namespace Quilvane
