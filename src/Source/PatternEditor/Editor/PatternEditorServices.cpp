/*
 * Answers what shapes ask of the editor, frames the camera, picks patterns, keeps the steam brush
 * settings, places pasted items and switches seam taping. Shape queries go through one shared
 * service object that looks up the current editor at every call that needs it. Framing and pasting
 * both reduce shapes to a bounding box and use its centre. The brush lives between a load, which
 * creates it, and a save, which stores and releases it. Taping changes the selected lines first
 * and then records their earlier state as one undo step.
 */
#include <algorithm>
#include <iterator>
#include <limits>

#include <QSettings>

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"

namespace Quilvane {

namespace {

const QString kSteamBrushGroup = QStringLiteral("Steam Brush");

struct SteamBrushDefaults {
    const char* key;
    double value;
};
// Loading and saving address these entries by position, so the order must match the values[0] to
// values[3] assignments and the array built in SaveSteamBrushSettings.
constexpr SteamBrushDefaults kSteamBrushKeys[] = {
    {"Radius", 65.0}, {"Ratio", 0.7}, {"RemoveRadius", 0.7}, {"Value", -3.0}};

// Framing shifts the camera in the plane only; its z stays as it was.
void MoveKeepingDepth(Camera* camera, float x, float y)
{
    camera->SetPosition(vec3(x, y, camera->GetPosition().z));
}

// What the shapes ask of the document's pattern editor; without one they
// get the answers of no editor.
class EditorShapeServices : public Shape2DServices {
public:
    int GetEditMode() const override
    {
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        return editor ? editor->GetEditMode() : Shape2DServices::GetEditMode();
    }
    float GetPixelSize() const override { return Editor2D::PixelsToMillimetres(1.0f); }
    // The pointer leads into the editor itself, so it must not be kept longer than that editor.
    // Without an editor it is null, and callers have to test for that.
    BoundingRectangle* GetSelectionBox() override
    {
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        return editor ? &editor->GetSelectionBox() : nullptr;
    }
    void MarkAttachedTrimsForRecreate(Shape2D* shape) override
    {
        if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor())
            editor->MarkTrimPatternsForUpdate(shape);
    }
};

} // namespace

Shape2DServices* PatternEditor::GetShapeServices()
{
    // One instance, created on the first call, serves every caller. It holds no data, so sharing
    // it carries nothing from one document to another.
    static EditorShapeServices services;
    return &services;
}

void PatternEditor::FitCameraToShapes(const std::vector<Shape2D*>& shapes)
{
    Camera* camera = GetCamera2D();
    if (!camera)
        return;
    // With nothing to frame, the view goes to the origin and its extents are left alone.
    if (shapes.empty()) {
        MoveKeepingDepth(camera, 0.0f, 0.0f);
        return;
    }
    constexpr float kLarge = std::numeric_limits<float>::max();
    // The bounds start inside out, so the first extent merged in replaces both corners. Bounds
    // from x 100 to 300 then give a centre of 200 and a width of 200.
    vec2 minimum(kLarge, kLarge);
    vec2 maximum(-kLarge, -kLarge);
    ExtendPrintLayoutBounds(*this, shapes, minimum, maximum);
    MoveKeepingDepth(camera, (minimum.x + maximum.x) / 2.0f, (minimum.y + maximum.y) / 2.0f);
    camera->FitOrthoExtents(maximum.x - minimum.x, maximum.y - minimum.y, 10.0f);
}

