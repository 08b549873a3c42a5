// What the pattern window's frame reads of the editor's mode without
// OpenGL: the clear colour, the styles and draw flags of the lists, and the
// painter's drawing of the patterns for printing.

#include <algorithm>
#include <initializer_list>

#include <QPainter>
#include <QPen>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The grey of the UV editor's background.
constexpr float kUVEditorGrey = 92.0f / 255.0f;
// Bits of the display word the picked patterns take over.
constexpr uint32_t kAnnotationBit = 1u << 26;
constexpr uint32_t kNotchBit = 1u << 7;

bool IsIn(int mode, std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

} // namespace

vec4 PatternEditor::GetClearColour2D()
{
    const Library* library = Library::GetInstance();
    if (library->IsUVEditorMode())
        return vec4(kUVEditorGrey, kUVEditorGrey, kUVEditorGrey, 1.0f);
    if (library->IsContextMenuSuppressed())
        return vec4(1.0f, 1.0f, 1.0f, 1.0f);
    return ColorAndStyle::GetInstance()->PatternEditorColor;
}

int PatternEditor::GetPatternListStyle(int mode)
{
    if (IsIn(mode, {14, 5, 6, 7, 8, 11}))
        return 2;
    if (mode == EditModeEditGrainLine || mode == EditModeTransformGraphic)
        return 4;
    if (mode == EditModeChangeToCurve || mode == EditModeTransformPattern)
        return 5;
    if (mode == EditModeTrace)
        return 6;
    return 0;
}

uint32_t PatternEditor::GetTransformSelectionFlags(int mode, int& style) const
{
    const uint32_t notch = displayFlags & kNotchBit;
    style = 0;
    if (mode == EditModeChangeToCurve || mode == EditModeTransformPattern) {
        style = 5;
        return (displayFlags & (kAnnotationBit | kNotchBit)) | 0x3204u;
    }
    if ((mode >= EditModePolygon && mode <= EditModeInternalRectangle) ||
        (mode >= EditModeEditCurvePoint && mode <= EditModeInternalEllipse))
        return notch ? 12940u : 12812u;
    if (mode == EditModeEditUVGuide)
        return notch ? 12928u : 12800u;
    if (IsPasteMirrored() && IsPlacingCopyMode())
        style = 11;
    return notch | 0x3204u;
}

void PatternEditor::PaintPatterns(QPainter* painter, int width, int height)
{
    Camera* camera = GetActive2DCamera();
    if (!painter || !camera)
        return;
    camera->SetViewportSize(0, 0, width, height);
    const float halfWidth = camera->GetHalfWidth();
    const float halfHeight = camera->GetHalfHeight();
    const vec3 centre = camera->GetPosition();
    painter->save();
    // y runs up in the model and down on the page.
    painter->setWindow(qRound(-halfWidth), qRound(halfHeight), qRound(2.0f * halfWidth), qRound(-2.0f * halfHeight));
    painter->translate(-centre.x, -centre.y);
    painter->setPen(QPen(QBrush(Qt::black), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const unsigned int flags = displayFlags & (Pattern::kDrawShaded | Pattern::kDrawWireframe);
    for (const Shape2D* shape : GetPatterns()) {
        // The pattern's own painting leaves hidden patterns out.
        if (const auto* pattern = dynamic_cast<const Pattern*>(shape))
            pattern->PaintWithPainter(painter, flags);
    }
    painter->restore();
}

} // namespace Quilvane