// Takes the points by value because the centre of their bounds is appended below. A pattern is
// returned only if it holds every point, including that centre.
Shape2D* PatternEditor::PickTopmostPatternAt(std::vector<vec2> points) const
{
    if (points.empty())
        return nullptr;
    vec2 low = points.front();
    vec2 high = points.front();
    for (const vec2& point : points) {
        low = vec2(std::min(low.x, point.x), std::min(low.y, point.y));
        high = vec2(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    // The extra point rules out a pattern that holds the given points but not the space between
    // them, such as a U shape touched on both arms.
    points.push_back(vec2((low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f));
    const PatternList& patterns = GetPatterns();
    // Runs from the back of the list, so the last pattern that qualifies wins. Testing before the
    // decrement keeps the unsigned index from wrapping at zero and copes with an empty list.
    for (size_t i = patterns.size(); i-- > 0;) {
        Shape2D* pattern = patterns[i];
        if (!pattern)
            continue;
        const mat3 toLocal = pattern->GetInverseWorldMatrix();
        bool holdsAll = true;
        for (const vec2& point : points)
            holdsAll = holdsAll && pattern->IsPointInside(LineDetail::Map2D(toLocal, point));
        if (holdsAll)
            return pattern;
    }
    return nullptr;
}

void PatternEditor::LoadSteamBrushSettings()
{
    QSettings settings;
    settings.beginGroup(kSteamBrushGroup);
    double values[std::size(kSteamBrushKeys)];
    for (size_t i = 0; i < std::size(kSteamBrushKeys); ++i) {
        // The default goes in first, so the read starts from a defined value.
        values[i] = kSteamBrushKeys[i].value;
        ReadSettingDouble(settings, QString::fromLatin1(kSteamBrushKeys[i].key), values[i]);
    }
    steamBrush = std::make_unique<SteamBrush>();
    steamBrush->fRadius = static_cast<float>(values[0]);
    steamBrush->fRatio = static_cast<float>(values[1]);
    steamBrush->fRemoveRadius = static_cast<float>(values[2]);
    steamBrushValue = static_cast<float>(values[3]);
}

void PatternEditor::SaveSteamBrushSettings()
{
    // The save at the end releases the brush, so a second save without a load in between writes
    // nothing.
    if (!steamBrush)
        return;
    QSettings settings;
    settings.beginGroup(kSteamBrushGroup);
    const double values[] = {steamBrush->fRadius, steamBrush->fRatio, steamBrush->fRemoveRadius, steamBrushValue};
    for (size_t i = 0; i < std::size(kSteamBrushKeys); ++i)
        settings.setValue(QString::fromLatin1(kSteamBrushKeys[i].key), values[i]);
    steamBrush.reset();
}

namespace {

// The centre of the world bounds of the shapes; false for none.
template <class List>
bool WorldBoundsCentre(const List& shapes, vec2& centre)
{
    constexpr float kLarge = std::numeric_limits<float>::max();
    vec2 minimum(kLarge, kLarge);
    vec2 maximum(-kLarge, -kLarge);
    for (const Shape2D* shape : shapes) {
        if (shape)
            shape->ExtendWorldBounds(minimum, maximum);
    }
    // If no shape extended the bounds they are still inside out. The centre is then left
    // untouched, which GetPasteCentre relies on for its (0, 0) fallback.
    if (minimum.x > maximum.x)
        return false;
    centre = vec2((minimum.x + maximum.x) / 2.0f, (minimum.y + maximum.y) / 2.0f);
    return true;
}

// The point halfway along the shape's outline, in world coordinates.
vec2 OutlineMidpoint(const Shape2D& shape)
{
    const mat3 world = shape.GetWorldMatrix();
    const LineList& lines = shape.GetLineList();
    float total = 0.0f;
    for (const Line* line : lines)
        total += line ? line->GetLength(world) : 0.0f;
    // Walks the lines until half the length is used up. For lengths 30, 50 and 20 the half is 50;
    // the first line leaves 20, so the point lies at 20 / 50 = 0.4 of the second. Lines without
    // length are passed over, which avoids a division by zero.
    float remaining = total / 2.0f;
    for (const Line* line : lines) {
        if (!line)
            continue;
        const float length = line->GetLength(world);
        if (remaining <= length && length > 0.0f)
            return LineDetail::Map2D(world, line->EvaluateAt(remaining / length));
        remaining -= length;
    }
    return LineDetail::Map2D(world, vec2(0.0f, 0.0f));
}

} // namespace

// Copied patterns come first, then the first copied shape, then print textures. A shape uses its
// outline's midpoint and not the centre of its bounds.
vec2 PatternEditor::GetPasteCentre() const
{
    vec2 centre(0.0f, 0.0f);
    if (WorldBoundsCentre(copiedPatterns, centre))
        return centre;
    if (!copiedShapes.empty() && copiedShapes.front())
        return OutlineMidpoint(*copiedShapes.front());
    WorldBoundsCentre(copiedPrintTextures, centre);
    return centre;
}

vec2 PatternEditor::GetPasteOffsetToCursor() const
{
    if (copiedPatterns.empty() && copiedShapes.empty() && copiedPrintTextures.empty())
        return vec2(0.0f, 0.0f);
    const vec2 cursor = GetGhostCurrentPoint();
    const vec2 centre = GetPasteCentre();
    // A cursor at (50, 20) and a centre at (30, 5) give an offset of (20, 15), which brings the
    // copied centre under the cursor.
    return vec2(cursor.x - centre.x, cursor.y - centre.y);
}

Camera* PatternEditor::FitCameraToPrintLayout()
{
    Camera* camera = GetCamera2D();
    if (!camera)
        return nullptr;
    const PrintLayoutGrid& grid = printLayoutGrid;
    // The extents come from the grid and not from any pattern: three columns of 200 starting at x
    // 0 give a width of 600 and a centre at 300.
    const float width = static_cast<float>(grid.columns) * grid.cellWidth;
    const float height = static_cast<float>(grid.rows) * grid.cellHeight;
    MoveKeepingDepth(camera, grid.originX + width / 2.0f, grid.originY + height / 2.0f);
    camera->FitOrthoExtents(width, height, 70.0f);
    return camera;
}

float PatternEditor::GetConnectTotalLength() const
{
    float total = 0.0f;
    for (const PreviewMark& mark : temporaryListPair[connectListInUse])
        total += mark.length;
    return total;
}

bool PatternEditor::SetSeamTapingOnSelection(bool on)
{
    UnReSeamTaping::Entries entries;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        for (Line* line : pattern->GetLineList()) {
            // Lines already in the wanted state are left out, so a call that would change nothing
            // adds no undo step and returns false.
            if (line && line->IsSelected() && line->IsSeamTaping() != on)
                entries.emplace_back(pattern, line);
        }
    }
    if (entries.empty())
        return false;
    // SetTaping applies the change and hands back the earlier state, which must be caught here
    // because the undo record needs it.
    UnReSeamTaping::Taping before = UnReSeamTaping::SetTaping(entries, on);
    AddUndo(std::make_unique<UnReSeamTaping>(this, entries, std::move(before)));
    return true;
}

bool PatternEditor::ClearSeamTapingOnSelection()
{
    return SetSeamTapingOnSelection(false);
}

} // namespace Quilvane
